/*
 * Turns the edges, outlines and faces of one object into GDI+ calls, with the style and visibility
 * rules applied in one place. The constructor makes the pens once, and each stroking method picks
 * one of them per call, while fills make a brush from the style they are handed. Drag feedback is
 * read from a global flag both at construction and at each call, so the flag has to keep its value
 * while a stroker lives. Callers set the stacking order: what is drawn later covers what came
 * before, so faces go before the edges that should stay visible on them.
 */
#include "objects/solids/solidstroker.h"

#include <vector>

#include "model/drawcontext.h"
#include "model/geometry.h"

CSolidStroker::CSolidStroker(Gdiplus::Graphics* pGraphics, CGeometryObject* pObject, const tagLineStyle& hidden)
    : m_pGraphics(pGraphics), m_pObject(pObject) {
  m_pLine = std::make_unique<CStylePen>(pObject->m_LineStyle, pObject->FindHostEngine());
  // Left null during feedback, so a use of this pen has to test IsFeedback first.
  if (!g_bDragFeedback) m_pHidden = std::make_unique<CStylePen>(hidden, pObject->FindHostEngine());
}

CSolidStroker::~CSolidStroker() = default;

bool CSolidStroker::IsFeedback() const { return g_bDragFeedback != 0; }
bool CSolidStroker::HasLinePen() const { return m_pLine->Get() != nullptr; }
// During feedback hidden edges borrow the line pen, so the answer is then that of the line pen.
bool CSolidStroker::HasHiddenPen() const { return IsFeedback() ? HasLinePen() : m_pHidden->Get() != nullptr; }

// The indices serve only the pick line query, and the line itself runs between a and b.
void CSolidStroker::Edge(int i, int j, POINT a, POINT b, bool bHidden) {
  Gdiplus::Pen* pPen = bHidden && !IsFeedback() ? m_pHidden->Get() : m_pLine->Get();
  if (pPen == nullptr || m_pObject->IsEdgeDrawnByPickLine(i, j)) return;
  m_pGraphics->DrawLine(pPen, (INT)a.x, (INT)a.y, (INT)b.x, (INT)b.y);
}

void CSolidStroker::Face(const tagFillStyle& fill, const POINT* pPoints, int nCount) {
  if (IsFeedback() || nCount < 3) return;
  CStyleBrush brush(fill);
  if (brush.Get() == nullptr) return;
  std::vector<Gdiplus::Point> pts(nCount);
  for (int i = 0; i < nCount; ++i) pts[i] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
  // Alternate mode counts crossings, so where a polygon overlaps itself an even number of times
  // the area stays unfilled.
  m_pGraphics->FillPolygon(brush.Get(), pts.data(), nCount, Gdiplus::FillModeAlternate);
}

// ---- Round outlines ----

namespace {

// The comparisons are negated so that a NaN size also counts as flat, which a plain test for <= 0
// would let through.
bool IsFlatRect(const Gdiplus::RectF& rc) { return !(rc.Width > 0) || !(rc.Height > 0); }

}  // namespace

void CSolidStroker::Line(POINT a, POINT b, bool bHidden) {
  Gdiplus::Pen* pPen = bHidden && !IsFeedback() ? m_pHidden->Get() : m_pLine->Get();
  if (pPen != nullptr) m_pGraphics->DrawLine(pPen, (INT)a.x, (INT)a.y, (INT)b.x, (INT)b.y);
}

void CSolidStroker::Arc(const Gdiplus::RectF& rc, float fStart, float fSweep, bool bHidden) {
  Gdiplus::Pen* pPen = bHidden && !IsFeedback() ? m_pHidden->Get() : m_pLine->Get();
  if (pPen == nullptr || IsFlatRect(rc) || fSweep == 0) return;
  m_pGraphics->DrawArc(pPen, rc, fStart, fSweep);
}

void CSolidStroker::Ellipse(const Gdiplus::RectF& rc, bool bHidden) {
  Gdiplus::Pen* pPen = bHidden && !IsFeedback() ? m_pHidden->Get() : m_pLine->Get();
  if (pPen == nullptr || IsFlatRect(rc)) return;
  m_pGraphics->DrawEllipse(pPen, rc);
}

void CSolidStroker::FillEllipse(const tagFillStyle& fill, const Gdiplus::RectF& rc) {
  if (IsFeedback() || IsFlatRect(rc)) return;
  CStyleBrush brush(fill);
  if (brush.Get() != nullptr) m_pGraphics->FillEllipse(brush.Get(), rc);
}

void CSolidStroker::FillPath(const tagFillStyle& fill, const Gdiplus::GraphicsPath& path) {
  if (IsFeedback()) return;
  CStyleBrush brush(fill);
  if (brush.Get() != nullptr) m_pGraphics->FillPath(brush.Get(), &path);
}

void CSolidStroker::StrokePath(const Gdiplus::GraphicsPath& path) {
  if (m_pLine->Get() != nullptr) m_pGraphics->DrawPath(m_pLine->Get(), &path);
}

void CSolidStroker::Polyline(const POINT* pPoints, int nCount, bool bHidden) {
  Gdiplus::Pen* pPen = bHidden && !IsFeedback() ? m_pHidden->Get() : m_pLine->Get();
  // DrawLines needs at least two points, and the check also keeps a negative count from sizing the
  // vector.
  if (pPen == nullptr || pPoints == nullptr || nCount < 2) return;
  std::vector<Gdiplus::Point> pts(nCount);
  for (int i = 0; i < nCount; ++i) pts[i] = Gdiplus::Point(pPoints[i].x, pPoints[i].y);
  m_pGraphics->DrawLines(pPen, pts.data(), nCount);
}
