// The settings panel of free play: window size, effect volume, palette,
// symbols, the keys, the language, animated turns, turning on the net and
// the notices, one row each. Every change shows at once; closing the panel
// (C, a right click or its last row) saves the settings.
//
// The rows are a table: a row names what it shows and what ←/→ and A (or a
// click) do with it, so a new setting is one more row.
#pragma once

#include <string>

#include "base/シングルトン.h"
#include "base/実行切替.h"

class 設定画面 : public シングルトン<設定画面>, public 実行切替<設定画面> {
public:
    struct Row {
        const char* szLabel;
        // The value shown beside the label; null for a heading or an action.
        void (設定画面::*pShow)(const Row& row, std::string& text) const;
        // ←/→ (step -1/+1); A and a click step +1 unless pChoose is set.
        bool (設定画面::*pStep)(const Row& row, int step);
        bool (設定画面::*pChoose)(const Row& row);
        int iBit;  // the pad bit of a key row
    };
    static const Row kRows[];
    static const int kRowCount;

    // Shows the panel from its first row; iResult 3 once it has closed.
    void Open();
    // States: choosing rows and values, and waiting for the key of an action.
    bool Choose();
    bool WaitForKey();

    int iSelected = 0;
    std::string szMessage;  // the line under the rows: what just happened
    bool bLeftClicked = false;
    bool bRightClicked = false;
    int iClickX = 0, iClickY = 0;
    int iLastPointerX = -1, iLastPointerY = -1;

    // The panel's place: rows from the second line, then the message line
    // and a line of keys.
    static constexpr int kLeft = 10, kTop = 5, kRight = 485;
    static constexpr int kTextX = 20, kValueX = 250, kFirstLineY = 15, kLineHeight = 24;
    static int RowY(int row) { return kFirstLineY + kLineHeight * (row + 1); }
    static int Bottom() { return RowY(kRowCount + 2); }
    // The row under a point of the screen, -1 for none that can be chosen.
    static int RowAt(int x, int y);

private:
    bool Draw() const;
    bool Close();
    void TakeMouse();
    void MoveSelection(int step);
    bool Act(int step);

    void ShowWindowSize(const Row& row, std::string& text) const;
    void ShowVolume(const Row& row, std::string& text) const;
    void ShowPalette(const Row& row, std::string& text) const;
    void ShowSymbols(const Row& row, std::string& text) const;
    void ShowKey(const Row& row, std::string& text) const;
    void ShowLanguage(const Row& row, std::string& text) const;
    void ShowTurnAnimation(const Row& row, std::string& text) const;
    void ShowTurnOnNet(const Row& row, std::string& text) const;
    void ShowNotices(const Row& row, std::string& text) const;
    bool StepWindowSize(const Row& row, int step);
    bool StepVolume(const Row& row, int step);
    bool StepPalette(const Row& row, int step);
    bool StepSymbols(const Row& row, int step);
    bool StepLanguage(const Row& row, int step);
    bool StepTurnAnimation(const Row& row, int step);
    bool StepTurnOnNet(const Row& row, int step);
    bool StepNotices(const Row& row, int step);
    bool ChooseKey(const Row& row);
    bool ResetKeys(const Row& row);
    bool CloseRow(const Row& row);
    bool TakeKey(int key);
};
