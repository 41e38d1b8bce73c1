#include <algorithm>

#include "solver/Search.h"
#include "solver/Tables.h"

namespace solver {

namespace {

constexpr int kMaxPhase1 = 40;
constexpr int kNoChild = 99;  // a bound beyond any search
// The longest second phase tried at first: short ones make short answers,
// and trying longer ones is slow.
constexpr int kShortSecondPhase = 16;

// The cube is searched as six cubes at once: seen along each axis (the up
// face, the right face or the front face on top), and each of those undone
// backwards. Their first phases differ, so one of them soon finds a short
// whole.
const Rotation kViews[3] = {{0, {}, {}}, {1, {2}, {1}}, {1, {0}, {-1}}};

struct View {
    CubieCube start;
    int rotation = 0;
    bool inverse = false;
    int twist = 0, flip = 0, slice = 0, corners = 0;
};

int InverseMove(int move) {
    return move / 3 * 3 + 2 - move % 3;
}

class TwoPhase {
public:
    TwoPhase(const MoveTables& m, const Phase1Tables& p1, const Phase2Tables& p2, long long nodeBudget, int good,
             const std::stop_token& stopToken)
        : moves(m), first(p1), second(p2), budget(nodeBudget), goodEnough(good), stop(stopToken) {}

    Found Run(const Facelets& start) {
        std::vector<View> views;
        for (int r = 0; r < 3; ++r) {
            CubieCube cube;
            ReadPieces(Rotated(start, kViews[r]), cube);
            for (bool inverse : {false, true}) {
                View v;
                v.start = inverse ? cube.Inverse() : cube;
                v.rotation = r;
                v.inverse = inverse;
                v.twist = v.start.Twist();
                v.flip = v.start.Flip();
                v.slice = v.start.SliceSorted();
                v.corners = v.start.CornerPermutation();
                views.push_back(v);
            }
        }
        for (int bound = 0; bound <= kMaxPhase1 && !Done(); ++bound) {
            if (best.bFound && bound >= best.iCost) break;
            for (const View& v : views) {
                view = &v;
                int h = Estimate(v.twist, v.flip, v.slice);
                if (h <= bound) First(v.twist, v.flip, v.slice / kSlicePermutationCount, h, 0, bound, -1);
                if (Done()) break;
            }
        }
        if (stopped) return Found{};
        return best;
    }

private:
    const std::array<AxisMove, kAxisMoveCount>& all = AxisMoves();
    const MoveTables& moves;
    const Phase1Tables& first;
    const Phase2Tables& second;
    long long budget;
    long long nodes = 0;
    int goodEnough;
    const std::stop_token& stop;
    bool stopped = false;
    const std::array<int, kG1MoveCount>& withinG1 = G1Moves();
    const View* view = nullptr;
    std::vector<int> path1, path2;
    Found best;

    int Estimate(int twist, int flip, int slice) const {
        int s = slice / kSlicePermutationCount;
        return std::max({first.twistSlice[twist * kSliceCount + s], first.flipSlice[flip * kSliceCount + s],
                         first.twistFlip[twist * kFlipCount + flip]});
    }

    // Time to stop: asked to, or an answer in hand and the nodes spent or it good enough.
    bool Done() {
        if (!stopped && nodes % 1024 == 0 && stop.stop_requested()) stopped = true;
        return stopped || (best.bFound && (nodes > budget || best.iCost <= goodEnough));
    }

    void First(int twist, int flip, int slice, int h, int g, int bound, int lastAxis) {
        ++nodes;
        if (Done()) return;
        if (h == 0 && g == bound) {
            // A last move within G1 would have reached it by a shorter first
            // phase, so First never makes one.
            Second(g, lastAxis);
            return;
        }
        const std::uint16_t* twists = &moves.axisTwist[twist * kAxisMoveCount];
        const std::uint16_t* flips = &moves.axisFlip[flip * kAxisMoveCount];
        const std::uint16_t* slices = &moves.axisSlice[slice * kAxisMoveCount];
        // The bounds of every child first, without a branch on any look-up,
        // so that the look-ups overlap. A child on the last move's axis would
        // only be that move made otherwise; one that ends the phase must
        // leave G1 unreached before its move (see above); one past the bound
        // is no child.
        int childBound[kAxisMoveCount], childTwist[kAxisMoveCount], childFlip[kAxisMoveCount],
            childSlice[kAxisMoveCount];
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == lastAxis) continue;
            for (int i = axis * 15; i < axis * 15 + 15; ++i) {
                int g2 = g + all[i].cost;
                if (g2 > bound || (g2 == bound && all[i].keepsG1)) {
                    childBound[i] = kNoChild;
                    continue;
                }
                int t = twists[i], f = flips[i], s = slices[i];
                childTwist[i] = t;
                childFlip[i] = f;
                childSlice[i] = s;
                first.twistFlip.Prefetch(t * kFlipCount + f);
                childBound[i] = std::max(first.twistSlice[t * kSliceCount + s], first.flipSlice[f * kSliceCount + s]);
            }
        }
        // The largest table, where most look-ups miss the caches, only for
        // the children still in.
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == lastAxis) continue;
            for (int i = axis * 15; i < axis * 15 + 15; ++i)
                if (g + all[i].cost + childBound[i] <= bound)
                    childBound[i] = std::max(childBound[i], first.twistFlip[childTwist[i] * kFlipCount + childFlip[i]]);
        }
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == lastAxis) continue;
            for (int i = axis * 15; i < axis * 15 + 15; ++i) {
                int g2 = g + all[i].cost;
                if (g2 + childBound[i] > bound) continue;
                path1.push_back(i);
                First(childTwist[i], childFlip[i], childSlice[i], childBound[i], g2, bound, axis);
                path1.pop_back();
            }
        }
    }

    void Second(int g1, int lastAxis) {
        // Short second phases first; longer ones only while no answer turns up.
        int cap = kShortSecondPhase + 2 * static_cast<int>(nodes / std::max(budget, 1LL));
        int most = std::min(cap, best.bFound ? best.iCost - 1 - g1 : cap);
        int corners = view->corners, slice = view->slice;
        for (int i : path1) {
            corners = Apply(moves.corners, corners, all[i]);
            slice = Apply(moves.sliceSorted, slice, all[i]);
        }
        // The corners alone may already say the second phase is too long.
        if (second.cornersSlice[corners * kSlicePermutationCount + slice] > most) return;
        CubieCube cube = view->start;
        for (int i : path1)
            for (int m : all[i].faceMoves)
                if (m >= 0) cube = cube.Then(FaceMoveCube(m));
        int edges = cube.UpDownEdges();
        for (int bound = Distance(corners, edges, slice); bound <= most && !Done(); ++bound) {
            if (bound > 0 && !Home(corners, edges, slice, 0, bound, lastAxis)) continue;
            Record(g1 + bound);
            path2.clear();
            return;
        }
    }

    // The answer in the cube's own frame: a backwards view's moves undone in
    // reverse, then each face found where it was before the view's rotation.
    void Record(int cost) {
        std::vector<int> faceMoves;
        for (const auto* path : {&path1, &path2})
            for (int i : *path)
                for (int m : all[i].faceMoves)
                    if (m >= 0) faceMoves.push_back(m);
        if (view->inverse) {
            std::reverse(faceMoves.begin(), faceMoves.end());
            for (int& m : faceMoves) m = InverseMove(m);
        }
        for (int& m : faceMoves) m = FaceMoveBefore(m, kViews[view->rotation]);
        best.bFound = true;
        best.iCost = cost;
        best.aFaceMoves = faceMoves;
    }

    int Distance(int corners, int edges, int slice) const {
        return std::max(second.cornersSlice[corners * kSlicePermutationCount + slice],
                        second.edgesSlice[edges * kSlicePermutationCount + slice]);
    }

    bool Home(int corners, int edges, int slice, int g, int bound, int lastAxis) {
        ++nodes;
        if (stopped || (nodes % 1024 == 0 && stop.stop_requested())) {
            stopped = true;
            return false;
        }
        const std::uint16_t* cornerRow = &moves.g1Corners[corners * kG1MoveCount];
        const std::uint16_t* edgeRow = &moves.g1Edges[edges * kG1MoveCount];
        const std::uint16_t* sliceRow = &moves.g1Slice[slice * kG1MoveCount];
        for (int k = 0; k < kG1MoveCount; ++k) {
            const AxisMove& m = all[withinG1[k]];
            int g2 = g + m.cost;
            if (m.axis == lastAxis || g2 > bound) continue;
            int c = cornerRow[k], s = sliceRow[k];
            int h2 = second.cornersSlice[c * kSlicePermutationCount + s];
            if (g2 + h2 > bound) continue;
            int e = edgeRow[k];
            h2 = std::max(h2, static_cast<int>(second.edgesSlice[e * kSlicePermutationCount + s]));
            if (g2 + h2 > bound) continue;
            path2.push_back(withinG1[k]);
            if (h2 == 0 || Home(c, e, s, g2, bound, m.axis)) return true;
            path2.pop_back();
        }
        return false;
    }
};

}  // namespace

int CostOf(const std::vector<int>& faceMoves) {
    int cost = 0;
    for (std::size_t i = 0; i < faceMoves.size();) {
        int axis = faceMoves[i] / 3 % 3, plus = 0, minus = 0;
        for (; i < faceMoves.size() && faceMoves[i] / 3 % 3 == axis; ++i) {
            int& side = faceMoves[i] / 3 < 3 ? plus : minus;
            side = (side + faceMoves[i] % 3 + 1) % 4;
        }
        int index = AxisMoveIndex(axis, plus, minus);
        if (index >= 0) cost += AxisMoves()[index].cost;
    }
    return cost;
}

Found SearchTwoPhase(const Facelets& start, long long nodes, int goodEnough, const std::stop_token& stop) {
    const MoveTables* moves = GetMoveTables(stop);
    const Phase1Tables* first = GetPhase1Tables(stop);
    const Phase2Tables* second = GetPhase2Tables(stop);
    if (moves == nullptr || first == nullptr || second == nullptr) return Found{};
    return TwoPhase(*moves, *first, *second, nodes, goodEnough, stop).Run(start);
}

}  // namespace solver
