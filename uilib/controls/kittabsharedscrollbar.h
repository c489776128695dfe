// CKitTabSharedScrollBar: the horizontal scroll bar a flat tab window shares its strip with. It
// stands at the strip's right end after a splitter, shows the active window's horizontal
// scrolling (that window's own bar hidden) and takes the width its splitter is dragged to. A
// sized tab window gives it half of what the strip's buttons leave.
#pragma once

#include "platform/app/wnd.h"
#include "platform/controls/ctlwrap.h"

class CKitTabSharedScrollBar {
 public:
  BOOL Create(CWnd* pParent);
  CScrollBar& GetBar() { return m_wndBar; }
  BOOL IsCreated() const { return m_wndBar.GetSafeHwnd() != nullptr; }
  const CRect& GetSplitterRect() const { return m_rectSplitter; }
  int GetWidth() const { return m_nWidth; }
  // Where the bar ends on the right (the tab window's client).
  void SetRight(int nRight) { m_nRight = nRight; }
  // The width for a tab window whose buttons leave nAvailable.
  void Resize(int nAvailable);
  // Puts the bar and its splitter at the strip's right end; the strip ends before them.
  void Place(CRect& rectTabs, BOOL bStripHidden);
  // Shows the scrolling given, else the window's own (disabled when it has none to do), and
  // hides the window's bar.
  void Sync(CWnd* pActiveWnd, const SCROLLINFO* pInfo);
  static void HideOwnBar(CWnd* pWnd);

  // ---- The splitter's drag ----
  // A press on the splitter starts dragging it; TRUE when it did.
  BOOL BeginSplitterDrag(CPoint pt);
  BOOL IsDraggingSplitter() const { return m_bDragging; }
  // The bar reaches from the splitter dragged to x to its right end, no wider than the strip
  // starting at nStripLeft leaves and no narrower than it may be.
  void DragSplitter(int x, int nStripLeft);
  // TRUE when a drag ended.
  BOOL EndSplitterDrag();

 private:
  static int MinWidth();

  CScrollBar m_wndBar;
  int m_nWidth = 0;
  int m_nRight = 0;
  CRect m_rectSplitter;
  BOOL m_bDragging = FALSE;
};
