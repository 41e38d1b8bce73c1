#include "progress/スピードステージ情報リスト.h"

namespace {

const char* const kHeader =
    "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
    "クリア条件";

// Time alone: a faster run replaces the operation count too, even a larger
// one. The first clear (or only runs of 0 seconds so far) is the best.
bool RanksFirst(const ステージ情報& best, int, int seconds, 記録更新& update) {
    if (best.iSeconds > seconds) {
        update.bTimeUpdated = true;
        return true;
    }
    return best.iSeconds == 0;
}

const ステージ情報一覧::Kind kSpeed = {
    .saveFile = "data/スピードモード情報リスト.csv",
    .initialFile = "data/スピードモード情報リスト_初期.csv",
    .header = kHeader,
    .ranksFirst = RanksFirst,
    .source = __FILE__,
    .line = __LINE__,
};
}  // namespace

スピードステージ情報リスト::スピードステージ情報リスト() : ステージ情報一覧(kSpeed) {}
