// The title screen: a background picture over the cube and a small panel with
// the start item and, when a saved game exists, the continue item; starting
// over a saved game asks first. A line under the panel names the keys.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "data/マウス.h"

class タイトル画面 : public シングルトン<タイトル画面>, public 実行切替<タイトル画面> {
public:
    static constexpr int kNewGame = 1;
    static constexpr int kContinue = 2;

    ~タイトル画面() override;

    bool Init();
    bool Select();
    bool ConfirmStartingOver();
    bool Draw();

    bool bContinueAvailable = false;
    int iItemCount = 1;
    int iCurrentItem = 0;
    int hBackground = -1;
    int hFont = -1;
    char szBackgroundFile[128] = {};
    char szFontName[64] = {};
    char szSaveFile[64] = {};
    char szCursor[8] = {};
    char szStart[64] = {};
    char szContinue[64] = {};
    int iCursorX = 380, iCursorY = 550;
    int iCursorStep = 50;
    int iStartX = 410, iStartY = 550;
    int iContinueX = 410, iContinueY = 600;
    int iCursorColor = 0xFF0000, iCursorEdgeColor = 0xFFFFFF;
    int iStartColor = 0, iStartEdgeColor = 0;
    int iContinueColor = 0, iContinueEdgeColor = 0;
    int iSelectedColor = 0xFF0000, iSelectedEdgeColor = 0xFFFFFF;
    int iUnselectedColor = 0xFFFFFF, iUnselectedEdgeColor = 0x000000;
    ListMouse mouse;

private:
    bool ReadSettings();
    // Gives the selected item the selected colours and the other the unselected ones.
    void ColourItems();
    bool AskBeforeStartingOver();
    bool DrawHint() const;
};
