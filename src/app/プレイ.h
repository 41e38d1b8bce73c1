// The play sequence: owns every long-lived game object (one table in
// プレイ.cpp makes, sets up and deletes them), and alternates between the
// title screen and play until the window is closed.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"

class プレイ : public シングルトン<プレイ>, public 実行切替<プレイ> {
public:
    ~プレイ() override;

    bool Init();
    bool TitlePhase();
    bool GamePhase();

private:
    bool StartGame(bool bNewGame);
};
