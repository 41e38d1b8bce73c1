// Sound effects: voices, stop, free, and a machine without a sound device.
#include <SDL_mixer.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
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
#ifndef _WIN32  // Windows's devices: PlatformContract.OnlyFilesOnADiskAreRead
    // Never waited on, never read without end.
    ASSERT_EQ(mkfifo("pipe.wav", 0644), 0);
    symlink("/dev/zero", "zero.wav");
    Deadline(5);
    EXPECT_EQ(platform::LoadSound("pipe.wav", 3), -1);
    EXPECT_EQ(platform::LoadSound("zero.wav", 3), -1);
    Deadline(0);
#endif
    EXPECT_EQ(platform::LoadSound("missing.wav", 3), -1);
    EXPECT_EQ(platform::LoadSound("notes.txt", 3), -1);
    EXPECT_EQ(platform::LoadSound("long.wav", 0), -1);
    EXPECT_EQ(platform::LoadSound(nullptr, 3), -1);
}

// An 8-bit mono WAV at the given rate, of size bytes in all.
std::string NarrowWav(std::uint32_t rate, std::uint32_t size) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    std::uint32_t samples = size - 44;
    std::string wav = "RIFF" + u32(size - 8) + "WAVEfmt " + u32(16) + std::string("\x01\0\x01\0", 4) + u32(rate) +
                      u32(rate) + std::string("\x01\0\x08\0", 4) + "data" + u32(samples);
    for (std::uint32_t i = 0; i < samples; ++i) wav += char((i * 7) & 0xFF);
    return wav;
}

// The mixer holds a sound whole in its own format: a slow, narrow WAV within
// the cap (8 kHz of 4 MiB once took 255 MiB) is refused by what its header
// says it would become, and a sound of another kind is not decoded at all,
// since its length is known only once decoded.
TEST_F(SoundTest, SoundsTooLargeOnceMixedOrOfAnotherKindAreRefused) {
    struct {
        const char* what;
        std::string bytes;
        int error;  // 0: loads
    } const cases[] = {
        {"8 kHz 8-bit mono of 4 MiB", NarrowWav(8000, 4 << 20), EFBIG},
        {"1 Hz, 1 KB", NarrowWav(1, 1000), EFBIG},
        {"8 kHz 8-bit mono of 300 KB", NarrowWav(8000, 300000), 0},
        {"an Ogg stream", std::string("OggS\0\2", 6) + std::string(4000, '\0'), EINVAL},
        {"an AIFF", "FORM" + std::string(4, '\0') + "AIFF" + std::string(4000, '\0'), EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("s.wav", c.bytes);
        errno = 0;
        int sound = platform::LoadSound("s.wav", 3);
        EXPECT_EQ(sound == -1 ? errno : 0, c.error);
        if (sound != -1) {
            EXPECT_EQ(platform::FreeSound(sound), 0);
        }
    }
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
    WriteFile("slow.wav", NarrowWav(1, 1000));
    EXPECT_EQ(platform::LoadSound("slow.wav", 3), -1);
}

}  // namespace
}  // namespace sdltest
