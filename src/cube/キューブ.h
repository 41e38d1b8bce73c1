// Drawing steps shared by the faces of the cube; a failure is reported here
// before the face that asked for it reports its own line.
#pragma once

class キューブ {
public:
    // A facelet's square in the net.
    static bool DrawSquare(int left, int top, int right, int bottom, int color);
    // A facelet in a perspective view: triangles (P1, P2, P3) and (P1, P3, P4).
    static bool DrawQuadrilateral(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int color);
};
