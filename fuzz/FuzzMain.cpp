#include "FuzzMain.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fake/fake.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

std::string g_folder;

void LeaveFolder() {
    if (g_folder.empty()) return;
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(g_folder, ignored);
}

// Loaders read fixed paths under data/: each target runs in a folder of its own.
void EnterPrivateFolder() {
    std::string pattern = (fs::temp_directory_path() / "solarit-fuzz-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) fuzz::Fail("no temporary folder");
    g_folder = buffer.data();
    fs::current_path(g_folder);
    std::atexit(LeaveFolder);
    fuzz::ClearFolder();
}

}  // namespace

namespace fuzz {

void WriteInput(const char* path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = platform::OpenFile(path, "wb");
    if (file == nullptr) Fail("cannot write the input file");
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (platform::CloseFile(file) != 0 || !ok) Fail("cannot write the input file");
}

void ClearFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(".", ignored)) fs::remove_all(entry.path(), ignored);
    fs::create_directories("data");
}

void ResetPlatform() {
    fake::Reset();
    fake::SetDrawLogging(false);
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz

// AFL's classic assembler instrumentation (afl-g++, the fallback when the
// GCC plugin does not load) has no shared-memory test cases: such a build
// takes its input as a file argument (@@) like the replay build.
#if defined(__AFL_FUZZ_TESTCASE_LEN) && !defined(SOLARIT_AFL_CLASSIC)

__AFL_FUZZ_INIT();

int main() {
    EnterPrivateFolder();
    FuzzSetUp();
    __AFL_INIT();
    const unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
    while (__AFL_LOOP(10000)) {
        std::size_t size = __AFL_FUZZ_TESTCASE_LEN;
        // A copy of exactly the input's size, so a read past its end is seen.
        std::vector<std::uint8_t> input(buffer, buffer + size);
        FuzzOne(input.data(), input.size());
    }
    return 0;
}

#else

namespace {

bool Replay(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "%s\n", path.c_str());
    FuzzOne(input.data(), input.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s input-file-or-folder...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path path = fs::absolute(argv[i]);
        if (fs::is_directory(path)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            inputs.push_back(path);
        }
    }
    EnterPrivateFolder();
    FuzzSetUp();
    bool ok = true;
    for (const fs::path& input : inputs) ok = Replay(input) && ok;
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return ok ? 0 : 1;
}

#endif
