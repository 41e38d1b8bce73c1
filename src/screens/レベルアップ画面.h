// The short screen after a trial clear that unlocked the next trial level:
// it announces the new selectable level and waits for the player.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"

class レベルアップ画面 : public シングルトン<レベルアップ画面>, public 実行切替<レベルアップ画面> {
public:
    レベルアップ画面();

    bool Compose();
    bool Wait();  // the state function; iResult 3 once dismissed

    bool bLeftClicked = false;
    bool bRightClicked = false;

private:
    void TakeClick();
};
