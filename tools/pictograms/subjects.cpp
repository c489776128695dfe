// Pictograms of the subject toolbars: symbols, physics, chemistry and the liberal arts. The
// symbols are drawn as strokes in the ink; the subject objects in the palette colours.
#include <cmath>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// ---- Symbols -----------------------------------------------------------------------------
void Less(Pen& p) { p.Polyline({{12.5, 2.5}, {3.5, 7.5}, {12.5, 12.5}}, kInk, 1.5); }
void PlusSign(Pen& p) {
  p.Solid(2, 7, 14, 9, kInk);
  p.Solid(7, 2, 9, 14, kInk);
}
void RightArrow(Pen& p) {
  p.Line(1, 7.5, 11, 7.5, kInk, 1.5);
  p.Head(15, 7.5, 0, 5, 3.5, kInk);
}
void Element(Pen& p) {
  // The arc ends directly above and below its centre, at 7.5 - 5.5 = 2 and 7.5 + 5.5 = 13, so the
  // two bars join it at x = 9.
  p.Arc(9, 7.5, 5.5, 90, 270, kInk, 1.5);
  p.Line(9, 2, 14, 2, kInk, 1.5);
  p.Line(9, 13, 14, 13, kInk, 1.5);
  p.Line(4, 7.5, 13, 7.5, kInk, 1.5);
}
void Degree(Pen& p) {
  p.Circle(5, 4.5, 2.5, kInk, 1.5);
  p.Arc(11, 9, 4, 30, 330, kBlue, 1.5);
}
void Alpha(Pen& p) {
  cairo_t* cr = p.cr();
  // Three Bezier pieces, each starting where the last ended, form a curve symmetrical about y = 8.
  // The final stroke also clears the path; if it stayed, later drawing on the context could pick
  // it up.
  cairo_move_to(cr, 14, 3);
  cairo_curve_to(cr, 11, 8, 10, 13, 6.5, 13);
  cairo_curve_to(cr, 1, 13, 1, 3, 6.5, 3);
  cairo_curve_to(cr, 10, 3, 11, 8, 14, 13);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// ---- Physics -----------------------------------------------------------------------------
void Spring(Pen& p) {
  p.Line(0, 7.5, 2, 7.5, kInk);
  // A turn sweeps 320 degrees, which leaves a gap of 40 at its left side. Centres 3 apart (3.5 to
  // 12.5) with a radius of 3 make neighbouring turns overlap into a coil.
  for (int i = 0; i < 4; ++i) p.Arc(3.5 + i * 3, 7.5, 3, 200, 520, kBlue, 1.2);
  p.Line(14, 7.5, 16, 7.5, kInk);
}
void Battery(Pen& p) {
  p.Line(0, 7.5, 6, 7.5);
  p.Solid(6, 2, 7, 14, kInk);
  p.Solid(9, 5, 11, 11, kInk);
  p.Line(11, 7.5, 16, 7.5);
  p.Solid(2, 3, 5, 4, kRed);
  p.Solid(3, 2, 4, 5, kRed);
}
void FieldInward(Pen& p) {
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      double x = 4 + c * 8, y = 4 + r * 7;
      p.Line(x - 2.5, y - 2.5, x + 2.5, y + 2.5, kBlue, 1.3);
      p.Line(x - 2.5, y + 2.5, x + 2.5, y - 2.5, kBlue, 1.3);
    }
}
void Sun(Pen& p) {
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    // The rays run from 4.5 to 7 units out, leaving a gap of 1 round the disc of radius 3.5.
    p.Line(8 + 4.5 * std::cos(a), 7.5 + 4.5 * std::sin(a), 8 + 7 * std::cos(a), 7.5 + 7 * std::sin(a), kYellow, 1.5);
  }
  p.Disc(8, 7.5, 3.5, kYellow);
}
void Lamp(Pen& p) {
  p.Line(0, 7.5, 3, 7.5);
  p.Line(13, 7.5, 16, 7.5);
  p.Disc(8, 7.5, 5, Tint(kYellow, 0.4));
  // The cross just spans the disc: 3.5 both across and down from the centre is a reach of about
  // 4.95, against the radius of 5.
  p.Line(4.5, 4, 11.5, 11, kInk);
  p.Line(4.5, 11, 11.5, 4, kInk);
}

// ---- Chemistry ---------------------------------------------------------------------------
void Beaker(Pen& p) {
  p.Polygon({{3, 8}, {13, 8}, {13, 14.5}, {3, 14.5}}, kSky, false);
  p.Polyline({{2, 1.5}, {3.5, 1.5}, {3.5, 14.5}, {12.5, 14.5}, {12.5, 1.5}});
  p.TextLines(10, 12, {4, 7, 10});
}
void ElectronTransfer(Pen& p) {
  p.Disc(3, 11, 2.5, kRed);
  p.Disc(13, 11, 2.5, kBlue);
  p.Arc(8, 11, 5, 200, 330, kInk);
  p.Head(13, 8, 60, 3, 2, kInk);
  p.Solid(5, 2, 11, 3, kGreen);
}
void SingleBond(Pen& p) {
  // The bond goes first so that the discs cover its ends; what stays visible is the stretch from
  // 6.5 to 9.5.
  p.Line(4, 7.5, 12, 7.5, kInk, 1.5);
  p.Disc(3.5, 7.5, 3, kRed);
  p.Disc(12.5, 7.5, 3, kSky);
}
void Oxygen(Pen& p) {
  p.Polygon({{3, 2}, {13, 8}, {11.5, 10.5}, {1.5, 4.5}}, kPaper);
  p.Polygon({{7, 5.5}, {13, 8}, {11.5, 10.5}, {6, 7.5}}, kSky, false);
  p.Line(10, 14.5, 14, 14.5, kInk);
  p.Polygon({{12, 14}, {10.5, 11.5}, {12, 9.5}, {13.5, 11.5}}, kRed, false);
}

// ---- Liberal arts ------------------------------------------------------------------------
void StrokeAnimation(Pen& p) {
  cairo_t* cr = p.cr();
  cairo_move_to(cr, 1, 4);
  cairo_curve_to(cr, 4, 2, 7, 5, 11, 3);
  cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  p.Line(6, 4, 5, 13, kInk, 2);
  p.Polygon({{9, 8}, {15, 11.5}, {9, 15}}, kGreen, false);
}
// A pinyin vowel with its tone mark in red: 0 none, 1 level, 2 rising, 3 falling-rising,
// 4 falling.
DrawFn Pinyin(const char8_t* vowel, int tone) {
  // The closure keeps the pointer, not the text, so the vowel must outlive it. The string literals
  // passed below do.
  return [vowel, tone](Pen& p) {
    p.SymbolIn(reinterpret_cast<const char*>(vowel), 3, 5, 13, 15);
    switch (tone) {
      case 1: p.Solid(4, 1, 12, 2, kRed); break;
      case 2: p.Line(6, 4, 10, 0, kRed, 1.5); break;
      case 3: p.Polyline({{5, 0.5}, {8, 3.5}, {11, 0.5}}, kRed, 1.5); break;
      case 4: p.Line(6, 0, 10, 4, kRed, 1.5); break;
      default: break;
    }
  };
}

// Writing grids: a square with its middle lines dashed, and with the diagonals too.
DrawFn WritingGrid(bool diagonals) {
  return [diagonals](Pen& p) {
    p.Box(0, 0, 16, 15, kPaper);
    cairo_t* cr = p.cr();
    double d[] = {1, 1};
    // The dash belongs to the cairo context and lasts until it is cleared. That has to happen
    // before the frame is drawn, or its sides would be broken too.
    cairo_set_dash(cr, d, 2, 0);
    p.Line(8, 1, 8, 14, kRed);
    p.Line(1, 7.5, 15, 7.5, kRed);
    if (diagonals) {
      p.Line(1, 1, 15, 14, kRed);
      p.Line(15, 1, 1, 14, kRed);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    p.Frame(0, 0, 16, 15, kRed);
  };
}

}  // namespace

const std::vector<Entry>& SubjectToolbars() {
  static const std::vector<Entry> list = {
      {37001, Less},   {37201, PlusSign}, {37301, RightArrow}, {37401, Element},  {37601, Degree},
      {37701, Alpha},  {41103, Spring},   {41501, Battery},    {41701, FieldInward}, {41301, Sun},
      {41800, Lamp},   {43001, Beaker},   {36902, ElectronTransfer}, {43801, SingleBond}, {43901, Oxygen},
      {40906, StrokeAnimation}, {37901, Pinyin(u8"a", 1)}, {45500, WritingGrid(false)}, {45501, WritingGrid(true)},
  };
  return list;
}

const std::vector<Entry>& PinyinPalette() {
  static const std::vector<Entry> list = [] {
    std::vector<Entry> v;
    // The dotless i leaves the place of its dot to the tone mark.
    const char8_t* vowels[] = {u8"a", u8"o", u8"e", u8"ı", u8"u", u8"ü"};
    // Ids count up four per vowel: a with tone 2 is 37902, and ü with tone 4 is 37900 + 20 + 4 =
    // 37924. 37901, a with tone 1, is skipped here; SubjectToolbars has it.
    for (int i = 0; i < 6; ++i)
      for (int t = 1; t <= 4; ++t)
        if (i || t > 1) v.push_back({37900u + (unsigned)(i * 4 + t), Pinyin(vowels[i], t)});
    // The unmarked ü takes the id after the last one of the loop.
    v.push_back({37925, Pinyin(u8"ü", 0)});
    return v;
  }();
  return list;
}

}  // namespace pictograms
