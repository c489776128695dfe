// Plane geometry shared by every drawing: distances, angles, rotations and the foot of a
// perpendicular, in device or document integers.
//
// Angles are radians measured counter-clockwise with the y axis pointing up: on the y-down
// screen a positive angle still turns counter-clockwise. Wherever a result is made whole,
// it is truncated towards zero.
#pragma once

#include "platform/core/types.h"

// A point with double coordinates (document units, y pointing down).
struct DPOINT {
  double x;
  double y;
};

double Distance(int x1, int y1, int x2, int y2);
double DistanceF(double x1, double y1, double x2, double y2);
// Foot of the perpendicular from (px, py) onto the line through (x1, y1) and (x2, y2),
// both coordinates truncated. For y1 == y2 (two equal points included) it is (px, y1).
void FootOfPerpendicular(POINT* pFoot, int px, int py, int x1, int y1, int x2, int y2);
// Distance from the point to the (truncated) foot of its perpendicular on the line.
double DistanceToLine(int px, int py, int x1, int y1, int x2, int y2);
// Angle of the vector (dx, dy) given with y up, in [0, 2pi); 0 for the null vector.
double AngleOfVector(double dx, double dy);
// Angle of the screen line from (x1, y1) towards (x2, y2).
double AngleOfLine(int x1, int y1, int x2, int y2);
double AngleOfLineF(double x1, double y1, double x2, double y2);
POINT MidPoint(int x1, int y1, int x2, int y2);
// The point turned about the centre by the angle.
POINT RotatePoint(int x, int y, int cx, int cy, double dAngle);
// The same in doubles; the offsets from the centre are made whole as well.
void RotatePointF(double x, double y, double cx, double cy, double dAngle, double* pX, double* pY);
// The end point (x2, y2) turned about the start point (x1, y1); no shortcut for angle 0.
POINT RotateEndPoint(int x1, int y1, int x2, int y2, double dAngle);
// nMode < 0: into (-2pi, 0]; 0: into (-pi, pi]; > 0: into [0, 2pi).
double NormalizeAngle(double dAngle, int nMode);
// Signed turn in degrees from a to b. nDirection below 1: clockwise, the result in [-360, 0);
// 1 or more: counter-clockwise, the result in (0, 360].
float AngleDeltaF(float a, float b, int nDirection);
double AngleDelta(double a, double b, int nDirection);

// The circle through three points: its centre and radius. When the points are (nearly) on one
// line, in whatever order, or two of them coincide, there is no such circle: the radius is 0
// and the centre is P0.
void CalcArcThroughPoints(const DPOINT& p0, const DPOINT& p1, const DPOINT& p2, DPOINT* pCentre, double* pRadius);
// Puts the two ends of an arc about the centre in order: the arc from P to Q, turning
// counter-clockwise on the screen, must pass the reference point (a reference exactly at an
// end counts as passed). Answers 1 when they were in order, 0 after exchanging them.
int OrderArcEndpoints(const DPOINT& centre, const DPOINT& reference, DPOINT* pP, DPOINT* pQ);
int OrderArcEndpointsInt(const POINT& centre, const POINT& reference, POINT* pP, POINT* pQ);
// The three points of the mark of the angle at vertex A between the rays towards B and C, on
// a circle of the radius about A: pOut[0] on the bisector of the angle that holds the midpoint
// of B and C (the mid-arc point), pOut[1] and pOut[2] on its two sides. The arc turning
// counter-clockwise on the screen from pOut[1] to pOut[2] passes pOut[0].
void MarkAngleArc(const POINT& a, const POINT& b, const POINT& c, double dRadius, POINT* pOut);

// ---- Construction routines ----
//
// Lines are given by two points and taken as the infinite line through them. Directions are
// radians in [0, 2pi) as AngleOfLine gives them.

// The marker a construction holds in its coordinates while it has no result; IntersectLines
// gives it in both coordinates when there is no single intersection.
enum : LONG { NO_POINT_MARKER = (LONG)0x80000000 };

// The double truncated toward zero into *pOut; false, with *pOut untouched, when the value is
// not finite or does not fit a 32-bit coordinate (the marker's value included).
bool TruncToCoord(double d, LONG* pOut);
// FootOfPerpendicular in doubles, without truncation.
void FootOfPerpendicularD(DPOINT* pFoot, double px, double py, double x1, double y1, double x2, double y2);
// The intersection of the lines (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4), truncated. Parallel
// or coinciding lines (two vertical ones included) give false and the marker in both
// coordinates, as does an intersection beyond the coordinate range.
bool IntersectLines(POINT* pOut, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Two crossing lines of directions *pA and *pB make four angles; *pR is the direction from
// the crossing towards a reference point. Afterwards *pA and *pB are the directions of the
// sides of the angle that holds the reference, and *pR is its bisector (which may lie below 0
// or above pi).
void PickAngleRegion(double* pA, double* pB, double* pR);
// Moves *pPoint (a point of the line (x1, y1)-(x2, y2)) by the drag along the line: along
// the line's longer axis by that component of the drag, the other coordinate following the
// line (truncated). On a line of zero length the point becomes (x1, y1).
void SlidePointAlongLine(POINT* pPoint, int x1, int y1, int x2, int y2, int dx, int dy);
// The point of the line (x1, y1)-(x2, y2) that shares y (steep lines) or x (others) with
// (x, y), truncated. On a line of zero length it is (x1, y1).
void PointOnLineByAxis(POINT* pOut, int x, int y, int x1, int y1, int x2, int y2);
void SwapDoublePoints(DPOINT* pA, DPOINT* pB);
