/*
 * Init brings up the shared font list and, once it has loaded, makes PlayPhase the running phase;
 * PlayPhase returns true without other work, and the destructor deletes the font list instance.
 */
#include "frame/ゲームルート.h"

#include "data/フォントリスト.h"
#include "frame/ReportError.h"

ゲームルート::~ゲームルート() { フォントリスト::DeleteInstance(); }

bool ゲームルート::Init() {
    フォントリスト* fonts = フォントリスト::GetInstance();
    if (fonts == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!fonts->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&ゲームルート::PlayPhase);
    return true;
}

bool ゲームルート::PlayPhase() { return true; }
