// The platform wrappers report a failure under their own file, then the caller adds its line.
#include <functional>
#include <string>
#include <vector>

#include "data/マウス.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/画像.h"
#include "data/音.h"
#include "support/GameTest.h"

namespace {

using Wrappers = test::GameTest;

// Pairs the fake platform operation that is forced to fail with the wrapper file expected in the
// report and a call that returns true only on success. Calls that give a handle or a count become
// a bool by comparing with -1.
struct WrapperCase {
    const char* operation;  // the platform operation made to fail
    const char* file;       // the wrapper's source file
    std::function<bool()> call;
};

TEST_F(Wrappers, EachFailureIsReportedUnderTheWrappersFile) {
    test::WriteBytes("p.png", "x");
    test::WriteBytes("s.wav", "x");
    // The picture and the sound are loaded before any failure is armed, so the draw, play and free
    // cases get a live handle. Those lambdas capture the handles by value. GetPointer captures x
    // and y by reference because it writes to them.
    int picture = platform::LoadPicture("p.png");
    int sound = platform::LoadSound("s.wav", 3);
    int x, y;
    const WrapperCase cases[] = {
        {"DrawBox", "図形.cpp", [] { return DrawFilledRectangle(0, 0, 1, 1, 0); }},
        {"DrawBox", "図形.cpp", [] { return DrawRectangleFrame(0, 0, 1, 1, 0); }},
        {"DrawTriangle", "図形.cpp", [] { return DrawFilledTriangle(0, 0, 1, 1, 0, 1, 0); }},
        {"DrawLine", "図形.cpp", [] { return DrawThickLine(0, 0, 1, 1, 0, 3); }},
        {"DrawText", "文字.cpp", [] { return DrawPlainText(0, 0, "a", 0); }},
        {"DrawTextWithFont", "文字.cpp", [] { return DrawFontText(0, 0, "a", 0, 1, 0); }},
        {"CharByteCount", "文字.cpp", [] { return GetCharByteCount("a") != -1; }},
        {"CreateFont", "文字.cpp", [] { return MakeFont("f", 16, 3, platform::kFontNormal) != -1; }},
        {"LoadPicture", "画像.cpp", [] { return LoadPicture("p.png") != -1; }},
        {"DrawPicture", "画像.cpp", [=] { return DrawPicture(0, 0, picture); }},
        {"FreePicture", "画像.cpp", [=] { return FreePicture(picture); }},
        {"SetAlphaBlend", "画像.cpp", [] { return BeginTranslucent(100); }},
        {"ResetBlend", "画像.cpp", [] { return EndTranslucent(); }},
        {"GetPointer", "マウス.cpp", [&] { return GetPointer(x, y); }},
        {"MovePointer", "マウス.cpp", [] { return MovePointer(1, 2); }},
        {"LoadSound", "音.cpp", [] { return LoadEffect("s.wav") != -1; }},
        {"PlaySound", "音.cpp", [=] { return PlayEffect(sound); }},
        {"IsSoundPlaying", "音.cpp", [=] { return IsEffectPlaying(sound) != -1; }},
        {"StopSound", "音.cpp", [=] { return StopEffect(sound); }},
        {"FreeSound", "音.cpp", [=] { return FreeEffect(sound); }},
    };
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // Reports are cleared each round, so the chain holds only what this case produced.
        fake::ClearReports();
        fake::FailCall(c.operation);
        EXPECT_FALSE(c.call());
        // The chain must be exactly one entry naming the wrapper's file. A wrapper that reported
        // twice, or a report from another layer, would make it longer and fail.
        EXPECT_EQ(test::ReportChain(), std::vector<std::string>{std::string("NGを取得しました @ ") + c.file});
    }
}

TEST_F(Wrappers, MissingFilesFailToLoad) {
    // Neither file exists, so both loads return -1. The chain lists the two wrapper reports in
    // call order, image before sound.
    EXPECT_EQ(LoadPicture("none.png"), -1);
    EXPECT_EQ(LoadEffect("none.wav"), -1);
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 画像.cpp", "NGを取得しました @ 音.cpp"}));
}

TEST_F(Wrappers, CharacterLengthFollowsCodePage932) {
    EXPECT_EQ(GetCharByteCount("a"), 1);
    // The text goes through test::Sjis so the bytes are code page 932. Hiragana and kanji take two
    // bytes; ASCII and half-width katakana take one.
    EXPECT_EQ(GetCharByteCount(test::Sjis("あ").c_str()), 2);
    EXPECT_EQ(GetCharByteCount(test::Sjis("ｱ").c_str()), 1);  // half-width katakana is one byte
    EXPECT_EQ(GetCharByteCount(test::Sjis("漢").c_str()), 2);
}

TEST_F(Wrappers, TranslucentDrawingIsMarkedInTheLog) {
    ASSERT_TRUE(BeginTranslucent(100));
    ASSERT_TRUE(DrawFilledRectangle(1, 2, 3, 4, 0xFFFFFF));
    ASSERT_TRUE(EndTranslucent());
    ASSERT_TRUE(DrawRectangleFrame(1, 2, 3, 4, 0x00FF00));
    // The log shows the blend state carried into later draws. The filled box drawn while
    // translucent carries "alpha 100", and the frame drawn after EndTranslucent carries no alpha.
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{"blend 100", "box 1 2 3 4 #FFFFFF fill alpha 100", "blend off",
                                                         "box 1 2 3 4 #00FF00 frame"}));
}

}  // namespace
