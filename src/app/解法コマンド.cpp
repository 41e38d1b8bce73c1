/*
 * Answers --solve and --shortest without a window. It reads the settings only to pick the
 * language, reads the cube from the state file and asks the solver for an answer. It then turns
 * the answer's codes into notation and prints both lines, plus the proof status for the shortest
 * answer. Every refusal is one line on standard error and status 1.
 */
#include "app/解法コマンド.h"

#include <cstdio>

#include "app/メイン.h"
#include "base/Translation.h"
#include "cube/記法.h"
#include "data/設定.h"
#include "platform/platform.h"
#include "solver/解法.h"

namespace {

constexpr const char* kStatePath = "data/キューブの状態.csv";

// Texts in the game's code page out to a terminal, which reads UTF-8.
void Print(std::FILE* to, const std::string& sjis) {
    std::fputs(platform::ToUtf8(sjis).c_str(), to);
}

int Refuse(const std::string& shownFile, const std::string& reason) {
    std::fprintf(stderr, "solarit: %s: ", shownFile.c_str());
    Print(stderr, reason + "\n");
    return 1;
}

}  // namespace

int RunSolveCommand(const std::string& file, bool shortest, int budgetMilliseconds) {
    // The texts in the language the game would show, settings included.
    設定* settings = 設定::GetInstance();
    if (settings != nullptr) settings->Load();
    StartTranslation(settings != nullptr ? settings->LanguageName() : "");
    // The settings are deleted at once; only the language they name is kept.
    設定::DeleteInstance();
    struct StopTranslation {
        ~StopTranslation() { translation::Stop(); }
    } stopTranslation;

    // The file named on the command line is converted to the game's code page for opening, but it
    // is shown to the user as typed.
    std::string path = file.empty() ? kStatePath : platform::ToSjis(file);
    std::string shownFile = file.empty() ? platform::ToUtf8(kStatePath) : file;
    盤面 cube{};
    std::string reason;
    if (!解法::ReadStateFile(path.c_str(), cube, reason)) return Refuse(shownFile, reason);
    解答 answer = shortest ? 解法::Shortest(cube, budgetMilliseconds) : 解法::Solve(cube);
    if (answer.eResult != 解答::kAnswered)
        return Refuse(shownFile, TrFormat("このキューブは解けません：%s", 解法::FlawText(answer.eFlaw)));

    std::string codes = answer.Joined(), notation, error;
    if (!記法::FromCodes(codes.data(), codes.size(), notation, error)) return Refuse(shownFile, error);
    std::string codeLine;
    for (const std::string& code : answer.aCodes) codeLine += (codeLine.empty() ? "" : " ") + code;
    Print(stdout, notation + "\n" + codeLine + "\n");
    if (shortest)
        Print(stdout, answer.bProven
                          ? TrFormat("手数：%d（最短と証明済み）", answer.Count()) + "\n"
                          : TrFormat("手数：%d（最短かどうかは証明できませんでした）", answer.Count()) + "\n");
    // A failed flush of standard output gives status 1 even after the answer was printed.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
