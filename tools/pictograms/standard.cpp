// Pictograms of the standard toolbar: files, printing, undo, the clipboard, screenshot, zoom.
#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A page with its top right corner folded.
void Page(Pen& p, double x0, double y0, double x1, double y1) {
  // Corners lie on half coordinates, so at a scale of 1 an outline one unit wide covers whole
  // pixels. In New, x0 = 3 and x1 = 13 put the sides at 3.5 and 12.5 and start the cut at 9.5.
  p.Polygon({{x0 + 0.5, y0 + 0.5}, {x1 - 3.5, y0 + 0.5}, {x1 - 0.5, y0 + 3.5}, {x1 - 0.5, y1 - 0.5}, {x0 + 0.5, y1 - 0.5}},
            kPaper);
  // Its ends are the two corners of the cut above, so the 3.5 offsets must change together. It
  // comes after the fill, which would otherwise paint over it.
  p.Polyline({{x1 - 3.5, y0 + 0.5}, {x1 - 3.5, y0 + 3.5}, {x1 - 0.5, y0 + 3.5}});
}

void New(Pen& p) {
  Page(p, 3, 1, 13, 15);
  p.Disc(12, 11, 2.5, kYellow);
}

void Open(Pen& p) {
  p.Polygon({{1.5, 2.5}, {5.5, 2.5}, {6.5, 3.5}, {12.5, 3.5}, {12.5, 13.5}, {1.5, 13.5}}, kYellow);
  p.Polygon({{4.5, 6.5}, {15.5, 6.5}, {12.5, 13.5}, {1.5, 13.5}}, Tint(kYellow, 0.3));
}

void Save(Pen& p) {
  p.Box(1, 1, 15, 15, kBlue);
  p.Box(4, 1, 12, 7, kPaper);
  p.Box(4, 10, 12, 15, kGrey);
  p.Solid(9, 11, 11, 14, kInk);
}

void Print(Pen& p) {
  p.Box(4, 1, 12, 7, kPaper);
  p.RoundBox(1, 6, 15, 12, 1, kGrey);
  p.Box(4, 9, 12, 15, kPaper);
  p.TextLines(5, 11, {11, 13});
  p.Solid(12, 7, 14, 9, kGreen);
}

// A curved arrow: an arc over the top ending in a head on the left (mirror for redo).
void Turn(Pen& p, bool right) {
  cairo_t* cr = p.cr();
  cairo_save(cr);
  if (right) {
    // x becomes 16 - x, so the head at 1.5 lands at 14.5. The shift has to precede the flip, and
    // the save and restore keep the mirroring out of later drawing.
    cairo_translate(cr, 16, 0);
    cairo_scale(cr, -1, 1);
  }
  p.Arc(8, 10, 5, 200, 360, kBlue, 2);
  p.Line(13, 10, 13, 13, kBlue, 2);
  p.Head(1.5, 7, 160, 5, 3, kBlue);
  cairo_restore(cr);
}
void Undo(Pen& p) { Turn(p, false); }
void Redo(Pen& p) { Turn(p, true); }

void Cut(Pen& p) {
  p.Line(5, 1, 10.5, 9.5, kGrey, 1.5);
  p.Line(11, 1, 5.5, 9.5, kGrey, 1.5);
  p.Circle(4.5, 11.5, 2.5, kRed, 1.5);
  p.Circle(11.5, 11.5, 2.5, kRed, 1.5);
}

void Copy(Pen& p) {
  Page(p, 1, 1, 10, 12);
  // Painted second, so it hides the part of the first page it overlaps.
  Page(p, 6, 4, 15, 15);
  p.TextLines(8, 13, {8, 10, 12});
}

void Paste(Pen& p) {
  p.Box(1, 2, 12, 15, kBrown);
  p.Box(4, 1, 9, 4, kGrey);
  Page(p, 7, 6, 15, 15);
  p.TextLines(9, 13, {10, 12});
}

void Screenshot(Pen& p) {
  p.Box(4, 2, 10, 5, kGrey);
  p.RoundBox(1, 4, 15, 14, 1, kGrey);
  p.Disc(8, 9, 3.5, kSky);
  p.Disc(8, 9, 1.5, kInk, false);
  p.Solid(12, 5, 14, 7, kYellow);
}

void Zoom(Pen& p) {
  p.Line(9.5, 9.5, 14.5, 14.5, kBrown, 2.5);
  // The lens covers the handle's inner end: its rim on the diagonal is at about 6.5 + 3.5 = 10,
  // beyond the handle's start at 9.5.
  p.Disc(6.5, 6.5, 5, kSky);
  p.Line(4, 6.5, 9, 6.5, kInk);
  p.Line(6.5, 4, 6.5, 9, kInk);
}

}  // namespace

const std::vector<Entry>& StandardToolbar() {
  static const std::vector<Entry> list = {
      {57600, New},   {57601, Open},  {57603, Save},  {57609, Print},      {57643, Undo}, {57644, Redo},
      {57635, Cut},   {57634, Copy},  {57637, Paste}, {51367, Screenshot}, {51270, Zoom},
  };
  return list;
}

}  // namespace pictograms
