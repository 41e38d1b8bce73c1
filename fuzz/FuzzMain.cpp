#include "FuzzMain.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/フォントリスト.h"
#include "platform/fake/fake.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace fuzz {

void WriteInput(const char* path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = platform::OpenFile(path, "wb");
    if (file == nullptr) Fail("cannot write the input file");
    bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (platform::CloseFile(file) != 0 || !ok) Fail("cannot write the input file");
}

void WriteText(const char* path, const char* text) {
    WriteInput(path, reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
}

void ClearFiles() {
    fake::ClearMemoryFiles();
    if (platform::MakeDirectory("data") != 0) Fail("cannot make data/");
}

void ResetPlatform() {
    fake::Reset();
    fake::SetDrawLogging(false);
}

void LoadFonts() {
    WriteText("data/フォントリスト.csv",
              "# 識別名,フォント名,サイズ,太さ,描画タイプ\n"
              "メニュー,IPAゴシック,20,4,ANTIALIASING_EDGE_4X4\n"
              "タイトル,IPAゴシック,32,6,ANTIALIASING_EDGE_8X8\n"
              "バンドルラベル,IPAゴシック,24,5,ANTIALIASING_EDGE_4X4\n"
              "バンドル本文,IPAゴシック,16,3,ANTIALIASING_4X4\n"
              "バンドルボタン,IPAゴシック,18,4,ANTIALIASING_4X4\n");
    if (!フォントリスト::GetInstance()->Load()) Fail("the font list does not load");
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz

namespace {

void Prepare() {
    fake::UseMemoryFiles(true);
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    FuzzSetUp();
}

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

int ReplayFiles(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        fs::path path = argv[i];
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
    Prepare();
    bool ok = true;
    for (const fs::path& input : inputs) ok = Replay(input) && ok;
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return ok ? 0 : 1;
}

}  // namespace

#ifdef SOLARIT_AFL

// The fuzzing build is compiled by GCC itself, with its trace-pc coverage
// hook (AflCoverage.cpp), and linked with AFL++'s runtime. These are the
// runtime's entry points that AFL's compiler wrappers would declare.
extern "C" {
int __afl_sharedmem_fuzzing = 1;  // inputs arrive in shared memory, not in a file
extern unsigned int* __afl_fuzz_len;
extern unsigned char* __afl_fuzz_ptr;
int __afl_persistent_loop(unsigned int max);
void __afl_manual_init();
}

namespace fuzz {
extern std::uintptr_t previousBlock;  // AflCoverage.cpp
}

namespace {

// afl-fuzz looks for these markers in the executable: the first asks for a
// persistent loop, the second for a fork server started by __afl_manual_init.
__attribute__((used)) volatile const char* kPersistentMark = "##SIG_AFL_PERSISTENT##";
__attribute__((used)) volatile const char* kDeferredMark = "##SIG_AFL_DEFER_FORKSRV##";

// A new process after this many inputs bounds what one input could leave behind.
constexpr unsigned kInputsPerProcess = 10000;
constexpr std::size_t kMaxInput = 1 << 20;

int Fuzz() {
    Prepare();
    // One empty input first: what the game sets up on first use (function
    // statics, the text converters) is then shared by every input, and each
    // input takes the same path through it.
    FuzzOne(nullptr, 0);
    __afl_manual_init();  // the fork server starts here
    std::vector<std::uint8_t> fromStdin;
    while (__afl_persistent_loop(kInputsPerProcess)) {
        const std::uint8_t* data = __afl_fuzz_ptr;
        std::size_t size = data != nullptr ? *__afl_fuzz_len : 0;
        if (data == nullptr) {  // a tool that passes the input on standard input
            fromStdin.resize(kMaxInput);
            ssize_t n = read(0, fromStdin.data(), fromStdin.size());
            data = fromStdin.data();
            size = n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        // A copy of exactly the input's size, so a read past its end is seen.
        std::vector<std::uint8_t> input(data, data + size);
        fuzz::previousBlock = 0;  // every input's path starts from the same place
        FuzzOne(input.data(), input.size());
    }
    return 0;
}

}  // namespace

#endif

int main(int argc, char** argv) {
    if (argc >= 2) return ReplayFiles(argc, argv);
#ifdef SOLARIT_AFL
    return Fuzz();
#else
    std::fprintf(stderr, "usage: %s input-file-or-folder...\n", argv[0]);
    return 2;
#endif
}
