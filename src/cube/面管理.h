// The cube: six faces laid out as a flat net, the 24 operations that turn it,
// its state file, its drawing, the scrambles and the goal checks. It knows
// nothing of what shows it: what happens is told to a listener (Listen).
//
// Slots 0..5 hold the faces with ids 1, 4, 2, 3, 5, 6: front, top, right,
// bottom, left, back. Slots 4, 0, 2, 5 form a band that wraps around; slot 5
// lies upside down in the vertical band 3, 0, 1, so its facelet i lines up
// with facelet 8 - i there.
#pragma once

#include <string>

#include "base/シングルトン.h"
#include "cube/面.h"

class 面管理 : public シングルトン<面管理> {
public:
    static constexpr int kFaceCount = 6;
    static constexpr int kCellCount = 面::kCellCount;
    static constexpr int kMaxScrambleMoves = 30;
    static constexpr int kShuffleMoves = 25;
    static constexpr int kNoMove = 18;
    static constexpr int kAnswerSize = 256;

    // What the cube tells whoever shows it, each right after it happens; the
    // play controller hands in its own. An entry left null is not called.
    struct Listener {
        void (*applied)(const char* code);  // a move the cube made itself (a shuffle's), for the history
        void (*arrowShown)(int arrow);      // the arrow (0..17) of an operation applied by its code
        void (*turnCounted)(int turns);     // a layer turn counted, or taken back by an undo
        void (*goalReached)();              // the goal in force is reached
    };

    面管理() = default;
    ~面管理() override;

    // Null: nobody listens.
    void Listen(const Listener* listener) { pListener = listener; }

    bool Init();
    bool ResetSolved();
    // Reads the colour table again (the player chose another palette) and
    // gives every facelet, and the snapshot, the new colour of its colour id.
    bool ReloadColors();
    void TakeSnapshot();
    void RestoreSnapshot();

    // Facelet access by slot and index; out of range is reported (GetColor gives 0).
    int GetColor(int slot, int index) const;
    bool SetColor(int slot, int index, int color);

    // ---- primitives of the turns ----
    bool SaveFaceToWork();
    bool SaveRowToWork(int r);
    bool SaveColumnToWork(int c);
    bool CopyFace(int src, int dst);
    bool CopyRow(int src, int dst, int r);
    bool CopyColumn(int src, int dst, int c);
    bool RestoreFaceFromWork(int dst);
    bool RestoreRowFromWork(int dst, int r);
    bool RestoreColumnFromWork(int dst, int c);
    bool RotateFaceClockwise(int s);
    bool RotateFaceCounterClockwise(int s);

    // ---- layer turns (counted) and whole-cube rotations (not counted) ----
    bool TurnRowRight(int r);
    bool TurnRowLeft(int r);
    bool TurnColumnUp(int c);
    bool TurnColumnDown(int c);
    bool TurnSliceRight(int d);
    bool TurnSliceLeft(int d);
    bool RotateRight();
    bool RotateLeft();
    bool RotateUp();
    bool RotateDown();
    bool RollRight();
    bool RollLeft();

    // ---- operation codes: 4 bytes of Shift-JIS, e.g. "７→" ----
    bool ApplyCode(const char* code);
    bool ApplyInverseCode(const char* code);
    // The arrow (0..17) whose own direction turns the layer as the code
    // does; -1 for a whole-cube rotation or a code the cube does not know.
    static int ArrowOf(const char* code);

    // ---- data/キューブの状態.csv ----
    bool SaveState();
    bool LoadState();
    // The file's path and the text SaveState writes (false: no colour table).
    static const char* StateFile();
    bool StateText(std::string& text) const;

    // Draws the cube; while a turn shows, its layer is drawn part of the way
    // from where it was, one step further each call.
    bool Draw();
    // Shows the operation just applied as a turn over the next frames drawn
    // (0: not at all). The cube itself has already turned: a turn still
    // showing ends, and so does this one as soon as anything else changes
    // the cube.
    void ShowTurn(const char* code, int frames);
    bool TurnShowing() const { return iTurnFramesLeft > 0; }

    // ---- the net under the pointer ----
    // The arrow (0..17) of the layer a stroke from (x0, y0) to (x1, y1)
    // turns: the row or column of the facelet it starts on, the way it goes;
    // -1 when it starts on no facelet of the net.
    int ArrowForNetStroke(int x0, int y0, int x1, int y1) const;
    // The arrow of the layer through the facelet at (x, y) that turns about
    // the axis of `arrow`, pointing the same way; -1 off the net.
    int ArrowForNetClick(int x, int y, int arrow) const;

    // ---- scrambles ----
    int NextScrambleMove();
    bool ApplyMoveIndex(int m);
    bool Scramble(int n);
    bool ShuffleWithHistory();
    void WriteAnswer(char* buffer) const;  // buffer of kAnswerSize bytes

    // ---- runs and goals: only the cube writes its count and goal fields ----
    // A trial run from the scramble just made: counted from zero, all six faces to solve.
    void StartTrial();
    // A speed run likewise, towards the level's goal (1-7, see SetGoal).
    void StartSpeedRun(int goal);
    // The player's next turns are judged against the goal, until it is reached or disarmed.
    void ArmGoal() { bCleared = false; }
    // No judging (an undo, a menu): as if the goal were reached, until armed again.
    void DisarmGoal() { bCleared = true; }
    void SetGoal(int type);
    void CheckGoal() { (this->*pGoalCheck)(); }
    void CheckCross();
    void CheckFirstFace();
    void CheckFirstTwoLayers();
    void CheckTwoLayersAndCross();
    void CheckTwoLayersAndFace();
    void CheckCorners();
    void CheckAllFaces();

    int iLastMove = 0;
    int iPrevMove = 0;
    int iAxisRunCount = 0;
    bool bHalfTurnUsed = false;
    bool bCleared = true;
    int iTurnCount = 0;
    bool bUndoing = false;
    int iScrambleCount = 0;
    int aScrambleMoves[kMaxScrambleMoves] = {};
    面 aFaces[kFaceCount];
    int iFaceCount = kFaceCount;
    int aWork[kCellCount] = {};
    int aSnapshot[kFaceCount * kCellCount] = {};
    int hRelationLines = -1;  // no picture until Init loads it
    void (面管理::*pGoalCheck)() = &面管理::CheckAllFaces;
    const Listener* pListener = nullptr;

private:
    int iTurnShown = -1;                            // the operation shown turning
    int iTurnFrames = 0;                            // frames the whole turn takes
    int iTurnFramesLeft = 0;                        // frames still to draw, the last one at rest
    int aTurnColors[kFaceCount * kCellCount] = {};  // the cube as the turn left it

    bool CheckSlot(int s) const;
    bool TurnStillShows() const;
    // The turn drawn with `remaining` of it (1: where the layer was, 0: at rest) still to go.
    bool DrawTurn(double remaining);
    bool DrawTurnOnNet(double remaining);
    bool DrawSpinning(int slot, int index, double angle, bool symbols) const;
    bool DrawTurnInView(int view, double remaining);
    bool Write(int s, int i, int color);
    // Unchecked: only for checked slots and the fixed indices of turns and goals.
    int Color(int s, int i) const { return aFaces[s].aCells[i].iColor; }
    int& Cell(int s, int i) { return aFaces[s].aCells[i].iColor; }

    bool Perform(int operation);
    void CountTurn();
    void TellArrow(int arrow) const;
    void ResetScrambleState();
    bool DrawOutline();

    enum Relation { kEdgeMatches, kRowMatches, kTwoRowsMatch, kAllButFarEdge };
    bool AllFacesPass(Relation relation, int baseSlot) const;
    bool Passes(Relation relation, int baseSlot, int slot) const;
    bool IsUniform(int s) const;
    bool HasCross(int s) const;
    // The first face (in slot order) that is uniform with every face passing
    // the relation; -1 when there is none.
    int FirstQualifyingFace(Relation relation) const;
};
