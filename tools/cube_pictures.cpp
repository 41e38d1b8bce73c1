// Draws pictures of the cube with the game's own drawing, cut from the back
// buffer where the game cuts its macro pictures (the two perspective views,
// 430 x 280). Run from the repository root: the cube needs
// data/色情報.csv and data/image/関係線.png. Under no display, set
// SDL_VIDEODRIVER=dummy.
//
//   solarit_cube_pictures award TABLE.csv FOLDER
//       one picture per award macro of the table (columns: number, -, -,
//       name, picture number, codes), FOLDER/<picture number>.bmp
//   solarit_cube_pictures macro CODES PICTURE.bmp
//       the cube from which CODES solve it (as a macro picture shows it)
//   solarit_cube_pictures after CODES PICTURE.bmp
//       the solved cube after CODES
//   solarit_cube_pictures goal GOAL PICTURE.bmp
//       the speed-mode goal GOAL (1-7) on the front face (the top of the
//       first view, its opposite at the bottom of the second): the facelets
//       the goal fixes in their colours, every other one grey; the
//       shipped goal pictures of the speed start screen are made by
//         for g in 1 2 3 4 5 6 7; do build/solarit_cube_pictures goal $g /tmp/g$g.bmp &&
//           convert /tmp/g$g.bmp data/image/クリアイメージLV$g.png; done
//
// CODES are operation codes back to back, e.g. "２↑４←２↓".
//
// Options before the mode draw in the colour-blind palette (--colour-blind)
// or with the symbols (--symbols), as the settings do; the game shows the set
// its settings name. Every set is made by
//   tools/make_picture_sets.sh
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "data/CSVファイル.h"
#include "data/設定.h"
#include "platform/platform.h"

namespace {

constexpr int kLeft = 510, kTop = 420, kRight = 940, kBottom = 700;
constexpr int kCodeBytes = 4;

bool SetUpPlatform() {
    platform::SetLogFileEnabled(false);
    platform::SetWindowed(true);
    platform::SetScreenMode(960, 720, 16, 60);
    platform::SetWindowTitle("cube pictures");
    return platform::Init() != -1 && platform::SelectBackBuffer() != -1;
}

std::vector<std::string> SplitCodes(const std::string& sjisCodes) {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i + kCodeBytes <= sjisCodes.size(); i += kCodeBytes)
        codes.push_back(sjisCodes.substr(i, kCodeBytes));
    return codes;
}

// Solved, then the codes applied (or taken back, last first, as the game
// makes the picture of a macro).
bool Picture(const std::string& sjisCodes, bool takeBack, const std::string& sjisPath) {
    面管理* cube = 面管理::GetInstance();
    if (!cube->ResetSolved()) return false;
    std::vector<std::string> codes = SplitCodes(sjisCodes);
    if (takeBack) {
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            if (!cube->ApplyInverseCode(code->c_str())) return false;
    } else {
        for (const std::string& code : codes)
            if (!cube->ApplyCode(code.c_str())) return false;
    }
    if (platform::ClearScreen() == -1 || !cube->Draw()) return false;
    if (platform::SaveScreenBmp(kLeft, kTop, kRight, kBottom, sjisPath.c_str()) == -1) {
        std::fprintf(stderr, "cannot write %s\n", platform::ToUtf8(sjisPath).c_str());
        return false;
    }
    std::printf("%s\n", platform::ToUtf8(sjisPath).c_str());
    return true;
}

bool AwardPictures(const std::string& sjisTable, std::string sjisFolder) {
    if (!sjisFolder.empty() && sjisFolder.back() != '/') sjisFolder += '/';
    if (platform::MakeDirectory(sjisFolder.c_str()) == -1) return false;
    CSVファイル table;
    if (!table.Open(sjisTable.c_str())) return false;
    for (int r = 0; r < table.RecordCount(); ++r) {
        int imageNo = 0;
        const char* codes = table.Cell(r, 5);
        if (!table.GetInt(r, 4, imageNo) || codes == nullptr) return false;
        if (!Picture(codes, true, sjisFolder + std::to_string(imageNo) + ".bmp")) return false;
    }
    return true;
}

// ---- goal pictures -----------------------------------------------------------------------------

constexpr int kGrey = 0x606060;
constexpr int kBaseSlot = 0;      // the front face: the top of the first view
constexpr int kOppositeSlot = 5;  // the bottom of the second view

// How much of each side face (slots 1-4, around the front face) a goal fixes.
enum SideRows { kSideEdge, kSideRow, kSideTwoRows, kSideAllButFarEdge, kSideRowsCount };

// The fixed facelets of a side face, its centre included: the edge touching
// the front face, the row touching it, that row and the middle one, or all
// but the far edge.
const std::vector<int>& SideCells(int slot, SideRows rows) {
    static const std::vector<int> kSides[5][kSideRowsCount] = {
        {},
        {{4, 7}, {4, 6, 7, 8}, {3, 4, 5, 6, 7, 8}, {0, 2, 3, 4, 5, 6, 7, 8}},  // top: its row 3 touches
        {{4, 3}, {4, 0, 3, 6}, {0, 1, 3, 4, 6, 7}, {0, 1, 2, 3, 4, 6, 7, 8}},  // right: its column 1
        {{4, 1}, {4, 0, 1, 2}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 8}},  // bottom: its row 1
        {{4, 5}, {4, 2, 5, 8}, {1, 2, 4, 5, 7, 8}, {0, 1, 2, 4, 5, 6, 7, 8}},  // left: its column 3
    };
    return kSides[slot][rows];
}

struct GoalLook {
    bool baseWhole;  // the front face complete, else its cross
    SideRows sides;
    int opposite;  // 0 grey, 1 cross, 2 complete
};

// Solved, then every facelet the goal leaves free painted grey.
bool PaintGoal(int goal) {
    static const GoalLook kLooks[7] = {
        {},
        {false, kSideEdge, 0},          // 1 a cross with matching sides
        {true, kSideRow, 0},            // 2 one complete face
        {true, kSideTwoRows, 0},        // 3 and the middle layer
        {true, kSideTwoRows, 1},        // 4 and a cross opposite
        {true, kSideTwoRows, 2},        // 5 and the opposite face
        {true, kSideAllButFarEdge, 2},  // 6 all but the last layer's side edges
    };
    if (goal < 1 || goal > 7) return false;
    面管理* cube = 面管理::GetInstance();
    if (!cube->ResetSolved()) return false;
    if (goal == 7) return true;  // all six faces: the solved cube
    const GoalLook& look = kLooks[goal];
    static const std::vector<int> kCross = {1, 3, 4, 5, 7};
    auto keepOnly = [cube](int slot, const std::vector<int>& kept) {
        for (int i = 0; i < 9; ++i)
            if (std::find(kept.begin(), kept.end(), i) == kept.end() && !cube->SetColor(slot, i, kGrey)) return false;
        return true;
    };
    static const std::vector<int> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    static const std::vector<int> kNone = {};
    bool ok = keepOnly(kBaseSlot, look.baseWhole ? kAll : kCross);
    for (int slot = 1; slot <= 4; ++slot) ok = ok && keepOnly(slot, SideCells(slot, look.sides));
    const std::vector<int>& opposite = look.opposite == 2 ? kAll : look.opposite == 1 ? kCross : kNone;
    return ok && keepOnly(kOppositeSlot, opposite);
}

bool GoalPicture(const std::string& goalText, const std::string& sjisPath) {
    int goal = std::atoi(goalText.c_str());
    面管理* cube = 面管理::GetInstance();
    if (!PaintGoal(goal)) {
        std::fprintf(stderr, "no goal %s\n", goalText.c_str());
        return false;
    }
    if (platform::ClearScreen() == -1 || !cube->Draw()) return false;
    if (platform::SaveScreenBmp(kLeft, kTop, kRight, kBottom, sjisPath.c_str()) == -1) {
        std::fprintf(stderr, "cannot write %s\n", platform::ToUtf8(sjisPath).c_str());
        return false;
    }
    std::printf("%s\n", platform::ToUtf8(sjisPath).c_str());
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: solarit_cube_pictures [--colour-blind] [--symbols] award TABLE.csv FOLDER\n"
                 "       solarit_cube_pictures [--colour-blind] [--symbols] macro CODES PICTURE.bmp\n"
                 "       solarit_cube_pictures [--colour-blind] [--symbols] after CODES PICTURE.bmp\n"
                 "       solarit_cube_pictures [--colour-blind] [--symbols] goal GOAL PICTURE.bmp\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    設定* settings = 設定::GetInstance();
    for (; argc > 1 && argv[1][0] == '-'; --argc, ++argv) {
        std::string option = argv[1];
        if (option == "--colour-blind") {
            settings->iPalette = 設定::kColorBlindPalette;
        } else if (option == "--symbols") {
            settings->bSymbols = true;
        } else {
            return Usage();
        }
    }
    if (argc != 4) return Usage();
    std::string mode = argv[1];
    if (mode != "award" && mode != "macro" && mode != "after" && mode != "goal") return Usage();
    std::string first = platform::ToSjis(argv[2]);
    std::string second = platform::ToSjis(argv[3]);
    if (!SetUpPlatform()) return 1;
    bool done = 面管理::GetInstance()->Init();
    if (done) {
        if (mode == "award") {
            done = AwardPictures(first, second);
        } else if (mode == "goal") {
            done = GoalPicture(argv[2], second);
        } else {
            done = Picture(first, mode == "macro", second);
        }
    }
    面管理::DeleteInstance();
    設定::DeleteInstance();
    platform::Shutdown();
    return done ? 0 : 1;
}
