#include "solver/解法.h"

#include <cerrno>
#include <cstdlib>

#include "base/Translation.h"
#include "cube/記法.h"
#include "cube/面管理.h"
#include "data/CSVファイル.h"
#include "platform/platform.h"
#include "solver/Search.h"
#include "solver/Tables.h"

namespace {

using namespace solver;

// Nodes the two phases may spend looking for a shorter answer once they have
// one (some 50 ms), and a length short enough to stop looking at once.
constexpr long long kSolveNodes = 200000;
constexpr int kGoodEnough = 22;

Facelets FaceletsOf(const 盤面& cube) {
    Facelets f;
    for (int i = 0; i < kFaceletCount; ++i) f[i] = cube[i];
    return f;
}

// Face moves seen from the centres, made as the game makes them: the moves
// of one axis together, with a middle slice turn wherever it saves codes. A
// slice turn carries the centres along, so `frame` follows where the
// centres' axes point now (column c: axis c of space as the answer began).
std::vector<std::string> GameCodes(const std::vector<int>& faceMoves) {
    Vec frame[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < faceMoves.size();) {
        int axis = faceMoves[i] / 3 % 3, plus = 0, minus = 0;
        for (; i < faceMoves.size() && faceMoves[i] / 3 % 3 == axis; ++i) {
            int& side = faceMoves[i] / 3 < 3 ? plus : minus;
            side = (side + faceMoves[i] % 3 + 1) % 4;
        }
        int index = AxisMoveIndex(axis, plus, minus);
        if (index < 0) continue;
        const AxisMove& move = AxisMoves()[index];
        // The positive face's centre now: on side s of axis p of space.
        const Vec& d = frame[kSpaceAxisOf[axis]];
        int p = d.x != 0 ? 0 : d.y != 0 ? 1 : 2;
        int s = d.x + d.y + d.z;
        auto emit = [&](int layer, int sense, int times) {
            記法::回転 turn;
            turn.iAxis = p;
            turn.iLayer = layer;
            turn.iSense = sense;
            for (int t = 0; t < times; ++t) codes.emplace_back(記法::CodeOf(turn));
            if (layer == 0)
                for (Vec& v : frame)
                    for (int t = 0; t < times; ++t) v = Turned(v, p, sense);
        };
        // Quarters clockwise as seen facing a side: against the axis on the
        // positive side, along it on the negative; 3 of them are one back.
        auto turnFace = [&](int side, int quarters) {
            quarters = (quarters % 4 + 4) % 4;
            if (quarters == 3)
                emit(side, side, 1);
            else
                emit(side, -side, quarters);
        };
        // A slice step (1, 3) turns both faces against the axis, which is
        // the middle layer turning along it.
        int slice = SliceQuartersOf(move);
        if (slice == 3)
            emit(0, -s, 1);
        else
            emit(0, s, slice);
        turnFace(s, move.plus - slice);
        turnFace(-s, move.minus + slice);
    }
    return codes;
}

constexpr int kNoAnswer = 1000;

// Whether codes leave every face one colour, and all of them turn a layer
// (rotations are free and would not count as moves).
bool Solves(Facelets f, const std::vector<std::string>& codes) {
    for (const std::string& code : codes) {
        記法::回転 turn;
        if (!記法::TurnOf(code.c_str(), turn) || turn.iLayer == 2) return false;
        f = Turned(f, turn.iAxis, turn.iLayer, turn.iSense);
    }
    for (int i = 0; i < kFaceletCount; ++i)
        if (f[i] != f[i / 9 * 9 + 4]) return false;
    return true;
}

// The answer in codes. One that would not solve `start` is never given:
// better none at all.
解答 Answer(const Found& found, const Facelets* start) {
    解答 answer;
    if (!found.bFound) return answer;
    std::vector<std::string> codes = GameCodes(found.aFaceMoves);
    if (start != nullptr && !Solves(*start, codes)) return answer;
    answer.eResult = 解答::kAnswered;
    answer.bProven = found.bProven;
    answer.aCodes = std::move(codes);
    return answer;
}

bool Unsolvable(const 盤面& cube, 解答& answer, CubieCube& pieces) {
    Flaw flaw = ReadPieces(FaceletsOf(cube), pieces);
    if (flaw == Flaw::kNone) return false;
    answer.eResult = 解答::kUnsolvable;
    answer.eFlaw = flaw;
    return true;
}

}  // namespace

std::string 解答::Joined() const {
    std::string joined;
    for (const std::string& code : aCodes) joined += code;
    return joined;
}

解答 解法::Solve(const 盤面& cube, const std::stop_token& stop) {
    解答 answer;
    CubieCube pieces;
    if (Unsolvable(cube, answer, pieces)) return answer;
    Facelets start = FaceletsOf(cube);
    return Answer(SearchTwoPhase(start, kSolveNodes, kGoodEnough, stop), &start);
}

解答 解法::Shortest(const 盤面& cube, int budgetMilliseconds, const std::stop_token& stop,
                    const std::vector<std::string>& known) {
    解答 answer;
    CubieCube pieces;
    if (Unsolvable(cube, answer, pieces)) return answer;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMilliseconds);
    Facelets start = FaceletsOf(cube);
    int knownCost = !known.empty() && Solves(start, known) ? static_cast<int>(known.size()) : kNoAnswer;
    int lowest = 0;
    Found found = SearchShortest(start, knownCost, deadline, stop, lowest);
    if (found.bFound) return Answer(found, &start);
    if (stop.stop_requested()) return answer;
    // Nothing shorter than the known answer, or out of time: the better of
    // it and the two phases' answer, proven when nothing below it is left.
    if (knownCost > lowest) {
        Found twoPhase = SearchTwoPhase(start, kSolveNodes, 0, stop);
        if (twoPhase.bFound && twoPhase.iCost < knownCost) {
            twoPhase.bProven = twoPhase.iCost <= lowest;
            return Answer(twoPhase, &start);
        }
    }
    if (knownCost == kNoAnswer) return answer;
    answer.eResult = 解答::kAnswered;
    answer.bProven = knownCost <= lowest;
    answer.aCodes = known;
    return answer;
}

解答 解法::Cross(const 盤面& cube, const std::stop_token& stop) {
    解答 answer;
    CubieCube pieces;
    if (Unsolvable(cube, answer, pieces)) return answer;
    return Answer(SearchCross(FaceletsOf(cube), stop), nullptr);
}

void 解法::Prepare() {
    std::stop_token never;
    GetPhase1Tables(never);
    GetPhase2Tables(never);
    GetCrossTable(never);
}

盤面 解法::Read(const 面管理& cube) {
    盤面 facelets;
    for (int s = 0; s < 面管理::kFaceCount; ++s)
        for (int i = 0; i < 面管理::kCellCount; ++i) facelets[s * 9 + i] = cube.aFaces[s].aCells[i].iColor;
    return facelets;
}

bool 解法::ReadStateFile(const char* path, 盤面& cube, std::string& reason) {
    if (!platform::FileExists(path)) {
        reason = Tr("キューブの状態のファイルがありません");
        return false;
    }
    CSVファイル csv;
    if (!csv.Open(path)) {
        reason = Tr("キューブの状態を読めません");
        return false;
    }
    if (csv.RecordCount() != 6 || csv.ValuesPerRecord() != 9) {
        reason = Tr("キューブの状態は9個ずつ6行の数です");
        return false;
    }
    for (int i = 0; i < kFaceletCount; ++i) {
        const char* cell = csv.Cell(i / 9, i % 9);
        char* end = nullptr;
        errno = 0;
        long id = cell == nullptr ? 0 : std::strtol(cell, &end, 10);
        if (cell == nullptr || end == cell || *end != '\0' || errno != 0 || id < -128 || id > 127) {
            reason = Tr("キューブの状態は9個ずつ6行の数です");
            return false;
        }
        cube[i] = static_cast<int>(id);
    }
    return true;
}

const char* 解法::FlawText(Flaw flaw) {
    switch (flaw) {
        case Flaw::kColours:
            return Tr("色の数が合いません");
        case Flaw::kPiece:
            return Tr("ありえない色のパーツがあります");
        case Flaw::kTwistedCorner:
            return Tr("角がねじれています");
        case Flaw::kFlippedEdge:
            return Tr("辺が裏返っています");
        case Flaw::kSwappedPieces:
            return Tr("2つのパーツが入れ替わっています");
        default:
            return "";
    }
}
