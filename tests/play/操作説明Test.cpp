// The three controls-help texts, exactly as the help panel shows them.
#include <string>
#include <vector>

#include "play/操作説明.h"
#include "support/GameTest.h"

namespace {

class HelpTextTest : public test::GameTest {
protected:
    void TearDown() override {
        操作説明::DeleteInstance();
        GameTest::TearDown();
    }
};

TEST_F(HelpTextTest, BuildsTheThreeTexts) {
    操作説明* help = 操作説明::GetInstance();
    ASSERT_TRUE(help->Init());
    struct Case {
        const char* name;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"play", help->szPlayHelp,
         "《操作説明》\n"
         "方向キー：矢印の方向にキューブを回す\n"
         "Ａキー　：矢印の方向に全体を回す\n"
         "Ｘキー　：操作マクロ一覧を表示する\n"
         "Ｚキー　：直近の操作を戻す\n"
         "Ｄキー　：矢印を時計回りに動かす\n"
         "Ｓキー　：矢印を反時計回りに動かす\n"
         "Ｃキー　：コマンド一覧を表示する\n"},
        {"history", help->szHistoryHelp,
         "《操作説明》\n"
         "↑↓キー：カーソルを動かす\n"
         "Ａキー　：カーソルより上の履歴を消す\n"
         "Ｃキー　：取りやめる\n"},
        {"range", help->szRangeHelp,
         "《操作説明》\n"
         "↑↓キー：カーソルを動かす\n"
         "Ａキー　：マクロの範囲を選択する\n"
         "Ｃキー　：取りやめる\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(test::Utf8(c.field), c.expected) << c.name;
}

// Keys the player moved: each line names the key bound now, and the heading
// adds the keys bound in place of the arrow keys the help names.
TEST_F(HelpTextTest, NamesTheKeysThePlayerBound) {
    // ↑ on W, C on the space bar, A on Q; the rest as they were.
    const int keys[platform::kPadBitCount] = {81, 80, 79, 26, 29, 27, 44, 20, 22, 7};
    ASSERT_EQ(platform::SetKeyBindings(keys, platform::kPadBitCount), 0);
    操作説明* help = 操作説明::GetInstance();
    ASSERT_TRUE(help->Init());
    EXPECT_EQ(test::Utf8(help->szPlayHelp),
              "《操作説明》　（↑＝Ｗ）\n"
              "方向キー：矢印の方向にキューブを回す\n"
              "Ｑキー　：矢印の方向に全体を回す\n"
              "Ｘキー　：操作マクロ一覧を表示する\n"
              "Ｚキー　：直近の操作を戻す\n"
              "Ｄキー　：矢印を時計回りに動かす\n"
              "Ｓキー　：矢印を反時計回りに動かす\n"
              "Spaceキー：コマンド一覧を表示する\n");
    EXPECT_EQ(test::Utf8(help->szRangeHelp),
              "《操作説明》　（↑＝Ｗ）\n"
              "↑↓キー：カーソルを動かす\n"
              "Ｑキー　：マクロの範囲を選択する\n"
              "Spaceキー：取りやめる\n");

    // Back to the usual keys, back to the usual texts.
    platform::ResetKeyBindings();
    ASSERT_TRUE(help->Init());
    EXPECT_EQ(test::Utf8(help->szHistoryHelp),
              "《操作説明》\n↑↓キー：カーソルを動かす\nＡキー　：カーソルより上の履歴を消す\nＣキー　：取りやめる\n");
}

// However the arrows are moved, the play help keeps its eight lines, the
// last clear of the cube below, and no line runs into the history panel.
TEST_F(HelpTextTest, MovedArrowsKeepTheHelpInItsRoom) {
    struct Case {
        const char* what;
        int keys[platform::kPadBitCount];  // ↓ ← → ↑ Z X C A S D
        const char* heading;
    };
    const Case cases[] = {
        {"→ on L", {81, 80, 15, 82, 29, 27, 6, 4, 22, 7}, "《操作説明》　（→＝Ｌ）"},
        {"every arrow on a letter", {8, 9, 10, 11, 29, 27, 6, 4, 22, 7}, "《操作説明》　（↑＝Ｈ　↓＝Ｅ…）"},
        {"long names", {44, 80, 79, 96, 29, 27, 6, 4, 22, 7}, "《操作説明》　（↑＝Keypad 8…）"},
    };
    操作説明* help = 操作説明::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(platform::SetKeyBindings(c.keys, platform::kPadBitCount), 0);
        ASSERT_TRUE(help->Init());
        std::string text = help->szPlayHelp;
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(test::Utf8(lines[0]), c.heading);
        EXPECT_EQ(test::Utf8(lines[7]), "Ｃキー　：コマンド一覧を表示する");
        for (const std::string& line : lines) EXPECT_LE(line.size(), 41u) << test::Utf8(line);
    }
}

}  // namespace
