// CKitAutoHideToolBar: a small bar in an auto-hide dock bar that shows the button of a pane in
// auto-hide mode. Resting the mouse on the button for the hover delay, or clicking it, slides
// the pane in. The panes auto-hidden together from one tabbed bar get a toolbar each, side by
// side: the control bar's group words mark the first and the last toolbar of such a group, its
// recent-state word the active one (the one whose pane is out).
#pragma once

#include "platform/core/coll_list.h"
#include "uilib/docking/kitcontrolbar.h"

class CKitAutoHideButton;
class CKitDockingControlBar;

class CKitAutoHideToolBar : public CKitControlBar {
  DECLARE_DYNCREATE(CKitAutoHideToolBar)
 public:
  CKitAutoHideToolBar() = default;
  ~CKitAutoHideToolBar() override;

  // ---- Class-wide values ----
  static CRuntimeClass* m_pAutoHideButtonRTC;  // the class of the buttons made
  static UINT m_nShowAHWndDelay;               // hover delay, ms

  // ---- Buttons ----
  // A button for the pane at the side; null when the pane is no docking pane or the button
  // refuses to be made. The first button sizes the toolbar.
  virtual CKitAutoHideButton* AddAutoHideWindow(CKitDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
  // Takes the pane's button away; the toolbar leaves its dock bar and goes with its last one.
  // FALSE when the pane has no button here.
  virtual BOOL RemoveAutoHideWindow(CKitDockingControlBar* pAutoHideWnd);
  // Shows or hides the pane's button; FALSE when the pane has no button here.
  virtual BOOL ShowAutoHideWindow(CKitDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL bDelay);
  // Every button's pane leaves auto-hide mode (as tabs of the first pane when one is given).
  virtual void UnSetAutoHideModeAll(CKitDockingControlBar* pFirstBarInGroup);
  CKitDockingControlBar* GetFirstPane() const;
  int GetVisibleButtonCount() const;
  int GetButtonCount() const { return (int)m_lstAutoHideButtons.GetCount(); }
  const CObList& GetButtons() const { return m_lstAutoHideButtons; }
  CKitAutoHideButton* FindButton(CKitDockingControlBar* pAutoHideWnd) const;
  // The button at a client point: visible front buttons first, then every visible button.
  CKitAutoHideButton* ButtonFromPoint(CPoint pt) const;
  void RemoveAllButtons();
  // The dock bar shows the toolbar while a button shows, and hides it when none does.
  void UpdateVisibility();
  BOOL IsHoverPending() const { return m_bReadyToDisplayAHWnd; }

  // ---- Overrides of the control bar ----
  // The size of the last button; the window takes it.
  void GetMinSize(CSize& size) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  BOOL AllowShowOnList() override { return FALSE; }
  // Marks the toolbar active; an active one makes the other toolbars of its group inactive.
  void SetRecentState(BOOL bState) override;
  BOOL OnShowControlBarMenu(CPoint /*point*/) override { return FALSE; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The dock manager makes the toolbars: each goes with its window.
  void PostNcDestroy() override;
  void OnHoverTimer();

  CObList m_lstAutoHideButtons{10};
  CKitAutoHideButton* m_pHighlightedButton = nullptr;
  BOOL m_bReadyToDisplayAHWnd = FALSE;
  UINT_PTR m_nDisplayAHWndTimerID = 0;
};
