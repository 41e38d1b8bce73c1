// Between tests every single instance goes, owners first, each owner deleting
// what it owns in the game's own order: a test that built the play sequence
// sees its table delete it. Nothing here names a class.
#include <vector>

#include "base/シングルトン.h"
#include "support/GameTest.h"

namespace test {

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

bool AtEveryReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}

void DeleteAllInstances() {
    instances::DeleteAll();
    for (void (*reset)() : Resets()) reset();
}

}  // namespace test
