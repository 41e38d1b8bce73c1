// The colour table: colour ids (the face ids of the solved cube, and the
// values of the cube state file) and the colours they stand for.
#pragma once

#include <cstdint>
#include <map>

#include "base/シングルトン.h"

class 色情報 : public シングルトン<色情報> {
public:
    // Reads the colour table the settings name (data/色情報.csv unless the
    // player chose another): column 1 the id, column 2 the colour as hex RRGGBB.
    bool Load();

    // 0 when the id is not in the table.
    int ColorOf(int id) const;
    // 0 when the colour is not in the table.
    int IdOf(int color) const;

    std::map<std::int8_t, int> mapColorById;
    std::map<std::uint32_t, std::int8_t> mapIdByColor;

private:
    bool LoadFrom(const char* path);
};
