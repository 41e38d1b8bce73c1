// Every font the screens use, created from data/フォントリスト.csv and handed
// out by identifier.
#pragma once

#include <map>
#include <string>

#include "base/シングルトン.h"
#include "platform/platform.h"

class フォントリスト : public シングルトン<フォントリスト> {
public:
    bool Load();
    bool GetFont(const char* identifier, int& handle) const;

    // The rendering type named by a cell of the type column: the first keyword
    // that begins with the cell's text; plain when none does.
    static platform::FontType ParseType(const char* cell);

private:
    std::map<std::string, int> mapFonts;
};
