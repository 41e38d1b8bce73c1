// The player info panel as the free-play menu shows it: the message window
// with the figures, then the titles beside them.
#include <string>
#include <vector>

#include "play/操作3.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "support/GameTest.h"

namespace {

using Player = test::GameTest;

// The window, the titles beside its figures, then under it how to close it.
TEST_F(Player, DrawPanelDrawsTheWindowAndThenTheTitles) {
    test::WriteSjis("data/称号リスト.csv", "# 称号ID,称号名\n4,初段\n");
    ASSERT_TRUE(称号リスト::GetInstance()->Load());
    ステージ情報リスト::GetInstance()->iStageCount = 7;
    スピードステージ情報リスト::GetInstance()->iStageCount = 10;
    test::WriteSjis("data/プレイヤー情報.csv", "2,0,0,1,0,0,4\n");
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    ASSERT_TRUE(player->Load());
    ASSERT_TRUE(player->ComposePanel());
    fake::ClearDrawLog();
    ASSERT_TRUE(操作3::DrawPlayerPanel());
    const std::vector<std::string>& log = fake::DrawLog();
    ASSERT_EQ(log.size(), 2u + 12u + 1u + 3u);
    EXPECT_EQ(log[0], "box 10 5 485 390 #0000FF fill");
    EXPECT_EQ(log[1], "box 10 5 485 390 #FFFFFF frame");
    EXPECT_EQ(log[2], "text 20 15 #FFFFFF edge #000000 font -1 \"《プレイヤー情報》\"");
    EXPECT_EQ(log[14], "text 270 15 #FFFFFF edge #000000 font -1 \"《称号》\n\n初段\n\"");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 15, log.end()),
              (std::vector<std::string>{"box 10 390 485 412 #0000FF fill", "box 10 390 485 412 #FFFFFF frame",
                                        "text 20 393 #FFFFFF edge #000000 font -1 \"Ｃキーかクリックで閉じます\""}));

    fake::ClearDrawLog();
    fake::FailCall("DrawText", 13);  // the titles
    EXPECT_FALSE(操作3::DrawPlayerPanel());
    EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ 操作3_情報ボックス.cpp");
}

}  // namespace
