// What the game agrees to read, the same for both backends: only a regular
// file (never a pipe, a device or a folder, and never waiting for one to
// open), no larger than the cap of its kind, checked on the opened file
// before a byte is read; and a picture only when its header declares a size
// the game can hold, checked before anything decodes it. A folder of data
// files is often copied and shared, so any of them may be hostile.
//
// The one step that differs between systems, opening a regular file without
// blocking and telling its size, is OpenRegularFile (files_impl.h); the rest
// of the rule lives here.
#pragma once

#include <cstdio>
#include <string>

namespace platform::detail {

enum class FileKind {
    kTable,    // .csv: tables, lists and saves
    kIni,      // .ini: menus, layouts, the sound list, the settings, the offer
    kPicture,  // .png, .bmp
    kSound,    // .wav (.ogg is held to the same cap, but only a WAV is decoded)
    kFont,     // the font files fontconfig names
    kOther,    // anything else the game reads
};

constexpr long long kTableCap = 1LL << 20;
constexpr long long kIniCap = 256LL << 10;
constexpr long long kPictureCap = 16LL << 20;
constexpr long long kSoundCap = 4LL << 20;
constexpr long long kFontCap = 64LL << 20;
constexpr long long kOtherCap = 1LL << 20;
// Neither side of a picture may be longer (the screen is 960 x 720).
constexpr int kMaxPictureSide = 2048;

// The kind of a file the game reads by name, from the end of its name.
FileKind KindOf(const std::string& path);
long long CapOf(FileKind kind);

// Opens a file to read under the rule: null with errno EISDIR (a folder),
// ENXIO (a pipe, a device or another file that is not a regular one) or
// EFBIG (over the cap), or as the system's open says.
std::FILE* OpenForReading(const std::string& nativePath, FileKind kind);
// A stream opened some other way (the test backend's files in memory):
// false with errno EFBIG when it holds more than the cap.
bool WithinCap(std::FILE* file, FileKind kind);
// Reads what is left of an opened file, never more than the cap: false with
// errno EFBIG when there is more (a file that grew while it was read).
bool ReadRest(std::FILE* file, FileKind kind, std::string& bytes);
// OpenForReading, ReadRest, close.
bool ReadWholeFile(const std::string& nativePath, FileKind kind, std::string& bytes);

enum class PictureFormat { kUnknown, kPng, kBmp };
PictureFormat PictureFormatOf(const std::string& bytes);
// The header's width and height within kMaxPictureSide: false with errno
// EFBIG for a larger (or empty) picture, EINVAL for a PNG whose first chunk
// is not its header. A header too short to tell is left to the decoder.
bool PictureHeaderAllowed(const std::string& bytes);

// The format a sound is played in: the mixer's rate, channels and bytes of a
// sample. The game asks for 44,100 Hz, two channels, 16 bits.
struct MixerFormat {
    int rate;
    int channels;
    int bytesPerSample;
};
constexpr MixerFormat kGameMixer{44100, 2, 2};
// A sound is held whole in the mixer's format, so a slow, narrow file widens
// many times over (8 kHz, 8-bit mono: 22 times its size). 16 MiB is 95
// seconds at 44,100 Hz in stereo; the longest sound the game ships, the
// clear fanfare of 1.1 seconds, takes 190 KiB.
constexpr long long kMaxDecodedSound = 16LL << 20;

enum class SoundFormat { kUnknown, kWav };
SoundFormat SoundFormatOf(const std::string& bytes);
// The bytes a WAV's samples take once converted to the mixer's format, from
// its header alone: frames x the mixer's channels x bytes of a sample x the
// mixer's rate / the file's rate. -1 with errno EINVAL when the header does
// not tell (cut short, no format before the samples, an encoding the game
// does not decode) or the bytes are no WAV.
long long DecodedSoundSize(const std::string& bytes, const MixerFormat& mixer);
// A WAV whose decoded size is within kMaxDecodedSound: false with errno
// EFBIG above it, EINVAL as DecodedSoundSize. Bytes of another format are
// left to the caller.
bool SoundHeaderAllowed(const std::string& bytes, const MixerFormat& mixer);

}  // namespace platform::detail
