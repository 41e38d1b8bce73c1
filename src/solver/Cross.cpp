#include "solver/Search.h"
#include "solver/Tables.h"

namespace solver {

namespace {

// The rotation that brings each face (U R F D L B) down.
const Rotation kDown[kFaceCount] = {
    {2, {0, 0}, {1, 1}}, {1, {2}, {-1}}, {1, {0}, {1}}, {0, {}, {}}, {1, {2}, {1}}, {1, {0}, {-1}},
};

}  // namespace

// Every face's cross is the down face's once that face is turned down; the
// table gives each one's exact distance, and walking down the table gives
// the moves.
Found SearchCross(const Facelets& start, const std::stop_token& stop) {
    const CrossTable* table = GetCrossTable(stop);
    if (table == nullptr) return Found{};
    int bestFace = -1, bestDistance = 0;
    CubieCube cubes[kFaceCount];
    for (int face = 0; face < kFaceCount; ++face) {
        if (ReadPieces(Rotated(start, kDown[face]), cubes[face]) != Flaw::kNone) return Found{};
        int distance = table->distance[cubes[face].DownCross()];
        if (bestFace < 0 || distance < bestDistance) {
            bestFace = face;
            bestDistance = distance;
        }
    }
    Found found;
    found.bFound = found.bProven = true;
    found.iCost = bestDistance;
    CubieCube cube = cubes[bestFace];
    for (int left = bestDistance; left > 0; --left) {
        for (const AxisMove& m : AxisMoves()) {
            if (!m.unit) continue;
            CubieCube next = cube;
            for (int fm : m.faceMoves)
                if (fm >= 0) next = next.Then(FaceMoveCube(fm));
            if (table->distance[next.DownCross()] != left - 1) continue;
            for (int fm : m.faceMoves)
                if (fm >= 0) found.aFaceMoves.push_back(FaceMoveBefore(fm, kDown[bestFace]));
            cube = next;
            break;
        }
    }
    return found;
}

}  // namespace solver
