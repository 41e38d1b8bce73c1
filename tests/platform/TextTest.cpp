// Text in the default and created fonts, read back from the back buffer.
#include <set>
#include <string>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

using platform::sdl::ReadPixel;

// Fixture on top of SdlTest whose helpers scan half-open rectangles of the back buffer, x from x1
// up to but not including x2 and y likewise, one pixel at a time.
class TextTest : public SdlTest {
protected:
    // Bounding box of pixels that are not black.
    struct Box {
        // These start values lie outside any scanned pixel, so a scan that finds no ink leaves
        // right and bottom at -1; the tests check right >= 0 to know that something was drawn.
        int left = 9999, top = 9999, right = -1, bottom = -1;
    };
    // Each inked pixel widens the box, and right and bottom are the inclusive coordinates of the
    // last inked column and row: a single lit pixel at (5, 7) gives left = right = 5 and top =
    // bottom = 7.
    Box InkBox(int x1, int y1, int x2, int y2) {
        Box box;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (ReadPixel(x, y) != 0) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
    // Collects the distinct pixel values, so size() counts colours: plain white text on black
    // gives exactly two.
    std::set<int> ColoursIn(int x1, int y1, int x2, int y2) {
        std::set<int> colours;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) colours.insert(ReadPixel(x, y));
        return colours;
    }
};

TEST_F(TextTest, DefaultFontDrawsSolidInkFromThePositionOn) {
    ASSERT_EQ(platform::DrawText(100, 100, "田田田田田", 0xFFFFFF, 0), 0);
    Box ink = InkBox(80, 80, 300, 140);
    // Ink may begin up to 4 px right of x, which leaves room for the glyph's side bearing.
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.left, 104);
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 100 + 18);
    // Past four cells proves the fifth character was drawn; at most five cells plus 2 px bounds
    // the advance.
    EXPECT_GT(ink.right, 100 + 4 * 16);  // five full-width characters at 16 px
    EXPECT_LE(ink.right, 100 + 5 * 16 + 2);
    EXPECT_EQ(ColoursIn(80, 80, 300, 140), (std::set<int>{0, Rgb565(0xFFFFFF)}));  // plain: no blending
}

TEST_F(TextTest, EdgeColourDrawsAnOutlineAroundTheDefaultFont) {
    // A blue background tells the red edge, the white ink and the untouched area apart.
    platform::DrawBox(0, 0, 400, 200, 0x0000FF, true);
    platform::DrawText(100, 100, "縁", 0xFFFFFF, 0xFF0000);
    platform::DrawText(200, 100, "縁", 0xFFFFFF, 0);  // edge colour 0: no edge
    int white = Rgb565(0xFFFFFF), red = Rgb565(0xFF0000), blue = Rgb565(0x0000FF);
    int redPixels = 0;
    for (int y = 95; y < 125; ++y)
        for (int x = 95; x < 125; ++x) {
            int pixel = ReadPixel(x, y);
            redPixels += pixel == red;
            // Only white ink pixels have their eight neighbours checked.
            if (pixel != white) continue;
            // Every neighbour of the ink is ink or edge, never the background.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) EXPECT_NE(ReadPixel(x + dx, y + dy), blue) << x << "," << y;
        }
    EXPECT_GT(redPixels, 20);
    // The copy drawn with edge colour 0 holds only white and blue: no red, and no black box behind
    // the glyph.
    EXPECT_EQ(ColoursIn(195, 95, 225, 125), (std::set<int>{white, blue}));
}

TEST_F(TextTest, LineFeedStartsANewLineAtTheSameX) {
    platform::DrawText(100, 100, "一\n口", 0xFFFFFF, 0);  // "一" is one stroke across the middle
    platform::DrawText(300, 100, "口", 0xFFFFFF, 0);
    // The window starts at y 112, below the single stroke of the first line, and stops at x 200,
    // before the copy at x 300, so it catches only the second line's glyph.
    Box second = InkBox(90, 112, 200, 160);
    Box alone = InkBox(290, 90, 400, 160);
    ASSERT_GE(second.right, 0);
    // The reference glyph is the same character drawn 200 px further right, so equal offsets mean
    // the new line began at the same x.
    EXPECT_EQ(second.left, alone.left - 200);
    EXPECT_EQ(second.right, alone.right - 200);
    EXPECT_GE(second.top - alone.top, 15);  // one line further down
    EXPECT_LE(second.top - alone.top, 20);
}

TEST_F(TextTest, AntialiasedFontsBlendTheirEdgesAndPlainFontsDoNot) {
    struct Case {
        platform::FontType type;
        bool blended;
    };
    for (Case c : {Case{platform::kFontNormal, false}, Case{platform::kFontAntialiasing, true},
                   Case{platform::kFontAntialiasing4x4, true}, Case{platform::kFontAntialiasing8x8, true}}) {
        SCOPED_TRACE(c.type);
        platform::ClearScreen();
        int font = platform::CreateFont("IPAゴシック", 24, 6, c.type);
        ASSERT_GT(font, 0);
        ASSERT_EQ(platform::DrawTextWithFont(50, 50, "ソラリット", 0xFFFFFF, font, 0), 0);
        std::set<int> colours = ColoursIn(40, 40, 200, 90);
        // More than two colours (black and white) means edge pixels were blended.
        EXPECT_EQ(colours.size() > 2, c.blended);
        EXPECT_TRUE(colours.count(Rgb565(0xFFFFFF)));
        platform::Flip();
    }
}

// The edge colour passed is black on a blue background, so black shows up only where an edge is
// drawn; for these fonts a black edge still counts as an edge.
TEST_F(TextTest, EdgeFontsDrawTheirEdgeEvenInBlackAndOthersNever) {
    struct Case {
        platform::FontType type;
        bool edged;
    };
    for (Case c : {Case{platform::kFontEdge, true}, Case{platform::kFontAntialiasingEdge4x4, true},
                   Case{platform::kFontAntialiasingEdge8x8, true}, Case{platform::kFontNormal, false},
                   Case{platform::kFontAntialiasing4x4, false}}) {
        SCOPED_TRACE(c.type);
        platform::ClearScreen();
        platform::DrawBox(0, 0, 300, 120, 0x0000FF, true);
        int font = platform::CreateFont("IPAゴシック", 20, 4, c.type);
        platform::DrawTextWithFont(50, 50, "メニュー", 0xFFFFFF, font, 0x000000);
        // count(0) is 1 when any black pixel is present.
        EXPECT_EQ(ColoursIn(40, 40, 200, 80).count(0) == 1, c.edged);
        platform::Flip();
    }
}

// The three fonts draw the same text 100 px apart, and every pixel of the 100 x 30 area is
// compared against both other copies.
TEST_F(TextTest, WindowsFaceNamesFallBackOnAJapaneseFace) {
    int reference = platform::CreateFont("IPAGothic", 20, 6, platform::kFontNormal);
    int windowsName = platform::CreateFont("ＭＳ ゴシック", 20, 6, platform::kFontNormal);
    int unknown = platform::CreateFont("NoSuchFaceAnywhere", 20, 6, platform::kFontNormal);
    ASSERT_GT(reference, 0);
    ASSERT_GT(windowsName, 0);
    ASSERT_GT(unknown, 0);
    platform::DrawTextWithFont(0, 0, "漢字かな", 0xFFFFFF, reference, 0);
    platform::DrawTextWithFont(0, 100, "漢字かな", 0xFFFFFF, windowsName, 0);
    platform::DrawTextWithFont(0, 200, "漢字かな", 0xFFFFFF, unknown, 0);
    int differences = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            differences += (ReadPixel(x, y) != ReadPixel(x, y + 100)) + (ReadPixel(x, y) != ReadPixel(x, y + 200));
    // Guards against all three drawing nothing, which would also give zero differences.
    EXPECT_GT(InkIn(0, 0, 100, 30), 50);
    EXPECT_EQ(differences, 0);
}

TEST_F(TextTest, LargerSizesDrawLargerText) {
    int small = platform::CreateFont("IPAGothic", 16, 6, platform::kFontNormal);
    int large = platform::CreateFont("IPAGothic", 32, 6, platform::kFontNormal);
    platform::DrawTextWithFont(0, 0, "口", 0xFFFFFF, small, 0);
    platform::DrawTextWithFont(0, 100, "口", 0xFFFFFF, large, 0);
    Box s = InkBox(0, 0, 60, 60), l = InkBox(0, 100, 60, 160);
    // A glyph drawn at 32 should be about twice as tall as one drawn at 16, within 4 px; a small
    // glyph 14 px tall lets the large one be 24 to 32 px.
    EXPECT_NEAR(l.bottom - l.top, 2 * (s.bottom - s.top), 4);
}

TEST_F(TextTest, TextIsBlendedLikeShapes) {
    platform::SetAlphaBlend(128);
    platform::DrawText(10, 10, "■", 0xFFFFFF, 0);
    std::set<int> colours = ColoursIn(0, 0, 40, 40);
    // With alpha 128, white over black gives one mid colour, so the square holds exactly two
    // values: black and a uniform blend.
    EXPECT_EQ(colours.size(), 2u);
    for (int c : colours) {
        if (c != 0) {
            EXPECT_TRUE(Near(Widen(c), 0x808080, 8));
        }
    }
}

TEST_F(TextTest, BadFontsAndTextsFail) {
    // 12345 is a handle that CreateFont never returned in this case.
    EXPECT_EQ(platform::DrawTextWithFont(0, 0, "a", 0xFFFFFF, 12345, 0), -1);
    EXPECT_EQ(platform::DrawText(0, 0, nullptr, 0xFFFFFF, 0), -1);
    EXPECT_EQ(platform::CreateFont(nullptr, 16, 6, platform::kFontNormal), -1);
    EXPECT_EQ(platform::DrawText(0, 0, "", 0xFFFFFF, 0), 0);  // nothing to draw is no failure
    // The empty text also leaves no ink.
    EXPECT_EQ(InkIn(0, 0, 50, 50), 0);
}

// Code page 932 lead bytes 0x81 to 0x9F and 0xE0 to 0xFC start two-byte characters; 0x80, 0xA0,
// the half-width kana 0xA1 to 0xDF and 0xFD upward are single bytes, and the empty string's
// terminator counts as one byte.
TEST_F(TextTest, CharByteCountFollowsCodePage932LeadBytes) {
    struct Case {
        std::string bytes;
        int count;
    };
    for (const Case& c :
         {Case{"A", 1}, Case{"\x80", 1}, Case{"\x81\x40", 2}, Case{"\x9F\x40", 2}, Case{"\xA0", 1}, Case{"\xB1", 1},
          Case{"\xDF", 1}, Case{"\xE0\x40", 2}, Case{"\xFC\x40", 2}, Case{"\xFD", 1}, Case{"", 1}}) {
        // The trace names the first byte in hex.
        EXPECT_EQ(platform::CharByteCount(c.bytes.c_str()), c.count) << std::hex << int(uint8_t(c.bytes[0]));
    }
    EXPECT_EQ(platform::CharByteCount(nullptr), -1);
}

// 3000 distinct strings, each in a different colour, exceed the 1024-entry bound, so the first
// string is pushed out and must render again to the same pixels.
TEST_F(TextTest, CacheStaysBoundedAndEvictedTextsDrawAgain) {
    platform::DrawText(300, 300, "最初の文字列", 0xFFFF00, 0);
    std::set<int> before = ColoursIn(300, 300, 420, 320);
    int beforeInk = InkIn(300, 300, 420, 320);
    for (int i = 0; i < 3000; ++i) {
        std::string text = "使い捨ての長い文字列その" + std::to_string(i);
        ASSERT_EQ(platform::DrawText(0, 0, text.c_str(), i, 0), 0);
        if (i % 100 == 0) platform::Flip();
    }
    EXPECT_LE(platform::sdl::TextCacheEntries(), 1024u);
    // 8u << 20 is 8,388,608 bytes, 8 MiB.
    EXPECT_LE(platform::sdl::TextCacheBytes(), 8u << 20);
    platform::Flip();
    platform::ClearScreen();
    platform::DrawText(300, 300, "最初の文字列", 0xFFFF00, 0);
    // The same colours and ink count as before show that redrawing an evicted text gives the same
    // picture.
    EXPECT_EQ(ColoursIn(300, 300, 420, 320), before);
    EXPECT_EQ(InkIn(300, 300, 420, 320), beforeInk);
}

}  // namespace
}  // namespace sdltest
