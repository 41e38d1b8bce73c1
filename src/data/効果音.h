// The four sound effects named in data/効果音.ini.
#pragma once

#include "base/シングルトン.h"

class 効果音 : public シングルトン<効果音> {
public:
    ~効果音() override;

    bool Load();
    // A turn sound may overlap the one still playing.
    bool PlayTurnSound();
    // These restart their sound from the beginning. Failures are reported and
    // ignored: they always return true.
    bool PlayRotateSound();
    bool PlayUndoSound();
    bool PlayClearSound();

    int hTurn = -1;
    int hRotate = -1;
    int hUndo = -1;
    int hClear = -1;

private:
    static void Restart(int sound);
};
