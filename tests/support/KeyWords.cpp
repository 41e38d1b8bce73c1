// In the test programs of the rooms that read keys (ui and above): the
// program-wide key words start at rest with every fresh set of instances.
#include "support/GameTest.h"
#include "ui/キー入力.h"

namespace {
[[maybe_unused]] const bool gAdded = test::AtEveryReset([] {
    iLastKey = 0;
    iKeyRepeat = 0;
    iLastMenuKeys = 0;
});
}  // namespace
