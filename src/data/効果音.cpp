/*
 * Loads four sound effects, whose paths come from an ini file, into handles that live until
 * destruction, and plays them. The turn sound can overlap itself; the others restart.
 */
#include "data/効果音.h"

#include "base/ReportError.h"
#include "data/初期化ファイル.h"
#include "data/音.h"

namespace {
const char* const kEffectsFile = "data/効果音.ini";
}

効果音::~効果音() {
    // Only handles that were loaded are freed, and each is reset to -1 whatever the result.
    for (int* sound : {&hTurn, &hRotate, &hUndo, &hClear}) {
        if (*sound != -1 && !FreeEffect(*sound)) REPORT_ERROR(kGotNg);
        *sound = -1;
    }
}

bool 効果音::Load() {
    初期化ファイル ini;
    if (!ini.Open(kEffectsFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    struct Slot {
        const char* key;
        int* handle;
    };
    const Slot slots[] = {{"キューブを回す音", &hTurn},
                          {"向きを変える音", &hRotate},
                          {"操作を戻す音", &hUndo},
                          {"クリアした音", &hClear}};
    // A failure leaves the sounds loaded before it in their handles, for the destructor to free.
    for (const Slot& slot : slots) {
        const char* path = nullptr;
        ini.GetValue(slot.key, path);
        if (path == nullptr) return false;  // a missing key: the caller reports
        *slot.handle = LoadEffect(path);
        if (*slot.handle == -1) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}

bool 効果音::PlayTurnSound() {
    if (!PlayEffect(hTurn)) REPORT_ERROR(kGotFalse);
    return true;
}

void 効果音::Restart(int sound) {
    // A sound still playing is stopped first, so that it starts again from the beginning.
    if (IsEffectPlaying(sound) == 1 && !StopEffect(sound)) REPORT_ERROR(kGotFalse);
    if (!PlayEffect(sound)) REPORT_ERROR(kGotFalse);
}

bool 効果音::PlayRotateSound() {
    Restart(hRotate);
    return true;
}

bool 効果音::PlayUndoSound() {
    Restart(hUndo);
    return true;
}

bool 効果音::PlayClearSound() {
    Restart(hClear);
    return true;
}
