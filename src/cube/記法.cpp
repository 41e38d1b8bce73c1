#include "cube/記法.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/TextCopy.h"
#include "base/Translation.h"

namespace {

// ---- the cube in space ----------------------------------------------------------------
// x to the right, y up, z towards the player: slot 0 (the middle of the net)
// is the front, slot 1 the top, slot 2 the right.

enum Axis { kX, kY, kZ };
constexpr int kWhole = 2;  // a layer "number" for the whole cube

struct Vec {
    int x, y, z;
};
constexpr Vec kAxis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
constexpr Vec kFront{0, 0, 1}, kTop{0, 1, 0}, kRight{1, 0, 0}, kLeft{-1, 0, 0};

constexpr int Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The game's operations as the codes describe them: the layer along an axis,
// and where the code with the first arrow carries a face of that layer. The
// second code of a pair is the inverse. Pair i holds codes 2i and 2i + 1,
// which for the layer turns are also their arrow numbers.
struct GameLayer {
    const char* code;     // the first arrow
    const char* inverse;  // the other one
    Axis axis;
    int layer;  // -1, 0 or 1 along the axis, or kWhole
    Vec from, to;
};

const GameLayer kLayers[] = {
    {"４→", "４←", kY, 1, kFront, kRight},  // rows: the front goes right
    {"７→", "７←", kY, 0, kFront, kRight},      {"３→", "３←", kY, -1, kFront, kRight},
    {"５↑", "５↓", kX, -1, kFront, kTop},  // columns: the front goes up
    {"８↑", "８↓", kX, 0, kFront, kTop},        {"２↑", "２↓", kX, 1, kFront, kTop},
    {"１→", "１←", kZ, 1, kTop, kLeft},  // slices: the top goes left
    {"９→", "９←", kZ, 0, kTop, kLeft},         {"６→", "６←", kZ, -1, kTop, kLeft},
    {"Ａ→", "Ａ←", kY, kWhole, kFront, kRight}, {"Ｂ↑", "Ｂ↓", kX, kWhole, kFront, kTop},
    {"Ｃ→", "Ｃ←", kZ, kWhole, kTop, kLeft},
};
constexpr int kPairs = static_cast<int>(std::size(kLayers));
constexpr int kCodeCount = 2 * kPairs;

// +1 when the first code of pair i turns counter-clockwise about the
// positive axis (the right-hand rule), -1 when clockwise.
int Sense(int pair) {
    const GameLayer& l = kLayers[pair];
    return Dot(Cross(kAxis[l.axis], l.from), l.to);
}

// The notation's letters. A clockwise quarter turn seen facing the side
// `side` of the axis is clockwise about that direction, so it turns by -side
// about the positive axis. Slices follow the face named, rotations the face
// on the positive side.
enum Kind { kFace, kSlice, kRotation };
struct Letter {
    char letter;
    Axis axis;
    int side;
    Kind kind;
};

constexpr Letter kLetters[] = {
    {'U', kY, 1, kFace},  {'D', kY, -1, kFace},    {'R', kX, 1, kFace},     {'L', kX, -1, kFace},
    {'F', kZ, 1, kFace},  {'B', kZ, -1, kFace},    {'M', kX, -1, kSlice},   {'E', kY, -1, kSlice},
    {'S', kZ, 1, kSlice}, {'x', kX, 1, kRotation}, {'y', kY, 1, kRotation}, {'z', kZ, 1, kRotation},
};

const Letter* FindLetter(char c) {
    for (const Letter& l : kLetters)
        if (l.letter == c) return &l;
    return nullptr;
}

// The code turning layer `layer` of `axis` by `sense` about the positive axis.
int CodeFor(Axis axis, int layer, int sense) {
    for (int pair = 0; pair < kPairs; ++pair)
        if (kLayers[pair].axis == axis && kLayers[pair].layer == layer)
            return 2 * pair + (Sense(pair) == sense ? 0 : 1);
    return -1;  // every axis has all four layers: never
}

// ---- the table, derived once ----------------------------------------------------------

struct Table {
    std::array<std::string, kCodeCount> move;  // "R", "R'" ...
    std::array<char, kCodeCount> letter{};
    std::array<bool, kCodeCount> prime{};

    Table() {
        for (int code = 0; code < kCodeCount; ++code) {
            const GameLayer& l = kLayers[code / 2];
            int sense = code % 2 == 0 ? Sense(code / 2) : -Sense(code / 2);
            for (const Letter& n : kLetters) {
                bool same = n.axis == l.axis && (n.kind == kRotation ? l.layer == kWhole
                                                 : n.kind == kSlice  ? l.layer == 0
                                                                     : l.layer == n.side);
                if (!same) continue;
                letter[code] = n.letter;
                prime[code] = sense != -n.side;
                move[code] = std::string(1, n.letter) + (prime[code] ? "'" : "");
            }
        }
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

int CodeIndex(const char* code) {
    for (int pair = 0; pair < kPairs; ++pair) {
        if (std::memcmp(code, kLayers[pair].code, 記法::kCodeBytes) == 0) return 2 * pair;
        if (std::memcmp(code, kLayers[pair].inverse, 記法::kCodeBytes) == 0) return 2 * pair + 1;
    }
    return -1;
}

const char* CodeText(int code) {
    return code % 2 == 0 ? kLayers[code / 2].code : kLayers[code / 2].inverse;
}

// ---- reading --------------------------------------------------------------------------

using Codes = std::vector<std::uint8_t>;

constexpr int kMaxDepth = 32;
constexpr int kCountCap = 1000;  // any larger count is over the limit anyway

Codes Inverse(const Codes& codes) {
    Codes inverse(codes.rbegin(), codes.rend());
    for (std::uint8_t& code : inverse) code ^= 1;
    return inverse;
}

// The ASCII character the character at p stands for: itself, or what a
// Japanese input method types for it (full-width letters, digits, brackets,
// "，" "：" "／" and the ideographic space), with the primes ’ ′ ＇ as "'".
// Any other double-byte character gives kNoAscii, which no rule takes.
constexpr char kNoAscii = '\x01';

char Ascii(const char* p) {
    unsigned char lead = static_cast<unsigned char>(p[0]);
    if (!IsLeadByte(lead)) return p[0];  // the end of the text reads no further
    unsigned char trail = static_cast<unsigned char>(p[1]);
    if (trail == 0) return p[0];
    int code = lead << 8 | trail;
    if (code >= 0x824F && code <= 0x8258) return static_cast<char>('0' + (code - 0x824F));  // ０ .. ９
    if (code >= 0x8260 && code <= 0x8279) return static_cast<char>('A' + (code - 0x8260));  // Ａ .. Ｚ
    if (code >= 0x8281 && code <= 0x829A) return static_cast<char>('a' + (code - 0x8281));  // ａ .. ｚ
    switch (code) {
        case 0x8140:  // the ideographic space
            return ' ';
        case 0x8143:
            return ',';
        case 0x8146:
            return ':';
        case 0x815E:
            return '/';
        case 0x8169:
            return '(';
        case 0x816A:
            return ')';
        case 0x816D:
            return '[';
        case 0x816E:
            return ']';
        case 0x8166:  // ’
        case 0x818C:  // ′
        case 0xFA56:  // ＇ (as iconv writes it)
        case 0xEEFB:  // ＇ (its NEC-selected twin)
            return '\'';
        default:
            return kNoAscii;
    }
}

class Parser {
public:
    explicit Parser(const char* text) : p(text), ascii(Ascii(text)) {}

    bool Run(Codes& codes, std::string& error) {
        err = &error;
        Stop stop;
        int stopAt;
        if (!Sequence(codes, 0, stop, stopAt)) return false;
        if (stop != kEnd) return Stray(stop, stopAt);
        if (codes.empty()) return Fail(chars, Tr("手順がありません"));
        return true;
    }

private:
    enum Stop { kEnd, kCloseParen, kCloseBracket, kComma, kColon };

    const char* p;
    char ascii;     // what *p stands for (Ascii), read once a character
    int chars = 0;  // the character *p is, counted from 0
    std::string* err = nullptr;

    int Size() const { return IsLeadByte(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1; }
    void Step() {
        p += Size();
        ascii = Ascii(p);
        ++chars;
    }
    char C() const { return ascii; }  // the character at p, as ASCII
    bool AtPrime() const { return C() == '\''; }
    bool AtDigit() const { return C() >= '0' && C() <= '9'; }

    bool Fail(int at, const std::string& reason) {
        *err = TrFormat("%d文字目: %s", at + 1, reason.c_str());
        return false;
    }

    std::string Symbol() const {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", c);
            return hex;
        }
        return std::string(p, Size());
    }

    bool Unknown() { return Fail(chars, TrFormat("記号 '%s' は使えません", Symbol().c_str())); }

    bool Stray(Stop stop, int at) {
        switch (stop) {
            case kCloseParen:
                return Fail(at, Tr("')' に対応する '(' がありません"));
            case kCloseBracket:
                return Fail(at, Tr("']' に対応する '[' がありません"));
            case kComma:
                return Fail(at, Tr("',' は [A, B] の中でしか使えません"));
            case kColon:
                return Fail(at, Tr("':' は [A: B] の中でしか使えません"));
            default:
                return false;
        }
    }

    bool Append(Codes& out, const Codes& part, int at) {
        if (out.size() + part.size() > static_cast<std::size_t>(記法::kMaxCodes))
            return Fail(at, Tr("操作が100を超えます（半回転は2つと数えます）"));
        out.insert(out.end(), part.begin(), part.end());
        return true;
    }

    void SkipBlank() {
        for (;;) {
            char c = C();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                Step();
            } else if (c == '/' && Ascii(p + Size()) == '/') {
                while (*p != '\0' && *p != '\n') Step();
            } else {
                return;
            }
        }
    }

    bool Sequence(Codes& out, int depth, Stop& stop, int& stopAt) {
        for (;;) {
            SkipBlank();
            stopAt = chars;
            switch (C()) {
                case '\0':
                    stop = kEnd;
                    return true;
                case ')':
                    stop = kCloseParen;
                    break;
                case ']':
                    stop = kCloseBracket;
                    break;
                case ',':
                    stop = kComma;
                    break;
                case ':':
                    stop = kColon;
                    break;
                case '(':
                    if (!Group(out, depth)) return false;
                    continue;
                case '[':
                    if (!Bracket(out, depth)) return false;
                    continue;
                default:
                    if (!Move(out)) return false;
                    continue;
            }
            Step();
            return true;
        }
    }

    bool Enter(int depth, int at) { return depth + 1 <= kMaxDepth || Fail(at, Tr("括弧が深すぎます")); }

    // The count and prime after a move or a group, in either order: "3",
    // "'", "3'", "'3".
    bool Suffix(int& count, bool& prime) {
        count = 1;
        prime = false;
        bool counted = false;
        for (int round = 0; round < 2; ++round) {
            if (AtPrime() && !prime) {
                prime = true;
                Step();
            } else if (AtDigit() && !counted) {
                counted = true;
                int at = chars;
                long value = 0;
                while (AtDigit()) {
                    value = std::min<long>(value * 10 + (C() - '0'), kCountCap);
                    Step();
                }
                if (value == 0) return Fail(at, Tr("繰り返し回数 0 は使えません"));
                count = static_cast<int>(value);
            }
        }
        return true;
    }

    bool Repeat(Codes& out, Codes part, int at) {
        int count;
        bool prime;
        if (!Suffix(count, prime)) return false;
        if (prime) part = Inverse(part);
        for (int n = 0; n < count && !part.empty(); ++n)
            if (!Append(out, part, at)) return false;
        return true;
    }

    bool Group(Codes& out, int depth) {
        int at = chars;
        if (!Enter(depth, at)) return false;
        Step();
        Codes inner;
        Stop stop;
        int stopAt;
        if (!Sequence(inner, depth + 1, stop, stopAt)) return false;
        if (stop == kEnd) return Fail(at, Tr("'(' が閉じていません"));
        if (stop != kCloseParen) return Stray(stop, stopAt);
        return Repeat(out, std::move(inner), at);
    }

    bool Bracket(Codes& out, int depth) {
        int at = chars;
        if (!Enter(depth, at)) return false;
        Step();
        Codes a, b;
        Stop stop;
        int stopAt;
        if (!Sequence(a, depth + 1, stop, stopAt)) return false;
        if (stop == kEnd) return Fail(at, Tr("'[' が閉じていません"));
        if (stop == kCloseBracket) return Fail(stopAt, Tr("[A, B] か [A: B] の ',' か ':' がありません"));
        if (stop == kCloseParen) return Stray(stop, stopAt);
        bool commutator = stop == kComma;
        if (!Sequence(b, depth + 1, stop, stopAt)) return false;
        if (stop == kEnd) return Fail(at, Tr("'[' が閉じていません"));
        if (stop == kComma || stop == kColon) return Fail(stopAt, Tr("[A, B] と [A: B] の区切りは一つだけです"));
        if (stop != kCloseBracket) return Stray(stop, stopAt);
        Codes whole;
        if (!Append(whole, a, at) || !Append(whole, b, at) || !Append(whole, Inverse(a), at) ||
            (commutator && !Append(whole, Inverse(b), at)))
            return false;
        return Repeat(out, std::move(whole), at);
    }

    // A letter, its "w", then as many quarter turns as its count ("R3" is
    // three), counter-clockwise with a prime.
    bool Move(Codes& out) {
        int at = chars;
        char c = C();
        bool wide = false;
        const Letter* letter = FindLetter(c);
        if (letter == nullptr && c >= 'a' && c <= 'z') {
            letter = FindLetter(static_cast<char>(c - 'a' + 'A'));
            if (letter != nullptr && letter->kind != kFace) letter = nullptr;
            wide = letter != nullptr;
        }
        if (letter == nullptr) return Unknown();
        Step();
        if (C() == 'w' && !wide) {
            if (letter->kind != kFace) return Fail(chars, Tr("'w' は U D L R F B の後にしか書けません"));
            wide = true;
            Step();
        }
        int turns;
        bool prime;
        if (!Suffix(turns, prime)) return false;
        int layers[2] = {letter->kind == kFace ? letter->side : letter->kind == kSlice ? 0 : kWhole, 0};
        int layerCount = wide ? 2 : 1;
        int sense = prime ? letter->side : -letter->side;
        Codes codes;
        for (int t = 0; t < turns; ++t)
            for (int l = 0; l < layerCount; ++l)
                codes.push_back(static_cast<std::uint8_t>(CodeFor(letter->axis, layers[l], sense)));
        return Append(out, codes, at);
    }
};

}  // namespace

bool 記法::ToCodes(const char* text, std::string& codes, std::string& error) {
    codes.clear();
    error.clear();
    Codes parsed;
    parsed.reserve(kMaxCodes);
    if (!Parser(text == nullptr ? "" : text).Run(parsed, error)) return false;
    codes.reserve(parsed.size() * kCodeBytes);
    for (std::uint8_t code : parsed) codes.append(CodeText(code), kCodeBytes);
    return true;
}

bool 記法::FromCodes(const char* codes, std::size_t length, std::string& text, std::string& error) {
    text.clear();
    error.clear();
    const Table& table = TheTable();
    std::vector<int> found;
    for (std::size_t i = 0; i < length && codes[i] != '\0'; i += kCodeBytes) {
        int code = i + kCodeBytes <= length ? CodeIndex(codes + i) : -1;
        if (code < 0) {
            char shown[kCodeBytes + 1] = {};
            CopyText(shown, codes + i, std::min<std::size_t>(kCodeBytes, length - i));
            error = TrFormat("%d番目の操作コード '%s' は記法にできません", static_cast<int>(i / kCodeBytes + 1), shown);
            return false;
        }
        found.push_back(code);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (!text.empty()) text += ' ';
        int code = found[i];
        if (i + 1 < found.size() && found[i + 1] == code) {
            text += table.letter[code];
            text += table.prime[code] ? "2'" : "2";
            ++i;
        } else {
            text += table.move[code];
        }
    }
    return true;
}

const char* 記法::MoveOf(const char* code) {
    int index = code == nullptr || std::strlen(code) < static_cast<std::size_t>(kCodeBytes) ? -1 : CodeIndex(code);
    return index < 0 ? nullptr : TheTable().move[index].c_str();
}

bool 記法::TurnOf(const char* code, 回転& turn) {
    int index = code == nullptr || std::strlen(code) < static_cast<std::size_t>(kCodeBytes) ? -1 : CodeIndex(code);
    if (index < 0) return false;
    const GameLayer& l = kLayers[index / 2];
    turn.iAxis = l.axis;
    turn.iLayer = l.layer;
    turn.iSense = index % 2 == 0 ? Sense(index / 2) : -Sense(index / 2);
    return true;
}

const char* 記法::CodeOf(const 回転& turn) {
    if (turn.iAxis < kX || turn.iAxis > kZ || (turn.iSense != 1 && turn.iSense != -1)) return nullptr;
    int code = CodeFor(static_cast<Axis>(turn.iAxis), turn.iLayer, turn.iSense);
    return code < 0 ? nullptr : CodeText(code);
}

std::string 記法::Wrapped(const std::string& text, std::size_t lineBytes) {
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        if (i > 0) {
            bool fits = end - lineStart <= lineBytes;
            out += fits ? ' ' : '\n';
            if (!fits) lineStart = i;
        }
        out.append(text, i, end - i);
        i = end + 1;
    }
    return out;
}
