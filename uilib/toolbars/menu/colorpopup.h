// CColorPopup: the drop-down window of the colour buttons: a library popup menu whose item bar
// is a colour bar. A colour menu button creates it as its popup menu; a dialog's colour button
// creates and places it itself (this file installs that button's popup maker). Torn off, it
// leaves a colour-bar toolbar that keeps the palette.
#pragma once

#include "uilib/toolbars/menu/kitcolorbar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

class CColorPopup : public CKitPopupMenu {
  DECLARE_DYNAMIC(CColorPopup)
 public:
  // For a colour menu button.
  CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCSTR lpszAutoColor, LPCSTR lpszOtherColor,
              LPCSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, int nHorzDockRows,
              int nVertDockColumns, COLORREF colorAutomatic, UINT uiCommandID, BOOL bStdColorDlg = FALSE);
  // For a dialog's colour button.
  CColorPopup(CKitColorButton* pParentBtn, const CArray<COLORREF, COLORREF>& colors, COLORREF color,
              LPCSTR lpszAutoColor, LPCSTR lpszOtherColor, LPCSTR lpszDocColors,
              const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, COLORREF colorAutomatic);
  ~CColorPopup() override;

  CKitPopupMenuBar* GetMenuBar() override { return &m_wndColorBar; }
  CKitColorBar* GetColorBar() { return &m_wndColorBar; }
  CKitControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) override;
  // The colour cells are not menu items: nothing goes back to the parent button.
  void SaveItemsToParentButton() override {}

  BOOL m_bEnabledInCustomizeMode = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

  CKitColorBar m_wndColorBar;
};
