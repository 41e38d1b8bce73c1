// The top of the object tree: loads the font list, runs the partner offer
// until it has finished, then hands every frame to the play sequence.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"

class ゲームルート : public シングルトン<ゲームルート>, public 実行切替<ゲームルート> {
public:
    ~ゲームルート() override;

    bool Init();
    bool BundlePhase();
    bool PlayPhase();

private:
    bool StartPlay();
};
