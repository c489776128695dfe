// The oblique parallel view in which the solids are drawn, and the plane helpers they share.
//
// A point of a horizontal plane is given by its left-right coordinate x and its depth
// (positive towards the reader). Its view keeps x true and draws the depth at the projection
// angle, shortened by the projection ratio: depth towards the reader moves the point down
// and to the left, depth away from it up and to the right. Coordinates are 0.01 mm with y
// pointing down; every result is truncated toward zero.
#pragma once

#include "platform/core/types.h"

// The projection angle (pi / 4) and ratio (0.5), shared by every solid and net.
extern const double g_dObliqueAngle;
extern const double g_dObliqueRatio;

// The view of (x, depth): (x - trunc(depth * ratio * sin a), trunc(depth * ratio * cos a)),
// with a the projection angle, or the angle given (minus it draws the depth down and to the
// right). Values are held within the working coordinate range.
POINT ObliqueProject(double x, double depth);
POINT ObliqueProjectAt(double x, double depth, double dAngle);
// The inverse for a projected vector (X, Y): (x, depth) with depth = trunc(Y / ratio / cos a)
// and x = X + trunc(ratio * sin a * depth).
POINT ObliqueUnproject(LONG X, LONG Y);
// The touching point of a tangent to the ellipse centred at the origin with horizontal
// semi-axis a and vertical semi-axis b, drawn from the point of its vertical axis at signed
// distance d: (trunc(a * sqrt(d^2 - b^2) / d), trunc(b^2 / d)), on the side of the external
// point. FALSE (the output untouched) when there is no real tangent: |d| <= |b|, a = 0, or
// values that are not finite.
BOOL EllipseTangentPoint(double a, double b, double d, POINT* pOut);
// The third vertex of the equilateral triangle on p0 -> q, turned 60 degrees clockwise on
// the screen from that side.
POINT EquilateralThirdVertex(POINT p0, POINT q);
// A double truncated to a working coordinate; NaN gives 0.
LONG TruncCoord(double d);
