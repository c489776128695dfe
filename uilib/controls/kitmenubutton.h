// CKitMenuButton: a dialog push button that drops down a menu below (or to the right of)
// itself, with an arrow glyph at its right end, and reports the chosen item to its parent as a
// click (m_nMenuResult holds the item's id). As a split button (m_bDefaultClick) its face is a
// plain push button (menu result 0) and only the arrow part opens the menu.
#pragma once

#include "uilib/controls/kitbutton.h"

class CKitMenuButton : public CKitButton {
  DECLARE_DYNCREATE(CKitMenuButton)
 public:
  CKitMenuButton();

  // Tracks the menu (nothing without one or while one is open).
  virtual void TrackMenu(BOOL bSelectFirstItem = FALSE);
  CSize SizeToContent(BOOL bCalcOnly = FALSE) override;
  // The arrow part at the right end of a client rectangle.
  CRect GetArrowRect(const CRect& rectClient) const;
  BOOL IsMenuOpen() const { return m_bMenuIsActive; }
  // The library's tracking of a menu (the context-menu manager's, which installs it while it
  // lives): the chosen command or 0. Without one the system tracks every menu button's menu.
  static void SetContextMenuTracker(UINT (*pfnTrack)(HMENU hMenu, int x, int y, CWnd* pOwner));

  BOOL m_bRightArrow = FALSE;
  HMENU m_hMenu = nullptr;  // not owned
  int m_nMenuResult = 0;
  BOOL m_bStayPressed = FALSE;
  BOOL m_bOSMenu = TRUE;  // the system's menu tracking instead of the library's context menus
  BOOL m_bDefaultClick = FALSE;

 protected:
  void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()

  BOOL m_bMenuIsActive = FALSE;
  BOOL m_bClickOnMenu = FALSE;
};
