// The pen of the physics pictures: black line drawing on white in the device-context calls of
// the platform's drawing layer, so that a metafile DC records every stroke as a vector record
// and a bitmap DC renders the same strokes. Coordinates are tenths of a millimetre on the
// picture, y pointing down; angles are degrees counter-clockwise from the right.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/gdi/gdi.h"

struct SketchPoint {
  double x, y;
};

class CSketch {
 public:
  // Draws into hdc, whose mapping the caller has set to tenths of a millimetre.
  explicit CSketch(HDC hdc);
  ~CSketch();
  CSketch(const CSketch&) = delete;
  CSketch& operator=(const CSketch&) = delete;

  // Stroke width; 3 (0.3 mm) at the start.
  void Width(double w);
  // Fill of closed shapes: -1 none (at the start), else a grey level 0 (black) to 255 (white).
  void Fill(int nGrey);

  void Line(double x1, double y1, double x2, double y2);
  void Lines(const std::vector<SketchPoint>& pts);
  void Shape(const std::vector<SketchPoint>& pts);  // closed and filled
  void Rect(double l, double t, double r, double b);
  void Round(double l, double t, double r, double b, double radius);
  void Oval(double cx, double cy, double rx, double ry);
  void Circle(double cx, double cy, double r) { Oval(cx, cy, r, r); }
  // The elliptic arc from angle a0 to a1 (a1 > a0 goes counter-clockwise).
  void Arc(double cx, double cy, double rx, double ry, double a0, double a1);
  // Cubic Bezier pieces: a start point and three points per piece.
  void Curve(const std::vector<SketchPoint>& pts);
  // Text (GBK) of the given height, its top centred at (x, y).
  void Text(double x, double y, const char* psz, double height, bool bBold = false);
  // n + 1 ticks along the arc of radius r about (cx, cy) from a0 to a1, inward of length len,
  // every nLong-th one twice as long.
  void DialTicks(double cx, double cy, double r, double a0, double a1, int n, double len, int nLong);
  // A spring (zig-zag) between two points with n turns and the given half-width.
  void Spring(double x1, double y1, double x2, double y2, int n, double half);

  static SketchPoint Polar(double cx, double cy, double r, double deg);

 private:
  void SelectPen();
  HDC m_hdc;
  HGDIOBJ m_hOldPen = nullptr;
  HGDIOBJ m_hOldBrush = nullptr;
  HPEN m_hPen = nullptr;
  HBRUSH m_hBrush = nullptr;
  double m_width = 3;
};
