// Damaged variants of the files the game reads, and a snapshot of the files
// on disk to show that a damaged read changed none of them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace damage {

enum Kind {
    kMissing,
    kEmpty,
    kCutMidLine,    // the file ends halfway through its second record (an INI file: its entry)
    kCrOnly,        // line feeds gone: lines end in a bare carriage return
    kExtraCell,     // the damaged line has one value more
    kMissingCell,   // ... one value less
    kNonNumeric,    // its number values read "x1"
    kHugeNumber,    // ... and "99999999999999999999"
    kLongText,      // every value of the line grows by 100 000 bytes of text
    kBadBytes,      // every value ends in 0x80 0xA0 0xFF and a lone lead byte
    kHashInValue,   // "#" in the middle of the first value
    kTenMegabytes,  // the damaged line repeated to over 10 MB
    // Hostile files in the place of the file (DamageFile only):
    kPipe,        // a named pipe no one writes into
    kDeviceLink,  // a link to /dev/zero, endless
    kFolder,      // a folder of that name
};

const char* NameOf(Kind kind);
std::vector<Kind> AllKinds();  // the damages of contents
std::vector<Kind> HostileKinds();
// Whether DamageFile can put this in a folder here: a pipe or a link to a
// device has no such place on Windows, whose devices are refused by their
// names (PlatformContract.OnlyFilesOnADiskAreRead).
bool Placeable(Kind kind);

enum Format { kCsv, kIni };

// The bytes of a file with this damage. The damaged line is the first line
// that is not a comment, or for an INI file the entry of lineKey (Shift-JIS).
std::string Damage(const std::string& bytes, Kind kind, Format format, const std::string& sjisKey = "");

// Damages the copy in the working directory (kMissing deletes it; a hostile
// kind puts its file in the place of the copy).
void DamageFile(const std::string& utf8Path, Kind kind, Format format, const std::string& utf8Key = "");

// Every file under the working directory with its bytes.
std::map<std::string, std::string> Snapshot();
// Paths added, removed or changed since the snapshot.
std::vector<std::string> ChangedSince(const std::map<std::string, std::string>& before);

// A played game's save files (cube state, history, macros with a picture,
// level lists and player info), written over a copy of the shipped data.
void WriteSaveFiles();
extern const std::vector<std::string> kSaveFiles;

// One damage and what the owner of the file makes of it. A report text is
// "message @ file.cpp" as test::ReportChain gives it, matched as a prefix
// (the reader's counts and sizes follow some messages); "" = nothing reported.
struct Row {
    Kind kind;
    bool loads;
    const char* firstReport;
    const char* lastReport;
};

// For each row: a fresh copy of the shipped data with save files, the file
// damaged, then load() (true = the owner took it). Checks the outcome and
// that no file on disk changed; after() may check what the owner kept.
void CheckRows(const std::string& utf8Path, Format format, const std::string& utf8Key, const std::vector<Row>& rows,
               const std::function<bool()>& load, const std::function<void(const Row&)>& after = nullptr);

}  // namespace damage
