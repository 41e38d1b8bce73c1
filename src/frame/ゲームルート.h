// The top of the object tree: loads the font list, then hands every frame to
// the phase that is running.
#pragma once

#include "frame/シングルトン.h"
#include "frame/実行切替.h"

class ゲームルート : public シングルトン<ゲームルート>, public 実行切替<ゲームルート> {
public:
    ~ゲームルート() override;

    bool Init();
    bool PlayPhase();
};
