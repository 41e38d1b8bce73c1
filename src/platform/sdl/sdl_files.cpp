// Files of the real game: the shared helpers, which turn Shift-JIS paths into
// the filesystem's UTF-8 names.
#include "platform/common/files_impl.h"
#include "platform/platform.h"

namespace platform {

// Each function below hands its arguments unchanged to the detail function of the same name and
// returns that result as it is, so every error value or null pointer comes from there.
std::FILE* OpenFile(const char* path, const char* mode) {
    return detail::OpenFile(path, mode);
}
std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count) {
    return detail::WriteBlock(file, data, count);
}
int SyncFile(std::FILE* file) {
    return detail::SyncFile(file);
}
int CloseFile(std::FILE* file) {
    return detail::CloseFile(file);
}
int RemoveFile(const char* path) {
    return detail::RemoveFile(path);
}
int RenameFile(const char* from, const char* to) {
    return detail::RenameFile(from, to);
}
int CopyFile(const char* from, const char* to) {
    return detail::CopyFile(from, to);
}
bool FileExists(const char* path) {
    return detail::FileExists(path);
}
int MakeDirectory(const char* path) {
    return detail::MakeDirectory(path);
}
int SyncFolder(const char* path) {
    return detail::SyncFolder(path);
}
// Names go into the caller's vector through detail::ListFiles; whether that vector is cleared
// first, and the order of the names, follow that function.
int ListFiles(const char* folder, std::vector<std::string>* names) {
    return detail::ListFiles(folder, names);
}

}  // namespace platform
