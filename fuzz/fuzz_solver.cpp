// The solver on damaged and impossible cubes. An input is either a recipe
// (first byte even): turns of the game's cube, then damage such as a
// twisted corner, a flipped edge, two pieces swapped or a sticker
// recoloured, whose sums say whether the cube can still be solved; or a cube
// state file (first byte odd) as the command line reads it. The solver must
// refuse exactly the cubes that cannot be solved, and every answer it gives,
// played on the game's cube, must leave it solved (or with a cross).
#include <algorithm>
#include <map>

#include "FuzzMain.h"
#include "cube/面管理.h"
#include "platform/platform.h"
#include "solver/解法.h"

namespace {

// Every operation code, in the cube's own order.
const char* const kCodes[24] = {"４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓", "８↑", "８↓", "２↑", "２↓",
                                "１→", "１←", "９→", "９←", "６→", "６←", "Ａ→", "Ａ←", "Ｂ↑", "Ｂ↓", "Ｃ→", "Ｃ←"};

// Facelets (slot * 9 + index) of two corners and two edges of the top layer,
// each listed from its top sticker on, in one turning sense: swapping them
// place for place moves a piece without turning it.
constexpr int kCornerFrontRight[3] = {1 * 9 + 8, 2 * 9 + 0, 0 * 9 + 2};
constexpr int kCornerFrontLeft[3] = {1 * 9 + 6, 0 * 9 + 0, 4 * 9 + 2};
constexpr int kEdgeFront[2] = {1 * 9 + 7, 0 * 9 + 1};
constexpr int kEdgeRight[2] = {1 * 9 + 5, 2 * 9 + 1};

enum Op { kTwist = 24, kFlip, kSwapEdges, kSwapCorners, kRecolour };

面管理* Cube() {
    return 面管理::GetInstance();
}

盤面 Board() {
    return 解法::Read(*Cube());
}

void Paint(const 盤面& board) {
    for (int i = 0; i < 54; ++i) Cube()->aFaces[i / 9].aCells[i % 9].iColor = board[i];
}

bool AllFacesOneColour() {
    for (int s = 0; s < 6; ++s)
        for (int i = 1; i < 9; ++i)
            if (Cube()->aFaces[s].aCells[i].iColor != Cube()->aFaces[s].aCells[0].iColor) return false;
    return true;
}

void Play(const 盤面& board, const 解答& answer) {
    Paint(board);
    Cube()->bCleared = true;  // no goal checks on the way
    for (const std::string& code : answer.aCodes)
        if (!Cube()->ApplyCode(code.c_str())) fuzz::Fail("the cube refused a code of an answer");
}

// An answer for a cube that can be solved, refusal for one that cannot;
// unknown: whichever the solver says, an answer must be right.
void Judge(const 盤面& board, int solvable /* 1 yes, 0 no, -1 unknown */) {
    解答 answer = 解法::Solve(board);
    if (answer.eResult == 解答::kStopped) fuzz::Fail("a search stopped without being asked");
    bool answered = answer.eResult == 解答::kAnswered;
    if (solvable == 1 && !answered) fuzz::Fail("a cube that can be solved was refused");
    if (solvable == 0 && answered) fuzz::Fail("a cube that cannot be solved got an answer");
    if (!answered) {
        if (answer.eFlaw == solver::Flaw::kNone || !answer.aCodes.empty()) fuzz::Fail("a refusal without its reason");
        if (解法::Cross(board).eResult != 解答::kUnsolvable) fuzz::Fail("the cross answered a refused cube");
        return;
    }
    Play(board, answer);
    if (!AllFacesOneColour()) fuzz::Fail("an answer left a face of two colours");
    解答 cross = 解法::Cross(board);
    if (cross.eResult != 解答::kAnswered || !cross.bProven || cross.Count() > answer.Count())
        fuzz::Fail("the cross search answered wrongly");
    Play(board, cross);
    Cube()->bCleared = false;
    Cube()->CheckCross();
    if (!Cube()->bCleared) fuzz::Fail("the cross answer left no cross");
}

void Recipe(const std::uint8_t* data, std::size_t size) {
    if (!Cube()->ResetSolved()) fuzz::Fail("the cube cannot be reset");
    Cube()->bCleared = true;
    int twists = 0, flips = 0, swaps = 0;
    bool recoloured = false;
    for (std::size_t i = 0; i < size; ++i) {
        int op = data[i] % 32;
        if (op < 24) {
            if (!Cube()->ApplyCode(kCodes[op])) fuzz::Fail("the cube refused a code");
            continue;
        }
        盤面 b = Board();
        switch (op) {
            case kTwist:
                std::swap(b[kCornerFrontRight[0]], b[kCornerFrontRight[1]]);
                std::swap(b[kCornerFrontRight[1]], b[kCornerFrontRight[2]]);
                ++twists;
                break;
            case kFlip:
                std::swap(b[kEdgeFront[0]], b[kEdgeFront[1]]);
                ++flips;
                break;
            case kSwapEdges:
                for (int k = 0; k < 2; ++k) std::swap(b[kEdgeFront[k]], b[kEdgeRight[k]]);
                ++swaps;
                break;
            case kSwapCorners:
                for (int k = 0; k < 3; ++k) std::swap(b[kCornerFrontRight[k]], b[kCornerFrontLeft[k]]);
                ++swaps;
                break;
            case kRecolour:
                if (i + 1 < size) {
                    std::uint8_t where = data[++i];
                    int to = b[(where >> 3) % 6 * 9 + 4];  // some centre's colour
                    int at = where % 54;
                    recoloured = recoloured || b[at] != to;
                    b[at] = to;
                }
                break;
            default:
                break;
        }
        Paint(b);
    }
    盤面 board = Board();
    std::map<int, int> count;
    for (int colour : board) ++count[colour];
    bool ninesOfSix =
        count.size() == 6 && std::all_of(count.begin(), count.end(), [](auto& c) { return c.second == 9; });
    if (!ninesOfSix) {
        解答 answer = 解法::Solve(board);
        if (answer.eResult != 解答::kUnsolvable || answer.eFlaw != solver::Flaw::kColours)
            fuzz::Fail("wrong colour counts were not refused as such");
        return;
    }
    int solvable = twists % 3 == 0 && flips % 2 == 0 && swaps % 2 == 0 ? 1 : 0;
    Judge(board, recoloured ? -1 : solvable);
}

void StateFile(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteInput("data/キューブの状態.csv", data, size);
    盤面 board{};
    std::string reason;
    if (!解法::ReadStateFile("data/キューブの状態.csv", board, reason)) {
        if (reason.empty()) fuzz::Fail("a refused file without a reason");
        return;
    }
    Judge(board, -1);
}

}  // namespace

void FuzzSetUp() {
    platform::MakeDirectory("data/image");
    fuzz::WriteText("data/色情報.csv", "# 色ID,色\n1,00A050\n2,D01010\n3,F0E000\n4,FFFFFF\n5,FF8000\n6,0040D0\n");
    fuzz::WriteText("data/image/関係線.png", "stand-in");
    if (!Cube()->Init()) fuzz::Fail("the cube does not start");
    解法::Prepare();  // tables once, before the fork server
}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    if (data[0] % 2 == 0)
        Recipe(data + 1, size - 1);
    else
        StateFile(data + 1, size - 1);
}
