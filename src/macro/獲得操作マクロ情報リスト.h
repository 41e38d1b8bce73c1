// The macros the clear screens hand out (data/獲得操作マクロ.csv), by
// number, read once when play starts.
#pragma once

#include <map>
#include <memory>

#include "base/シングルトン.h"
#include "macro/獲得操作マクロ情報.h"

class 獲得操作マクロ情報リスト : public シングルトン<獲得操作マクロ情報リスト> {
public:
    bool Load();
    // Copies the macro's name, picture number and codes; false (reported)
    // when the number is not in the table.
    bool GetMacroInfo(int number, char (&name)[獲得操作マクロ情報::kNameSize], int& imageNo,
                      char (&codes)[獲得操作マクロ情報::kCodesSize]) const;
    bool GetMacroName(int number, const char*& name) const;

    std::map<int, std::unique_ptr<獲得操作マクロ情報>> mapMacros;  // a later line with the same number wins

private:
    const 獲得操作マクロ情報* Find(int number) const;
};
