/*
 * The settings panel. kRows is a fixed table whose rows each carry optional show, step and choose
 * member functions and a pad bit, and it drives input and drawing alike. Open resets the panel's
 * state and makes Choose the state function, where the up and down keys move over selectable rows,
 * left and right step a value, and A or a left click chooses. A key row switches to WaitForKey,
 * which captures one keyboard key and binds it through TakeKey. Each change goes to the 設定
 * singleton and, where the platform must apply it, to the platform first. Close saves and sets
 * iResult to 3.
 */
#include "screens/設定画面.h"

#include "base/ReportError.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "data/マウス.h"
#include "data/効果音.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/設定.h"
#include "macro/操作マクロ.h"
#include "platform/platform.h"
#include "ui/キー入力.h"

namespace {

constexpr int kPanelColor = 0x0000FF;
constexpr int kInkColor = 0xFFFFFF;
constexpr int kHighlightColor = 0xDC0000;
constexpr int kEscapeKey = 41;  // cancels waiting for a key

// Indexed by the window size value. Only the full-screen name is marked for translation.
const char* const kWindowSizes[] = {"×1", "×1.5", "×2", N_("全画面")};
constexpr int kWindowSizeCount = 4;

// step through count values, round and round.
int Cycle(int value, int step, int count) {
    // The double modulo keeps negatives in range. Cycle(0, -1, 4) is ((-1 % 4) + 4) % 4 = 3, and
    // Cycle(3, +1, 4) is 0.
    return ((value + step) % count + count) % count;
}

}  // namespace

using R = 設定画面;

// The labels are looked up in the context "settings": the same words name
// other things elsewhere (a menu command, a line of the controls).
const 設定画面::Row 設定画面::kRows[] = {
    {NC_("settings", "ウインドウの大きさ"), &R::ShowWindowSize, &R::StepWindowSize, nullptr, 0},
    {NC_("settings", "効果音の音量"), &R::ShowVolume, &R::StepVolume, nullptr, 0},
    {NC_("settings", "配色"), &R::ShowPalette, &R::StepPalette, nullptr, 0},
    {NC_("settings", "記号"), &R::ShowSymbols, &R::StepSymbols, nullptr, 0},
    {NC_("settings", "《キーの割り当て》"), nullptr, nullptr, nullptr, 0},
    {NC_("settings", "上へ"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadUp},
    {NC_("settings", "下へ"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadDown},
    {NC_("settings", "左へ"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadLeft},
    {NC_("settings", "右へ"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadRight},
    {NC_("settings", "全体を回す・決める"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadA},
    {NC_("settings", "操作マクロ一覧"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadX},
    {NC_("settings", "直近の操作を戻す"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadZ},
    {NC_("settings", "矢印を時計回り"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadD},
    {NC_("settings", "矢印を反時計回り"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadS},
    {NC_("settings", "コマンド一覧・戻る"), &R::ShowKey, nullptr, &R::ChooseKey, platform::kPadC},
    {NC_("settings", "既定のキーに戻す"), nullptr, nullptr, &R::ResetKeys, 0},
    {NC_("settings", "言語"), &R::ShowLanguage, &R::StepLanguage, nullptr, 0},
    {NC_("settings", "回転アニメーション"), &R::ShowTurnAnimation, &R::StepTurnAnimation, nullptr, 0},
    {NC_("settings", "ネットで回す"), &R::ShowTurnOnNet, &R::StepTurnOnNet, nullptr, 0},
    {NC_("settings", "保存などの通知"), &R::ShowNotices, &R::StepNotices, nullptr, 0},
    {NC_("settings", "閉じる"), nullptr, nullptr, &R::CloseRow, 0},
};
// Rows are indexed by table position, and RowY places them in that order.
const int 設定画面::kRowCount = sizeof kRows / sizeof kRows[0];

namespace {
// A row with neither a step nor a choose function, such as the key-bindings heading, is never
// selected.
bool Selectable(const 設定画面::Row& row) {
    return row.pStep != nullptr || row.pChoose != nullptr;
}
}  // namespace

// A row's hit band is the same band the highlight fills in Draw, from 4 px above its text line to
// one line height lower.
int 設定画面::RowAt(int x, int y) {
    if (x < kLeft || x >= kRight) return -1;
    for (int i = 0; i < kRowCount; ++i)
        if (Selectable(kRows[i]) && y >= RowY(i) - 4 && y < RowY(i) + kLineHeight - 4) return i;
    return -1;
}

void 設定画面::Open() {
    iResult = 0;
    iSelected = 0;
    szMessage.clear();
    bLeftClicked = bRightClicked = false;
    // -1 marks that no pointer position has been seen since opening.
    iLastPointerX = iLastPointerY = -1;
    // F11 may have switched full screen since the settings were read.
    設定::GetInstance()->iWindowSize = platform::GetWindowSize();
    SetExec(&設定画面::Choose);
}

// ---- input -----------------------------------------------------------------------

// One mouse entry a frame: releases act, and a pointer that moves onto a row
// selects it (a resting pointer leaves the keys in charge).
void 設定画面::TakeMouse() {
    TakeReleasedClick(bLeftClicked, bRightClicked, iClickX, iClickY);
    int px, py;
    if (!GetPointer(px, py)) return;
    // An unmoved pointer changes nothing, so the key selection holds while the mouse rests.
    if (px == iLastPointerX && py == iLastPointerY) return;
    bool first = iLastPointerX < 0;
    iLastPointerX = px, iLastPointerY = py;
    int row = RowAt(px, py);
    // The first reading after Open only records the position, so the selection does not jump to
    // wherever the pointer happened to be.
    if (!first && row >= 0) iSelected = row;
}

void 設定画面::MoveSelection(int step) {
    // Skips unselectable rows in either direction. From the last row, +1 wraps to row 0, which is
    // selectable.
    do {
        iSelected = Cycle(iSelected, step, kRowCount);
    } while (!Selectable(kRows[iSelected]));
}

bool 設定画面::Act(int step) {
    const Row& row = kRows[iSelected];
    // Step 0 comes from A or a click. A choose function has priority; otherwise the value steps
    // forward, as if right were pressed.
    if (step == 0 && row.pChoose != nullptr) return (this->*row.pChoose)(row);
    if (row.pStep == nullptr) return true;
    return (this->*row.pStep)(row, step == 0 ? +1 : step);
}

bool 設定画面::Choose() {
    TakeMouse();
    bool ok = true;
    // At most one action a frame, in this order of priority: move, step, choose, close, then a
    // left click.
    if (KeyPressed(platform::kPadDown)) {
        MoveSelection(+1);
    } else if (KeyPressed(platform::kPadUp)) {
        MoveSelection(-1);
    } else if (KeyPressed(platform::kPadLeft)) {
        ok = Act(-1);
    } else if (KeyPressed(platform::kPadRight)) {
        ok = Act(+1);
    } else if (KeyPressed(platform::kPadA)) {
        ok = Act(0);
    } else if (KeyPressed(platform::kPadC) || bRightClicked) {
        ok = Close();
    } else if (bLeftClicked) {
        int row = RowAt(iClickX, iClickY);
        if (row >= 0) {
            iSelected = row;
            ok = Act(0);
        }
    }
    // Clicks are cleared every frame, so a click not used now does not act in a later frame.
    bLeftClicked = bRightClicked = false;
    if (!ok || !Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Keyboard keys come as keys here, not as pad bits: any key may be the new
// one. Esc, a right click or the pad's C leaves the key as it was.
bool 設定画面::WaitForKey() {
    TakeMouse();
    int key = 0;
    bool ok = true;
    // 0 means a key was captured. Capture ends and the state returns to Choose before TakeKey
    // runs, so TakeKey's message is the one drawn.
    if (platform::TakeCapturedKey(&key) == 0) {
        platform::EndKeyCapture();
        SetExec(&設定画面::Choose);
        if (key == kEscapeKey) {
            szMessage = Tr("取りやめました");
        } else {
            ok = TakeKey(key);
        }
    } else if (bRightClicked || KeyPressed(platform::kPadC)) {
        platform::EndKeyCapture();
        SetExec(&設定画面::Choose);
        szMessage = Tr("取りやめました");
    }
    bLeftClicked = bRightClicked = false;
    if (!ok || !Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 設定画面::TakeKey(int key) {
    const Row& row = kRows[iSelected];
    std::string label = 設定::KeyLabel(key);
    // 0 means no pad bit uses this key.
    int owner = platform::PadBitOfKey(key);
    if (!platform::IsBindableKey(key)) {
        szMessage = TrFormat("%sキーは割り当てられません", label.c_str());
        return true;
    }
    // Pressing the key the row already has passes this check and is stored again.
    if (owner != 0 && owner != row.iBit) {
        // Only key rows have a nonzero bit, so only they can match the owner.
        for (const Row& other : kRows)
            if (other.iBit == owner)
                szMessage =
                    TrFormat("%sキーは「%s」に使われています", label.c_str(), TrContext("settings", other.szLabel));
        return true;
    }
    設定* settings = 設定::GetInstance();
    int bitIndex = 0;
    while ((1 << bitIndex) != row.iBit) ++bitIndex;
    settings->aKeys[bitIndex] = key;
    // The whole table is handed to the platform, so the new binding is in force at once.
    if (platform::SetKeyBindings(settings->aKeys, platform::kPadBitCount) != 0) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    szMessage = TrFormat("「%s」を%sキーにしました", TrContext("settings", row.szLabel), label.c_str());
    return true;
}

bool 設定画面::Close() {
    if (!設定::GetInstance()->Save()) REPORT_ERROR(kGotFalse);  // in force all the same until the game ends
    // 3 tells the caller the panel is closed, whether or not the save succeeded.
    iResult = 3;
    return true;
}

// ---- the rows ----------------------------------------------------------------------

void 設定画面::ShowWindowSize(const Row&, std::string& text) const {
    // Cycle with step 0 only folds the stored value into 0-3, so -1 shows as the last name.
    text = Tr(kWindowSizes[Cycle(設定::GetInstance()->iWindowSize, 0, kWindowSizeCount)]);
}

void 設定画面::ShowVolume(const Row&, std::string& text) const {
    int volume = 設定::GetInstance()->iVolume;
    // A volume of 0 shows as 0（消音）.
    text = std::to_string(volume) + (volume == 0 ? Tr("（消音）") : "");
}

void 設定画面::ShowPalette(const Row&, std::string& text) const {
    text = 設定::GetInstance()->iPalette == 設定::kColorBlindPalette ? Tr("見分けやすい") : Tr("標準");
}

void 設定画面::ShowSymbols(const Row&, std::string& text) const {
    text = 設定::GetInstance()->bSymbols ? Tr("あり") : TrContext("settings", "なし");
}

void 設定画面::ShowKey(const Row& row, std::string& text) const {
    // While a key is being awaited, the row being bound shows the prompt; every other key row
    // shows its current key.
    text = pExec == &設定画面::WaitForKey && &row == &kRows[iSelected] ? Tr("キーを押してください")
                                                                       : 設定::BoundKeyLabel(row.iBit);
}

// A size too large for the desktop is passed over, and the message line
// names it; the normal size stays, as the smallest there is.
bool 設定画面::StepWindowSize(const Row&, int step) {
    設定* settings = 設定::GetInstance();
    // The stored value is written only after the platform has taken the size, so a failure leaves
    // the setting as it was.
    int size = Cycle(settings->iWindowSize, step, kWindowSizeCount);
    std::string tooLarge;
    // Sizes that do not fit are skipped in the direction of travel. kWindowNormal ends the search
    // whether or not it fits, and the message lists every size passed over.
    for (; !platform::WindowSizeFits(size) && size != platform::kWindowNormal;
         size = Cycle(size, step, kWindowSizeCount))
        tooLarge += (tooLarge.empty() ? "" : TrPunctuation("　", ", ")) + std::string(Tr(kWindowSizes[size]));
    if (!tooLarge.empty()) szMessage = TrFormat("%sは画面に入りません", tooLarge.c_str());
    if (platform::SetWindowSize(size) != 0) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    settings->iWindowSize = size;
    return true;
}

// The turn sound plays at the new volume, so the player hears it.
bool 設定画面::StepVolume(const Row&, int step) {
    設定* settings = 設定::GetInstance();
    // Eleven steps, 0-10. Stepping right from 10 wraps to 0, which is silence.
    int volume = Cycle(settings->iVolume, step, 11);
    if (platform::SetSoundVolume(volume) != 0) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    settings->iVolume = volume;
    if (効果音::Exists()) 効果音::GetInstance()->PlayTurnSound();
    return true;
}

bool 設定画面::StepPalette(const Row&, int step) {
    設定* settings = 設定::GetInstance();
    int previous = settings->iPalette;
    // The new value is set before the check because ColorTablePath reads it. It is put back if the
    // table file is missing or the cube cannot reload.
    settings->iPalette = Cycle(previous, step, 2);
    if (!platform::FileExists(settings->ColorTablePath())) {
        settings->iPalette = previous;
        szMessage = Tr("その配色の色情報がありません");
        return true;
    }
    if (!面管理::GetInstance()->ReloadColors()) {
        settings->iPalette = previous;
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Award pictures are drawn in the cube's colours, so they are drawn again with the new
    // palette.
    操作マクロ::GetInstance()->RedrawAwardPictures();
    return true;
}

void 設定画面::ShowTurnAnimation(const Row&, std::string& text) const {
    static const char* const kSpeeds[] = {N_("速い"), N_("普通")};
    int chosen = 設定::GetInstance()->iTurnAnimation;
    // Any other value picks a speed name at index chosen - 1.
    text = chosen == 設定::kNoAnimation ? TrContext("settings", "なし") : Tr(kSpeeds[chosen - 1]);
}

void 設定画面::ShowTurnOnNet(const Row&, std::string& text) const {
    text = 設定::GetInstance()->bTurnOnNet ? Tr("あり") : TrContext("settings", "なし");
}

bool 設定画面::StepTurnAnimation(const Row&, int step) {
    設定* settings = 設定::GetInstance();
    settings->iTurnAnimation = Cycle(settings->iTurnAnimation, step, 設定::kTurnAnimationCount);
    return true;
}

bool 設定画面::StepTurnOnNet(const Row&, int) {
    設定* settings = 設定::GetInstance();
    settings->bTurnOnNet = !settings->bTurnOnNet;
    return true;
}

bool 設定画面::StepSymbols(const Row&, int) {
    設定* settings = 設定::GetInstance();
    settings->bSymbols = !settings->bSymbols;
    // The award pictures are drawn again, so they match the symbol setting.
    操作マクロ::GetInstance()->RedrawAwardPictures();
    return true;
}

void 設定画面::ShowNotices(const Row&, std::string& text) const {
    text = 設定::GetInstance()->bNotices ? Tr("あり") : TrContext("settings", "なし");
}

bool 設定画面::StepNotices(const Row&, int) {
    設定* settings = 設定::GetInstance();
    settings->bNotices = !settings->bNotices;
    return true;
}

bool 設定画面::ChooseKey(const Row&) {
    if (platform::BeginKeyCapture() != 0) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    szMessage = Tr("新しいキーを押してください（Escで取りやめ）");
    SetExec(&設定画面::WaitForKey);
    return true;
}

bool 設定画面::ResetKeys(const Row&) {
    設定* settings = 設定::GetInstance();
    settings->ResetKeys();
    // The saved table and the platform's bindings are both reset, so they agree again.
    platform::ResetKeyBindings();
    szMessage = Tr("キーの割り当てを既定に戻しました");
    return true;
}

void 設定画面::ShowLanguage(const Row&, std::string& text) const {
    // Each language by its own name, in every language: a player who cannot
    // read the one shown still finds theirs.
    static const char* const kOwnNames[] = {"English", "日本語"};
    // Any language value other than the two named ones shows as following the environment.
    switch (設定::GetInstance()->iLanguage) {
        case 設定::kEnglish:
            text = kOwnNames[0];
            break;
        case 設定::kJapanese:
            text = kOwnNames[1];
            break;
        default:
            text = Tr("環境に従う");
    }
}

// The texts on screen keep their language until the game starts again.
bool 設定画面::StepLanguage(const Row&, int step) {
    設定* settings = 設定::GetInstance();
    // Only the stored value changes here.
    settings->iLanguage = Cycle(settings->iLanguage, step, 設定::kLanguageCount);
    szMessage = Tr("次に起動したときから変わります");
    return true;
}

bool 設定画面::CloseRow(const Row&) {
    return Close();
}

// ---- drawing ----------------------------------------------------------------------------

bool 設定画面::Draw() const {
    // The panel's height comes from Bottom(). && stops at the first failed draw.
    if (!DrawFilledRectangle(kLeft, kTop, kRight, Bottom(), kPanelColor) ||
        !DrawRectangleFrame(kLeft, kTop, kRight, Bottom(), kInkColor) ||
        !DrawPlainText(kTextX, kFirstLineY, Tr("《設定》"), kInkColor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    for (int i = 0; i < kRowCount; ++i) {
        const Row& row = kRows[i];
        int y = RowY(i);
        std::string value;
        // Rows without a show function, the heading and the two action rows, have no value column.
        if (row.pShow != nullptr) (this->*row.pShow)(row, value);
        // A key row leads with its key: "Ａ　全体を回す・決める".
        std::string label = row.iBit != 0 ? 設定::BoundKeyLabel(row.iBit) + TrPunctuation("　", " ") +
                                                TrContext("settings", row.szLabel)
                                          : std::string(TrContext("settings", row.szLabel));
        // The highlight is filled before the text, so the text stays readable on top of it.
        if ((i == iSelected &&
             !DrawFilledRectangle(kLeft + 5, y - 4, kRight - 5, y + kLineHeight - 4, kHighlightColor)) ||
            !DrawPlainText(kTextX, y, label.c_str(), kInkColor) ||
            (!value.empty() && !DrawPlainText(kValueX, y, value.c_str(), kInkColor))) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    std::string keys =
        TrFormat("%s：選ぶ　%s：変える　%s：決める　%s：閉じる",
                 (設定::BoundKeyLabel(platform::kPadUp) + 設定::BoundKeyLabel(platform::kPadDown)).c_str(),
                 (設定::BoundKeyLabel(platform::kPadLeft) + 設定::BoundKeyLabel(platform::kPadRight)).c_str(),
                 設定::BoundKeyLabel(platform::kPadA).c_str(), 設定::BoundKeyLabel(platform::kPadC).c_str());
    // The message line and the keys line take the two row positions after the last table row. The
    // message line is drawn only when there is a message.
    if ((!szMessage.empty() && !DrawPlainText(kTextX, RowY(kRowCount), szMessage.c_str(), kInkColor)) ||
        !DrawPlainText(kTextX, RowY(kRowCount + 1), keys.c_str(), kInkColor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
