/*
 * Makes, places and paints the pop-up windows that show docking targets during a drag. A side
 * marker has a picture window of its own; the five central markers have none and are drawn by
 * their group into one shared window. Regions cut from the pictures by the transparent colour
 * answer the hit tests, and they also shape the windows where layered windows are unavailable. The
 * place marker is a separate window, translucent or inverting, in the shape of a pane with or
 * without a tab. Pictures, colours and the group's size come from the process-wide parameters.
 */
#include "uilib/docking/kitsmartdockingmarker.h"

#include "platform/app/afxids.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/docking/kitsmartdockingmanager.h"

// The manager makes the side markers and the group through CreateObject on a runtime class, which
// needs the dynamic creation support declared here.
IMPLEMENT_DYNCREATE(CKitSmartDockingMarker, CObject)
IMPLEMENT_DYNCREATE(CKitSDCentralGroup, CObject)
IMPLEMENT_DYNCREATE(CKitSDPlaceMarkerWnd, CWnd)

BEGIN_MESSAGE_MAP(CKitMarkerBmpWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKitCentralGroupWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKitSDPlaceMarkerWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// The marker pictures and the group keep their pixels while hidden and moved (registered once).
LPCSTR MarkerWindowClass() {
  // The name is held in a static so that the returned pointer stays valid after the call.
  static const CString s_strClass = AfxRegisterWndClass(CS_OWNDC | CS_SAVEBITS, ::LoadCursorA(nullptr, IDC_ARROW));
  return s_strClass;
}

LPCSTR PlaceWindowClass() {
  static const CString s_strClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW));
  return s_strClass;
}

// The markers never take the focus and stay above the frame and its floating frames.
constexpr DWORD kMarkerExStyle = WS_EX_TOOLWINDOW;

BOOL LayeredWindowsAvailable() { return g_KitGlobalData.pfnSetLayeredWindowAttributes != nullptr; }

// Makes the window see-through where it shows the colour.
void MakeColorKeyed(CWnd& wnd, COLORREF clrKey) {
  // The layered style must be set first, since the attributes can be set only on a layered window.
  // With the colour key flag alone, the alpha value 0 is ignored.
  wnd.ModifyStyleEx(0, WS_EX_LAYERED);
  g_KitGlobalData.SetLayeredAttrib(wnd.GetSafeHwnd(), clrKey, 0, LWA_COLORKEY);
}

void Repaint(CWnd& wnd) {
  // Painting happens before the call returns, so a highlight appears at once and does not wait for
  // the next paint message.
  if (wnd.GetSafeHwnd()) wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

void ShowMarkerWindow(CWnd& wnd, BOOL bShow) {
  // Showing does not activate the marker, so the active window stays active during the drag.
  if (wnd.GetSafeHwnd()) wnd.ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The look's colours of the group background and border (the frame colour of the pictures).
void LookMarkerColors(COLORREF& clrBackground, COLORREF& clrBorder) {
  // These defaults stay in force when there is no visual manager.
  clrBackground = RGB(240, 240, 240);
  clrBorder = RGB(128, 128, 128);
  if (CKitVisualManager* pLook = CKitVisualManager::GetInstance())
    pLook->GetSmartDockingBaseMarkerColors(clrBackground, clrBorder);
}

// Two light lines along the left edge (vertical) or the top edge of the box shrunk by a pixel.
void DrawShading(CDC& dc, CRect rect, BOOL bVertical) {
  // A box of 30 x 30 at the origin shrinks to 1..29, so the vertical lines stand at x = 1 and x =
  // 2, each 28 pixels high, clear of the one-pixel frame.
  rect.DeflateRect(1, 1);
  static constexpr COLORREF kShades[2] = {RGB(198, 198, 198), RGB(206, 206, 206)};
  for (int i = 0; i < 2; ++i) {
    if (bVertical)
      dc.FillSolidRect(rect.left + i, rect.top, 1, rect.Height(), kShades[i]);
    else
      dc.FillSolidRect(rect.left, rect.top + i, rect.Width(), 1, kShades[i]);
  }
}

}  // namespace

// ---- The picture window ----

BOOL CKitMarkerBmpWnd::Create(const CRect& rect, HBITMAP hbmp, CWnd* pwndOwner, BOOL bDrawFrame, BOOL bVertShading) {
  // Only the handle is kept, so the picture must live as long as this window shows it, or be
  // replaced through AssignBitmap.
  m_hbmp = hbmp;
  m_bDrawFrame = bDrawFrame;
  m_bVertShading = bVertShading;
  COLORREF clrBackground = 0;
  // The helper fills both colours, and the background goes unused here. The frame colour is
  // fetched once, so a later change of look does not reach an existing window.
  LookMarkerColors(clrBackground, m_clrFrame);
  return CreateEx(kMarkerExStyle, MarkerWindowClass(), "", WS_POPUP, rect, pwndOwner, 0);
}

void CKitMarkerBmpWnd::Highlight(BOOL bHighlight) {
  m_bHighlighted = bHighlight;
  Repaint(*this);
}

void CKitMarkerBmpWnd::AssignBitmap(HBITMAP hbmp) {
  m_hbmp = hbmp;
  Repaint(*this);
}

void CKitMarkerBmpWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rect;
  GetClientRect(&rect);
  if (m_hbmp != nullptr) dc.DrawState(rect.TopLeft(), rect.Size(), m_hbmp, DST_BITMAP | DSS_NORMAL);
  // Side markers ask for a frame only with built-in pictures; an application's picture gets
  // neither the highlight colour nor the shading.
  if (!m_bDrawFrame) return;
  const COLORREF clrFrame = m_bHighlighted ? kKitMarkerHighlightColor : m_clrFrame;
  dc.Draw3dRect(&rect, clrFrame, clrFrame);
  DrawShading(dc, rect, m_bVertShading);
}

// ---- Side markers ----

CKitSmartDockingMarker::~CKitSmartDockingMarker() { Destroy(); }

UINT CKitSmartDockingMarker::BuiltInBitmapId(int nSideNo) {
  // By picture: left, right, top, bottom, centre.
  static constexpr UINT kIds[5] = {17035, 17037, 17033, 17034, 17036};
  // Side and central markers share the five pictures. Side 1 (right) uses index 1, and central
  // marker 5 (right) uses 5 - 4 = 1 as well; the centre, 8, uses index 4. Other numbers answer 0.
  if (nSideNo < 0 || nSideNo > KIT_SDM_CENTER) return 0;
  return kIds[nSideNo >= KIT_SDM_INNER_LEFT ? nSideNo - KIT_SDM_INNER_LEFT : nSideNo];
}

HBITMAP CKitSmartDockingMarker::RestingBitmap() const {
  // Without a faded copy the full picture also serves as the resting one.
  return m_Image.GetFadedWell() != nullptr ? m_Image.GetFadedWell() : m_Image.GetImageWell();
}

void CKitSmartDockingMarker::InitImages(const CKitSmartDockingParams& params) {
  m_Image.Clear();
  if (m_nSideNo < 0 || m_nSideNo > KIT_SDM_CENTER) return;
  const int nImage = m_nSideNo >= KIT_SDM_INNER_LEFT ? m_nSideNo - KIT_SDM_INNER_LEFT : m_nSideNo;
  const UINT uiCustom = params.m_uiMarkerBmpResID[nImage];
  m_bIsDefaultImage = uiCustom == 0;
  // Both Create methods test the image for validity afterwards, so a failed load leaves a marker
  // without a region.
  if (!m_Image.Load(m_bIsDefaultImage ? BuiltInBitmapId(m_nSideNo) : uiCustom)) return;
  // An application's picture takes the tone asked for before its faded copy is made.
  if (!m_bIsDefaultImage && params.m_clrToneSrc != (COLORREF)-1 && params.m_clrToneDest != (COLORREF)-1) {
    m_Image.SetTransparentColor(params.m_clrTransparent);
    m_Image.ShiftImageColors(params.m_clrToneSrc, params.m_clrToneDest);
  }
  m_Image.UseWholeBitmapAsImage();
  if (m_Image.GetTransparentColor() != params.m_clrTransparent) m_Image.SetTransparentColor(params.m_clrTransparent);
  // On a reload the window still holds the previous handle, so it must be given the new one, and
  // its colour key has to follow the transparent colour.
  if (m_wndBmp.GetSafeHwnd()) {
    m_wndBmp.AssignBitmap(RestingBitmap());
    if (m_bLayered) g_KitGlobalData.SetLayeredAttrib(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0, LWA_COLORKEY);
  }
}

BOOL CKitSmartDockingMarker::Create(int nSideNo, CWnd* pwndOwner) {
  // Central numbers are refused, as those markers have no window of their own. After a failed
  // first call there is no window, and Show, AdjustPos and IsPtIn do nothing.
  if (nSideNo < KIT_SDM_LEFT || nSideNo > KIT_SDM_BOTTOM) return FALSE;
  m_nSideNo = nSideNo;
  const CKitSmartDockingParams& params = CKitSmartDockingManager::GetParams();
  InitImages(params);
  if (!m_Image.IsValid()) return FALSE;
  m_Rgn.DeleteObject();
  m_Rgn.Attach(CKitToolBarImages::CreateRegionFromImage(m_Image.GetImageWell(), params.m_clrTransparent));
  if (m_Rgn.GetSafeHandle() == nullptr) return FALSE;
  CRect rectBox;
  m_Rgn.GetRgnBox(&rectBox);
  m_cx = rectBox.Width();
  m_cy = rectBox.Height();
  if (!m_wndBmp.Create(CRect(0, 0, m_cx, m_cy), RestingBitmap(), pwndOwner, m_bIsDefaultImage,
                       nSideNo == KIT_SDM_TOP || nSideNo == KIT_SDM_BOTTOM))
    return FALSE;
  m_bLayered = LayeredWindowsAvailable();
  if (m_bLayered) {
    MakeColorKeyed(m_wndBmp, params.m_clrTransparent);
  } else {
    // The system takes over the region passed to SetWindowRgn, so the window gets a copy and m_Rgn
    // stays with the marker. CopyRgn needs an existing region to write into, hence the empty one,
    // and Detach keeps the local object from deleting what the system now owns.
    CRgn rgnWindow;
    rgnWindow.CreateRectRgn(0, 0, 0, 0);
    rgnWindow.CopyRgn(&m_Rgn);
    m_wndBmp.SetWindowRgn((HRGN)rgnWindow.Detach(), FALSE);
  }
  m_wndBmp.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

void CKitSmartDockingMarker::Destroy() {
  if (m_wndBmp.GetSafeHwnd()) m_wndBmp.DestroyWindow();
}

void CKitSmartDockingMarker::Show(BOOL bShow) { ShowMarkerWindow(m_wndBmp, bShow); }

BOOL CKitSmartDockingMarker::IsShown() const {
  return m_wndBmp.GetSafeHwnd() != nullptr && (m_wndBmp.GetStyle() & WS_VISIBLE) != 0;
}

CRect CKitSmartDockingMarker::GetScreenRect() const {
  CRect rect;
  if (m_wndBmp.GetSafeHwnd()) m_wndBmp.GetWindowRect(&rect);
  return rect;
}

void CKitSmartDockingMarker::AdjustPos(const CRect& rectHost) {
  if (!m_wndBmp.GetSafeHwnd()) return;
  // Each marker stands this far inside its edge, centred on the other axis (halves rounded
  // down, also left of the screen's origin).
  constexpr int kSideMarkerMargin = 16;
  // The shift rounds down where a division would round towards zero: edges at -300 and 199 add up
  // to -101, which gives -51 instead of -50.
  const CPoint c((rectHost.left + rectHost.right) >> 1, (rectHost.top + rectHost.bottom) >> 1);
  CPoint pt;
  // For a host of 800 x 600 at the origin and a marker of 40 x 30, the left one stands at (16,
  // 285) and the right one at (744, 285).
  switch (m_nSideNo) {
    case KIT_SDM_LEFT: pt = CPoint(rectHost.left + kSideMarkerMargin, c.y - (m_cy >> 1)); break;
    case KIT_SDM_RIGHT: pt = CPoint(rectHost.right - m_cx - kSideMarkerMargin, c.y - (m_cy >> 1)); break;
    case KIT_SDM_TOP: pt = CPoint(c.x - (m_cx >> 1), rectHost.top + kSideMarkerMargin); break;
    case KIT_SDM_BOTTOM: pt = CPoint(c.x - (m_cx >> 1), rectHost.bottom - m_cy - kSideMarkerMargin); break;
    default: return;
  }
  m_wndBmp.SetWindowPos(&CWnd::wndTopMost, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKitSmartDockingMarker::Highlight(BOOL bHighlight) {
  // Mouse moves repeat the same state many times; returning here avoids a repaint for each.
  if (m_bHiLited == bHighlight) return;
  m_bHiLited = bHighlight;
  if (!m_wndBmp.GetSafeHwnd()) return;
  m_wndBmp.Highlight(bHighlight);
  // An application's picture shows in full only while highlighted.
  if (!m_bIsDefaultImage) m_wndBmp.AssignBitmap(bHighlight ? m_Image.GetImageWell() : RestingBitmap());
}

BOOL CKitSmartDockingMarker::IsPtIn(CPoint ptScreen) const {
  if (!IsShown()) return FALSE;
  CPoint pt = ptScreen;
  m_wndBmp.ScreenToClient(&pt);
  // A colour-keyed window stays rectangular, so the marker's own region decides, and a point on a
  // transparent corner misses. Otherwise the window's region is fetched, again into a region that
  // must already exist.
  if (m_bLayered) return m_Rgn.PtInRegion(pt);
  CRgn rgnWindow;
  rgnWindow.CreateRectRgn(0, 0, 0, 0);
  if (m_wndBmp.GetWindowRgn((HRGN)rgnWindow.GetSafeHandle()) == ERROR) return FALSE;
  return rgnWindow.PtInRegion(pt);
}

// ---- The central group's markers ----

void CKitSDCentralGroupMarker::Create(int nSideNo, CKitSDCentralGroup* pGroup) {
  m_nSideNo = nSideNo;
  m_pCentralGroup = pGroup;
  // The reference is writable because built-in pictures change the shared group size and inset.
  CKitSmartDockingParams& params = CKitSmartDockingManager::GetParams();
  InitImages(params);
  // The built-in pictures fit a smaller diamond.
  if (m_bIsDefaultImage) {
    // This has to precede the offset calculation below, which uses the new total size.
    params.m_sizeTotal = CSize(88, 88);
    params.m_nCentralGroupOffset = 9;
  }
  COLORREF clrBackground = 0;
  LookMarkerColors(clrBackground, m_clrFrame);
  m_penFrame.DeleteObject();
  m_penFrame.CreatePen(PS_SOLID, 1, m_clrFrame);
  m_penHighlight.DeleteObject();
  m_penHighlight.CreatePen(PS_SOLID, 1, kKitMarkerHighlightColor);
  const CSize sizeImage = m_Image.GetImageSize();
  m_cx = sizeImage.cx;
  m_cy = sizeImage.cy;
  // The space left beside the picture. With a total of 88 and a picture of 30 x 30 both are 58:
  // left stands at (0, 29), right at (58, 29), top at (29, 0), bottom at (29, 58) and the centre
  // at (29, 29).
  const int d = params.m_sizeTotal.cx - m_cx, e = params.m_sizeTotal.cy - m_cy;
  switch (nSideNo) {
    case KIT_SDM_INNER_LEFT: m_nOffsetX = 0, m_nOffsetY = e / 2; break;
    case KIT_SDM_INNER_RIGHT: m_nOffsetX = d, m_nOffsetY = e / 2; break;
    case KIT_SDM_INNER_TOP: m_nOffsetX = d / 2, m_nOffsetY = 0; break;
    case KIT_SDM_INNER_BOTTOM: m_nOffsetX = d / 2, m_nOffsetY = e; break;
    default: m_nOffsetX = d / 2, m_nOffsetY = e / 2; break;
  }
  m_Rgn.DeleteObject();
  if (m_Image.IsValid()) {
    m_Rgn.Attach(CKitToolBarImages::CreateRegionFromImage(m_Image.GetImageWell(), params.m_clrTransparent));
    // From here on the region is in the group window's client coordinates, as IsPtIn, Draw and the
    // union in the group's Create expect.
    if (m_Rgn.GetSafeHandle() != nullptr) m_Rgn.OffsetRgn(m_nOffsetX, m_nOffsetY);
  }
}

// The marker object is a member of the group and lives on; without a region IsPtIn answers FALSE.
void CKitSDCentralGroupMarker::DestroyRegion() { m_Rgn.DeleteObject(); }

void CKitSDCentralGroupMarker::Highlight(BOOL bHighlight) {
  if (m_bHiLited == bHighlight) return;
  m_bHiLited = bHighlight;
  // The marker has no window of its own, so the whole group is repainted.
  if (m_pCentralGroup != nullptr) m_pCentralGroup->Redraw();
}

BOOL CKitSDCentralGroupMarker::IsPtIn(CPoint ptScreen) const {
  if (!m_bVisible || m_pCentralGroup == nullptr || !m_pCentralGroup->IsShown() || m_Rgn.GetSafeHandle() == nullptr)
    return FALSE;
  CPoint pt = ptScreen;
  m_pCentralGroup->GetWnd().ScreenToClient(&pt);
  return m_Rgn.PtInRegion(pt);
}

void CKitSDCentralGroupMarker::Draw(CDC& dc) {
  if (!m_Image.IsValid()) return;
  // Built-in pictures are drawn in full in either state, since their highlight shows in the
  // bracket or, for the centre, in the diamond's border.
  const HBITMAP hbmp = m_bHiLited || m_bIsDefaultImage ? m_Image.GetImageWell() : RestingBitmap();
  CDC dcImage;
  dcImage.CreateCompatibleDC(&dc);
  // A bitmap can be selected into only one device context at a time, so the previous one must go
  // back once the copy is done.
  HGDIOBJ hOld = ::SelectObject(dcImage.GetSafeHdc(), hbmp);
  CKitToolBarImages::TransparentCopy(dc.GetSafeHdc(), m_nOffsetX, m_nOffsetY, m_cx, m_cy, dcImage.GetSafeHdc(), 0, 0,
                                     m_Image.GetTransparentColor());
  ::SelectObject(dcImage.GetSafeHdc(), hOld);
  if (!m_bIsDefaultImage || m_nSideNo == KIT_SDM_CENTER || m_Rgn.GetSafeHandle() == nullptr) return;
  // A bracket around the picture, open towards the centre, and the shading inside it.
  CRect rect;
  // Seven pixels are cut off on the side facing the centre. For the left marker with the box (0,
  // 29)-(30, 59) the line runs (23, 29), (0, 29), (0, 58), (23, 58); the box excludes its last
  // row, hence bottom - 1.
  m_Rgn.GetRgnBox(&rect);
  CPen* pOldPen = dc.SelectObject(m_bHiLited ? &m_penHighlight : &m_penFrame);
  POINT pts[4];
  switch (m_nSideNo) {
    case KIT_SDM_INNER_LEFT:
      rect.right -= 7;
      pts[0] = {rect.right, rect.top}, pts[1] = {rect.left, rect.top};
      pts[2] = {rect.left, rect.bottom - 1}, pts[3] = {rect.right, rect.bottom - 1};
      break;
    case KIT_SDM_INNER_RIGHT:
      rect.left += 7;
      pts[0] = {rect.left, rect.top}, pts[1] = {rect.right - 1, rect.top};
      pts[2] = {rect.right - 1, rect.bottom - 1}, pts[3] = {rect.left, rect.bottom - 1};
      break;
    case KIT_SDM_INNER_TOP:
      rect.bottom -= 7;
      pts[0] = {rect.left, rect.bottom}, pts[1] = {rect.left, rect.top};
      pts[2] = {rect.right - 1, rect.top}, pts[3] = {rect.right - 1, rect.bottom};
      break;
    // This is the bottom marker, as the centre has already returned above.
    default:
      rect.top += 7;
      pts[0] = {rect.left, rect.top}, pts[1] = {rect.left, rect.bottom - 1};
      pts[2] = {rect.right - 1, rect.bottom - 1}, pts[3] = {rect.right - 1, rect.top};
      break;
  }
  dc.Polyline(pts, 4);
  // The pens are members that Create deletes and remakes, so neither may stay selected in the
  // device context.
  dc.SelectObject(pOldPen);
  DrawShading(dc, rect, m_nSideNo == KIT_SDM_INNER_TOP || m_nSideNo == KIT_SDM_INNER_BOTTOM);
}

// ---- The central group ----

CKitSDCentralGroup::CKitSDCentralGroup() { m_Wnd.m_pCentralGroup = this; }

CKitSDCentralGroup::~CKitSDCentralGroup() { Destroy(); }

BOOL CKitSDCentralGroup::Create(CWnd* pwndOwner) {
  // A second call keeps the existing window and regions; Destroy must come first to rebuild them.
  if (m_bCreated) return TRUE;
  CRgn rgnAll;
  rgnAll.CreateRectRgn(0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    // The markers must be made before the inset is read below, because built-in pictures change
    // it.
    m_arMarkers[i].Create(KIT_SDM_INNER_LEFT + i, this);
    if (m_arMarkers[i].m_Rgn.GetSafeHandle() != nullptr) rgnAll.CombineRgn(&rgnAll, &m_arMarkers[i].m_Rgn, RGN_OR);
  }
  const CKitSmartDockingParams& params = CKitSmartDockingManager::GetParams();
  CRect rectBox;
  rgnAll.GetRgnBox(&rectBox);
  CRect rectDiamond = rectBox;
  // With a box of 88 x 88 at the origin and an inset of 9, the diamond spans 9 to 79, with corners
  // at (9, 44), (44, 79), (79, 44) and (44, 9).
  rectDiamond.DeflateRect(params.m_nCentralGroupOffset, params.m_nCentralGroupOffset);
  const POINT pts[4] = {{rectDiamond.left, rectDiamond.CenterPoint().y},
                        {rectDiamond.CenterPoint().x, rectDiamond.bottom},
                        {rectDiamond.right, rectDiamond.CenterPoint().y},
                        {rectDiamond.CenterPoint().x, rectDiamond.top}};
  m_rgnBase.DeleteObject();
  m_rgnBase.CreatePolygonRgn(pts, 4, ALTERNATE);
  rgnAll.CombineRgn(&rgnAll, &m_rgnBase, RGN_OR);
  // The box is read again now that the diamond is part of the shape. The window reaches from the
  // origin to its right and bottom edges, so region coordinates need no shift even if the box
  // starts further in.
  rgnAll.GetRgnBox(&rectBox);
  // The window's client coordinates are the group's, from its top-left corner.
  if (!m_Wnd.CreateEx(kMarkerExStyle, MarkerWindowClass(), "", WS_POPUP, CRect(0, 0, rectBox.right, rectBox.bottom),
                      pwndOwner, 0))
    return FALSE;
  m_bLayered = LayeredWindowsAvailable();
  if (m_bLayered) {
    MakeColorKeyed(m_Wnd, params.m_clrTransparent);
  } else {
    // The system owns the region from here on; it is not needed again, so no copy is made.
    m_Wnd.SetWindowRgn((HRGN)rgnAll.Detach(), FALSE);
  }
  m_Wnd.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  m_bCreated = TRUE;
  return TRUE;
}

void CKitSDCentralGroup::Destroy() {
  if (!m_bCreated) return;
  for (CKitSDCentralGroupMarker& marker : m_arMarkers) marker.DestroyRegion();
  if (m_Wnd.GetSafeHwnd()) m_Wnd.DestroyWindow();
  m_rgnBase.DeleteObject();
  m_bCreated = FALSE;
}

void CKitSDCentralGroup::Show(BOOL bShow) { ShowMarkerWindow(m_Wnd, bShow); }

BOOL CKitSDCentralGroup::IsShown() const {
  return m_Wnd.GetSafeHwnd() != nullptr && (m_Wnd.GetStyle() & WS_VISIBLE) != 0;
}

void CKitSDCentralGroup::Redraw() { Repaint(m_Wnd); }

BOOL CKitSDCentralGroup::AdjustPos(const CRect& rectHost, BOOL bCenter) {
  // The centre can be switched while the group stays where it is, so this repaint does not depend
  // on a move.
  if (m_bCenter != bCenter) {
    m_bCenter = bCenter;
    Redraw();
  }
  if (!m_Wnd.GetSafeHwnd()) return FALSE;
  CRect rectClient, rectWindow;
  m_Wnd.GetClientRect(&rectClient);
  m_Wnd.GetWindowRect(&rectWindow);
  // A host from 100 to 500 and a window 88 wide give (600 - 88) >> 1 = 256, which puts the
  // window's middle at 300.
  const int x = (rectHost.left + rectHost.right - rectClient.Width()) >> 1;
  const int y = (rectHost.top + rectHost.bottom - rectClient.Height()) >> 1;
  if (rectWindow.TopLeft() == CPoint(x, y)) return FALSE;
  m_Wnd.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

CKitSDCentralGroupMarker* CKitSDCentralGroup::GetMarker(int nNumber) {
  if (nNumber < KIT_SDM_INNER_LEFT || nNumber > KIT_SDM_CENTER) return nullptr;
  // The pointer leads into the group's array: it is valid while the group lives and must not be
  // deleted.
  return &m_arMarkers[nNumber - KIT_SDM_INNER_LEFT];
}

void CKitSDCentralGroup::ShowMarker(int nNumber, BOOL bShow, BOOL bRedraw) {
  CKitSDCentralGroupMarker* pMarker = GetMarker(nNumber);
  if (pMarker == nullptr || pMarker->m_bVisible == bShow) return;
  pMarker->m_bVisible = bShow;
  // The flag is cleared directly, not through Highlight, so that hiding causes at most one
  // repaint. Otherwise the marker would come back highlighted.
  if (!bShow) pMarker->m_bHiLited = FALSE;
  if (bRedraw) Redraw();
}

void CKitSDCentralGroup::ShowMarkers(DWORD dwEnabledAlignment, BOOL bCenter) {
  static const DWORD kSides[4] = {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM};
  // The markers change without a redraw, and the single one at the end shows all five changes
  // together.
  for (int i = 0; i < 4; ++i) ShowMarker(KIT_SDM_INNER_LEFT + i, (dwEnabledAlignment & kSides[i]) != 0, FALSE);
  ShowMarker(KIT_SDM_CENTER, bCenter, FALSE);
  if (m_bCenter != bCenter) m_bCenter = bCenter;
  Redraw();
}

void CKitSDCentralGroup::GetWindowRect(CRect& rect) const {
  rect.SetRectEmpty();
  if (m_Wnd.GetSafeHwnd()) m_Wnd.GetWindowRect(&rect);
}

void CKitSDCentralGroup::DrawGroup(CDC& dc, const CRect& rectClient) {
  const CKitSmartDockingParams& params = CKitSmartDockingManager::GetParams();
  // What keeps this colour is see-through on a layered window. The diamond, its border and the
  // pictures go over it in that order.
  dc.FillSolidRect(&rectClient, params.m_clrTransparent);
  dc.FillRgn(&m_rgnBase, &m_Wnd.m_brBack);
  const CKitSDCentralGroupMarker& centre = m_arMarkers[4];
  // A built-in centre has no bracket, so the diamond's border carries its highlight.
  if (m_bCenter && centre.m_bIsDefaultImage && centre.m_bVisible && centre.m_bHiLited) {
    CBrush brHighlight(kKitMarkerHighlightColor);
    dc.FrameRgn(&m_rgnBase, &brHighlight, 1, 1);
  } else {
    dc.FrameRgn(&m_rgnBase, &m_Wnd.m_brBorder, 1, 1);
  }
  for (int i = 0; i < 4; ++i) {
    if (m_arMarkers[i].m_bVisible) m_arMarkers[i].Draw(dc);
  }
  if (m_bCenter && centre.m_bVisible) m_arMarkers[4].Draw(dc);
}

// ---- The central group's window ----

void CKitCentralGroupWnd::OnPaint() {
  CPaintDC dcPaint(this);
  CRect rectClient;
  GetClientRect(&rectClient);
  const CKitSmartDockingParams& params = CKitSmartDockingManager::GetParams();
  // The brushes are made at the first paint and kept, so later colour changes do not reach them.
  // Colours set in the parameters win over the look's. DrawGroup uses these brushes and relies on
  // this having run.
  if (m_brBack.GetSafeHandle() == nullptr) {
    COLORREF clrBackground = 0, clrBorder = 0;
    LookMarkerColors(clrBackground, clrBorder);
    m_brBack.CreateSolidBrush(params.m_clrBaseBackground != (COLORREF)-1 ? params.m_clrBaseBackground : clrBackground);
    m_brBorder.CreateSolidBrush(params.m_clrBaseBorder != (COLORREF)-1 ? params.m_clrBaseBorder : clrBorder);
  }
  if (m_pCentralGroup != nullptr && m_pCentralGroup->IsLayered())
    dcPaint.FillSolidRect(&rectClient, params.m_clrTransparent);
  // Drawn off screen, then put up at once.
  CDC dcMem;
  dcMem.CreateCompatibleDC(&dcPaint);
  CBitmap bmp;
  // The bitmap must match the paint context: a new memory context holds a monochrome bitmap, and
  // one made to match it would lose the colours.
  bmp.CreateCompatibleBitmap(&dcPaint, rectClient.Width(), rectClient.Height());
  CBitmap* pOld = dcMem.SelectObject(&bmp);
  if (m_pCentralGroup != nullptr) m_pCentralGroup->DrawGroup(dcMem, rectClient);
  dcPaint.BitBlt(0, 0, rectClient.Width(), rectClient.Height(), &dcMem, 0, 0, SRCCOPY);
  // The bitmap is destroyed before the memory context and cannot be deleted while selected, so it
  // is taken out first.
  dcMem.SelectObject(pOld);
}

// OnPaint covers the whole client area, so erasing first would only add flicker.
BOOL CKitCentralGroupWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

// ---- The place marker ----

CKitSDPlaceMarkerWnd::~CKitSDPlaceMarkerWnd() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CKitSDPlaceMarkerWnd::Create(CWnd* pwndOwner) {
  if (!CreateEx(kMarkerExStyle, PlaceWindowClass(), "", WS_POPUP, CRect(0, 0, 0, 0), pwndOwner, 0)) return FALSE;
  CClientDC dc(nullptr);
  // Alpha blending is used only above 8 bits per pixel; otherwise OnPaint inverts what lies
  // beneath.
  m_bLayered = LayeredWindowsAvailable() && dc.GetDeviceCaps(BITSPIXEL) > 8;
  if (m_bLayered) {
    ModifyStyleEx(0, WS_EX_LAYERED);
    // An alpha of 100 out of 255 leaves the place about 39 percent opaque.
    g_KitGlobalData.SetLayeredAttrib(GetSafeHwnd(), 0, 100, LWA_ALPHA);
  }
  // The choice is copied here once; changing the parameter later does not affect this window.
  m_bUseActiveCaptionColor = CKitSmartDockingManager::GetParams().m_bUseActiveCaptionColor;
  return TRUE;
}

COLORREF CKitSDPlaceMarkerWnd::GetPlaceColor() const {
  return m_bUseActiveCaptionColor ? g_KitGlobalData.colorActiveCaption : kKitMarkerPlaceColor;
}

void CKitSDPlaceMarkerWnd::PlaceWindow(const CRect& rectWindow) {
  if (!GetSafeHwnd()) return;
  // The move itself does not redraw, so the single RedrawWindow below paints the place at its
  // final size.
  SetWindowPos(&CWnd::wndTop, rectWindow.left, rectWindow.top, rectWindow.Width(), rectWindow.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOREDRAW);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_FRAME);
}

void CKitSDPlaceMarkerWnd::ShowAt(const CRect& rectScreen) {
  // Calls repeated with the same rectangle during a drag return here, which avoids hiding and
  // showing the window again.
  if (m_bShown && m_rectTab.IsRectEmpty() && m_rectPlace == rectScreen) return;
  if (GetSafeHwnd()) {
    ShowWindow(SW_HIDE);
    // A previous tabbed place may have left its shape on the window; a null region makes it a full
    // rectangle again.
    SetWindowRgn(nullptr, FALSE);
  }
  m_rectPlace = rectScreen;
  m_rectTab.SetRectEmpty();
  m_bShown = TRUE;
  PlaceWindow(m_rectPlace);
}

void CKitSDPlaceMarkerWnd::ShowTabbedPlace(const CRect& rectPane, int nTabOffset, int nTabWidth, int nTabHeight) {
  // The tab hangs below the pane. For a pane (100, 100)-(400, 300), offset 10, width 60 and height
  // 20, it is (110, 300)-(170, 320), and the window's bounds become (100, 100)-(400, 320).
  CRect rectTab(rectPane.left + nTabOffset, rectPane.top + rectPane.Height(), rectPane.left + nTabOffset + nTabWidth,
                rectPane.top + rectPane.Height() + nTabHeight);
  if (m_bShown && m_rectPlace == rectPane && m_rectTab == rectTab) return;
  if (GetSafeHwnd()) ShowWindow(SW_HIDE);
  m_rectPlace = rectPane;
  m_rectTab = rectTab;
  m_bShown = TRUE;
  CRect rectWindow;
  rectWindow.UnionRect(&m_rectPlace, &m_rectTab);
  if (GetSafeHwnd()) {
    // The window takes the shape of the pane and its tab.
    CRgn rgnPane, rgnTab;
    CRect rect = m_rectPlace;
    // A window region counts from the window's top-left corner. In the same example the pane
    // becomes (0, 0)-(300, 200) and the tab (10, 200)-(70, 220).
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
  if (m_bShown && GetSafeHwnd()) {
    ShowWindow(SW_HIDE);
    // The windows beneath repaint at once, so that no trace of the place stays.
    if (CWnd* pOwner = GetOwner()) pOwner->UpdateWindow();
    if (m_pDockingWnd != nullptr && m_pDockingWnd->GetSafeHwnd()) m_pDockingWnd->UpdateWindow();
  }
  // With the state cleared, a later call for the same rectangle is not taken for a repetition and
  // shows the place again.
  m_bShown = FALSE;
  m_rectPlace.SetRectEmpty();
  m_rectTab.SetRectEmpty();
}

void CKitSDPlaceMarkerWnd::OnPaint() {
  // The paint context is made before the test below, since it validates the window; without it
  // paint messages would keep coming.
  CPaintDC dc(this);
  if (!m_bShown) return;
  CRect rect;
  GetClientRect(&rect);
  const COLORREF clr = GetPlaceColor();
  if (m_bLayered) {
    dc.FillSolidRect(&rect, CKitDrawManager::ColorPercent(clr, 105));
    return;
  }
  // Without see-through windows the place inverts what lies beneath in a half-tone.
  CBrush brush(
      CKitDrawManager::ColorPercent(RGB(255 - GetRValue(clr), 255 - GetGValue(clr), 255 - GetBValue(clr)), 50));
  CBrush* pOld = dc.SelectObject(&brush);
  // The pattern is combined with the pixels already there by exclusive or, so a second pass over
  // the same pixels would undo the first. ShowAt and ShowTabbedPlace hide the window before they
  // place it anew.
  dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
  dc.SelectObject(pOld);
}

// Erasing would destroy the pixels beneath that the inverting paint works on.
BOOL CKitSDPlaceMarkerWnd::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }
