/*
 * Draws and outlines curves that hang on a coordinate system, their first parent. A curve's shape
 * lives in the CAnalyticGeometryArgu record it owns. ClipCurveToCoordinateArea asks that record
 * which argument interval is visible, PlotStep chooses a step of about one pixel, and the plotting
 * loop turns samples into line segments through CurvePoint. CreateOutlineRegion starts from the
 * same interval but builds a region chosen by the kind's GetOutlineKind. Property page edits go
 * through ApplyAnalyticDefinition, which swaps the record only when the new curve is visible in
 * the plotting area. The kinds at the end supply mainly a record, a type number, a page and an
 * outline kind.
 */
#include "objects/analytic/analyticdefine.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "objects/shapes/shapedialogs.h"
#include "objects/analytic/analyticargu.h"
#include "objects/analytic/analyticcoordinate.h"
#include "objects/analytic/analyticformula.h"
#include "platform/core/file.h"
#include "platform/app/wnd.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

// The base gets IMPLEMENT_DYNAMIC, so CreateObject cannot build it; the concrete kinds get
// IMPLEMENT_DYNCREATE, which lets them be built from their runtime class and requires a default
// constructor in each.
IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Analytic_Define, CGeometryObject)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Point, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Line, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Parabola, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Ellipse, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Hyperbola, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_ExpLog, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_SinCos, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_AsinAcos, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Digital_Curve, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Polar_Curve, CDrawObject_Geometry_Analytic_Define)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Analytic_Define_Equation_Curve, CDrawObject_Geometry_Analytic_Define)

namespace {

constexpr UINT kEquationCaption = 9806;     // "方程"
constexpr UINT kCoordinatesCaption = 9805;  // "坐标"

using Coordinate = CDrawObject_Geometry_Analytic_Coordinate;

// The page class of the name, null when the program has no such page.
CRuntimeClass* PageClass(const char* pszName) { return CRuntimeClass::FromName(pszName); }

// An empty region.
void EmptyRegion(CRgn* pRgn) { pRgn->CreateRectRgn(0, 0, 0, 0); }

// The canvas corners of the system's frame.
void FrameCorners(const Coordinate* cs, POINT* pCorners) {
  // The system's points are relative to its rectangle, so its left and top are added before the
  // conversion: a point (500, 0) in an object at (2000, 3000) is converted as the document point
  // (2500, 3000).
  CRect rc;
  cs->GetRect(rc);
  for (int i = 0; i < 4; ++i) {
    pCorners[i] = cs->DocToCanvasPoint(cs->m_pPoints[i].x + rc.left, cs->m_pPoints[i].y + rc.top);
  }
}

}  // namespace

// What one plot carries from sample to sample.
struct CDrawObject_Geometry_Analytic_Define::CPlotState {
  Gdiplus::Graphics* pGraphics = nullptr;
  Gdiplus::Pen* pPen = nullptr;
  const Coordinate* pGiven = nullptr;  // the system passed in, null for the parent
  const Coordinate* pSystem = nullptr;
  // Subtracted from canvas points when the parent system is used; stays (0, 0) for a system passed
  // in, whose points are used as they are.
  POINT centre = {0, 0};
  // The end of the previous segment; meaningful only while bPenUp is false.
  POINT last = {0, 0};
  // Starts true, so the first point drawn only sets last and no line comes from (0, 0).
  bool bPenUp = true;
};

// Takes ownership of pArgu, which the destructor deletes. It has to come from new and must not be
// shared with another curve.
CDrawObject_Geometry_Analytic_Define::CDrawObject_Geometry_Analytic_Define(CAnalyticGeometryArgu* pArgu)
    : CGeometryObject(0, 0, 0), m_pArgu(pArgu) {}

CDrawObject_Geometry_Analytic_Define::~CDrawObject_Geometry_Analytic_Define() { delete m_pArgu; }

// Clones the definition through its runtime class, so that each curve owns its own record and no
// two destructors delete the same one. The old record goes only after the clone has succeeded; on
// an early return the curve keeps the definition it had.
void CDrawObject_Geometry_Analytic_Define::CopyFrom(const CDrawObject* pSource) {
  CGeometryObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CDrawObject_Geometry_Analytic_Define*>(pSource);
  if (p == nullptr || p->m_pArgu == nullptr || p == this) return;
  auto* pNew = dynamic_cast<CAnalyticGeometryArgu*>(p->m_pArgu->GetRuntimeClass()->CreateObject());
  if (pNew == nullptr) return;
  pNew->CopyFrom(p->m_pArgu);
  delete m_pArgu;
  m_pArgu = pNew;
}

// Null when there is no parent or the first parent is not a coordinate system, so callers have to
// check. The system must therefore stay at parent index 0.
CDrawObject_Geometry_Analytic_Coordinate* CDrawObject_Geometry_Analytic_Define::GetCoordinateSystem() const {
  return GetParentCount() > 0 ? dynamic_cast<Coordinate*>(GetParent(0)) : nullptr;
}

// Lends the selected coordinate system to the curve as a parent while its sheet is open, because
// ApplyAnalyticDefinition checks the entered definition against GetCoordinateSystem and refuses
// any curve without one. The result is TRUE only when the sheet was closed with OK.
BOOL CDrawObject_Geometry_Analytic_Define::InitAfterInsert(const int*) {
  const CDrawEngineServices* pServices = GetEngineServices();
  auto* pSelected = dynamic_cast<Coordinate*>(pServices != nullptr ? pServices->GetSelectedObject() : nullptr);
  if (pSelected != nullptr) AppendParent(pSelected);
  const int nResult = GetShapeDialogs()->RunPropertySheet(this);
  // The system lent to the sheet goes again. A click that placed the curve while the sheet was
  // open built it on the system (and on a figure of the two), links it keeps.
  if (pSelected != nullptr) RemoveParent(pSelected);
  return nResult == IDOK;
}

void CDrawObject_Geometry_Analytic_Define::Refresh() {
  const CDrawEngineServices* p = GetEngineServices();
  if (CWnd* pWnd = p != nullptr ? p->GetOwnerWindow() : nullptr) {
    // FALSE leaves the background unerased, and UpdateWindow paints at once instead of waiting for
    // the next paint message.
    pWnd->Invalidate(FALSE);
    pWnd->UpdateWindow();
  }
}

// A curve on a system reports the system's rectangle, so both share one document position; the
// base rectangle counts only without a system.
CRect& CDrawObject_Geometry_Analytic_Define::GetRect(CRect& rc) const {
  if (const Coordinate* cs = GetCoordinateSystem()) return cs->GetRect(rc);
  return CGeometryObject::GetRect(rc);
}

// A hit is any position in the plotting area, not just one near the curve. The rectangle takes its
// x limits from points 5 and 6 and its y limits from points 7 and 8, which is why a system with
// fewer than nine points is refused before the indexing.
BOOL CDrawObject_Geometry_Analytic_Define::HitTest(int x, int y) const {
  const Coordinate* cs = GetCoordinateSystem();
  if (cs == nullptr || cs->m_nPointCount < ANALYTIC_COORDINATE_POINT_COUNT) return FALSE;
  CRect rcObject;
  cs->GetRect(rcObject);
  const POINT* p = cs->m_pPoints;
  CRect rc(p[5].x, p[7].y, p[6].x, p[8].y);
  rc.NormalizeRect();
  rc.OffsetRect(rcObject.left, rcObject.top);
  const CDrawObject* pEngine = FindHostEngine();
  (pEngine != nullptr ? pEngine : this)->DocRectToCanvas(rc);
  // All four edges count as inside, unlike in PtInRect, which leaves out the right and bottom
  // edges.
  return x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom;
}

// Fallback for a kind without a page of its own: no page class, but still a valid caption.
CRuntimeClass* CDrawObject_Geometry_Analytic_Define::GetDefinitionPage(UINT* pCaptionId) const {
  if (pCaptionId != nullptr) *pCaptionId = kEquationCaption;
  return nullptr;
}

AnalyticOutline CDrawObject_Geometry_Analytic_Define::GetOutlineKind() const { return ANALYTIC_OUTLINE_FRAME; }

// Either array may be null; one that is given needs room for two entries. The order sets the page
// numbers that GetPropertyData and SetPropertyData receive: 0 is the definition, 1 the line style.
// All three have to change together.
int CDrawObject_Geometry_Analytic_Define::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  UINT nCaption = kEquationCaption;
  CRuntimeClass* pPage = GetDefinitionPage(&nCaption);
  if (ppPages != nullptr) {
    ppPages[0] = pPage;
    ppPages[1] = PageClass("CPropertyLine");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = nCaption;
    pCaptionIds[1] = IDS_PROPERTY_PAGE_LINE;
  }
  return 2;
}

void CDrawObject_Geometry_Analytic_Define::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) {
    if (m_pArgu != nullptr) m_pArgu->ToPage(pPage);
  } else if (nPageType == 1) {
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage);
  }
}

int CDrawObject_Geometry_Analytic_Define::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) return ApplyAnalyticDefinition(pPage);
  if (nPageType == 1) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
  return 0;
}

// Works on a copy of the record, so a refused definition leaves the curve as it was. Copying the
// present values first means that whatever FromPage does not set is kept. A curve with no visible
// part, or one without a coordinate system, is refused with the record's own message and 0.
int CDrawObject_Geometry_Analytic_Define::ApplyAnalyticDefinition(void* pPage) {
  if (m_pArgu == nullptr) return 0;
  auto* pNew = dynamic_cast<CAnalyticGeometryArgu*>(m_pArgu->GetRuntimeClass()->CreateObject());
  if (pNew == nullptr) return 0;
  pNew->CopyFrom(m_pArgu);
  pNew->FromPage(pPage);
  // Only whether a visible interval exists matters here; the four limits are not used.
  double a, b, c, d;
  if (!ClipCurveToCoordinateArea(pNew, &a, &b, &c, &d, GetCoordinateSystem())) {
    AfxMessageBox(pNew->GetOutOfAreaMessageId(), MB_ICONEXCLAMATION);
    delete pNew;
    return 0;
  }
  delete m_pArgu;
  m_pArgu = pNew;
  return 1;
}

// The record reads the chunk's content itself, so its Load has to match the Save called in
// SaveProperties. The chunk counts as handled, with 1, even if there is no record to read it into.
int CDrawObject_Geometry_Analytic_Define::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != ANALYTIC_DEFINE_CHUNK) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  if (m_pArgu != nullptr) m_pArgu->Load(pFile);
  return 1;
}

void CDrawObject_Geometry_Analytic_Define::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  if (m_pArgu == nullptr) return;
  // The record writes between BeginChunk and EndChunk, so that its data is enclosed in this
  // curve's own chunk, after those of the base.
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ANALYTIC_DEFINE_CHUNK, 0);
  m_pArgu->Save(pFile);
  chunk.EndChunk();
}

// Finds the argument interval to sample and the value interval it can reach, both cut to the
// plotting area. FALSE means that nothing is visible or the system maps no values, and the outputs
// must then not be used. Arguments lie on the x axis, or on the y axis when the record gives x as
// a function of y.
BOOL CDrawObject_Geometry_Analytic_Define::ClipCurveToCoordinateArea(const CAnalyticGeometryArgu* pArgu,
                                                                     double* pArgLow, double* pArgHigh,
                                                                     double* pValueLow, double* pValueHigh,
                                                                     const Coordinate* cs) {
  if (pArgu == nullptr || cs == nullptr) return FALSE;
  double A0, A1, V0, V1;
  const bool bSwap = pArgu->IsXFunctionOfY() != FALSE;
  const BOOL bA = bSwap ? cs->GetYValueRange(&A0, &A1) : cs->GetXValueRange(&A0, &A1);
  const BOOL bV = bSwap ? cs->GetXValueRange(&V0, &V1) : cs->GetYValueRange(&V0, &V1);
  if (!bA || !bV) return FALSE;
  if (pArgu->UsesParameter()) {
    // A parameter (an angle, a radius, t) lies on no axis: its whole interval is sampled, and
    // the curve is cut point by point where it leaves the plotting area.
    *pValueLow = V0;
    *pValueHigh = V1;
    return pArgu->GetXRangeForY(pArgLow, pArgHigh, V0, V1) && *pArgLow <= *pArgHigh;
  }
  // Limits are taken in both directions. For y = x² on a system with x from -3.2 to 3.2 and y from
  // -2.2 to 2.2, the values 0 to 10.24 are cut to 0 to 2.2, and the arguments that stay within the
  // y range are about -1.48 to 1.48.
  if (!pArgu->GetYRangeForX(pValueLow, pValueHigh, A0, A1)) return FALSE;
  *pValueLow = std::max(*pValueLow, V0);
  *pValueHigh = std::min(*pValueHigh, V1);
  // The negated comparison also refuses a limit that is NaN, which a plain test for low above high
  // would let through.
  if (!(*pValueLow <= *pValueHigh)) return FALSE;
  if (!pArgu->GetXRangeForY(pArgLow, pArgHigh, V0, V1)) return FALSE;
  *pArgLow = std::max(*pArgLow, A0);
  *pArgHigh = std::min(*pArgHigh, A1);
  return *pArgHigh >= *pArgLow;
}

double CDrawObject_Geometry_Analytic_Define::PlotStep(const CAnalyticGeometryArgu* pArgu, const Coordinate* cs,
                                                      double a, double b) {
  // One device pixel in 0.01 mm, in doubles: never 0 at any zoom.
  const double dPixel = 1.0 / std::max(cs->ToPixelsF(1.0), 1e-9);
  double s = std::fabs(dPixel * cs->m_dValuePerUnitX / cs->m_nUnitX);
  const POINT* p = cs->m_pPoints;
  // The plotting area's length along the argument axis, in 0.01 mm. Its size in pixels, plus one,
  // limits the number of samples: 6400 at 0.04 pixels each gives 256 + 1 = 257.
  const double dExtent =
      pArgu->IsXFunctionOfY() ? std::fabs((double)p[8].y - p[7].y) : std::fabs((double)p[6].x - p[5].x);
  // No more samples than a screen can show, however wide a damaged file makes the area.
  const double nMost =
      std::min(std::max(1.0, std::ceil(cs->ToPixelsF(dExtent))), (double)ANALYTIC_MAX_PLOT_SAMPLES) + 1;
  const double w = b - a;
  // The limit matters above all for parameters, whose interval has no relation to the axis scale.
  // An interval of 1000 at step 0.025 would need 40000 samples; with a limit of 257 the step
  // becomes about 3.89. A step that is zero or not finite is replaced the same way.
  if (!(s > 0) || !std::isfinite(s) || w / s > nMost) s = w / nMost;
  // An empty interval can still leave a step of 0 here; the fallback keeps the result above 0 for
  // the loops that count with it.
  if (!(s > 0) || !std::isfinite(s)) s = ANALYTIC_UNBOUNDED;
  return s;
}

// Maps an argument and its value to a drawing position and returns FALSE for a point outside the
// plotting area. The pair is swapped when x is the function, since the mapping wants x first. With
// the parent system the rotation centre is subtracted, because Render has already moved the
// graphics origin there; points of a system passed in stay unshifted.
BOOL CDrawObject_Geometry_Analytic_Define::CurvePoint(POINT* pPoint, double x, double y, const Coordinate* pSystem,
                                                      const POINT& centre) const {
  const Coordinate* cs = pSystem != nullptr ? pSystem : GetCoordinateSystem();
  if (cs == nullptr) return FALSE;
  if (m_pArgu->IsXFunctionOfY()) std::swap(x, y);
  if (!cs->ValueToCanvasPoint(pPoint, x, y)) return FALSE;
  if (pSystem == nullptr) {
    pPoint->x -= centre.x;
    pPoint->y -= centre.y;
  }
  return TRUE;
}

// Draws a line from the previous point to this one, unless a new branch starts or the pen is up. A
// point outside the plotting area lifts the pen, so the next visible point starts afresh and no
// line crosses the gap.
void CDrawObject_Geometry_Analytic_Define::EmitCurvePoint(CPlotState& st, double x, double y, bool bNewBranch) {
  POINT q;
  if (!CurvePoint(&q, x, y, st.pGiven, st.centre)) {
    st.bPenUp = true;
    return;
  }
  if (bNewBranch || st.bPenUp) {
    st.bPenUp = false;
  } else {
    st.pGraphics->DrawLine(st.pPen, (INT)st.last.x, (INT)st.last.y, (INT)q.x, (INT)q.y);
  }
  st.last = q;
}

// Samples the visible interval and joins neighbouring samples, where each sample may have no
// value, one, or two, as on the halves of an ellipse. A null pSystem means the parent system; a
// system passed in draws the curve there instead. Nothing is drawn during drag feedback.
void CDrawObject_Geometry_Analytic_Define::PlotAnalyticCurve(Gdiplus::Graphics* g, const Coordinate* pSystem) {
  const Coordinate* cs = pSystem != nullptr ? pSystem : GetCoordinateSystem();
  if (g == nullptr || cs == nullptr || m_pArgu == nullptr || g_bDragFeedback) return;
  double a, b, v0, v1;
  if (!ClipCurveToCoordinateArea(m_pArgu, &a, &b, &v0, &v1, cs)) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  CPlotState st;
  st.pGraphics = g;
  st.pPen = pen.Get();
  st.pGiven = pSystem;
  st.pSystem = cs;
  if (pSystem == nullptr) st.centre = GetRotationCentreDevice();
  const double s = PlotStep(m_pArgu, cs, a, b);
  const bool bParam = m_pArgu->UsesParameter() != FALSE;

  // Two meanings: for a parameter curve p[0] is y and p[1] is x, otherwise the two are the values
  // of the two branches at one argument. A negative count is treated as no value.
  double p[2] = {0, 0};
  int nPrev = std::max(0, m_pArgu->YOfX(&p[0], &p[1], a));
  double xPrev = bParam ? p[1] : a;
  // A start with two values emits nothing yet; the loop draws both branches from p once it has the
  // second sample.
  if (nPrev == 1) EmitCurvePoint(st, xPrev, p[0], true);
  double t = a + s, tPrev = a;
  if (b < t) return;
  // k starts at 2 because the sample a + s is already in t. With a = 0, b = 1 and s = 0.3 the
  // samples are 0, 0.3, 0.6, 0.9 and then 1, since 1.2 is cut to b.
  for (long long k = 2;; ++k) {
    double c[2] = {0, 0};
    const int n = std::max(0, m_pArgu->YOfX(&c[0], &c[1], t));
    const double x = bParam ? c[1] : t;
    const bool bBreak = m_pArgu->IsDiscontinuous(tPrev, t) != FALSE;
    // No line may join the two samples when a discontinuity lies between them or either has no
    // value. The tangent goes from about 48 at 1.55 to about -34 at 1.60; where both values lie in
    // the plotting area, a joining line would look like part of the curve.
    if (bBreak || nPrev == 0 || n == 0) {
      if (n == 1) {
        EmitCurvePoint(st, x, c[0], true);
      } else if (n == 2 && nPrev == 0) {
        // Where two branches begin they are closed by a step between them.
        EmitCurvePoint(st, x, c[0], true);
        EmitCurvePoint(st, x, c[1], false);
      } else if (n == 0 && nPrev == 2) {
        // The mirror case: where two branches end, the last pair of values is joined, which closes
        // the curve at that side.
        EmitCurvePoint(st, xPrev, p[0], true);
        EmitCurvePoint(st, xPrev, p[1], false);
      }
    } else if (nPrev == 1 || nPrev == n) {
      if (nPrev == 1 && n == 1) {
        EmitCurvePoint(st, x, c[0], false);
      } else {
        // One value splitting into two draws both lines from p[0]; two values followed by two draw
        // p[0] to c[0] and p[1] to c[1]. Each line starts with a new branch, so the pen never runs
        // from one branch to the other.
        for (int i = 0; i < n; ++i) {
          EmitCurvePoint(st, xPrev, nPrev == 2 ? p[i] : p[0], true);
          EmitCurvePoint(st, x, c[i], false);
        }
      }
    } else if (n == 1 && nPrev == 2) {
      // Both branches meet in the single value.
      for (int i = 0; i < 2; ++i) {
        EmitCurvePoint(st, xPrev, p[i], true);
        EmitCurvePoint(st, x, c[0], false);
      }
    }
    p[0] = c[0];
    p[1] = c[1];
    nPrev = n;
    xPrev = x;
    if (t == b) break;
    tPrev = t;
    // Counted from a, so that steps do not drift; the last sample lies exactly on b.
    t = a + (double)k * s;
    // If the step is too small to change t at this magnitude, the next sample goes straight to b,
    // and the loop still ends.
    if (!(t > tPrev) || t > b) t = b;
  }
}

// Moves the graphics origin to the rotation centre, which the Draw methods subtract from their
// points; the two have to stay in step. The selected flag is global, so it is set only around Draw
// and cleared before the transform is restored.
void CDrawObject_Geometry_Analytic_Define::Render(Gdiplus::Graphics* g) {
  if (g == nullptr || GetCoordinateSystem() == nullptr) return;
  const CPoint c = GetRotationCentreDevice();
  Gdiplus::Matrix saved;
  g->GetTransform(&saved);
  g->TranslateTransform((Gdiplus::REAL)c.x, (Gdiplus::REAL)c.y);
  g_bDrawingSelected = IsSelectedObject() ? 1 : 0;
  Draw(g, (const POINT*)nullptr);
  g_bDrawingSelected = 0;
  g->SetTransform(&saved);
}

void CDrawObject_Geometry_Analytic_Define::Draw(Gdiplus::Graphics* g, const POINT*) { PlotAnalyticCurve(g, nullptr); }

// Appends the curve's canvas points from a to b for a region. It needs a record and a coordinate
// system, which CreateOutlineRegion checks beforehand. The step is never finer than PlotStep: over
// an interval of 6.4 with a limit of 64 it is at least 0.1.
void CDrawObject_Geometry_Analytic_Define::SampleCurve(std::vector<POINT>& points, double a, double b,
                                                       const RECT& rcFrame) const {
  const Coordinate* cs = GetCoordinateSystem();
  // A region costs its crossings on every pixel row: a curve that winds or swings across the
  // frame (a formula, a parameter curve) crosses each row once per point at worst, so a tall
  // frame takes fewer points.
  const double dRows = std::max<double>(1, (double)rcFrame.bottom - rcFrame.top);
  const double nMost = std::max(64.0, ANALYTIC_OUTLINE_CROSSINGS / dRows);
  const double s = std::max(PlotStep(m_pArgu, cs, a, b), (b - a) / nMost);
  for (long long k = 0;; ++k) {
    // The last sample is put exactly on b, also when the step no longer moves t, so the exact
    // comparison below ends the loop.
    double t = a + (double)k * s;
    if (t > b || (k > 0 && !(t > a + (double)(k - 1) * s))) t = b;
    // Points outside the plotting area still bound the region, but within the frame: the
    // region is part of the frame, and a steep curve makes it no taller than that.
    POINT q;
    double v[2] = {0, 0};
    if (m_pArgu->UsesParameter()) {
      // A parameter's point: (y, x).
      m_pArgu->YOfX(&v[0], &v[1], t);
      cs->ValueToCanvasPoint(&q, v[1], v[0]);
    } else if (m_pArgu->IsXFunctionOfY()) {
      cs->ValueToCanvasPoint(&q, m_pArgu->FirstYOfX(t), t);
    } else {
      cs->ValueToCanvasPoint(&q, t, m_pArgu->FirstYOfX(t));
    }
    // A steep value may map far beyond the frame; holding x and y separately keeps the point on
    // the frame's border.
    points.push_back(POINT{std::clamp(q.x, rcFrame.left, rcFrame.right), std::clamp(q.y, rcFrame.top, rcFrame.bottom)});
    if (t == b) break;
  }
}

// Builds the region the curve stands for, in canvas pixels. Where a kind bounds no area, pRgn
// still receives an empty region, so it can be used afterwards. GetOutlineKind chooses the
// construction, and some cases also need the matching record type.
void CDrawObject_Geometry_Analytic_Define::CreateOutlineRegion(CRgn* pRgn, const POINT*) {
  if (pRgn == nullptr) return;
  const Coordinate* cs = GetCoordinateSystem();
  if (cs == nullptr || m_pArgu == nullptr || cs->m_nPointCount < ANALYTIC_COORDINATE_POINT_COUNT) {
    EmptyRegion(pRgn);
    return;
  }
  POINT frame[4];
  FrameCorners(cs, frame);
  // Opposite corners are put in order, because std::clamp requires its lower limit not to exceed
  // the upper one.
  const RECT rcFrame = {std::min(frame[0].x, frame[2].x), std::min(frame[0].y, frame[2].y),
                        std::max(frame[0].x, frame[2].x), std::max(frame[0].y, frame[2].y)};
  // A point of a curve's region held in the frame: the region is part of the frame.
  auto inFrame = [&](POINT q) {
    return POINT{std::clamp(q.x, rcFrame.left, rcFrame.right), std::clamp(q.y, rcFrame.top, rcFrame.bottom)};
  };
  double a = 0, b = 0, v0 = 0, v1 = 0;
  const BOOL bVisible = ClipCurveToCoordinateArea(m_pArgu, &a, &b, &v0, &v1, cs);
  const bool bSwap = m_pArgu->IsXFunctionOfY() != FALSE;
  // Takes an argument and a value, in that order, and swaps them for a record that gives x as a
  // function of y, so the cases below need not distinguish the two.
  auto map = [&](double u, double v) {
    POINT q;
    if (bSwap) std::swap(u, v);
    cs->ValueToCanvasPoint(&q, u, v);
    return q;
  };
  switch (GetOutlineKind()) {
    case ANALYTIC_OUTLINE_FRAME: pRgn->CreatePolygonRgn(frame, 4, WINDING); return;
    case ANALYTIC_OUTLINE_ARC_AND_CHORD: {
      std::vector<POINT> pts;
      if (bVisible) SampleCurve(pts, a, b, rcFrame);
      // Fewer than three points enclose no area. With three or more, the polygon closes itself
      // from the last point to the first, and that edge is the chord.
      if (pts.size() < 3) return EmptyRegion(pRgn);
      pRgn->CreatePolygonRgn(pts.data(), (int)pts.size(), WINDING);
      return;
    }
    case ANALYTIC_OUTLINE_ELLIPSE: {
      const auto* e = dynamic_cast<const CAnalyticGeometryArgu_Ellipse*>(m_pArgu);
      if (e == nullptr) return EmptyRegion(pRgn);
      // Opposite corners of the box around the ellipse: centre (1, 0) with half axes 2 and 1 gives
      // (-1, 1) and (3, -1). Sorting the mapped corners below makes the box independent of the
      // directions in which the axes map.
      const POINT p1 = map(e->m_dCentreX - e->m_dA, e->m_dCentreY + e->m_dB);
      const POINT p2 = map(e->m_dCentreX + e->m_dA, e->m_dCentreY - e->m_dB);
      pRgn->CreateEllipticRgn(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::max(p1.x, p2.x), std::max(p1.y, p2.y));
      return;
    }
    case ANALYTIC_OUTLINE_BRANCHES: {
      const auto* h = dynamic_cast<const CAnalyticGeometryArgu_Hyperbola*>(m_pArgu);
      EmptyRegion(pRgn);
      if (h == nullptr || !bVisible) return;
      const double r = std::fabs(h->m_dA);
      // The hyperbola has no points between its two vertices, so the visible interval is split
      // there. With centre 0, half axis 1 and visible arguments -3.2 to 3.2 the parts are -3.2 to
      // -1 and 1 to 3.2. A part that is not visible has its ends reversed and is skipped.
      const double ends[2][2] = {{a, h->m_dCentreU - r}, {h->m_dCentreU + r, b}};
      for (int nBranch = 0; nBranch < 2; ++nBranch) {
        const double* e = ends[nBranch];
        if (!(e[0] < e[1])) continue;
        const double s = PlotStep(m_pArgu, cs, e[0], e[1]);
        std::vector<POINT> lower, upper;
        for (long long k = 0;; ++k) {
          double u = e[0] + (double)k * s;
          if (u > e[1] || (k > 0 && !(u > e[0] + (double)(k - 1) * s))) u = e[1];
          double y1 = 0, y2 = 0;
          const int n = h->YOfX(&y1, &y2, u);
          if (n > 0) {
            lower.push_back(inFrame(map(u, y1)));
            // At a vertex there may be a single value; it is then used on both sides, and the
            // outline closes in that point.
            upper.push_back(inFrame(map(u, n == 2 ? y2 : y1)));
          }
          if (u == e[1]) break;
        }
        // The second side is appended backwards, so the outline runs out along one side and
        // returns along the other; in forward order the polygon would cross itself.
        lower.insert(lower.end(), upper.rbegin(), upper.rend());
        if (lower.size() < 3) continue;
        CRgn branch;
        branch.CreatePolygonRgn(lower.data(), (int)lower.size(), WINDING);
        pRgn->CombineRgn(pRgn, &branch, RGN_OR);
      }
      return;
    }
    case ANALYTIC_OUTLINE_ABOVE_CURVE: {
      std::vector<POINT> pts;
      if (bVisible) SampleCurve(pts, a, b, rcFrame);
      if (pts.empty()) return EmptyRegion(pRgn);
      const POINT first = pts.front(), last = pts.back();
      // The curve ends at the plotting area, short of the frame, so both ends are extended level
      // to the frame and joined over its top. With a frame of 280 by 200 pixels and a curve from
      // (12, 150) to (268, 90), the added points are (280, 90), (280, 0), (0, 0) and (0, 150).
      pts.push_back(POINT{frame[1].x, last.y});
      pts.push_back(frame[1]);
      pts.push_back(frame[0]);
      pts.push_back(POINT{frame[0].x, first.y});
      pRgn->CreatePolygonRgn(pts.data(), (int)pts.size(), WINDING);
      return;
    }
    case ANALYTIC_OUTLINE_HALF_AREA: {
      const auto* line = dynamic_cast<const CAnalyticGeometryArgu_Line*>(m_pArgu);
      if (line == nullptr) return EmptyRegion(pRgn);
      double A, B, C;
      line->GetGeneralForm(&A, &B, &C);
      if (A == 0 && B == 0) return EmptyRegion(pRgn);
      // A horizontal line, Ay + B style terms aside, is y = -C / B: for B = 2 and C = -4 that is y
      // = 2. The region is the part of the frame above it, empty when the line runs above the
      // frame.
      if (A == 0) {
        const POINT q = map(0, -C / B);
        if (q.y < frame[0].y) return EmptyRegion(pRgn);
        pRgn->CreateRectRgn(frame[0].x, frame[0].y, frame[1].x, std::min(q.y, frame[3].y));
        return;
      }
      // A vertical line x = -C / A takes the part of the frame to its right: A = 2 and C = -6 give
      // x = 3. Handling it here also keeps the divisions for sloping lines defined.
      if (B == 0) {
        const POINT q = map(-C / A, 0);
        if (q.x > frame[1].x) return EmptyRegion(pRgn);
        pRgn->CreateRectRgn(std::max(q.x, frame[0].x), frame[0].y, frame[1].x, frame[3].y);
        return;
      }
      double xl, xh, yl, yh;
      cs->GetXValueRange(&xl, &xh);
      cs->GetYValueRange(&yl, &yh);
      // The line's crossings with the left, right, bottom and top limits of the plotting area.
      // Comparing yL and yR with yl and yh tells which sides it passes through, and so which
      // corners join the polygon. For y = -x with x within 3.2 and y within 2.2 of 0, yL is 3.2
      // and yR is -3.2, giving (-2.2, 2.2), (3.2, 2.2), (3.2, -2.2) and (2.2, -2.2).
      const double yL = line->FirstYOfX(xl), yR = line->FirstYOfX(xh);
      const double xB = line->FirstXOfY(yl), xT = line->FirstXOfY(yh);
      std::vector<POINT> pts;
      auto add = [&](double x, double y) { pts.push_back(map(x, y)); };
      if (yL >= yh) {
        if (yR >= yh) return EmptyRegion(pRgn);
        if (yR > yl) {
          add(xT, yh), add(xh, yh), add(xh, yR);
        } else {
          add(xT, yh), add(xh, yh), add(xh, yl), add(xB, yl);
        }
      } else if (yL > yl) {
        if (yR >= yh) {
          add(xl, yL), add(xl, yh), add(xT, yh);
        } else if (yR <= yl) {
          add(xl, yL), add(xl, yh), add(xh, yh), add(xh, yl), add(xB, yl);
        } else {
          add(xl, yL), add(xl, yh), add(xh, yh), add(xh, yR);
        }
      } else {
        if (yR <= yl) return EmptyRegion(pRgn);
        if (yR < yh) {
          add(xB, yl), add(xh, yl), add(xh, yR);
        } else {
          add(xB, yl), add(xh, yl), add(xh, yh), add(xT, yh);
        }
      }
      pRgn->CreatePolygonRgn(pts.data(), (int)pts.size(), WINDING);
      return;
    }
  }
}

// ---- The kinds ----

CDrawObject_Geometry_Analytic_Define_Point::CDrawObject_Geometry_Analytic_Define_Point()
    : CDrawObject_Geometry_Analytic_Define(new CAnalyticGeometryArgu_Point) {
  m_FillStyle.m_nKind = 1;
  // The point has no line to draw; Draw uses this width as the radius of its dot.
  m_LineStyle.m_nWidth = 50;
}

int CDrawObject_Geometry_Analytic_Define_Point::GetObjectType() const { return ANALYTIC_TYPE_POINT; }

CRuntimeClass* CDrawObject_Geometry_Analytic_Define_Point::GetDefinitionPage(UINT* pCaptionId) const {
  if (pCaptionId != nullptr) *pCaptionId = kCoordinatesCaption;
  return PageClass("CPropertyGeometryAnalyticPoint");
}

// Page 1 is the fill page here instead of the line page, so GetPropertyData and SetPropertyData
// are overridden as well; the base versions would exchange line data with it.
int CDrawObject_Geometry_Analytic_Define_Point::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) {
    ppPages[0] = GetDefinitionPage(nullptr);
    ppPages[1] = PageClass("CPropertyFill");
  }
  if (pCaptionIds != nullptr) {
    pCaptionIds[0] = kCoordinatesCaption;
    pCaptionIds[1] = IDS_PROPERTY_PAGE_FILL;
  }
  return 2;
}

void CDrawObject_Geometry_Analytic_Define_Point::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) {
    if (m_pArgu != nullptr) m_pArgu->ToPage(pPage);
  } else if (nPageType == 1) {
    CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage);
  }
}

int CDrawObject_Geometry_Analytic_Define_Point::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) return ApplyAnalyticDefinition(pPage);
  if (nPageType == 1) return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
  return 0;
}

// Draws a filled dot, or nothing when the point lies outside the plotting area. The display line
// colour replaces the fill while the curve is selected.
void CDrawObject_Geometry_Analytic_Define_Point::Draw(Gdiplus::Graphics* g, const POINT*) {
  const auto* pPoint = dynamic_cast<const CAnalyticGeometryArgu_Point*>(m_pArgu);
  if (g == nullptr || pPoint == nullptr || g_bDragFeedback) return;
  POINT q;
  if (!CurvePoint(&q, pPoint->m_dX, pPoint->m_dY, nullptr, GetRotationCentreDevice())) return;
  CStyleBrush fill(m_FillStyle);
  if (fill.Get() == nullptr) return;
  // The minimum keeps the dot visible at small zoom: a width that converts to 1 pixel still gives
  // radius 2, a dot 4 pixels across.
  const int r = std::max(2, ToPixels(m_LineStyle.m_nWidth));
  if (g_bDrawingSelected) {
    Gdiplus::SolidBrush selected{Gdiplus::Color(GetDisplayLineColor())};
    g->FillEllipse(&selected, (INT)(q.x - r), (INT)(q.y - r), 2 * r, 2 * r);
  } else {
    g->FillEllipse(fill.Get(), (INT)(q.x - r), (INT)(q.y - r), 2 * r, 2 * r);
  }
}

CDrawObject_Geometry_Analytic_Define_Line::CDrawObject_Geometry_Analytic_Define_Line()
    : CDrawObject_Geometry_Analytic_Define(new CAnalyticGeometryArgu_Line) {}

int CDrawObject_Geometry_Analytic_Define_Line::GetObjectType() const { return ANALYTIC_TYPE_LINE; }

CRuntimeClass* CDrawObject_Geometry_Analytic_Define_Line::GetDefinitionPage(UINT* pCaptionId) const {
  if (pCaptionId != nullptr) *pCaptionId = kEquationCaption;
  return PageClass("CPropertyGeometryAnalyticLine");
}

AnalyticOutline CDrawObject_Geometry_Analytic_Define_Line::GetOutlineKind() const { return ANALYTIC_OUTLINE_HALF_AREA; }

// A straight line needs no sampling: its two ends in the visible interval are enough. They do not
// pass through CurvePoint, so the rotation centre is subtracted here.
void CDrawObject_Geometry_Analytic_Define_Line::Draw(Gdiplus::Graphics* g, const POINT*) {
  const Coordinate* cs = GetCoordinateSystem();
  if (g == nullptr || cs == nullptr || m_pArgu == nullptr || g_bDragFeedback) return;
  double a, b, v0, v1;
  if (!ClipCurveToCoordinateArea(m_pArgu, &a, &b, &v0, &v1, cs)) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  POINT p1, p2;
  if (a != b) {
    cs->ValueToCanvasPoint(&p1, a, m_pArgu->FirstYOfX(a));
    cs->ValueToCanvasPoint(&p2, b, m_pArgu->FirstYOfX(b));
  } else {
    // A single visible argument is drawn as a vertical across the visible values: x = 3 on a
    // system with y from -2.2 to 2.2 runs from (3, -2.2) to (3, 2.2).
    cs->ValueToCanvasPoint(&p1, a, v0);
    cs->ValueToCanvasPoint(&p2, a, v1);
  }
  const CPoint c = GetRotationCentreDevice();
  g->DrawLine(pen.Get(), (INT)(p1.x - c.x), (INT)(p1.y - c.y), (INT)(p2.x - c.x), (INT)(p2.y - c.y));
}

// Defines the constructor, type number, definition page and outline kind of a curve that needs no
// drawing of its own. The record has to suit the outline: the ellipse and branches cases cast it
// to their own record type and give an empty region for another.
#define IMPLEMENT_ANALYTIC_CURVE(Name, Record, nType, pszPage, nOutline) \
  Name::Name() : CDrawObject_Geometry_Analytic_Define(new Record) {}     \
  int Name::GetObjectType() const { return nType; }                      \
  CRuntimeClass* Name::GetDefinitionPage(UINT* pCaptionId) const {       \
    if (pCaptionId != nullptr) *pCaptionId = kEquationCaption;           \
    return PageClass(pszPage);                                           \
  }                                                                      \
  AnalyticOutline Name::GetOutlineKind() const { return nOutline; }

// Kinds with the frame outline stand for the whole frame, whatever their definition; the others
// derive their region from the curve itself.
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Parabola, CAnalyticGeometryArgu_Parabola,
                         ANALYTIC_TYPE_PARABOLA, "CPropertyGeometryAnalyticParabola", ANALYTIC_OUTLINE_ARC_AND_CHORD)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Ellipse, CAnalyticGeometryArgu_Ellipse,
                         ANALYTIC_TYPE_ELLIPSE, "CPropertyGeometryAnalyticEllipse", ANALYTIC_OUTLINE_ELLIPSE)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Hyperbola, CAnalyticGeometryArgu_Hyperbola,
                         ANALYTIC_TYPE_HYPERBOLA, "CPropertyGeometryAnalyticHyperbola", ANALYTIC_OUTLINE_BRANCHES)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_ExpLog, CAnalyticGeometryArgu_ExpLog,
                         ANALYTIC_TYPE_EXPLOG, "CPropertyGeometryAnalyticExpLog", ANALYTIC_OUTLINE_ABOVE_CURVE)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_SinCos, CAnalyticGeometryArgu_SinCos,
                         ANALYTIC_TYPE_SINCOS, "CPropertyGeometryAnalyticSinCos", ANALYTIC_OUTLINE_ABOVE_CURVE)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_AsinAcos, CAnalyticGeometryArgu_ArcsinArccos,
                         ANALYTIC_TYPE_ASINACOS, "CPropertyGeometryAnalyticArcsinArccos", ANALYTIC_OUTLINE_FRAME)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_TanCtgAtanActg, CAnalyticGeometryArgu_TgCtgArctgArcctg,
                         ANALYTIC_TYPE_TANGENTS, "CPropertyGeometryAnalyticTgCtgArctgArcctg", ANALYTIC_OUTLINE_FRAME)
// A function curve stands for the area above it; a polar or parametric curve for the area its
// points enclose.
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Digital_Curve, CAnalyticGeometryArgu_DigitalCurve,
                         ANALYTIC_TYPE_DIGITAL_CURVE, "CPropertyGeometryAnalyticDigitalCurve",
                         ANALYTIC_OUTLINE_ABOVE_CURVE)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Polar_Curve, CAnalyticGeometryArgu_PolarCurve,
                         ANALYTIC_TYPE_POLAR_CURVE, "CPropertyGeometryAnalyticPolarCurve",
                         ANALYTIC_OUTLINE_ARC_AND_CHORD)
IMPLEMENT_ANALYTIC_CURVE(CDrawObject_Geometry_Analytic_Define_Equation_Curve, CAnalyticGeometryArgu_EquationCurve,
                         ANALYTIC_TYPE_EQUATION_CURVE, "CPropertyGeometryAnalyticEquationCurve",
                         ANALYTIC_OUTLINE_ARC_AND_CHORD)

#undef IMPLEMENT_ANALYTIC_CURVE
