// The trial answer panel at the right of the screen: the scramble taken back
// step by step, shown when the player asks for it and after a clear.
#pragma once

#include <string>

#include "base/シングルトン.h"
#include "base/実行切替.h"

class トライアルの回答画面 : public シングルトン<トライアルの回答画面>, public 実行切替<トライアルの回答画面> {
public:
    static constexpr int kAnswerSize = 512;

    // Asks the cube for the answer of its last scramble; extraLine (ended
    // by a line feed, or empty) follows it.
    bool Compose(const std::string& extraLine = {});
    bool Draw();

    char szAnswer[kAnswerSize] = {};
};
