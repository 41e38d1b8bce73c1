/*
 * Loads ten arrow pictures, then shows one of 18 arrows, each drawn twice: once on the cube view
 * and once on the net. LoadImages fills ahArrowImages, and it must succeed before Draw can show
 * anything. ShowArrow marks the arrow's labels in キューブのラベル and points pDrawArrow at its entry in
 * kArrows. Until the first ShowArrow call, Draw draws nothing. The destructor frees every loaded
 * picture.
 */
#include "macro/矢印カーソル.h"

#include "base/ReportError.h"
#include "cube/キューブのラベル.h"
#include "data/画像.h"

namespace {

// The enum values are indexes into ahArrowImages, so their order must match kImageFiles entry by
// entry.
enum Image { kYRight, kYLeft, kXDown, kXUp, kZRight, kZLeft, kYRight2D, kYLeft2D, kXDown2D, kXUp2D };

// Index i here is the file for the enum value i, for example kZRight is index 4, Z軸右.png.
const char* const kImageFiles[矢印カーソル::kImageCount] = {
    "data/image/Y軸右.png",   "data/image/Y軸左.png",   "data/image/X軸下.png",   "data/image/X軸上.png",
    "data/image/Z軸右.png",   "data/image/Z軸左.png",   "data/image/Y軸右2D.png", "data/image/Y軸左2D.png",
    "data/image/X軸下2D.png", "data/image/X軸上2D.png",
};

// Arrow k: the picture on view 1 of the cube, then the one on the net.
const 矢印カーソル::ArrowDrawing kArrows[矢印カーソル::kArrowCount] = {
    {kYRight, 641, 466, kYRight2D, 215, 276},  // ４→
    {kYLeft, 637, 463, kYLeft2D, 210, 276},    // ４←
    {kYRight, 607, 489, kYRight2D, 215, 309},  // ７→
    {kYLeft, 605, 487, kYLeft2D, 210, 309},    // ７←
    {kYRight, 574, 512, kYRight2D, 215, 342},  // ３→
    {kYLeft, 572, 510, kYLeft2D, 210, 342},    // ３←
    {kXUp, 525, 462, kXUp2D, 176, 311},        // ５↑
    {kXDown, 519, 465, kXDown2D, 176, 315},    // ５↓
    {kXUp, 558, 485, kXUp2D, 209, 311},        // ８↑
    {kXDown, 552, 487, kXDown2D, 209, 315},    // ８↓
    {kXUp, 591, 507, kXUp2D, 242, 311},        // ２↑
    {kXDown, 585, 510, kXDown2D, 242, 315},    // ２↓
    {kZRight, 562, 546, kYRight2D, 215, 382},  // １→
    {kZLeft, 553, 544, kYLeft2D, 210, 382},    // １←
    {kZRight, 562, 589, kYRight2D, 215, 415},  // ９→
    {kZLeft, 553, 587, kYLeft2D, 210, 415},    // ９←
    {kZRight, 562, 632, kYRight2D, 215, 448},  // ６→
    {kZLeft, 553, 630, kYLeft2D, 210, 448},    // ６←
};

}  // namespace

矢印カーソル::~矢印カーソル() {
    for (int& image : ahArrowImages) {
        // Resetting each handle to -1 keeps a picture from being freed twice.
        if (image != -1) FreePicture(image);  // a failure is reported by the wrapper; go on
        image = -1;
    }
}

bool 矢印カーソル::LoadImages() {
    for (int i = 0; i < kImageCount; ++i) {
        ahArrowImages[i] = LoadPicture(kImageFiles[i]);
        // Loading stops at the first failure. The handles already loaded remain set, and the
        // destructor frees them.
        if (ahArrowImages[i] == -1) {
            REPORT_ERROR(kGotNg);
            return false;
        }
    }
    return true;
}

void 矢印カーソル::ShowArrow(int k) {
    // An index out of range changes nothing: the arrow, iArrow and the labels all stay as they
    // were.
    if (k < 0 || k >= kArrowCount) return;
    キューブのラベル::GetInstance()->Mark(k);
    iArrow = k;
    pDrawArrow = &kArrows[k];
}

bool 矢印カーソル::Draw() {
    // No arrow has been chosen yet, so drawing nothing counts as success.
    if (pDrawArrow == nullptr) return true;
    // The cube picture is drawn first. If it fails, the net picture is not drawn at all.
    if (!DrawPicture(pDrawArrow->iCubeX, pDrawArrow->iCubeY, ahArrowImages[pDrawArrow->iCubeImage]) ||
        !DrawPicture(pDrawArrow->iNetX, pDrawArrow->iNetY, ahArrowImages[pDrawArrow->iNetImage])) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
