/*
 * Builds, once and on first demand, the tables that the searches index. These are move tables per
 * coordinate, read from the piece positions; their composition into axis moves; and distance
 * tables filled level by level from a solved index. AxisMoves lists every combined turn of one
 * axis's two faces with its cost in codes, found through the cheapest slice turn; G1Moves picks
 * the ones that keep the first phase's goal. Each group of tables is built under its own Lazy
 * guard, and the phase tables take the move tables as input, so their getters fetch those first. A
 * stopped build stores nothing, and the next call builds it again.
 */
#include "solver/Tables.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace solver {

namespace {

// The quarter turns a turn of k quarters takes, in either sense: -1 and 3 give 1, 2 gives 2, 4
// gives 0.
int Quarters(int k) {
    k = (k % 4 + 4) % 4;
    return std::min(k, 4 - k);
}

// The codes an axis move takes when it is made with a slice turn of `slice` quarters, which turns
// the plus face by slice and the minus face by -slice; the faces then make up the rest. Example
// plus 1, minus 3 (U D'): slice 0 costs 0 + 1 + 1 = 2, and slice 1 costs 1 + 0 + 0 = 1.
int CostWithSlice(const AxisMove& move, int slice) {
    return Quarters(slice) + Quarters(move.plus - slice) + Quarters(move.minus + slice);
}

// Fills a coordinate's move table from the piece positions.
template <typename Set, typename Get>
bool FillMoves(std::vector<std::uint16_t>& table, int count, const std::stop_token& stop, Set set, Get get,
               bool (*wanted)(int move)) {
    // Entries for the moves that `wanted` rejects stay 0.
    table.assign(static_cast<std::size_t>(count) * kFaceMoveCount, 0);
    for (int c = 0; c < count; ++c) {
        if (c % 4096 == 0 && stop.stop_requested()) return false;
        // Each coordinate value is set into a solved cube, turned by every wanted face move, and
        // read back.
        CubieCube cube = CubieCube::Solved();
        set(cube, c);
        for (int m = 0; m < kFaceMoveCount; ++m)
            if (wanted(m)) table[c * kFaceMoveCount + m] = static_cast<std::uint16_t>(get(cube.Then(FaceMoveCube(m))));
    }
    return true;
}

bool AnyMove(int) {
    return true;
}

// U and D turns of any quarters, and the other faces' half turns only: the face moves that keep a
// position in G1.
bool KeepsG1(int m) {
    int face = m / 3, quarters = m % 3 + 1;
    return face == kU || face == kD || quarters == 2;
}

// Fewest moves from `start` to every index, level by level: moves cost 1 or
// 2, so a level's entries come from the level one or two before, which are
// complete by then. While the levels are small each one is spread to its
// neighbours; once most indices are reached it is cheaper to ask of every
// index not yet reached whether a neighbour puts it on the new level (the
// moves come in inverse pairs, so the neighbours are the same both ways).
template <typename Neighbours>
bool FillDistances(std::vector<std::uint8_t>& distance, int count, int start, const std::stop_token& stop,
                   Neighbours neighbours) {
    // 0xFF marks an index not yet reached. Depth stops below 253, so depth + 2 always stays below
    // the marker.
    constexpr std::uint8_t kUnknown = 0xFF;
    distance.assign(count, kUnknown);
    distance[start] = 0;
    // level is the size of the last level filled, 1 for the start; reached counts the indices that
    // have a distance.
    int reached = 1, level = 1;
    bool backwards = false;
    for (int depth = 0; reached < count && depth < kUnknown - 2; ++depth) {
        int next = depth + 1;
        // Switches for good once the last level outnumbers the indices still unreached. Example:
        // with count 1000, 900 reached and a last level of 150, 150 > 100.
        backwards = backwards || level > count - reached;
        level = 0;
        for (int i = 0; i < count; ++i) {
            if (i % 65536 == 0 && stop.stop_requested()) return false;
            if (backwards) {
                if (distance[i] != kUnknown) continue;
                bool found = false;
                // Returning true ends the neighbour walk at the first neighbour on the right
                // level; an unreached neighbour gives 255 + cost, which is never next.
                neighbours(i, [&](int n, int cost) { return found = distance[n] + cost == next; });
                if (!found) continue;
                distance[i] = static_cast<std::uint8_t>(next);
                ++reached;
            } else {
                if (distance[i] != depth) continue;
                neighbours(i, [&](int n, int cost) {
                    // A cost-2 move can write depth + 2 before a cost-1 neighbour offers depth +
                    // 1; the smaller value wins, and reached counts each index only once.
                    if (distance[n] == kUnknown || distance[n] > depth + cost) {
                        reached += distance[n] == kUnknown;
                        distance[n] = static_cast<std::uint8_t>(depth + cost);
                    }
                    return false;
                });
            }
        }
        // The new level is counted after the pass, because a forward pass also writes entries at
        // depth + 2.
        for (int i = 0; i < count; ++i) level += distance[i] == next;
    }
    return true;
}

// A group of tables built once, on first use.
template <typename T, typename... Needs>
class Lazy {
public:
    // The acquire load sees a finished group without taking the lock.
    const T* Get(const std::stop_token& stop, const Needs*... needs) {
        if (const T* ready = pReady.load(std::memory_order_acquire)) return ready;
        // Another search may be building it: wait, but not past a stop.
        std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
        // try_lock with 1 ms sleeps instead of lock, so a search that is waiting on another
        // thread's build can still give up on a stop.
        while (!lock.try_lock()) {
            if (stop.stop_requested()) return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Relaxed is enough here, because a builder stores the pointer only while it holds this
        // mutex.
        if (const T* ready = pReady.load(std::memory_order_relaxed)) return ready;
        if (stop.stop_requested()) return nullptr;
        auto built = std::make_unique<T>();
        // A stopped build returns nullptr and stores nothing, so a later call starts it over.
        if (!built->Build(*needs..., stop)) return nullptr;
        owned = std::move(built);
        // Published only after owned holds the finished group, so readers never see a partial
        // build; owned keeps it for as long as the static Lazy exists.
        pReady.store(owned.get(), std::memory_order_release);
        return owned.get();
    }

private:
    std::mutex mutex;
    std::atomic<const T*> pReady{nullptr};
    std::unique_ptr<T> owned;
};

}  // namespace

// Every non-empty pair of quarter counts for an axis's two faces, 15 per axis, ordered by axis,
// then plus, then minus. The search takes axis a's moves as indices a * 15 .. a * 15 + 14.
const std::array<AxisMove, kAxisMoveCount>& AxisMoves() {
    static const auto moves = [] {
        std::array<AxisMove, kAxisMoveCount> all;
        int n = 0;
        for (int axis = 0; axis < 3; ++axis) {
            for (int plus = 0; plus < 4; ++plus) {
                for (int minus = 0; minus < 4; ++minus) {
                    if (plus == 0 && minus == 0) continue;
                    AxisMove& m = all[n++];
                    m.axis = axis;
                    m.plus = plus;
                    m.minus = minus;
                    // Slot 0 is the axis's positive face (U, R or F), slot 1 the opposite face; -1
                    // where that face does not turn.
                    m.faceMoves[0] = plus > 0 ? FaceMove(axis, plus) : -1;
                    m.faceMoves[1] = minus > 0 ? FaceMove(axis + 3, minus) : -1;
                    m.cost = CostWithSlice(m, SliceQuartersOf(m));
                    // Axis 0 is U and D, whose every turn keeps G1; on the other axes only half
                    // turns of both faces do.
                    m.keepsG1 = axis == 0 || (plus % 2 == 0 && minus % 2 == 0);
                    // Per axis, the one-code moves are the single quarter turns of either face and
                    // the two slice moves, such as plus 1, minus 3.
                    m.unit = m.cost == 1;
                }
            }
        }
        return all;
    }();
    return moves;
}

// Strict < keeps the smallest slice among ties, so a move that costs the same without a slice turn
// uses none. Example plus 2, minus 2: slice 0 costs 4, slice 1 costs 3, slice 2 costs 2 and slice
// 3 costs 3, so the answer is 2.
int SliceQuartersOf(const AxisMove& move) {
    int best = 0;
    for (int slice = 1; slice < 4; ++slice)
        if (CostWithSlice(move, slice) < CostWithSlice(move, best)) best = slice;
    return best;
}

// Indices into AxisMoves of the moves that keep G1, in axis order: the 15 of axis 0, then three on
// each other axis (plus and minus each 0 or 2).
const std::array<int, kG1MoveCount>& G1Moves() {
    static const auto moves = [] {
        std::array<int, kG1MoveCount> g1{};
        int n = 0;
        for (int i = 0; i < kAxisMoveCount; ++i)
            if (AxisMoves()[i].keepsG1) g1[n++] = i;
        return g1;
    }();
    return moves;
}

namespace {

// A face-move table composed into one of the given axis moves.
template <std::size_t N>
std::vector<std::uint16_t> ByAxisMoves(const std::vector<std::uint16_t>& faceTable, int count, int scale,
                                       const std::array<int, N>& which) {
    // Row c holds, for each move in `which`, the value that Apply reaches from c * scale through
    // the face table, divided back by scale. With scale 24, c * 24 is place set c with the middle
    // edges in one order, and the division drops that order again.
    std::vector<std::uint16_t> table(static_cast<std::size_t>(count) * N);
    for (int c = 0; c < count; ++c)
        for (std::size_t k = 0; k < N; ++k)
            table[c * N + k] = static_cast<std::uint16_t>(Apply(faceTable, c * scale, AxisMoves()[which[k]]) / scale);
    return table;
}

std::array<int, kAxisMoveCount> EveryAxisMove() {
    std::array<int, kAxisMoveCount> every;
    for (int i = 0; i < kAxisMoveCount; ++i) every[i] = i;
    return every;
}

}  // namespace

// Two distances per byte, with the even index in the low nibble; values above 15, unreached 0xFF
// among them, are stored as 15. Example: distances {3, 7} pack to 0x73.
void Nibbles::Pack(const std::vector<std::uint8_t>& distances) {
    aData.assign((distances.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < distances.size(); ++i)
        aData[i >> 1] |= static_cast<std::uint8_t>(std::min<int>(distances[i], 15) << (i & 1) * 4);
}

bool MoveTables::Build(const std::stop_token& stop) {
    // The up-down edges' table takes only the G1 moves, because that coordinate is defined only
    // while the middle-layer edges stay in their layer. The && stops at the first table that a
    // stop interrupts.
    bool built = FillMoves(
                     twist, kTwistCount, stop, [](CubieCube& c, int i) { c.SetTwist(i); },
                     [](const CubieCube& c) { return c.Twist(); }, AnyMove) &&
                 FillMoves(
                     flip, kFlipCount, stop, [](CubieCube& c, int i) { c.SetFlip(i); },
                     [](const CubieCube& c) { return c.Flip(); }, AnyMove) &&
                 FillMoves(
                     sliceSorted, kSliceSortedCount, stop, [](CubieCube& c, int i) { c.SetSliceSorted(i); },
                     [](const CubieCube& c) { return c.SliceSorted(); }, AnyMove) &&
                 FillMoves(
                     corners, kPermutationCount, stop, [](CubieCube& c, int i) { c.SetCornerPermutation(i); },
                     [](const CubieCube& c) { return c.CornerPermutation(); }, AnyMove) &&
                 FillMoves(
                     upDownEdges, kPermutationCount, stop, [](CubieCube& c, int i) { c.SetUpDownEdges(i); },
                     [](const CubieCube& c) { return c.UpDownEdges(); }, KeepsG1);
    if (!built) return false;
    // The axis tables are composed from the face tables, so every face table must be complete
    // first.
    const auto every = EveryAxisMove();
    axisTwist = ByAxisMoves(twist, kTwistCount, 1, every);
    axisFlip = ByAxisMoves(flip, kFlipCount, 1, every);
    // Any order of the middle layer's edges stands for their places.
    axisSlice = ByAxisMoves(sliceSorted, kSliceCount, kSlicePermutationCount, every);
    // The G1 tables have one column per G1 move, in G1Moves order; g1Slice covers only the indices
    // below 24, where all four middle edges are in their layer.
    g1Corners = ByAxisMoves(corners, kPermutationCount, 1, G1Moves());
    g1Edges = ByAxisMoves(upDownEdges, kPermutationCount, 1, G1Moves());
    g1Slice = ByAxisMoves(sliceSorted, kSlicePermutationCount, 1, G1Moves());
    return true;
}

bool Phase1Tables::Build(const MoveTables& moves, const std::stop_token& stop) {
    const auto& all = AxisMoves();
    // Any order of the middle layer's edges stands for their places.
    std::vector<int> units;
    // The first phase's distances count only the one-code moves, each as 1.
    for (int i = 0; i < kAxisMoveCount; ++i)
        if (all[i].unit) units.push_back(i);
    auto pairs = [&](const std::vector<std::uint16_t>& table) {
        return [&](int index, auto&& reach) {
            // The index is first coordinate * 495 + slice places, and a neighbour advances both
            // parts through their axis tables.
            int first = index / kSliceCount, slice = index % kSliceCount;
            for (int i : units)
                if (reach(table[first * kAxisMoveCount + i] * kSliceCount + moves.axisSlice[slice * kAxisMoveCount + i],
                          1))
                    return;
        };
    };
    auto twistAndFlip = [&](int index, auto&& reach) {
        // The index is twist * 2048 + flip.
        int twist = index / kFlipCount, flip = index % kFlipCount;
        for (int i : units)
            if (reach(moves.axisTwist[twist * kAxisMoveCount + i] * kFlipCount +
                          moves.axisFlip[flip * kAxisMoveCount + i],
                      1))
                return;
    };
    std::vector<std::uint8_t> distances;
    // Each table starts from index 0, the solved value of both of its coordinates. FillDistances
    // reassigns the reused vector each time.
    if (!FillDistances(distances, kTwistCount * kSliceCount, 0, stop, pairs(moves.axisTwist))) return false;
    twistSlice.Pack(distances);
    if (!FillDistances(distances, kFlipCount * kSliceCount, 0, stop, pairs(moves.axisFlip))) return false;
    flipSlice.Pack(distances);
    if (!FillDistances(distances, kTwistCount * kFlipCount, 0, stop, twistAndFlip)) return false;
    twistFlip.Pack(distances);
    return true;
}

bool Phase2Tables::Build(const MoveTables& moves, const std::stop_token& stop) {
    const auto& all = AxisMoves();
    const auto& g1 = G1Moves();
    auto pairs = [&](const std::vector<std::uint16_t>& table) {
        return [&](int index, auto&& reach) {
            // The second phase's index is permutation * 24 + middle-edge order. Neighbours are G1
            // moves at their own cost of 1 or 2, so these byte tables count codes and are not
            // packed.
            int first = index / kSlicePermutationCount, slice = index % kSlicePermutationCount;
            for (int k = 0; k < kG1MoveCount; ++k)
                if (reach(table[first * kG1MoveCount + k] * kSlicePermutationCount +
                              moves.g1Slice[slice * kG1MoveCount + k],
                          all[g1[k]].cost))
                    return;
        };
    };
    return FillDistances(cornersSlice, kPermutationCount * kSlicePermutationCount, 0, stop, pairs(moves.g1Corners)) &&
           FillDistances(edgesSlice, kPermutationCount * kSlicePermutationCount, 0, stop, pairs(moves.g1Edges));
}

bool CrossTable::Build(const std::stop_token& stop) {
    // Where one edge goes, by place * 2 + flip, under each face move.
    int to[kEdgeCount * 2][kFaceMoveCount];
    // to[place * 2 + flip][m]: a move cube's ep[i] is the place its piece at i came from, so an
    // edge there with flip f arrives at place i with flip f + eo[i].
    for (int m = 0; m < kFaceMoveCount; ++m) {
        const CubieCube& move = FaceMoveCube(m);
        for (int i = 0; i < kEdgeCount; ++i)
            for (int f = 0; f < 2; ++f) to[move.ep[i] * 2 + f][m] = i * 2 + (f + move.eo[i]) % 2;
    }
    const auto& all = AxisMoves();
    // Distances count from the solved cross, so the start is the solved position's DownCross
    // index.
    int solved = CubieCube::Solved().DownCross();
    return FillDistances(distance, kDownCrossCount, solved, stop, [&](int index, auto&& reach) {
        int place[4], flip[4];
        DownCrossPlaces(index, place, flip);
        // Each one-code move applies its face moves in turn to all four tracked edges, and each
        // move costs 1.
        for (const AxisMove& m : all) {
            if (!m.unit) continue;
            int p[4], f[4];
            for (int k = 0; k < 4; ++k) {
                int e = place[k] * 2 + flip[k];
                for (int fm : m.faceMoves)
                    if (fm >= 0) e = to[e][fm];
                p[k] = e / 2;
                f[k] = e % 2;
            }
            if (reach(DownCrossIndex(p, f), 1)) return;
        }
    });
}

const MoveTables* GetMoveTables(const std::stop_token& stop) {
    // Each group has its own static guard, and the first caller builds it.
    static Lazy<MoveTables> tables;
    return tables.Get(stop);
}

const Phase1Tables* GetPhase1Tables(const std::stop_token& stop) {
    static Lazy<Phase1Tables, MoveTables> tables;
    // A stop while the move tables are being built passes nullptr straight through.
    const MoveTables* moves = GetMoveTables(stop);
    return moves == nullptr ? nullptr : tables.Get(stop, moves);
}

const Phase2Tables* GetPhase2Tables(const std::stop_token& stop) {
    static Lazy<Phase2Tables, MoveTables> tables;
    const MoveTables* moves = GetMoveTables(stop);
    return moves == nullptr ? nullptr : tables.Get(stop, moves);
}

const CrossTable* GetCrossTable(const std::stop_token& stop) {
    static Lazy<CrossTable> tables;
    return tables.Get(stop);
}

}  // namespace solver
