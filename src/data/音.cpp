/*
 * Wraps the platform's sound calls so that a failure, which each of them signals with -1, is
 * reported before the result goes back to the caller; a failed load also names the refused file.
 */
#include "data/音.h"

#include "base/ReportError.h"
#include "platform/platform.h"

// Asks for a handle with 3 voices; on failure the -1 is still returned after the report.
int LoadEffect(const char* path) {
    int sound = platform::LoadSound(path, 3);
    if (sound == -1) {
        REPORT_REFUSED_FILE(path);
        REPORT_ERROR(kGotNg);
    }
    return sound;
}

bool PlayEffect(int sound) {
    if (platform::PlaySound(sound) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

int IsEffectPlaying(int sound) {
    int playing = platform::IsSoundPlaying(sound);
    if (playing == -1) REPORT_ERROR(kGotNg);
    return playing;
}

bool StopEffect(int sound) {
    if (platform::StopSound(sound) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool FreeEffect(int sound) {
    if (platform::FreeSound(sound) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}
