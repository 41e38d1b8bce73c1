#include "solver/解法探索.h"

#include <new>
#include <sstream>

#include "cube/面管理.h"
#include "platform/platform.h"

解法探索::解法探索(種類 kind, const 盤面& cube, int budgetMilliseconds, std::vector<std::string> known)
    : thread([this, kind, cube, budgetMilliseconds, known = std::move(known)](std::stop_token stop) {
          Run(stop, kind, cube, budgetMilliseconds, known);
      }) {}

// Memory running out while the tables are built ends this search with no
// answer (kStopped), not the whole game, as an exception leaving the thread
// would.
void 解法探索::Run(std::stop_token stop, 種類 kind, const 盤面& cube, int budgetMilliseconds,
                   const std::vector<std::string>& known) {
    try {
        switch (kind) {
            case kSolve:
                answer = 解法::Solve(cube, stop);
                break;
            case kShortest:
                answer = 解法::Shortest(cube, budgetMilliseconds, stop, known);
                break;
            case kCross:
                answer = 解法::Cross(cube, stop);
                break;
        }
    } catch (const std::bad_alloc&) {
        answer = 解答{};
    }
    bFinished.store(true, std::memory_order_release);
}

const 解答* 解法探索::Take(bool now) {
    bool finished = Finished();
    std::string text = finished ? AnswerText(answer) : AnswerText(解答{});
    if (!platform::TakeResult(finished || now, text)) return nullptr;
    if (!AnswerFromText(text, taken)) taken = 解答{};  // a damaged recording: no answer
    return &taken;
}

// "result flaw proven code code ...": codes are Shift-JIS without spaces.
std::string AnswerText(const 解答& answer) {
    std::string text = std::to_string(answer.eResult) + " " + std::to_string(static_cast<int>(answer.eFlaw)) + " " +
                       (answer.bProven ? "1" : "0");
    for (const std::string& code : answer.aCodes) text += " " + code;
    return text;
}

bool AnswerFromText(const std::string& text, 解答& answer) {
    std::istringstream in(text);
    int result = -1, flaw = -1, proven = -1;
    if (!(in >> result >> flaw >> proven) || result < 解答::kAnswered || result > 解答::kStopped ||
        flaw < static_cast<int>(solver::Flaw::kNone) || flaw > static_cast<int>(solver::Flaw::kSwappedPieces) ||
        (proven != 0 && proven != 1))
        return false;
    解答 read;
    read.eResult = static_cast<解答::結果>(result);
    read.eFlaw = static_cast<solver::Flaw>(flaw);
    read.bProven = proven == 1;
    for (std::string code; in >> code;) {
        if (code.size() != 4 || 面管理::ArrowOf(code.c_str()) < 0) return false;
        read.aCodes.push_back(code);
    }
    answer = std::move(read);
    return true;
}
