/*
 * Keeps the six faces of the cube in net slots and carries out the game's operations on them by
 * copying rows, columns and whole faces through a work buffer. It reports counted turns, shown
 * arrows and reached goals to a listener. Init must run first: it creates and loads the colour
 * table, lays out the faces and loads the relation-lines picture, and the destructor releases
 * both. An operation code maps to an index into kOperations, Perform turns that index into layer
 * turns or cube rotations, and CountTurn judges the goal through the member pointer that
 * StartTrial, StartSpeedRun or SetGoal chose. Scrambles draw move indices under rules that avoid
 * moves cancelling or merging, and keep them for the answer text. The state file stores colour ids
 * rather than colours, so it reads back under another colour table.
 */
#include "cube/面管理.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "cube/色情報.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "data/図形.h"
#include "data/画像.h"
#include "platform/platform.h"

namespace {

constexpr const char* kStatePath = "data/キューブの状態.csv";
constexpr const char* kRelationLinesPath = "data/image/関係線.png";

// The face id of each slot. A slot's solved colour is the colour of this id, and kTouchingSide is
// indexed by these ids.
constexpr int kFaceIdOfSlot[面管理::kFaceCount] = {1, 4, 2, 3, 5, 6};
// The slot of the face opposite each slot; the pairs are 0 and 5, 1 and 3, and 2 and 4.
constexpr int kOppositeSlot[面管理::kFaceCount] = {5, 3, 4, 1, 2, 0};

struct NetCorner {
    int x, y;
};
// The top-left corner of each slot's first facelet in the net: a cross with slot 0 in the middle,
// 1 above, 3 below, 4 to the left, and 2 and then 5 to the right, each 106 pixels from the next.
constexpr NetCorner kNetCorner[面管理::kFaceCount] = {{170, 270}, {170, 164}, {276, 270},
                                                      {170, 376}, {64, 270},  {382, 270}};

// P1 = (x + xCol*col + xRow*row, y + yCol*col + yRow*row); P2..P4 are offsets from P1.
struct Perspective {
    int x, xCol, xRow, y, yCol, yRow;
    int dx2, dy2, dx3, dy3, dx4, dy4;
};
// Example: slot 0, facelet 5 (row 1, column 2) gives P1 = (617 + 66 - 33, 431 + 46 + 23) = (650,
// 500), then P2 = (620, 520), P3 = (650, 540) and P4 = (680, 520).
constexpr Perspective kPerspective[面管理::kFaceCount] = {
    {617, 33, -33, 431, 23, 23, -30, 20, 0, 40, 30, 20},    // top diamond of view 1
    {835, 33, 0, 517, 23, -43, 0, 40, 30, 60, 30, 20},      // right part of view 2
    {715, 0, -33, 501, 43, 23, -30, 20, -30, 60, 0, 40},    // right side of view 1
    {519, 33, 0, 501, 23, 43, 0, 40, 30, 60, 30, 20},       // left side of view 1
    {832, 0, -33, 517, -43, 23, -30, 20, -30, 60, 0, 40},   // left part of view 2
    {899, -33, -33, 606, -23, 23, -30, 20, 0, 40, 30, 20},  // bottom diamond of view 2
};

struct Operation {
    const char* code;
    int arrow;  // the arrow the cursor shows afterwards
};
// In inverse pairs: the inverse of operation o is o ^ 1. The first 18 are
// the layer turns in arrow order; a whole-cube rotation shows the arrow of
// the middle layer it moves with.
constexpr Operation kOperations[] = {
    {"４→", 0},  {"４←", 1},  {"７→", 2},  {"７←", 3},  {"３→", 4},  {"３←", 5},  {"５↑", 6},  {"５↓", 7},
    {"８↑", 8},  {"８↓", 9},  {"２↑", 10}, {"２↓", 11}, {"１→", 12}, {"１←", 13}, {"９→", 14}, {"９←", 15},
    {"６→", 16}, {"６←", 17}, {"Ａ→", 2},  {"Ａ←", 3},  {"Ｂ↑", 8},  {"Ｂ↓", 9},  {"Ｃ→", 14}, {"Ｃ←", 15},
};
constexpr int kOperationCount = sizeof kOperations / sizeof kOperations[0];

// The scramble generator numbers the layer turns by axis (front-back, up-down,
// left-right) in sixes; this is the operation of each move index.
constexpr int kOperationOfMove[面管理::kNoMove] = {12, 13, 14, 15, 16, 17, 4, 5, 2, 3, 0, 1, 10, 11, 8, 9, 6, 7};

// The operation code of scramble move index m, or null outside 0..kNoMove-1. For example, m = 6 is
// operation 4, "３→".
const char* CodeOfMove(int m) {
    if (m < 0 || m >= 面管理::kNoMove) return nullptr;
    return kOperations[kOperationOfMove[m]].code;
}

// Compares only 4 bytes, the length of one code, so any text after a code does not matter. Returns
// the first matching index, or -1 for null or no match.
int FindOperation(const char* code) {
    if (code == nullptr) return -1;
    for (int o = 0; o < kOperationCount; ++o) {
        if (std::strncmp(code, kOperations[o].code, 4) == 0) return o;
    }
    return -1;
}

}  // namespace

// Only layer turns (indices below kNoMove) have an arrow; rotations and unknown codes give -1.
int 面管理::ArrowOf(const char* code) {
    int operation = FindOperation(code);
    return operation >= 0 && operation < kNoMove ? kOperations[operation].arrow : -1;
}

namespace {

// Which side of a face touches the base face, by base id and face id
// (0: the base itself or its opposite, which always pass).
enum Side { kNoSide, kRow1, kRow3, kColumn1, kColumn3, kSideCount };
// Row 0 is empty because face ids start at 1. Example: base id 1 and face id 3 give kRow1, so with
// kRowMatches the mask 0x007 asks facelets 0, 1 and 2 of that face to match its centre.
constexpr Side kTouchingSide[7][7] = {
    {},
    {kNoSide, kNoSide, kColumn1, kRow1, kRow3, kColumn3, kNoSide},
    {kNoSide, kColumn3, kNoSide, kColumn3, kColumn3, kNoSide, kColumn1},
    {kNoSide, kRow3, kRow3, kNoSide, kNoSide, kRow3, kRow3},
    {kNoSide, kRow1, kRow1, kNoSide, kNoSide, kRow1, kRow1},
    {kNoSide, kColumn1, kNoSide, kColumn1, kColumn1, kNoSide, kColumn3},
    {kNoSide, kNoSide, kColumn3, kRow3, kRow1, kColumn1, kNoSide},
};
// Facelets (bit i = facelet i) that must match the centre, by relation and side.
constexpr int kRelationMask[4][kSideCount] = {
    {0, 0x002, 0x080, 0x008, 0x020},  // edge facelet of the touching side
    {0, 0x007, 0x1C0, 0x049, 0x124},  // the touching row or column
    {0, 0x02F, 0x1E8, 0x0CB, 0x1A6},  // and the middle one parallel to it
    {0, 0x17F, 0x1FD, 0x1DF, 0x1F7},  // all but the edge facelet of the far side
};

// New facelet i takes old facelet kClockwise[i]: the new top-left 0 takes the old bottom-left 6,
// and the centre 4 stays. kCounterClockwise does the reverse, so new 0 takes old 2.
constexpr int kClockwise[面::kCellCount] = {6, 3, 0, 7, 4, 1, 8, 5, 2};
constexpr int kCounterClockwise[面::kCellCount] = {2, 5, 8, 1, 4, 7, 0, 3, 6};

// Rows and columns are numbered 1..3, not 0..2.
bool CheckLine(int n) {
    if (n < 1) {
        REPORT_ERROR(kBelowLowerBound);
        return false;
    }
    if (n > 3) {
        REPORT_ERROR(kAboveUpperBound);
        return false;
    }
    return true;
}

// Facelet k (0..2) of row r, left to right: row 2 gives 3, 4 and 5. ColumnIndex goes top to
// bottom: column 3 gives 2, 5 and 8.
int RowIndex(int r, int k) {
    return 3 * (r - 1) + k;
}
int ColumnIndex(int c, int k) {
    return (c - 1) + 3 * k;
}

}  // namespace

// Deletes the colour table instance that Init created. The picture is freed only when one was
// loaded; -1 marks none.
面管理::~面管理() {
    色情報::DeleteInstance();
    if (hRelationLines != -1 && !FreePicture(hRelationLines)) REPORT_ERROR(kGotNg);
}

// ---- set-up ---------------------------------------------------------------------

bool 面管理::Init() {
    // The colour table is created here before anything reads it. ResetSolved, ReloadColors,
    // StateText and LoadState each report and fail when it is missing.
    色情報* colors = 色情報::Create();
    if (colors == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!colors->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    for (int s = 0; s < kFaceCount; ++s) {
        面& face = aFaces[s];
        // Each face starts solved, in the colour of its slot's face id.
        face.Create(kFaceIdOfSlot[s], colors->ColorOf(kFaceIdOfSlot[s]), kNetCorner[s].x, kNetCorner[s].y);
        const Perspective& p = kPerspective[s];
        for (int i = 0; i < kCellCount; ++i) {
            int row = i / 3, col = i % 3;
            int x = p.x + p.xCol * col + p.xRow * row;
            int y = p.y + p.yCol * col + p.yRow * row;
            face.SetQuadrilateral(i, x, y, x + p.dx2, y + p.dy2, x + p.dx3, y + p.dy3, x + p.dx4, y + p.dy4);
        }
    }
    iFaceCount = kFaceCount;
    hRelationLines = LoadPicture(kRelationLinesPath);
    if (hRelationLines == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

// Repaints every facelet in the colour of its face's id; the layout stays as Init made it.
bool 面管理::ResetSolved() {
    色情報* colors = 色情報::GetInstance();
    if (colors == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    for (面& face : aFaces) {
        int color = colors->ColorOf(face.iFaceId);
        for (マス& cell : face.aCells) cell.iColor = color;
    }
    return true;
}

bool 面管理::ReloadColors() {
    色情報* colors = 色情報::GetInstance();
    if (colors == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // Load empties both maps before reading, so copies are taken first to put the old table back
    // if the load fails.
    auto oldColors = colors->mapColorById;
    auto oldIds = colors->mapIdByColor;
    if (!colors->Load()) {
        colors->mapColorById = oldColors;
        colors->mapIdByColor = oldIds;
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // A colour the old table does not know stays as it is.
    auto recolor = [&](int& color) {
        // A facelet's colour goes back to its id through the old table and forward through the new
        // one. For example, whatever colour id 3 had before becomes the colour id 3 has now.
        auto it = oldIds.find(static_cast<std::uint32_t>(color));
        if (it != oldIds.end()) color = colors->ColorOf(it->second);
    };
    for (面& face : aFaces)
        for (マス& cell : face.aCells) recolor(cell.iColor);
    // The snapshot is recoloured as well, so a later RestoreSnapshot does not bring back colours
    // from the old table.
    for (int& color : aSnapshot) recolor(color);
    return true;
}

// The snapshot holds each slot's nine colours at index s * kCellCount + i.
void 面管理::TakeSnapshot() {
    for (int s = 0; s < kFaceCount; ++s)
        for (int i = 0; i < kCellCount; ++i) aSnapshot[s * kCellCount + i] = Color(s, i);
}

// Writes the colours back directly, without counting a turn or telling the listener.
void 面管理::RestoreSnapshot() {
    for (int s = 0; s < kFaceCount; ++s)
        for (int i = 0; i < kCellCount; ++i) aFaces[s].aCells[i].iColor = aSnapshot[s * kCellCount + i];
}

// ---- facelet access -----------------------------------------------------------------

bool 面管理::CheckSlot(int s) const {
    if (s < 0) {
        REPORT_ERROR(kBelowLowerBound);
        return false;
    }
    if (s >= iFaceCount || s >= kFaceCount) {
        REPORT_ERROR(kAboveUpperBound);
        return false;
    }
    return true;
}

// Write skips the slot check; SetColor does that check before calling it.
bool 面管理::Write(int s, int i, int color) {
    if (!aFaces[s].SetColor(i, color)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Returns 0, after reporting, when the slot or the index is out of range.
int 面管理::GetColor(int slot, int index) const {
    if (!CheckSlot(slot)) return 0;
    return aFaces[slot].GetColor(index);
}

bool 面管理::SetColor(int slot, int index, int color) {
    if (!CheckSlot(slot)) return false;
    return Write(slot, index, color);
}

// ---- primitives -------------------------------------------------------------------------
// Slots and row or column numbers are checked once; the facelet indices they
// give are then always in range.

bool 面管理::SaveFaceToWork() {
    // The work buffer keeps a copy of slot 0, the face every row, column and face cycle overwrites
    // first, so the saved facelets can be put onto the last face of the cycle.
    for (int i = 0; i < kCellCount; ++i) aWork[i] = Color(0, i);
    return true;
}

// Only the facelets of row r are saved. The rest of aWork keeps older values, which
// RestoreRowFromWork never reads.
bool 面管理::SaveRowToWork(int r) {
    if (!CheckLine(r)) return false;
    for (int k = 0; k < 3; ++k) aWork[RowIndex(r, k)] = Color(0, RowIndex(r, k));
    return true;
}

bool 面管理::SaveColumnToWork(int c) {
    if (!CheckLine(c)) return false;
    for (int k = 0; k < 3; ++k) aWork[ColumnIndex(c, k)] = Color(0, ColumnIndex(c, k));
    return true;
}

// Copies facelets one to one. Unlike CopyColumn it turns nothing at slot 5, so RotateUp and
// RotateDown add the half turns themselves.
bool 面管理::CopyFace(int src, int dst) {
    if (!CheckSlot(src) || !CheckSlot(dst)) return false;
    for (int i = 0; i < kCellCount; ++i) Cell(dst, i) = Color(src, i);
    return true;
}

bool 面管理::CopyRow(int src, int dst, int r) {
    if (!CheckSlot(src) || !CheckSlot(dst) || !CheckLine(r)) return false;
    for (int k = 0; k < 3; ++k) Cell(dst, RowIndex(r, k)) = Color(src, RowIndex(r, k));
    return true;
}

bool 面管理::CopyColumn(int src, int dst, int c) {
    if (!CheckSlot(src) || !CheckSlot(dst) || !CheckLine(c)) return false;
    for (int k = 0; k < 3; ++k) {
        // For example, column 1 of another face is facelets 0, 3 and 6; these land on facelets 8,
        // 5 and 2 of slot 5, its column 3 read upside down.
        int i = ColumnIndex(c, k);
        // Slot 5 lies upside down in the vertical band.
        if (dst == 5)
            Cell(5, 8 - i) = Color(src, i);
        else if (src == 5)
            Cell(dst, i) = Color(5, 8 - i);
        else
            Cell(dst, i) = Color(src, i);
    }
    return true;
}

bool 面管理::RestoreFaceFromWork(int dst) {
    if (!CheckSlot(dst)) return false;
    for (int i = 0; i < kCellCount; ++i) Cell(dst, i) = aWork[i];
    return true;
}

bool 面管理::RestoreRowFromWork(int dst, int r) {
    if (!CheckSlot(dst) || !CheckLine(r)) return false;
    for (int k = 0; k < 3; ++k) Cell(dst, RowIndex(r, k)) = aWork[RowIndex(r, k)];
    return true;
}

bool 面管理::RestoreColumnFromWork(int dst, int c) {
    if (!CheckSlot(dst) || !CheckLine(c)) return false;
    for (int k = 0; k < 3; ++k) Cell(dst, ColumnIndex(c, k)) = aWork[ColumnIndex(c, k)];
    return true;
}

// All nine facelets are read into old first, since writing in place would read facelets already
// overwritten.
bool 面管理::RotateFaceClockwise(int s) {
    if (!CheckSlot(s)) return false;
    int old[kCellCount];
    for (int i = 0; i < kCellCount; ++i) old[i] = Color(s, i);
    for (int i = 0; i < kCellCount; ++i) Cell(s, i) = old[kClockwise[i]];
    return true;
}

bool 面管理::RotateFaceCounterClockwise(int s) {
    if (!CheckSlot(s)) return false;
    int old[kCellCount];
    for (int i = 0; i < kCellCount; ++i) old[i] = Color(s, i);
    for (int i = 0; i < kCellCount; ++i) Cell(s, i) = old[kCounterClockwise[i]];
    return true;
}

// ---- turns ------------------------------------------------------------------------------

// Every layer turn is counted once; an undo takes its count back and never
// judges the goal.
void 面管理::CountTurn() {
    // The count goes down during an undo, so undoing a turn returns the count to what it was
    // before that turn.
    iTurnCount += bUndoing ? -1 : 1;
    if (pListener != nullptr && pListener->turnCounted != nullptr) pListener->turnCounted(iTurnCount);
    // Once bCleared is set, no further goal check runs until a scramble lowers it again.
    if (bUndoing || bCleared) return;
    CheckGoal();
    // goalReached is called only on the turn that sets bCleared.
    if (bCleared && pListener != nullptr && pListener->goalReached != nullptr) pListener->goalReached();
}

void 面管理::TellArrow(int arrow) const {
    if (pListener != nullptr && pListener->arrowShown != nullptr) pListener->arrowShown(arrow);
}

// Stops at the first failing step and reports it; the steps before that one stay applied.
#define CUBE_STEP(call)              \
    do {                             \
        if (!(call)) {               \
            REPORT_ERROR(kGotFalse); \
            return false;            \
        }                            \
    } while (0)

// Row r of the front moves to the right face. The left face's row comes to the front, slot 5's row
// goes to the left, the right face's row goes to slot 5, and the saved front row goes to the
// right. Row 1 also turns the top (slot 1) counter-clockwise and row 3 turns the bottom (slot 3)
// clockwise; row 2 turns no face.
bool 面管理::TurnRowRight(int r) {
    CUBE_STEP(SaveRowToWork(r));
    CUBE_STEP(CopyRow(4, 0, r));
    CUBE_STEP(CopyRow(5, 4, r));
    CUBE_STEP(CopyRow(2, 5, r));
    CUBE_STEP(RestoreRowFromWork(2, r));
    if (r == 1) CUBE_STEP(RotateFaceCounterClockwise(1));
    if (r == 3) CUBE_STEP(RotateFaceClockwise(3));
    CountTurn();
    return true;
}

// The exact reverse of TurnRowRight: every copy runs the other way and the side faces turn the
// other way, so each undoes the other.
bool 面管理::TurnRowLeft(int r) {
    CUBE_STEP(SaveRowToWork(r));
    CUBE_STEP(CopyRow(2, 0, r));
    CUBE_STEP(CopyRow(5, 2, r));
    CUBE_STEP(CopyRow(4, 5, r));
    CUBE_STEP(RestoreRowFromWork(4, r));
    if (r == 1) CUBE_STEP(RotateFaceClockwise(1));
    if (r == 3) CUBE_STEP(RotateFaceCounterClockwise(3));
    CountTurn();
    return true;
}

// Column c of the front goes up to the top. The bottom (slot 3) comes to the front, slot 5 goes to
// the bottom, the top goes to slot 5, and the saved front column goes to the top; CopyColumn turns
// the column over at slot 5. Column 1 also turns slot 4 and column 3 turns slot 2.
bool 面管理::TurnColumnUp(int c) {
    CUBE_STEP(SaveColumnToWork(c));
    CUBE_STEP(CopyColumn(3, 0, c));
    CUBE_STEP(CopyColumn(5, 3, c));
    CUBE_STEP(CopyColumn(1, 5, c));
    CUBE_STEP(RestoreColumnFromWork(1, c));
    if (c == 1) CUBE_STEP(RotateFaceCounterClockwise(4));
    if (c == 3) CUBE_STEP(RotateFaceClockwise(2));
    CountTurn();
    return true;
}

// The exact reverse of TurnColumnUp, with copies and face turns in the other direction.
bool 面管理::TurnColumnDown(int c) {
    CUBE_STEP(SaveColumnToWork(c));
    CUBE_STEP(CopyColumn(1, 0, c));
    CUBE_STEP(CopyColumn(5, 1, c));
    CUBE_STEP(CopyColumn(3, 5, c));
    CUBE_STEP(RestoreColumnFromWork(3, c));
    if (c == 1) CUBE_STEP(RotateFaceClockwise(4));
    if (c == 3) CUBE_STEP(RotateFaceCounterClockwise(2));
    CountTurn();
    return true;
}

// A slice turn is a column turn seen from the side: turn the cube, turn the
// column, turn the cube back. The column turn does the counting.
bool 面管理::TurnSliceRight(int d) {
    CUBE_STEP(RotateRight());
    // Slice d is column 4 - d of the rotated cube, so d = 1 is column 3 and d = 3 is column 1.
    CUBE_STEP(TurnColumnDown(4 - d));
    CUBE_STEP(RotateLeft());
    return true;
}

bool 面管理::TurnSliceLeft(int d) {
    CUBE_STEP(RotateRight());
    CUBE_STEP(TurnColumnUp(4 - d));
    CUBE_STEP(RotateLeft());
    return true;
}

// Moves every face one place to the right around the horizontal band, as if all three rows turned
// right, but without CountTurn, so a rotation is never counted as a turn.
bool 面管理::RotateRight() {
    CUBE_STEP(SaveFaceToWork());
    CUBE_STEP(CopyFace(4, 0));
    CUBE_STEP(CopyFace(5, 4));
    CUBE_STEP(CopyFace(2, 5));
    CUBE_STEP(RestoreFaceFromWork(2));
    CUBE_STEP(RotateFaceCounterClockwise(1));
    CUBE_STEP(RotateFaceClockwise(3));
    return true;
}

bool 面管理::RotateLeft() {
    CUBE_STEP(SaveFaceToWork());
    CUBE_STEP(CopyFace(2, 0));
    CUBE_STEP(CopyFace(5, 2));
    CUBE_STEP(CopyFace(4, 5));
    CUBE_STEP(RestoreFaceFromWork(4));
    CUBE_STEP(RotateFaceClockwise(1));
    CUBE_STEP(RotateFaceCounterClockwise(3));
    return true;
}

// Faces entering or leaving slot 5 turn by 180 degrees, since slot 5 lies
// upside down in the vertical band.
bool 面管理::RotateUp() {
    // Works as all three columns turned up would, without counting a turn.
    CUBE_STEP(SaveFaceToWork());
    CUBE_STEP(CopyFace(3, 0));
    CUBE_STEP(CopyFace(5, 3));
    CUBE_STEP(RotateFaceClockwise(3));
    CUBE_STEP(RotateFaceClockwise(3));
    CUBE_STEP(CopyFace(1, 5));
    CUBE_STEP(RotateFaceClockwise(5));
    CUBE_STEP(RotateFaceClockwise(5));
    CUBE_STEP(RestoreFaceFromWork(1));
    CUBE_STEP(RotateFaceCounterClockwise(4));
    CUBE_STEP(RotateFaceClockwise(2));
    return true;
}

bool 面管理::RotateDown() {
    CUBE_STEP(SaveFaceToWork());
    CUBE_STEP(CopyFace(1, 0));
    CUBE_STEP(CopyFace(5, 1));
    CUBE_STEP(RotateFaceClockwise(1));
    CUBE_STEP(RotateFaceClockwise(1));
    CUBE_STEP(CopyFace(3, 5));
    CUBE_STEP(RotateFaceClockwise(5));
    CUBE_STEP(RotateFaceClockwise(5));
    CUBE_STEP(RestoreFaceFromWork(3));
    CUBE_STEP(RotateFaceClockwise(4));
    CUBE_STEP(RotateFaceCounterClockwise(2));
    return true;
}

// A rotation about the front-back axis, made as a vertical rotation seen from the side; the
// rotations before and after it put the cube back.
bool 面管理::RollLeft() {
    CUBE_STEP(RotateRight());
    CUBE_STEP(RotateUp());
    CUBE_STEP(RotateLeft());
    return true;
}

bool 面管理::RollRight() {
    CUBE_STEP(RotateRight());
    CUBE_STEP(RotateDown());
    CUBE_STEP(RotateLeft());
    return true;
}

// ---- operation codes ------------------------------------------------------------------------

bool 面管理::Perform(int operation) {
    // Indices follow kOperations: 0..5 are rows, 6..11 columns, 12..17 slices and 18..23
    // rotations. An even index is the first arrow of its pair. For example, operation 7 gives c =
    // (7 - 6) / 2 + 1 = 1 and is odd, so it calls TurnColumnDown(1). Any other index does nothing
    // and returns true.
    if (operation < 6) return operation % 2 == 0 ? TurnRowRight(operation / 2 + 1) : TurnRowLeft(operation / 2 + 1);
    if (operation < 12) {
        int c = (operation - 6) / 2 + 1;
        return operation % 2 == 0 ? TurnColumnUp(c) : TurnColumnDown(c);
    }
    if (operation < 18) {
        int d = (operation - 12) / 2 + 1;
        return operation % 2 == 0 ? TurnSliceRight(d) : TurnSliceLeft(d);
    }
    switch (operation) {
        case 18:
            return RotateRight();
        case 19:
            return RotateLeft();
        case 20:
            return RotateUp();
        case 21:
            return RotateDown();
        case 22:
            return RollRight();
        case 23:
            return RollLeft();
    }
    return true;
}

// The colours taken here are what TurnStillShows compares against on each frame, so the animation
// stops as soon as any facelet changes after this call. An unknown code gives zero frames.
void 面管理::ShowTurn(const char* code, int frames) {
    iTurnShown = FindOperation(code);
    iTurnFrames = iTurnShown < 0 ? 0 : frames;
    iTurnFramesLeft = iTurnFrames;
    for (int s = 0; s < kFaceCount; ++s)
        for (int i = 0; i < kCellCount; ++i) aTurnColors[s * kCellCount + i] = Color(s, i);
}

// Compares every facelet with the colours that ShowTurn saved.
bool 面管理::TurnStillShows() const {
    for (int s = 0; s < kFaceCount; ++s)
        for (int i = 0; i < kCellCount; ++i)
            if (aTurnColors[s * kCellCount + i] != Color(s, i)) return false;
    return true;
}

bool 面管理::ApplyCode(const char* code) {
    int operation = FindOperation(code);
    if (operation < 0) return true;  // not an operation: nothing to do
    CUBE_STEP(Perform(operation));
    // The arrow is reported only after the operation has succeeded.
    TellArrow(kOperations[operation].arrow);
    return true;
}

bool 面管理::ApplyInverseCode(const char* code) {
    int operation = FindOperation(code);
    if (operation < 0) return true;
    // Inverse pairs sit side by side, so flipping bit 0 gives the other member of the pair, for
    // example 6 ("５↑") and 7 ("５↓").
    int inverse = operation ^ 1;
    // bUndoing makes CountTurn count down and skip the goal check. It is cleared before the result
    // is checked, so a failure does not leave it set.
    bUndoing = true;
    bool done = Perform(inverse);
    bUndoing = false;
    if (!done) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TellArrow(kOperations[inverse].arrow);
    return true;
}

// ---- state file ---------------------------------------------------------------------------------

const char* 面管理::StateFile() {
    return kStatePath;
}

bool 面管理::StateText(std::string& text) const {
    色情報* colors = 色情報::GetInstance();
    if (colors == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    text.clear();
    // Writes one line per slot: nine ids separated by commas. A colour missing from the table is
    // written as id 0.
    for (int s = 0; s < kFaceCount; ++s) {
        for (int i = 0; i < kCellCount; ++i) {
            text += std::to_string(colors->IdOf(Color(s, i)));
            text += i < kCellCount - 1 ? ',' : '\n';
        }
    }
    return true;
}

// Ids are written rather than colours, so a saved cube reads back under another colour table.
bool 面管理::SaveState() {
    std::string text;
    CUBE_STEP(StateText(text));
    CUBE_STEP(セーブファイル::Write(kStatePath, text));
    return true;
}

bool 面管理::LoadState() {
    色情報* colors = 色情報::GetInstance();
    if (colors == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    CSVファイル csv;
    CUBE_STEP(csv.Open(kStatePath));
    // Records beyond kFaceCount are ignored, and values past the ninth in a record are reported
    // and skipped. An id not in the table gives colour 0.
    for (int s = 0; s < csv.RecordCount() && s < kFaceCount; ++s) {
        for (int i = 0; i < csv.ValuesPerRecord(); ++i) {
            if (i >= kCellCount) {
                REPORT_ERROR(kAboveUpperBound);
                continue;
            }
            int id = 0;
            if (!csv.GetInt(s, i, id)) {
                REPORT_ERROR(kGotZero);
                return false;
            }
            aFaces[s].aCells[i].iColor = colors->ColorOf(id);
        }
    }
    return true;
}

// ---- drawing ----------------------------------------------------------------------------------------

bool 面管理::Draw() {
    // Animates only while frames remain and the cube still shows the colours ShowTurn saw. For
    // example, frames = 3 draws the turn at 2/3 and then 1/3; on the third frame remaining is 0,
    // so the still cube is drawn.
    if (iTurnFramesLeft > 0 && TurnStillShows()) {
        double remaining = static_cast<double>(--iTurnFramesLeft) / iTurnFrames;
        if (remaining > 0) return DrawTurn(remaining);
    }
    // Reaching here also ends an animation whose colours have changed.
    iTurnFramesLeft = 0;
    CUBE_STEP(DrawPicture(73, 141, hRelationLines));
    for (const 面& face : aFaces) CUBE_STEP(face.Draw());
    // The outline is drawn translucent, after the faces, so it lies over view 2.
    CUBE_STEP(BeginTranslucent(100));
    CUBE_STEP(DrawOutline());
    CUBE_STEP(EndTranslucent());
    return true;
}

// The shaded cube outline over view 2: a lit top, a grey and a dark side.
bool 面管理::DrawOutline() {
    struct Triangle {
        int x1, y1, x2, y2, x3, y3, color;
    };
    static constexpr Triangle kTriangles[] = {
        {833, 429, 735, 497, 833, 558, 0xFFFFFF}, {833, 429, 833, 558, 932, 497, 0xFFFFFF},
        {736, 499, 736, 626, 833, 693, 0x777777}, {736, 499, 833, 693, 833, 558, 0x777777},
        {930, 499, 833, 558, 833, 693, 0x000000}, {930, 499, 833, 693, 932, 626, 0x000000},
    };
    struct Line {
        int x1, y1, x2, y2;
    };
    // The three white lines all start at (833, 558), the corner where the three shaded faces meet.
    static constexpr Line kLines[] = {{833, 558, 833, 693}, {736, 499, 833, 558}, {932, 499, 833, 558}};
    for (const Triangle& t : kTriangles) CUBE_STEP(DrawFilledTriangle(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.color));
    for (const Line& l : kLines) CUBE_STEP(DrawThickLine(l.x1, l.y1, l.x2, l.y2, 0xFFFFFF, 3));
    return true;
}

// ---- scrambles ----------------------------------------------------------------------------------------

// Draws a move, rejecting those that would cancel or merge with the last ones:
// at most two moves in a row on one axis, a move repeated at most once, never
// a move followed by its inverse, no half turn right after a half turn.
int 面管理::NextScrambleMove() {
    // Returning kNoMove means the draw is refused and the caller draws again. A draw equal to the
    // last move would make a half turn with it. That is refused if another move on the axis
    // already followed, if the last move was itself a repeat, or if a half turn came just before.
    int r = platform::GetRandom(kNoMove);
    if (r == iLastMove || r == kNoMove) {  // repeat the last move: a half turn
        if (iAxisRunCount >= 1 || iPrevMove == iLastMove || bHalfTurnUsed) return kNoMove;
        iPrevMove = iLastMove;
        iAxisRunCount += 1;
        bHalfTurnUsed = true;
        return iLastMove;
    }
    // Move indices come in sixes per axis, so a different quotient by 6 means another axis and
    // starts a new run.
    if (r / 6 != iLastMove / 6) {
        // bHalfTurnUsed is kept only when the last move was itself a repeat, so the move right
        // after a half turn cannot become one.
        if (iPrevMove != iLastMove) bHalfTurnUsed = false;
        iPrevMove = iLastMove;
        iLastMove = r;
        iAxisRunCount = 0;
        return r;
    }
    // At most two moves on one axis in a row.
    if (iAxisRunCount >= 1) return kNoMove;
    // Last positions on the axis that forbid position q: a second move on one
    // axis must turn another layer with the opposite arrow.
    static constexpr int kForbidden[6][3] = {{1, 2, 4}, {0, 3, 5}, {0, 3, 4}, {1, 2, 5}, {0, 2, 5}, {1, 3, 4}};
    // For example, last position p = 1 with new position q = 0 is refused because kForbidden[0]
    // holds 1, while q = 0 after p = 3 passes.
    int p = iLastMove % 6, q = r % 6;
    if (q < 0 || q >= 6) return kNoMove;
    for (int forbidden : kForbidden[q])
        if (p == forbidden) return kNoMove;
    if (iPrevMove != iLastMove) bHalfTurnUsed = false;
    iAxisRunCount += 1;
    iPrevMove = iLastMove;
    iLastMove = r;
    return r;
}

bool 面管理::ApplyMoveIndex(int m) {
    // Indices outside 0..kNoMove-1 do nothing and return true.
    if (m < 0 || m >= kNoMove) return true;
    CUBE_STEP(Perform(kOperationOfMove[m]));
    return true;
}

void 面管理::ResetScrambleState() {
    iLastMove = kNoMove;
    iPrevMove = kNoMove;
    iAxisRunCount = 0;
    bHalfTurnUsed = false;
    bCleared = true;  // no goal checks while scrambling
}

// The scramble's layer turns go through CountTurn like any others, so iTurnCount and the listener
// see each of them. bCleared is lowered only at the end, so none of them ends the game.
bool 面管理::Scramble(int n) {
    // The answer keeps at most kMaxScrambleMoves moves.
    if (n < 0) {
        REPORT_ERROR(kBelowLowerBound);
        return false;
    }
    if (n > kMaxScrambleMoves) {
        REPORT_ERROR(kAboveUpperBound);
        return false;
    }
    iScrambleCount = n;
    ResetScrambleState();
    // The loop runs until n moves are accepted; a refused draw costs only another draw.
    for (int done = 0; done < n;) {
        int m = NextScrambleMove();
        if (m == kNoMove) continue;
        aScrambleMoves[done++] = m;
        CUBE_STEP(ApplyMoveIndex(m));
    }
    bCleared = false;
    return true;
}

bool 面管理::ShuffleWithHistory() {
    ResetScrambleState();  // bCleared stays set until the player's next turn
    for (int done = 0; done < kShuffleMoves;) {
        int m = NextScrambleMove();
        if (m == kNoMove) continue;
        aScrambleMoves[done++] = m;
        CUBE_STEP(ApplyMoveIndex(m));
        // The shuffle goes into the history as the player's turns do.
        const char* code = CodeOfMove(m);
        // CodeOfMove maps the move index to the same operation that ApplyMoveIndex performed.
        if (code != nullptr && pListener != nullptr && pListener->applied != nullptr) pListener->applied(code);
    }
    return true;
}

void 面管理::WriteAnswer(char* buffer) const {
    if (buffer == nullptr) return;
    std::string text;
    int count = iScrambleCount < kMaxScrambleMoves ? iScrambleCount : kMaxScrambleMoves;
    for (int i = count - 1, line = 1; i >= 0; --i, ++line) {
        int m = aScrambleMoves[i];
        if (m < 0 || m >= kNoMove) continue;
        char entry[16];
        std::snprintf(entry, sizeof entry, "%2d %s\n", line, kOperations[kOperationOfMove[m] ^ 1].code);
        text += entry;
    }
    CopyText(buffer, kAnswerSize, text.c_str(), text.size());
}

// ---- runs and goals ------------------------------------------------------------------------------------------

void 面管理::StartTrial() {
    iTurnCount = 0;
    // A trial needs every face uniform.
    pGoalCheck = &面管理::CheckAllFaces;
}

void 面管理::StartSpeedRun(int goal) {
    iTurnCount = 0;
    SetGoal(goal);
}

void 面管理::SetGoal(int type) {
    // Types 1..6 choose a partial goal; any other value, 0 included, falls back to the whole cube.
    switch (type) {
        case 1:
            pGoalCheck = &面管理::CheckCross;
            break;
        case 2:
            pGoalCheck = &面管理::CheckFirstFace;
            break;
        case 3:
            pGoalCheck = &面管理::CheckFirstTwoLayers;
            break;
        case 4:
            pGoalCheck = &面管理::CheckTwoLayersAndCross;
            break;
        case 5:
            pGoalCheck = &面管理::CheckTwoLayersAndFace;
            break;
        case 6:
            pGoalCheck = &面管理::CheckCorners;
            break;
        default:
            pGoalCheck = &面管理::CheckAllFaces;
            break;
    }
}

// Compares every facelet with facelet 0.
bool 面管理::IsUniform(int s) const {
    for (int i = 1; i < kCellCount; ++i)
        if (Color(s, i) != Color(s, 0)) return false;
    return true;
}

// Facelets 1, 3, 5 and 7 are the edges around the centre 4.
bool 面管理::HasCross(int s) const {
    int centre = Color(s, 4);
    return Color(s, 1) == centre && Color(s, 3) == centre && Color(s, 5) == centre && Color(s, 7) == centre;
}

// Faces whose touching side is kNoSide (the base and its opposite) get mask 0 and always pass; ids
// outside 1..6 pass as well.
bool 面管理::Passes(Relation relation, int baseSlot, int slot) const {
    int base = aFaces[baseSlot].iFaceId, face = aFaces[slot].iFaceId;
    if (base < 1 || base > 6 || face < 1 || face > 6) return true;
    int mask = kRelationMask[relation][kTouchingSide[base][face]];
    int centre = Color(slot, 4);
    for (int i = 0; i < kCellCount; ++i)
        if ((mask >> i & 1) && Color(slot, i) != centre) return false;
    return true;
}

bool 面管理::AllFacesPass(Relation relation, int baseSlot) const {
    for (int s = 0; s < kFaceCount; ++s)
        if (!Passes(relation, baseSlot, s)) return false;
    return true;
}

// The base face must itself be uniform, and the first qualifying slot in order wins.
int 面管理::FirstQualifyingFace(Relation relation) const {
    for (int s = 0; s < kFaceCount; ++s)
        if (IsUniform(s) && AllFacesPass(relation, s)) return s;
    return -1;
}

// The cross needs some face's four edge facelets to match its centre and, on every face, the edge
// facelet next to that face to match too.
void 面管理::CheckCross() {
    for (int s = 0; s < kFaceCount; ++s) {
        if (HasCross(s) && AllFacesPass(kEdgeMatches, s)) {
            bCleared = true;
            return;
        }
    }
}

void 面管理::CheckFirstFace() {
    if (FirstQualifyingFace(kRowMatches) >= 0) bCleared = true;
}

void 面管理::CheckFirstTwoLayers() {
    if (FirstQualifyingFace(kTwoRowsMatch) >= 0) bCleared = true;
}

// Only the first face with its two layers counts, even if a later one would
// also have the rest.
void 面管理::CheckTwoLayersAndCross() {
    int s = FirstQualifyingFace(kTwoRowsMatch);
    // The cross is judged on the face opposite the base that was found.
    if (s >= 0 && HasCross(kOppositeSlot[s])) bCleared = true;
}

void 面管理::CheckTwoLayersAndFace() {
    int s = FirstQualifyingFace(kTwoRowsMatch);
    if (s >= 0 && IsUniform(kOppositeSlot[s])) bCleared = true;
}

void 面管理::CheckCorners() {
    int s = FirstQualifyingFace(kAllButFarEdge);
    if (s >= 0 && IsUniform(kOppositeSlot[s])) bCleared = true;
}

void 面管理::CheckAllFaces() {
    for (int s = 0; s < kFaceCount; ++s) {
        // This check can also lower bCleared, but CountTurn calls it only while bCleared is false.
        if (!IsUniform(s)) {
            bCleared = false;
            return;
        }
    }
    bCleared = true;
}
