/*
 * Saves by writing each text to a temporary beside its target, flushing it, renaming it over the
 * target and syncing the folder. A set written together first writes a marker naming its files,
 * and Recover at the next start finishes the renames a marker names and sweeps stray temporaries.
 * Every failure keeps its texts for RetryUnsaved and its path and errno for TakeFailureNotice, in
 * one shared State.
 */
#include "data/セーブファイル.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <set>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "platform/platform.h"

namespace {

struct Failure {
    std::string path;
    int error;
};

struct Unsaved {
    std::vector<std::pair<std::string, std::string>> files;
    bool together = false;
};

struct State {
    std::map<std::string, Unsaved> unsaved;  // by the paths it writes
    std::vector<Failure> untold;
};

// One function-local State, made on first use and shared by every call.
State& S() {
    static State state;
    return state;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string TemporaryOf(const std::string& path) {
    return path + セーブファイル::kTemporarySuffix;
}

// Paths in order, one a line: a later failure or success for the same paths replaces or clears the
// same entry.
std::string KeyOf(const std::vector<セーブファイル::Contents>& files) {
    std::string key;
    for (const auto& [path, text] : files) key += std::string(path) + "\n";
    return key;
}

void Remember(const std::vector<セーブファイル::Contents>& files, bool together, int error) {
    Unsaved unsaved;
    unsaved.together = together;
    for (const auto& [path, text] : files) {
        unsaved.files.emplace_back(path, text);
        S().untold.push_back({path, error});
    }
    S().unsaved[KeyOf(files)] = std::move(unsaved);
}

// The whole text into path's temporary file, flushed to the disk. Whatever
// stands in the temporary's place goes first, and the file is created anew,
// so the save never writes through a link someone left there.
bool WriteTemporary(const std::string& path, const std::string& text, int& error) {
    if (static_cast<long long>(text.size()) > platform::FileCap(path.c_str())) {  // it could not be read back
        error = EOVERFLOW;
        REPORT_ERROR("読み戻せない大きさのため保存しません：%s", path.c_str());
        return false;
    }
    std::string temporary = TemporaryOf(path);
    // The 'x' mode fails if anything is at the temporary path, so a temporary left by an earlier
    // save must be removed first.
    platform::RemoveFile(temporary.c_str());
    std::FILE* file = platform::OpenFile(temporary.c_str(), "wbx");
    if (file == nullptr) {
        error = errno;
        REPORT_ERROR(kGotNonZero);
        return false;
    }
    std::size_t written = platform::WriteBlock(file, text.data(), text.size());
    // The text goes as one block, so one block written means all of it; an empty text counts as
    // written.
    bool ok = text.empty() || written == 1;
    if (!ok) {
        error = errno;
        REPORT_ERROR("ファイル書き込み失敗　書き込み要素数=%d", static_cast<int>(written));
    } else if (platform::SyncFile(file) != 0) {
        error = errno;
        ok = false;
        REPORT_ERROR("ファイル書き込み失敗　書き込み要素数=%d", 0);
    }
    // A failed close fails the save, but an earlier failure keeps its errno.
    if (platform::CloseFile(file) != 0 && ok) {
        error = errno;
        ok = false;
        REPORT_ERROR(kGotNonZero);
    }
    if (!ok) platform::RemoveFile(temporary.c_str());
    return ok;
}

bool Rename(const std::string& from, const std::string& to, int& error) {
    if (platform::RenameFile(from.c_str(), to.c_str()) == 0) return true;
    error = errno;
    REPORT_ERROR(kGotNonZero);
    return false;
}

bool SyncFolder(const std::string& folder, int& error) {
    if (platform::SyncFolder(folder.c_str()) == 0) return true;
    error = errno;
    REPORT_ERROR(kGotNonZero);
    return false;
}

// A folder where one of the files goes would stop the renames halfway.
bool NoFolderInTheWay(const std::vector<セーブファイル::Contents>& files, int& error) {
    for (const auto& [path, text] : files) {
        std::FILE* file = platform::OpenFile(path, "rb");
        if (file != nullptr) platform::CloseFile(file);
        // Any other failure to open, such as a file not there yet, lets the save go on.
        if (file == nullptr && errno == EISDIR) {
            error = EISDIR;
            REPORT_ERROR("ファイルの代わりにフォルダがあります：%s", path);
            return false;
        }
    }
    return true;
}

// A name a marker may hold: a file beside it, nothing more.
bool PlainName(const std::string& name) {
    // Refusing separators and dot names keeps every rename inside the marker's folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

std::vector<std::string> MarkedNames(const std::string& marker) {
    std::vector<std::string> names;
    std::FILE* file = platform::OpenFile(marker.c_str(), "rb");
    if (file == nullptr) return names;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    platform::CloseFile(file);
    // "a\nb\n" gives a and b; an empty line between names gives an empty name, which PlainName
    // refuses.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// The renames a marker names, done; false while one of them cannot be.
bool FinishMarked(const std::string& folder, const std::string& marker, std::set<std::string>& kept) {
    bool done = true;
    for (const std::string& name : MarkedNames(folder + "/" + marker)) {
        if (!PlainName(name)) {
            REPORT_ERROR("セーブの印に読めない名前があります：%s", marker.c_str());
            continue;
        }
        std::string path = folder + "/" + name;
        if (!platform::FileExists(TemporaryOf(path).c_str())) continue;  // renamed before the stop
        int error = 0;
        if (!Rename(TemporaryOf(path), path, error)) {
            // Recover will not sweep this temporary, so the next start can rename it again.
            kept.insert(TemporaryOf(name));
            done = false;
        }
    }
    int error = 0;
    // The marker goes only when every rename is done and the folder synced; while it stays, each
    // start tries again.
    if (!SyncFolder(folder, error) || !done) return false;
    platform::RemoveFile((folder + "/" + marker).c_str());
    REPORT_ERROR("途中で止まったセーブを仕上げました：%s/%s", folder.c_str(), marker.c_str());
    return true;
}

const char* Reason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Tr("ディスクの空きが足りません");
        case EACCES:
        case EPERM:
        case EROFS:
            return Tr("書き込みが許されていません");
        case EISDIR:
            return Tr("ファイルの名前のフォルダがあります");
        case EOVERFLOW:
            return Tr("ゲームが読める大きさを超えます");
    }
    return Tr("ファイルを書けませんでした");
}

}  // namespace

bool セーブファイル::Write(const char* path, const std::string& text) {
    int error = EIO;
    bool written = WriteTemporary(path, text, error);
    // The target is replaced only by a rename of a fully written, synced temporary; if the rename
    // fails the old file stays and the temporary is dropped.
    bool renamed = written && Rename(TemporaryOf(path), path, error);
    if (written && !renamed) platform::RemoveFile(TemporaryOf(path).c_str());
    // A folder that cannot be synced counts as unsaved even though the file was renamed.
    if (!renamed || !SyncFolder(FolderOf(path), error)) {
        Remember({{path, text}}, false, error);
        return false;
    }
    // This clears a pending retry of this one path; a set that held it has its own key and stays.
    S().unsaved.erase(KeyOf({{path, text}}));
    return true;
}

bool セーブファイル::WriteTogether(const std::vector<Contents>& files) {
    if (files.empty()) return true;
    // The marker lists bare names, which FinishMarked looks for in the first file's folder, so the
    // set is expected to share that folder.
    std::string folder = FolderOf(files[0].first);
    std::string marker = std::string(files[0].first) + kMarkerSuffix;
    int error = EIO;
    bool ok = true;
    for (const auto& [path, text] : files) ok = ok && WriteTemporary(path, text, error);
    std::string names;
    for (const auto& [path, text] : files) names += NameOf(path) + "\n";
    // The marker reaches its name only after every temporary exists, and the folder sync makes it
    // lasting: past this point Recover finishes the save instead of sweeping it.
    ok = ok && NoFolderInTheWay(files, error) && WriteTemporary(marker, names, error) &&
         Rename(TemporaryOf(marker), marker, error) && SyncFolder(folder, error);
    if (!ok) {  // nothing replaced: the temporaries and the marker go
        for (const auto& [path, text] : files) platform::RemoveFile(TemporaryOf(path).c_str());
        platform::RemoveFile(TemporaryOf(marker).c_str());
        platform::RemoveFile(marker.c_str());
        Remember(files, true, error);
        return false;
    }
    // From here on the save is decided: a stop is finished at the next start.
    for (const auto& [path, text] : files) ok = ok && Rename(TemporaryOf(path), path, error);
    ok = ok && SyncFolder(folder, error);
    // Renames stop at the first failure; the marker and the temporaries left stay for Recover, and
    // a retry writes them all again.
    if (!ok) {
        Remember(files, true, error);
        return false;
    }
    platform::RemoveFile(marker.c_str());
    S().unsaved.erase(KeyOf(files));
    return true;
}

void セーブファイル::Recover(const char* folder) {
    std::vector<std::string> names;
    if (platform::ListFiles(folder, &names) != 0) return;
    std::set<std::string> kept;  // temporaries an unfinished marker still needs
    // Markers are finished before the sweep so the temporaries they need survive; a marker's own
    // temporary ends in the same suffix and is swept.
    for (const std::string& name : names)
        if (EndsWith(name, kMarkerSuffix)) FinishMarked(folder, name, kept);
    for (const std::string& name : names) {
        if (!EndsWith(name, kTemporarySuffix) || kept.count(name)) continue;
        std::string path = std::string(folder) + "/" + name;
        if (platform::RemoveFile(path.c_str()) == 0)
            REPORT_ERROR("終わらなかったセーブの一時ファイルを消しました：%s", path.c_str());
    }
}

bool セーブファイル::KeepAside(const char* path, std::string& aside) {
    // Takes the first of .unreadable-1 to .unreadable-999 not in use; false when all are taken or
    // the rename fails.
    for (int n = 1; n < 1000; ++n) {
        aside = std::string(path) + ".unreadable-" + std::to_string(n);
        if (platform::FileExists(aside.c_str())) continue;
        return platform::RenameFile(path, aside.c_str()) == 0;
    }
    return false;
}

bool セーブファイル::RetryUnsaved() {
    // A copy, since Write and WriteTogether erase and replace entries of the live map; the c_str
    // pointers below point into this copy, which outlives the loop.
    std::map<std::string, Unsaved> unsaved = S().unsaved;
    for (const auto& [key, entry] : unsaved) {
        std::vector<Contents> files;
        for (const auto& [path, text] : entry.files) files.emplace_back(path.c_str(), text);
        if (entry.together) {
            WriteTogether(files);
        } else {
            Write(files[0].first, files[0].second);
        }
    }
    return !HasUnsaved();
}

bool セーブファイル::HasUnsaved() {
    return !S().unsaved.empty();
}

void セーブファイル::NoteFailure(const char* path) {
    // Reads errno as it stands, so it belongs straight after the failing call.
    S().untold.push_back({path, errno});
}

bool セーブファイル::TakeFailureNotice(std::string& text) {
    std::vector<Failure>& untold = S().untold;
    if (untold.empty()) return false;
    // The reason comes from the first failure only; each path shows once, in the order it failed.
    text = std::string(Tr("《保存できませんでした》")) + "\n" + Reason(untold.front().error) + "\n";
    std::set<std::string> shown;
    for (const Failure& failure : untold)
        if (shown.insert(failure.path).second) text += failure.path + "\n";
    text += Tr("原因を取り除いてからメニューの「セーブする」を選ぶと、もう一度保存します");
    // Notices are told once; the unsaved texts stay for RetryUnsaved.
    untold.clear();
    return true;
}

void セーブファイル::Forget() {
    // Drops both unsaved texts and notices, so nothing is retried or told.
    S() = State{};
}
