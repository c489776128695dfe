// Pictograms of the formula palettes: each template drawn as its shape, with dashed slots
// where its parts are typed. The templates of a palette differ in a few parameters (which
// limits a big operator has, the size of a matrix, where a label goes), so the drawings are
// made by one function per kind of template from those parameters.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tools/pictograms/pictogram.h"

namespace pictograms {
namespace {

const char* U(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// ---- Brackets ------------------------------------------------------------------------------
// A slot between a left and a right bracket (either may be empty).
DrawFn Brackets(const char8_t* left, const char8_t* right) {
  return [left, right](Pen& p) {
    bool l = *left != 0, r = *right != 0;
    p.Slot(l ? 5 : 2, 3, r ? 11 : 14, 12);
    if (l) p.SymbolIn(U(left), 0, 0, 4, 15, true);
    if (r) p.SymbolIn(U(right), 12, 0, 16, 15, true);
  };
}
// Two slots: left bracket, a bar between them, right bracket.
void AngleBarAngle(Pen& p) {
  p.SymbolIn(U(u8"⟨"), 0, 0, 3, 15, true);
  p.Slot(3, 4, 8, 11);
  p.Line(8.5, 2, 8.5, 13, kInk, 1);
  p.Slot(9, 4, 14, 11);
  p.SymbolIn(U(u8"⟩"), 13, 0, 16, 15, true);
}
void EmptyBrackets(Pen& p) {
  p.Frame(0, 1, 4, 14, kGrey, true);
  p.Slot(5, 3, 11, 12);
  p.Frame(12, 1, 16, 14, kGrey, true);
}
DrawFn Brace(bool over) {
  return [over](Pen& p) {
    p.Slot(2, over ? 7 : 0, 14, over ? 15 : 8);
    p.SymbolIn(U(over ? u8"⏞" : u8"⏟"), 1, over ? 0 : 9, 15, over ? 6 : 15, true);
  };
}

// ---- Fractions, roots, division, boxes -------------------------------------------------------
DrawFn FractionOf(bool small) {
  return [small](Pen& p) {
    double w = small ? 3 : 5;
    p.Slot(8 - w, small ? 2 : 0, 8 + w, 6);
    p.Solid(small ? 3 : 1, 7, small ? 13 : 15, 8, kInk);
    p.Slot(8 - w, 9, 8 + w, small ? 13 : 15);
  };
}
DrawFn Slanted(bool small, bool stacked) {
  return [small, stacked](Pen& p) {
    double s = small ? 1.5 : 0;
    p.Slot(s, stacked ? 0 : 2 + s, 7 - s, stacked ? 6 : 9 - s);
    p.Line(12 - s, 1 + s, 4 + s, 14 - s, kInk, 1.2);
    p.Slot(9 + s, stacked ? 9 : 6 + s, 16 - s, stacked ? 15 : 13 - s);
  };
}
DrawFn Root(bool index) {
  return [index](Pen& p) {
    p.Polyline({{1, 9}, {3, 8}, {5.5, 14}, {8.5, 1.5}, {16, 1.5}}, kInk, 1.2);
    p.Slot(9, 4, 15, 13);
    if (index) p.Slot(0, 1, 5, 6);
  };
}
DrawFn DivisionForm(bool second) {
  return [second](Pen& p) {
    p.Polyline({{4.5, 14}, {4.5, 3.5}, {16, 3.5}}, kInk, 1.2);
    p.Slot(6, 6, 15, 13);
    p.Slot(second ? 9 : 0, second ? 0 : 6, second ? 15 : 4, second ? 3 : 13);
  };
}
void SolidBox(Pen& p) {
  p.Frame(1, 1, 15, 14, kInk);
  p.Slot(4, 4, 12, 11);
}
// A slot with the corner lines of one corner (0 top left, 1 top right, 2 bottom left,
// 3 bottom right).
DrawFn Corner(int which) {
  return [which](Pen& p) {
    p.Slot(4, 3, 12, 12);
    double x = which % 2 ? 14.5 : 1.5, y = which < 2 ? 1.5 : 13.5;
    double dx = which % 2 ? -8 : 8, dy = which < 2 ? 8 : -8;
    p.Polyline({{x + dx, y}, {x, y}, {x, y + dy}}, kInk, 1);
  };
}

// ---- Column arithmetic ---------------------------------------------------------------------
// Written calculations: `rows` slots above the rule, the operation's sign at the left, the
// result slot below.
DrawFn Column(const char8_t* sign, int rows) {
  return [sign, rows](Pen& p) {
    double h = rows == 3 ? 3 : 4;
    for (int i = 0; i < rows; ++i) p.Slot(6, i * (h + 0.5), 15, i * (h + 0.5) + h);
    p.SymbolIn(U(sign), 0, rows * (h + 0.5) - h - 1, 5, rows * (h + 0.5) - 0.5);
    double rule = rows * (h + 0.5) + 0.5;
    p.Solid(0, rule, 16, rule + 1, kInk);
    p.Slot(6, rule + 2, 15, 15);
  };
}
DrawFn LongDivision(bool quick) {
  return [quick](Pen& p) {
    p.Slot(6, 0, 15, 4);
    p.Solid(4, 5, 16, 6, kInk);
    p.Arc(quick ? 3 : 1, 9.5, 4.5, -60, 60, kInk, 1.2);
    p.Slot(0, 7, 4, 12);
    p.Slot(7, 7, 15, 11);
    if (!quick) p.Slot(7, 12, 15, 15);
  };
}
DrawFn Horizontal(bool result) {
  return [result](Pen& p) {
    p.Slot(0, 5, 5, 10);
    p.SymbolIn(U(u8"+"), 5, 5, 8, 10);
    p.Slot(8, 5, 12, 10);
    p.SymbolIn(U(u8"="), 12, 6, 16, 9);
    if (result) p.Slot(12, 11, 16, 15);
  };
}

// ---- Mapping boxes ---------------------------------------------------------------------------
DrawFn Mapping(int arrows, bool title, bool vertical) {
  return [arrows, title, vertical](Pen& p) {
    if (vertical) {
      p.Slot(4, 0, 12, 4);
      p.Line(8, 4, 8, 10, kInk);
      p.Head(8, 11.5, 90, 2.5, 2, kInk);
      p.Slot(4, 11, 12, 15);
      return;
    }
    p.Frame(0, title ? 4 : 1, 16, 15, kInk);
    if (title) p.Slot(4, 0, 12, 4);
    double top = title ? 6 : 3, step = (13.5 - top) / arrows;
    for (int i = 0; i < arrows; ++i) {
      double y = std::floor(top + step * i + step / 2) + 0.5;
      p.Slot(2, y - 1.5, 6, y + 1.5);
      p.Line(7, y, 11, y, kInk);
      p.Head(13.5, y, 0, 2.5, 1.5, kInk);
    }
  };
}

// ---- Scripts and labels --------------------------------------------------------------------
// Slots given as boxes: the first is the base, the others the scripts.
DrawFn Slots(std::initializer_list<std::initializer_list<double>> boxes) {
  std::vector<std::vector<double>> b;
  for (auto& x : boxes) b.emplace_back(x);
  return [b](Pen& p) {
    for (const auto& r : b) p.Slot(r[0], r[1], r[2], r[3]);
  };
}

// ---- Big operators -------------------------------------------------------------------------
// Limits: 0 none, 1 below, 2 as a subscript, 3 above and below, 4 as sub- and superscript.
DrawFn BigOp(const char8_t* op, int limits) {
  return [op, limits](Pen& p) {
    switch (limits) {
      case 0: p.SymbolIn(U(op), 0, 1, 10, 14); p.Slot(11, 5, 16, 10); break;
      case 1: p.SymbolIn(U(op), 2, 0, 10, 10); p.Slot(3, 11, 9, 15); p.Slot(11, 3, 16, 8); break;
      case 2: p.SymbolIn(U(op), 0, 0, 8, 12); p.Slot(8, 10, 12, 15); p.Slot(12, 3, 16, 8); break;
      case 3:
        p.Slot(3, 0, 9, 3);
        p.SymbolIn(U(op), 2, 4, 10, 11);
        p.Slot(3, 12, 9, 15);
        p.Slot(11, 5, 16, 10);
        break;
      default:
        p.SymbolIn(U(op), 0, 2, 7, 13);
        p.Slot(7, 0, 11, 4);
        p.Slot(7, 11, 11, 15);
        p.Slot(12, 5, 16, 10);
        break;
    }
  };
}
// The templates of one operator: commands base + i for the forms of limits i in [from, to).
void Operator(std::vector<Entry>& out, unsigned base, const char8_t* op, int from, int to) {
  for (int i = from; i < to; ++i) out.push_back({base + (unsigned)i, BigOp(op, i)});
}

// ---- Decorations over and under --------------------------------------------------------------
// What lies over (top) or under a slot: 0 arc, 1 line, 2 double line, 3 left arrow,
// 4 right arrow, 5 arrow both ways.
DrawFn Decorated(int what, bool top) {
  return [what, top](Pen& p) {
    p.Slot(2, top ? 6 : 0, 14, top ? 15 : 9);
    double y = top ? 2.5 : 12.5;
    switch (what) {
      case 0: p.Arc(8, y + 5, 6.5, 225, 315, kInk, 1.2); break;
      case 1: p.Line(2, y, 14, y, kInk); break;
      case 2: p.Line(2, y - 1, 14, y - 1, kInk); p.Line(2, y + 1, 14, y + 1, kInk); break;
      default:
        p.Line(what == 4 ? 2 : 4, y, what == 3 ? 14 : 12, y, kInk);
        if (what != 4) p.Head(1, y, 180, 3, 2, kInk);
        if (what != 3) p.Head(15, y, 0, 3, 2, kInk);
        break;
    }
  };
}

// ---- Labelled arrows -----------------------------------------------------------------------
// An arrow (0 right, 1 left, 2 both ways, 3 equal sign, 4 reversible, 5 two arrows) with
// label slots above and/or below.
DrawFn LabelledArrowOf(int kind, bool above, bool below) {
  return [kind, above, below](Pen& p) {
    if (above) p.Slot(4, 0, 12, 5);
    if (below) p.Slot(4, 10, 12, 15);
    double y = 7.5;
    switch (kind) {
      case 3: p.Line(1, y - 1, 15, y - 1, kInk); p.Line(1, y + 1, 15, y + 1, kInk); break;
      case 4:
        p.Line(1, y - 1, 13, y - 1, kInk);
        p.Polyline({{12, y - 3}, {15, y - 1}, {1, y - 1}}, kInk);
        p.Polyline({{15, y + 1}, {1, y + 1}, {4, y + 3}}, kInk);
        break;
      case 5:
        p.Line(1, y - 1.5, 12, y - 1.5, kInk);
        p.Head(15, y - 1.5, 0, 3, 1.5, kInk);
        p.Line(4, y + 1.5, 15, y + 1.5, kInk);
        p.Head(1, y + 1.5, 180, 3, 1.5, kInk);
        break;
      default:
        p.Line(kind == 0 ? 1 : 4, y, kind == 1 ? 15 : 12, y, kInk, 1.2);
        if (kind != 0) p.Head(0.5, y, 180, 4, 2.5, kInk);
        if (kind != 1) p.Head(15.5, y, 0, 4, 2.5, kInk);
        break;
    }
  };
}

// ---- Matrices ------------------------------------------------------------------------------
// rows x cols slots between brackets; 0 stands for n (dots between two slots).
DrawFn MatrixOf(int rows, int cols) {
  return [rows, cols](Pen& p) {
    p.Polyline({{2.5, 0.5}, {0.5, 0.5}, {0.5, 14.5}, {2.5, 14.5}}, kInk);
    p.Polyline({{13.5, 0.5}, {15.5, 0.5}, {15.5, 14.5}, {13.5, 14.5}}, kInk);
    int r = rows ? rows : 3, c = cols ? cols : 3;
    double cw = 12.0 / c, rh = 13.0 / r;
    for (int i = 0; i < r; ++i)
      for (int j = 0; j < c; ++j) {
        double x0 = std::floor(2 + j * cw), y0 = std::floor(1 + i * rh);
        double x1 = std::floor(2 + (j + 1) * cw), y1 = std::floor(1 + (i + 1) * rh);
        bool dots = (rows == 0 && i == 1) || (cols == 0 && j == 1);
        if (dots)
          p.Solid((x0 + x1) / 2 - 0.5, (y0 + y1) / 2 - 0.5, (x0 + x1) / 2 + 0.5, (y0 + y1) / 2 + 0.5, kInk);
        else if (x1 - x0 >= 4 && y1 - y0 >= 4)
          p.Slot(x0, y0, x1, y1);
        else  // too small for a dashed box: a light square with a gap around it
          p.Solid(x0, y0, x1 - 1, y1 - 1, Tint(kBlue, 0.4));
      }
  };
}

}  // namespace

const std::vector<Entry>& FormulaPalettes() {
  static const std::vector<Entry> list = [] {
    std::vector<Entry> v = {
        // Brackets (palette 118; 36101 is drawn on the formula toolbar)
        {36100, EmptyBrackets}, {36102, Brackets(u8"[", u8"]")}, {36103, Brackets(u8"{", u8"}")},
        {36104, Brackets(u8"⟨", u8"⟩")}, {36105, Brackets(u8"|", u8"|")}, {36106, Brackets(u8"‖", u8"‖")},
        {36107, Brackets(u8"⌊", u8"⌋")}, {36108, Brackets(u8"⌈", u8"⌉")}, {36109, Brackets(u8"]", u8"[")},
        {36110, Brackets(u8"[", u8")")}, {36111, Brackets(u8"(", u8"]")}, {36112, Brackets(u8"(", u8"")},
        {36113, Brackets(u8"", u8")")}, {36114, Brackets(u8"[", u8"")}, {36115, Brackets(u8"", u8"]")},
        {36116, Brackets(u8"{", u8"")}, {36117, Brackets(u8"", u8"}")}, {36118, Brackets(u8"⟨", u8"")},
        {36119, Brackets(u8"", u8"⟩")}, {36120, Brackets(u8"|", u8"")}, {36121, Brackets(u8"", u8"|")},
        {36122, Brackets(u8"‖", u8"")}, {36123, Brackets(u8"", u8"‖")}, {36124, Brackets(u8"|", u8"⟩")},
        {36125, Brackets(u8"⟨", u8"|")}, {36126, Brackets(u8"⟦", u8"")}, {36127, Brackets(u8"", u8"⟧")},
        {36128, AngleBarAngle}, {36129, Brace(true)}, {36130, Brace(false)},
        // Fractions, roots, division forms and boxes (palette 127; 36001 on the toolbar)
        {36002, FractionOf(true)}, {36003, Slanted(false, false)}, {36004, Slanted(true, false)},
        {36005, Slanted(false, true)}, {36010, Root(true)}, {36011, Root(false)},
        {36020, DivisionForm(false)}, {36021, DivisionForm(true)}, {36800, SolidBox},
        {36801, Corner(0)}, {36802, Corner(1)}, {36803, Corner(2)}, {36804, Corner(3)},
        // Written arithmetic (palette 20001; 36031 on the toolbar)
        {36032, Column(u8"+", 3)}, {36033, Column(u8"−", 2)}, {36034, Column(u8"×", 2)},
        {36035, Column(u8"×", 3)}, {36036, Column(u8"×", 3)}, {36037, LongDivision(false)},
        {36038, LongDivision(true)}, {36030, Horizontal(true)}, {36039, Horizontal(false)},
        // Mapping boxes (palette 20002; 36060 on the toolbar)
        {36061, Mapping(2, false, false)}, {36062, Mapping(2, true, false)}, {36063, Mapping(3, false, false)},
        {36064, Mapping(3, true, false)}, {36065, Mapping(1, false, true)},
        // Scripts and labels (palette 130; 36213 on the toolbar)
        {36214, Slots({{1, 0, 9, 10}, {10, 9, 15, 15}})},
        {36215, Slots({{1, 3, 9, 12}, {10, 0, 15, 5}, {10, 10, 15, 15}})},
        {36201, Slots({{3, 6, 13, 15}, {5, 0, 11, 5}})},
        {36202, Slots({{3, 0, 13, 9}, {5, 10, 11, 15}})},
        {36203, Slots({{3, 4, 13, 11}, {5, 0, 11, 4}, {5, 11, 11, 15}})},
        {36204, Slots({{7, 5, 16, 15}, {0, 0, 6, 5}})},
        {36205, Slots({{7, 0, 16, 10}, {0, 10, 6, 15}})},
        {36206, Slots({{7, 3, 16, 12}, {0, 0, 6, 4}, {0, 11, 6, 15}})},
        {36207, Slots({{0, 5, 9, 15}, {10, 0, 16, 5}})},
        {36208, Slots({{0, 0, 9, 10}, {10, 10, 16, 15}})},
        {36209, Slots({{0, 3, 9, 12}, {10, 0, 16, 4}, {10, 11, 16, 15}})},
        {36211, Slots({{5, 4, 15, 15}, {1, 0, 5, 4}})},
        {36212, Slots({{5, 0, 15, 11}, {1, 11, 5, 15}})},
        // Decorations over and under (palette 139; 36410 on the toolbar)
        {36401, Decorated(1, true)}, {36402, Decorated(2, true)}, {36403, Decorated(1, false)},
        {36404, Decorated(2, false)}, {36411, Decorated(3, true)}, {36412, Decorated(4, true)},
        {36413, Decorated(5, true)}, {36420, Decorated(3, false)}, {36421, Decorated(4, false)},
        {36422, Decorated(5, false)},
        // Labelled arrows (palette 133; 36602 on the toolbar)
        {36600, LabelledArrowOf(3, true, true)}, {36601, LabelledArrowOf(0, false, true)},
        {36603, LabelledArrowOf(0, true, true)}, {36611, LabelledArrowOf(1, false, true)},
        {36612, LabelledArrowOf(1, true, false)}, {36613, LabelledArrowOf(1, true, true)},
        {36621, LabelledArrowOf(2, true, false)}, {36622, LabelledArrowOf(2, false, true)},
        {36623, LabelledArrowOf(2, true, true)}, {36624, LabelledArrowOf(4, true, true)},
        {36625, LabelledArrowOf(5, true, true)},
        // Matrices (palette 138; 36701 on the toolbar)
        {36702, MatrixOf(2, 1)}, {36703, MatrixOf(2, 2)}, {36711, MatrixOf(1, 3)}, {36712, MatrixOf(3, 1)},
        {36713, MatrixOf(3, 3)}, {36721, MatrixOf(4, 1)}, {36722, MatrixOf(1, 4)}, {36723, MatrixOf(0, 1)},
        {36731, MatrixOf(1, 0)}, {36732, MatrixOf(0, 0)}, {36733, MatrixOf(4, 4)},
    };
    // Big operators (palettes 137, 135, 136): plain, lower limit, lower limit at the side,
    // both limits, both at the side. The plain sum, integral and product are on the toolbar.
    Operator(v, 36300, u8"∑", 1, 5);
    Operator(v, 36310, u8"∫", 1, 5);
    Operator(v, 36320, u8"∬", 0, 3);
    Operator(v, 36330, u8"∭", 0, 3);
    Operator(v, 36340, u8"∮", 0, 3);
    Operator(v, 36350, u8"∯", 0, 3);
    Operator(v, 36360, u8"∰", 0, 3);
    Operator(v, 36500, u8"∏", 1, 5);
    Operator(v, 36510, u8"∐", 0, 5);
    Operator(v, 36520, u8"⋃", 0, 5);
    Operator(v, 36530, u8"⋂", 0, 5);
    return v;
  }();
  return list;
}

}  // namespace pictograms
