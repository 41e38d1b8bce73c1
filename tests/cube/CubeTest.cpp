/*
 * Gives the cube tests one fixture and the geometry their expectations are built from. SetUp puts
 * the colour table and a file at the relation-lines picture path on disk, takes the 面管理 singleton
 * and requires Init to succeed, so every test starts on a solved cube. Read, Paint, Distinct and
 * Solved all use one layout of 54 colours, slot by slot and nine facelets each, which tests
 * compare as plain vectors. Apply and ApplyInverse pass codes to the cube through test::Sjis.
 * Labels builds the label transcript a test expects, and DrawLabels captures the real one from the
 * fake draw log.
 */
#include "cube/CubeTest.h"

#include <cstring>

#include "cube/キューブのラベル.h"

namespace cubetest {

Vec Normal(int slot) {
    // Indexed by slot: 0 front (+z), 1 top (+y), 2 right (+x), 3 bottom, 4 left, 5 back. Nothing
    // checks the range, so slot must be 0..5.
    static constexpr Vec kNormals[6] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}};
    return kNormals[slot];
}

// Columns run left to right and rows top to bottom as each face is drawn in
// the net: the band 4, 0, 2, 5 upright, slot 1 with its last row on the
// front, slot 3 with its first row on the front.
Vec PiecePosition(int slot, int index) {
    // Example: index 5 gives r = 1, c = 2, so on slot 0 the piece centre is {1, 0, 1}, the right
    // edge piece of the middle row.
    int r = index / 3, c = index % 3;
    switch (slot) {
        case 0:
            return {c - 1, 1 - r, 1};
        case 1:
            return {c - 1, 1, r - 1};
        case 2:
            // The right face is drawn looking at it from the right, so its columns run from the
            // front (z = 1) to the back (z = -1).
            return {1, 1 - r, 1 - c};
        case 3:
            return {c - 1, -1, 1 - r};
        case 4:
            return {-1, 1 - r, c - 1};
        default:
            // Slot 5 and any other value land here. The back face is seen from behind, so x runs
            // from +1 to -1 along a row.
            return {1 - c, 1 - r, -1};
    }
}

void CubeTest::SetUp() {
    GameTest::SetUp();
    // Init reads this table and then needs the picture file to exist. Only the path matters, so a
    // few bytes of text do.
    test::CopyFromRepository("data/色情報.csv");
    test::WriteBytes("data/image/関係線.png", "picture");
    cube = 面管理::GetInstance();
    // A fatal assertion in SetUp stops the test body from running, so no test works with a null or
    // uninitialised cube.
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
    // The temporary converted string lives until the end of the full expression, so c_str() stays
    // valid for the whole call.
    return cube->ApplyCode(test::Sjis(utf8Code).c_str());
}

bool CubeTest::ApplyInverse(const std::string& utf8Code) {
    return cube->ApplyInverseCode(test::Sjis(utf8Code).c_str());
}

namespace {

// Each label appears twice, once at its place in the net and once in the perspective views.
struct Place {
    const char* text;
    int netX, netY, viewX, viewY;
};
const Place kPlaces[] = {
    {"Ａ", 15, 308, 530, 420}, {"４", 40, 275, 585, 420},  {"７", 40, 308, 550, 443},  {"３", 40, 341, 515, 466},
    {"Ｂ", 208, 90, 690, 420}, {"５", 175, 115, 635, 420}, {"８", 208, 115, 670, 443}, {"２", 241, 115, 705, 466},
    {"Ｃ", 80, 436, 457, 556}, {"１", 70, 381, 492, 513},  {"９", 103, 414, 492, 556}, {"６", 136, 447, 492, 599},
};

// Matches the fake's transcript format: magenta if marked, else white, with a black edge and font
// -1.
std::string TextLine(int x, int y, const std::string& text, bool marked) {
    return "text " + std::to_string(x) + " " + std::to_string(y) + (marked ? " #FF00FF" : " #FFFFFF") +
           " edge #000000 font -1 \"" + text + "\"";
}

}  // namespace

std::vector<std::string> Labels(const std::set<std::string>& marked, const std::string& pair) {
    std::vector<std::string> lines;
    // All 12 net labels come first, then all 12 view labels. count() gives 0 or 1, which becomes
    // the marked flag.
    for (const Place& p : kPlaces) lines.push_back(TextLine(p.netX, p.netY, p.text, marked.count(p.text)));
    for (const Place& p : kPlaces) lines.push_back(TextLine(p.viewX, p.viewY, p.text, marked.count(p.text)));
    // Both pairs use the same two positions. Any other pair string, "" included, adds no arrow
    // lines.
    if (pair == "←→") {
        lines.push_back(TextLine(530, 669, "←", marked.count("←")));
        lines.push_back(TextLine(690, 669, "→", marked.count("→")));
    } else if (pair == "↓↑") {
        lines.push_back(TextLine(530, 669, "↓", marked.count("↓")));
        lines.push_back(TextLine(690, 669, "↑", marked.count("↑")));
    }
    return lines;
}

std::vector<std::string> CubeTest::DrawLabels() const {
    // Clearing first makes the returned log hold only this Draw's calls.
    fake::ClearDrawLog();
    EXPECT_TRUE(キューブのラベル::GetInstance()->Draw());
    return fake::DrawLog();
}

std::string CubeTest::Answer() const {
    char buffer[面管理::kAnswerSize];
    // The buffer is prefilled with 'x', so any byte WriteAnswer leaves untouched shows up in the
    // compared text.
    std::memset(buffer, 'x', sizeof buffer);
    cube->WriteAnswer(buffer);
    return test::Utf8(buffer);
}

}  // namespace cubetest
