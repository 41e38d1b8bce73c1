// Keyboard and gamepad as joypad bits, the mouse log, the pointer and the
// blocking text input, fed with synthetic SDL events.
#include <cstring>
#include <string>
#include <vector>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

// Inherits SdlTest's SetUp and TearDown unchanged, so each test runs in its own temporary folder
// with the platform initialised and the event queue fresh.
class InputTest : public SdlTest {};

TEST_F(InputTest, EachKeyHasItsBit) {
    struct Case {
        SDL_Scancode key;
        int bit;
    };
    // Arrows take 0x01 to 0x08 and Z, X, C, A, S and D take 0x10 to 0x200, one bit each; Q and
    // Return map to no bit and must leave the pad at 0.
    for (Case c : {Case{SDL_SCANCODE_DOWN, 0x01}, Case{SDL_SCANCODE_LEFT, 0x02}, Case{SDL_SCANCODE_RIGHT, 0x04},
                   Case{SDL_SCANCODE_UP, 0x08}, Case{SDL_SCANCODE_Z, 0x10}, Case{SDL_SCANCODE_X, 0x20},
                   Case{SDL_SCANCODE_C, 0x40}, Case{SDL_SCANCODE_A, 0x80}, Case{SDL_SCANCODE_S, 0x100},
                   Case{SDL_SCANCODE_D, 0x200}, Case{SDL_SCANCODE_Q, 0}, Case{SDL_SCANCODE_RETURN, 0}}) {
        // Each key gets its own poll for the press and another for the release, so a held key must
        // read as its bit and a released one as 0.
        PushKey(c.key, true);
        platform::ProcessMessages();
        EXPECT_EQ(platform::GetPad(), c.bit) << SDL_GetScancodeName(c.key);
        PushKey(c.key, false);
        platform::ProcessMessages();
        EXPECT_EQ(platform::GetPad(), 0) << SDL_GetScancodeName(c.key);
    }
}

// Press and release are queued before a single poll, yet Z still reads as down once: the first
// GetPad reports it and the second, without another poll, already gives 0.
TEST_F(InputTest, TapBetweenTwoPollsReadsAsDownOnce) {
    PushKey(SDL_SCANCODE_Z, true);
    PushKey(SDL_SCANCODE_Z, false);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), platform::kPadZ);
    EXPECT_EQ(platform::GetPad(), 0);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), 0);
}

TEST_F(InputTest, HeldKeysStayDownAndCombine) {
    PushKey(SDL_SCANCODE_RIGHT, true);
    PushKey(SDL_SCANCODE_A, true);
    platform::ProcessMessages();
    // Three polls with no new events keep Right and A down, since only a key-up clears a held key.
    for (int poll = 0; poll < 3; ++poll) {
        EXPECT_EQ(platform::GetPad(), platform::kPadRight | platform::kPadA);
        platform::ProcessMessages();
    }
    // Right was already reported and drops out at once on release, while S, pressed and released
    // unseen, shows for one read: A|S, then A alone.
    PushKey(SDL_SCANCODE_RIGHT, false);
    PushKey(SDL_SCANCODE_S, true);
    PushKey(SDL_SCANCODE_S, false);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), platform::kPadA | platform::kPadS);
    EXPECT_EQ(platform::GetPad(), platform::kPadA);
}

TEST_F(InputTest, GamepadButtonsShareTheKeyboardBits) {
    struct Case {
        Uint8 button;
        int bit;
    };
    // Each button is pressed and released before one poll, as a tap, so the first read shows its
    // bit and the second 0; Start maps to no bit.
    for (Case c :
         {Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x01}, Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x02},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x04}, Case{SDL_CONTROLLER_BUTTON_DPAD_UP, 0x08},
          Case{SDL_CONTROLLER_BUTTON_A, 0x10}, Case{SDL_CONTROLLER_BUTTON_B, 0x20}, Case{SDL_CONTROLLER_BUTTON_X, 0x40},
          Case{SDL_CONTROLLER_BUTTON_Y, 0x80}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100},
          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200}, Case{SDL_CONTROLLER_BUTTON_START, 0}}) {
        PushControllerButton(c.button, true);
        PushControllerButton(c.button, false);
        platform::ProcessMessages();
        EXPECT_EQ(platform::GetPad(), c.bit) << int(c.button);
        EXPECT_EQ(platform::GetPad(), 0) << int(c.button);
    }
}

TEST_F(InputTest, MouseLogKeepsEveryPressAndReleaseOldestFirst) {
    int button, x, y, action;
    // An empty log answers -1 and leaves the outputs alone.
    EXPECT_EQ(platform::TakeMouseLog(&button, &x, &y, &action), -1);
    PushButton(SDL_BUTTON_LEFT, 10, 20, true);
    PushButton(SDL_BUTTON_LEFT, 11, 21, false);
    PushButton(SDL_BUTTON_RIGHT, 500, 400, true);
    PushButton(SDL_BUTTON_RIGHT, 501, 401, false);
    PushButton(SDL_BUTTON_MIDDLE, 959, 719, true);
    PushButton(SDL_BUTTON_X1, 1, 1, true);  // no such button in the game's log
    platform::ProcessMessages();
    struct Entry {
        int button, x, y, action;
    };
    // Left, right and middle log as 1, 2 and 4, a press as action 0 and a release as 1, in the
    // order queued; the X1 press logs nothing, so after five entries the log is empty again.
    for (Entry e : {Entry{1, 10, 20, 0}, Entry{1, 11, 21, 1}, Entry{2, 500, 400, 0}, Entry{2, 501, 401, 1},
                    Entry{4, 959, 719, 0}}) {
        ASSERT_EQ(platform::TakeMouseLog(&button, &x, &y, &action), 0);
        EXPECT_EQ(button, e.button);
        EXPECT_EQ(x, e.x);
        EXPECT_EQ(y, e.y);
        EXPECT_EQ(action, e.action);
    }
    EXPECT_EQ(platform::TakeMouseLog(&button, &x, &y, &action), -1);
}

TEST_F(InputTest, UnreadMouseLogKeepsTheNewestEntries) {
    // 300 presses with x running 0 to 299 overflow the log.
    for (int i = 0; i < 300; ++i) PushButton(SDL_BUTTON_LEFT, i, 0, true);
    platform::ProcessMessages();
    int button, x, y, action, taken = 0, first = -1;
    while (platform::TakeMouseLog(&button, &x, &y, &action) == 0) {
        if (taken++ == 0) first = x;
    }
    EXPECT_EQ(taken, 256);
    // Only the newest 256 stay, so the oldest kept has x = 300 - 256 = 44.
    EXPECT_EQ(first, 300 - 256);
}

TEST_F(InputTest, PointerFollowsMovesAndMotion) {
    int x = -1, y = -1;
    // MovePointer is read back at once by GetPointer, with no poll in between.
    ASSERT_EQ(platform::MovePointer(123, 45), 0);
    ASSERT_EQ(platform::GetPointer(&x, &y), 0);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 700;
    motion.motion.y = 600;
    SDL_PushEvent(&motion);
    platform::ProcessMessages();
    // A motion event then replaces the pointer position once it is polled.
    platform::GetPointer(&x, &y);
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, 600);
}

// ---- the text input -------------------------------------------------------------------

// Ends a text input that waits for events that never come, so a broken
// test fails instead of hanging.
Uint32 Watchdog(Uint32, void*) {
    // A quit makes the waiting text input return cancelled; returning 0 stops the timer after this
    // one call.
    PushEvent(SDL_QUIT);
    return 0;
}

class TextInputTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        // 10000 ms, well beyond any test's own events.
        watchdog = SDL_AddTimer(10000, Watchdog, nullptr);
    }
    void TearDown() override {
        // Removed before SdlTest::TearDown, so the timer cannot fire into a later test.
        SDL_RemoveTimer(watchdog);
        SdlTest::TearDown();
    }
    // Sets both scancode and keycode, the scancode looked up from the keycode in SDL's current
    // keymap.
    void Key(SDL_Keycode key) {
        PushKey(SDL_GetScancodeFromKey(key), true, key);
        PushKey(SDL_GetScancodeFromKey(key), false, key);
    }
    void Edit(const char* utf8) {
        // Composition events are turned on first, as PushText does for text events.
        SDL_EventState(SDL_TEXTEDITING, SDL_ENABLE);
        SDL_Event event{};
        event.type = SDL_TEXTEDITING;
        // Copying at most size - 1 bytes leaves the zeroed last byte, so an over-long text is cut
        // and still terminated.
        std::strncpy(event.edit.text, utf8, sizeof event.edit.text - 1);
        SDL_PushEvent(&event);
    }
    // Runs the input over the queued events; the text read back as UTF-8.
    int Input(int maxBytes, bool cancelAllowed = true) {
        // Filled with 'X' rather than zeros, so the text read back ends only where InputLine
        // writes its terminator; the 16 spare bytes keep a write just past maxBytes inside the
        // vector.
        std::vector<char> buffer(maxBytes + 16, 'X');
        // Draws the line at (25, 445), the spot FrameGoesOnFromTheBackBufferAsItWas checks.
        int result = platform::InputLine(25, 445, maxBytes, buffer.data(), cancelAllowed);
        // Converted back from Shift-JIS so the result compares with the UTF-8 literals.
        text = platform::ToUtf8(buffer.data());
        return result;
    }
    std::string text;
    SDL_TimerID watchdog = 0;
};

std::string U8(const char8_t* text) {
    // Reinterprets a u8 literal's bytes as char, since std::string cannot take a char8_t pointer.
    return reinterpret_cast<const char*>(text);
}

TEST_F(TextInputTest, TypedTextIsReturnedInShiftJisOnEnter) {
    PushText("ab");
    PushText(U8(u8"あい").c_str());
    Key(SDLK_RETURN);
    EXPECT_EQ(Input(46), platform::kInputEntered);
    EXPECT_EQ(text, U8(u8"abあい"));
}

TEST_F(TextInputTest, LimitNeverSplitsADoubleByteCharacter) {
    struct Case {
        const char8_t* typed;
        int maxBytes;
        const char8_t* kept;
    };
    // The limit counts Shift-JIS bytes: あいう needs 6, so 5 keeps あい (4); aあいう needs exactly 5 and
    // fits; あ needs 2, so 1 keeps nothing; half-width ｱｲｳｴｵ is one byte each, so 3 keeps three.
    for (Case c : {Case{u8"あいう", 5, u8"あい"}, Case{u8"aあいう", 5, u8"aあい"}, Case{u8"abcdef", 4, u8"abcd"},
                   Case{u8"あ", 1, u8""}, Case{u8"ｱｲｳｴｵ", 3, u8"ｱｲｳ"}}) {
        SCOPED_TRACE(U8(c.typed));
        PushText(U8(c.typed).c_str());
        Key(SDLK_RETURN);
        EXPECT_EQ(Input(c.maxBytes), platform::kInputEntered);
        EXPECT_EQ(text, U8(c.kept));
    }
}

TEST_F(TextInputTest, BackspaceDeletesAWholeCharacter) {
    // One Backspace removes the two-byte あ whole, leaving a; then b gives "ab".
    PushText(U8(u8"aあ").c_str());
    Key(SDLK_BACKSPACE);
    PushText("b");
    Key(SDLK_RETURN);
    EXPECT_EQ(Input(46), platform::kInputEntered);
    EXPECT_EQ(text, "ab");

    // On an empty line Backspace does nothing; 漢 is then deleted by a single Backspace and the
    // second finds the line empty again.
    Key(SDLK_BACKSPACE);  // nothing to delete
    PushText(U8(u8"漢").c_str());
    Key(SDLK_BACKSPACE);
    Key(SDLK_BACKSPACE);
    Key(SDLK_RETURN);
    EXPECT_EQ(Input(46), platform::kInputEntered);
    EXPECT_EQ(text, "");
}

TEST_F(TextInputTest, EscapeCancelsOnlyWhenAllowed) {
    PushText("abc");
    Key(SDLK_ESCAPE);
    // Escape with cancelling allowed returns kInputCancelled and an empty text, discarding "abc".
    EXPECT_EQ(Input(46, true), platform::kInputCancelled);
    EXPECT_EQ(text, "");

    PushText("abc");
    Key(SDLK_ESCAPE);
    Key(SDLK_RETURN);
    // With cancelling not allowed Escape is ignored and Return enters "abc".
    EXPECT_EQ(Input(46, false), platform::kInputEntered);
    EXPECT_EQ(text, "abc");
}

TEST_F(TextInputTest, ClosingTheWindowCancelsAndEndsTheGame) {
    PushText("abc");
    PushEvent(SDL_QUIT);
    EXPECT_EQ(Input(46), platform::kInputCancelled);
    // The quit that cancelled the input stays for ProcessMessages, which then reports -1.
    EXPECT_EQ(platform::ProcessMessages(), -1);
}

TEST_F(TextInputTest, CharactersShiftJisCannotHoldAreDropped) {
    // 😀 has no Shift-JIS form and is dropped between a and b.
    PushText(U8(u8"a😀b").c_str());
    PushText(U8(u8"①").c_str());  // in code page 932 though not in JIS X 0208
    Key(SDLK_RETURN);
    EXPECT_EQ(Input(46), platform::kInputEntered);
    EXPECT_EQ(text, U8(u8"ab①"));
}

TEST_F(TextInputTest, EnterWhileComposingBelongsToTheInputMethod) {
    // A non-empty composition is under way, so the following Return goes to the input method;
    // Edit("") ends it before the committed text arrives.
    Edit(U8(u8"かんじ").c_str());
    Key(SDLK_RETURN);  // confirms the composition, not the input
    Edit("");
    PushText(U8(u8"漢字").c_str());
    Key(SDLK_RETURN);
    EXPECT_EQ(Input(46), platform::kInputEntered);
    EXPECT_EQ(text, U8(u8"漢字"));
}

TEST_F(TextInputTest, KeysTypedIntoTheInputDoNotReachThePad) {
    PushKey(SDL_SCANCODE_Z, true, SDLK_z);
    PushText("z");
    PushKey(SDL_SCANCODE_Z, false, SDLK_z);
    Key(SDLK_RETURN);
    EXPECT_EQ(Input(46), platform::kInputEntered);
    platform::ProcessMessages();
    // The Z typed into the line leaves no bit latched in the pad afterwards.
    EXPECT_EQ(platform::GetPad(), 0);
}

TEST_F(TextInputTest, FrameGoesOnFromTheBackBufferAsItWas) {
    platform::ClearScreen();
    // A black box and a green line at y 440 to 441 form the frame the input draws over.
    platform::DrawBox(10, 400, 480, 470, 0x000000, true);
    platform::DrawBox(0, 440, 960, 441, 0x00FF00, true);
    PushText("abc");
    Key(SDLK_RETURN);
    ASSERT_EQ(Input(46), platform::kInputEntered);
    // The input drew its line over the frame; the frame is back as it was.
    EXPECT_TRUE(AreaIs(20, 445, 80, 465, 0x000000));
    EXPECT_TRUE(AreaIs(0, 440, 960, 441, 0x00FF00));
    // One Flip after drawing must rasterise exactly one new frame, and the red text must leave ink
    // where the input's line was.
    long before = platform::sdl::RasterisedFrames();
    platform::DrawText(25, 445, "abc", 0xFF0000, 0);
    platform::Flip();
    EXPECT_EQ(platform::sdl::RasterisedFrames(), before + 1);
    EXPECT_GT(InkIn(20, 445, 80, 465), 0);
}

}  // namespace
}  // namespace sdltest
