// Every single instance of the game, deleted between tests so that each test
// starts from the constructors' values. Add a class here when it is created.
#include "cube/キューブのラベル.h"
#include "cube/色情報.h"
#include "cube/面管理.h"
#include "data/フォントリスト.h"
#include "data/効果音.h"
#include "frame/ゲームルート.h"
#include "macro/操作履歴.h"
#include "play/キー入力.h"
#include "play/操作説明.h"
#include "play/矢印カーソル.h"
#include "play/計測時間.h"
#include "screens/メッセージウインドウ.h"
#include "screens/メッセージボックス.h"
#include "support/GameTest.h"

namespace test {

void DeleteAllInstances() {
    ゲームルート::DeleteInstance();
    面管理::DeleteInstance();
    色情報::DeleteInstance();
    キューブのラベル::DeleteInstance();
    矢印カーソル::DeleteInstance();
    操作履歴::DeleteInstance();
    計測時間::DeleteInstance();
    操作説明::DeleteInstance();
    メッセージボックス::DeleteInstance();
    メッセージウインドウ::DeleteInstance();
    効果音::DeleteInstance();
    フォントリスト::DeleteInstance();
    iLastKey = 0;
    iKeyRepeat = 0;
}

}  // namespace test
