// Drawing steps shared by the faces of the cube; a failure is reported here
// before the face that asked for it reports its own line.
#pragma once

class キューブ {
public:
    // A facelet's square in the net.
    static bool DrawSquare(int left, int top, int right, int bottom, int color);
    // A facelet in a perspective view: triangles (P1, P2, P3) and (P1, P3, P4).
    static bool DrawQuadrilateral(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int color);
    // The symbol of a colour id (1 ○, 2 △, 3 □, 4 ＋, 5 ＝, 6 ●; none for
    // another id) on a facelet of faceColor, laid into the facelet's corners
    // P1 (top left), P2 (bottom left), P3 (bottom right), P4 (top right) so
    // that it lies in the face's own perspective.
    static bool DrawSymbol(int colorId, const int (&corners)[8], int faceColor);
};
