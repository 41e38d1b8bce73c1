// A save that fails is told in the message box, in the game's own style,
// and play goes on with nothing lost: the menu's save writes it again.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/メイン.h"
#include "data/セーブファイル.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "progress/プレイヤー情報.h"

namespace {

using platform::kPadA;
using platform::kPadRight;

constexpr int kSave = 1;

class SaveFailure : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartController(false);
    }

    // The texts drawn in the frame just run.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const std::string& line : fake::DrawLog()) {
            std::size_t quote = line.find('"');
            if (line.rfind("text ", 0) == 0 && quote != std::string::npos)
                texts.push_back(line.substr(quote + 1, line.size() - quote - 2));
        }
        return texts;
    }
};

TEST_F(SaveFailure, ASaveFromTheMenuThatFailsIsToldAndTheNextOneWorks) {
    struct {
        const char* what;
        const char* failing;  // null: a folder where the history goes
        int error;
        const char* reason;
    } const cases[] = {
        {"a full disk", "WriteBlock", ENOSPC, "ディスクの空きが足りません"},
        {"a read-only folder", "OpenFile", EROFS, "書き込みが許されていません"},
        {"an immutable file", "RenameFile", EPERM, "書き込みが許されていません"},
        {"a folder in the way", nullptr, 0, "ファイルの名前のフォルダがあります"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        for (const char* saved : {"data/キューブの状態.csv", "data/操作履歴.csv"})
            std::filesystem::remove(std::filesystem::u8path(saved));
        StartController(false);
        Tap(kPadRight);
        if (c.failing != nullptr) {
            fake::FailCall(c.failing, 1, c.error);
        } else {
            std::filesystem::create_directory(std::filesystem::u8path("data/操作履歴.csv"));
        }
        ChooseCommand(kSave);
        ASSERT_EQ(controller->pExec, &操作3::SaveFailureBox);
        std::vector<std::string> texts = Texts();
        auto title = std::find(texts.begin(), texts.end(), "《保存できませんでした》");
        ASSERT_NE(title, texts.end());
        ASSERT_LE(texts.end() - title, 7) << "the box comes last, over the cube";
        EXPECT_EQ(std::vector<std::string>(title + 1, title + 4),
                  (std::vector<std::string>{c.reason, "data/キューブの状態.csv", "data/操作履歴.csv"}));
        EXPECT_FALSE(test::Exists("data/キューブの状態.csv")) << "all or nothing";
        Tap(kPadA);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);

        Tap(kPadRight);  // play goes on
        std::filesystem::remove(std::filesystem::u8path("data/操作履歴.csv"));
        ChooseCommand(kSave);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
        EXPECT_EQ(test::ReadUtf8("data/操作履歴.csv"), "   1 ７→ 00:00:00\n   2 ７→ 00:00:00\n");
        EXPECT_TRUE(test::Exists("data/キューブの状態.csv"));
    }
}

// Progress that could not be saved at a clear waits in memory; the menu's
// save writes it with the cube.
TEST_F(SaveFailure, TheMenusSaveWritesWhatFailedEarlier) {
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    player->bLoadInitial = true;
    ASSERT_TRUE(player->Load());
    player->iTrialExp = 4321;
    fake::FailCall("RenameFile", 1, ENOSPC);
    EXPECT_FALSE(player->Save());
    EXPECT_FALSE(test::Exists("data/プレイヤー情報.csv"));
    Frame();
    ASSERT_EQ(controller->pExec, &操作3::SaveFailureBox);
    Tap(kPadA);
    ChooseCommand(kSave);
    EXPECT_NE(test::ReadUtf8("data/プレイヤー情報.csv").find(",4321,"), std::string::npos);
    EXPECT_FALSE(セーブファイル::HasUnsaved());
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
}

// The box waits while another message holds it (how to play, at the start of
// a new game whose first saves failed), then stands over play.
TEST_F(SaveFailure, TheBoxWaitsForTheMessageBeforeIt) {
    Restart();
    StartController(true);
    ASSERT_EQ(controller->pExec, &操作3::HowToPlay);
    fake::FailCall("OpenFile", 1, EACCES);
    EXPECT_FALSE(セーブファイル::Write("data/プレイヤー情報.csv", "1\n"));
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::HowToPlay);
    Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::SaveFailureBox);
    Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
}

// The whole program: a new game whose first save fails plays on, says so, and
// ends with status 0 when the window is closed.
TEST_F(SaveFailure, ANewGameWhoseFirstSaveFailsPlaysOn) {
    test::DeleteAllInstances();
    fake::Reset();
    std::filesystem::remove(std::filesystem::u8path("data/プレイヤー情報.csv"));
    fake::FailCall("RenameFile", 1, ENOSPC);
    // はじめから (the only item without saves), then how to play dismissed.
    fake::ScriptKeysPerFrame({0, 0, kPadA, 0, 0, 0, kPadA, 0, 0, 0});
    bool told = false;
    fake::CloseWindowAfterFrames(12);
    EXPECT_EQ(RunProgram(), 0);
    for (const std::string& line : fake::Everything())
        if (line.find("《保存できませんでした》") != std::string::npos) told = true;
    EXPECT_TRUE(told);
    EXPECT_EQ(fake::FrameCount(), 12);
}

}  // namespace
