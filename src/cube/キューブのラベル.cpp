/*
 * Keeps the colours of the cube's axis letters, layer digits and turn arrows, and draws the
 * letters and digits both beside the net and beside the view. Mark turns a move number into one
 * marked letter, digit and arrow, and changes only the colours whose mark moved. Draw then shows
 * every label and, once an arrow is marked, that arrow's pair.
 */
#include "cube/キューブのラベル.h"

#include "base/ReportError.h"
#include "data/文字.h"

namespace {

constexpr const char* kLetters[3] = {"Ａ", "Ｂ", "Ｃ"};
constexpr const char* kDigits[9] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr const char* kArrows[4] = {"→", "←", "↑", "↓"};

// One label: an axis letter (digit == -1) or a layer digit, with its places.
struct Label {
    int letter, digit;
    int netX, netY, viewX, viewY;
};
// Four entries per letter: the letter itself, then its three digits, each with a place beside the
// net and a place beside the view.
constexpr Label kLabels[] = {
    {0, -1, 15, 308, 530, 420}, {0, 3, 40, 275, 585, 420},  {0, 6, 40, 308, 550, 443},  {0, 2, 40, 341, 515, 466},
    {1, -1, 208, 90, 690, 420}, {1, 4, 175, 115, 635, 420}, {1, 7, 208, 115, 670, 443}, {1, 1, 241, 115, 705, 466},
    {2, -1, 80, 436, 457, 556}, {2, 0, 70, 381, 492, 513},  {2, 8, 103, 414, 492, 556}, {2, 5, 136, 447, 492, 599},
};

// Digit (0 = １ .. 8 = ９) of each pair of arrow numbers.
constexpr int kDigitOfArrow[9] = {3, 6, 2, 4, 7, 1, 0, 8, 5};

}  // namespace

void キューブのラベル::Mark(int k) {
    // Out of range, the error is reported and every mark stays as it was.
    if (k < 0) {
        REPORT_ERROR(kBelowLowerBound);
        return;
    }
    if (k >= 18) {
        REPORT_ERROR(kAboveUpperBound);
        return;
    }
    // Example: k = 7 gives letter 1 (Ｂ), pair 3 and so digit 4 (５), and arrow 3 (↓). Each letter's
    // three pairs give exactly the digits that kLabels lists under it.
    int letter = k / 6;
    int digit = kDigitOfArrow[k / 2];
    // Axis Ｂ turns columns up (even) and down (odd); the others right and left.
    int arrow = (letter == 1 ? 2 : 0) + k % 2;
    if (arrow != iMarkedArrow) {
        if (iMarkedArrow != kNoArrow) aArrowColors[iMarkedArrow] = kUnmarked;
        aArrowColors[arrow] = kMarked;
        iMarkedArrow = arrow;
    }
    // Letters are recoloured only when the digit changes: each digit belongs to one letter, so a
    // new letter always brings a new digit.
    if (digit != iMarkedDigit) {
        for (int l = 0; l < 3; ++l) aLetterColors[l] = l == letter ? kMarked : kUnmarked;
        if (iMarkedDigit != kNoDigit) aDigitColors[iMarkedDigit] = kUnmarked;
        aDigitColors[digit] = kMarked;
        iMarkedDigit = digit;
    }
}

bool キューブのラベル::DrawLabels(bool besideNet) {
    for (const Label& label : kLabels) {
        const char* text = label.digit < 0 ? kLetters[label.letter] : kDigits[label.digit];
        int color = label.digit < 0 ? aLetterColors[label.letter] : aDigitColors[label.digit];
        int x = besideNet ? label.netX : label.viewX;
        int y = besideNet ? label.netY : label.viewY;
        if (!DrawPlainText(x, y, text, color)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}

bool キューブのラベル::Draw() {
    if (!DrawLabels(true) || !DrawLabels(false)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (iMarkedArrow == kNoArrow) return true;
    // Left and right for the row and slice arrows, down and up for the columns.
    int left = iMarkedArrow <= 1 ? 1 : 3;
    int right = iMarkedArrow <= 1 ? 0 : 2;
    if (!DrawPlainText(530, 669, kArrows[left], aArrowColors[left]) ||
        !DrawPlainText(690, 669, kArrows[right], aArrowColors[right])) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
