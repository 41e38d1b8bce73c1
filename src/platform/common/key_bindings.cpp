// The keyboard keys behind the pad bits, shared by both backends: one key per
// bit, never one key for two bits.
#include <array>

#include "platform/platform.h"

namespace platform {

namespace {

// USB HID usage numbers (SDL's scancodes are the same numbers).
constexpr int kKeyReturn = 40, kKeyEscape = 41, kKeyBackspace = 42, kKeyF11 = 68, kKeyPadEnter = 88;
constexpr int kKeyLeftAlt = 226, kKeyRightAlt = 230;
constexpr int kFirstKey = 4, kKeyLimit = 512;

// In bit order: ↓ ← → ↑ Z X C A S D.
constexpr std::array<int, kPadBitCount> kDefaultKeys = {81, 80, 79, 82, 29, 27, 6, 4, 22, 7};
constexpr int kBitCount = kPadBitCount;

std::array<int, kBitCount> gKeys = kDefaultKeys;

// The index of a single pad bit, -1 for anything else.
int IndexOf(int padBit) {
    for (int i = 0; i < kBitCount; ++i)
        if (padBit == 1 << i) return i;
    return -1;
}

}  // namespace

int DefaultKeyBinding(int padBit) {
    int i = IndexOf(padBit);
    return i < 0 ? -1 : kDefaultKeys[i];
}

int GetKeyBinding(int padBit) {
    int i = IndexOf(padBit);
    return i < 0 ? -1 : gKeys[i];
}

bool IsBindableKey(int key) {
    switch (key) {
        case kKeyReturn:
        case kKeyEscape:
        case kKeyBackspace:
        case kKeyF11:
        case kKeyPadEnter:
        case kKeyLeftAlt:
        case kKeyRightAlt:
            return false;
        default:
            return key >= kFirstKey && key < kKeyLimit;
    }
}

int SetKeyBindings(const int* keys, int count) {
    if (keys == nullptr || count != kBitCount) return -1;
    for (int i = 0; i < kBitCount; ++i) {
        if (!IsBindableKey(keys[i])) return -1;
        for (int j = 0; j < i; ++j)
            if (keys[j] == keys[i]) return -1;
    }
    for (int i = 0; i < kBitCount; ++i) gKeys[i] = keys[i];
    return 0;
}

void ResetKeyBindings() {
    gKeys = kDefaultKeys;
}

int PadBitOfKey(int key) {
    for (int i = 0; i < kBitCount; ++i)
        if (gKeys[i] == key) return 1 << i;
    return 0;
}

}  // namespace platform
