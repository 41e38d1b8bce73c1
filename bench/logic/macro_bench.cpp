// "Run at once" of a 100-code macro: every code applied to the cube (with the
// goal check in force), logged in the history, then the turn sound.
#include <benchmark/benchmark.h>

#include <string>

#include "common/PlaySession.h"
#include "cube/面管理.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "platform/fake/fake.h"

namespace {

void BM_RunMacroAtOnce(benchmark::State& state) {
    fake::Reset();
    fake::SetDrawLogging(false);
    if (StartFreePlay() == nullptr) {
        state.SkipWithError("the game's data could not be loaded");
        return;
    }
    操作マクロ* macros = 操作マクロ::GetInstance();
    操作マクロ情報 macro;
    std::string codes;
    for (int i = 0; i < 25; ++i) codes += "４→５↑１←Ａ→";  // 100 codes
    codes.copy(macro.szCodes, codes.size());
    macros->mapMacros.clear();
    macros->mapMacros.emplace("bench", macro);
    面管理* cube = 面管理::GetInstance();
    cube->bCleared = false;  // every turn runs the goal check, as in trial play
    for (auto _ : state) {
        操作履歴::GetInstance()->Clear();
        // The menu's "run at once" is its identifier 1.
        macros->iPlayPos = 0;
        bool ok = macros->RunAtOnce();
        benchmark::DoNotOptimize(ok);
    }
    EndFreePlay();
}
BENCHMARK(BM_RunMacroAtOnce)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
