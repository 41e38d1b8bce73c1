#include "play/PlaySupport.h"

#include "app/プレイ.h"
#include "cube/面管理.h"
#include "data/フォントリスト.h"
#include "macro/操作履歴.h"
#include "play/操作3.h"

namespace test {

void PlayTest::SetUp() {
    GameTest::SetUp();
    Restart();
}

void PlayTest::Restart() {
    DeleteAllInstances();
    fake::Reset();
    CopyDataFolder();
    fake::SetClock(10000);  // the game never starts at clock 0
    ASSERT_TRUE(フォントリスト::GetInstance()->Load());
    ASSERT_TRUE(プレイ::GetInstance()->Init());
}

void PlayTest::StartController(bool bNewGame) {
    controller = 操作3::GetInstance();
    ASSERT_TRUE(controller->Init(bNewGame));
}

// As the play sequence runs the controller: a failed save is told first.
void PlayTest::Frame(int keys) {
    fake::SetKeys(keys);
    platform::Flip();
    ASSERT_TRUE(controller->TellSaveFailures());
    ASSERT_TRUE(controller->Execute());
}

void PlayTest::Tap(int key) {
    Frame(key);
    Frame(0);
}

void PlayTest::ChooseCommand(int id) {
    PointCommand(id);
    Tap(platform::kPadA);
}

void PlayTest::PointCommand(int id) {
    Tap(platform::kPadC);
    ASSERT_TRUE(controller->pExec == &操作3::FreeMenu || controller->pExec == &操作3::TrialMenu ||
                controller->pExec == &操作3::SpeedMenu);
    Frame(0);  // the menu is drawn once before any choice
    const CommandList* menu = controller->cmdWindow.pCurrent;
    ASSERT_NE(menu, nullptr);
    int line = 0;
    while (line < menu->Count() && menu->aCommands[line].iId != id) ++line;
    ASSERT_LT(line, menu->Count()) << "no command " << id;
    // The menu keeps its selection from the last time it was open.
    int downs = (line - menu->iSelected + menu->Count()) % menu->Count();
    for (int i = 0; i < downs; ++i) Tap(platform::kPadDown);
}

std::vector<std::string> PlayTest::HistoryLines() const {
    const 操作履歴* history = 操作履歴::GetInstance();
    std::vector<std::string> lines;
    for (int i = 0; i < history->iCount; ++i) lines.push_back(Utf8(history->aEntries[i]));
    return lines;
}

std::vector<int> PlayTest::Colors() const {
    std::vector<int> colors;
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) colors.push_back(面管理::GetInstance()->GetColor(s, i));
    return colors;
}

}  // namespace test
