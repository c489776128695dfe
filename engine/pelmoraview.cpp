// The view state of a document engine: its window, back buffer, resolution, zoom, scroll
// offsets and animation, and what the drawing code asks of its document.
#include "engine/pelmoraview.h"

#include <algorithm>

#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraselection.h"
#include "engine/setup.h"
#include "engine/units.h"
#include "model/drawobject.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"

// Scales document measures to canvas pixels and back, and keeps the state that painting and
// animation share. The unit conversions read the current zoom and resolution; the
// document-to-canvas ones add the margin and page gaps, and GetWindowOrigin shifts the result by
// the scroll offsets. EnsureBackBuffer has to give the buffer a DC before EnsureBackBitmap can
// supply a bitmap, and RestoreFromBackBuffer needs both. StartAnimation sets the timer whose ticks
// StepAnimation handles until the object has no further step.
CPelmoraView::CPelmoraView(CWnd* pOwner, const CRect& rcClient, const CPelmoraSelection& selection,
                           const CPelmoraPageSetup& pageSetup)
    : m_selection(selection),
      m_pageSetup(pageSetup),
      m_pOwner(pOwner),
      m_pMemDC(new CDC),
      m_pBackBitmap(new CBitmap),
      m_rcClient(rcClient),
      m_nPageSideGap(ENGINE_DEFAULT_SIDE_GAP),
      m_nPageGap(ENGINE_DEFAULT_PAGE_GAP),
      m_nHScroll(g_bShowVertRuler ? -ENGINE_RULER_SIZE : 0),
      m_nVScroll(g_bShowHorzRuler ? -ENGINE_RULER_SIZE : 0),
      m_nZoomMode(ZOOM_MODE_FIXED) {}

CPelmoraView::~CPelmoraView() = default;

void CPelmoraView::SetZoom(double dZoom) {
  // A scale of 0 (or not a number) would make the pixel conversions divide by zero.
  if (dZoom > 0.0) m_dZoom = dZoom;
}

// An inch is 1440 twips, so 720 twips at zoom 1.5 and 96 dpi give 720 * 1.5 * 96 / 1440 = 72
// pixels.
int CPelmoraView::TwipsToPixels(int nTwips) const { return RoundHalfUp((double)nTwips * m_dZoom * m_nDpiX / 1440.0); }

double CPelmoraView::TwipsToPixelsF(double dTwips) const { return m_dZoom * dTwips * m_nDpiX / 1440.0; }

int CPelmoraView::HimetricToPixels(int n) const { return RoundHalfUp((double)n * m_dZoom * m_nDpiX / 2540.0); }

double CPelmoraView::HimetricToPixelsF(double dHimetric) const { return m_dZoom * dHimetric * m_nDpiX / 2540.0; }

CSize CPelmoraView::HimetricSizeToPixels(int dx, int dy) const {
  return CSize(HimetricToPixels(dx), HimetricToPixels(dy));
}

// Rounding loses detail: at 100 % and 96 dpi one pixel becomes 26 units, which convert back to one
// pixel, but 10 units round to 0 pixels and cannot be recovered.
int CPelmoraView::PixelsToHimetric(int n) const { return RoundHalfUp((double)n * 2540.0 / m_nDpiX / m_dZoom); }

int CPelmoraView::PixelsToTwips(int nPixels) const { return RoundHalfUp((double)nPixels * 1440.0 / m_nDpiX / m_dZoom); }

void CPelmoraView::SetDeviceResolution(int nDpiX, int nDpiY) {
  // A device without a resolution keeps the last one: the conversions divide by it.
  if (nDpiX > 0 && nDpiX <= 0x7FFF) m_nDpiX = (SHORT)nDpiX;
  // Each axis is judged alone, so one bad value does not block the other. The upper bound is the
  // largest SHORT, which keeps the cast from changing the value.
  if (nDpiY > 0 && nDpiY <= 0x7FFF) m_nDpiY = (SHORT)nDpiY;
}

CPoint CPelmoraView::GetWindowOrigin() const {
  // With a 28-pixel ruler and nothing scrolled the offset is -28, so the canvas starts 28 pixels
  // inside the client corner.
  return CPoint(m_rcClient.left - m_nHScroll, m_rcClient.top - m_nVScroll);
}

void CPelmoraView::EnsureBackBuffer() {
  // A document without a window (the pictograms' sample documents, exports) never paints
  // through the buffer; a screen-sized bitmap for each of them made the start slow.
  if (m_pOwner == nullptr) return;
  const int nWidth = m_rcClient.Width();
  const int nHeight = m_rcClient.Height();
  if (nWidth == m_nBufferWidth && nHeight == m_nBufferHeight && m_pMemDC->GetSafeHdc() != nullptr) return;
  m_nBufferWidth = nWidth;
  m_nBufferHeight = nHeight;
  // The DC goes before the bitmap because GDI does not delete a bitmap that is still selected into
  // a DC.
  m_pMemDC.reset();
  m_pBackBitmap.reset();
  m_pMemDC.reset(new CDC);
  m_pBackBitmap.reset(new CBitmap);
  CClientDC dcClient(m_pOwner);
  m_pMemDC->CreateCompatibleDC(&dcClient);
  // The window-sized bitmap is made by the paint that needs it: layout passes through several
  // sizes while a window is placed.
}

CBitmap* CPelmoraView::EnsureBackBitmap() {
  if (m_pOwner == nullptr || m_pMemDC->GetSafeHdc() == nullptr) return nullptr;
  if (m_pBackBitmap->GetSafeHandle() == nullptr) {
    // The window's DC sets the colour format; a new memory DC holds a monochrome bitmap, and one
    // made compatible with it would be monochrome too.
    CClientDC dcClient(m_pOwner);
    m_pBackBitmap->CreateCompatibleBitmap(&dcClient, std::max<LONG>(m_nBufferWidth, 1),
                                          std::max<LONG>(m_nBufferHeight, 1));
  }
  return m_pBackBitmap.get();
}

void CPelmoraView::RestoreFromBackBuffer() {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || m_pMemDC->GetSafeHdc() == nullptr ||
      m_pBackBitmap->GetSafeHandle() == nullptr)
    return;
  CClientDC dc(m_pOwner);
  CBitmap* pOld = m_pMemDC->SelectObject(m_pBackBitmap.get());
  dc.BitBlt(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), m_pMemDC.get(), 0, 0, SRCCOPY);
  // The bitmap must not stay selected, or it could be neither selected into another DC nor
  // deleted.
  m_pMemDC->SelectObject(pOld);
}

UINT CPelmoraView::StepAnimation(UINT nId) {
  if (nId != ENGINE_ANIMATION_TIMER) return nId;
  // Null after ForgetAnimObject; the tick then counts as the end and takes the path that kills the
  // timer.
  CDrawObject* pObject = m_pAnimObject;
  const BOOL bGoesOn = pObject != nullptr ? pObject->StepAnimation(m_nAnimStep) : FALSE;
  ++m_nAnimStep;
  if (bGoesOn) return static_cast<UINT>(bGoesOn);
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->KillTimer(ENGINE_ANIMATION_TIMER);
  ResetAnimation();
  return 0;
}

void CPelmoraView::ResetAnimation() {
  // A tick still queued after this does no harm: StepAnimation finds no object and ends again.
  m_nAnimTimer = 0;
  m_pAnimObject = nullptr;
  m_nAnimStep = 0;
}

void CPelmoraView::StartAnimation(CDrawObject* pObject) {
  if (pObject == nullptr) return;
  const BOOL bLive = m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr;
  // One animation at a time: a new one replaces the running one.
  if (bLive && m_nAnimTimer != 0) m_pOwner->KillTimer(ENGINE_ANIMATION_TIMER);
  m_pAnimObject = pObject;
  m_nAnimStep = 0;
  m_nAnimTimer = ENGINE_ANIMATION_TIMER;
  // Without a live window the state is set but no timer runs. The interval is at least 1, since a
  // negative one would become a huge UINT.
  if (bLive)
    m_pOwner->SetTimer(ENGINE_ANIMATION_TIMER, static_cast<UINT>(std::max(pObject->GetAnimationInterval(), 1)),
                       nullptr);
}

// The cast selects the double overload; without it the method would call itself forever.
double CPelmoraView::TwipsToPixelsF(int nTwips) const { return TwipsToPixelsF((double)nTwips); }

CDrawObject* CPelmoraView::GetSelectedObject() const { return m_selection.GetSelected(); }

const CDragState& CPelmoraView::GetDragState() const { return m_selection.GetDragState(); }

// ---- Document <-> canvas ----

BOOL CPelmoraView::IsPageLocalDrawing() const { return m_pPrintInfo != nullptr || g_pRenderClipRect != nullptr; }

int CPelmoraView::DocToCanvasX(int x) const {
  // With a margin of 2540, x = 1270 gives 96 + 48 + 15 = 159 at 100 %, 96 dpi and the default side
  // gap.
  return RoundHalfUp((double)HimetricToPixels(m_pageSetup.GetLeftMargin()) + HimetricToPixels(x) + m_nPageSideGap);
}

int CPelmoraView::CanvasToDocX(int x) const {
  return PixelsToHimetric(RoundHalfUp((double)x - m_nPageSideGap - HimetricToPixels(m_pageSetup.GetLeftMargin())));
}

int CPelmoraView::DocToCanvasY(int y) const {
  const int nHeight = m_pageSetup.GetPageHeight();
  const int nPage = nHeight > 0 ? y / nHeight : 0;
  const int nRest = nHeight > 0 ? y % nHeight : y;
  const int r = RoundHalfUp((double)nRest * m_dZoom * m_nDpiY / 2540.0);
  if (IsPageLocalDrawing()) return r;
  // With pages 25400 high (960 pixels at 100 % and 96 dpi) and a gap of 10, y = 27940 is 2540 into
  // page 1: 10 + 970 + 96 = 1076. Page-local drawing would return just the 96.
  return RoundHalfUp((double)m_nPageGap + (double)nPage * ((double)m_nPageGap + HimetricToPixels(nHeight)) + r);
}

int CPelmoraView::CanvasToDocY(int y) const {
  // One page and the gap above it form a stride, 970 in that example: 1076 is page 1 with rest
  // 106, and 96 pixels below the gap lead back to 27940. A point inside a gap has a negative
  // remainder and lands near the end of the page before.
  const int nStride = HimetricToPixels(m_pageSetup.GetPageHeight()) + m_nPageGap;
  const int nPage = nStride > 0 ? y / nStride : 0;
  const int nRest = nStride > 0 ? y % nStride : y;
  return RoundHalfUp((double)PixelsToHimetric(nRest - m_nPageGap) + (double)nPage * m_pageSetup.GetPageHeight());
}

CPoint CPelmoraView::DocToCanvas(CPoint pt) const { return CPoint(DocToCanvasX(pt.x), DocToCanvasY(pt.y)); }

CPoint CPelmoraView::CanvasToDoc(CPoint pt) const { return CPoint(CanvasToDocX(pt.x), CanvasToDocY(pt.y)); }

CRect& CPelmoraView::DocRectToCanvas(CRect& rc) const {
  const CPoint tl = DocToCanvas(CPoint(rc.left, rc.top));
  // A bottom edge exactly on a page boundary counts as the top of the next page, so the canvas
  // rectangle then also covers the gap between them.
  const CPoint br = DocToCanvas(CPoint(rc.right, rc.bottom));
  rc.SetRect(tl.x, tl.y, br.x, br.y);
  return rc;
}

CRect& CPelmoraView::CanvasRectToDoc(CRect& rc) const {
  const CPoint tl = CanvasToDoc(CPoint(rc.left, rc.top));
  const CPoint br = CanvasToDoc(CPoint(rc.right, rc.bottom));
  rc.SetRect(tl.x, tl.y, br.x, br.y);
  return rc;
}
