// CPelmoraView: the view state of a document engine. It holds the window the engine paints
// into (not owned), the back buffer the window is painted through, the resolution of the
// device drawn to, the window's client rectangle, the page gaps of the canvas, the scroll
// offsets, the zoom and the object animation, and converts units at its zoom and resolution.
// It answers what the drawing code asks of its document (CDrawEngineServices): the units, the
// device drawn to, the window and the selected object it highlights.
//
// The conversions multiply before they divide, in double precision, and round by adding 0.5
// and truncating toward zero.
#pragma once

#include <functional>
#include <memory>

#include "model/drawcontext.h"
#include "model/floatingpageindex.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CBitmap;
class CWnd;
class CDrawObject;
class CFontDescr;
class CPelmoraCaret;
class CPelmoraSelection;
class CPelmoraPageSetup;
struct CPrintInfo;

// Rulers: their width and height in pixels while shown.
enum : int { ENGINE_RULER_SIZE = 28 };

// Canvas defaults in pixels.
enum : int {
  ENGINE_DEFAULT_SIDE_GAP = 15,
  ENGINE_DEFAULT_PAGE_GAP = 10,
};

// Zoom modes (the zoom dialog uses the same numbers).
enum : BYTE {
  ZOOM_MODE_FIXED = 0,
  ZOOM_MODE_PAGE_WIDTH = 4,
  ZOOM_MODE_WHOLE_PAGE = 5,
  ZOOM_MODE_TEXT_WIDTH = 6,
  ZOOM_MODE_CUSTOM = 7,
};

// Id of the object animation's window timer.
enum : UINT { ENGINE_ANIMATION_TIMER = 101 };

class CPelmoraView final : public CDrawEngineServices {
 public:
  // 96 dots per inch, 100 %, the default page gaps; the scroll offsets start at minus the
  // size of each ruler shown, so that the rulers cover the canvas's empty edge. The selection
  // is the engine's, read when the drawing asks for the selected object; the page set-up too,
  // read by the conversions between document and canvas.
  CPelmoraView(CWnd* pOwner, const CRect& rcClient, const CPelmoraSelection& selection,
               const CPelmoraPageSetup& pageSetup);
  ~CPelmoraView() override;
  CPelmoraView(const CPelmoraView&) = delete;
  CPelmoraView& operator=(const CPelmoraView&) = delete;

  // ---- Window ----

  CWnd* GetOwner() const { return m_pOwner; }
  void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
  CWnd* GetOwnerWindow() const override { return m_pOwner; }
  // The owner's client area, pixels.
  const CRect& GetClientRect() const { return m_rcClient; }
  void SetClientRect(const CRect& rc) { m_rcClient = rc; }

  // ---- Back buffer ----

  CDC* GetMemDC() const { return m_pMemDC.get(); }
  // The buffer's bitmap: without a handle until a paint draws into it at the buffer's size.
  CBitmap* GetBackBitmap() const { return m_pBackBitmap.get(); }
  // The client size the back buffer was made for.
  LONG GetBufferWidth() const { return m_nBufferWidth; }
  LONG GetBufferHeight() const { return m_nBufferHeight; }
  // Remakes the buffer's DC when the client size changed or it has no DC yet, and leaves the
  // bitmap to the next paint; nothing without an owner. A window placed through several sizes
  // before it paints thus makes one bitmap, at its last size.
  void EnsureBackBuffer();
  // The bitmap to paint into, made at the buffer's size when it has none; null without a DC.
  CBitmap* EnsureBackBitmap();
  // Copies the buffer to the owner's client rectangle; nothing before a paint drew into it.
  void RestoreFromBackBuffer();
  // The window's paint: the buffer, cleared grey, takes what `draw` draws into its DC and is
  // copied to the client rectangle in one transfer; nothing without a live owner.
  void PaintThroughBackBuffer(const std::function<void(CDC*)>& draw);

  // ---- The device drawn to ----

  // The DC a drawing of the document goes to; not owned.
  CDC* GetDrawingDC() const override { return m_pDrawingDC; }
  void SetDrawingDC(CDC* pDC) { m_pDrawingDC = pDC; }
  // The page being printed; not owned, null while not printing.
  CPrintInfo* GetPrintInfo() const { return m_pPrintInfo; }
  void SetPrintInfo(CPrintInfo* pInfo) { m_pPrintInfo = pInfo; }
  BOOL IsPrinting() const override { return m_pPrintInfo != nullptr; }
  // The floating objects by page for the print job of `pInfo` on `hdc`: kept while that job
  // prints its pages in order (nothing moves between them), made anew for another job, for a
  // page drawn again or out of order, and after a drawing on the screen.
  CFloatingPageIndex& PrintIndexFor(const CPrintInfo* pInfo, HDC hdc, UINT nPage) {
    if (pInfo != m_pIndexedJob || hdc != m_hIndexedDC || nPage <= m_nIndexedPage) m_printIndex.Clear();
    m_pIndexedJob = pInfo;
    m_hIndexedDC = hdc;
    m_nIndexedPage = nPage;
    return m_printIndex;
  }
  void ForgetPrintIndex() {
    m_printIndex.Clear();
    m_pIndexedJob = nullptr;
    m_hIndexedDC = nullptr;
    m_nIndexedPage = 0;
  }
  SHORT GetDpiX() const { return m_nDpiX; }
  SHORT GetDpiY() const { return m_nDpiY; }
  // Sets the resolution as it is (a drawing that changes it for its run restores it).
  void SetDpi(SHORT nDpiX, SHORT nDpiY) {
    m_nDpiX = nDpiX;
    m_nDpiY = nDpiY;
  }
  // A resolution outside 1 .. 32767 keeps the last one: the conversions divide by it.
  void SetDeviceResolution(int nDpiX, int nDpiY) override;

  // ---- Canvas, scrolling and zoom ----

  // Pixels left and right of the pages; above the first page and between pages.
  LONG GetPageSideGap() const { return m_nPageSideGap; }
  void SetPageSideGap(LONG n) { m_nPageSideGap = n; }
  LONG GetPageGap() const { return m_nPageGap; }
  void SetPageGap(LONG n) { m_nPageGap = n; }
  // The canvas point at the client area's left (top) edge.
  LONG GetHScroll() const { return m_nHScroll; }
  void SetHScroll(LONG n) { m_nHScroll = n; }
  LONG GetVScroll() const { return m_nVScroll; }
  void SetVScroll(LONG n) { m_nVScroll = n; }
  // The window point of the canvas origin: the client rectangle's corner minus the offsets.
  CPoint GetWindowOrigin() const override;
  double GetZoom() const { return m_dZoom; }
  // A scale of 0 or less (or not a number) is refused.
  void SetZoom(double dZoom);
  // ZOOM_MODE_*.
  BYTE GetZoomMode() const { return m_nZoomMode; }
  void SetZoomMode(BYTE nMode) { m_nZoomMode = nMode; }

  // ---- Laying out, scrolling and zooming the canvas (engine/scroll.cpp) ----
  //
  // rw and rh are the widths of the vertical and the horizontal ruler as they are shown (0
  // while hidden); nPageCount the pages of the document.

  // A fit mode's zoom measured again, the back buffer made for the client size, the side gap
  // that centres the page column (at least PAINT_MIN_SIDE_GAP) and both scroll bars' ranges and
  // positions, the offsets kept within the canvas. Not while printing.
  void LayOutCanvas(int rw, int rh, int nPageCount);
  // A scroll bar's code (SB_*) and thumb position; a negative code takes nPos as the vertical
  // offset itself. TRUE when the offset changed: the caret was hidden, the bar moved and the
  // window invalidated.
  BOOL ScrollHorizontally(int nCode, int nPos, int rw);
  BOOL ScrollVertically(int nCode, int nPos, int rh, int nPageCount);
  // The lines a wheel turn of nDelta scrolls (40 a line, three a notch), keeping the rest.
  int TakeWheelLines(short nDelta);
  // Scrolls the caret of the current area (with the height of the caret's font) into the
  // window, 40 pixels in from an edge it crossed; TRUE when it scrolled (the window is painted
  // then). Only with a live owner and a current area.
  BOOL ScrollToCaret(const CPelmoraCaret& caret, const CFontDescr* pFont, int rw, int rh);
  // The zoom at which the page width, the whole page or the text width (ZOOM_MODE_*; -1 the
  // zoom mode) fills the window beside the rulers; 1.0 for other modes, never below 0.1.
  double ComputeFitZoom(int nMode, int rw, int rh) const;
  // A percentage (clamped to 10 .. 1200) or a fit mode; TRUE when the zoom changed.
  BOOL SetZoomValue(int nValue, int rw, int rh);
  // After a change of the zoom: the canvas from its left edge, or from the type area's left
  // edge for the text-width fit.
  void ScrollToZoomedStart(int rw);
  // The zoom dialog on the zoom and mode; TRUE when a new zoom was set.
  BOOL RunZoomDialog(int rw, int rh);
  // The pages the window shows (while printing, the page being printed; engine/paint.cpp).
  void GetVisiblePageRange(int& nFirst, int& nLast) const;

  // ---- Units at the zoom (Z) and resolution (DX) ----

  // rounded v * Z * DX / 1440; Z * v * DX / 1440 not rounded
  int TwipsToPixels(int nTwips) const;
  double TwipsToPixelsF(double dTwips) const;
  double TwipsToPixelsF(int nTwips) const override;
  // rounded v * Z * DX / 2540; Z * v * DX / 2540 not rounded; both sides with DX
  int HimetricToPixels(int n) const;
  double HimetricToPixelsF(double dHimetric) const;
  CSize HimetricSizeToPixels(int dx, int dy) const;
  // rounded v * 2540 / DX / Z; rounded v * 1440 / DX / Z
  int PixelsToHimetric(int n) const;
  int PixelsToTwips(int nPixels) const;

  // ---- Document <-> canvas (engine/pelmora.h describes the coordinate systems) ----

  // While printing or rendering a clipped picture: y is drawn page by page, each page at 0.
  BOOL IsPageLocalDrawing() const;
  int DocToCanvasX(int x) const;
  int CanvasToDocX(int x) const;
  int DocToCanvasY(int y) const;
  int CanvasToDocY(int y) const;
  CPoint DocToCanvas(CPoint pt) const;
  CPoint CanvasToDoc(CPoint pt) const;
  // Both corners through the point conversions.
  CRect& DocRectToCanvas(CRect& rc) const;
  CRect& CanvasRectToDoc(CRect& rc) const;

  // ---- Object animation (window timer ENGINE_ANIMATION_TIMER) ----

  UINT GetAnimTimer() const { return m_nAnimTimer; }
  LONG GetAnimStep() const { return m_nAnimStep; }
  CDrawObject* GetAnimObject() const { return m_pAnimObject; }
  // Forgets the animated object (it is being deleted); the timer stops at its next step.
  void ForgetAnimObject() { m_pAnimObject = nullptr; }
  // The object is animated from step 0 at its own interval; a running animation is replaced.
  void StartAnimation(CDrawObject* pObject);
  // The timer's id itself when it is another timer; else one step of the animated object
  // (its answer), or 0 when the animation ended (the timer is killed).
  UINT StepAnimation(UINT nId);
  // Ends the animation's state without touching the timer.
  void ResetAnimation();

  // ---- The selection the drawing highlights ----

  CDrawObject* GetSelectedObject() const override;
  // The selection's drag.
  const CDragState& GetDragState() const override;

 private:
  const CPelmoraSelection& m_selection;  // the engine's
  const CPelmoraPageSetup& m_pageSetup;  // the engine's
  CWnd* m_pOwner;                        // the view painted into; not owned
  std::unique_ptr<CDC> m_pMemDC;  // back buffer's DC
  std::unique_ptr<CBitmap> m_pBackBitmap;
  CDC* m_pDrawingDC = nullptr;  // DC DrawDocument is drawing into; not owned
  LONG m_nBufferWidth = 0;      // client size the back buffer was made for
  LONG m_nBufferHeight = 0;
  SHORT m_nDpiX = 96;  // resolution of the device drawn to
  SHORT m_nDpiY = 96;
  CRect m_rcClient;       // owner's client area, pixels
  LONG m_nPageSideGap;    // pixels left and right of the pages
  LONG m_nPageGap;        // pixels above the first page and between pages
  LONG m_nHScroll;        // canvas x at the client area's left edge
  LONG m_nVScroll;        // canvas y at the client area's top edge
  UINT m_nAnimTimer = 0;  // running animation timer, 0 = none
  LONG m_nAnimStep = 0;
  CDrawObject* m_pAnimObject = nullptr;  // not owned
  CPrintInfo* m_pPrintInfo = nullptr;    // page being printed; not owned
  CFloatingPageIndex m_printIndex;       // see PrintIndexFor
  const CPrintInfo* m_pIndexedJob = nullptr;
  HDC m_hIndexedDC = nullptr;
  UINT m_nIndexedPage = 0;
  double m_dZoom = 1.0;
  BYTE m_nZoomMode;  // ZOOM_MODE_*
  // The part of a wheel turn too small to scroll a line yet (TakeWheelLines).
  int m_nWheelRest = 0;
};
