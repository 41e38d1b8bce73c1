// One face of the cube: nine facelets in the order they are drawn in the net.
#pragma once

// One facelet: its colour, its square in the net and its quadrilateral in a
// perspective view (iX1 == 0: the facelet appears in the net only).
struct マス {
    int iColor = 0;  // 0xRRGGBB
    int iLeft = 0, iTop = 0, iRight = 0, iBottom = 0;
    int iX1 = 0, iY1 = 0, iX2 = 0, iY2 = 0, iX3 = 0, iY3 = 0, iX4 = 0, iY4 = 0;
};

class 面 {
public:
    static constexpr int kCellCount = 9;

    // Sets the id, colours every facelet and lays the squares out from the
    // top-left corner (x, y) of the first facelet: 30-pixel squares, 33 apart.
    void Create(int faceId, int color, int x, int y);
    void SetQuadrilateral(int i, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

    // 0 after reporting when i is out of range.
    int GetColor(int i) const;
    bool SetColor(int i, int color);
    // As GetColor, but tells a bad index apart from the colour 0.
    bool ReadColor(int i, int& color) const;

    bool Draw() const;

    マス aCells[kCellCount];
    int iCellCount = kCellCount;
    int iFaceId = 0;

private:
    bool CheckIndex(int i) const;
};
