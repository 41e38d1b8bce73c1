// Cube notation on any text: the reader either gives 1 to 100 codes that
// write back to notation reading as the same codes, or an error with a
// position, and never runs away on deep nesting or huge repeat counts.
#include <string>

#include "FuzzMain.h"
#include "cube/記法.h"

void FuzzSetUp() {}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);  // read up to its first NUL, as the game does
    std::string codes, error;
    if (!記法::ToCodes(text.c_str(), codes, error)) {
        if (error.empty() || !codes.empty()) fuzz::Fail("a refusal without a reason, or with codes");
        if (error.find("文字目: ") == std::string::npos) fuzz::Fail("a refusal without a position");
        return;
    }
    if (codes.empty() || codes.size() % 4 != 0 || codes.size() / 4 > 記法::kMaxCodes)
        fuzz::Fail("codes of a wrong length");
    std::string written, again;
    if (!記法::FromCodes(codes.c_str(), codes.size(), written, error)) fuzz::Fail("read codes cannot be written");
    if (!記法::ToCodes(written.c_str(), again, error) || again != codes) fuzz::Fail("written notation reads otherwise");
}
