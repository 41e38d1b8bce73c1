// The cube as pieces, seen from its centres: where each corner and edge is
// and how it is turned, the geometry that reads that from the 54 facelets,
// and the numbers (coordinates) the searches index their tables by.
//
// Seen from the centres, a whole-cube rotation changes nothing and a middle
// slice turn is the two faces beside it turning the same way, so every
// position the game can reach is one of the usual cube group with the
// centres fixed, and the 18 quarter turns of the game (each one code) are
// the 12 face quarter turns and the 6 slice moves "U D'", "U' D", "R L'",
// "R' L", "F B'" and "F' B".
#pragma once

#include <array>
#include <cstdint>

namespace solver {

constexpr int kFaceletCount = 54;
constexpr int kCornerCount = 8;
constexpr int kEdgeCount = 12;

// Colours of the facelets in the game's layout: [slot * 9 + index].
using Facelets = std::array<int, kFaceletCount>;

// ---- space ------------------------------------------------------------------------
// x to the right, y up, z towards the player; slot 0 (the net's middle face)
// is the front, slot 1 the top, slot 2 the right.
struct Vec {
    int x = 0, y = 0, z = 0;
    bool operator==(const Vec&) const = default;
};
Vec PiecePosition(int facelet);  // the centre of the facelet's piece, coordinates -1..1
Vec Normal(int facelet);         // the way the facelet faces
int FaceletAt(const Vec& position, const Vec& normal);

// Axes of space as the notation table numbers them: 0 x, 1 y, 2 z. A quarter
// turn of sense +1 is counter-clockwise about the positive axis.
Vec Turned(const Vec& v, int axis, int sense);
// The facelets after a quarter turn of the layer at `layer` along `axis`
// (-1, 0, 1), or of the whole cube (layer 2).
Facelets Turned(const Facelets& f, int axis, int layer, int sense);

// ---- faces and moves ---------------------------------------------------------------------
// Faces U R F D L B; face f lies on the positive side of search axis f % 3
// (0 up-down, 1 right-left, 2 front-back) for f < 3, on the negative side
// otherwise. A face move is 3 * face + (quarters - 1), quarters clockwise as
// seen facing the face: U U2 U' R R2 R' ... B'.
enum Face { kU, kR, kF, kD, kL, kB, kFaceCount };
constexpr int kFaceMoveCount = 18;
constexpr int kSpaceAxisOf[3] = {1, 0, 2};  // search axis -> axis of space
Vec FaceNormal(int face);
int FaceOfNormal(const Vec& normal);  // -1 when none
constexpr int FaceMove(int face, int quarters) {
    return 3 * face + quarters - 1;
}

// A whole-cube rotation as up to two quarter turns of space, in order.
struct Rotation {
    int count = 0;
    int axis[2] = {};
    int sense[2] = {};
};
Facelets Rotated(const Facelets& f, const Rotation& r);
// The face move a face move is after the rotation, and before it.
int FaceMoveAfter(int move, const Rotation& r);
int FaceMoveBefore(int move, const Rotation& r);

// ---- pieces ------------------------------------------------------------------------------
// Places and pieces are numbered alike: corners URF UFL ULB UBR DFR DLF DBL
// DRB; edges UR UF UL UB DR DF DL DB, then the middle layer's FR FL BL BR.
// A corner's twist is where its up or down colour is among its place's
// facelets (0 the up or down one, then the others in the same turning
// sense); an edge's flip likewise for its up or down colour, or front or
// back for the middle layer's edges. cp[i] is the piece at place i.
struct CubieCube {
    std::array<std::uint8_t, kCornerCount> cp{}, co{};
    std::array<std::uint8_t, kEdgeCount> ep{}, eo{};

    static CubieCube Solved();
    // This position, then b's moves.
    CubieCube Then(const CubieCube& b) const;
    CubieCube Inverse() const;
    bool operator==(const CubieCube&) const = default;

    // ---- coordinates ----
    int Twist() const;  // 0 .. 2186, 0 solved
    void SetTwist(int twist);
    int Flip() const;  // 0 .. 2047
    void SetFlip(int flip);
    int CornerPermutation() const;  // 0 .. 40319
    void SetCornerPermutation(int index);
    // Where the four middle-layer edges are and in which order: 0 .. 11879;
    // below 24 exactly when all four are in the middle layer.
    int SliceSorted() const;
    void SetSliceSorted(int index);
    // The eight up and down edges' order, for a position with the middle
    // layer's edges in it: 0 .. 40319.
    int UpDownEdges() const;
    void SetUpDownEdges(int index);
    // Where the four down edges are and how they are flipped: 0 .. 190079.
    int DownCross() const;
    void SetDownCross(int index);
};

constexpr int kTwistCount = 2187;
constexpr int kFlipCount = 2048;
constexpr int kSliceCount = 495;
constexpr int kSliceSortedCount = 11880;
constexpr int kPermutationCount = 40320;
constexpr int kSlicePermutationCount = 24;
constexpr int kDownCrossCount = 190080;

// The down face's four edges (DR DF DL DB) by their places (0 .. 11, all
// different) and flips, as one number 0 .. 190079, and back.
int DownCrossIndex(const int place[4], const int flip[4]);
void DownCrossPlaces(int index, int place[4], int flip[4]);

// The piece position of each face move.
const CubieCube& FaceMoveCube(int move);

// Why a cube cannot be solved.
enum class Flaw {
    kNone,
    kColours,        // not six colours on nine facelets each, one on each centre
    kPiece,          // a piece whose colours no piece has
    kTwistedCorner,  // the corners' twists do not add up
    kFlippedEdge,    // the edges' flips do not add up
    kSwappedPieces,  // an odd swap of pieces
};

// Reads the pieces seen from the centres. kNone when the cube can be solved.
Flaw ReadPieces(const Facelets& facelets, CubieCube& cube);

// The facelets of a position, each coloured by the face it belongs on (0..5).
Facelets FaceletsOf(const CubieCube& cube);

}  // namespace solver
