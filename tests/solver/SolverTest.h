// Shared fixture of the solver tests: the game's own cube (cube/CubeTest.h)
// as the judge of every answer, and what each operation code does to it.
#pragma once

#include <string>
#include <vector>

#include "cube/CubeTest.h"
#include "solver/解法.h"

namespace solvertest {

using cubetest::Colors;

// The layer codes in arrow order, then the whole-cube rotations (UTF-8).
extern const char* const kLayerCodes[18];
extern const char* const kRotations[6];

class SolverTest : public cubetest::CubeTest {
protected:
    void SetUp() override;

    static 盤面 Board(const Colors& colors);
    // The colours after an operation, by the game's own cube.
    Colors After(const Colors& colors, const std::string& utf8Code) const;
    Colors AfterAll(Colors colors, const std::vector<std::string>& utf8Codes) const;
    // Random operations, rotations among them, from the solved cube.
    Colors Scrambled(unsigned seed, int codes) const;

    // The answer's codes played on the game's cube from `start`: an empty
    // string, or what went wrong.
    std::string Solves(const Colors& start, const 解答& answer);
    std::string MakesCross(const Colors& start, const 解答& answer);
    bool HasCross(const Colors& colors);
    static bool AllFacesOneColour(const Colors& colors);

    // after[i] = before[permutation[code][i]], for the 24 codes in the order above.
    std::vector<std::vector<int>> permutation;

private:
    std::string Play(const Colors& start, const 解答& answer);
};

}  // namespace solvertest
