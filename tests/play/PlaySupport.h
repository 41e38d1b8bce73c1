// A play session on the test backend: the shipped data, the play sequence's
// objects, and a controller in free play, driven frame by frame.
#pragma once

#include <string>
#include <vector>

#include "support/GameTest.h"

class 操作3;

namespace test {

class PlayTest : public GameTest {
protected:
    void SetUp() override;
    // Back to the state SetUp left, in the same directory, for the next case of a table.
    void Restart();

    // Starts the controller: a new game (how-to-play first) or a continued one.
    void StartController(bool bNewGame);
    // One frame with these keys held: flip, then the controller's state.
    void Frame(int keys = 0);
    // A key tapped: held for one frame, released the next.
    void Tap(int key);
    // Opens the menu of the mode being played and chooses the command with this identifier.
    void ChooseCommand(int id);
    // The same up to the choice: the menu is open on the command, A not pressed yet.
    void PointCommand(int id);

    std::vector<std::string> HistoryLines() const;  // oldest first, UTF-8
    std::vector<int> Colors() const;                // 54 facelet colours

    操作3* controller = nullptr;
};

}  // namespace test
