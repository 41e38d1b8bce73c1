/*
 * Decides what the game may read and how much of it. A file's kind comes from the ending of its
 * name, and each kind has a byte cap; a read past that cap stops with errno EFBIG. OpenForReading
 * checks the size that OpenRegularFile gives before any byte is read, and ReadRest checks again
 * while reading, so a file that grows is still held to the cap. Once the bytes are in memory,
 * PictureHeaderAllowed and SoundHeaderAllowed read only the declared header fields of a PNG, BMP
 * or WAV. They refuse a picture side over kMaxPictureSide and a sound whose decoded size passes
 * kMaxDecodedSound. Failures come back as false or -1 with errno set, mostly through Refuse and
 * Unknown.
 */
#include "platform/common/file_limits.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/common/files_impl.h"
#include "platform/platform.h"

namespace platform::detail {

namespace {

// Compares the end of the path with ending, lowering only the path's A to Z. So "PIC.PNG" matches
// ".png", and ending must be written in lower case to match anything.
bool EndsWith(const std::string& path, const char* ending) {
    std::size_t n = std::strlen(ending);
    if (path.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = path[path.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ending[i]) return false;
    }
    return true;
}

std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    // The byte at at is the most significant, so bytes 00 00 08 00 give 2048. The caller must make
    // sure four bytes exist from at.
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

std::uint32_t LittleEndian32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::uint32_t LittleEndian16(const std::string& b, std::size_t at) {
    // Reads only two bytes, low byte first, so b[at + 1] must exist.
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

bool SideAllowed(long long side) {
    // Zero and negative sides are refused along with oversized ones, so an empty picture also
    // fails with EFBIG.
    return side > 0 && side <= kMaxPictureSide;
}

bool Refuse(int error) {
    // Sets errno and returns false, so a check can end as ok || Refuse(code), and the refusal runs
    // only when ok is false.
    errno = error;
    return false;
}

constexpr char kPngSignature[] = "\x89PNG\r\n\x1A\n";

// WAV encodings by the number the format chunk gives.
constexpr std::uint32_t kWavPcm = 1, kWavAdpcm = 2, kWavFloat = 3, kWavALaw = 6, kWavMuLaw = 7, kWavImaAdpcm = 0x11,
                        kWavExtensible = 0xFFFE;

long long Unknown() {
    // The -1 counterpart of Refuse for size computations, always with EINVAL.
    errno = EINVAL;
    return -1;
}

// The frames a WAV's data chunk holds, from its format chunk at fmt; -1 when
// the encoding is not one the game decodes.
long long WavFrames(const std::string& b, std::size_t fmt, std::uint32_t fmtSize, std::uint32_t dataSize) {
    std::uint32_t encoding = LittleEndian16(b, fmt);
    long long channels = LittleEndian16(b, fmt + 2);
    long long bits = LittleEndian16(b, fmt + 14);
    // For the extensible format, the real encoding is the first two bytes of the sub-format, 24
    // bytes into the chunk. It is read only when the chunk is at least 40 bytes and those bytes
    // are present. Otherwise the tag stays kWavExtensible and falls to default.
    if (encoding == kWavExtensible && fmtSize >= 40 && fmt + 26 <= b.size()) encoding = LittleEndian16(b, fmt + 24);
    if (channels == 0) return -1;
    switch (encoding) {
        case kWavPcm:
        case kWavFloat:
        case kWavALaw:
        case kWavMuLaw:
            // Bits round up to whole bytes per sample. 16-bit stereo takes 2 x 2 = 4 bytes a
            // frame, so 176,400 data bytes give 44,100 frames, and 12-bit samples count as 2
            // bytes.
            return bits == 0 ? -1 : dataSize / (channels * ((bits + 7) / 8));
        case kWavAdpcm:
        case kWavImaAdpcm:  // four bits a sample at most; block headers hold fewer
            // Two samples per byte per channel gives an upper bound: 1,000 bytes of stereo count
            // as 1,000 frames.
            return 2LL * dataSize / channels;
        default:
            return -1;
    }
}

}  // namespace

// Only the ending of the name counts, in any case; a name with none of these endings is kOther.
FileKind KindOf(const std::string& path) {
    if (EndsWith(path, ".csv")) return FileKind::kTable;
    if (EndsWith(path, ".ini")) return FileKind::kIni;
    if (EndsWith(path, ".png") || EndsWith(path, ".bmp")) return FileKind::kPicture;
    if (EndsWith(path, ".wav") || EndsWith(path, ".ogg")) return FileKind::kSound;
    if (EndsWith(path, ".ttf") || EndsWith(path, ".ttc") || EndsWith(path, ".otf")) return FileKind::kFont;
    return FileKind::kOther;
}

long long CapOf(FileKind kind) {
    switch (kind) {
        case FileKind::kTable:
            return kTableCap;
        case FileKind::kIni:
            return kIniCap;
        case FileKind::kPicture:
            return kPictureCap;
        case FileKind::kSound:
            return kSoundCap;
        case FileKind::kFont:
            return kFontCap;
        case FileKind::kOther:
            break;
    }
    // kOther, and any value outside the listed enumerators, takes kOtherCap.
    return kOtherCap;
}

std::FILE* OpenForReading(const std::string& nativePath, FileKind kind) {
    long long size = 0;
    std::FILE* file = OpenRegularFile(nativePath, &size);
    if (file == nullptr) return nullptr;
    // size comes from the opened file itself, so the check applies to the file that will be read.
    // errno is set after fclose because fclose may change it.
    if (size > CapOf(kind)) {
        std::fclose(file);
        errno = EFBIG;
        return nullptr;
    }
    return file;
}

bool WithinCap(std::FILE* file, FileKind kind) {
    // The stream's position is kept: the size is measured at the end, then the stream seeks back
    // so the caller reads on from where it was. A failing ftell or fseek returns false with errno
    // from that call.
    long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
    long size = std::ftell(file);
    if (std::fseek(file, start, SEEK_SET) != 0) return false;
    return size <= CapOf(kind) || Refuse(EFBIG);
}

bool ReadRest(std::FILE* file, FileKind kind, std::string& bytes) {
    long long cap = CapOf(kind);
    bytes.clear();
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        // Checked before appending, so bytes never grows past the cap; on refusal it keeps what
        // was read so far.
        if (static_cast<long long>(bytes.size() + n) > cap) return Refuse(EFBIG);
        bytes.append(buffer, n);
    }
    // fread returning 0 means either end of file or an error, and ferror tells the two apart.
    return std::ferror(file) == 0 || Refuse(EIO);
}

bool ReadWholeFile(const std::string& nativePath, FileKind kind, std::string& bytes) {
    std::FILE* file = OpenForReading(nativePath, kind);
    if (file == nullptr) return false;
    bool ok = ReadRest(file, kind, bytes);
    // errno from ReadRest is saved across fclose, so the caller sees why the read failed and not
    // what closing did.
    int error = errno;
    std::fclose(file);
    errno = error;
    return ok;
}

PictureFormat PictureFormatOf(const std::string& bytes) {
    // Fewer than eight bytes compare unequal to the signature, so a short file is never taken for
    // a PNG.
    if (bytes.compare(0, 8, kPngSignature, 8) == 0) return PictureFormat::kPng;
    if (bytes.compare(0, 2, "BM") == 0) return PictureFormat::kBmp;
    return PictureFormat::kUnknown;
}

bool PictureHeaderAllowed(const std::string& bytes) {
    switch (PictureFormatOf(bytes)) {
        case PictureFormat::kPng:
            // The signature, then the header chunk: length 13, "IHDR", width, height.
            if (bytes.size() < 24 || BigEndian32(bytes, 8) != 13 || bytes.compare(12, 4, "IHDR") != 0)
                return Refuse(EINVAL);
            // Width and height are big-endian at 16 and 20. A value with the top bit set stays
            // positive as long long and is refused as too large.
            return (SideAllowed(BigEndian32(bytes, 16)) && SideAllowed(BigEndian32(bytes, 20))) || Refuse(EFBIG);
        case PictureFormat::kBmp: {
            // A BMP too short to hold its width and height fields is passed on to the decoder.
            if (bytes.size() < 26) return true;
            std::uint32_t headerSize = LittleEndian32(bytes, 14);
            if (headerSize == 12)  // the oldest header: 16-bit sides
                return (SideAllowed(LittleEndian16(bytes, 18)) && SideAllowed(LittleEndian16(bytes, 20))) ||
                       Refuse(EFBIG);
            // Other header sizes below 40 carry no side read here and are passed on.
            if (headerSize < 40) return true;
            // Read as signed 32-bit, so a width of FFFFFFFF becomes -1 and is refused.
            long long width = static_cast<std::int32_t>(LittleEndian32(bytes, 18));
            long long height = static_cast<std::int32_t>(LittleEndian32(bytes, 22));  // below 0: top row first
            // A height of -600 is checked as 600.
            return (SideAllowed(width) && SideAllowed(height < 0 ? -height : height)) || Refuse(EFBIG);
        }
        case PictureFormat::kUnknown:
            break;
    }
    return true;
}

SoundFormat SoundFormatOf(const std::string& bytes) {
    if (bytes.compare(0, 4, "RIFF") == 0 && bytes.size() >= 12 && bytes.compare(8, 4, "WAVE") == 0)
        return SoundFormat::kWav;
    return SoundFormat::kUnknown;
}

long long DecodedSoundSize(const std::string& bytes, const MixerFormat& mixer) {
    if (SoundFormatOf(bytes) != SoundFormat::kWav) return Unknown();
    // The chunks after "RIFF" size "WAVE": the first format chunk, then the first data chunk.
    std::size_t fmt = 0;
    std::uint32_t fmtSize = 0;
    // The walk ends at the first data chunk. fmt == 0 means no format chunk has been seen, since a
    // real one starts at 20 or later.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = LittleEndian32(bytes, at + 4);
        if (fmt == 0 && bytes.compare(at, 4, "fmt ") == 0) {
            // A format chunk must declare and actually hold the 16 bytes that WavFrames and the
            // rate read use.
            if (size < 16 || at + 8 + 16 > bytes.size()) return Unknown();
            fmt = at + 8;
            fmtSize = size;
        } else if (bytes.compare(at, 4, "data") == 0) {
            if (fmt == 0) return Unknown();
            // size is the data chunk's declared size, so the header alone gives the answer.
            long long frames = WavFrames(bytes, fmt, fmtSize, size);
            long long rate = LittleEndian32(bytes, fmt + 4);
            if (frames < 0 || rate == 0) return Unknown();
            // At most 2^33 frames x 8 channels x 4 bytes x a rate below 2^20: no overflow.
            long long widened = frames * mixer.channels * mixer.bytesPerSample * mixer.rate;
            // Rounded up. For example, 8,000 frames of 8 kHz mono into the game's mixer give 8,000
            // x 2 x 2 x 44,100 / 8,000 = 176,400 bytes.
            return (widened + rate - 1) / rate;
        }
        at += 8 + std::size_t(size) + (size & 1);  // chunks keep an even length
    }
    return Unknown();
}

bool SoundHeaderAllowed(const std::string& bytes, const MixerFormat& mixer) {
    if (SoundFormatOf(bytes) == SoundFormat::kUnknown) return true;
    long long size = DecodedSoundSize(bytes, mixer);
    // errno stays EINVAL, as set by Unknown inside DecodedSoundSize.
    if (size < 0) return false;
    return size <= kMaxDecodedSound || Refuse(EFBIG);
}

}  // namespace platform::detail

namespace platform {

long long FileCap(const char* path) {
    // A null path is measured as an empty name, which gets kOtherCap.
    return detail::CapOf(detail::KindOf(path != nullptr ? path : ""));
}

}  // namespace platform
