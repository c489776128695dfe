#include "uilib/docking/kitsmartdockingmarker.h"

#include "platform/app/afxids.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitsmartdockingmanager.h"

IMPLEMENT_DYNCREATE(CKitSmartDockingMarker, CWnd)
IMPLEMENT_DYNCREATE(CKitSDCentralGroup, CWnd)
IMPLEMENT_DYNCREATE(CKitSDPlaceMarkerWnd, CWnd)

BEGIN_MESSAGE_MAP(CKitSmartDockingMarker, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKitSDCentralGroup, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKitSDPlaceMarkerWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The markers never take the focus and stay above the frame and its floating frames.
constexpr DWORD kMarkerExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

BOOL CreateMarkerWindow(CWnd* pWnd, LPCSTR lpszPrefix, CWnd* pwndOwner) {
  const CString strClass = g_KitGlobalData.RegisterWindowClass(lpszPrefix);
  return pWnd->CreateEx(kMarkerExStyle, strClass, "", WS_POPUP, CRect(0, 0, 0, 0), pwndOwner, 0);
}

void PlaceMarkerWindow(CWnd* pWnd, const CRect& rect, BOOL bShow) {
  if (!pWnd->GetSafeHwnd()) return;
  pWnd->SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : 0));
}

void ShowMarkerWindow(CWnd* pWnd, BOOL bShow) {
  if (!pWnd->GetSafeHwnd()) return;
  if (bShow) {
    pWnd->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  } else {
    pWnd->ShowWindow(SW_HIDE);
  }
}

}  // namespace

KitSmartDockingColors KitSmartDockingColors::FromLook() {
  KitSmartDockingColors colors{RGB(240, 240, 240), RGB(128, 128, 128), RGB(0, 70, 213)};
  if (CKitVisualManager* pLook = CKitVisualManager::GetInstance()) {
    pLook->GetSmartDockingBaseMarkerColors(colors.clrBackground, colors.clrBorder);
    colors.clrTone = pLook->GetSmartDockingMarkerToneColor();
  }
  const CKitSmartDockingParams& params = CKitSmartDockingManager::GetParams();
  if (params.m_clrBaseBackground != (COLORREF)-1) colors.clrBackground = params.m_clrBaseBackground;
  if (params.m_clrBaseBorder != (COLORREF)-1) colors.clrBorder = params.m_clrBaseBorder;
  return colors;
}

void KitDrawSmartDockingMarker(CDC* pDC, const CRect& rectCell, int nNumber, BOOL bHighlighted,
                               const KitSmartDockingColors& colors) {
  CRect rect = rectCell;
  pDC->FillSolidRect(&rect, bHighlighted ? colors.clrTone : colors.clrBackground);
  pDC->Draw3dRect(&rect, colors.clrBorder, colors.clrBorder);
  const COLORREF clrShape = bHighlighted ? colors.clrBackground : colors.clrTone;
  rect.DeflateRect(rect.Width() / 4, rect.Height() / 4);
  if (nNumber == KIT_SDM_CENTER) {
    // A window with a tab: the pane becomes a tab.
    CRect rectBody = rect;
    rectBody.bottom -= rect.Height() / 4;
    pDC->Draw3dRect(&rectBody, clrShape, clrShape);
    pDC->FillSolidRect(rectBody.left, rectBody.top, rectBody.Width(), 3, clrShape);
    pDC->FillSolidRect(rectBody.left, rectBody.bottom - 1, rectBody.Width() / 2, rect.bottom - rectBody.bottom + 1,
                       clrShape);
    return;
  }
  // An arrow pointing to the side the pane goes to.
  const int nSide = nNumber >= KIT_SDM_INNER_LEFT ? nNumber - KIT_SDM_INNER_LEFT : nNumber;
  const CPoint c = rect.CenterPoint();
  POINT pts[3];
  switch (nSide) {
    case KIT_SDM_LEFT:
      pts[0] = {rect.left, c.y};
      pts[1] = {rect.right, rect.top};
      pts[2] = {rect.right, rect.bottom};
      break;
    case KIT_SDM_RIGHT:
      pts[0] = {rect.right, c.y};
      pts[1] = {rect.left, rect.top};
      pts[2] = {rect.left, rect.bottom};
      break;
    case KIT_SDM_TOP:
      pts[0] = {c.x, rect.top};
      pts[1] = {rect.left, rect.bottom};
      pts[2] = {rect.right, rect.bottom};
      break;
    default:
      pts[0] = {c.x, rect.bottom};
      pts[1] = {rect.left, rect.top};
      pts[2] = {rect.right, rect.top};
      break;
  }
  CBrush brush(clrShape);
  CPen pen(PS_SOLID, 1, clrShape);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  CPen* pOldPen = pDC->SelectObject(&pen);
  pDC->Polygon(pts, 3);
  pDC->SelectObject(pOldPen);
  pDC->SelectObject(pOldBrush);
}

// ---- Side markers ----

CSize CKitSmartDockingMarker::MarkerSize() {
  const CSize size = CKitSmartDockingManager::GetParams().m_sizeTotal;
  return CSize(size.cx / 3, size.cy / 3);
}

BOOL CKitSmartDockingMarker::Create(int nSideNo, CWnd* pwndOwner) {
  if (nSideNo < KIT_SDM_LEFT || nSideNo > KIT_SDM_BOTTOM) return FALSE;
  m_nSideNo = nSideNo;
  return CreateMarkerWindow(this, "KitSDMarker", pwndOwner);
}

void CKitSmartDockingMarker::AdjustPos(const CRect& rectHost) {
  const CSize size = MarkerSize();
  // Each marker stands this far inside its edge, centred on the other axis (halves rounded
  // down, also left of the screen's origin).
  constexpr int kSideMarkerMargin = 16;
  const CPoint c((rectHost.left + rectHost.right) >> 1, (rectHost.top + rectHost.bottom) >> 1);
  CPoint pt;
  switch (m_nSideNo) {
    case KIT_SDM_LEFT: pt = CPoint(rectHost.left + kSideMarkerMargin, c.y - (size.cy >> 1)); break;
    case KIT_SDM_RIGHT: pt = CPoint(rectHost.right - kSideMarkerMargin - size.cx, c.y - (size.cy >> 1)); break;
    case KIT_SDM_TOP: pt = CPoint(c.x - (size.cx >> 1), rectHost.top + kSideMarkerMargin); break;
    case KIT_SDM_BOTTOM: pt = CPoint(c.x - (size.cx >> 1), rectHost.bottom - kSideMarkerMargin - size.cy); break;
    default: return;
  }
  m_rectScreen = CRect(pt, size);
  PlaceMarkerWindow(this, m_rectScreen, FALSE);
}

void CKitSmartDockingMarker::Show(BOOL bShow) {
  m_bShown = bShow;
  ShowMarkerWindow(this, bShow);
}

void CKitSmartDockingMarker::Highlight(BOOL bHighlight) {
  if (m_bHighlighted == bHighlight) return;
  m_bHighlighted = bHighlight;
  if (GetSafeHwnd() && m_bShown) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

BOOL CKitSmartDockingMarker::IsPtIn(CPoint ptScreen) const { return m_bShown && m_rectScreen.PtInRect(ptScreen); }

void CKitSmartDockingMarker::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  KitDrawSmartDockingMarker(&dc, rect, m_nSideNo, m_bHighlighted, KitSmartDockingColors::FromLook());
}

BOOL CKitSmartDockingMarker::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

// ---- The central group ----

BOOL CKitSDCentralGroupMarker::IsPtIn(CPoint ptScreen) const {
  if (!m_pGroup || !m_pGroup->IsShown() || !m_bVisible) return FALSE;
  CRect rect = m_rectCell;
  rect.OffsetRect(m_pGroup->GetScreenRect().TopLeft());
  return rect.PtInRect(ptScreen);
}

void CKitSDCentralGroupMarker::Highlight(BOOL bHighlight) {
  if (m_pGroup) m_pGroup->HighlightMarker(this, bHighlight, TRUE);
}

CKitSDCentralGroup::CKitSDCentralGroup() {
  for (int i = 0; i < 5; ++i) {
    m_arMarkers[i].m_pGroup = this;
    m_arMarkers[i].m_nSideNo = KIT_SDM_INNER_LEFT + i;
  }
}

BOOL CKitSDCentralGroup::Create(CWnd* pwndOwner) {
  const CSize size = CKitSmartDockingManager::GetParams().m_sizeTotal;
  const int cx = size.cx / 3;
  const int cy = size.cy / 3;
  // A cross of five cells: the side markers around the centre one.
  m_arMarkers[0].m_rectCell = CRect(0, cy, cx, 2 * cy);           // left
  m_arMarkers[1].m_rectCell = CRect(2 * cx, cy, 3 * cx, 2 * cy);  // right
  m_arMarkers[2].m_rectCell = CRect(cx, 0, 2 * cx, cy);           // top
  m_arMarkers[3].m_rectCell = CRect(cx, 2 * cy, 2 * cx, 3 * cy);  // bottom
  m_arMarkers[4].m_rectCell = CRect(cx, cy, 2 * cx, 2 * cy);      // centre
  if (!CreateMarkerWindow(this, "KitSDGroup", pwndOwner)) return FALSE;
  // The window has the shape of the cross: what lies beneath shows in its corners.
  CRgn rgnCross;
  rgnCross.CreateRectRgnIndirect(&m_arMarkers[4].m_rectCell);
  for (int i = 0; i < 4; ++i) {
    CRgn rgnCell;
    rgnCell.CreateRectRgnIndirect(&m_arMarkers[i].m_rectCell);
    rgnCross.CombineRgn(&rgnCross, &rgnCell, RGN_OR);
  }
  SetWindowRgn((HRGN)rgnCross.Detach(), FALSE);
  return TRUE;
}

CKitSDCentralGroupMarker* CKitSDCentralGroup::GetMarker(int nNumber) {
  if (nNumber < KIT_SDM_INNER_LEFT || nNumber > KIT_SDM_CENTER) return nullptr;
  return &m_arMarkers[nNumber - KIT_SDM_INNER_LEFT];
}

void CKitSDCentralGroup::ShowMarkers(DWORD dwEnabledAlignment, BOOL bCenter) {
  static const DWORD kSides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
  BOOL bChanged = FALSE;
  for (int i = 0; i < 5; ++i) {
    const BOOL bVisible = i < 4 ? (dwEnabledAlignment & kSides[i]) != 0 : bCenter;
    if (m_arMarkers[i].m_bVisible != bVisible) bChanged = TRUE;
    m_arMarkers[i].m_bVisible = bVisible;
    if (!bVisible) m_arMarkers[i].m_bHighlighted = FALSE;
  }
  if (bChanged && m_bShown && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

BOOL CKitSDCentralGroup::AdjustPos(const CRect& rectHost, int nMiddle) {
  const CSize size = CKitSmartDockingManager::GetParams().m_sizeTotal;
  CPoint c = rectHost.CenterPoint();
  if (nMiddle != -1) c.x = nMiddle;
  const CRect rect(CPoint(c.x - size.cx / 2, c.y - size.cy / 2), size);
  if (rect == m_rectScreen) return FALSE;
  m_rectScreen = rect;
  for (CKitSDCentralGroupMarker& marker : m_arMarkers) marker.m_bHighlighted = FALSE;
  PlaceMarkerWindow(this, m_rectScreen, FALSE);
  if (m_bShown && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  return TRUE;
}

void CKitSDCentralGroup::Show(BOOL bShow) {
  m_bShown = bShow;
  ShowMarkerWindow(this, bShow);
}

void CKitSDCentralGroup::HighlightMarker(CKitSDCentralGroupMarker* pMarker, BOOL bHighlight, BOOL bRedraw) {
  if (!pMarker || pMarker->m_pGroup != this || pMarker->m_bHighlighted == bHighlight) return;
  pMarker->m_bHighlighted = bHighlight;
  if (bRedraw && m_bShown && GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CKitSDCentralGroup::OnPaint() {
  CPaintDC dc(this);
  const KitSmartDockingColors colors = KitSmartDockingColors::FromLook();
  for (const CKitSDCentralGroupMarker& marker : m_arMarkers) {
    if (marker.m_bVisible) {
      KitDrawSmartDockingMarker(&dc, marker.m_rectCell, marker.m_nSideNo, marker.m_bHighlighted, colors);
    } else {
      // A disabled place keeps the cross whole without an arrow.
      dc.FillSolidRect(&marker.m_rectCell, colors.clrBackground);
      dc.Draw3dRect(&marker.m_rectCell, colors.clrBorder, colors.clrBorder);
    }
  }
}

BOOL CKitSDCentralGroup::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

// ---- The place marker ----

CKitSDPlaceMarkerWnd::~CKitSDPlaceMarkerWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CKitSDPlaceMarkerWnd::Create(CWnd* pwndOwner) { return CreateMarkerWindow(this, "KitSDPlace", pwndOwner); }

void CKitSDPlaceMarkerWnd::PlaceWindow(const CRect& rectWindow) {
  if (!GetSafeHwnd()) return;
  SetWindowPos(&CWnd::wndTopMost, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void CKitSDPlaceMarkerWnd::ShowAt(const CRect& rectScreen) {
  if (m_bShown && m_rectTab.IsRectEmpty() && m_rectPlace == rectScreen) return;
  if (GetSafeHwnd()) SetWindowRgn(nullptr, FALSE);
  m_rectPlace = rectScreen;
  m_rectTab.SetRectEmpty();
  m_bShown = TRUE;
  PlaceWindow(m_rectPlace);
}

void CKitSDPlaceMarkerWnd::ShowTabbedPlace(const CRect& rectPane, int nTabOffset, int nTabWidth, int nTabHeight) {
  CRect rectTab(rectPane.left + nTabOffset, rectPane.top + rectPane.Height(), rectPane.left + nTabOffset + nTabWidth,
                rectPane.top + rectPane.Height() + nTabHeight);
  if (m_bShown && m_rectPlace == rectPane && m_rectTab == rectTab) return;
  m_rectPlace = rectPane;
  m_rectTab = rectTab;
  m_bShown = TRUE;
  CRect rectWindow;
  rectWindow.UnionRect(&m_rectPlace, &m_rectTab);
  if (GetSafeHwnd()) {
    // The window takes the shape of the pane and its tab.
    CRgn rgnPane, rgnTab;
    CRect rect = m_rectPlace;
    rect.OffsetRect(-rectWindow.TopLeft());
    rgnPane.CreateRectRgnIndirect(&rect);
    rect = m_rectTab;
    rect.OffsetRect(-rectWindow.TopLeft());
    rgnTab.CreateRectRgnIndirect(&rect);
    rgnPane.CombineRgn(&rgnPane, &rgnTab, RGN_OR);
    SetWindowRgn((HRGN)rgnPane.Detach(), FALSE);
  }
  PlaceWindow(rectWindow);
}

void CKitSDPlaceMarkerWnd::Hide() {
  if (GetSafeHwnd() && (GetStyle() & WS_VISIBLE)) {
    ShowWindow(SW_HIDE);
    // The windows beneath repaint at once, so that no trace of the place stays.
    if (CWnd* pOwner = GetOwner()) pOwner->UpdateWindow();
  }
  m_bShown = FALSE;
  m_rectPlace.SetRectEmpty();
  m_rectTab.SetRectEmpty();
}

void CKitSDPlaceMarkerWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rectWindow;
  rectWindow.UnionRect(&m_rectPlace, &m_rectTab);
  const KitSmartDockingColors colors = KitSmartDockingColors::FromLook();
  for (CRect rect : {m_rectPlace, m_rectTab}) {
    if (rect.IsRectEmpty()) continue;
    rect.OffsetRect(-rectWindow.TopLeft());
    dc.FillSolidRect(&rect, colors.clrTone);
    dc.Draw3dRect(&rect, colors.clrBorder, colors.clrBorder);
  }
}

BOOL CKitSDPlaceMarkerWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }
