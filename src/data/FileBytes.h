// The whole of a data file, opened under the platform's rule (a regular file
// within the cap of its kind), in a buffer ended by a NUL that the CSV and INI
// readers split in place. Each reader tells a failure in its own reports,
// named after its own file, from a table of what it says where reading stopped.
#pragma once

#include <array>
#include <memory>

enum class FileRead {
    kRead,      // the file is in the buffer (nothing, for an empty one)
    kRefused,   // not opened: missing, or refused by the rule (errno says why)
    kNoSeek,    // the file could not be wound to its end or back
    kNoLength,  // its length could not be told
    kTooLarge,  // longer than a buffer the readers index with an int
    kNoMemory,  // no buffer for it
    kNoBytes,   // not a byte read from a file that has some
    kCount,
};

struct FileBytes {
    std::unique_ptr<char[]> data;  // length bytes and a NUL; null for an empty file
    int length = 0;
};

// Reads path into bytes and closes it again.
FileRead ReadFileBytes(const char* path, FileBytes& bytes);

// A reader's reports for each FileRead, in order: up to two messages, the
// first after the file rule's reason for a refused file.
using FileReadReports = std::array<std::array<const char*, 2>, static_cast<int>(FileRead::kCount)>;

// ReadFileBytes, telling where it stopped as the reader at file and line does;
// true when the file is in bytes.
bool ReadReportedFileBytes(const char* file, int line, const char* path, FileBytes& bytes,
                           const FileReadReports& reports);

#define READ_FILE_BYTES(path, bytes, reports) ReadReportedFileBytes(__FILE__, __LINE__, path, bytes, reports)
