// Files in memory serve the fuzz targets, which run on Linux: they are made
// of stdio streams over memory (fopencookie), which Windows lacks. The test
// backend on Windows works on the disk alone.
#include <cstdio>

#include "platform/fake/fake.h"
#include "platform/fake/memory_files.h"

namespace fake {

void UseMemoryFiles(bool) {}
void ClearMemoryFiles() {}

}  // namespace fake

namespace fake::memory {

bool On() {
    return false;
}
std::FILE* OpenFile(const char*, const char*) {
    return nullptr;
}
bool Owns(std::FILE*) {
    return false;
}
int RemoveFile(const char*) {
    return -1;
}
int RenameFile(const char*, const char*) {
    return -1;
}
int CopyFile(const char*, const char*) {
    return -1;
}
bool FileExists(const char*) {
    return false;
}
int ListFiles(const char*, std::vector<std::string>*) {
    return -1;
}
int MakeDirectory(const char*) {
    return -1;
}

}  // namespace fake::memory
