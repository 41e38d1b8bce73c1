// The progress loaders on any file: the same bytes as the trial list, the
// speed list and the player info. What a list accepts is read record by
// record, updated by a clear, saved and loaded again; the player info builds
// its panel, drawn as the free-play menu draws it.
#include <cstring>

#include "FuzzMain.h"
#include "data/CSVファイル.h"
#include "play/操作3.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "ui/メッセージウインドウ.h"

namespace {

const char kTitles[] = "# 称号ID,称号名\n1,キューブ見習い\n2,トライアル制覇者\n";

template <class List>
void Exercise(List* list) {
    if (!list->Load()) return;
    int count = list->iStageCount;
    for (int i = -1; i <= count; ++i) {
        char time[ステージ情報::kTimeSize];
        list->GetTime(i, time);
        if (strnlen(time, sizeof time) == sizeof time && i >= 0 && i < count) fuzz::Fail("time without its NUL");
    }
    記録更新 update;
    list->RecordClear(0, 10, 5, 7, "00:00:07", update);
    list->RecordClear(count - 1, 10, 5, 7, "00:00:07", update);
    if (list->Save()) {
        list->bLoadInitial = false;
        list->Load();
    }
}

}  // namespace

void FuzzSetUp() {}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fuzz::WriteInput("data/トライアルモード情報リスト.csv", data, size);
    fuzz::WriteInput("data/スピードモード情報リスト.csv", data, size);
    fuzz::WriteInput("data/プレイヤー情報.csv", data, size);
    fuzz::WriteText("data/称号リスト.csv", kTitles);

    Exercise(ステージ情報リスト::GetInstance());
    Exercise(スピードステージ情報リスト::GetInstance());
    称号リスト::GetInstance()->Load();
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    if (player->Load()) {
        player->TrialDivisor();
        player->SpeedDivisor();
        if (player->ComposePanel()) 操作3::DrawPlayerPanel();
        if (player->Save()) player->Load();
    }

    プレイヤー情報::DeleteInstance();
    ステージ情報リスト::DeleteInstance();
    スピードステージ情報リスト::DeleteInstance();
    称号リスト::DeleteInstance();
    メッセージウインドウ::DeleteInstance();
}
