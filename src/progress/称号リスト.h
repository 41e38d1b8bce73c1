// The title names by number (data/称号リスト.csv), read once when play
// starts. The player info keeps titles by number and shows them by name.
#pragma once

#include <map>
#include <string>

#include "base/シングルトン.h"

class 称号リスト : public シングルトン<称号リスト> {
public:
    bool Load();
    // The name of a title; false (reported) when the number is not in the table.
    bool GetName(int number, const char*& name) const;

    std::map<int, std::string> mapNames;  // a later line with the same number wins
};
