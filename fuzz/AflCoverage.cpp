// Coverage for AFL++ from GCC's own instrumentation: code compiled with
// -fsanitize-coverage=trace-pc calls this hook at the start of every basic
// block. Each (previous block, this block) pair counts in AFL's map, as AFL's
// compiler plugins count edges. This needs no compiler plugin, which would
// have to match the exact build of the installed GCC.
#include <cstdint>

extern "C" {
extern unsigned char* __afl_area_ptr;  // AFL++'s runtime: its coverage map
}

namespace {
constexpr std::uintptr_t kMapMask = (1u << 16) - 1;  // AFL's default map of 64 KiB
}

namespace fuzz {
std::uintptr_t previousBlock = 0;
}

extern "C" __attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
    // Offsets inside the executable rather than addresses: the same block
    // counts in the same place in every run, whatever the load address.
    std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) -
                            reinterpret_cast<std::uintptr_t>(&__sanitizer_cov_trace_pc);
    std::uintptr_t block = ((offset * 0x9E3779B1u) >> 12) & kMapMask;
    ++__afl_area_ptr[block ^ fuzz::previousBlock];
    fuzz::previousBlock = block >> 1;
}
