// Small geometry objects and a document engine for the geometry tests: a point, a line and a
// configurable shape (closed polygon, optionally storing its rotation, with aspect limit and
// proportion switches), and an engine that is a page area with the drawing and geometry
// services at a chosen scale and canvas origin.
//
// Objects are floating (in front of the text) on line 0 of the engine, so their rectangle is
// (m_x, m_y, m_x + width, m_y + height) in document coordinates; the engine maps a document
// point p to the canvas point origin + p * scale (pixels per 0.01 mm), rounded half up.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "model/pagearea.h"
#include "platform/gdi/gdiplus.h"

namespace geomtest {

constexpr double kPi = 3.14159265358979323846;

// The characteristic and key points of the test objects: every point, with a kind per point.
inline int AnswerPoints(const POINT* pSource, int nCount, const int* pKinds, POINT* pDest, int nIndex, int* pKind) {
  if (nIndex == -1) {
    for (int i = 0; i < nCount; ++i) {
      if (pDest != nullptr) pDest[i] = pSource[i];
      if (pKind != nullptr) pKind[i] = pKinds[i];
    }
    return nCount;
  }
  if (nIndex < 0 || nIndex >= nCount) return 0;
  if (pDest != nullptr) pDest[0] = pSource[nIndex];
  if (pKind != nullptr) *pKind = pKinds[nIndex];
  return 1;
}

// A point object: one point, of kind 0.
class CTestPoint : public CGeometryObject {
 public:
  CTestPoint() : CGeometryObject(1, 0, 0) { m_nLayoutMode = LAYOUT_IN_FRONT; }
  int GetObjectType() const override { return 120; }
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    static const int kKinds[1] = {0};
    return AnswerPoints(pSource != nullptr ? pSource : m_pPoints, 1, kKinds, pDest, nIndex, pKind);
  }
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override {
    return GetPoints(pDest, nFlag, pKind, pSource);
  }
};

// A line from its first point (the origin) to its second (width, height); kinds 0 and 1.
class CTestLine : public CGeometryObject {
 public:
  CTestLine(int w, int h) : CGeometryObject(2, std::abs(w), std::abs(h)) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    m_pPoints[0] = POINT{w < 0 ? -w : 0, h < 0 ? -h : 0};
    m_pPoints[1] = POINT{w < 0 ? 0 : w, h < 0 ? 0 : h};
  }
  int GetObjectType() const override { return 101; }
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    static const int kKinds[2] = {0, 1};
    return AnswerPoints(pSource != nullptr ? pSource : m_pPoints, 2, kKinds, pDest, nIndex, pKind);
  }
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override {
    return GetPoints(pDest, nFlag, pKind, pSource);
  }
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
};

// A shape of any points (relative to its rectangle); the rectangle is the points' bounds.
// Switches stand for what the shape classes override.
class CTestShape : public CGeometryObject {
 public:
  explicit CTestShape(const std::vector<POINT>& points) : CGeometryObject((int)points.size(), 0, 0) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    LONG r = 0, b = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      m_pPoints[i] = points[i];
      r = std::max(r, points[i].x);
      b = std::max(b, points[i].y);
    }
    m_nWidth = r;
    m_nHeight = b;
  }
  // A w x h rectangle frame, clockwise from the top-left corner.
  static std::vector<POINT> Rect(int w, int h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

  int GetObjectType() const override { return 130; }
  BOOL IsClosedShape() const override { return m_bClosed; }
  BOOL StoresRotation() const override { return m_bStoresRotation; }
  double GetMaxAspectRatio() const override { return m_dMaxAspect; }
  BOOL KeepsProportions() const override { return m_bKeepProportions; }
  BOOL IsRoundShape() const override { return m_bRound; }
  int GetResizeHandle() const override { return m_nResizeHandle; }
  // A shape that stores its rotation reports it as its angle.
  double GetRotationCentre(POINT* pCentre) const override {
    CGeometryObject::GetRotationCentre(pCentre);
    return m_bStoresRotation ? m_nRotation * kPi / 18000.0 : 0.0;
  }
  void OnScaled(int w, int h) override {
    m_nScaledW = w;
    m_nScaledH = h;
  }
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    std::vector<int> kinds(m_nPointCount, -1);
    return AnswerPoints(pSource != nullptr ? pSource : m_pPoints, m_nPointCount, kinds.data(), pDest, nIndex, pKind);
  }

  BOOL m_bClosed = TRUE;
  BOOL m_bStoresRotation = FALSE;
  double m_dMaxAspect = 0.0;
  BOOL m_bKeepProportions = FALSE;
  BOOL m_bRound = FALSE;
  int m_nResizeHandle = DRAG_HANDLE_SCALE_ALL;
  int m_nScaledW = -1;
  int m_nScaledH = -1;
};

// The document engine of the tests: one page area with one line, the drawing and geometry
// services, a link-target table, and switches for the engine state the objects read.
class CGeomTestEngine : public CPagePaibanArea, public CDrawEngineServices, public CGeometryEngineServices {
 public:
  explicit CGeomTestEngine(double dScale = 0.08, int nOriginX = 0, int nOriginY = 0)
      : CPagePaibanArea(nullptr), m_dScale(dScale), m_nOriginX(nOriginX), m_nOriginY(nOriginY) {
    m_nWidth = 100000;
    m_nHeight = 100000;
    // One paragraph on one line 100000 high, on one page.
    m_strText = "\r";
    m_arrAttr.Add(0);
    m_arrRunFormat.Add(0);
    m_arrRunEnd.Add(1);
    m_arrLineEnd.Add(1);
    m_arrLineTop.Add(0);
    m_arrLineHeight.Add(100000);
    m_arrLineAscent.Add(0);
    m_arrWrapSegment.Add(0);
    AddPage(1);
  }
  ~CGeomTestEngine() override {
    // The tests own their objects; the area must not delete them.
    m_arrFrontObjects.RemoveAll();
    m_arrBehindObjects.RemoveAll();
    m_arrWrapObjects.RemoveAll();
    m_arrObjects.RemoveAll();
  }

  // Puts the object on line 0 of this engine at (x, y), floating in front of the text.
  template <class T>
  T* Place(T* pObject, int x, int y) {
    pObject->m_pParent = this;
    pObject->m_nAnchorLine = 0;
    pObject->m_x = x;
    pObject->m_y = y;
    pObject->MakeAbsolutePoints();
    return pObject;
  }

  // ---- Object and area services ----
  BOOL IsDocumentEngine() const override { return TRUE; }
  int HimetricToPixels(int n) const override { return (int)std::floor(n * m_dScale + 0.5); }
  int PixelsToHimetric(int n) const override { return (int)std::floor(n / m_dScale + 0.5); }
  CRect& DocRectToCanvas(CRect& rc) const override {
    rc.SetRect(m_nOriginX + HimetricToPixels(rc.left), m_nOriginY + HimetricToPixels(rc.top),
               m_nOriginX + HimetricToPixels(rc.right), m_nOriginY + HimetricToPixels(rc.bottom));
    return rc;
  }
  CPoint ToCanvas(int x, int y) const {
    CRect rc(x, y, x, y);
    DocRectToCanvas(rc);
    return CPoint(rc.left, rc.top);
  }
  BOOL IsPageLocalDrawing() const override { return m_bPageLocal; }
  int FindLinkTargetFile(const tagHyperLink* pLink) const override {
    for (size_t i = 0; i < m_links.size(); ++i)
      for (const tagHyperLink* p : m_links[i])
        if (p == pLink) return (int)i;
    return -1;
  }
  void AttachLinkTargetFile(int nIndex, tagHyperLink* pLink) override {
    if (nIndex < 0) return;
    if ((int)m_links.size() <= nIndex) m_links.resize(nIndex + 1);
    m_links[nIndex].push_back(pLink);
  }
  void DetachLinkTargetFile(tagHyperLink* pLink) override {
    for (auto& list : m_links) list.erase(std::remove(list.begin(), list.end(), pLink), list.end());
  }
  int GetLinkTargetFileCount() const override { return (int)m_links.size(); }

  // ---- Drawing services ----
  double TwipsToPixelsF(int nTwips) const override { return nTwips * 2540.0 / 1440.0 * m_dScale; }
  CDrawObject* GetSelectedObject() const override { return m_pSelected; }
  CDC* GetDrawingDC() const override { return nullptr; }
  CWnd* GetOwnerWindow() const override { return nullptr; }
  void SetDeviceResolution(int, int) override {}
  BOOL IsPrinting() const override { return m_bPageLocal; }
  CPoint GetWindowOrigin() const override { return CPoint(0, 0); }
  const CDragState& GetDragState() const override { return m_drag; }

  // ---- Geometry services ----
  CDrawObject* GetPendingObject() const override { return m_pPending; }
  CGeometryObject* GetMultiSelection() const override { return m_pMulti; }
  BOOL IsRotateMode() const override { return m_bRotateMode; }
  BOOL IsMouseButtonDown() const override { return m_bButtonDown; }
  // A multi-selection made the way the engine makes it: the selected object first, then the
  // object; both get the figure as a parent. The engine keeps the figures it makes.
  int AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate) override {
    CGeometryObject* pGeo = dynamic_cast<CGeometryObject*>(pObject);
    CGeometryObject* pSel = dynamic_cast<CGeometryObject*>(m_pSelected);
    if (pGeo == nullptr || pSel == nullptr || pGeo == pSel || IsFigureGroup(pGeo)) return 0;
    if (m_pMulti == nullptr) {
      m_figures.push_back(std::make_unique<CGeometryCombo>());
      m_pMulti = Place(m_figures.back().get(), 0, 0);
      m_pMulti->LinkDependent(pSel);
    }
    for (int i = 0; i < m_pMulti->GetDependentCount(); ++i)
      if (m_pMulti->GetDependent(i) == pGeo) return 0;
    m_pMulti->LinkDependent(pGeo);
    if (bUpdate) GetFigureServices(m_pMulti)->UpdateBounds();
    return 1;
  }
  CGeometryObject* DetachMultiSelection() override {
    CGeometryObject* p = m_pMulti;
    if (p == nullptr || p->GetDependentCount() < 2) return nullptr;
    m_pMulti = nullptr;
    return p;
  }
  // The tests own their objects: a figure given up is only noted.
  void DisposeFigure(CGeometryObject* pFigure) override { m_disposed.push_back(pFigure); }
  CDragState& GetDragState() override { return m_drag; }

  double m_dScale;
  int m_nOriginX;
  int m_nOriginY;
  BOOL m_bPageLocal = FALSE;
  CDrawObject* m_pSelected = nullptr;
  CDrawObject* m_pPending = nullptr;
  CGeometryObject* m_pMulti = nullptr;
  BOOL m_bRotateMode = FALSE;
  BOOL m_bButtonDown = FALSE;
  CDragState m_drag;  // the drag the tests run
  std::vector<std::vector<tagHyperLink*>> m_links;
  std::vector<std::unique_ptr<CGeometryCombo>> m_figures;
  std::vector<CGeometryObject*> m_disposed;
};

// The object's MoveHandle for handle nHandle by (dx, dy), as one step of a drag moves its
// working points.
inline void MoveHandleBy(CGeometryObject& o, int nHandle, int dx, int dy) {
  CDragState drag;
  drag.m_nHandle = nHandle;
  o.MoveHandle(drag, dx, dy);
}

}  // namespace geomtest

// The test line draws one segment between its device points.
inline void geomtest::CTestLine::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() != nullptr) pGraphics->DrawLine(pen.Get(), pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
}
