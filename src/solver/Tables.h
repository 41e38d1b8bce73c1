// The searches' tables: how each move changes each coordinate, and how many
// moves at least a coordinate pair is from home (in the game's count). Each
// group is built on its first use, once per process, and shared read-only by
// every search after that; a search stopped while it builds one leaves it
// for the next to build.
#pragma once

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "solver/Pieces.h"

namespace solver {

// A move of one axis seen from the centres: the axis's positive face (U, R,
// F) turned `plus` quarters and its negative face (D, L, B) `minus`
// quarters, each clockwise as seen facing it. (1, 3) and (3, 1) are the
// middle slice's quarter turns. Its cost is the fewest codes that make it.
struct AxisMove {
    int axis = 0;  // 0 up-down, 1 right-left, 2 front-back
    int plus = 0, minus = 0;
    int cost = 0;
    int faceMoves[2] = {-1, -1};  // face moves that make it, -1 for none
    bool keepsG1 = false;         // within <U, D, R2, L2, F2, B2>: up-down moves and half turns
    bool unit = false;            // one code
};
constexpr int kAxisMoveCount = 45;
const std::array<AxisMove, kAxisMoveCount>& AxisMoves();
// Its index there; -1 for no move at all.
constexpr int AxisMoveIndex(int axis, int plus, int minus) {
    return plus == 0 && minus == 0 ? -1 : axis * 15 + plus * 4 + minus - 1;
}
// The axis moves that keep G1, in AxisMoves' order.
constexpr int kG1MoveCount = 21;
const std::array<int, kG1MoveCount>& G1Moves();
// The slice quarters (in (1, 3) steps) that make the move cheapest.
int SliceQuartersOf(const AxisMove& move);

struct MoveTables {
    // [coordinate * kFaceMoveCount + face move]
    std::vector<std::uint16_t> twist, flip, sliceSorted, corners;
    std::vector<std::uint16_t> upDownEdges;  // only for the moves that keep G1
    // The first phase's coordinates by whole axis moves, one look-up each:
    // [coordinate * kAxisMoveCount + axis move]
    std::vector<std::uint16_t> axisTwist, axisFlip, axisSlice;
    // The second phase's, by the moves that keep G1: [coordinate * kG1MoveCount + k]
    std::vector<std::uint16_t> g1Corners, g1Edges, g1Slice;
    bool Build(const std::stop_token& stop);
};

// Distances below 16, two to a byte: half the memory, and more of it in
// the processor's caches.
class Nibbles {
public:
    void Pack(const std::vector<std::uint8_t>& distances);
    int operator[](std::size_t i) const { return aData[i >> 1] >> (i & 1) * 4 & 15; }
    // Asks for entry i ahead, so that a later look-up finds it in the caches.
    void Prefetch(std::size_t i) const { __builtin_prefetch(&aData[i >> 1]); }
    std::size_t Bytes() const { return aData.size(); }

private:
    std::vector<std::uint8_t> aData;
};

// Lower bounds of the first phase (to G1), exact for the pairs.
struct Phase1Tables {
    Nibbles twistSlice;  // [twist * kSliceCount + slice]
    Nibbles flipSlice;   // [flip * kSliceCount + slice]
    Nibbles twistFlip;   // [twist * kFlipCount + flip]
    bool Build(const MoveTables& moves, const std::stop_token& stop);
};

// Lower bounds within G1, by its moves only.
struct Phase2Tables {
    std::vector<std::uint8_t> cornersSlice;  // [corners * 24 + slice order]
    std::vector<std::uint8_t> edgesSlice;    // [up-down edges * 24 + slice order]
    bool Build(const MoveTables& moves, const std::stop_token& stop);
};

// Exact distance of every placement of the down face's four edges to their
// cross (DownCross).
struct CrossTable {
    std::vector<std::uint8_t> distance;
    bool Build(const std::stop_token& stop);
};

// Null when stopped before the group was ready.
const MoveTables* GetMoveTables(const std::stop_token& stop);
const Phase1Tables* GetPhase1Tables(const std::stop_token& stop);
const Phase2Tables* GetPhase2Tables(const std::stop_token& stop);
const CrossTable* GetCrossTable(const std::stop_token& stop);

// Applies an axis move to a coordinate through a face-move table.
inline int Apply(const std::vector<std::uint16_t>& table, int coordinate, const AxisMove& move) {
    for (int m : move.faceMoves)
        if (m >= 0) coordinate = table[coordinate * kFaceMoveCount + m];
    return coordinate;
}

}  // namespace solver
