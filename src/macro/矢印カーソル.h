// The arrow cursor: the selected one of the 18 layer turns, drawn as an arrow
// on the first perspective view and on the flat net.
#pragma once

#include "base/シングルトン.h"

class 矢印カーソル : public シングルトン<矢印カーソル> {
public:
    static constexpr int kImageCount = 10;
    static constexpr int kArrowCount = 18;

    // Where arrow k is drawn: a picture on the cube view and one on the net.
    struct ArrowDrawing {
        int iCubeImage, iCubeX, iCubeY;
        int iNetImage, iNetX, iNetY;
    };

    ~矢印カーソル() override;

    bool LoadImages();
    // Shows arrow k (0..17): marks its labels and draws it from now on.
    void ShowArrow(int k);
    bool Draw();

    const ArrowDrawing* pDrawArrow = nullptr;
    int ahArrowImages[kImageCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int iArrow = 2;
};
