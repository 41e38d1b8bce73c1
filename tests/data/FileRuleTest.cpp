// What the game agrees to read: only a regular file, never waited on, within
// the cap of its kind, and a picture only when its header declares a size it
// can hold. The test backend goes through the same rule as the real one.
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/common/file_limits.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

using FileRule = test::GameTest;

#ifdef _WIN32
// Windows refuses a pipe by its name before opening anything: nothing to cut short.
struct NoHang {
    NoHang() {}
};
#else
// An open that would wait for a writer is cut short after a few seconds
// instead of hanging the test: it fails, with EINTR.
class NoHang {
public:
    NoHang() {
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, &previous);  // without SA_RESTART: the open returns
        alarm(5);
    }
    ~NoHang() {
        alarm(0);
        sigaction(SIGALRM, &previous, nullptr);
    }

private:
    struct sigaction previous {};
};
#endif

void WriteSized(const std::string& path, long long size) {
    test::WriteBytes(path, "");
    fs::resize_file(fs::u8path(path), static_cast<std::uintmax_t>(size));
}

// errno of opening path to read, 0 when it opened.
int OpenError(const std::string& utf8Path) {
    NoHang guard;
    errno = 0;
    std::FILE* file = platform::OpenFile(test::Sjis(utf8Path).c_str(), "rb");
    if (file == nullptr) return errno;
    platform::CloseFile(file);
    return 0;
}

TEST_F(FileRule, OnlyARegularFileWithinTheCapOfItsKindOpens) {
    struct {
        const char* what;
        const char* path;
        std::function<void(const std::string&)> place;
        int error;
    } const cases[] = {
        {"a table", "data/表.csv", [](const std::string& p) { test::WriteBytes(p, "1,2\n"); }, 0},
        {"a table at its cap", "data/表.csv", [](const std::string& p) { WriteSized(p, 1 << 20); }, 0},
        {"a table a byte over", "data/表.csv", [](const std::string& p) { WriteSized(p, (1 << 20) + 1); }, EFBIG},
        {"200 MB of table", "data/フォントリスト.csv", [](const std::string& p) { WriteSized(p, 200LL << 20); }, EFBIG},
        {"an INI file over its cap", "data/設定.ini", [](const std::string& p) { WriteSized(p, (256 << 10) + 1); },
         EFBIG},
        {"another file over its cap", "data/結果.txt", [](const std::string& p) { WriteSized(p, (1 << 20) + 1); },
         EFBIG},
#ifndef _WIN32  // pipes and links are Linux's; Windows's devices: PlatformContract.OnlyFilesOnADiskAreRead
        {"a named pipe", "data/設定.ini",
         [](const std::string& p) { ASSERT_EQ(mkfifo(fs::u8path(p).c_str(), 0644), 0); }, ENXIO},
        {"a link to /dev/zero", "data/操作マクロ.csv",
         [](const std::string& p) { fs::create_symlink("/dev/zero", fs::u8path(p)); }, ENXIO},
        {"a link to a table", "data/表.csv",
         [](const std::string& p) {
             test::WriteBytes("data/real.csv", "1\n");
             fs::create_symlink(fs::absolute("data/real.csv"), fs::u8path(p));
         },
         0},
#endif
        {"a folder", "data/色情報.csv", [](const std::string& p) { fs::create_directories(fs::u8path(p)); }, EISDIR},
        {"nothing", "data/無い.csv", [](const std::string&) {}, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("data");
        fs::create_directory("data");
        c.place(c.path);
        EXPECT_EQ(OpenError(c.path), c.error);
    }
}

std::string Png(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR") {
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0D", 12);
    png += chunk;
    for (std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((side >> shift) & 0xFF);
    return png + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

std::string Bmp(std::uint32_t headerSize, std::int32_t width, std::int32_t height) {
    std::string bmp = "BM" + std::string(12, '\0');
    auto put = [&bmp](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(headerSize, 4);
    int side = headerSize == 12 ? 2 : 4;
    put(static_cast<std::uint32_t>(width), side);
    put(static_cast<std::uint32_t>(height), side);
    return bmp + std::string(32, '\0');
}

// The sides a header declares, checked before any decoder sees the picture:
// a few dozen bytes must not make the game allocate gigabytes.
TEST_F(FileRule, APictureIsRefusedByTheSizeItsHeaderDeclares) {
    struct {
        const char* what;
        std::string bytes;
        int error;  // 0: loads
    } const cases[] = {
        {"PNG 960 x 720", Png(960, 720), 0},
        {"PNG 2048 x 2048", Png(2048, 2048), 0},
        {"PNG 2049 x 1", Png(2049, 1), EFBIG},
        {"PNG 30000 x 30000", Png(30000, 30000), EFBIG},
        {"PNG 4294967295 high", Png(1, 0xFFFFFFFF), EFBIG},
        {"PNG 0 wide", Png(0, 5), EFBIG},
        {"PNG whose first chunk is not its header", Png(1, 1, "IDAT"), EINVAL},
        {"PNG cut in its header", Png(1, 1).substr(0, 20), EINVAL},
        {"BMP 430 x 280", Bmp(40, 430, 280), 0},
        {"BMP 30000 wide", Bmp(40, 30000, 10), EFBIG},
        {"BMP top row first, 30000 high", Bmp(40, 10, -30000), EFBIG},
        {"BMP with the lowest height", Bmp(124, 10, INT32_MIN), EFBIG},
        {"BMP of the oldest header, 5000 wide", Bmp(12, 5000, 10), EFBIG},
        {"a stand-in too short to tell", "BM stand-in", 0},  // left to the decoder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteBytes("data/絵.png", c.bytes);
        errno = 0;
        int picture = platform::LoadPicture(test::Sjis("data/絵.png").c_str());
        EXPECT_EQ(picture == -1 ? errno : 0, c.error);
        if (picture != -1) platform::FreePicture(picture);
    }
}

// The header of a WAV with no samples behind it: format chunk, then the
// chunks between, then the data chunk declaring dataSize bytes.
std::string Wav(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                std::uint32_t dataSize, const std::string& between = "") {
    auto put = [](std::uint32_t value, int bytes) {
        std::string b;
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((value >> (8 * i)) & 0xFF);
        return b;
    };
    std::string format = put(encoding, 2) + put(channels, 2) + put(rate, 4) + put(rate * channels * bits / 8, 4) +
                         put(channels * bits / 8, 2) + put(bits, 2);
    if (encoding == 0xFFFE) format += put(22, 2) + put(bits, 2) + put(3, 4) + put(1, 2) + std::string(14, '\x10');
    std::string chunks = "fmt " + put(format.size(), 4) + format + between + "data" + put(dataSize, 4);
    return "RIFF" + put(4 + chunks.size() + dataSize, 4) + "WAVE" + chunks;
}

// What a sound costs once the mixer has widened it to its own format, told by
// the header before anything decodes it: an 8 kHz WAV of 4 MiB once took the
// game 255 MiB. Only what the header makes certain is let through.
TEST_F(FileRule, ASoundIsRefusedByTheSizeItsHeaderMakesOnceMixed) {
    using namespace platform::detail;
    const MixerFormat game = kGameMixer;
    const MixerFormat float48k{48000, 2, 4};
    const long long limit = kMaxDecodedSound;
    std::string pcm = Wav(1, 2, 44100, 16, 4000);
    struct {
        const char* what;
        std::string bytes;
        MixerFormat mixer;
        long long size;  // -1: not told
        int error;       // of the check; 0: allowed
    } const cases[] = {
        {"44.1 kHz stereo, 1000 frames", pcm, game, 4000, 0},
        {"the same for a 48 kHz float mixer", pcm, float48k, 8708, 0},  // 1000 x 2 x 4 x 48000 / 44100, rounded up
        {"22.05 kHz mono, 2205 frames", Wav(1, 1, 22050, 16, 4410), game, 17640, 0},
        {"exactly at the limit", Wav(1, 2, 44100, 16, 16 << 20), game, limit, 0},
        {"a frame over it", Wav(1, 2, 44100, 16, (16 << 20) + 4), game, limit + 4, EFBIG},
        {"8 kHz 8-bit mono of 4 MiB", Wav(1, 1, 8000, 8, (4 << 20) - 44), game, 92483433, EFBIG},
        {"8 kHz 8-bit mono of 100 KB", Wav(1, 1, 8000, 8, 100000), game, 2205000, 0},
        {"a rate of 1 Hz", Wav(1, 1, 1, 8, 1000), game, 176400000, EFBIG},
        {"a data chunk declaring 4 GB", Wav(1, 2, 44100, 16, 0xFFFFFFF0), game, 0xFFFFFFF0, EFBIG},
        {"IMA ADPCM: four bits a sample", Wav(0x11, 1, 44100, 4, 3 << 20), game, 24 << 20, EFBIG},
        {"24-bit samples, three bytes each", Wav(1, 1, 44100, 24, 3000), game, 4000, 0},
        {"extensible holding PCM", Wav(0xFFFE, 2, 44100, 16, 4000), game, 4000, 0},
        {"an odd chunk and its pad before the data", Wav(1, 2, 44100, 16, 4000, std::string("LIST\3\0\0\0abc\0", 12)),
         game, 4000, 0},
        {"an encoding not decoded (MP3 in a WAV)", Wav(0x55, 2, 44100, 0, 4000), game, -1, EINVAL},
        {"a rate of 0", Wav(1, 2, 0, 16, 4000), game, -1, EINVAL},
        {"no channels", Wav(1, 0, 44100, 16, 4000), game, -1, EINVAL},
        {"cut inside its format chunk", pcm.substr(0, 30), game, -1, EINVAL},
        {"the RIFF header alone", pcm.substr(0, 12), game, -1, EINVAL},
        {"samples before their format", "RIFF" + std::string(4, '\0') + "WAVE" + pcm.substr(36, 8) + pcm.substr(12, 24),
         game, -1, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errno = 0;
        EXPECT_EQ(DecodedSoundSize(c.bytes, c.mixer), c.size);
        errno = 0;
        bool allowed = SoundHeaderAllowed(c.bytes, c.mixer);
        EXPECT_EQ(allowed ? 0 : errno, c.error);
    }
}

// Bytes of another kind are no WAV: their length cannot be told without
// decoding them, and the real backend refuses them; the test backend, which
// decodes nothing, takes them as stand-ins.
TEST_F(FileRule, OnlyAWavHasItsDecodedSizeTold) {
    using namespace platform::detail;
    for (const std::string& bytes : {std::string("OggS\0\2", 6) + std::string(40, '\0'), std::string("RIFF"),
                                     std::string("RIFF\0\0\0\0AVI LIST"), std::string()}) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(SoundFormatOf(bytes), SoundFormat::kUnknown);
        errno = 0;
        EXPECT_EQ(DecodedSoundSize(bytes, kGameMixer), -1);
        EXPECT_EQ(errno, EINVAL);
        EXPECT_TRUE(SoundHeaderAllowed(bytes, kGameMixer));
    }
    test::WriteBytes("data/low.wav", Wav(1, 1, 1, 8, 1000) + std::string(1000, '\x80'));
    errno = 0;
    EXPECT_EQ(platform::LoadSound("data/low.wav", 1), -1);
    EXPECT_EQ(errno, EFBIG);
}

// Pictures, sounds and the copies of award pictures keep the rule too.
TEST_F(FileRule, PicturesSoundsAndCopiesAreReadUnderTheRule) {
    fs::create_directory("data");
#ifndef _WIN32
    ASSERT_EQ(mkfifo("data/pipe.wav", 0644), 0);
    fs::create_symlink("/dev/zero", "data/zero.bmp");
#endif
    WriteSized("data/large.wav", (4 << 20) + 1);
    WriteSized("data/large.bmp", (16 << 20) + 1);
    test::WriteBytes("data/small.wav", "RIFF");
    NoHang guard;
#ifdef _WIN32
    const char* const sounds[] = {"data/large.wav"};
    const char* const pictures[] = {"data/large.bmp"};
#else
    const char* const sounds[] = {"data/pipe.wav", "data/large.wav"};
    const char* const pictures[] = {"data/zero.bmp", "data/large.bmp"};
#endif
    for (const char* path : sounds) {
        SCOPED_TRACE(path);
        EXPECT_EQ(platform::LoadSound(path, 1), -1);
        EXPECT_EQ(platform::CopyFile(path, "data/copy"), -1);
        EXPECT_FALSE(test::Exists("data/copy")) << "no half copy left";
    }
    for (const char* path : pictures) {
        SCOPED_TRACE(path);
        EXPECT_EQ(platform::LoadPicture(path), -1);
        EXPECT_EQ(platform::CopyFile(path, "data/copy.bmp"), -1);
        EXPECT_FALSE(test::Exists("data/copy.bmp"));
    }
    EXPECT_NE(platform::LoadSound("data/small.wav", 1), -1);
    EXPECT_EQ(platform::CopyFile("data/small.wav", "data/copy.wav"), 0);
    EXPECT_EQ(test::ReadBytes("data/copy.wav"), "RIFF");
}

// The files a fuzz target keeps in memory meet the same caps.
TEST_F(FileRule, FilesInMemoryMeetTheSameCaps) {
    fake::UseMemoryFiles(true);
    ASSERT_EQ(platform::MakeDirectory("data"), 0);
    std::FILE* file = platform::OpenFile("data/t.csv", "wb");
    ASSERT_NE(file, nullptr);
    std::string text((1 << 20) + 1, '1');
    ASSERT_EQ(platform::WriteBlock(file, text.data(), text.size()), 1u);
    platform::CloseFile(file);
    errno = 0;
    EXPECT_EQ(platform::OpenFile("data/t.csv", "rb"), nullptr);
    EXPECT_EQ(errno, EFBIG);
    fake::UseMemoryFiles(false);
}

}  // namespace
