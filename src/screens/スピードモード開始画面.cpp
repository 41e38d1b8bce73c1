/*
 * The speed mode start screen, driven as a state machine through the 実行切替 base. The constructor
 * preselects the highest offered level and makes Select the state. Select draws the goal panel and
 * the level choice, then reads one mouse entry and the keys. A level change calls Compose again,
 * the hint key or a drag opens the hint box and switches to ShowHint, and a start runs Start and
 * sets iResult. LoadImages must run before a goal picture can appear, because Compose only picks
 * among handles it has already loaded.
 */
#include "screens/スピードモード開始画面.h"

#include <algorithm>
#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/画像.h"
#include "data/設定.h"
#include "macro/操作履歴.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "screens/開始画面の部品.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

namespace {
// iResult values the caller reads: 1 once a run has started, 3 to leave the screen. kBoxDone is
// the message box's own iResult when it closes.
constexpr int kStarted = 1;
constexpr int kBack = 3;
constexpr int kBoxDone = 3;
constexpr int kScrambleMoves = 25;
constexpr int kDragDistance = 10;  // a release this far from its press (or farther) is a drag

// Indexed by clear condition minus one, in the same order as kGoals, so slot 0 is the picture for
// condition 1.
const char* const kGoalPictures[スピードモード開始画面::kGoalCount] = {
    "data/image/クリアイメージLV1.png", "data/image/クリアイメージLV2.png", "data/image/クリアイメージLV3.png",
    "data/image/クリアイメージLV4.png", "data/image/クリアイメージLV5.png", "data/image/クリアイメージLV6.png",
    "data/image/クリアイメージLV7.png",
};

struct Goal {
    const char* lines;  // the start text's goal lines, each ended by a line feed
    const char* panel;  // the speed panel's goal line
};

// N_ only marks the texts for translation; Tr is applied where a text is used, in Compose and
// ComposeSpeedInfo.
const Goal kGoals[スピードモード開始画面::kGoalCount] = {
    {N_("1つの面にクロスを作るとクリアです\n何色でも構いません\n但し、側面の色を中心の色と合わせてください\n"),
     N_("クリア条件　　　　：クロスを作る\n")},
    {N_("完全1面を作るとクリアです\n何色でも構いません\n但し、側面の色を中心の色と合わせてください\n"),
     N_("クリア条件　　　　：完全1面を作る\n")},
    {N_("完全1面と中段までを揃えるとクリアです\n何色でも構いません\n"), N_("クリア条件　　　　：中段まで揃える\n")},
    {N_("完全1面と中段までを揃えることと、その反対の面にクロスを作るとクリアです\n"
        "反対の面のクロスは側面の色が揃っていなくても構いません\n"),
     N_("クリア条件　　　　：中段までとクロスを作る\n")},
    {N_("完全1面と中段までを揃えることと、その反対の面を揃えるとクリアです\n"
        "反対の面は側面の色が揃っていなくても構いません\n"),
     N_("クリア条件　　　　：中段までと反対面を揃える\n")},
    {N_("完全1面と中段までを揃えることと、その反対の面を揃え、更に角の位置を揃えるとクリアです\n"
        "反対の面は辺のみ側面の色が揃っていなくても構いません\n"),
     N_("クリア条件　　　　：4つのエッジ以外を揃える\n")},
    {N_("6面を完成させるとクリアです\n"), N_("クリア条件　　　　：6面完成\n")},
};

// The goal of a record, or null for a value outside 1-7.
const Goal* GoalOf(int condition) {
    // Condition 3 gives kGoals[2]; 0 or 8 gives null, and callers then leave the goal text and
    // picture out.
    if (condition < 1 || condition > スピードモード開始画面::kGoalCount) return nullptr;
    return &kGoals[condition - 1];
}

// The hint's steps by level; level 8 and above share the last text.
const char* HintSteps(int level) {
    // Level 1 never gets here, because Select returns before opening the hint at that level.
    switch (level) {
        case 2:
            return Tr(
                "①1つの面にクロスを作ります\n"
                "②以下の操作マクロを使って、クロスの面の角を揃えます\n\n"
                "LBL01 最初の面の角を揃える(右面から)\n"
                "LBL02 最初の面の角を揃える(左面から)\n"
                "LBL03 最初の面の角を揃える(裏面から)\n"
                "※上記の操作マクロはトライアルモードで入手できます\n");
        case 3:
            return Tr(
                "①1つの面に完全1面を作ります\n"
                "②その面をひっくり返して完全1面を下段にします\n"
                "③以下の操作マクロを使って、中段を揃えます\n\n"
                "LBL04 中段を揃える(右面から)\n"
                "LBL05 中段を揃える(左面から)\n");
        case 4:
            return Tr(
                "①レベル3までの手順で完全1面と中段を揃えます\n"
                "②以下の操作マクロを使って、上段の面にクロスを作ります\n\n"
                "LBL06 上段の面にクロスを作る\n");
        case 5:
            return Tr(
                "①レベル4までの手順で上段の面にクロスを作ります\n"
                "②以下の操作マクロを使って、上段の面を揃えます\n\n"
                "LBL07 上段の面を揃える\n");
        case 6:
            return Tr(
                "①レベル5までの手順で上段の面を揃えます\n"
                "②以下の操作マクロを使って、上段角の側面を揃えます\n\n"
                "LBL08 上段角の側面を揃える\n");
        case 7:
            return Tr(
                "①レベル6までの手順で上段角の側面を揃えます\n"
                "②以下の操作マクロを使って、上段辺の側面を揃えます\n\n"
                "LBL09 上段辺の側面を揃える\n");
        default:
            return Tr(
                "更に時間を短縮するには、もっと効率の良い操作マクロを手に入れるとよいでしょう\n"
                "操作マクロは自分で作成することもできます\n"
                "より効率的な操作マクロを手に入れて、記録の更新に挑みましょう\n");
    }
}
}  // namespace

// The index is the level minus one, so the last offered level is preselected. With no levels
// offered it is -1.
スピードモード開始画面::スピードモード開始画面() {
    iResult = 0;
    iSelectable = SelectableLevels();
    iSelected = iSelectable - 1;
    SetExec(&スピードモード開始画面::Select);
}

スピードモード開始画面::~スピードモード開始画面() {
    ReleaseImages();
}

int スピードモード開始画面::SelectableLevels() {
    スピードステージ情報リスト* list = スピードステージ情報リスト::GetInstance();
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    if (list == nullptr || player == nullptr) return 0;
    return LevelsOffered(list->iStageCount, player->iSelectableSpeedLevel);
}

// A failed release is reported by the helper and the rest are still released.
void スピードモード開始画面::ReleaseImages() {
    // Setting each slot back to -1 makes a later call, or the destructor after a failed load, skip
    // that slot.
    for (int& picture : ahClearImages) {
        if (picture != -1) FreePicture(picture);
        picture = -1;
    }
    // hClearImage is always one of the array's handles, so it is only cleared here, never freed on
    // its own.
    hClearImage = -1;
}

bool スピードモード開始画面::LoadImages() {
    // The goal keeps its picture across the reload (a goal outside 1-7 keeps the old choice).
    int chosen = -1;
    // The chosen picture is found by comparing handles, and this must happen before the release
    // makes the handles stale. A match at slot 2 re-points hClearImage at the newly loaded slot 2.
    for (int i = 0; i < kGoalCount; ++i)
        if (hClearImage != -1 && ahClearImages[i] == hClearImage) chosen = i;
    ReleaseImages();
    for (int i = 0; i < kGoalCount; ++i) {
        ahClearImages[i] = LoadPicture(設定::GetInstance()->PictureSetPath(kGoalPictures[i]).c_str());
        // The first picture that fails to load stops the loop. Slots loaded before it stay held
        // until the next release.
        if (ahClearImages[i] == -1) {
            REPORT_ERROR(kGotNg);
            return false;
        }
    }
    if (chosen != -1) hClearImage = ahClearImages[chosen];
    // Computed again because the player's selectable level may have risen since the constructor
    // ran.
    iSelectable = SelectableLevels();
    iResult = 0;
    if (!Compose()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool スピードモード開始画面::Compose() {
    スピードステージ情報リスト* list = スピードステージ情報リスト::GetInstance();
    if (list == nullptr || メッセージウインドウ::GetInstance() == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The list reports an index it cannot give; the screen then shows what it showed before.
    if (const ステージ情報* record = KeepRecord(list->At(iSelected))) iClearCondition = record->ClearCondition();
    const Goal* goal = GoalOf(iClearCondition);
    // A goal outside 1-7 leaves both the goal and the picture as they were.
    if (goal != nullptr) hClearImage = ahClearImages[iClearCondition - 1];
    // The hint key is offered only from level 2, matching Select, which ignores the hint at level
    // 1.
    std::string keys =
        iLevel > 1 ? TrFormat("%sキーを押すとヒントを表示します", 設定::BoundKeyLabel(platform::kPadX).c_str()) + "\n"
                   : "";
    keys += TrFormat("%sキーを押すとスピードモードを開始します", 設定::BoundKeyLabel(platform::kPadA).c_str()) + "\n";
    // Without a goal, a bare line feed takes the place of the goal lines so the layout keeps its
    // shape.
    if (!ShowInWindow(StartText(Tr("《スピードモード》"), goal != nullptr ? Tr(goal->lines) : "\n", keys))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The failure is reported by the helper that met it and by the state function.
bool スピードモード開始画面::DrawGoalPanel() {
    // The panel is drawn first each frame, and && stops at the first failed step. The picture sits
    // 5 px inside the frame's corner.
    return DrawFilledRectangle(40, 415, 480, 705, 0x000000) && DrawRectangleFrame(40, 415, 480, 705, 0xFFFFFF) &&
           (hClearImage == -1 || DrawPicture(45, 420, hClearImage)) &&  // no goal chosen yet: an empty panel
           DrawPlainText(185, 420, Tr("《クリアイメージ》"), 0xFFFFFF);
}

bool スピードモード開始画面::Select() {
    if (!DrawGoalPanel() || !DrawChoice(iSelectable)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TakeClick();
    bool moved = false, start = false;
    // StepLevel returning true means this frame's input went to the level choice. Compose runs
    // only if the level actually moved.
    if (StepLevel(moved)) return !moved || Compose();
    // The click flag is cleared even at level 1, so a drag made there does not open the hint
    // later.
    if (KeyPressed(platform::kPadX) || bHintClicked) {
        bHintClicked = false;
        if (iLevel <= 1) return true;
        return OpenHint();
    }
    // start tells a start request apart from a back request. Back only sets iResult; the caller
    // leaves the screen.
    if (StartOrBack(start)) {
        if (start) return Start();
        iResult = kBack;
    }
    return true;
}

// A press only remembers where it was; a left release near it starts the
// run, farther away (a drag) it opens the hint.
void スピードモード開始画面::TakeClick() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == -1) return;
    // Any action other than a release counts as a press here.
    if (action != platform::kMouseRelease) {
        iPressX = x;
        iPressY = y;
        return;
    }
    if (button == platform::kMouseLeft) {
        // A release on a level button is used by the choice and goes no further.
        if (TakeButton(x, y)) return;
        // The bounds are strict. A press at (100,100) and a release at (109,100) is near and
        // starts the run; a release at (110,100) is a drag and opens the hint.
        bool near = iPressX - kDragDistance < x && x < iPressX + kDragDistance && iPressY - kDragDistance < y &&
                    y < iPressY + kDragDistance;
        (near ? bStartClicked : bHintClicked) = true;
    } else if (button == platform::kMouseRight) {
        bBackClicked = true;
    }
}

bool スピードモード開始画面::OpenHint() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (box == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The hint has a title and up to seven lines, shown in the box's large layout.
    box->UseLargeLayout();
    // Level 3 gives 《レベル3のヒント》, a line feed, then the three steps and two macro lines of case 3.
    std::string text = TrFormat("《レベル%dのヒント》", iLevel) + "\n" + HintSteps(iLevel);
    if (!box->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // From now on ShowHint runs instead of Select, drawing the goal panel under the box until the
    // box closes.
    SetExec(&スピードモード開始画面::ShowHint);
    return true;
}

bool スピードモード開始画面::ShowHint() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (box == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!DrawGoalPanel() || !box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Until the box reports 3 the state stays on ShowHint, so level keys and clicks are not read.
    if (box->iResult == kBoxDone) SetExec(&スピードモード開始画面::Select);
    return true;
}

bool スピードモード開始画面::Start() {
    操作履歴* history = 操作履歴::GetInstance();
    面管理* cube = 面管理::GetInstance();
    計測時間* timer = 計測時間::GetInstance();
    if (history == nullptr || cube == nullptr || timer == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // If any step fails, iResult stays 0 and the error goes up through Select.
    history->Clear();
    if (!cube->ResetSolved()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    timer->Restart();
    if (!cube->Scramble(kScrambleMoves)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The cube is given the goal number before the panel text is built.
    cube->StartSpeedRun(iClearCondition);
    ComposeSpeedInfo();
    iResult = kStarted;
    return true;
}

void スピードモード開始画面::ComposeSpeedInfo() {
    面管理* cube = 面管理::GetInstance();
    // The turn count is read at this call, so the panel text reflects it only as of the last call.
    // Without a cube it shows 0.
    int turns = cube != nullptr ? cube->iTurnCount : 0;
    const Goal* goal = GoalOf(iClearCondition);
    std::string text = std::string(Tr("《スピードモード》")) + "\n\n";
    text += Tr("レベル　　　　　　：") + std::to_string(iLevel) + "\n";
    text += Tr("スクランブルの手数：") + std::to_string(kScrambleMoves) + "\n";
    // A goal outside 1-7 leaves the goal line out of the panel.
    if (goal != nullptr) text += Tr(goal->panel);
    text += Tr("操作回数　　　　　：") + std::to_string(turns) + "\n";
    CopyText(szSpeedInfo, text);
}

bool スピードモード開始画面::DrawSpeedInfo() {
    if (!開始画面::DrawModePanel(szSpeedInfo)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
