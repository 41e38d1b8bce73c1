/*
 * Builds the trial answer panel's text: a heading, the cube's answer and an optional extra line,
 * copied into szAnswer. Draw paints it on a blue panel at the right of the screen.
 */
#include "screens/トライアルの回答画面.h"

#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "data/図形.h"
#include "data/文字.h"

bool トライアルの回答画面::Compose(const std::string& extraLine) {
    面管理* cube = 面管理::GetInstance();
    if (cube == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The buffer is sized by the cube's own limit, which is the size WriteAnswer is given to fill.
    char answer[面管理::kAnswerSize] = {};
    cube->WriteAnswer(answer);
    std::string text = std::string(Tr("《トライアルの答え》")) + "\n";
    text += answer;
    text += "\n";
    text += extraLine;
    // Text longer than szAnswer is handled by CopyText.
    CopyText(szAnswer, text);
    return true;
}

bool トライアルの回答画面::Draw() {
    if (!DrawFilledRectangle(495, 5, 680, 390, 0x0000FF) || !DrawRectangleFrame(495, 5, 680, 390, 0xFFFFFF) ||
        !DrawPlainText(505, 10, szAnswer, 0xFFFFFF)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
