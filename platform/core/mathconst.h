#pragma once
// Constants of the drawing and geometry arithmetic, shared by every source that turns angles.

inline constexpr double kPi = 3.14159265358979323846;
