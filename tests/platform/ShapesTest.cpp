// Boxes, triangles, lines and blending, read back from the 16-bit back buffer.
#include "platform/SdlTest.h"

namespace sdltest {
namespace {

using platform::sdl::ReadPixel;

class ShapesTest : public SdlTest {};

TEST_F(ShapesTest, FilledBoxCoversFromFirstCornerUpToButExcludingSecond) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The reversed case names the same box from its other corners.
    for (Case c : {Case{10, 5, 485, 390}, Case{100, 100, 101, 101}, Case{485, 390, 10, 5}}) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
        platform::ClearScreen();
        ASSERT_EQ(platform::DrawBox(c.x1, c.y1, c.x2, c.y2, 0x0000FF, true), 0);
        // Bounds come from min and max, so the reversed case checks the same area: 485,390,10,5
        // gives left 10, right 485, top 5, bottom 390, and only [10, 485) x [5, 390) may be blue.
        int left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
        int top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
        EXPECT_TRUE(AreaIs(left, top, right, bottom, 0x0000FF));
        // Each of the four one-pixel strips hugging the box must stay black, which pins both the
        // inclusive first corner and the exclusive second one; for 100,100,101,101 the box is the
        // single pixel 100,100.
        EXPECT_TRUE(AreaIs(left - 1, top - 1, right + 1, top, 0));        // row above
        EXPECT_TRUE(AreaIs(left - 1, bottom, right + 1, bottom + 1, 0));  // row at y2
        EXPECT_TRUE(AreaIs(left - 1, top, left, bottom, 0));              // column before
        EXPECT_TRUE(AreaIs(right, top, right + 1, bottom, 0));            // column at x2
        platform::Flip();
    }
}

TEST_F(ShapesTest, FrameIsOnePixelInsideTheBoxEdges) {
    // The whole 960 x 720 screen is filled with a colour other than black, so a pixel the frame
    // did not touch reads as 0x112233 and cannot be mistaken for one drawn in black.
    platform::DrawBox(0, 0, 960, 720, 0x112233, true);
    // The outline lies on the outermost pixels of the filled box [10, 480) x [400, 470): rows 400
    // and 469, columns 10 and 479.
    platform::DrawBox(10, 400, 480, 470, 0xFFFFFF, false);
    EXPECT_TRUE(AreaIs(10, 400, 480, 401, 0xFFFFFF));   // top
    EXPECT_TRUE(AreaIs(10, 469, 480, 470, 0xFFFFFF));   // bottom, at y2 - 1
    EXPECT_TRUE(AreaIs(10, 400, 11, 470, 0xFFFFFF));    // left
    EXPECT_TRUE(AreaIs(479, 400, 480, 470, 0xFFFFFF));  // right, at x2 - 1
    EXPECT_TRUE(AreaIs(11, 401, 479, 469, 0x112233));   // inside untouched
    EXPECT_TRUE(AreaIs(480, 400, 481, 470, 0x112233));  // nothing at x2
    EXPECT_TRUE(AreaIs(10, 470, 480, 471, 0x112233));   // nothing at y2
}

TEST_F(ShapesTest, TranslucentFrameBlendsEveryPixelOnce) {
    // At half alpha, a pixel blended twice (where a side meets the top or bottom) comes out
    // brighter than one blended once, so any double drawing shows.
    platform::SetAlphaBlend(128);
    platform::DrawBox(10, 10, 20, 20, 0xFFFFFF, false);
    platform::DrawBox(30, 10, 31, 20, 0xFFFFFF, false);  // one pixel wide: its sides coincide
    // Pixel 15,10 lies on the top side away from the corners, so only one side can have painted
    // it.
    int once = ReadPixel(15, 10);
    for (auto [x, y] : {std::pair{10, 10}, {19, 10}, {10, 19}, {19, 19}, {10, 15}, {19, 15}, {30, 10}, {30, 15}})
        EXPECT_EQ(ReadPixel(x, y), once) << x << "," << y;
    // Half white over black is about 0x808080; after widening from 565, tolerance 8 absorbs the
    // bits the 16-bit buffer drops.
    EXPECT_TRUE(Near(Widen(once), 0x808080, 8));
}

TEST_F(ShapesTest, ShapesReachingOffTheScreenDrawTheirVisiblePart) {
    // Every shape reaches past the screen; a zero result together with the pixels read below shows
    // the visible part drawn rather than the call refused.
    EXPECT_EQ(platform::DrawTriangle(-1000, -1000, 2000, 300, 300, 3000, 0x0000FF, true), 0);
    EXPECT_EQ(platform::DrawBox(-50, -50, 10, 3, 0xFF0000, true), 0);
    EXPECT_EQ(platform::DrawBox(950, 710, 5000, 5000, 0x00FF00, true), 0);
    EXPECT_EQ(platform::DrawLine(-100, 5, 2000, 5, 0xFFFFFF, 5), 0);  // rows 3 to 7
    // The red box [-50, 10) x [-50, 3) keeps only rows 0 to 2 on screen, and the line drawn after
    // it starts at row 3, so 0,0 stays red.
    EXPECT_EQ(ReadPixel(0, 0), Rgb565(0xFF0000));
    EXPECT_EQ(ReadPixel(0, 5), Rgb565(0xFFFFFF));
    EXPECT_EQ(ReadPixel(959, 5), Rgb565(0xFFFFFF));
    EXPECT_EQ(ReadPixel(0, 15), Rgb565(0x0000FF));
    EXPECT_EQ(ReadPixel(959, 719), Rgb565(0x00FF00));
}

TEST_F(ShapesTest, TriangleCoversThePixelsWhoseCentresLieInside) {
    platform::DrawTriangle(100, 100, 200, 100, 100, 200, 0xFFFFFF, true);
    struct Case {
        int x, y;
        bool inside;
    };
    // The hypotenuse runs along x + y = 300, and a pixel counts when its centre (x + 0.5, y + 0.5)
    // lies inside: 149,149 sums to 299 and is in, 150,150 sums to 301 and is out, and 99,100 has
    // its centre left of the x = 100 leg.
    for (Case c : {Case{100, 100, true}, Case{198, 100, true}, Case{100, 198, true}, Case{149, 149, true},
                   Case{150, 150, false}, Case{200, 100, false}, Case{100, 200, false}, Case{99, 100, false},
                   Case{100, 99, false}, Case{199, 199, false}}) {
        EXPECT_EQ(ReadPixel(c.x, c.y), c.inside ? Rgb565(0xFFFFFF) : 0) << c.x << "," << c.y;
    }
}

TEST_F(ShapesTest, TwoTrianglesOfAQuadLeaveNoGapAndNoOverlap) {
    // A face of the cube's perspective view: two triangles sharing the P1-P3 diagonal.
    platform::SetAlphaBlend(128);
    platform::DrawTriangle(833, 429, 735, 497, 833, 558, 0xFFFFFF, true);
    platform::DrawTriangle(833, 429, 833, 558, 932, 497, 0xFFFFFF, true);
    // Pixel 800,497 lies in the first triangle only, so it shows what a single half-alpha pass
    // over black gives.
    int once = ReadPixel(800, 497);
    ASSERT_NE(once, 0);
    // Columns 832 and 833 flank the shared vertical edge at x = 833; a gap there would read 0, and
    // an overlap would read as a double blend.
    for (int y = 440; y < 550; ++y) {
        EXPECT_EQ(ReadPixel(832, y), once) << "y " << y;
        EXPECT_EQ(ReadPixel(833, y), once) << "y " << y;
    }
}

TEST_F(ShapesTest, TriangleOutlineIsOnePixelLines) {
    platform::DrawTriangle(100, 100, 200, 100, 100, 200, 0xFFFFFF, false);
    EXPECT_EQ(ReadPixel(150, 100), Rgb565(0xFFFFFF));
    EXPECT_EQ(ReadPixel(100, 150), Rgb565(0xFFFFFF));
    EXPECT_EQ(ReadPixel(150, 150), Rgb565(0xFFFFFF));
    EXPECT_EQ(ReadPixel(120, 120), 0);  // hollow
}

TEST_F(ShapesTest, ThickLineIsAsWideAsItsThicknessAroundTheLine) {
    struct Case {
        int x1, y1, x2, y2, thickness;
        int firstAcross, lastAcross;  // covered columns (vertical) or rows (horizontal)
    };
    // An odd thickness is centred on the line (3 at y 50 covers 49 to 51); an even one puts its
    // extra pixel before it (2 at y 60 covers 59 and 60).
    for (Case c : {Case{833, 558, 833, 693, 3, 832, 834}, Case{100, 50, 300, 50, 3, 49, 51},
                   Case{100, 60, 300, 60, 2, 59, 60}, Case{100, 70, 300, 70, 1, 70, 70}}) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.thickness << " at " << c.x1 << "," << c.y1);
        platform::ClearScreen();
        platform::DrawLine(c.x1, c.y1, c.x2, c.y2, 0xFFFFFF, c.thickness);
        bool vertical = c.x1 == c.x2;
        int middle = vertical ? (c.y1 + c.y2) / 2 : (c.x1 + c.x2) / 2;
        // Sampling at the line's middle, away from its ends, two pixels past each side must stay
        // black, so any spill shows.
        for (int across = c.firstAcross - 2; across <= c.lastAcross + 2; ++across) {
            int pixel = vertical ? ReadPixel(across, middle) : ReadPixel(middle, across);
            bool covered = across >= c.firstAcross && across <= c.lastAcross;
            EXPECT_EQ(pixel, covered ? Rgb565(0xFFFFFF) : 0) << "at " << across;
        }
        platform::Flip();
    }
}

TEST_F(ShapesTest, DiagonalLineRunsFromStartTowardsEnd) {
    platform::DrawLine(10, 10, 20, 20, 0xFFFFFF, 1);
    for (int i = 10; i < 20; ++i) EXPECT_EQ(ReadPixel(i, i), Rgb565(0xFFFFFF)) << i;
    // A 45-degree line steps one pixel on both axes at once, so the pixel beside the diagonal
    // stays black.
    EXPECT_EQ(ReadPixel(11, 10), 0);
    // A zero-length line still returns success, but draws nothing even when thick.
    EXPECT_EQ(platform::DrawLine(50, 50, 50, 50, 0xFFFFFF, 3), 0);  // no length, nothing to draw
    EXPECT_EQ(ReadPixel(50, 50), 0);
}

TEST_F(ShapesTest, AlphaBlendMixesLaterDrawingUntilReset) {
    platform::DrawBox(0, 0, 100, 100, 0x0000FF, true);
    platform::SetAlphaBlend(128);
    platform::DrawBox(0, 0, 50, 100, 0xFF0000, true);
    platform::SetAlphaBlend(0);
    platform::DrawBox(0, 0, 100, 10, 0x00FF00, true);  // fully transparent
    platform::ResetBlend();
    platform::DrawBox(60, 0, 100, 100, 0xFF0000, true);
    // Half red over blue: about 0x80007F, with tolerance 9 for 565 rounding.
    EXPECT_TRUE(Near(Widen(ReadPixel(25, 50)), 0x80007F, 9));
    // The green strip at alpha 0 changed nothing, so the top rows match the middle.
    EXPECT_EQ(ReadPixel(25, 5), ReadPixel(25, 50));
    // Column 55 lies between the half-red box and the opaque red one, so only the blue background
    // remains.
    EXPECT_EQ(ReadPixel(55, 5), Rgb565(0x0000FF));
    EXPECT_EQ(ReadPixel(80, 50), Rgb565(0xFF0000));
}

TEST_F(ShapesTest, BlendedShapesOfEveryKindMix) {
    platform::DrawBox(0, 0, 960, 720, 0xFFFFFF, true);
    platform::SetAlphaBlend(64);
    platform::DrawTriangle(100, 100, 200, 100, 100, 200, 0x000000, true);
    platform::DrawLine(300, 100, 300, 200, 0x000000, 3);
    platform::DrawLine(400, 100, 500, 100, 0x000000, 1);
    int expected = 0xBFBFBF;  // a quarter black over white
    EXPECT_TRUE(Near(Widen(ReadPixel(120, 120)), expected, 9));
    EXPECT_TRUE(Near(Widen(ReadPixel(300, 150)), expected, 9));
    EXPECT_TRUE(Near(Widen(ReadPixel(450, 100)), expected, 9));
}

TEST_F(ShapesTest, DrawingFailsWhenThePlatformIsNotRunning) {
    // With the platform stopped, every drawing call and Flip returns -1 instead of touching a
    // buffer.
    platform::Shutdown();
    EXPECT_EQ(platform::DrawBox(0, 0, 10, 10, 0xFFFFFF, true), -1);
    EXPECT_EQ(platform::DrawTriangle(0, 0, 10, 0, 0, 10, 0xFFFFFF, true), -1);
    EXPECT_EQ(platform::DrawLine(0, 0, 10, 10, 0xFFFFFF, 1), -1);
    EXPECT_EQ(platform::ClearScreen(), -1);
    EXPECT_EQ(platform::Flip(), -1);
    ASSERT_EQ(platform::Init(), 0);  // the fixture shuts it down again
}

}  // namespace
}  // namespace sdltest
