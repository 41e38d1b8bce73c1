// The colour table, creating the faces, reset, snapshots and clean-up.
#include <filesystem>
#include <set>

#include "cube/CubeTest.h"
#include "cube/色情報.h"

namespace cubetest {
namespace {

// Adds nothing to the shared fixture. Every test starts on a cube SetUp has initialised.
class CubeFaceTest : public CubeTest {};

TEST_F(CubeFaceTest, InitShowsEachFaceInTheColourOfItsId) {
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(cube->aFaces[s].iFaceId, kIdOfSlot[s]);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(cube->GetColor(s, i), kColorOfId[kIdOfSlot[s]]) << s << "/" << i;
    }
    // The six face colours must differ, or Solved could not tell the faces apart.
    std::set<int> distinct(std::begin(kColorOfId) + 1, std::end(kColorOfId));
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_TRUE(cube->bCleared);
    EXPECT_EQ(cube->iTurnCount, 0);
    // Init leaves the cube counted as solved with no turns, and holds a picture handle other than
    // -1.
    EXPECT_NE(cube->hRelationLines, -1);
}

TEST_F(CubeFaceTest, ColourTableIsReadFromItsFirstTwoColumns) {
    struct Case {
        const char* name;
        const char* file;
        std::vector<std::pair<int, int>> idColor;  // ColorOf(id) == colour
        std::vector<std::pair<int, int>> colorId;  // IdOf(colour) == id
    };
    // Each case replaces the file and reloads. ColorOf of an absent id and IdOf of an absent
    // colour both give 0. On a duplicate, the later row wins.
    const Case cases[] = {
        {"plain hex", "1,FF0000\n", {{1, 0xFF0000}, {2, 0}}, {{0xFF0000, 1}, {0x00FF00, 0}}},
        {"0x prefix", "1,0xFF0000\n", {{1, 0xFF0000}}, {{0xFF0000, 1}}},
        {"blanks, sign and extra columns",
         "  3,00ff00,x\n-2,0000FF,y\n",
         {{3, 0x00FF00}, {-2, 0x0000FF}},
         {{0x0000FF, -2}}},
        {"no digits is id 0", "x,123456\n", {{0, 0x123456}}, {{0x123456, 0}}},
        {"same colour twice: the later id", "1,FF0000\n2,FF0000\n", {{1, 0xFF0000}, {2, 0xFF0000}}, {{0xFF0000, 2}}},
        {"same id twice: the later colour", "1,FF0000\n1,00FF00\n", {{1, 0x00FF00}}, {{0x00FF00, 1}}},
        {"comment header", "# id,colour\n5,ABCDEF\n", {{5, 0xABCDEF}}, {{0xABCDEF, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the singleton makes Load read the newly written file, not the previous case's
        // table.
        色情報::DeleteInstance();
        test::WriteSjis("data/色情報.csv", c.file);
        ASSERT_TRUE(色情報::GetInstance()->Load());
        for (auto [id, color] : c.idColor) EXPECT_EQ(色情報::GetInstance()->ColorOf(id), color) << id;
        for (auto [color, id] : c.colorId) EXPECT_EQ(色情報::GetInstance()->IdOf(color), id) << color;
    }
}

TEST_F(CubeFaceTest, InitFailures) {
    struct Case {
        const char* name;
        const char* colourTable;  // nullptr: none
        bool picture;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"no colour table",
         nullptr,
         true,
         {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ 色情報.cpp",
          "falseを取得しました @ 面管理.cpp"}},
        {"one column",
         "1\n2\n",
         true,
         {"インデックス最大値超過 @ CSVファイル.cpp", "0を取得しました @ 色情報.cpp",
          "falseを取得しました @ 面管理.cpp"}},
        {"no picture", "1,FF0000\n", false, {"NGを取得しました @ 画像.cpp", "NGを取得しました @ 面管理.cpp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        面管理::DeleteInstance();
        // Each case starts from a fresh cube and an empty data directory, so only what the case
        // writes exists.
        std::filesystem::remove_all("data");
        if (c.colourTable) test::WriteSjis("data/色情報.csv", c.colourTable);
        if (c.picture) test::WriteBytes("data/image/関係線.png", "picture");
        fake::ClearReports();
        cube = 面管理::GetInstance();
        EXPECT_FALSE(cube->Init());
        EXPECT_EQ(test::ReportChain(), c.chain);
        // In every failing case the handle stays -1, so deletion has no picture to free.
        EXPECT_EQ(cube->hRelationLines, -1);
    }
}

TEST_F(CubeFaceTest, IdMissingFromTheTableIsBlack) {
    面管理::DeleteInstance();
    // The table has no id 6, so slot 5 (id 6) comes out as 0 without any report.
    test::WriteSjis("data/色情報.csv", "1,009B48\n2,B71234\n3,FFD500\n4,FFFFFF\n5,FF5800\n");
    cube = 面管理::GetInstance();
    ASSERT_TRUE(cube->Init());
    EXPECT_EQ(cube->GetColor(5, 4), 0);
    EXPECT_EQ(cube->GetColor(4, 4), 0xFF5800);
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(CubeFaceTest, ResetSolvedRestoresColoursOnly) {
    ASSERT_TRUE(Apply("４→"));
    ASSERT_TRUE(Apply("２↓"));
    cube->bCleared = false;
    cube->iLastMove = 3;
    // ResetSolved repaints only: the two turns stay counted, and bCleared and iLastMove keep the
    // values set above.
    ASSERT_TRUE(cube->ResetSolved());
    EXPECT_EQ(Read(), Solved());
    EXPECT_EQ(cube->iTurnCount, 2);
    EXPECT_FALSE(cube->bCleared);
    EXPECT_EQ(cube->iLastMove, 3);
}

TEST_F(CubeFaceTest, SnapshotGivesBackTheColoursTaken) {
    Paint(Distinct());
    // aSnapshot holds the 54 colours in the same slot-then-facelet layout that Read returns.
    cube->TakeSnapshot();
    EXPECT_EQ(std::vector<int>(std::begin(cube->aSnapshot), std::end(cube->aSnapshot)), Distinct());
    ASSERT_TRUE(Apply("１→"));
    ASSERT_TRUE(Apply("Ｂ↑"));
    cube->RestoreSnapshot();
    EXPECT_EQ(Read(), Distinct());
}

TEST_F(CubeFaceTest, FaceIndexOutOfRange) {
    面& face = cube->aFaces[0];
    fake::ClearReports();
    // Indices 9 and -1 are outside 0..8. Get returns 0 and Set returns false, each with one
    // report: upper bound, then lower bound.
    EXPECT_EQ(face.GetColor(9), 0);
    EXPECT_EQ(face.GetColor(-1), 0);
    EXPECT_FALSE(face.SetColor(9, 1));
    EXPECT_FALSE(face.SetColor(-1, 1));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"上限超過 @ 面.cpp", "下限超過 @ 面.cpp",
                                                             "上限超過 @ 面.cpp", "下限超過 @ 面.cpp"}));
    EXPECT_TRUE(face.SetColor(8, 7));
    EXPECT_EQ(face.GetColor(8), 7);
}

TEST_F(CubeFaceTest, DeletingTheCubeReleasesThePictureAndTheColourTable) {
    int picture = cube->hRelationLines;
    面管理::DeleteInstance();
    // Deleting the cube frees its picture handle and also destroys the colour table singleton.
    EXPECT_EQ(fake::PictureLog().back(), "free " + std::to_string(picture));
    EXPECT_FALSE(色情報::Exists());
    EXPECT_TRUE(fake::Reports().empty());

    cube = 面管理::GetInstance();
    ASSERT_TRUE(cube->Init());
    fake::FailCall("FreePicture");
    // The FreePicture failure is reported, yet the colour table is still destroyed afterwards.
    面管理::DeleteInstance();  // reported, and the deletion goes on
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 画像.cpp", "NGを取得しました @ 面管理.cpp"}));
    EXPECT_FALSE(色情報::Exists());

    fake::ClearReports();
    面管理::GetInstance();
    // A cube that never ran Init has no handle, so deleting it makes no free call and no report.
    面管理::DeleteInstance();  // never initialised: no picture to free
    EXPECT_TRUE(fake::Reports().empty());
}

}  // namespace
}  // namespace cubetest
