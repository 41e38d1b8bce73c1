// Fixtures of the mode screens: level lists, player info and the reward
// tables written as small files and loaded, a solved cube, and frames run
// with keys or clicks.
#pragma once

#include <string>
#include <vector>

#include "support/GameTest.h"

namespace modetest {

struct Level {
    int iLevel = 1;
    int iExp = 0;
    int iNextExp = 10000;
    int iClearCount = 0;
    int iMinOps = 0;
    int iSeconds = 0;
    std::string time = "--:--:--";
    int iEighth = 1;  // trial: announced scramble count; speed: goal
};

struct Player {
    int iTrialLevel = 1;
    int iTrialExp = 0;
    int iTrialClears = 0;
    int iSpeedLevel = 1;
    int iSpeedExp = 0;
    int iSpeedClears = 0;
    std::vector<int> titles;
};

// count uncleared levels 1..count; the eighth column is the level number
// (trial) or min(level, 7) (speed).
std::vector<Level> Levels(int count, bool speed);

// The save files' exact text, as the lists write it back.
std::string TrialListText(const std::vector<Level>& levels);
std::string SpeedListText(const std::vector<Level>& levels);
std::string PlayerText(const Player& player);

class ModeTest : public test::GameTest {
protected:
    void SetUp() override;

    // Back to a solved cube and no other instance, in the same directory,
    // for the next case of a table.
    void Restart();

    // Writes the save file and loads it into the list or the player info.
    void LoadTrialList(const std::vector<Level>& levels);
    void LoadSpeedList(const std::vector<Level>& levels);
    void LoadPlayer(const Player& player);
    // The shipped title, reward and award macro tables, with stand-in award
    // pictures, and an empty macro list.
    void LoadRewardTables();

    // One frame of a screen's state function: keys pressed anew (or none),
    // after any mouse entries the test pushed.
    template <class Screen>
    bool Frame(Screen* screen, int keys = 0) {
        ReleaseKeys();
        fake::SetKeys(keys);
        fake::ClearDrawLog();
        bool ok = screen->Execute();
        fake::SetKeys(0);
        return ok;
    }

    // The message window's lines in UTF-8.
    static std::vector<std::string> WindowLines();
    // What the window shows for these lines (each ended by a line feed),
    // wrapped as the window wraps them.
    static std::vector<std::string> Wrapped(const std::vector<std::string>& utf8Lines);

private:
    static void ReleaseKeys();
};

}  // namespace modetest
