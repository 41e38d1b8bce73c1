/*
 * Fills, once at setup, a table of how each of the 24 operation codes moves the 54 facelets, by
 * painting the game's cube with labels, applying one code and reading it back. After, AfterAll and
 * Scrambled then move colours with that table alone, without touching the cube, so SetUp must run
 * before them. Play, Solves and MakesCross do the opposite: they paint the start colours on the
 * game's cube and apply the answer's codes, so the cube itself judges the result.
 */
#include "solver/SolverTest.h"

#include <random>

namespace solvertest {

// Indices 0 to 17 are layer codes and 18 to 23 rotations; IndexOf, SetUp and Scrambled all rely on
// this single numbering.
const char* const kLayerCodes[18] = {"４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓", "８↑",
                                     "８↓", "２↑", "２↓", "１→", "１←", "９→", "９←", "６→", "６←"};
const char* const kRotations[6] = {"Ａ→", "Ａ←", "Ｂ↑", "Ｂ↓", "Ｃ→", "Ｃ←"};

namespace {

// Returns -1 for a code in neither table; After then passes -1 to vector::at, which converts it to
// a huge index and throws std::out_of_range.
int IndexOf(const std::string& utf8Code) {
    for (int i = 0; i < 18; ++i)
        if (utf8Code == kLayerCodes[i]) return i;
    for (int i = 0; i < 6; ++i)
        if (utf8Code == kRotations[i]) return 18 + i;
    return -1;
}

}  // namespace

void SolverTest::SetUp() {
    CubeTest::SetUp();
    Colors labels(54);
    // Each facelet is labelled with its own index, so after one code, slot i holds the index it
    // came from; if slot 0 reads 6, then after[0] = before[6].
    for (int i = 0; i < 54; ++i) labels[i] = i;
    for (int code = 0; code < 24; ++code) {
        // Repainted before every code so that each permutation starts from the identity instead of
        // piling onto the previous code's.
        Paint(labels);
        ASSERT_TRUE(Apply(code < 18 ? kLayerCodes[code] : kRotations[code - 18]));
        permutation.push_back(Read());
    }
    // Leaves the cube solved, so tests start from the same state as a plain CubeTest.
    ASSERT_TRUE(cube->ResetSolved());
}

盤面 SolverTest::Board(const Colors& colors) {
    盤面 board{};
    for (int i = 0; i < 54; ++i) board[i] = colors[i];
    return board;
}

Colors SolverTest::After(const Colors& colors, const std::string& utf8Code) const {
    const std::vector<int>& p = permutation.at(IndexOf(utf8Code));
    Colors after(54);
    for (int i = 0; i < 54; ++i) after[i] = colors[p[i]];
    return after;
}

Colors SolverTest::AfterAll(Colors colors, const std::vector<std::string>& utf8Codes) const {
    for (const std::string& code : utf8Codes) colors = After(colors, code);
    return colors;
}

Colors SolverTest::Scrambled(unsigned seed, int codes) const {
    std::mt19937 random(seed);
    Colors colors = Solved();
    for (int n = 0; n < codes; ++n) {
        // Draws from all 24 codes, so rotations are mixed into the scramble.
        int code = static_cast<int>(random() % 24);
        colors = After(colors, code < 18 ? kLayerCodes[code] : kRotations[code - 18]);
    }
    return colors;
}

bool SolverTest::AllFacesOneColour(const Colors& colors) {
    // Each face's first facelet is the reference the other eight must match.
    for (int s = 0; s < 6; ++s)
        for (int i = 1; i < 9; ++i)
            if (colors[s * 9 + i] != colors[s * 9]) return false;
    return true;
}

// The game's own judgement: the cross goal's check on the painted cube.
bool SolverTest::HasCross(const Colors& colors) {
    Paint(colors);
    // Cleared first, so the returned flag reflects only this CheckCross call.
    cube->bCleared = false;
    cube->CheckCross();
    return cube->bCleared;
}

std::string SolverTest::Play(const Colors& start, const 解答& answer) {
    if (answer.eResult != 解答::kAnswered) return "no answer";
    Paint(start);
    cube->bCleared = true;  // no goal checks on the way
    for (const std::string& code : answer.aCodes) {
        // Rotations (indices 18 to 23) and unknown codes both fail, so an answer may contain layer
        // turns only.
        if (IndexOf(test::Utf8(code)) < 0 || IndexOf(test::Utf8(code)) >= 18)
            return "'" + test::Utf8(code) + "' is not a layer turn";
        if (!cube->ApplyCode(code.c_str())) return "the cube refused " + test::Utf8(code);
    }
    return "";
}

std::string SolverTest::Solves(const Colors& start, const 解答& answer) {
    std::string problem = Play(start, answer);
    // The face check runs only when playing succeeded, so the first problem found is the one
    // reported.
    if (problem.empty() && !AllFacesOneColour(Read())) problem = "a face shows two colours afterwards";
    return problem;
}

std::string SolverTest::MakesCross(const Colors& start, const 解答& answer) {
    std::string problem = Play(start, answer);
    if (problem.empty() && !HasCross(Read())) problem = "no cross afterwards";
    return problem;
}

}  // namespace solvertest
