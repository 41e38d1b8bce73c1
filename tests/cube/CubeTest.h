// Shared fixture of the cube tests: the shipped colour table, a stand-in
// relation-lines picture, an initialised cube, and the cube's geometry as
// the folded net puts it in space.
#pragma once

#include <array>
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

// Where facelet (slot, index) sits when the net is folded: the centre of its
// piece (coordinates -1..1) and the direction its sticker faces. Slot 0 faces
// the viewer (+z), slot 1 is on top (+y), slot 2 on the right (+x).
Vec PiecePosition(int slot, int index);
Vec Normal(int slot);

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

    面管理* cube = nullptr;
};

}  // namespace cubetest
