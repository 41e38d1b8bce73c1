/*
 * Runs the game's top-level sequence: Init creates and loads the font list and the partner offer,
 * then either makes BundlePhase the running phase or starts play at once. BundlePhase runs the
 * offer until its result becomes 3, then StartPlay retires it, creates and initialises play and
 * switches to PlayPhase. Every failure is reported and returns false.
 */
#include "app/ゲームルート.h"

#include "app/プレイ.h"
#include "base/ReportError.h"
#include "data/フォントリスト.h"
#include "offer/バンドルソフト.h"

ゲームルート::~ゲームルート() {
    プレイ::DeleteInstance();
    フォントリスト::DeleteInstance();
    バンドルソフト::DeleteInstance();
}

bool ゲームルート::Init() {
    フォントリスト* fonts = フォントリスト::Create();
    if (fonts == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!fonts->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    バンドルソフト* offer = バンドルソフト::Create();
    if (offer == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!offer->Init()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Any result other than 3 leaves the offer to run as the first phase.
    if (offer->iResult != 3) {
        SetExec(&ゲームルート::BundlePhase);
        return true;
    }
    return StartPlay();  // nothing to offer: the first frame is already play
}

bool ゲームルート::BundlePhase() {
    バンドルソフト* offer = バンドルソフト::GetInstance();
    if (!offer->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Returning true without switching keeps the offer running on the next call.
    if (offer->iResult != 3) return true;
    return StartPlay();
}

// The offer is over for this run: it goes, and the play sequence starts.
bool ゲームルート::StartPlay() {
    // Both Init and BundlePhase reach play only through here.
    バンドルソフト::Retire();
    プレイ* play = プレイ::Create();
    if (play == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!play->Init()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&ゲームルート::PlayPhase);
    return true;
}

bool ゲームルート::PlayPhase() {
    if (!プレイ::GetInstance()->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
