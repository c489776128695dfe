// Pictograms of the table toolbar: formulas, inserting and deleting rows and columns,
// merging and splitting cells, the diagonal header and the table's properties.
#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

// A three-by-three table in the button's left and lower part with one band (row or column)
// filled: the band being inserted or deleted.
void Band(Pen& p, bool row, int index, const Color& fill) {
  p.Table(1, 2, 14, 15, 3, 3);
  if (row) {
    double y0 = index == 0 ? 2 : index == 1 ? 6 : 10;
    p.Box(1, y0, 14, y0 + 5, fill);
  } else {
    double x0 = index == 0 ? 1 : index == 1 ? 5 : 9;
    p.Box(x0, 2, x0 + 5, 15, fill);
  }
}

void Formula(Pen& p) {
  p.Table(1, 5, 15, 15, 2, 2);
  p.Polyline({{11.5, 1.5}, {4.5, 1.5}, {8, 5}, {4.5, 8.5}, {11.5, 8.5}}, kBlue, 1.5);
}
void RowAbove(Pen& p) {
  Band(p, true, 0, kSky);
  p.Plus(12, 4);
}
void RowBelow(Pen& p) {
  Band(p, true, 2, kSky);
  p.Plus(12, 12);
}
void ColumnLeft(Pen& p) {
  Band(p, false, 0, kSky);
  p.Plus(4, 4);
}
void ColumnRight(Pen& p) {
  Band(p, false, 2, kSky);
  p.Plus(12, 4);
}
void DeleteRow(Pen& p) {
  Band(p, true, 1, Tint(kRed, 0.5));
  p.Cross(12, 4);
}
void DeleteColumn(Pen& p) {
  Band(p, false, 1, Tint(kRed, 0.5));
  p.Cross(12, 4);
}
void Merge(Pen& p) {
  p.Box(1, 3, 15, 12, kSky);
  p.Head(7, 7.5, 0, 3, 2.5, kInk);
  p.Head(9, 7.5, 180, 3, 2.5, kInk);
  p.Line(2, 7.5, 5, 7.5);
  p.Line(11, 7.5, 14, 7.5);
}
void Split(Pen& p) {
  p.Box(1, 3, 15, 12, kSky);
  p.Line(7.5, 4, 7.5, 11);
  p.Head(2, 7.5, 180, 3, 2.5, kInk);
  p.Head(14, 7.5, 0, 3, 2.5, kInk);
  p.Line(4, 7.5, 6, 7.5);
  p.Line(9, 7.5, 12, 7.5);
}
void DiagonalHeader(Pen& p) {
  p.Table(1, 1, 15, 15, 3, 3);
  p.Box(1, 1, 6, 6, kSky);
  p.Line(1.5, 1.5, 5.5, 5.5, kInk);
}
void Properties(Pen& p) {
  p.Table(1, 1, 12, 12, 3, 3);
  p.Box(1, 1, 12, 5, kSky);
  p.Line(8, 14, 14, 8, kBrown, 2.5);
  p.Head(6.5, 15, 135, 2.5, 1.3, kInk);
}

}  // namespace

const std::vector<Entry>& TableToolbar() {
  static const std::vector<Entry> list = {
      {51164, Formula},        {51142, RowAbove},  {51143, RowBelow}, {51144, ColumnLeft},
      {51145, ColumnRight},    {51147, DeleteRow}, {51148, DeleteColumn}, {51153, Merge},
      {51154, Split},          {51157, DiagonalHeader}, {51158, Properties},
  };
  return list;
}

}  // namespace pictograms
