// The proof behind the colour-blind palette: under a simulation of each of
// the three colour-vision deficiencies (Machado, Oliveira and Fernandes
// 2009, severity 1.0, applied in linear RGB) and in normal vision, every two
// of its six colours, and every colour and the black background, stay at
// least 20 apart in CIEDE2000. The colours are taken as the 16-bit screen
// shows them. The smallest pair of both shipped palettes is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameTest.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix matrix;  // linear RGB to linear RGB
};

const Vision kVisions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

struct Lab {
    double L, a, b;
};

constexpr double kPi = 3.14159265358979323846;
double Degrees(double radians) {
    return radians * 180 / kPi;
}
double Radians(double degrees) {
    return degrees * kPi / 180;
}

double Linear(int channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// What the 16-bit screen shows of a colour: RGB565, widened again.
int OnScreen(int color) {
    int r = (color >> 19) & 31, g = (color >> 10) & 63, b = (color >> 3) & 31;
    return ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

// sRGB through the simulation to CIELAB (D65 white).
Lab Seen(int color, const Matrix& m) {
    double rgb[3] = {Linear((color >> 16) & 0xFF), Linear((color >> 8) & 0xFF), Linear(color & 0xFF)};
    double s[3];
    for (int i = 0; i < 3; ++i) s[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    double x = 0.4124564 * s[0] + 0.3575761 * s[1] + 0.1804375 * s[2];
    double y = 0.2126729 * s[0] + 0.7151522 * s[1] + 0.0721750 * s[2];
    double z = 0.0193339 * s[0] + 0.1191920 * s[1] + 0.9503041 * s[2];
    auto f = [](double t) {
        const double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIEDE2000 colour difference (Sharma, Wu and Dalal 2005), kL = kC = kH = 1.
double DeltaE00(const Lab& p, const Lab& q) {
    const double pow25to7 = std::pow(25.0, 7);
    double meanC = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    double g = 0.5 * (1 - std::sqrt(std::pow(meanC, 7) / (std::pow(meanC, 7) + pow25to7)));
    double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dL = q.L - p.L, dC = c2 - c1, dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    double meanL = (p.L + q.L) / 2, meanC2 = (c1 + c2) / 2, meanH = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180) {
            meanH = (h1 + h2) / 2;
        } else {
            meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    double t = 1 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
               0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    double rC = 2 * std::sqrt(std::pow(meanC2, 7) / (std::pow(meanC2, 7) + pow25to7));
    double l50 = (meanL - 50) * (meanL - 50);
    double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50), sC = 1 + 0.045 * meanC2, sH = 1 + 0.015 * meanC2 * t;
    double rT = -std::sin(Radians(2 * dTheta)) * rC;
    double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

// The colours of a shipped colour table, by id.
std::vector<int> Palette(const std::string& path) {
    std::ifstream file(test::PathOf(test::RepositoryPath(path)));
    std::vector<int> colors;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string id, color;
        std::getline(cells, id, ',');
        std::getline(cells, color, ',');
        colors.push_back(std::stoi(color, nullptr, 16));
    }
    return colors;
}

struct Closest {
    double deltaE = 1e9;
    std::string between;
};

// The closest two of the palette's colours and the black background as one vision sees them.
Closest ClosestPair(const std::vector<int>& palette, const Vision& vision) {
    std::vector<int> colors = palette;
    colors.push_back(0x000000);
    Closest closest;
    char names[64];
    for (std::size_t i = 0; i < colors.size(); ++i) {
        for (std::size_t j = i + 1; j < colors.size(); ++j) {
            double d = DeltaE00(Seen(OnScreen(colors[i]), vision.matrix), Seen(OnScreen(colors[j]), vision.matrix));
            if (d >= closest.deltaE) continue;
            std::snprintf(names, sizeof names, "%06X and %06X", colors[i], colors[j]);
            closest = {d, names};
        }
    }
    return closest;
}

// Published test pairs of the CIEDE2000 paper, its own numbering.
TEST(PaletteProof, ColourDifferenceMatchesThePublishedTestData) {
    struct Pair {
        int number;
        Lab first, second;
        double deltaE;
    };
    const Pair pairs[] = {
        {1, {50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {7, {50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {13, {50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {15, {50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
        {17, {50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {19, {50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {21, {50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
        {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(DeltaE00(p.first, p.second), p.deltaE, 1e-4) << "pair " << p.number;
        EXPECT_NEAR(DeltaE00(p.second, p.first), p.deltaE, 1e-4) << "pair " << p.number << " reversed";
    }
}

// Each simulation keeps the greys (every row of a matrix sums to one), and
// brings together the standard stickers its deficiency confuses: green and
// orange without red cones, green and red without green cones, blue and
// green without blue cones, while normal vision keeps them far apart.
TEST(PaletteProof, SimulationsKeepTheGreysAndLoseWhatTheyShould) {
    for (const Vision& v : kVisions) {
        for (int grey : {0x000000, 0x777777, 0xFFFFFF}) {
            Lab seen = Seen(grey, v.matrix), plain = Seen(grey, kVisions[0].matrix);
            EXPECT_LT(DeltaE00(seen, plain), 0.1) << v.name << " " << std::hex << grey;
        }
    }
    struct Confusion {
        int vision, first, second;
    };
    const Confusion confusions[] = {{1, 0x009B48, 0xFF5800}, {2, 0x009B48, 0xB71234}, {3, 0x0046AD, 0x009B48}};
    for (const Confusion& c : confusions) {
        const Vision& v = kVisions[c.vision];
        double normal = DeltaE00(Seen(c.first, kVisions[0].matrix), Seen(c.second, kVisions[0].matrix));
        double seen = DeltaE00(Seen(c.first, v.matrix), Seen(c.second, v.matrix));
        EXPECT_GT(normal, 50) << v.name;
        EXPECT_LT(seen, normal / 2) << v.name;
    }
}

TEST(PaletteProof, TheColourBlindPaletteKeepsEveryPairApart) {
    const std::vector<int> standard = Palette("data/色情報.csv");
    const std::vector<int> colorBlind = Palette("data/色情報_見分けやすい.csv");
    ASSERT_EQ(standard.size(), 6u);
    ASSERT_EQ(colorBlind.size(), 6u);
    for (const Vision& v : kVisions) {
        Closest before = ClosestPair(standard, v), after = ClosestPair(colorBlind, v);
        std::cout << "  " << v.name << ": smallest ΔE00 " << std::fixed << std::setprecision(2) << before.deltaE << " ("
                  << before.between << ") in the standard palette, " << after.deltaE << " (" << after.between
                  << ") in the colour-blind one\n";
        EXPECT_GE(after.deltaE, 20.0) << v.name << ": " << after.between;
    }
}

}  // namespace
