/*
 * Reads, writes and shows the player's progress record. Load fills the six figures and the title
 * list from one CSV file, either the save file or the initial one. Save writes them back in the
 * same column order, to the save file only. ComposePanel first builds the titles text into
 * szTitlesText from the title table, then builds both modes' figures for the message window, using
 * each mode's level count to tell when every level is cleared. The divisor getters keep a
 * selectable level of 0 or less out of the clear screens' experience formula.
 */
#include "progress/プレイヤー情報.h"

#include <algorithm>
#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/称号リスト.h"
#include "ui/メッセージウインドウ.h"

namespace {
const char* const kSaveFile = "data/プレイヤー情報.csv";
// Save always writes kSaveFile; this file is only read, when bLoadInitial is set.
const char* const kInitialFile = "data/プレイヤー情報_初期.csv";
const char* const kHeader =
    "# 選択可能トライアルレベル,トライアル経験値,トライアルクリア回数"
    ",選択可能スピードレベル,スピード経験値,スピードクリア回数,称号ID（可変数）";
// The first six cells of a record are the fixed figures in the header's order; every later cell is
// a title number.
constexpr int kNumberCells = 6;

// A selectable level above the level count means the mode is fully cleared: with 7 levels, 8 shows
// the all-cleared line and 7 shows the number 7.
std::string LevelLine(int selectable, int levelCount) {
    if (levelCount < selectable) return std::string(Tr("レベル　　　　：全制覇")) + "\n";
    return Tr("レベル　　　　：") + std::to_string(selectable) + "\n";
}
}  // namespace

bool プレイヤー情報::Load() {
    CSVファイル file;
    if (!file.Open(bLoadInitial ? kInitialFile : kSaveFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Seeded with the current values, so a record shorter than six cells leaves the missing
    // figures as they were.
    int numbers[kNumberCells] = {iSelectableTrialLevel, iTrialExp, iTrialClears,
                                 iSelectableSpeedLevel, iSpeedExp, iSpeedClears};
    std::list<int> titles;
    // Every record is read: a later record's figures overwrite an earlier one's, while the title
    // numbers of all records gather in file order.
    for (int r = 0; r < file.RecordCount(); ++r) {
        for (int c = 0; c < file.ValuesPerRecord(); ++c) {
            int value = 0;
            // A cell that is not a whole number stops the load before any member changes.
            if (!file.GetInt(r, c, value)) {
                REPORT_ERROR(kGotZero);
                return false;
            }
            if (c < kNumberCells) {
                numbers[c] = value;
            } else {
                titles.push_back(value);
            }
        }
    }
    // Members change only here, after every cell has been read.
    iSelectableTrialLevel = numbers[0];
    iTrialExp = numbers[1];
    iTrialClears = numbers[2];
    iSelectableSpeedLevel = numbers[3];
    iSpeedExp = numbers[4];
    iSpeedClears = numbers[5];
    aTitles = std::move(titles);
    return true;
}

bool プレイヤー情報::Save() {
    std::string text = std::string(kHeader) + "\n";
    // The columns match Load: five figures each followed by a comma, then the speed clears, then
    // each title after a comma, e.g. 3,1200,5,2,400,1,2,3 for titles 2 and 3.
    for (int value : {iSelectableTrialLevel, iTrialExp, iTrialClears, iSelectableSpeedLevel, iSpeedExp})
        text += std::to_string(value) + ",";
    text += std::to_string(iSpeedClears);
    for (int title : aTitles) text += "," + std::to_string(title);
    text += "\n";
    if (!セーブファイル::Write(kSaveFile, text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

void プレイヤー情報::AddTitle(int number) {
    aTitles.push_back(number);
}

bool プレイヤー情報::HasTitle(int number) const {
    return std::find(aTitles.begin(), aTitles.end(), number) != aTitles.end();
}

// Fills szTitlesText with a heading, a blank line, then one translated title name per line in the
// order won, or a single none line when there are no titles; a number missing from the table stops
// it with szTitlesText unchanged.
bool プレイヤー情報::ComposeTitles() {
    称号リスト* table = 称号リスト::GetInstance();
    if (table == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    std::string text = std::string(Tr("《称号》")) + "\n\n";
    if (aTitles.empty()) text += std::string(Tr("なし")) + "\n";
    for (int number : aTitles) {
        const char* name = nullptr;
        if (!table->GetName(number, name)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        // Room for kTitleNameBytes bytes and the terminator, so a longer name is cut.
        char cut[kTitleNameBytes + 1];
        CopyText(cut, Tr(name));
        text += std::string(cut) + "\n";
    }
    CopyText(szTitlesText, text);
    return true;
}

bool プレイヤー情報::ComposePanel() {
    // The titles text stays in szTitlesText; the window gets only the figures of both modes.
    if (!ComposeTitles()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    ステージ情報リスト* trial = ステージ情報リスト::GetInstance();
    スピードステージ情報リスト* speed = スピードステージ情報リスト::GetInstance();
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (trial == nullptr || speed == nullptr || window == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    std::string text = std::string(Tr("《プレイヤー情報》")) + "\n\n" + Tr("《トライアルモード》") + "\n";
    text += LevelLine(iSelectableTrialLevel, trial->iStageCount);
    text += Tr("合計経験値　　：") + std::to_string(iTrialExp) + "\n";
    text += Tr("合計クリア回数：") + std::to_string(iTrialClears) + "\n";
    text += std::string("\n") + Tr("《スピードモード》") + "\n";
    text += LevelLine(iSelectableSpeedLevel, speed->iStageCount);
    text += Tr("合計経験値　　：") + std::to_string(iSpeedExp) + "\n";
    text += Tr("合計クリア回数：") + std::to_string(iSpeedClears) + "\n";
    // The length passed is the text's byte count.
    if (!window->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

int プレイヤー情報::TrialDivisor() const {
    if (iSelectableTrialLevel > 0) return iSelectableTrialLevel;
    REPORT_ERROR(kBelowLowerBound);
    return 1;
}

int プレイヤー情報::SpeedDivisor() const {
    if (iSelectableSpeedLevel > 0) return iSelectableSpeedLevel;
    REPORT_ERROR(kBelowLowerBound);
    return 1;
}
