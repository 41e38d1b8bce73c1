// Session recording and replay in the real backend: what the game read
// while recording (pad, mouse log, pointer, clock, random numbers, text
// input, clipboard), it reads again while replaying, frame for frame,
// whatever the real keyboard and mouse do meanwhile.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

class SessionTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        platform::Shutdown();  // sessions start before Init
    }

    // Runs frames as a game does (the player's events, message processing,
    // then the questions) until the window closes; what the game was told,
    // one line per answer.
    std::vector<std::string> Run(const std::function<void(int, bool)>& player, bool recording, int frames) {
        std::vector<std::string> seen;
        EXPECT_EQ(platform::Init(), 0);
        auto note = [&seen](const std::string& what) { seen.push_back(what); };
        int x, y;
        platform::GetPointer(&x, &y);
        note("start pointer " + std::to_string(x) + "," + std::to_string(y) + " clock " +
             std::to_string(platform::GetMilliseconds()));
        for (int frame = 1; frame <= frames; ++frame) {
            player(frame, recording);
            if (platform::ProcessMessages() == -1) {
                note("closed at " + std::to_string(frame));
                break;
            }
            note("pad " + std::to_string(platform::GetPad()) + " " + std::to_string(platform::GetPad()));
            int button, action;
            while (platform::TakeMouseLog(&button, &x, &y, &action) == 0)
                note("mouse " + std::to_string(button) + " " + std::to_string(action) + " " + std::to_string(x) + "," +
                     std::to_string(y));
            platform::GetPointer(&x, &y);
            note("pointer " + std::to_string(x) + "," + std::to_string(y));
            note("clock " + std::to_string(platform::GetMilliseconds()) + " random " +
                 std::to_string(platform::GetRandom(1000)));
            if (frame == 4) platform::MovePointer(300, 400);  // the game moves the pointer
            if (frame == 5) {
                if (recording) {  // typed while the input is open
                    PushText("ab");
                    PushButton(SDL_BUTTON_RIGHT, 7, 8, true);  // a click while typing, seen after the input
                    PushKey(SDL_GetScancodeFromKey(SDLK_RETURN), true, SDLK_RETURN);
                }
                char text[32] = {};
                int result = platform::InputLine(25, 445, 20, text, true);
                note("input " + std::to_string(result) + " " + text);
                note("pad after input " + std::to_string(platform::GetPad()));
            }
            int key = -1;
            if (platform::TakeCapturedKey(&key) == 0) {
                note("captured key " + std::to_string(key));
                platform::EndKeyCapture();
            }
            if (frame == 7) {
                std::string text;
                note("paste " + std::to_string(platform::GetClipboardText(&text)) + " " + text);
                note("copy " + std::to_string(platform::SetClipboardText("R U")));
                platform::BeginKeyCapture();  // the settings panel waits for a new key
            }
        }
        platform::Shutdown();
        return seen;
    }

    std::string file = "session.txt";
};

// The player of the recording: keys, clicks, a pointer move, typing, a slow
// frame, a key caught for a key binding.
void Player(int frame, bool recording) {
    if (!recording) {
        // The real keyboard and mouse during a replay change nothing.
        PushKey(SDL_SCANCODE_Z, true);
        PushButton(SDL_BUTTON_RIGHT, 1, 2, false);
        return;
    }
    switch (frame) {
        case 2:
            PushKey(SDL_SCANCODE_RIGHT, true);
            PushKey(SDL_SCANCODE_A, true);
            PushKey(SDL_SCANCODE_A, false);  // a tap between two frames
            break;
        case 3:
            PushKey(SDL_SCANCODE_RIGHT, false);
            PushButton(SDL_BUTTON_LEFT, 100, 200, true);
            PushButton(SDL_BUTTON_LEFT, 110, 210, false);
            break;
        case 4:
            usleep(300000);  // a slow frame: the clock jumps
            break;
        case 7:
            SDL_SetClipboardText("F R");
            break;
        case 8:
            PushKey(SDL_SCANCODE_Q, true);  // caught for a key binding
            PushKey(SDL_SCANCODE_Q, false);
            break;
        case 9:
            PushEvent(SDL_QUIT);
            break;
    }
}

TEST_F(SessionTest, AReplayReadsWhatTheRecordingRead) {
    std::string error;
    ASSERT_TRUE(platform::StartRecording(file.c_str(), "test", error)) << error;
    std::vector<std::string> recorded = Run(Player, true, 20);
    ASSERT_EQ(platform::FinishSession(error), 0) << error;
    ASSERT_EQ(recorded.back(), "closed at 9");
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), "captured key 20"), recorded.end());  // Q

    bool mismatch = true;
    ASSERT_TRUE(platform::StartReplay(file.c_str(), true, error, &mismatch)) << error;
    EXPECT_FALSE(mismatch);
    std::vector<std::string> replayed = Run(Player, false, 20);
    EXPECT_EQ(platform::FinishSession(error), 0) << error;
    EXPECT_EQ(replayed, recorded);

    std::string text = ReadFile(file);
    EXPECT_EQ(text.rfind("solarit-recording 1\n# test\nseed ", 0), 0u) << text;
    EXPECT_NE(text.find(" clock "), std::string::npos) << "the slow frame moved the clock: " << text;
    EXPECT_NE(text.find(" input entered \"ab\"\n+0 mouse right press 7 8\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" paste \"F R\"\n+0 copy ok\n"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 14), " close\n+0 end\n") << text;
}

TEST_F(SessionTest, AReplayThatLeavesTheRecordedCourseFails) {
    std::string error;
    ASSERT_TRUE(platform::StartRecording(file.c_str(), "", error)) << error;
    Run(Player, true, 20);
    ASSERT_EQ(platform::FinishSession(error), 0) << error;

    // A game that asks for the clipboard where the recording holds a text input.
    ASSERT_TRUE(platform::StartReplay(file.c_str(), true, error, nullptr)) << error;
    EXPECT_EQ(platform::Init(), 0);
    for (int frame = 1; frame <= 4; ++frame) ASSERT_EQ(platform::ProcessMessages(), 0);
    ASSERT_EQ(platform::ProcessMessages(), 0);
    std::string text;
    EXPECT_EQ(platform::GetClipboardText(&text), -1);
    EXPECT_EQ(platform::ProcessMessages(), -1) << "the game is stopped";
    platform::Shutdown();
    EXPECT_EQ(platform::FinishSession(error), -1);
    EXPECT_EQ(error, "frame 5: the game asks for the clipboard's text, which the recording does not hold here");

    // A game that ends before the recording does.
    ASSERT_TRUE(platform::StartReplay(file.c_str(), true, error, nullptr)) << error;
    EXPECT_EQ(platform::Init(), 0);
    ASSERT_EQ(platform::ProcessMessages(), 0);
    platform::Shutdown();
    EXPECT_EQ(platform::FinishSession(error), -1);
    EXPECT_EQ(error.rfind("the game ended at frame 1 with the recording still going", 0), 0u) << error;
}

TEST_F(SessionTest, ARecordingCutShortIsReplayedToItsLastEvent) {
    std::string error;
    ASSERT_TRUE(platform::StartRecording(file.c_str(), "", error)) << error;
    std::vector<std::string> recorded = Run(Player, true, 20);
    ASSERT_EQ(platform::FinishSession(error), 0) << error;
    std::string text = ReadFile(file);
    text = text.substr(0, text.find(" paste "));
    text = text.substr(0, text.rfind('\n') + 1);  // as a crash at frame 7 leaves it
    WriteFile(file, text);

    ASSERT_TRUE(platform::StartReplay(file.c_str(), true, error, nullptr)) << error;
    std::vector<std::string> replayed = Run([](int, bool) {}, false, 20);
    EXPECT_EQ(platform::FinishSession(error), 0) << error;
    // The last event left is the text input's, in frame 5.
    ASSERT_EQ(replayed.back(), "closed at 6");
    replayed.pop_back();
    EXPECT_EQ(replayed, std::vector<std::string>(recorded.begin(), recorded.begin() + replayed.size()));
}

TEST_F(SessionTest, UnreadableRecordingsAreRefusedBeforeTheGameStarts) {
    std::string error;
    bool mismatch = false;
    EXPECT_FALSE(platform::StartReplay("missing.txt", true, error, &mismatch));
    EXPECT_EQ(error, "missing.txt: No such file or directory");
    WriteFile(file, "solarit-recording 7\nseed 1\n");
    EXPECT_FALSE(platform::StartReplay(file.c_str(), true, error, &mismatch));
    EXPECT_TRUE(mismatch);
    EXPECT_EQ(error, "session.txt: line 1: the recording is of format version 7; this game replays version 1");
    EXPECT_FALSE(platform::StartRecording("no/such/folder/r.txt", "", error));
    EXPECT_EQ(platform::FinishSession(error), 0) << "no session ran";
}

// The recording is written beside its file and takes the file's place only
// when the game has run: a session that never started leaves an older file as
// it was, and a temporary already in the way is never written over.
TEST_F(SessionTest, ARecordingReplacesItsFileOnlyOnceTheGameHasRun) {
    std::string error;
    WriteFile(file, "older recording");
    ASSERT_TRUE(platform::StartRecording(file.c_str(), "", error)) << error;
    EXPECT_EQ(ReadFile(file), "older recording");
    EXPECT_EQ(platform::FinishSession(error), 0) << "the game never started";
    EXPECT_EQ(ReadFile(file), "older recording");
    EXPECT_FALSE(std::ifstream(file + ".part").good());

    ASSERT_TRUE(platform::StartRecording(file.c_str(), "", error)) << error;
    EXPECT_TRUE(std::ifstream(file + ".part").good());
    Run(Player, true, 20);
    EXPECT_EQ(platform::FinishSession(error), 0) << error;
    EXPECT_EQ(ReadFile(file).rfind("solarit-recording 1\n", 0), 0u);
    EXPECT_FALSE(std::ifstream(file + ".part").good());

    WriteFile(file + ".part", "cut short by a kill");
    EXPECT_FALSE(platform::StartRecording(file.c_str(), "", error));
    EXPECT_EQ(error.substr(error.rfind('/') + 1),
              file + ".part is in the way (a recording cut short?): move it away first");
    EXPECT_EQ(ReadFile(file + ".part"), "cut short by a kill");
}

// A clipboard text longer than the game takes is read as too long, recorded
// so, and replayed so: the recording never holds a text the replay refuses.
TEST_F(SessionTest, AClipboardTextTooLongIsRecordedAndReplayedAsSuch) {
    auto paste = [](int frame, bool recording) {
        if (recording && frame == 1) SDL_SetClipboardText(std::string(platform::kClipboardLimit + 1, 'R').c_str());
        if (recording && frame == 2) SDL_SetClipboardText(std::string(platform::kClipboardLimit, 'U').c_str());
        if (recording && frame == 3) PushEvent(SDL_QUIT);
    };
    auto run = [&paste](bool recording) {
        std::vector<std::string> seen;
        EXPECT_EQ(platform::Init(), 0);
        for (int frame = 1; frame <= 5; ++frame) {
            paste(frame, recording);
            if (platform::ProcessMessages() == -1) break;
            std::string text;
            int result = platform::GetClipboardText(&text);
            seen.push_back(std::to_string(result) + " " + std::to_string(text.size()));
        }
        platform::Shutdown();
        return seen;
    };
    std::string error;
    ASSERT_TRUE(platform::StartRecording(file.c_str(), "", error)) << error;
    std::vector<std::string> recorded = run(true);
    ASSERT_EQ(platform::FinishSession(error), 0) << error;
    EXPECT_EQ(recorded, (std::vector<std::string>{"1 0", "0 65536"}));
    EXPECT_NE(ReadFile(file).find(" paste too-long\n"), std::string::npos);
    ASSERT_TRUE(platform::StartReplay(file.c_str(), true, error, nullptr)) << error;
    EXPECT_EQ(run(false), recorded);
    EXPECT_EQ(platform::FinishSession(error), 0) << error;
}

}  // namespace
}  // namespace sdltest
