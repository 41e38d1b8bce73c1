// The game root: the partner offer first, as long as it runs, then the play
// sequence for good.
#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/ゲームルート.h"
#include "app/プレイ.h"
#include "app/メイン.h"
#include "data/フォントリスト.h"
#include "offer/バンドルソフト.h"
#include "support/GameTest.h"

namespace {

// Tests that the game root runs the partner offer (バンドルソフト) as its phase while the offer applies,
// switches to the play sequence (プレイ) once the offer is answered, and goes straight to play when
// the offer has nothing to do. Each test starts from a fresh copy of the data folder made in
// SetUp. The fixture's helpers prepare a first start on Windows 10 and check the fake picture log
// for the title background. A failure in Init or Execute must come back as false, with a chain of
// reports that ends at ゲームルート.cpp.
const char* const kResultFile = "バンドルソフト/バンドルソフト確認結果.txt";

class GameRootTest : public test::GameTest {
protected:
    // The data folder is copied after the base setup, so each test starts from the same files,
    // including tests that delete one of them.
    void SetUp() override {
        GameTest::SetUp();
        test::CopyDataFolder();
    }
    // A first start on a machine the offer is made for.
    void FirstStartOnWindows10() {
        // Removing the result file makes the offer look unanswered, and Windows 10 is a version
        // the offer is made for, so Init keeps the offer running.
        test::RemoveFile(kResultFile);
        fake::SetWindowsVersion(10, 0);
    }
    // Any loaded picture whose name holds タイトル背景 counts as the sign that the play sequence has
    // begun.
    bool TitleLoaded() {
        const auto& log = fake::PictureLog();
        return std::any_of(log.begin(), log.end(),
                           [](const std::string& l) { return l.find("タイトル背景") != std::string::npos; });
    }
};

TEST_F(GameRootTest, RunsTheOfferUntilItIsAnsweredThenPlays) {
    FirstStartOnWindows10();
    ゲームルート* root = ゲームルート::GetInstance();
    ASSERT_TRUE(root->Init());
    // pExec is the phase method that Execute calls, so comparing member pointers shows which phase
    // is current.
    EXPECT_EQ(root->pExec, &ゲームルート::BundlePhase);
    ASSERT_TRUE(バンドルソフト::Exists());
    EXPECT_FALSE(プレイ::Exists());

    fake::ClearDrawLog();
    ASSERT_TRUE(root->Execute());
    EXPECT_EQ(root->pExec, &ゲームルート::BundlePhase);
    const auto& log = fake::DrawLog();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.find("パートナーソフトのご案内") != std::string::npos;
    }));

    const バンドルソフト::Button& cancel = バンドルソフト::GetInstance()->aButtons[バンドルソフト::kCancel];
    // A left-button release one pixel inside the cancel button's top-left corner counts as a
    // click, so the next Execute ends the offer, writes the result file and starts play, all in
    // one call.
    fake::PushMouse(platform::kMouseLeft, cancel.iX1 + 1, cancel.iY1 + 1, platform::kMouseRelease);
    ASSERT_TRUE(root->Execute());
    EXPECT_FALSE(バンドルソフト::Exists());
    EXPECT_TRUE(プレイ::Exists());
    EXPECT_EQ(root->pExec, &ゲームルート::PlayPhase);
    EXPECT_TRUE(TitleLoaded());
    EXPECT_EQ(test::ReadUtf8(kResultFile), "対応OSです（Windows 10/Windows 11）\nインストールを止めました\n");

    ASSERT_TRUE(root->Execute());
    EXPECT_FALSE(バンドルソフト::Exists()) << "the offer never comes back in a run";
}

TEST_F(GameRootTest, AnOfferWithNothingToDoIsGoneBeforeTheFirstFrame) {
    struct Case {
        const char* name;
        bool answered;
    };
    // Each case starts from deleted instances and reset fakes. The first keeps the copied result
    // file, so the offer counts as answered. The second removes that file and relies on the reset
    // fake Windows version, which the case name calls unsupported. In both cases Init alone leaves
    // the offer gone, play running and a result file in place.
    for (const Case c : {Case{"answered before", true}, Case{"unsupported Windows", false}}) {
        SCOPED_TRACE(c.name);
        test::DeleteAllInstances();
        fake::Reset();
        if (!c.answered) test::RemoveFile(kResultFile);
        ゲームルート* root = ゲームルート::GetInstance();
        ASSERT_TRUE(root->Init());
        EXPECT_FALSE(バンドルソフト::Exists());
        EXPECT_TRUE(プレイ::Exists());
        EXPECT_EQ(root->pExec, &ゲームルート::PlayPhase);
        EXPECT_TRUE(test::Exists(kResultFile));
    }
}

TEST_F(GameRootTest, ClosingTheWindowDuringTheOfferEndsWithoutPlay) {
    FirstStartOnWindows10();
    // The window closes while the offer still shows. RunProgram returns 0, every object is gone
    // and no result file is written.
    fake::CloseWindowAfterFrames(3);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(バンドルソフト::Exists());
    EXPECT_FALSE(フォントリスト::Exists());
    EXPECT_FALSE(プレイ::Exists());
    EXPECT_FALSE(TitleLoaded()) << "no play sequence was started";
    EXPECT_FALSE(test::Exists(kResultFile)) << "closing is no answer";
}

TEST_F(GameRootTest, OfferFailuresEndTheGameRoot) {
    FirstStartOnWindows10();
    // Without the offer's ini file Init fails, and the report chain runs from the lowest caller up
    // to the root.
    test::RemoveFile("バンドルソフト/バンドルソフト.ini");
    ゲームルート* root = ゲームルート::GetInstance();
    EXPECT_FALSE(root->Init());
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"0以外を取得しました @ 初期化ファイル.cpp",
                                                             "falseを取得しました @ バンドルソフト.cpp",
                                                             "falseを取得しました @ ゲームルート.cpp"}));
    EXPECT_FALSE(プレイ::Exists());

    test::DeleteAllInstances();
    // Restoring the offer folder lets Init succeed, and clearing the reports afterwards leaves
    // only the chain that starts at the DrawBox failure in the first Execute.
    test::CopyOfferFolder();
    root = ゲームルート::GetInstance();
    ASSERT_TRUE(root->Init());
    fake::ClearReports();
    fake::FailCall("DrawBox");
    EXPECT_FALSE(root->Execute());
    EXPECT_EQ(test::ReportChain().front(), "NGを取得しました @ 図形.cpp");
    EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ ゲームルート.cpp");
}

TEST_F(GameRootTest, AnObjectThatCannotBeCreatedEndsTheGameRoot) {
    struct Case {
        const char* name;
        const std::type_info& type;
    };
    const Case cases[] = {
        {"font list", typeid(フォントリスト)},
        {"partner offer", typeid(バンドルソフト)},
        {"play sequence", typeid(プレイ)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DeleteAllInstances();
        fake::Reset();
        // Whichever of the three types cannot be created, Init returns false with one report from
        // ゲームルート.cpp, so a failed creation is reported only at the root.
        fake::FailInstance(c.type);
        EXPECT_FALSE(ゲームルート::GetInstance()->Init());
        EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"0を取得しました @ ゲームルート.cpp"});
    }
}

}  // namespace
