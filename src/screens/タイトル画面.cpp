#include "screens/タイトル画面.h"

#include <algorithm>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "data/フォントリスト.h"
#include "data/マウス.h"
#include "data/初期化ファイル.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/画像.h"
#include "platform/platform.h"
#include "ui/キー入力.h"

namespace {
const char* const kTitleFile = "data/タイトル.ini";
// The logo picture spells the name in Japanese; a translation writes it, and
// the line under it, beneath the logo.
constexpr int kGlossX = 670, kGlossY = 300;
constexpr int kSubtitleX = 630, kSubtitleY = 342;

// The name and the line under the logo in the player's language; nothing
// when the logo already speaks it.
bool DrawGloss(int font, int color, int edgeColor) {
    const char* name = N_("ソラリット");
    const char* subtitle = N_("3×3×3 カラーキューブパズル");
    if (Tr(name) == name) return true;
    return DrawFontText(kGlossX, kGlossY, Tr(name), color, font, edgeColor) &&
           (Tr(subtitle) == subtitle || DrawPlainText(kSubtitleX, kSubtitleY, Tr(subtitle), color));
}
}  // namespace

タイトル画面::~タイトル画面() {
    if (hBackground != -1 && !FreePicture(hBackground)) REPORT_ERROR(kGotNg);
}

bool タイトル画面::ReadSettings() {
    初期化ファイル ini;
    if (!ini.Open(kTitleFile)) return false;
    return ini.GetText("背景画像ファイル名", szBackgroundFile, sizeof szBackgroundFile) &&
           ini.GetText("フォント名", szFontName, sizeof szFontName) &&
           ini.GetText("セーブファイル", szSaveFile, sizeof szSaveFile) &&
           ini.GetText("カーソル", szCursor, sizeof szCursor) && ini.GetText("スタート", szStart, sizeof szStart) &&
           ini.GetText("コンティニュー", szContinue, sizeof szContinue) &&
           ini.GetIntPair("カーソルXY座標", iCursorX, iCursorY) && ini.GetInt("カーソル移動幅Y", iCursorStep) &&
           ini.GetHex("カーソルの色", iCursorColor) && ini.GetHex("カーソルの縁色", iCursorEdgeColor) &&
           ini.GetIntPair("スタートXY座標", iStartX, iStartY) &&
           ini.GetIntPair("コンティニューXY座標", iContinueX, iContinueY) && ini.GetHex("選択色", iSelectedColor) &&
           ini.GetHex("選択縁色", iSelectedEdgeColor) && ini.GetHex("非選択色", iUnselectedColor) &&
           ini.GetHex("非選択縁色", iUnselectedEdgeColor);
}

bool タイトル画面::Init() {
    if (!ReadSettings()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Far off the screen is far enough: moving the cursor by its step must not overflow.
    constexpr int kFarOff = 1 << 20;
    iCursorY = std::clamp(iCursorY, -kFarOff, kFarOff);
    iCursorStep = std::clamp(iCursorStep, -kFarOff, kFarOff);
    // Continue is offered when the save file can be read and is not empty.
    初期化ファイル save;
    if (save.Open(szSaveFile)) {
        bContinueAvailable = true;
        iItemCount = 2;
        iCurrentItem = 1;
        iCursorY += iCursorStep;
    }
    ColourItems();
    hBackground = LoadPicture(szBackgroundFile);
    if (hBackground == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    if (!フォントリスト::GetInstance()->GetFont(szFontName, hFont)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&タイトル画面::Select);
    return true;
}

void タイトル画面::ColourItems() {
    bool start = iCurrentItem == 0;
    iStartColor = start ? iSelectedColor : iUnselectedColor;
    iStartEdgeColor = start ? iSelectedEdgeColor : iUnselectedEdgeColor;
    iContinueColor = start ? iUnselectedColor : iSelectedColor;
    iContinueEdgeColor = start ? iUnselectedEdgeColor : iSelectedEdgeColor;
}

bool タイトル画面::Draw() {
    bool ok = 面管理::GetInstance()->Draw() && DrawPicture(0, 0, hBackground) && BeginTranslucent(150) &&
              DrawFilledRectangle(400, 530, 630, 650, 0x000000) && EndTranslucent() &&
              DrawRectangleFrame(400, 530, 630, 650, 0xFFFFFF) &&
              DrawFontText(iCursorX, iCursorY, szCursor, iCursorColor, hFont, iCursorEdgeColor) &&
              DrawFontText(iStartX, iStartY, Tr(szStart), iStartColor, hFont, iStartEdgeColor) &&
              (!bContinueAvailable ||
               DrawFontText(iContinueX, iContinueY, Tr(szContinue), iContinueColor, hFont, iContinueEdgeColor)) &&
              DrawGloss(hFont, iUnselectedColor, iUnselectedEdgeColor);
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool タイトル画面::ReadMouse() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == 0 && action == platform::kMouseRelease) {
        if (button == platform::kMouseLeft)
            bLeftClicked = true;
        else if (button == platform::kMouseRight)
            bRightClicked = true;  // nothing uses it
        return true;
    }
    if (!GetPointer(iMouseX, iMouseY)) return false;
    if (iMouseX >= 401 && iMouseX <= 629 && iMouseY >= 551 && iMouseY <= 649) {
        if (iMouseY < iCursorY) bHoverUp = true;
        if (iMouseY > iCursorY + iCursorStep) bHoverDown = true;
    }
    return true;
}

bool タイトル画面::Select() {
    if (!Draw() || !ReadMouse()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (KeyPressed(platform::kPadA) || bLeftClicked) {
        bLeftClicked = false;
        iResult = iCurrentItem == 1 ? kContinue : kNewGame;
    }
    if (!bContinueAvailable) return true;
    if (KeyPressed(platform::kPadDown) || bHoverDown) {
        bHoverDown = false;
        if (++iCurrentItem >= iItemCount) {
            iCurrentItem = 0;
            iCursorY -= iCursorStep;
        } else {
            iCursorY += iCursorStep;
        }
        ColourItems();
    } else if (KeyPressed(platform::kPadUp) || bHoverUp) {
        bHoverUp = false;
        if (--iCurrentItem < 0) {
            iCurrentItem = 1;
            iCursorY += iCursorStep;
        } else {
            iCursorY -= iCursorStep;
        }
        ColourItems();
    }
    return true;
}
