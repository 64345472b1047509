// Plain value types shared by every room: rectangles, colours, cursors, fonts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

// Positions and sizes are ints; a script (or a stray value) may push them past anything the game
// uses, so sums and conversions that could leave the int range saturate instead. Inside the range
// they are exact, so the game's own figures are untouched.
constexpr int SaturateInt(long long v) {
    constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return v < lo ? int(lo) : v > hi ? int(hi) : int(v);
}
constexpr int AddSat(int a, int b) {
    return SaturateInt(static_cast<long long>(a) + b);
}
constexpr int SubSat(int a, int b) {
    return SaturateInt(static_cast<long long>(a) - b);
}
// Truncation toward zero; beyond the int range it saturates, and NaN reads as 0.
inline int TruncSat(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Half-open rectangle: contains left <= x < right, top <= y < bottom.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return SubSat(Right, Left); }
    int Height() const { return SubSat(Bottom, Top); }
    bool Empty() const { return Right <= Left || Bottom <= Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, AddSat(left, width), AddSat(top, height)};
}

// Strict overlap: rectangles that only share an edge do not overlap.
inline bool OverlapRect(const TRect& a, const TRect& b) {
    return a.Left < b.Right && a.Right > b.Left && a.Top < b.Bottom && a.Bottom > b.Top;
}

struct TPoint {
    int X = 0, Y = 0;
};

// A colour as the window definitions store it: 0x00BBGGRR, or a system colour with the top
// byte set (0x80000000 | index) that is resolved through the desktop scheme.
using TColor = std::int32_t;

constexpr TColor RGB(int r, int g, int b) {
    return TColor(r | (g << 8) | (b << 16));
}
constexpr int GetRValue(TColor c) {
    return c & 0xFF;
}
constexpr int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clYellow = RGB(255, 255, 0);

constexpr TColor SystemColor(int index) {
    return TColor(0x80000000u | unsigned(index));
}
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clBtnHighlight = SystemColor(20);

// The classic light desktop scheme the game is designed against.
TColor ColorToRGB(TColor color);

// A 32-bit surface pixel (0x00RRGGBB) for an RGB colour.
constexpr std::uint32_t PixelOf(TColor rgb) {
    return (std::uint32_t(GetRValue(rgb)) << 16) | (std::uint32_t(GetGValue(rgb)) << 8) |
           std::uint32_t(GetBValue(rgb));
}

enum class TCursor { crDefault, crHandPoint };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11; // negative: character height in pixels
    bool Bold = false;
    bool Underline = false;
    TColor Color = clWindowText;
};
