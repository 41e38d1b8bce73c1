// The shipped reward tables: they load, every reward points at a macro that
// exists, the macros carry the labels the speed-mode hints name, and every
// award picture is there, in every look, in the size of the macro image panel.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "macro/報酬情報リスト.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "progress/称号リスト.h"
#include "support/GameTest.h"

namespace {

// Copies the three shipped tables from the repository and loads each one, so every test starts
// from the files the game ships; a failed load stops the test in SetUp.
class ShippedRewards : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        test::CopyFromRepository("data/称号リスト.csv");
        test::CopyFromRepository("data/獲得操作マクロ.csv");
        test::CopyFromRepository("data/報酬情報リスト.csv");
        ASSERT_TRUE(称号リスト::GetInstance()->Load());
        ASSERT_TRUE(獲得操作マクロ情報リスト::GetInstance()->Load());
        ASSERT_TRUE(報酬情報リスト::GetInstance()->Load());
    }
};

// Reads a little-endian 32-bit value, most significant byte at offset+3, and casts it back to
// signed so a negative BMP height stays negative; bytes AE 01 00 00 give 0x01AE = 430. The caller
// must have at least offset+4 bytes.
std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<std::int32_t>(v);
}

TEST_F(ShippedRewards, TrialLevelsOneToNineHandOutTheHintedMacrosInOrder) {
    const char* const kLabels[] = {
        "LBL01 最初の面の角を揃える(右面から)",
        "LBL02 最初の面の角を揃える(左面から)",
        "LBL03 最初の面の角を揃える(裏面から)",
        "LBL04 中段を揃える(右面から)",
        "LBL05 中段を揃える(左面から)",
        "LBL06 上段の面にクロスを作る",
        "LBL07 上段の面を揃える",
        "LBL08 上段角の側面を揃える",
        "LBL09 上段辺の側面を揃える",
    };
    報酬情報リスト* rewards = 報酬情報リスト::GetInstance();
    獲得操作マクロ情報リスト* macros = 獲得操作マクロ情報リスト::GetInstance();
    for (int level = 1; level <= 9; ++level) {
        const 報酬情報* reward = rewards->FindTrialReward(level);
        ASSERT_NE(reward, nullptr) << level;
        const char* name = nullptr;
        // The name is checked only by its prefix, so text after the label may differ.
        ASSERT_TRUE(macros->GetMacroName(reward->iMacroNo, name)) << level;
        std::string label = kLabels[level - 1];
        EXPECT_EQ(test::Utf8(name).substr(0, label.size()), label) << level;
        // The limit is on the stored bytes, not on the UTF-8 text that was compared above.
        EXPECT_LE(std::string(name).size(), 63u);
    }
}

TEST_F(ShippedRewards, EveryRewardLinePointsAtAMacroOrAtNothing) {
    獲得操作マクロ情報リスト* macros = 獲得操作マクロ情報リスト::GetInstance();
    for (const 報酬情報& reward : 報酬情報リスト::GetInstance()->aRecords) {
        // A macro number of zero or less marks a reward line with no macro, so it has nothing to
        // look up.
        if (reward.iMacroNo <= 0) continue;
        EXPECT_EQ(macros->mapMacros.count(reward.iMacroNo), 1u) << "trial " << reward.iTrialLevel;
    }
    // Loading and lookups must not have produced any report line.
    EXPECT_TRUE(fake::Reports().empty());
}

// In every look the settings offer, each drawn apart from the others.
TEST_F(ShippedRewards, EveryAwardPictureIsA24BitBmpOfThePanelSize) {
    for (const auto& [number, macro] : 獲得操作マクロ情報リスト::GetInstance()->mapMacros) {
        std::set<std::string> looks;
        for (const char* folder : {"data/獲得マクロ画像/", "data/獲得マクロ画像_見分けやすい/",
                                   "data/獲得マクロ画像_記号/", "data/獲得マクロ画像_見分けやすい_記号/"}) {
            std::string path = folder + std::to_string(macro->iImageNo) + ".bmp";
            std::string bytes = test::ReadBytes(test::RepositoryPath(path));
            // 54 bytes covers the file header and the info header, whose width, height and bit
            // count sit at offsets 18, 22 and 28.
            ASSERT_GE(bytes.size(), 54u) << path;
            EXPECT_EQ(bytes.substr(0, 2), "BM") << path;
            EXPECT_EQ(Int32At(bytes, 18), 430) << path;
            // A negative height means the rows are stored top-down, so only its size is compared.
            EXPECT_EQ(std::abs(Int32At(bytes, 22)), 280) << path;
            EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << path;
            // Whole file contents go into the set, so two looks with identical bytes count once.
            looks.insert(bytes);
        }
        EXPECT_EQ(looks.size(), 4u) << "picture " << macro->iImageNo;
    }
}

TEST_F(ShippedRewards, EveryTitleTheClearScreensGrantHasAShortEnoughName) {
    称号リスト* titles = 称号リスト::GetInstance();
    for (int number : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}) {
        const char* name = nullptr;
        ASSERT_TRUE(titles->GetName(number, name)) << number;
        EXPECT_GT(std::string(name).size(), 0u) << number;
        EXPECT_LE(std::string(name).size(), 31u) << number;
    }
    // No two title numbers may share one name.
    std::set<std::string> distinct;
    for (const auto& [number, name] : titles->mapNames) distinct.insert(name);
    EXPECT_EQ(distinct.size(), titles->mapNames.size());
}

}  // namespace
