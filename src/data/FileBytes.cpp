/*
 * Reads a whole file into one buffer with a NUL after its bytes, telling in a FileRead where it
 * stopped; ReadReportedFileBytes turns that into the caller's own reports, named after the
 * caller's file and line.
 */
#include "data/FileBytes.h"

#include <climits>
#include <cstdio>
#include <new>

#include "base/ReportError.h"
#include "platform/platform.h"

namespace {

FileRead ReadOpened(std::FILE* file, FileBytes& bytes) {
    if (std::fseek(file, 0, SEEK_END) != 0) return FileRead::kNoSeek;
    long length = std::ftell(file);
    if (length == -1) return FileRead::kNoLength;
    // The cap leaves room for the NUL and keeps every length an int.
    if (length > INT_MAX - 1) return FileRead::kTooLarge;  // the rule's caps keep every file far below
    if (length == 0) return FileRead::kRead;
    if (std::fseek(file, 0, SEEK_SET) != 0) return FileRead::kNoSeek;
    bytes.data.reset(new (std::nothrow) char[length + 1]);
    if (bytes.data == nullptr) return FileRead::kNoMemory;
    std::size_t read = std::fread(bytes.data.get(), 1, static_cast<std::size_t>(length), file);
    // A short read keeps what came; only no bytes at all fail.
    if (read == 0) return FileRead::kNoBytes;
    bytes.length = static_cast<int>(read);
    bytes.data[bytes.length] = '\0';
    return FileRead::kRead;
}

}  // namespace

FileRead ReadFileBytes(const char* path, FileBytes& bytes) {
    bytes = FileBytes{};
    std::FILE* file = platform::OpenFile(path, "rb");
    if (file == nullptr) return FileRead::kRefused;  // errno stays the open's, for the reader's report
    FileRead result = ReadOpened(file, bytes);
    platform::CloseFile(file);
    // A failed read hands back no buffer.
    if (result != FileRead::kRead) bytes = FileBytes{};
    return result;
}

bool ReadReportedFileBytes(const char* file, int line, const char* path, FileBytes& bytes,
                           const FileReadReports& reports) {
    FileRead result = ReadFileBytes(path, bytes);
    if (result == FileRead::kRead) return true;
    // A refused file first gets the file rule's reason, then the table's messages; null entries
    // are skipped.
    if (result == FileRead::kRefused) ReportRefusedFile(file, line, path);
    for (const char* message : reports[static_cast<int>(result)])
        if (message != nullptr) ReportError(file, line, "[ERR]", "%s", message);
    return false;
}
