// The floaty: a small popup toolbar of ribbon elements that the host shows near the mouse (over
// a text selection, say) and that fades as the mouse moves away from it. Only one exists at a
// time: a new one closes the one on screen. Every 100 ms it compares the cursor's distance from
// its window with the steps of its opacity table and closes itself beyond the limit; an element
// that is held, highlighted or dropped down keeps it opaque. Shown with a context menu it does
// not fade and closes like any popup when a command is chosen.
#pragma once

#include "uilib/ribbon/kitribbonpanelmenu.h"

class CKitRibbonFloaty : public CKitRibbonPanelMenu {
  DECLARE_DYNAMIC(CKitRibbonFloaty)

 public:
  // The opacity timer and its period.
  static constexpr UINT_PTR kTimerTransparency = 1;
  static constexpr UINT kTransparencyPeriod = 100;

  // Closes the floaty on screen, if any.
  CKitRibbonFloaty();
  ~CKitRibbonFloaty() override;

  // The opacity for a cursor at pt and a window at rectWindow; bMouseEntered is set when the
  // cursor is inside, and bClose when the cursor is beyond the closing limit.
  static BYTE TargetAlpha(const CRect& rectWindow, CPoint pt, BOOL& bMouseEntered, BOOL& bClose);
  // Recomputes the opacity from the cursor; TRUE when it changed. Beyond the limit the window
  // is asked to close and the answer is FALSE.
  BOOL UpdateTransparency();

  // The floaty on screen; the code that shows one sets it.
  static CKitRibbonFloaty* GetCurrentFloaty() { return s_pCurrentFloaty; }
  static void SetCurrentFloaty(CKitRibbonFloaty* pFloaty) { s_pCurrentFloaty = pFloaty; }

  BOOL m_bContextMenuMode = FALSE;
  BYTE m_nTransparency = 0;
  BOOL m_bWasHovered = FALSE;

 protected:
  // The window's layered attributes carry the opacity.
  BOOL m_bTransparencyApplied = FALSE;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  static CKitRibbonFloaty* s_pCurrentFloaty;
};
