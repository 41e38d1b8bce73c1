/*
 * Holds the pieces both clear screens build on. The time factors come from step tables searched in
 * order. The reward-macro grant reads the macro from the award table and adds it to the player's
 * macros. The announcement texts are built from translated lines and put into the message window
 * through ShowInWindow. Failures are reported here and returned as false, so callers only pass the
 * result on.
 */
#include "screens/クリア画面の部品.h"

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/画像.h"
#include "macro/報酬情報.h"
#include "macro/操作マクロ.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "progress/称号リスト.h"
#include "ui/メッセージウインドウ.h"

namespace クリア部品 {

namespace {
// Steps must rise in iUpTo, because Factor takes the first step whose bound is not below the
// seconds.
struct Step {
    int iUpTo;  // seconds, included
    int iFactor;
};
constexpr int kSlowestFactor = 1000;  // above the last step
// The trial pays less than speed from 11 to 120 seconds: 25 s gives 8000 here but 10000 in speed.
constexpr Step kTrialSteps[] = {{10, 10000}, {30, 8000},  {60, 7000},   {120, 6000}, {180, 6000},
                                {300, 5000}, {600, 4000}, {1800, 3000}, {3600, 2000}};
constexpr Step kSpeedSteps[] = {{10, 10000}, {30, 10000}, {60, 8000},   {120, 7000}, {180, 6000},
                                {300, 5000}, {600, 4000}, {1800, 3000}, {3600, 2000}};

template <std::size_t N>
int Factor(const Step (&steps)[N], int seconds) {
    for (const Step& step : steps)
        if (seconds <= step.iUpTo) return step.iFactor;
    return kSlowestFactor;
}
}  // namespace

int TrialTimeFactor(int seconds) {
    return Factor(kTrialSteps, seconds);
}
int SpeedTimeFactor(int seconds) {
    return Factor(kSpeedSteps, seconds);
}

bool GrantRewardMacro(const 報酬情報* reward, int& macroNo, bool& acquired) {
    // The outputs are reset first, so every early return leaves them meaningful.
    macroNo = -1;
    acquired = false;
    // With no reward line the result is true with -1, and nothing is granted.
    if (reward == nullptr) return true;
    macroNo = reward->iMacroNo;
    // A number of 0 or less is handed back as it is, but nothing is added.
    if (macroNo <= 0) return true;
    獲得操作マクロ情報リスト* table = 獲得操作マクロ情報リスト::GetInstance();
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (table == nullptr || macros == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    char name[獲得操作マクロ情報::kNameSize];
    char codes[獲得操作マクロ情報::kCodesSize];
    int imageNo = 0;
    bool alreadyHad = false;
    if (!table->GetMacroInfo(macroNo, name, imageNo, codes) ||
        !macros->AddAcquiredMacro(name, imageNo, codes, alreadyHad)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // A macro the player already had goes through without error but is not announced.
    acquired = !alreadyHad;
    return true;
}

bool TitleName(int number, char (&name)[kTitleNameSize]) {
    称号リスト* titles = 称号リスト::GetInstance();
    const char* found = nullptr;
    if (titles == nullptr || !titles->GetName(number, found)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The name is translated before it is cut, so the cut applies to the shown language.
    CopyText(name, Tr(found));
    return true;
}

std::string SummaryText(int level, int ops, const char* time, int exp) {
    std::string text = TrFormat("《レベル%dをクリアしました！》", level) + "\n";
    text += Tr("操作回数　　：") + std::to_string(ops) + "\n";
    text += Tr("計測時間　　：") + std::string(time) + "\n";
    text += Tr("獲得経験値　：") + std::to_string(exp) + "\n";
    return text;
}

bool ShowTitleMessage(const std::string& heading, const char* reason, int title, const char* closing) {
    char name[kTitleNameSize];
    // A failed name lookup returns before the window changes.
    if (!TitleName(title, name)) return false;
    std::string text = heading + "\n";
    text += std::string(reason) + "\n";
    text += TrFormat("『%s』の称号を取得しました", name) + "\n";
    text += std::string(closing) + "\n";
    return ShowInWindow(text);
}

std::string BestRunText(const char* heading, int prevOps, const char* prevTime, int ops, const char* time) {
    std::string text = std::string(heading) + "\n";
    text += std::string(Tr("－更新前－　：")) + "\n";
    text += Tr("操作回数　　：") + std::to_string(prevOps) + "\n";
    text += Tr("計測時間　　：") + std::string(prevTime) + "\n";
    text += "\n";
    text += std::string(Tr("－更新後－　：")) + "\n";
    text += Tr("操作回数　　：") + std::to_string(ops) + "\n";
    text += Tr("計測時間　　：") + std::string(time) + "\n";
    return text;
}

bool MacroAnnouncement(int macroNo, int& image, std::string& text) {
    獲得操作マクロ情報リスト* table = 獲得操作マクロ情報リスト::GetInstance();
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (table == nullptr || macros == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    const char* name = nullptr;
    // The name keys both lookups: the award table gives the name, and the player's macro of that
    // name gives the picture.
    if (!table->GetMacroName(macroNo, name) || !macros->GetMacroImage(name, image)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    text = std::string(Tr("《操作マクロを手に入れました！》")) + "\n";
    text += std::string(Tr("マクロ名：")) + "\n";
    text += std::string(操作マクロ::ShownName(name)) + "\n";
    text += "\n";
    text += std::string(Tr("マクロイメージは、操作マクロの実行後に6面が完成する場面を表しています")) + "\n";
    text += std::string(Tr("操作マクロは、各キューブが、どの位置に、どの向きで移動するかを把握し、"
                           "キューブの向きをマクロイメージに合せてから使用してください")) +
            "\n";
    return true;
}

// The length passed is the text's byte count.
bool ShowInWindow(const std::string& text) {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (window == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!window->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool DrawWindow() {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (window == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!window->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool DrawMacroPanel(int image) {
    // The && chain stops at the first drawing that fails and skips the rest of the panel.
    bool drawn = DrawFilledRectangle(40, 415, 480, 705, 0x000000) && DrawRectangleFrame(40, 415, 480, 705, 0xFFFFFF) &&
                 (image == -1 || DrawPicture(45, 420, image)) &&  // a lost picture leaves the panel empty
                 DrawPlainText(185, 420, Tr("《マクロイメージ》"), 0xFFFFFF);
    if (!drawn) REPORT_ERROR(kGotFalse);
    return drawn;
}

}  // namespace クリア部品
