// The solver in play: free play's solution, opened as a temporary macro;
// a trial's par and hint; the speed mode's shortest cross. Every search runs beside the frames (解法探索); a state
// waits for it while the frames go on, and deleting the controller stops it.
#include <string>
#include <utility>
#include <vector>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "cube/記法.h"
#include "cube/面管理.h"
#include "data/図形.h"
#include "data/文字.h"
#include "macro/操作マクロ.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/ステージ情報リスト.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;

bool Solved(const 面管理& cube) {
    for (const 面& face : cube.aFaces)
        for (const auto& cell : face.aCells)
            if (cell.iColor != face.aCells[0].iColor) return false;
    return true;
}

}  // namespace

bool 操作3::DrawSearchBox(const char* text) {
    if (!DrawFilledRectangle(10, 400, 480, 430, kBlack) || !DrawRectangleFrame(10, 400, 480, 430, kWhite) ||
        !DrawPlainText(25, 407, text, kWhite)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::StartSolution() {
    面管理* cube = 面管理::GetInstance();
    if (Solved(*cube)) return ShowNotice(Tr("《キューブはそろっています》"));
    if (!操作マクロ::Exists()) {
        SetExec(&操作3::FreePlay);
        return true;
    }
    pAskedSearch = std::make_unique<解法探索>(解法探索::kSolve, 解法::Read(*cube));
    SetExec(&操作3::SolutionSearch);
    return true;
}

// The cube as it is, under a line that says the solver is at work, until it answers.
bool 操作3::SolutionSearch() {
    if (!DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !DrawModeBox() ||
        !計測時間::GetInstance()->Draw() || !DrawSearchBox(Tr("解き方を探しています…"))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (!pAskedSearch->Finished()) return true;
    解答 answer = *pAskedSearch->Answer();
    pAskedSearch.reset();
    if (answer.eResult == 解答::kUnsolvable)
        return ShowNotice(std::string(Tr("《このキューブは解けません》")) + "\n" + 解法::FlawText(answer.eFlaw));
    if (answer.eResult != 解答::kAnswered) {
        SetExec(&操作3::FreePlay);
        return true;
    }
    return OpenSolution(answer);
}

// The macro list with the solution alone, its menu open: play it back or keep it.
bool 操作3::OpenSolution(const 解答& answer) {
    std::string codes = answer.Joined(), notation, error;
    if (!記法::FromCodes(codes.c_str(), codes.size(), notation, error)) {
        REPORT_ERROR("%s", error.c_str());  // every answer is in codes the writer knows
        notation.clear();
    }
    if (!操作マクロ::GetInstance()->OpenTemporary(Tr("解き方"), codes, notation)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::MacroList);
    pReturnExec = &操作3::FreePlay;
    return true;
}

// ---- trial and speed mode --------------------------------------------------------------------------

namespace {

// How long a trial's par may be looked for while the player plays, and how
// long a hint waits for the fewest codes before it takes the two phases' answer.
constexpr int kParBudgetMilliseconds = 20000;
constexpr int kHintBudgetMilliseconds = 1000;

// The trial's answer ("%2d code" lines, last scramble move first) as codes.
std::vector<std::string> ScrambleUndone(const 面管理& cube) {
    char answer[面管理::kAnswerSize] = {};
    cube.WriteAnswer(answer);
    std::vector<std::string> codes;
    std::string text = answer;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (end - start >= 4) codes.push_back(text.substr(end - 4, 4));
    return codes;
}

}  // namespace

// Known at once: the scramble undone is an answer, so the par is never longer.
void 操作3::StartParSearch() {
    面管理* cube = 面管理::GetInstance();
    std::vector<std::string> known = ScrambleUndone(*cube);
    iParBound = static_cast<int>(known.size());
    pRunSearch =
        std::make_unique<解法探索>(解法探索::kShortest, 解法::Read(*cube), kParBudgetMilliseconds, std::move(known));
}

bool 操作3::BeginSpeedRun() {
    面管理* cube = 面管理::GetInstance();
    pRunSearch.reset();
    if (cube->pGoalCheck == &面管理::CheckCross)
        pRunSearch = std::make_unique<解法探索>(解法探索::kCross, 解法::Read(*cube));
    return true;
}

std::string 操作3::ParLine() const {
    const 解答* answer = pRunSearch != nullptr ? pRunSearch->Answer() : nullptr;
    if (answer != nullptr && answer->eResult == 解答::kAnswered && answer->bProven)
        return TrFormat("最短手数　　：%d", answer->Count()) + "\n";
    int bound = answer != nullptr && answer->eResult == 解答::kAnswered ? answer->Count() : iParBound;
    return TrFormat("最短手数　　：%d 以下", bound) + "\n";
}

std::string 操作3::CrossLine() const {
    const 解答* answer = pRunSearch != nullptr ? pRunSearch->Answer() : nullptr;
    if (answer == nullptr || answer->eResult != 解答::kAnswered) return "";
    return TrFormat("最短クロス　：%d", answer->Count()) + "\n";
}

// Taking a hint is seeing the answer: the run earns nothing from now on.
bool 操作3::StartHint() {
    ステージ情報リスト::GetInstance()->bAnswerViewed = true;
    面管理* cube = 面管理::GetInstance();
    if (Solved(*cube)) {
        SetExec(&操作3::TrialPlay);
        return true;
    }
    pAskedSearch = std::make_unique<解法探索>(解法探索::kShortest, 解法::Read(*cube), kHintBudgetMilliseconds);
    SetExec(&操作3::HintSearch);
    return true;
}

// Trial play's picture under a line that says the solver is at work; then
// the arrow cursor on the first move of its answer, and play goes on.
bool 操作3::HintSearch() {
    if (!DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) ||
        !トライアルモード開始画面::GetInstance()->DrawTrialInfo() || !計測時間::GetInstance()->Draw() ||
        (bAnswerOpen && トライアルの回答画面::Exists() && !トライアルの回答画面::GetInstance()->Draw()) ||
        !DrawSearchBox(Tr("ヒントを探しています…"))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (!pAskedSearch->Finished()) return true;
    const 解答* answer = pAskedSearch->Answer();
    int arrow =
        answer->eResult == 解答::kAnswered && answer->Count() > 0 ? 面管理::ArrowOf(answer->aCodes[0].c_str()) : -1;
    pAskedSearch.reset();
    if (arrow >= 0) {
        矢印カーソル::GetInstance()->ShowArrow(arrow);
        SyncArrowState();
    }
    SetExec(&操作3::TrialPlay);
    return true;
}
