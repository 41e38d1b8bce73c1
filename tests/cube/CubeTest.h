// Shared fixture of the cube tests: the shipped colour table, a stand-in
// relation-lines picture, an initialised cube, and the cube's geometry as
// the folded net puts it in space.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "support/GameTest.h"

namespace cubetest {

// Colour of each face id in data/色情報.csv.
inline constexpr int kColorOfId[7] = {0, 0x009B48, 0xB71234, 0xFFD500, 0xFFFFFF, 0xFF5800, 0x0046AD};
inline constexpr int kIdOfSlot[6] = {1, 4, 2, 3, 5, 6};

using Colors = std::vector<int>;  // 54 colours, slot order then facelet order

struct Vec {
    int x, y, z;
    bool operator==(const Vec&) const = default;
    int Dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
};

enum Axis { kX, kY, kZ };

struct Code {
    const char* code;  // UTF-8
    Axis axis;
    int layer;     // coordinate of the layer on the axis; 2 = the whole cube
    bool forward;  // → for rows and slices, ↑ for columns
    int arrow;     // the arrow the cursor shows afterwards
    bool counted;  // a layer turn (counted), not a whole-cube rotation
};

// Every operation code: the layer it turns in space and the arrow it shows.
const Code kCodes[] = {
    {"４→", kY, 1, true, 0, true},   {"４←", kY, 1, false, 1, true},  {"７→", kY, 0, true, 2, true},
    {"７←", kY, 0, false, 3, true},  {"３→", kY, -1, true, 4, true},  {"３←", kY, -1, false, 5, true},
    {"５↑", kX, -1, true, 6, true},  {"５↓", kX, -1, false, 7, true}, {"８↑", kX, 0, true, 8, true},
    {"８↓", kX, 0, false, 9, true},  {"２↑", kX, 1, true, 10, true},  {"２↓", kX, 1, false, 11, true},
    {"１→", kZ, 1, true, 12, true},  {"１←", kZ, 1, false, 13, true}, {"９→", kZ, 0, true, 14, true},
    {"９←", kZ, 0, false, 15, true}, {"６→", kZ, -1, true, 16, true}, {"６←", kZ, -1, false, 17, true},
    {"Ａ→", kY, 2, true, 2, false},  {"Ａ←", kY, 2, false, 3, false}, {"Ｂ↑", kX, 2, true, 8, false},
    {"Ｂ↓", kX, 2, false, 9, false}, {"Ｃ→", kZ, 2, true, 14, false}, {"Ｃ←", kZ, 2, false, 15, false},
};

// Where facelet (slot, index) sits when the net is folded: the centre of its
// piece (coordinates -1..1) and the direction its sticker faces. Slot 0 faces
// the viewer (+z), slot 1 is on top (+y), slot 2 on the right (+x).
Vec PiecePosition(int slot, int index);
Vec Normal(int slot);

// The labels' whole transcript: the marked ones magenta, then the arrow pair
// ("←→", "↓↑" or none).
std::vector<std::string> Labels(const std::set<std::string>& marked, const std::string& pair);

class CubeTest : public test::GameTest {
protected:
    void SetUp() override;

    Colors Read() const;
    void Paint(const Colors& colors);
    // Every facelet a colour of its own, so a test sees where each one went.
    static Colors Distinct();
    static Colors Solved();
    // Operation codes given in UTF-8.
    bool Apply(const std::string& utf8Code);
    bool ApplyInverse(const std::string& utf8Code);
    // The scramble's written answer, in UTF-8.
    std::string Answer() const;
    // The labels' draw calls.
    std::vector<std::string> DrawLabels() const;

    面管理* cube = nullptr;
};

}  // namespace cubetest
