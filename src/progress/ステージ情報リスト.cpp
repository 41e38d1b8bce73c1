#include "progress/ステージ情報リスト.h"

namespace {

const char* const kHeader =
    "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
    "スクランブルの手数";

// Fewest operations first, then the faster time; the first counted clear
// is the best whatever it took.
bool RanksFirst(const ステージ情報& best, int ops, int seconds, 記録更新& update) {
    if (best.iMinOps > ops) {  // even with a slower time
        update.bMinOpsUpdated = true;
        return true;
    }
    if (best.iMinOps == ops && best.iSeconds > seconds) {
        update.bTimeUpdated = true;
        return true;
    }
    return best.iMinOps == 0;
}

const ステージ情報一覧::Kind kTrial = {
    .saveFile = "data/トライアルモード情報リスト.csv",
    .initialFile = "data/トライアルモード情報リスト_初期.csv",
    .header = kHeader,
    .ranksFirst = RanksFirst,
    .source = __FILE__,
    .line = __LINE__,
};
}  // namespace

ステージ情報リスト::ステージ情報リスト() : ステージ情報一覧(kTrial) {}
