// Pictograms of the drawing toolbar: moving and selecting shapes, key point and hot joins,
// the frames and boxes, pictures, tables, charts, resources, properties, text wrap, media
// links, turning and callouts.
#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A two-headed arrow through the middle: horizontal, vertical or both.
void Arrows(Pen& p, bool horizontal, bool vertical) {
  // The shaft stops at 3 and 13, short of the head positions at 0.5 and 15.5, so its thick square
  // ends stay behind the heads.
  if (horizontal) {
    p.Line(3, 7.5, 13, 7.5, kBlue, 2);
    p.Head(0.5, 7.5, 180, 4, 3.5, kBlue);
    p.Head(15.5, 7.5, 0, 4, 3.5, kBlue);
  }
  if (vertical) {
    // Angles are in degrees with y growing downwards, so 270 points up and 90 points down.
    p.Line(8, 3, 8, 12, kBlue, 2);
    p.Head(8, 0, 270, 4, 3.5, kBlue);
    p.Head(8, 15, 90, 4, 3.5, kBlue);
  }
}
// A palette entry's function takes just the pen, so these wrappers fix the two flags.
void Move(Pen& p) { Arrows(p, true, true); }
void MoveHorizontal(Pen& p) { Arrows(p, true, false); }
void MoveVertical(Pen& p) { Arrows(p, false, true); }

void Vertices(Pen& p) {
  p.Polyline({{2.5, 12.5}, {6.5, 3.5}, {13.5, 7.5}}, kBlue, 1);
  p.Handle(2.5, 12.5);
  p.Handle(6.5, 3.5, kRed);
  p.Handle(13.5, 7.5);
}
void RubberBand(Pen& p) {
  p.Frame(1, 1, 12, 10, kInk, true);
  p.Pointer(7, 3);
}
void AddSelect(Pen& p) {
  p.Pointer(1, 1);
  p.Plus(12, 11);
}
void SubtractSelect(Pen& p) {
  p.Pointer(1, 1);
  p.Minus(12, 11);
}
void KeyPoints(Pen& p) {
  p.Line(1.5, 13.5, 8, 7, kBlue, 1.5);
  p.Line(8, 7, 14.5, 11.5, kBlue, 1.5);
  p.Line(8, 7, 10, 1, kBlue, 1.5);
  // Drawn last, so the disc covers the point (8, 7) where the three strokes meet.
  p.Disc(8, 7, 2.2, kRed);
}
void HotJoin(Pen& p) {
  p.Box(1, 7, 7, 14, kSky);
  p.Disc(11.5, 5, 3.5, kSky);
  p.Line(6.5, 8.5, 9, 7, kInk);
  p.Disc(7, 8.5, 1.8, kRed, false);
}
void Continuous(Pen& p) {
  p.Polyline({{2, 12}, {5, 4}, {10, 10}, {14, 3}}, kBlue, 1);
  // These points repeat the polyline's corners, so change both lists together.
  for (Pt q : {Pt{2, 12}, Pt{5, 4}, Pt{10, 10}, Pt{14, 3}}) p.Disc(q.first, q.second, 1.5, kInk, false);
}
// The hill's peak scales with the frame, but the sun keeps a fixed inset of 3 from the top right
// corner. A frame under 4.5 wide or high would let the sun spill over its edge.
void PictureInFrame(Pen& p, double x0, double y0, double x1, double y1) {
  p.Box(x0, y0, x1, y1, kSky);
  p.Polygon({{x0 + 1, y1 - 1}, {x0 + (x1 - x0) * 0.4, y0 + (y1 - y0) * 0.45}, {x1 - 1, y1 - 1}}, kGreen, false);
  p.Disc(x1 - 3, y0 + 3, 1.5, kYellow, false);
}
void TextPictureFrame(Pen& p) {
  p.Box(0, 1, 16, 15, kPaper);
  PictureInFrame(p, 2, 3, 8, 10);
  p.TextLines(9, 14, {4, 6, 8});
  p.TextLines(2, 14, {11, 13});
}
void GraphBox(Pen& p) {
  p.Box(0, 1, 16, 15, kPaper);
  p.Polygon({{2.5, 12.5}, {6.5, 4.5}, {10.5, 12.5}}, kSky);
  p.Circle(11, 7, 3, kBlue);
}
void TextBox(Pen& p) {
  p.Box(0, 1, 16, 15, kPaper);
  p.TextLines(2, 14, {4, 7, 10});
  p.TextLines(2, 9, {12}, kGrey);
  p.Line(10.5, 11, 10.5, 14, kInk);
}
void VerticalTextBox(Pen& p) {
  p.Box(0, 1, 16, 15, kPaper);
  // The columns at 3, 6 and 9 run down to 13; the one at 12 fails x < 10 and ends at 8, like an
  // unfinished line.
  for (double x : {3.0, 6.0, 9.0, 12.0}) p.Line(x + 0.5, 3, x + 0.5, x < 10 ? 13 : 8, kGrey);
}
void Picture(Pen& p) { PictureInFrame(p, 0, 1, 16, 15); }
void Table(Pen& p) {
  p.Table(0, 1, 16, 15, 3, 3);
  // The header box paints over the top of the grid, so the two column lines have to be drawn again
  // across it.
  p.Box(0, 1, 16, 6, kSky);
  p.Line(5.5, 2, 5.5, 5);
  p.Line(10.5, 2, 10.5, 5);
}
void Chart(Pen& p) {
  p.Polyline({{1.5, 0}, {1.5, 14.5}, {16, 14.5}});
  p.Box(3, 8, 6, 14, kBlue);
  p.Box(7, 3, 10, 14, kRed);
  p.Box(11, 6, 14, 14, kGreen);
}
void Resources(Pen& p) {
  // Painted back to front, each card 2 further left and 2 lower than the one before.
  p.Box(5, 1, 15, 9, kGreen);
  p.Box(3, 3, 13, 11, kYellow);
  p.Box(1, 5, 11, 14, kBlue);
  p.TextLines(3, 9, {8, 10}, kPaper);
}
void ShapeProperties(Pen& p) {
  p.Box(1, 1, 12, 14, kPaper);
  for (int i = 0; i < 3; ++i) {
    p.Box(3, 3 + i * 3.5, 5, 5 + i * 3.5, i == 1 ? kBlue : kPaper, i != 1);
    p.Line(6, 4 + i * 3.5 - 0.5, 10, 4 + i * 3.5 - 0.5, kGrey);
  }
  p.Line(9, 15, 15, 9, kBrown, 2.5);
}
void TextWrap(Pen& p) {
  p.TextLines(1, 15, {1, 13});
  // Rows 4, 7 and 10 break off at 4 and resume at 12, one unit clear of the box on either side;
  // rows 1 and 13 pass above and below it.
  p.TextLines(1, 4, {4, 7, 10});
  p.TextLines(12, 15, {4, 7, 10});
  p.Box(5, 3, 11, 12, kBlue);
}
void MediaLink(Pen& p) {
  p.Solid(1, 2, 15, 13, kInk);
  for (int i = 0; i < 4; ++i) {
    p.Solid(2 + i * 3.5, 3, 4 + i * 3.5, 4, kPaper);
    p.Solid(2 + i * 3.5, 11, 4 + i * 3.5, 12, kPaper);
  }
  p.Polygon({{6, 5}, {11, 7.5}, {6, 10}}, kYellow, false);
}
void Rotate(Pen& p) {
  p.Box(5, 5, 11, 11, kSky);
  // Running from 200 to 500 degrees sweeps 300, leaving a gap from 140 to 200. The head sits by
  // the start of the arc, and its 110 is the tangent there (200 - 90), pointing back into the gap.
  p.Arc(8, 8, 6, 200, 500, kBlue, 1.5);
  p.Head(1.8, 6.5, 110, 3.5, 2.5, kBlue);
}
void Callout(Pen& p) {
  // The tail is part of the same outline, so no edge cuts it off from the bubble.
  p.Polygon({{1.5, 1.5}, {14.5, 1.5}, {14.5, 9.5}, {7.5, 9.5}, {3.5, 14}, {4.5, 9.5}, {1.5, 9.5}}, kPaper);
  p.TextLines(3, 13, {4, 6});
}

}  // namespace

const std::vector<Entry>& DrawingToolbar() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The ids are not in numeric order.
  static const std::vector<Entry> list = {
      {51405, Move},         {51406, MoveHorizontal}, {51407, MoveVertical},    {51404, Vertices},
      {51221, RubberBand},   {51401, AddSelect},      {51402, SubtractSelect},  {31000, KeyPoints},
      {31001, HotJoin},      {31003, Continuous},     {40900, TextPictureFrame}, {40902, GraphBox},
      {40903, TextBox},      {40904, VerticalTextBox}, {40911, Picture},        {51141, Table},
      {40912, Chart},        {51481, Resources},      {20110, ShapeProperties}, {20105, TextWrap},
      {51176, MediaLink},    {31005, Rotate},         {40920, Callout},
  };
  return list;
}

}  // namespace pictograms
