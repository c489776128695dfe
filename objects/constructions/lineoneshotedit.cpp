// The one-shot edits of two lines: extending one to the other, extending both to their
// crossing, cutting both at it.
#include "objects/constructions/lineoneshotedit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"

// Changes one or both of two source lines in a single run and keeps the outcome for the engine: an
// object to select and, on failure, a message. Materialize drives the run through the subclass's
// ApplyEdit, which reads both lines into tagEditLine copies, finds and tests their crossing, moves
// ends in the copies and writes back last. GetLineEnds and SetLineEnds convert between the stored
// relative points and document coordinates.
IMPLEMENT_DYNAMIC(CLineOneShotEdit, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Extend_Line, CLineOneShotEdit)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Extend, CLineOneShotEdit)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line2_Cut, CLineOneShotEdit)

bool GetLineEnds(const CGeometryObject* pLine, POINT* pA, POINT* pB) {
  if (pLine == nullptr || pLine->m_nPointCount < 2 || !pLine->HasDefinedPoints()) return false;
  CRect rc;
  pLine->GetRect(rc);
  *pA = POINT{rc.left + pLine->m_pPoints[0].x, rc.top + pLine->m_pPoints[0].y};
  *pB = POINT{rc.left + pLine->m_pPoints[1].x, rc.top + pLine->m_pPoints[1].y};
  return true;
}

// Expects a line that GetLineEnds has accepted, since neither null nor a count below two is
// checked here.
void SetLineEnds(CGeometryObject* pLine, POINT a, POINT b) {
  CRect rc;
  pLine->GetRect(rc);
  std::vector<POINT> pts(pLine->m_nPointCount);
  // The points are lifted into document coordinates first, because the corner they are counted
  // from is about to move.
  for (int i = 0; i < pLine->m_nPointCount; ++i)
    pts[i] = POINT{rc.left + pLine->m_pPoints[i].x, rc.top + pLine->m_pPoints[i].y};
  pts[0] = a;
  pts[1] = b;
  const CRect box = BoundsOfPoints(pts.data(), (int)pts.size());
  // The position moves by as much as the corner does: m_x 30 with the corner going from 130 to 110
  // becomes 10.
  pLine->m_x += box.left - rc.left;
  pLine->m_y += box.top - rc.top;
  pLine->m_nWidth = box.Width();
  pLine->m_nHeight = box.Height();
  for (int i = 0; i < pLine->m_nPointCount; ++i) pLine->m_pPoints[i] = POINT{pts[i].x - box.left, pts[i].y - box.top};
  pLine->MakeAbsolutePoints();
}

namespace {

// A line of the edit: its ends, and the axis it is compared along (y when it is steeper).
struct tagEditLine {
  CGeometryObject* pLine = nullptr;
  POINT a{}, b{};
  bool bY = false;

  bool Read(CGeometryObject* p) {
    pLine = p;
    if (!GetLineEnds(p, &a, &b)) return false;
    // The axis of greater extent keeps the keys of two distinct ends apart; equal extents compare
    // along x.
    bY = std::labs(a.x - b.x) < std::labs(a.y - b.y);
    return true;
  }
  LONG Key(POINT p) const { return bY ? p.y : p.x; }
  // Inside the box of the ends, bounds included.
  bool Holds(POINT p) const {
    // The points tested are crossings on the unbounded line, so being in the box means lying
    // between the ends.
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
  }
  // The ends ordered along the axis: R first.
  POINT& R() { return Key(a) <= Key(b) ? a : b; }
  // R and S refer to the copy's own a and b, so assigning through them edits the copy. With equal
  // keys R is a and S is b, which keeps them different ends.
  POINT& S() { return Key(a) <= Key(b) ? b : a; }
  POINT Foot(POINT c) const {
    POINT f;
    FootOfPerpendicular(&f, c.x, c.y, a.x, a.y, b.x, b.y);
    return f;
  }
  void Write() const { SetLineEnds(pLine, a, b); }
};

bool CrossingOfLines(const tagEditLine& l0, const tagEditLine& l1, POINT* pX) {
  return IntersectLines(pX, l0.a.x, l0.a.y, l0.b.x, l0.b.y, l1.a.x, l1.a.y, l1.b.x, l1.b.y);
}

// The two lines of an edit (its first two sources).
bool ReadEditLines(const CGeometryObject* pEdit, tagEditLine* pL0, tagEditLine* pL1) {
  return pL0->Read(CGeometryConstruction::SourceOf(pEdit, 0)) && pL1->Read(CGeometryConstruction::SourceOf(pEdit, 1));
}

// An end outside reaches X; X strictly between the ends: the end nearer X becomes X.
void ExtendToward(tagEditLine& l, POINT x) {
  // For ends at 0 and 100, x at -20 replaces R and x at 130 replaces S. Inside, 80 replaces S
  // because 20 is less than 80, and the tie at 50 goes to R.
  const LONG k = l.Key(x);
  if (k <= l.Key(l.R())) {
    l.R() = x;
  } else if (k >= l.Key(l.S())) {
    l.S() = x;
  } else if ((long long)l.Key(l.S()) - k < (long long)k - l.Key(l.R())) {
    l.S() = x;
  } else {
    l.R() = x;
  }
}

POINT ClickOf(const CGeometryObject* p) {
  CRect rc;
  p->GetRect(rc);
  // The edit object's rectangle corner serves as the click point.
  return POINT{rc.left, rc.top};
}

}  // namespace

// ---- The one-shot base ----

CLineOneShotEdit::CLineOneShotEdit() : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

void CLineOneShotEdit::Materialize() {
  // The flag is raised before the edit runs, so a repeated call does nothing, after a failure as
  // well.
  if (m_bDone) return;
  m_bDone = true;
  m_pEditSelection = nullptr;
  m_bFailed = !ApplyEdit();
  // A failed edit leaves the first line selected.
  if (m_bFailed) m_pEditSelection = CGeometryConstruction::SourceOf(this, 0);
}

BOOL CLineOneShotEdit::IsOneShotEdit() const { return TRUE; }

CDrawObject* CLineOneShotEdit::GetEditSelection() const { return m_pEditSelection; }

LPCSTR CLineOneShotEdit::GetEditMessage() const { return m_bFailed ? GetFailureMessage() : nullptr; }

// ---- Extend a line to another ----

int CDrawObject_Geometry_Line_Extend_Line::GetObjectType() const { return ObjectTypeId::Geometry_Line_Extend_Line; }

LPCSTR CDrawObject_Geometry_Line_Extend_Line::GetFailureMessage() const {
  return "两条线段的相交点必须在其中一条线段的内部";
}

bool CDrawObject_Geometry_Line_Extend_Line::ApplyEdit() {
  tagEditLine l0, l1;
  POINT x;
  if (!ReadEditLines(this, &l0, &l1) || !CrossingOfLines(l0, l1, &x)) return false;
  const POINT c = ClickOf(this);
  tagEditLine* pChanged = nullptr;
  // The line that does not hold X is the one to change, provided the other holds it; with X
  // outside both there is no edit.
  if (!l1.Holds(x)) {
    if (!l0.Holds(x)) return false;
    pChanged = &l1;
  } else if (l0.Holds(x)) {
    // Both lines hold X, so the one nearer to the click is cut. The distance to the foot is the
    // perpendicular distance to the unbounded line, and a tie picks the first line.
    const POINT f1 = l1.Foot(c), f0 = l0.Foot(c);
    pChanged = Distance(c.x, c.y, f1.x, f1.y) < Distance(c.x, c.y, f0.x, f0.y) ? &l1 : &l0;
  } else {
    pChanged = &l0;
  }
  tagEditLine& l = *pChanged;
  const LONG k = l.Key(x);
  if (k <= l.Key(l.R())) {
    l.R() = x;
  } else if (k >= l.Key(l.S())) {
    l.S() = x;
  } else if (l.Key(c) < k) {
    // X is strictly inside here, so the clicked part goes: ends 0 and 100, X at 60 and a click at
    // 20 leave 60 to 100.
    l.R() = x;
  } else if (l.Key(c) > k) {
    l.S() = x;
  } else {
    // The click is level with X and names no side; the end nearer X gives way, so the shorter part
    // is lost.
    ExtendToward(l, x);
  }
  l.Write();
  m_pEditSelection = l.pLine;
  return true;
}

// ---- Extend both lines to their crossing ----

int CDrawObject_Geometry_Line2_Extend::GetObjectType() const { return ObjectTypeId::Geometry_Line2_Extend; }

LPCSTR CDrawObject_Geometry_Line2_Extend::GetFailureMessage() const {
  return "两条线段的相交点不能都在这两条线段的内部";
}

bool CDrawObject_Geometry_Line2_Extend::ApplyEdit() {
  tagEditLine l0, l1;
  POINT x;
  // One line may hold X as long as the other does not; ExtendToward then shortens the holder by
  // its shorter part.
  if (!ReadEditLines(this, &l0, &l1) || !CrossingOfLines(l0, l1, &x) || (l0.Holds(x) && l1.Holds(x))) return false;
  ExtendToward(l0, x);
  ExtendToward(l1, x);
  l0.Write();
  l1.Write();
  m_pEditSelection = l0.pLine;
  return true;
}

// ---- Cut both lines at their crossing ----

int CDrawObject_Geometry_Line2_Cut::GetObjectType() const { return ObjectTypeId::Geometry_Line2_Cut; }

LPCSTR CDrawObject_Geometry_Line2_Cut::GetFailureMessage() const { return "两条线段的相交点必须都在这两条线段的内部"; }

bool CDrawObject_Geometry_Line2_Cut::ApplyEdit() {
  tagEditLine l0, l1;
  POINT x;
  if (!ReadEditLines(this, &l0, &l1) || !CrossingOfLines(l0, l1, &x) || !l0.Holds(x) || !l1.Holds(x)) return false;
  const POINT c = ClickOf(this);
  for (tagEditLine* l : {&l0, &l1}) {
    // The side is judged by the click's foot on the line in question, so one click can drop the
    // lower part of one line and the upper part of the other. With X at 40 on a line from 0 to
    // 100, a foot at 25 leaves 40 to 100; a foot level with X drops the upper part.
    if (l->Key(l->Foot(c)) < l->Key(x))
      l->R() = x;
    else
      l->S() = x;
  }
  l0.Write();
  l1.Write();
  m_pEditSelection = l0.pLine;
  return true;
}
