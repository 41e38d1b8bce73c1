// Standard notation against a cube model of its own: the moves as the World
// Cube Association defines them, turning stickers in space. The game's cube
// must end where the model ends for every move and for whole algorithms.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "cube/CubeTest.h"
#include "cube/記法.h"

namespace cubetest {
namespace {

// ---- the standard moves in space ---------------------------------------------------------
// A move turns the stickers whose piece lies in [low, high] along its axis,
// clockwise as seen from `facing` (the face it is named after or follows).

struct StandardMove {
    char name;
    Vec facing;
    int low, high;  // layer coordinates along the axis of `facing`
};

const StandardMove kStandard[] = {
    {'R', {1, 0, 0}, 1, 1}, {'L', {-1, 0, 0}, -1, -1}, {'U', {0, 1, 0}, 1, 1},  {'D', {0, -1, 0}, -1, -1},
    {'F', {0, 0, 1}, 1, 1}, {'B', {0, 0, -1}, -1, -1}, {'M', {-1, 0, 0}, 0, 0}, {'E', {0, -1, 0}, 0, 0},
    {'S', {0, 0, 1}, 0, 0}, {'x', {1, 0, 0}, -1, 1},   {'y', {0, 1, 0}, -1, 1}, {'z', {0, 0, 1}, -1, 1},
    {'r', {1, 0, 0}, 0, 1}, {'l', {-1, 0, 0}, -1, 0},  {'u', {0, 1, 0}, 0, 1},  {'d', {0, -1, 0}, -1, 0},
    {'f', {0, 0, 1}, 0, 1}, {'b', {0, 0, -1}, -1, 0},
};

Vec Times(int k, Vec v) {
    return {k * v.x, k * v.y, k * v.z};
}
Vec Plus(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec CrossOf(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A clockwise quarter turn seen from n (a unit axis): v -> n(n.v) - n x v.
Vec Clockwise(Vec n, Vec v) {
    return Plus(Times(n.Dot(v), n), Times(-1, CrossOf(n, v)));
}

// Where the sticker at (slot, index) goes, by the folded net of CubeTest.
int Sticker(const Vec& position, const Vec& normal) {
    for (int s = 0; s < 6; ++s)
        if (Normal(s) == normal)
            for (int i = 0; i < 9; ++i)
                if (PiecePosition(s, i) == position) return 9 * s + i;
    ADD_FAILURE() << "no sticker there";
    return 0;
}

Colors Quarter(const Colors& before, const StandardMove& move) {
    // Along the axis of `facing` a coordinate is the dot with its positive direction.
    Vec axis{std::abs(move.facing.x), std::abs(move.facing.y), std::abs(move.facing.z)};
    Colors after = before;
    for (int s = 0; s < 6; ++s) {
        for (int i = 0; i < 9; ++i) {
            Vec p = PiecePosition(s, i);
            int layer = axis.Dot(p);
            if (layer < move.low || layer > move.high) continue;
            after[Sticker(Clockwise(move.facing, p), Clockwise(move.facing, Normal(s)))] = before[9 * s + i];
        }
    }
    return after;
}

// Plain notation only: letters, Rw, counts and ', separated by spaces.
Colors Model(Colors colors, const std::string& algorithm) {
    for (std::size_t i = 0; i < algorithm.size();) {
        if (algorithm[i] == ' ') {
            ++i;
            continue;
        }
        char name = algorithm[i++];
        if (i < algorithm.size() && algorithm[i] == 'w') {
            name = static_cast<char>(name - 'A' + 'a');
            ++i;
        }
        // A count of quarter turns and a prime: three clockwise quarters for each.
        int count = 0, quarters = 1;
        while (i < algorithm.size() && algorithm[i] != ' ') {
            char c = algorithm[i++];
            if (c == '\'')
                quarters = 3;
            else
                count = 10 * count + (c - '0');
        }
        quarters *= count == 0 ? 1 : count;
        auto move = std::find_if(std::begin(kStandard), std::end(kStandard),
                                 [name](const StandardMove& m) { return m.name == name; });
        EXPECT_NE(move, std::end(kStandard)) << name;
        for (int q = 0; q < quarters % 4 && move != std::end(kStandard); ++q) colors = Quarter(colors, *move);
    }
    return colors;
}

std::string Codes(const std::string& notation) {
    std::string codes, error;
    EXPECT_TRUE(記法::ToCodes(test::Sjis(notation).c_str(), codes, error)) << notation << ": " << test::Utf8(error);
    return codes;
}

std::string Error(const std::string& notation) {
    std::string codes, error;
    EXPECT_FALSE(記法::ToCodes(test::Sjis(notation).c_str(), codes, error)) << notation;
    EXPECT_TRUE(codes.empty());
    return test::Utf8(error);
}

std::string Written(const std::string& utf8Codes) {
    std::string sjis = test::Sjis(utf8Codes), text, error;
    EXPECT_TRUE(記法::FromCodes(sjis.c_str(), sjis.size(), text, error)) << test::Utf8(error);
    return text;
}

class NotationTest : public CubeTest {
protected:
    Colors Game(const Colors& start, const std::string& notation) {
        Paint(start);
        std::string codes = Codes(notation);
        for (std::size_t i = 0; i + 4 <= codes.size(); i += 4) EXPECT_TRUE(cube->ApplyCode(codes.substr(i, 4).c_str()));
        return Read();
    }
};

TEST_F(NotationTest, EveryMoveTurnsTheCubeAsTheStandardDefinesIt) {
    for (const char* letter :
         {"U", "D", "L", "R", "F", "B", "M", "E", "S", "x", "y", "z", "Uw", "Dw", "Lw", "Rw", "Fw", "Bw"}) {
        for (const char* modifier : {"", "'", "2", "2'", "3", "3'", "4", "5'"}) {
            std::string move = std::string(letter) + modifier;
            SCOPED_TRACE(move);
            EXPECT_EQ(Game(Distinct(), move), Model(Distinct(), move));
        }
    }
}

TEST_F(NotationTest, ReadsGroupsCommutatorsAndForgivingForms) {
    struct Case {
        const char* text;
        const char* same;  // plain notation giving the same codes
    };
    const Case cases[] = {
        {"R U R' U'", "R U R' U'"},
        {"(R U R' U')3", "R U R' U' R U R' U' R U R' U'"},
        {"(R U)'", "U' R'"},
        {"(R U)2'", "U' R' U' R'"},
        {"(R U)'2", "U' R' U' R'"},
        {"((R)2 U)2", "R R U R R U"},
        {"[R, U]", "R U R' U'"},
        {"[R: U]", "R U R'"},
        {"[R U: [F, D]]", "R U F D F' D' U' R'"},
        {"[R, U]2", "R U R' U' R U R' U'"},
        {"[, U]", "U U'"},
        {"R2", "R R"},
        {"R2'", "R' R'"},
        {"R'2", "R' R'"},
        {"r", "Rw"},
        {"d2 f'", "Dw2 Fw'"},
        {"Rw", "R M'"},
        {"x y z", "x y z"},
        {"R’ U′", "R' U'"},
        {"  R\tU\r\n\fF\v", "R U F"},
        {"R　U", "R U"},  // a full-width space
        {"R U // the sexy move\nF // and F\n", "R U F"},
        {"RUR'U'", "R U R' U'"},
        {"(R)100", "(R)100"},
        {"(R2)50", "(R)100"},
        {"(Rw)50", "(R M')50"},
        {"(R)0000001", "R"},
        // Counts of quarter turns, as cubing.js reads them.
        {"R3", "R R R"},
        {"R3'", "R' R' R'"},
        {"R'3", "R' R' R'"},
        {"Rw3", "Rw Rw Rw"},
        {"x3 M3'", "x x x M' M' M'"},
        {"R1", "R"},
        {"R22", "(R)22"},
        {"R100", "(R)100"},
        // What a Japanese input method types: full-width letters, digits,
        // primes, brackets and separators read as their ASCII forms.
        {"Ｒ　Ｕ　Ｒ＇　Ｕ＇", "R U R' U'"},
        {"Ｒ２’ Ｒ３′", "R2' R3'"},
        {"（Ｒ　Ｕ）３＇", "(R U)3'"},
        {"［Ｒ，　Ｕ］", "[R, U]"},
        {"［Ｒ：　Ｕ］", "[R: U]"},
        {"Ｒｗ ｒ２ ｘ", "Rw r2 x"},
        {"R２ Ｕ' (R)３", "R2 U' R R R"},
        {"Ｒ　／／　右の面\nＵ", "R U"},
    };
    for (const Case& c : cases) EXPECT_EQ(Codes(c.text), Codes(c.same)) << c.text;
    // Both Shift-JIS forms of the full-width prime: the one iconv writes
    // (0xFA56) and its NEC-selected twin (0xEEFB).
    for (const char* prime : {"\xFA\x56", "\xEE\xFB"}) {
        std::string codes, error;
        EXPECT_TRUE(記法::ToCodes((std::string("R") + prime).c_str(), codes, error)) << test::Utf8(error);
        EXPECT_EQ(codes, Codes("R'"));
    }
    // Two codes pin the geometry down for the reader of the table above.
    EXPECT_EQ(test::Utf8(Codes("R U'")), "２↑４→");
}

TEST_F(NotationTest, ErrorsNameTheCharacterAndTheReason) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"R UQ", "4文字目: 記号 'Q' は使えません"},
        {"R ☆", "3文字目: 記号 '☆' は使えません"},
        {"R U\x01", "4文字目: 記号 '0x01' は使えません"},
        {"'R", "1文字目: 記号 ''' は使えません"},
        {"R''", "3文字目: 記号 ''' は使えません"},
        {"m", "1文字目: 記号 'm' は使えません"},
        {"Mw", "2文字目: 'w' は U D L R F B の後にしか書けません"},
        {"rw", "2文字目: 記号 'w' は使えません"},
        {"R0", "2文字目: 繰り返し回数 0 は使えません"},
        {"R101", "1文字目: 操作が100を超えます（半回転は2つと数えます）"},
        {"Rw51", "1文字目: 操作が100を超えます（半回転は2つと数えます）"},
        {"R3''", "4文字目: 記号 ''' は使えません"},
        {"Ｒ　Ｑ", "3文字目: 記号 'Ｑ' は使えません"},
        {"Ｒ＇＇", "3文字目: 記号 '＇' は使えません"},
        {"Ｒ」", "2文字目: 記号 '」' は使えません"},
        {"（Ｒ", "1文字目: '(' が閉じていません"},
        {"", "1文字目: 手順がありません"},
        {"  // nothing but a comment", "27文字目: 手順がありません"},
        {"(R U", "1文字目: '(' が閉じていません"},
        {"R U)", "4文字目: ')' に対応する '(' がありません"},
        {"(R U]", "5文字目: ']' に対応する '[' がありません"},
        {"[R, U", "1文字目: '[' が閉じていません"},
        {"[R U]", "5文字目: [A, B] か [A: B] の ',' か ':' がありません"},
        {"[R, U, F]", "6文字目: [A, B] と [A: B] の区切りは一つだけです"},
        {"[R, U)", "6文字目: ')' に対応する '(' がありません"},
        {"R, U", "2文字目: ',' は [A, B] の中でしか使えません"},
        {"R: U", "2文字目: ':' は [A: B] の中でしか使えません"},
        {"(R)0", "4文字目: 繰り返し回数 0 は使えません"},
        {"(R)101", "1文字目: 操作が100を超えます（半回転は2つと数えます）"},
        {"(R2)50 U", "8文字目: 操作が100を超えます（半回転は2つと数えます）"},
        {"(R U)99999999999999999999", "1文字目: 操作が100を超えます（半回転は2つと数えます）"},
        {"[(R)30, (U)30]", "1文字目: 操作が100を超えます（半回転は2つと数えます）"},
        {std::string(33, '('), "33文字目: 括弧が深すぎます"},
    };
    for (const Case& c : cases) EXPECT_EQ(Error(c.text), c.error) << c.text;
    // Thirty-two levels are fine.
    EXPECT_EQ(Codes(std::string(32, '(') + "R" + std::string(32, ')')), Codes("R"));
}

TEST_F(NotationTest, WritesOneMovePerCodeAndHalfTurnsForEqualPairs) {
    struct Case {
        const char* codes;
        const char* text;
    };
    const Case cases[] = {
        {"２↑４←２↓４→", "R U R' U'"},
        {"２↑２↑", "R2"},
        {"２↓２↓", "R2'"},
        {"２↑２↑２↑", "R2 R"},
        {"８↑８↓Ａ→Ｂ↑Ｃ←", "M' M y' x z"},
        {"７→９←１←６→３→５↓", "E S F B D L"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.codes), c.text) << c.codes;

    std::string text, error;
    std::string codes = test::Sjis("２↑４←");
    codes.push_back('\0');
    codes += test::Sjis("２↑");  // a NUL ends the codes
    EXPECT_TRUE(記法::FromCodes(codes.c_str(), codes.size(), text, error));
    EXPECT_EQ(text, "R U");

    for (const char* bad : {"２↑XXXX", "２↑２"}) {
        std::string sjis = test::Sjis(bad);
        EXPECT_FALSE(記法::FromCodes(sjis.c_str(), sjis.size(), text, error)) << bad;
        EXPECT_NE(test::Utf8(error).find("2番目の操作コード"), std::string::npos) << test::Utf8(error);
    }
}

TEST_F(NotationTest, RandomSequencesComeBackUnchanged) {
    static const char* const kAll[] = {"４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓",
                                       "８↑", "８↓", "２↑", "２↓", "１→", "１←", "９→", "９←",
                                       "６→", "６←", "Ａ→", "Ａ←", "Ｂ↑", "Ｂ↓", "Ｃ→", "Ｃ←"};
    std::mt19937 random(1604);
    for (int run = 0; run < 300; ++run) {
        std::string codes;
        int count = 1 + static_cast<int>(random() % 記法::kMaxCodes);
        for (int i = 0; i < count; ++i) {
            // Repeats now and then, so that half turns are written too.
            const char* code = (i > 0 && random() % 3 == 0) ? nullptr : kAll[random() % std::size(kAll)];
            codes += code != nullptr ? test::Sjis(code) : codes.substr(codes.size() - 4);
        }
        std::string text, back, again, error;
        ASSERT_TRUE(記法::FromCodes(codes.c_str(), codes.size(), text, error));
        ASSERT_TRUE(記法::ToCodes(text.c_str(), back, error)) << text << ": " << test::Utf8(error);
        EXPECT_EQ(back, codes) << text;
        ASSERT_TRUE(記法::FromCodes(back.c_str(), back.size(), again, error));
        EXPECT_EQ(again, text);
    }
}

// ---- well-known algorithms --------------------------------------------------------------

// The pieces (by position) whose stickers an algorithm changed, each with the
// position its stickers came from.
std::map<std::array<int, 3>, std::array<int, 3>> Moved(const Colors& before, const Colors& after) {
    std::map<std::array<int, 3>, std::array<int, 3>> moved;
    std::map<std::array<int, 3>, std::multiset<int>> piecesBefore;
    for (int k = 0; k < 54; ++k) {
        Vec p = PiecePosition(k / 9, k % 9);
        piecesBefore[{p.x, p.y, p.z}].insert(before[k]);
    }
    for (int k = 0; k < 54; ++k) {
        if (before[k] == after[k]) continue;
        Vec p = PiecePosition(k / 9, k % 9);
        std::multiset<int> now;
        for (int j = 0; j < 54; ++j) {
            Vec q = PiecePosition(j / 9, j % 9);
            if (q == p) now.insert(after[j]);
        }
        for (const auto& [from, stickers] : piecesBefore)
            if (stickers == now) moved[{p.x, p.y, p.z}] = from;
    }
    return moved;
}

TEST_F(NotationTest, WellKnownAlgorithmsDoWhatCubersKnowThemFor) {
    const std::string sexy = "R U R' U'";
    Colors start = Distinct();

    // Six sexy moves, and any commutator's inverse after it, give the cube back.
    std::string six;
    for (int i = 0; i < 6; ++i) six += sexy + " ";
    EXPECT_EQ(Model(start, six), start);
    EXPECT_EQ(Game(start, "(R U R' U')6"), start);
    EXPECT_EQ(Game(start, "[R U, F] [F, R U]"), start);
    // A rotation is its three layers.
    EXPECT_EQ(Game(start, "x"), Game(start, "R M' L'"));
    EXPECT_EQ(Game(start, "y"), Game(start, "U E' D'"));
    EXPECT_EQ(Game(start, "z"), Game(start, "F S B'"));

    struct Case {
        const char* name;
        const char* algorithm;
        // Positions (x, y, z) swapped in pairs.
        std::vector<std::pair<std::array<int, 3>, std::array<int, 3>>> swaps;
    };
    const Case cases[] = {
        // Swaps the left and right top edges and the two right top corners.
        {"T-perm", "R U R' U' R' F R2 U' R' U' R U R' F'", {{{-1, 1, 0}, {1, 1, 0}}, {{1, 1, 1}, {1, 1, -1}}}},
        // Swaps the left and back top edges and the front right and back left top corners.
        {"Y-perm", "F R U' R' U' R U R' F' R U R' U' R' F R F'", {{{-1, 1, 0}, {0, 1, -1}}, {{1, 1, 1}, {-1, 1, -1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Colors model = Model(start, c.algorithm);
        EXPECT_EQ(Game(start, c.algorithm), model);
        std::map<std::array<int, 3>, std::array<int, 3>> expected;
        for (const auto& [a, b] : c.swaps) {
            expected[a] = b;
            expected[b] = a;
        }
        EXPECT_EQ(Moved(start, model), expected);
    }
}

}  // namespace
}  // namespace cubetest
