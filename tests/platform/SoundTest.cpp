// Sound effects: voices, stop, free, and a machine without a sound device.
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

class SoundTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        WriteWav("long.wav", 3000);
        WriteWav("short.wav", 30);
        WriteFile("notes.txt", "not a sound");
    }
};

TEST_F(SoundTest, PlayStopAndQuery) {
    int sound = platform::LoadSound("long.wav", 3);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(platform::IsSoundPlaying(sound), 0);
    EXPECT_EQ(platform::PlaySound(sound), 0);
    EXPECT_EQ(platform::IsSoundPlaying(sound), 1);
    EXPECT_EQ(platform::StopSound(sound), 0);
    EXPECT_EQ(platform::IsSoundPlaying(sound), 0);
}

TEST_F(SoundTest, EachEffectSoundsUpToItsVoicesAtOnceOnItsOwnChannels) {
    int turn = platform::LoadSound("long.wav", 3);
    int clear = platform::LoadSound("long.wav", 3);
    platform::PlaySound(clear);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(platform::PlaySound(turn), 0);
    EXPECT_EQ(Mix_Playing(-1), 4);  // three of turn, and clear untouched
    EXPECT_EQ(platform::StopSound(turn), 0);
    EXPECT_EQ(platform::IsSoundPlaying(turn), 0);
    EXPECT_EQ(platform::IsSoundPlaying(clear), 1);
}

TEST_F(SoundTest, ShortSoundEndsByItself) {
    int sound = platform::LoadSound("short.wav", 3);
    platform::PlaySound(sound);
    for (int wait = 0; wait < 100 && platform::IsSoundPlaying(sound) == 1; ++wait) SDL_Delay(20);
    EXPECT_EQ(platform::IsSoundPlaying(sound), 0);
}

TEST_F(SoundTest, FreedSoundIsGoneAndItsChannelsServeTheNext) {
    int first = platform::LoadSound("long.wav", 3);
    platform::PlaySound(first);
    EXPECT_EQ(platform::FreeSound(first), 0);
    EXPECT_EQ(platform::FreeSound(first), -1);
    EXPECT_EQ(platform::PlaySound(first), -1);
    EXPECT_EQ(platform::IsSoundPlaying(first), -1);
    EXPECT_EQ(platform::StopSound(first), -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    int second = platform::LoadSound("long.wav", 3);
    for (int i = 0; i < 3; ++i) platform::PlaySound(second);
    EXPECT_EQ(Mix_Playing(-1), 3);
    EXPECT_EQ(Mix_AllocateChannels(-1), 3);
}

TEST_F(SoundTest, LoadingFailsForWhatIsNotASound) {
    EXPECT_EQ(platform::LoadSound("missing.wav", 3), -1);
    EXPECT_EQ(platform::LoadSound("notes.txt", 3), -1);
    EXPECT_EQ(platform::LoadSound("long.wav", 0), -1);
    EXPECT_EQ(platform::LoadSound(nullptr, 3), -1);
}

// Without any sound device: a failed device is replaced by a silent one, or
// sounds stay silent altogether; either way the game runs.
class NoSoundDeviceTest : public SdlTest {
protected:
    void SetUp() override {
        const char* old = SDL_getenv("SDL_AUDIODRIVER");
        saved = old ? old : "";
        SDL_setenv("SDL_AUDIODRIVER", "no-such-device", 1);
        SdlTest::SetUp();
        WriteWav("effect.wav", 3000);
        WriteFile("notes.txt", "not a sound");
    }
    void TearDown() override {
        SdlTest::TearDown();
        platform::sdl::SetAudioFallback(true);
        SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    }
    std::string saved;
};

TEST_F(NoSoundDeviceTest, DummyDeviceStandsIn) {
    EXPECT_TRUE(platform::sdl::IsAudioOpen());
    int sound = platform::LoadSound("effect.wav", 3);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(platform::PlaySound(sound), 0);
}

TEST_F(NoSoundDeviceTest, WithoutAnyDeviceSoundsAreSilentButStillChecked) {
    platform::Shutdown();
    platform::sdl::SetAudioFallback(false);
    ASSERT_EQ(platform::Init(), 0);
    ASSERT_FALSE(platform::sdl::IsAudioOpen());
    int sound = platform::LoadSound("effect.wav", 3);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(platform::PlaySound(sound), 0);
    EXPECT_EQ(platform::IsSoundPlaying(sound), 0);
    EXPECT_EQ(platform::StopSound(sound), 0);
    EXPECT_EQ(platform::FreeSound(sound), 0);
    EXPECT_EQ(platform::IsSoundPlaying(sound), -1);
    EXPECT_EQ(platform::LoadSound("missing.wav", 3), -1);
    EXPECT_EQ(platform::LoadSound("notes.txt", 3), -1);
}

}  // namespace
}  // namespace sdltest
