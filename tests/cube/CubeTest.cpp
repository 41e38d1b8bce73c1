#include "cube/CubeTest.h"

namespace cubetest {

Vec Normal(int slot) {
    static constexpr Vec kNormals[6] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}};
    return kNormals[slot];
}

// Columns run left to right and rows top to bottom as each face is drawn in
// the net: the band 4, 0, 2, 5 upright, slot 1 with its last row on the
// front, slot 3 with its first row on the front.
Vec PiecePosition(int slot, int index) {
    int r = index / 3, c = index % 3;
    switch (slot) {
        case 0:
            return {c - 1, 1 - r, 1};
        case 1:
            return {c - 1, 1, r - 1};
        case 2:
            return {1, 1 - r, 1 - c};
        case 3:
            return {c - 1, -1, 1 - r};
        case 4:
            return {-1, 1 - r, c - 1};
        default:
            return {1 - c, 1 - r, -1};
    }
}

void CubeTest::SetUp() {
    GameTest::SetUp();
    test::CopyFromRepository("data/色情報.csv");
    test::WriteBytes("data/image/関係線.png", "picture");
    cube = 面管理::GetInstance();
    ASSERT_NE(cube, nullptr);
    ASSERT_TRUE(cube->Init());
}

Colors CubeTest::Read() const {
    Colors colors;
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) colors.push_back(cube->GetColor(s, i));
    return colors;
}

void CubeTest::Paint(const Colors& colors) {
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) ASSERT_TRUE(cube->SetColor(s, i, colors[s * 9 + i]));
}

Colors CubeTest::Distinct() {
    Colors colors;
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) colors.push_back(0x100000 * (s + 1) + i);
    return colors;
}

Colors CubeTest::Solved() {
    Colors colors;
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) colors.push_back(kColorOfId[kIdOfSlot[s]]);
    return colors;
}

bool CubeTest::Apply(const std::string& utf8Code) {
    return cube->ApplyCode(test::Sjis(utf8Code).c_str());
}

bool CubeTest::ApplyInverse(const std::string& utf8Code) {
    return cube->ApplyInverseCode(test::Sjis(utf8Code).c_str());
}

}  // namespace cubetest
