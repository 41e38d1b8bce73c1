// Every single instance of the game, deleted between tests so that each test
// starts from the constructors' values. Add a class here when it is created.
#include "app/ゲームルート.h"
#include "app/プレイ.h"
#include "cube/キューブのラベル.h"
#include "cube/操作履歴.h"
#include "cube/矢印カーソル.h"
#include "cube/色情報.h"
#include "cube/面管理.h"
#include "data/セーブファイル.h"
#include "data/フォントリスト.h"
#include "data/効果音.h"
#include "data/設定.h"
#include "macro/報酬情報リスト.h"
#include "macro/操作マクロ.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "offer/バンドルソフト.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "screens/クリア画面.h"
#include "screens/スピードモードクリア画面.h"
#include "screens/スピードモード開始画面.h"
#include "screens/タイトル画面.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"
#include "screens/レベルアップ画面.h"
#include "screens/設定画面.h"
#include "support/GameTest.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"
#include "ui/計測時間.h"

namespace test {

void DeleteAllInstances() {
    ゲームルート::DeleteInstance();
    バンドルソフト::DeleteInstance();
    プレイ::DeleteInstance();
    操作3::DeleteInstance();
    クリア画面::DeleteInstance();
    スピードモードクリア画面::DeleteInstance();
    トライアルの回答画面::DeleteInstance();
    トライアルモード開始画面::DeleteInstance();
    スピードモード開始画面::DeleteInstance();
    タイトル画面::DeleteInstance();
    レベルアップ画面::DeleteInstance();
    設定画面::DeleteInstance();
    プレイヤー情報::DeleteInstance();
    ステージ情報リスト::DeleteInstance();
    スピードステージ情報リスト::DeleteInstance();
    称号リスト::DeleteInstance();
    獲得操作マクロ情報リスト::DeleteInstance();
    報酬情報リスト::DeleteInstance();
    面管理::DeleteInstance();
    色情報::DeleteInstance();
    キューブのラベル::DeleteInstance();
    矢印カーソル::DeleteInstance();
    操作履歴::DeleteInstance();
    操作マクロ::DeleteInstance();
    計測時間::DeleteInstance();
    操作説明::DeleteInstance();
    メッセージボックス::DeleteInstance();
    メッセージウインドウ::DeleteInstance();
    効果音::DeleteInstance();
    フォントリスト::DeleteInstance();
    設定::DeleteInstance();
    セーブファイル::Forget();
    iLastKey = 0;
    iKeyRepeat = 0;
}

}  // namespace test
