#pragma once

// Lengths on the page are given in millimetres; cairo's PDF surface measures
// in points (1/72 inch).

namespace report {

inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;

constexpr double points(double millimetres) { return millimetres * kPointsPerMillimetre; }

// ISO A4 portrait.
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4HeightMm = 297.0;

}  // namespace report
