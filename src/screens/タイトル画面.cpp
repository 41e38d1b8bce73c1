/*
 * The title screen as a state machine. Init reads the layout and texts from the title ini file,
 * offers Continue when the save file opens, and loads the background and font before Select
 * becomes the state. Each frame Select draws the scene, reads the mouse over the item panel and
 * moves the cursor line between the two items by iCursorStep. Confirming writes kNewGame or
 * kContinue into iResult. Starting over while a save exists first goes through the message box in
 * ConfirmStartingOver.
 */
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
#include "data/設定.h"
#include "platform/platform.h"
#include "ui/キー入力.h"
#include "ui/メッセージボックス.h"

namespace {
const char* const kTitleFile = "data/タイトル.ini";
// The logo picture spells the name in Japanese; a translation writes it, and
// the line under it, beneath the logo.
constexpr int kGlossX = 670, kGlossY = 300;
// The gloss's second line sits under the name, slightly to its left.
constexpr int kSubtitleX = 630, kSubtitleY = 342;
constexpr int kHintLeft = 330, kHintRight = 700;

// The name and the line under the logo in the player's language; nothing
// when the logo already speaks it.
bool DrawGloss(int font, int color, int edgeColor) {
    const char* name = N_("ソラリット");
    const char* subtitle = N_("3×3×3 カラーキューブパズル");
    // This compares pointers: it holds when Tr returns its argument itself. Then nothing is drawn.
    if (Tr(name) == name) return true;
    // The subtitle is drawn only when it too has a translation; the name alone is enough to draw.
    return DrawFontText(kGlossX, kGlossY, Tr(name), color, font, edgeColor) &&
           (Tr(subtitle) == subtitle || DrawPlainText(kSubtitleX, kSubtitleY, Tr(subtitle), color));
}
}  // namespace

タイトル画面::~タイトル画面() {
    // -1 means no picture was ever loaded, so there is nothing to free.
    if (hBackground != -1 && !FreePicture(hBackground)) REPORT_ERROR(kGotNg);
}

bool タイトル画面::ReadSettings() {
    初期化ファイル ini;
    if (!ini.Open(kTitleFile)) return false;
    // Every key is required, and && stops at the first missing one. Fields read before that point
    // keep their new values, and the rest keep the class defaults.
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
    // A value of 5,000,000 from the ini becomes 1,048,576, so a cursor step added to a cursor
    // position stays far inside int range.
    iCursorY = std::clamp(iCursorY, -kFarOff, kFarOff);
    iCursorStep = std::clamp(iCursorStep, -kFarOff, kFarOff);
    // Continue is offered when the save file can be read and is not empty.
    初期化ファイル save;
    if (save.Open(szSaveFile)) {
        // With a save, Continue (item 1) is preselected, and the cursor is moved one step down
        // from the Start line to the Continue line.
        bContinueAvailable = true;
        iItemCount = 2;
        iCurrentItem = 1;
        iCursorY += iCursorStep;
    }
    // Must come after the current item is known, since the item colours follow it.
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
    // The order is the painting order: cube, background, key hint, a translucent black panel at
    // level 150, its frame, the cursor, the items, and the gloss on top. && stops drawing at the
    // first failure.
    bool ok = 面管理::GetInstance()->Draw() && DrawPicture(0, 0, hBackground) && DrawHint() && BeginTranslucent(150) &&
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

bool タイトル画面::Select() {
    // The items' panel inside its frame; the cursor's line is the highlight.
    ListMouse::Area area = {401, 551, 629, 649, iCursorY, iCursorY + iCursorStep};
    if (!Draw() || !mouse.Read(area)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    mouse.rightReleased = false;  // nothing uses it
    bool enter = (MenuKeysPressed() & platform::kMenuEnter) != 0;
    // Item 1 continues. Item 0 with a save asks first. Item 0 without a save starts a new game at
    // once.
    if (KeyPressed(platform::kPadA) || mouse.leftReleased || enter) {
        mouse.leftReleased = false;
        if (iCurrentItem == 1) {
            iResult = kContinue;
        } else if (bContinueAvailable) {
            // Returns right away, so no cursor movement is read in this frame.
            return AskBeforeStartingOver();
        } else {
            iResult = kNewGame;
        }
    }
    // With a single item there is nothing to move between.
    if (!bContinueAvailable) return true;
    if (mouse.Down(KeyPressed(platform::kPadDown))) {
        // Down from Continue wraps to Start: the item becomes 0 and the cursor goes one step up
        // instead of down.
        if (++iCurrentItem >= iItemCount) {
            iCurrentItem = 0;
            iCursorY -= iCursorStep;
        } else {
            iCursorY += iCursorStep;
        }
        ColourItems();
    } else if (mouse.Up(KeyPressed(platform::kPadUp))) {
        // Up from Start wraps to Continue, one step down; this works because there are exactly two
        // items.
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

// A new game replaces the saved progress (level, experience, records and
// titles): the player says so first, in the message box.
bool タイトル画面::AskBeforeStartingOver() {
    std::string text =
        Tr("セーブデータを消して\nはじめからにしますか？\n（レベル、経験値、記録、\n称号が消えます）\n\n") +
        TrFormat("%s：はじめから\n%s：やめる", 設定::BoundKeyLabel(platform::kPadA).c_str(),
                 設定::BoundKeyLabel(platform::kPadC).c_str());
    メッセージボックス* box = メッセージボックス::GetInstance();
    // The box shows the question with A to start over and C to cancel.
    box->UseSmallLayout();
    if (!box->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    box->bMenuKeys = true;
    SetExec(&タイトル画面::ConfirmStartingOver);
    return true;
}

bool タイトル画面::ConfirmStartingOver() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (!Draw() || !box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // 3 means the box has closed. Until then the question stays up over the title scene.
    if (box->iResult != 3) return true;
    // A refusal only returns to Select, with iResult still 0.
    if (box->bAccepted) iResult = kNewGame;
    SetExec(&タイトル画面::Select);
    return true;
}

// Under the items, on a strip of the panel's shade: the keys that choose.
bool タイトル画面::DrawHint() const {
    // The choose keys are listed only when there are two items to choose between.
    std::string choose = TrFormat("%s・Enter：決める", 設定::BoundKeyLabel(platform::kPadA).c_str());
    if (bContinueAvailable)
        choose += TrFormat("　%s%s：選ぶ", 設定::BoundKeyLabel(platform::kPadUp).c_str(),
                           設定::BoundKeyLabel(platform::kPadDown).c_str());
    return BeginTranslucent(150) && DrawFilledRectangle(kHintLeft, 656, kHintRight, 680, 0x000000) &&
           EndTranslucent() && DrawPlainText(kHintLeft + 10, 660, choose.c_str(), 0xFFFFFF);
}
