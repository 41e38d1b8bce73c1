// Standard cube notation (the World Cube Association's) and the game's
// operation codes, both ways.
//
// Read: U D L R F B (a clockwise quarter turn of that face seen facing it),
// a count of quarter turns and ' for counter-clockwise ones, in either order
// (R2 a half turn, R3 three quarter turns, R3' or R'3 three counter-clockwise
// ones), the slices M E S, the rotations x y z, wide turns Rw and r, groups
// with a repeat count "(R U R' U')3" (a ' after a group takes it back),
// commutators "[A, B]" = A B A' B' and conjugates "[A: B]" = A B A', and "//"
// comments to the end of a line. Any whitespace separates moves. What a
// Japanese input method types reads as its ASCII form: full-width letters,
// digits and brackets (Ｒ ２ （ ［), "，" "：" "／", the full-width space,
// and ＇ ’ ′ as primes.
//
// Written: one move per code, separated by spaces, two equal quarter turns
// in a row as one half turn ("R2", or "R2'" for two counter-clockwise ones),
// so that reading it back gives exactly the same codes.
//
// A half turn is two codes and a wide turn one code per layer; the codes of
// one notation text are at most kMaxCodes, the macro limit.
#pragma once

#include <cstddef>
#include <string>

class 記法 {
public:
    static constexpr int kMaxCodes = 100;
    static constexpr int kCodeBytes = 4;

    // Expands Shift-JIS notation into 4-byte operation codes back to back.
    // On failure codes is empty and error says where and why, in the form
    // "3文字目: 記号 'Q' は使えません" (characters counted from 1).
    static bool ToCodes(const char* text, std::string& codes, std::string& error);

    // Writes codes (4 bytes each, back to back; a NUL ends them early) as
    // notation. Fails on a code the cube does not know, naming its number.
    static bool FromCodes(const char* codes, std::size_t length, std::string& text, std::string& error);

    // The move one code stands for ("R", "M'", "y"), or null.
    static const char* MoveOf(const char* code);

    // Which layer a code turns and which way, as the table derives them: the
    // axis (0 x to the right, 1 y up, 2 z towards the player, the net's middle
    // face being the front), the layer along it (-1, 0 or 1, or 2 for the
    // whole cube) and the sense (+1 counter-clockwise about the positive
    // axis, -1 clockwise).
    struct 回転 {
        int iAxis = 0;
        int iLayer = 0;
        int iSense = 0;
    };
    static bool TurnOf(const char* code, 回転& turn);
    // The code of a quarter turn, or null when there is none.
    static const char* CodeOf(const 回転& turn);

    // Written notation broken into lines of at most lineBytes between moves,
    // for a text box that would otherwise break a move in two.
    static std::string Wrapped(const std::string& text, std::size_t lineBytes = 50);
};
