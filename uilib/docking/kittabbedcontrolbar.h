// CKitTabbedControlBar: the tabbed docking pane, made when one pane is dropped onto another as a
// tab: a tab window that fills the pane holds the panes as its tabs. The tab window is made with
// the library-wide tab settings below and the look's border size for docking tabs; every tabbed
// pane of the process is listed so that a look change (ResetTabs) gives all of them the new
// settings. A tab dragged off the strip leaves the pane and floats. A pane made by attaching
// panes, or from a layout record, belongs to its window (it deletes itself when the window goes).
#pragma once

#include <vector>

#include "uilib/docking/kitbasetabbedbar.h"

class CKitTabbedControlBar : public CKitBaseTabbedBar {
  DECLARE_SERIAL(CKitTabbedControlBar)
 public:
  explicit CKitTabbedControlBar(BOOL bAutoDestroy = TRUE) : CKitBaseTabbedBar(bAutoDestroy) {}

  // ---- Library-wide tab settings ----
  static CRuntimeClass* m_pTabWndRTC;            // class of the tab window (a CKitBaseTabWnd)
  static int& m_StyleTabWnd;                     // tab style (the looks read it too)
  static BOOL m_bIsTabsAutoColor;                // tabs coloured automatically
  static BOOL m_bTabsAlwaysTop;                  // the strip at the top, else at the bottom
  static std::vector<COLORREF> m_arTabsAutoColors;  // the automatic colours; empty: the tab window's own

  // Every live tabbed pane takes the look's border settings and the tab settings again.
  static void ResetTabs();
  // The window handles of the tabbed panes that exist, in the order of their making.
  static const std::vector<HWND>& GetTabbedPanes();

  void Serialize(CArchive& ar) override;
  // The tab strip in screen coordinates: the bottom area when the tabs lie at the bottom, the
  // top area otherwise (the other one stays empty).
  void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
  BOOL IsTabLocationBottom() const override;
  BOOL IsStandardPane() const override { return TRUE; }
  // A lone tab stays (the pane would be left empty); otherwise as the base.
  BOOL FloatTab(CWnd* pBar, int nTabID, KitDockMethod dockMethod, BOOL bHide = FALSE) override;
  // Nothing to detach from a pane without tabs.
  BOOL DetachControlBar(CWnd* pBar, BOOL bHide = FALSE) override;
  // Closes the active tab, unless the frame refuses ("KITM_ON_PRESS_CLOSE_BUTTON" answered
  // non-zero): the lone visible tab hides the whole pane, one of several only itself.
  void ExecuteCloseCommand() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The automatic colours of the library-wide settings on the tab window.
  void ApplyTabColours();
};
