// What the trial and the speed clear screens share: the bookkeeping of a
// clear against one mode's records (experience, the level record, the
// player's totals, the next level and its reward macro), the announcements
// still to show, and the frame that shows them one per key press or click.
// Nothing here reports: each screen reports in its own file, so a report
// names the screen that failed.
#pragma once

#include <string>

#include "progress/ステージ情報.h"

struct 報酬情報;
struct 記録更新;
class プレイヤー情報;

class クリア画面共通 {
public:
    bool bLevelUp = false;
    int iPrevMinOps = 0;
    bool bTimeUpdated = false;
    char szPrevTime[ステージ情報::kTimeSize] = {};
    bool bAllCleared = false;
    bool bMacroAcquired = false;
    int iMacroNo = -1;
    int hMacroImage = -1;
    bool bShowMacroImage = false;
    bool bTitleGained = false;
    int iTitleNo = 0;
    bool bLeftClicked = false;
    bool bRightClicked = false;
    // Lines the summary ends with, each ended by a line feed (the trial's
    // par, the shortest cross); set before Update.
    std::string sExtraLine;

protected:
    // One mode's side of a clear.
    struct Records {
        int (*timeFactor)(int seconds);
        bool (*recordClear)(int index, int exp, int ops, int seconds, const char* time, 記録更新& update);
        const ステージ情報* (*at)(int index);
        int (*stageCount)();
        const 報酬情報* (*reward)(int level);
        bool (*saveList)();
        int allClearedTitle;
        int プレイヤー情報::*exp;
        int プレイヤー情報::*clears;
        int プレイヤー情報::*selectable;
    };

    // E = L x F(s) / P, then the level record, the player's totals and the
    // summary in the message window; update tells what the record kept.
    bool RecordRun(const Records& records, int level, int ops, int seconds, const char* time, int divisor,
                   記録更新& update);
    // Only a clear of the highest selectable level, with the experience the
    // level asks for, unlocks: the next level with its reward macro, or after
    // the last level the mark of a completely cleared mode (a selectable
    // level beyond the level count).
    bool UnlockIfEarned(const Records& records, int level, int divisor);
    // The player info, then the mode's list. A save that fails is told to
    // the player and tried again later; the clear counts all the same.
    static void SaveRecords(const Records& records);

    // The announcement frame: the message window (and the macro picture once
    // shown); advance tells that A, C or a click asks for the next one.
    bool ShowAnnouncement(bool& advance);
    // The reward macro won, with its picture, when it is still to be announced.
    bool AnnounceMacro(bool& announced);
    // The best run before and after this one, under the heading.
    bool ShowBestRun(const Records& records, const char* heading);

    int iIndex = 0;  // the played level's record
    int iOps = 0;    // the run's operation count

private:
    void TakeClick();
};
