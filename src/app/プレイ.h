// The play sequence: creates every long-lived game object, then alternates
// between the title screen and play until the window is closed.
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
    bool InitHelpCursorAndTables();
    bool StartGame(bool bNewGame);
    bool ShowTitle();
};
