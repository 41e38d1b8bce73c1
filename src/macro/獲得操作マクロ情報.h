// One award macro: the name it gets among the player's macros, its picture
// number and its operation codes.
#pragma once

struct 獲得操作マクロ情報 {
    static constexpr int kNameSize = 64;
    static constexpr int kCodesSize = 512;

    int iNumber = 0;
    int iUnused2 = 0;  // columns 2 and 3 are read and kept, not used
    int iUnused3 = 0;
    char szName[kNameSize] = {};
    int iImageNo = 0;               // the picture is data/獲得マクロ画像/<iImageNo>.bmp
    char szCodes[kCodesSize] = {};  // operation codes back to back, 4 bytes each
};
