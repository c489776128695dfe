// Breaking a line in two at its crossing with another.
#include "objects/constructions/linebreak.h"

#include <algorithm>

#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/samplesetup.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/lineoneshotedit.h"
#include "platform/core/msgbox.h"

// Splits the first selected line at its crossing with the second within a single set-up call. The
// ends of both lines are read and the crossing tested before anything is written, so a refusal
// leaves the drawing as it was. Then the first line is shortened and this object takes over the
// remaining piece.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Line_Line_Break, CDrawObject_Basic_Line)

namespace {

// Strictly between the ends on each axis on which the line has an extent.
bool StrictlyInside(POINT a, POINT b, POINT x) {
  // An axis without extent is passed over, since nothing lies strictly between equal values: for
  // (0,50)-(100,50) x decides alone, 0 and 100 fail and 1 to 99 pass.
  auto inside = [](LONG p, LONG q, LONG v) { return p == q || (v > std::min(p, q) && v < std::max(p, q)); };
  // Coinciding ends would skip both axes and let every point through, so they are refused first.
  return (a.x != b.x || a.y != b.y) && inside(a.x, b.x, x.x) && inside(a.y, b.y, x.y);
}

}  // namespace

CDrawObject_Geometry_Line_Line_Break::CDrawObject_Geometry_Line_Line_Break() = default;

int CDrawObject_Geometry_Line_Line_Break::GetObjectType() const { return ObjectTypeId::Geometry_Line_Line_Break; }

BOOL CDrawObject_Geometry_Line_Line_Break::InitAfterInsert(const int*) {
  // A sample has no lines to break, and nobody to tell.
  if (IsSampleSetup()) return FALSE;
  CGeometryEngineServices* pServices = GetGeometryServices();
  CGeometryObject* pSelection = pServices != nullptr ? pServices->GetMultiSelection() : nullptr;
  CDrawObject_Basic_Line* pFirst = nullptr;
  CDrawObject_Basic_Line* pSecond = nullptr;
  if (pSelection != nullptr && pSelection->GetDependentCount() == 2) {
    pFirst = dynamic_cast<CDrawObject_Basic_Line*>(pSelection->GetDependent(0));
    pSecond = dynamic_cast<CDrawObject_Basic_Line*>(pSelection->GetDependent(1));
  }
  if (pFirst == nullptr || pSecond == nullptr) {
    AfxMessageBox("请选择两条直线", MB_OK);
    return FALSE;
  }
  POINT a, b, c, d, x;
  // The second line is not tested for holding x, so its prolongation may do the cutting.
  if (!GetLineEnds(pFirst, &a, &b) || !GetLineEnds(pSecond, &c, &d) ||
      !IntersectLines(&x, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y) || !StrictlyInside(a, b, x)) {
    AfxMessageBox("两条线段的交点必须在第一条线段的内部", MB_OK);
    return FALSE;
  }
  // b is a copy, so it still has the old second end after this call moves that end.
  SetLineEnds(pFirst, a, x);
  // The other piece, in the second line's frame.
  const POINT pts[2] = {x, b};
  const CRect box = BoundsOfPoints(pts, 2);
  CRect rcSecond;
  pSecond->GetRect(rcSecond);
  m_pParent = pSecond->m_pParent;
  m_nAnchorLine = pSecond->m_nAnchorLine;
  // Shifts the second line's own position by the distance between the corners: m_x 20, its corner
  // at 120 and the box at 150 give 50.
  m_x = pSecond->m_x + box.left - rcSecond.left;
  m_y = pSecond->m_y + box.top - rcSecond.top;
  m_nWidth = box.Width();
  m_nHeight = box.Height();
  for (int i = 0; i < 2; ++i) m_pPoints[i] = POINT{pts[i].x - box.left, pts[i].y - box.top};
  MakeAbsolutePoints();
  return TRUE;
}

// Unlike the one-shot edits, this object stays in the drawing as the second piece.
BOOL CDrawObject_Geometry_Line_Line_Break::IsOneShotEdit() const { return FALSE; }

BOOL CDrawObject_Geometry_Line_Line_Break::IsPlacedBySetUp() const { return TRUE; }

CDrawObject* CDrawObject_Geometry_Line_Line_Break::GetEditSelection() const { return nullptr; }

LPCSTR CDrawObject_Geometry_Line_Line_Break::GetEditMessage() const { return nullptr; }
