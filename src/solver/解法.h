// The solver: answers in the game's own operation codes for any cube the
// game can hold.
//
// A move is one code: a quarter turn of a layer, the middle ones too, counts
// 1, a half turn is two codes, and whole-cube rotations are free (answers
// have none). A cube is solved when every face shows one colour, whichever
// way it is held; the answers only turn layers.
//
// Nothing is built until a search first needs it (Prepare builds it all at
// once): the searches' tables then stay, shared by every search, until the
// program ends. Every search may run on any thread and stops soon after its
// stop token asks it to; 解法探索 runs one beside the frames.
#pragma once

#include <array>
#include <stop_token>
#include <string>
#include <vector>

#include "solver/Pieces.h"

class 面管理;

// The colours of the 54 facelets in 面管理's layout, [slot * 9 + index];
// any six different values serve as colours.
using 盤面 = std::array<int, 54>;

struct 解答 {
    enum 結果 {
        kAnswered,    // aCodes leave every face one colour
        kUnsolvable,  // eFlaw says why
        kStopped,     // stopped before any answer
    };
    結果 eResult = kStopped;
    solver::Flaw eFlaw = solver::Flaw::kNone;
    bool bProven = false;             // no answer has fewer codes
    std::vector<std::string> aCodes;  // each 4 bytes of Shift-JIS, such as "７→"

    int Count() const { return static_cast<int>(aCodes.size()); }
    std::string Joined() const;  // the codes back to back, as macros hold them
};

class 解法 {
public:
    // An answer of at most a few codes more than the fewest (well under 30),
    // found in milliseconds; the same cube always gets the same answer.
    static 解答 Solve(const 盤面& cube, const std::stop_token& stop = {});
    // The fewest codes, proven, or the fewest found when the budget (in
    // milliseconds, counted from the call) runs out first. An answer known
    // beforehand (a trial's scramble undone, say; codes that do not solve
    // the cube are ignored) saves proving what it already shows: that
    // nothing is longer than it.
    static 解答 Shortest(const 盤面& cube, int budgetMilliseconds, const std::stop_token& stop = {},
                         const std::vector<std::string>& known = {});
    // The fewest codes to the speed mode's cross: a cross on any face whose
    // side facelets match their centres. Always proven.
    static 解答 Cross(const 盤面& cube, const std::stop_token& stop = {});

    // Builds every table now, so later searches start at once.
    static void Prepare();

    static 盤面 Read(const 面管理& cube);
    // The cube state file (data/キューブの状態.csv and its like, Shift-JIS
    // path): six lines of nine colour ids. false with a reason to show.
    static bool ReadStateFile(const char* path, 盤面& cube, std::string& reason);
    // Why a cube cannot be solved, in the player's language.
    static const char* FlawText(solver::Flaw flaw);
};
