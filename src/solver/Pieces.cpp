/*
 * Converts between a cube's facelet colours and a piece model of corner and edge places with
 * permutations and orientations, and packs that model into the integer coordinates the search
 * tables index. Geometry comes first: each facelet has a piece position and an outward normal,
 * from which a table built on first use gives the facelets of every corner and edge place and
 * where each facelet goes under a quarter turn of any layer. ReadPieces checks colours and piece
 * legality while filling a CubieCube, FaceletsOf goes back, and FaceMoveCube derives each face
 * move's cube by turning solved facelets and reading them.
 */
#include "solver/Pieces.h"

#include <algorithm>
#include <numeric>

namespace solver {

namespace {

// Outward normal of each block of nine facelets; the blocks are not in face order, so slot 0 faces
// +z while face 0 in kFaceNormal faces +y, and FaceOfNormal goes from one order to the other.
constexpr Vec kSlotNormal[6] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}};
constexpr Vec kFaceNormal[kFaceCount] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}, {0, 0, -1}};

// The first four corner and edge places lie at y = 1 and the next four at y = -1; the last four
// edges, at y = 0, are the middle layer SliceSorted tracks, and edges 4 to 7 are the ones
// DownCross follows.
constexpr Vec kCornerPlace[kCornerCount] = {{1, 1, 1},  {-1, 1, 1},  {-1, 1, -1},  {1, 1, -1},
                                            {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}};
constexpr Vec kEdgePlace[kEdgeCount] = {{1, 1, 0},   {0, 1, 1},   {-1, 1, 0}, {0, 1, -1}, {1, -1, 0},  {0, -1, 1},
                                        {-1, -1, 0}, {0, -1, -1}, {1, 0, 1},  {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};

// Axis 0 is x, 1 is y and any other value z, the same numbering Turned uses.
int Coordinate(const Vec& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The facelets of each place in the order twists and flips count them, and
// the faces the piece of that place shows there when solved.
struct PlaceTable {
    int corner[kCornerCount][3];
    int edge[kEdgeCount][2];
    int cornerFace[kCornerCount][3];
    int edgeFace[kEdgeCount][2];
    // turn[axis][layer + 1][sense > 0]: where each facelet goes (layer 2: the whole cube)
    std::array<std::uint8_t, kFaceletCount> turn[3][4][2];

    // Every entry comes from FaceletAt, so each place must have a facelet with the wanted position
    // and normal.
    PlaceTable() {
        for (int i = 0; i < kCornerCount; ++i) {
            const Vec& p = kCornerPlace[i];
            Vec upDown{0, p.y, 0}, side{p.x, 0, 0}, frontBack{0, 0, p.z};
            // All three in one turning sense: the same handedness at every corner.
            Vec order[3] = {upDown, side, frontBack};
            // Order is up/down, side, front/back where x*y*z is 1, and up/down, front/back, side
            // otherwise: corner 0 at (1, 1, 1) reads y, x, z and corner 1 at (-1, 1, 1) reads y,
            // z, x.
            if (p.x * p.y * p.z != 1) std::swap(order[1], order[2]);
            for (int k = 0; k < 3; ++k) {
                corner[i][k] = FaceletAt(p, order[k]);
                cornerFace[i][k] = FaceOfNormal(order[k]);
            }
        }
        for (int i = 0; i < kEdgeCount; ++i) {
            const Vec& p = kEdgePlace[i];
            // An edge's first sticker is its up/down one, or its z one in the middle layer; the
            // second is its x one, or its z one when it has no x. So edge 1 at (0, 1, 1) reads y
            // then z and edge 8 at (1, 0, 1) reads z then x.
            Vec first = p.y != 0 ? Vec{0, p.y, 0} : Vec{0, 0, p.z};
            Vec second = p.x != 0 ? Vec{p.x, 0, 0} : Vec{0, 0, p.z};
            edge[i][0] = FaceletAt(p, first);
            edge[i][1] = FaceletAt(p, second);
            edgeFace[i][0] = FaceOfNormal(first);
            edgeFace[i][1] = FaceOfNormal(second);
        }
        for (int axis = 0; axis < 3; ++axis) {
            for (int layer = -1; layer <= 2; ++layer) {
                for (int s = 0; s < 2; ++s) {
                    auto& to = turn[axis][layer + 1][s];
                    for (int f = 0; f < kFaceletCount; ++f) {
                        Vec p = PiecePosition(f);
                        // Layers -1, 0 and 1 move the facelets whose coordinate on the axis equals
                        // the layer; layer 2 moves all, a whole-cube rotation. Both position and
                        // normal turn, so the facelet lands on the sticker of the new place facing
                        // the new way.
                        bool moves = layer == 2 || Coordinate(p, axis) == layer;
                        int sense = s == 1 ? 1 : -1;
                        to[f] = static_cast<std::uint8_t>(
                            moves ? FaceletAt(Turned(p, axis, sense), Turned(Normal(f), axis, sense)) : f);
                    }
                }
            }
        }
    }
};

const PlaceTable& Places() {
    // Built on first call; a local static is initialised once, even across threads.
    static const PlaceTable table;
    return table;
}

constexpr int kFactorial[9] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320};

int Choose(int n, int k) {
    // Binomial coefficient, 0 outside 0 ≤ k ≤ n. Each division is exact because the running value
    // is itself a binomial: Choose(4, 2) goes 4, then 4 * 3 / 2 = 6.
    if (k < 0 || k > n) return 0;
    int result = 1;
    for (int i = 0; i < k; ++i) result = result * (n - i) / (i + 1);
    return result;
}

// Lehmer code of a permutation of n distinct values (any values; their order counts).
template <typename T>
int Rank(const T* values, int n) {
    // Each digit counts the later values that are smaller, in mixed radix n, n-1, ..., 1: {2, 0,
    // 1} gives 2, then 2 * 2 + 0 = 4, then 4 * 1 + 0 = 4.
    int index = 0;
    for (int i = 0; i < n; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < n; ++j) smaller += values[j] < values[i];
        index = index * (n - i) + smaller;
    }
    return index;
}

// The permutation of 0 .. n-1 with the given Lehmer code.
template <typename T>
void Unrank(int index, T* values, int n) {
    // Digits are peeled from the last (radix 1) back to the first (radix n); the fixed arrays
    // allow n up to 12. Index 4 with n = 3 gives digits 2, 0, 0.
    int digits[12];
    for (int i = n - 1; i >= 0; --i) {
        digits[i] = index % (n - i);
        index /= n - i;
    }
    int left[12];
    std::iota(left, left + n, 0);
    int count = n;
    // Each digit picks from the values not yet used, which then close up: digits 2, 0, 0 take 2
    // from {0, 1, 2}, 0 from {0, 1} and then 1, giving {2, 0, 1}.
    for (int i = 0; i < n; ++i) {
        values[i] = static_cast<T>(left[digits[i]]);
        std::copy(left + digits[i] + 1, left + count, left + digits[i]);
        --count;
    }
}

bool OddPermutation(const std::uint8_t* p, int n) {
    // Parity by counting inversions; ReadPieces needs the corner and edge parities to agree.
    int inversions = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) inversions += p[j] < p[i];
    return inversions % 2 != 0;
}

}  // namespace

// ---- space ----------------------------------------------------------------------------

Vec PiecePosition(int facelet) {
    // Row r and column c within the slot's 3 x 3 block; the result is the position of the piece
    // carrying the facelet, each coordinate in -1 .. 1, with the coordinate along the slot's
    // normal fixed at its ±1.
    int r = facelet % 9 / 3, c = facelet % 3;
    switch (facelet / 9) {
        case 0:
            return {c - 1, 1 - r, 1};
        case 1:
            return {c - 1, 1, r - 1};
        case 2:
            return {1, 1 - r, 1 - c};
        case 3:
            return {c - 1, -1, 1 - r};
        case 4:
            return {-1, 1 - r, c - 1};
        default:  // slot 5 lies upside down in the vertical band
            return {1 - c, 1 - r, -1};
    }
}

Vec Normal(int facelet) {
    return kSlotNormal[facelet / 9];
}

int FaceletAt(const Vec& position, const Vec& normal) {
    // Linear search over all facelets; -1 when none has this position and normal.
    for (int f = 0; f < kFaceletCount; ++f)
        if (Normal(f) == normal && PiecePosition(f) == position) return f;
    return -1;
}

Vec Turned(const Vec& v, int axis, int sense) {
    switch (axis) {
        case 0:
            // A quarter turn about the axis, the two senses being inverse; about x with sense +1,
            // (0, 1, 0) goes to (0, 0, 1).
            return sense > 0 ? Vec{v.x, -v.z, v.y} : Vec{v.x, v.z, -v.y};
        case 1:
            return sense > 0 ? Vec{v.z, v.y, -v.x} : Vec{-v.z, v.y, v.x};
        default:
            return sense > 0 ? Vec{-v.y, v.x, v.z} : Vec{v.y, -v.x, v.z};
    }
}

Facelets Turned(const Facelets& f, int axis, int layer, int sense) {
    const auto& to = Places().turn[axis][layer + 1][sense > 0 ? 1 : 0];
    Facelets out;
    // Sticker i moves to to[i], so the output is filled by scattering; layer -1 .. 1 picks one
    // slab and 2 the whole cube.
    for (int i = 0; i < kFaceletCount; ++i) out[to[i]] = f[i];
    return out;
}

Vec FaceNormal(int face) {
    return kFaceNormal[face];
}

int FaceOfNormal(const Vec& normal) {
    for (int face = 0; face < kFaceCount; ++face)
        if (kFaceNormal[face] == normal) return face;
    return -1;
}

Facelets Rotated(const Facelets& f, const Rotation& r) {
    Facelets out = f;
    // Whole-cube turns applied in order, r.count of them.
    for (int t = 0; t < r.count; ++t) out = Turned(out, r.axis[t], 2, r.sense[t]);
    return out;
}

int FaceMoveAfter(int move, const Rotation& r) {
    // The move is read as face move / 3 turned move % 3 + 1 quarters; the face's normal follows
    // the rotation's turns and the quarter count stays.
    Vec n = FaceNormal(move / 3);
    for (int t = 0; t < r.count; ++t) n = Turned(n, r.axis[t], r.sense[t]);
    return FaceMove(FaceOfNormal(n), move % 3 + 1);
}

int FaceMoveBefore(int move, const Rotation& r) {
    Vec n = FaceNormal(move / 3);
    // Undoes the rotation's turns in reverse order with the senses flipped, giving the face the
    // move had before r, the reverse of FaceMoveAfter.
    for (int t = r.count - 1; t >= 0; --t) n = Turned(n, r.axis[t], -r.sense[t]);
    return FaceMove(FaceOfNormal(n), move % 3 + 1);
}

// ---- pieces -------------------------------------------------------------------------------

CubieCube CubieCube::Solved() {
    CubieCube c;
    std::iota(c.cp.begin(), c.cp.end(), 0);
    std::iota(c.ep.begin(), c.ep.end(), 0);
    return c;
}

CubieCube CubieCube::Then(const CubieCube& b) const {
    CubieCube c;
    for (int i = 0; i < kCornerCount; ++i) {
        // Composition, this cube followed by b: the place b takes from, b.cp[i], is looked up in
        // this cube, and orientations add, mod 3 for corners and mod 2 for edges.
        c.cp[i] = cp[b.cp[i]];
        c.co[i] = static_cast<std::uint8_t>((co[b.cp[i]] + b.co[i]) % 3);
    }
    for (int i = 0; i < kEdgeCount; ++i) {
        c.ep[i] = ep[b.ep[i]];
        c.eo[i] = static_cast<std::uint8_t>((eo[b.ep[i]] + b.eo[i]) % 2);
    }
    return c;
}

CubieCube CubieCube::Inverse() const {
    CubieCube c;
    for (int i = 0; i < kCornerCount; ++i) {
        c.cp[cp[i]] = static_cast<std::uint8_t>(i);
        // Each piece goes back to the place it came from with its twist negated mod 3; an edge
        // flip is its own inverse.
        c.co[cp[i]] = static_cast<std::uint8_t>((3 - co[i]) % 3);
    }
    for (int i = 0; i < kEdgeCount; ++i) {
        c.ep[ep[i]] = static_cast<std::uint8_t>(i);
        c.eo[ep[i]] = eo[i];
    }
    return c;
}

int CubieCube::Twist() const {
    int twist = 0;
    // Base-3 number of the first seven corners' twists, 0 .. 2186; the eighth follows from them
    // when the twists sum to 0 mod 3.
    for (int i = 0; i < kCornerCount - 1; ++i) twist = 3 * twist + co[i];
    return twist;
}

void CubieCube::SetTwist(int twist) {
    int sum = 0;
    for (int i = kCornerCount - 2; i >= 0; --i) {
        co[i] = static_cast<std::uint8_t>(twist % 3);
        sum += co[i];
        twist /= 3;
    }
    // The last corner takes what makes the twists sum to 0 mod 3: twist 1 sets the seventh corner
    // to 1 and the eighth to 2.
    co[kCornerCount - 1] = static_cast<std::uint8_t>((3 - sum % 3) % 3);
}

int CubieCube::Flip() const {
    int flip = 0;
    // Binary number of the first eleven edge flips, 0 .. 2047.
    for (int i = 0; i < kEdgeCount - 1; ++i) flip = 2 * flip + eo[i];
    return flip;
}

void CubieCube::SetFlip(int flip) {
    int sum = 0;
    for (int i = kEdgeCount - 2; i >= 0; --i) {
        eo[i] = static_cast<std::uint8_t>(flip % 2);
        sum += eo[i];
        flip /= 2;
    }
    // The last edge makes the count of flipped edges even.
    eo[kEdgeCount - 1] = static_cast<std::uint8_t>(sum % 2);
}

int CubieCube::CornerPermutation() const {
    return Rank(cp.data(), kCornerCount);
}

void CubieCube::SetCornerPermutation(int index) {
    Unrank(index, cp.data(), kCornerCount);
}

// The places of the middle layer's four edges as a combination (counted from
// place 11 down, 0 when they are home), times their order as met.
int CubieCube::SliceSorted() const {
    int combination = 0, found = 0;
    int order[4] = {};
    for (int j = kEdgeCount - 1; j >= 0; --j) {
        if (ep[j] < 8) continue;
        // Scanning from place 11 down, the n-th middle edge found adds Choose(11 - j, n), so edges
        // home at 8 .. 11 each add 0; order fills from its end, listing the middle edges by rising
        // place.
        combination += Choose(kEdgeCount - 1 - j, found + 1);
        order[3 - found++] = ep[j] - 8;
    }
    // The combination runs 0 .. 494, the ways to pick four of twelve places.
    return combination * kSlicePermutationCount + Rank(order, 4);
}

void CubieCube::SetSliceSorted(int index) {
    int order[4];
    Unrank(index % kSlicePermutationCount, order, 4);
    int combination = index / kSlicePermutationCount;
    ep.fill(0xFF);
    for (int k = 3; k >= 0; --k) {
        int a = k;
        while (Choose(a + 1, k + 1) <= combination) ++a;
        combination -= Choose(a, k + 1);
        ep[kEdgeCount - 1 - a] = static_cast<std::uint8_t>(8 + order[3 - k]);
    }
    // The places the middle edges did not take get edges 0 .. 7 in rising order, so only the
    // middle edges' places and order come from the index.
    std::uint8_t next = 0;
    for (std::uint8_t& e : ep)
        if (e == 0xFF) e = next++;
}

int CubieCube::UpDownEdges() const {
    return Rank(ep.data(), 8);
}

void CubieCube::SetUpDownEdges(int index) {
    Unrank(index, ep.data(), 8);
    // The middle edges go home, so the cube matches the one the index was taken from only when
    // they were home there.
    for (int i = 8; i < kEdgeCount; ++i) ep[i] = static_cast<std::uint8_t>(i);
}

int CubieCube::DownCross() const {
    int place[4] = {}, flip[4] = {};
    for (int i = 0; i < kEdgeCount; ++i) {
        // Only edges 4 .. 7, the y = -1 ones, count: place[k] is where edge 4 + k sits and flip[k]
        // its orientation there.
        if (ep[i] < 4 || ep[i] > 7) continue;
        place[ep[i] - 4] = i;
        flip[ep[i] - 4] = eo[i];
    }
    return DownCrossIndex(place, flip);
}

void CubieCube::SetDownCross(int index) {
    int place[4], flip[4];
    DownCrossPlaces(index, place, flip);
    ep.fill(0xFF);
    eo.fill(0);
    for (int k = 0; k < 4; ++k) {
        ep[place[k]] = static_cast<std::uint8_t>(4 + k);
        eo[place[k]] = static_cast<std::uint8_t>(flip[k]);
    }
    // The other edges fill the free places in rising order, unflipped; the corners keep whatever
    // they held.
    constexpr std::uint8_t kOthers[8] = {0, 1, 2, 3, 8, 9, 10, 11};
    int next = 0;
    for (std::uint8_t& e : ep)
        if (e == 0xFF) e = kOthers[next++];
}

// Each place counted among those the earlier pieces left free.
int DownCrossIndex(const int place[4], const int flip[4]) {
    // Places count in radixes 12, 11, 10, 9, each among the places earlier edges left free, and
    // the four flips as bits, first edge highest. Edges 4 .. 7 home and unflipped give 4, 4 * 11 +
    // 4 = 48, 48 * 10 + 4 = 484, 484 * 9 + 4 = 4360, then 69760.
    int index = 0, flips = 0;
    for (int k = 0; k < 4; ++k) {
        int before = 0;
        for (int j = 0; j < k; ++j) before += place[j] < place[k];
        index = index * (kEdgeCount - k) + place[k] - before;
        flips = 2 * flips + flip[k];
    }
    return index * 16 + flips;
}

void DownCrossPlaces(int index, int place[4], int flip[4]) {
    // Bit 3 is flip[0], matching the packing in DownCrossIndex.
    for (int k = 3; k >= 0; --k) flip[k] = index >> (3 - k) & 1;
    index /= 16;
    int rank[4];
    for (int k = 3; k >= 0; --k) {
        rank[k] = index % (kEdgeCount - k);
        index /= kEdgeCount - k;
    }
    bool taken[kEdgeCount] = {};
    // rank[k] counts among the places still free, so the k-th edge takes the rank[k]-th untaken
    // place.
    for (int k = 0; k < 4; ++k) {
        int free = -1;
        for (int i = 0; i < kEdgeCount; ++i) {
            if (taken[i] || ++free != rank[k]) continue;
            place[k] = i;
            taken[i] = true;
            break;
        }
    }
}

const CubieCube& FaceMoveCube(int move) {
    static const auto moves = [] {
        std::array<CubieCube, kFaceMoveCount> m;
        Facelets solved;
        // Solved facelets carry the index of the face their normal points to.
        for (int f = 0; f < kFaceletCount; ++f) solved[f] = FaceOfNormal(Normal(f));
        for (int face = 0; face < kFaceCount; ++face) {
            // Faces 0 to 2 face the positive side of their axis and 3 to 5 the negative; face and
            // face + 3 use the same kSpaceAxisOf entry.
            int side = face < 3 ? 1 : -1;
            Facelets turned = solved;
            for (int quarters = 1; quarters <= 3; ++quarters) {
                // Clockwise seen facing the face: against the positive axis on its side.
                turned = Turned(turned, kSpaceAxisOf[face % 3], side, -side);
                // Each pass adds one quarter to the same facelets, so two and three quarters build
                // on the earlier turns.
                ReadPieces(turned, m[FaceMove(face, quarters)]);
            }
        }
        return m;
    }();
    return moves[move];
}

// ---- reading the facelets ------------------------------------------------------------------

Flaw ReadPieces(const Facelets& facelets, CubieCube& cube) {
    const PlaceTable& places = Places();
    int centre[kFaceCount];
    for (int face = 0; face < kFaceCount; ++face)
        centre[face] = facelets[FaceletAt(FaceNormal(face), FaceNormal(face))];
    int faceOf[kFaceletCount];
    int count[kFaceCount] = {};
    // Every facelet must match exactly one centre colour and every face must end with nine, else
    // kColours.
    for (int f = 0; f < kFaceletCount; ++f) {
        faceOf[f] = -1;
        for (int face = 0; face < kFaceCount; ++face)
            if (facelets[f] == centre[face]) {
                if (faceOf[f] >= 0) return Flaw::kColours;  // two centres of one colour
                faceOf[f] = face;
            }
        if (faceOf[f] < 0) return Flaw::kColours;
        ++count[faceOf[f]];
    }
    for (int n : count)
        if (n != 9) return Flaw::kColours;

    bool cornerSeen[kCornerCount] = {}, edgeSeen[kEdgeCount] = {};
    int twist = 0, flip = 0;
    for (int i = 0; i < kCornerCount; ++i) {
        int shown[3];
        for (int k = 0; k < 3; ++k) shown[k] = faceOf[places.corner[i][k]];
        bool found = false;
        // Every home piece j and every cyclic shift o of the shown faces is tried, and o becomes
        // the twist; a piece matched twice or none gives kPiece. The cube is written as it goes,
        // so after a flaw it holds partial values.
        for (int j = 0; j < kCornerCount && !found; ++j) {
            for (int o = 0; o < 3 && !found; ++o) {
                const int* home = places.cornerFace[j];
                if (shown[o] != home[0] || shown[(o + 1) % 3] != home[1] || shown[(o + 2) % 3] != home[2]) continue;
                if (cornerSeen[j]) return Flaw::kPiece;
                cornerSeen[j] = found = true;
                cube.cp[i] = static_cast<std::uint8_t>(j);
                cube.co[i] = static_cast<std::uint8_t>(o);
                twist += o;
            }
        }
        if (!found) return Flaw::kPiece;
    }
    for (int i = 0; i < kEdgeCount; ++i) {
        int shown[2] = {faceOf[places.edge[i][0]], faceOf[places.edge[i][1]]};
        bool found = false;
        for (int j = 0; j < kEdgeCount && !found; ++j) {
            for (int o = 0; o < 2 && !found; ++o) {
                // o is 1 when the edge shows its home faces in swapped order.
                if (shown[o] != places.edgeFace[j][0] || shown[1 - o] != places.edgeFace[j][1]) continue;
                if (edgeSeen[j]) return Flaw::kPiece;
                edgeSeen[j] = found = true;
                cube.ep[i] = static_cast<std::uint8_t>(j);
                cube.eo[i] = static_cast<std::uint8_t>(o);
                flip += o;
            }
        }
        if (!found) return Flaw::kPiece;
    }
    // These checks come only after all pieces are read: twists must sum to 0 mod 3, flips must be
    // even, and corner and edge permutation parities must agree, each failure with its own flaw.
    if (twist % 3 != 0) return Flaw::kTwistedCorner;
    if (flip % 2 != 0) return Flaw::kFlippedEdge;
    if (OddPermutation(cube.cp.data(), kCornerCount) != OddPermutation(cube.ep.data(), kEdgeCount))
        return Flaw::kSwappedPieces;
    return Flaw::kNone;
}

Facelets FaceletsOf(const CubieCube& cube) {
    const PlaceTable& places = Places();
    Facelets f;
    for (int face = 0; face < kFaceCount; ++face) f[FaceletAt(FaceNormal(face), FaceNormal(face))] = face;
    // Reverses ReadPieces: corner i shows its home piece's k-th face on sticker (co + k) % 3 of
    // its place, edges likewise mod 2, and each centre shows its own face.
    for (int i = 0; i < kCornerCount; ++i)
        for (int k = 0; k < 3; ++k) f[places.corner[i][(cube.co[i] + k) % 3]] = places.cornerFace[cube.cp[i]][k];
    for (int i = 0; i < kEdgeCount; ++i)
        for (int k = 0; k < 2; ++k) f[places.edge[i][(cube.eo[i] + k) % 2]] = places.edgeFace[cube.ep[i]][k];
    return f;
}

}  // namespace solver
