// In the test programs of the rooms that save (data and above): no failed
// save or its notice carries over from one test to the next.
#include "data/セーブファイル.h"
#include "support/GameTest.h"

namespace {
[[maybe_unused]] const bool gAdded = test::AtEveryReset([] { セーブファイル::Forget(); });
}  // namespace
