/*
 * Finds a provably shortest answer by iterative deepening over axis moves, each priced in codes,
 * with the first phase's distance tables as the estimate. The start is read once in each of three
 * views. Every node carries the twist, flip and middle-layer places of all three views and
 * advances them through the axis move tables, each move first translated into what that view sees.
 * A node whose estimate is zero is checked against the whole position by replaying the path,
 * because the tables see only the first phase's coordinates. The deepening, the current path and
 * the node count live in one Shortest object used for one search.
 */
#include <algorithm>

#include "solver/Search.h"
#include "solver/Tables.h"

namespace solver {

namespace {

// The cube seen along each of its three axes in turn: the first phase's
// tables then bound the distance three times over.
const Rotation kAlong[3] = {{0, {}, {}}, {1, {2}, {1}}, {1, {0}, {-1}}};

// A node's first-phase coordinates in each view, indexed as kAlong; slice holds only the
// middle-layer edges' places, 0 .. 494.
struct Coordinates {
    int twist[3], flip[3], slice[3];
};

constexpr int kMostCodes = 40;  // more than any position needs

// Face moves from the axis moves of a path.
std::vector<int> FaceMovesOf(const std::vector<int>& path) {
    std::vector<int> faceMoves;
    // An axis move that turns one face has -1 in its other slot, so it yields a single face move.
    for (int i : path)
        for (int fm : AxisMoves()[i].faceMoves)
            if (fm >= 0) faceMoves.push_back(fm);
    return faceMoves;
}

class Shortest {
public:
    Shortest(const MoveTables& m, const Phase1Tables& p1, std::chrono::steady_clock::time_point end,
             const std::stop_token& stopToken)
        : moves(m), first(p1), deadline(end), stop(stopToken) {
        // An axis move as each view sees it.
        for (int a = 0; a < 3; ++a) {
            for (int i = 0; i < kAxisMoveCount; ++i) {
                const AxisMove& move = all[i];
                // The face that the positive face of move.axis becomes in view a; dividing the
                // face move by 3 drops its quarters.
                int axis = FaceMoveAfter(FaceMove(move.axis, 1), kAlong[a]) / 3;
                // Landing on D, L or B means the move's two faces trade sides, so its plus and
                // minus quarters swap; each face keeps its own quarters.
                bool swapped = axis >= 3;
                int plus = swapped ? move.minus : move.plus, minus = swapped ? move.plus : move.minus;
                along[a][i] = AxisMoveIndex(axis % 3, plus, minus);
            }
        }
    }

    // The unrotated view's pieces are kept for Home. SliceSorted / 24 drops the middle edges'
    // order and keeps their places, which is the index the first phase's tables use.
    Coordinates Start(const Facelets& facelets) {
        Coordinates c{};
        for (int a = 0; a < 3; ++a) {
            CubieCube cube;
            ReadPieces(Rotated(facelets, kAlong[a]), cube);
            if (a == 0) start = cube;
            c.twist[a] = cube.Twist();
            c.flip[a] = cube.Flip();
            c.slice[a] = cube.SliceSorted() / kSlicePermutationCount;
        }
        return c;
    }

    // The largest of nine entries, three tables in each of three views; it is zero only when every
    // view has twist, flip and slice all solved.
    int Bound(const Coordinates& c) const {
        int h = 0;
        for (int a = 0; a < 3; ++a)
            h = std::max({h, first.twistSlice[c.twist[a] * kSliceCount + c.slice[a]],
                          first.flipSlice[c.flip[a] * kSliceCount + c.slice[a]],
                          first.twistFlip[c.twist[a] * kFlipCount + c.flip[a]]});
        return h;
    }

    // Deepens from the tables' bound up to `below`; `lowest` is then the
    // cost no answer is below.
    Found Run(const Facelets& facelets, int below, int& lowest) {
        Coordinates c = Start(facelets);
        // Each depth that fails shows that no answer costs that little, so the first hit is the
        // shortest. lowest is left where the loop ended. Example: with Bound 7 and below 12, a
        // stop during depth 9 leaves lowest at 9 and returns an empty result.
        for (lowest = Bound(c); lowest < std::min(below, kMostCodes); ++lowest) {
            if (Search(c, Bound(c), 0, lowest, -1)) {
                Found found;
                found.bFound = found.bProven = true;
                found.iCost = lowest;
                found.aFaceMoves = FaceMovesOf(path);
                return found;
            }
            if (stopped) break;
        }
        return Found{};
    }

private:
    const std::array<AxisMove, kAxisMoveCount>& all = AxisMoves();
    const MoveTables& moves;
    const Phase1Tables& first;
    std::chrono::steady_clock::time_point deadline;
    const std::stop_token& stop;
    // along[a][i] is the index of axis move i as view a sees it.
    int along[3][kAxisMoveCount];
    CubieCube start;
    long long nodes = 0;
    // Once set, it stays set, so every open frame unwinds with false.
    bool stopped = false;
    // Indices of the axis moves on the current branch; it is left filled on success, and Run reads
    // it from there.
    std::vector<int> path;

    // With every piece turned right and every edge in its own layer, only
    // the whole position says whether it is home.
    bool Home() const {
        // Replays the path from the unrotated start, but only at nodes whose estimate is zero.
        CubieCube cube = start;
        for (int fm : FaceMovesOf(path)) cube = cube.Then(FaceMoveCube(fm));
        return cube == CubieCube::Solved();
    }

    // Depth-first search under a code bound: g is the codes spent, h is the node's estimate. Moves
    // on lastAxis are skipped because two moves on one axis in a row make a single axis move that
    // is already in the list. The first call passes -1, so that no axis is skipped.
    bool Search(const Coordinates& c, int h, int g, int bound, int lastAxis) {
        if (h == 0 && Home()) return true;
        // The stop token and the clock are read once every 4096 nodes.
        if (++nodes % 4096 == 0 && (stop.stop_requested() || std::chrono::steady_clock::now() > deadline))
            stopped = true;
        if (stopped) return false;
        // The children's bounds view by view, each stage only for those
        // the stages before left in; the largest table, where most look-ups
        // miss the caches, last.
        Coordinates child[kAxisMoveCount];
        // Only moves whose own cost fits the bound are staged; each childBound starts at 0 and
        // grows by max over the stages.
        int childBound[kAxisMoveCount], alive[kAxisMoveCount], count = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (axis != lastAxis)
                for (int i = axis * 15; i < axis * 15 + 15; ++i)
                    if (g + all[i].cost <= bound) {
                        childBound[i] = 0;
                        alive[count++] = i;
                    }
        for (int a = 0; a < 4; ++a) {
            int kept = 0;
            for (int k = 0; k < count; ++k) {
                int i = alive[k];
                Coordinates& n = child[i];
                int estimate;
                // Stages 0 .. 2 each advance their own view's coordinates, so a later view is
                // computed only for the children that earlier views kept. Stage 3 reads twistFlip
                // for all three views, which are all set by then.
                if (a < 3) {
                    int seen = along[a][i];
                    n.twist[a] = moves.axisTwist[c.twist[a] * kAxisMoveCount + seen];
                    n.flip[a] = moves.axisFlip[c.flip[a] * kAxisMoveCount + seen];
                    n.slice[a] = moves.axisSlice[c.slice[a] * kAxisMoveCount + seen];
                    estimate = std::max(first.twistSlice[n.twist[a] * kSliceCount + n.slice[a]],
                                        first.flipSlice[n.flip[a] * kSliceCount + n.slice[a]]);
                } else {
                    estimate = std::max({first.twistFlip[n.twist[0] * kFlipCount + n.flip[0]],
                                         first.twistFlip[n.twist[1] * kFlipCount + n.flip[1]],
                                         first.twistFlip[n.twist[2] * kFlipCount + n.flip[2]]});
                }
                childBound[i] = std::max(childBound[i], estimate);
                // Example: with g 5, a cost of 1 and an estimate of 3, the child is pruned under
                // bound 8 (9 > 8) and kept under bound 9.
                if (g + all[i].cost + childBound[i] <= bound) alive[kept++] = i;
            }
            count = kept;
        }
        for (int k = 0; k < count; ++k) {
            int i = alive[k];
            path.push_back(i);
            // The child's combined estimate becomes its h, so a zero there triggers the Home
            // check.
            if (Search(child[i], childBound[i], g + all[i].cost, bound, all[i].axis)) return true;
            path.pop_back();
        }
        return false;
    }
};

}  // namespace

// Only the start's estimate is read, so the deadline of now is never consulted; the result is -1
// when the build of the tables is stopped.
int ShortestLowerBound(const Facelets& start, const std::stop_token& stop) {
    const MoveTables* moves = GetMoveTables(stop);
    const Phase1Tables* first = GetPhase1Tables(stop);
    if (moves == nullptr || first == nullptr) return -1;
    Shortest search(*moves, *first, std::chrono::steady_clock::now(), stop);
    return search.Bound(search.Start(start));
}

Found SearchShortest(const Facelets& start, int below, std::chrono::steady_clock::time_point deadline,
                     const std::stop_token& stop, int& lowest) {
    // Set first, so the caller gets 0 even when the tables cannot be built.
    lowest = 0;
    const MoveTables* moves = GetMoveTables(stop);
    const Phase1Tables* first = GetPhase1Tables(stop);
    if (moves == nullptr || first == nullptr) return Found{};
    return Shortest(*moves, *first, deadline, stop).Run(start, below, lowest);
}

}  // namespace solver
