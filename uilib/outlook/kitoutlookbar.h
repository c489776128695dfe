// CKitOutlookBar: a docking pane whose pages show as page buttons stacked round the active page
// (its tab window is a CKitOutlookWnd). Pages are Outlook bar panes or plain windows (wrapped
// in a CKitOutlookBarDockingPane). It keeps custom pages, panes it made itself, which it saves
// with its state and makes again when the state is loaded. In the 2003 look it takes no docked
// bar and its caption is the active page's label.
#pragma once

#include <vector>

#include "uilib/docking/kitbasetabbedbar.h"

class CKitOutlookBarPane;
class CKitOutlookWnd;

// The tab window's control id inside the bar.
#define ID_KIT_OUTLOOK_TAB_WND 101

class CKitOutlookBar : public CKitBaseTabbedBar {
  DECLARE_DYNCREATE(CKitOutlookBar)
 public:
  CKitOutlookBar();
  ~CKitOutlookBar() override;

  // Creates the bar in a rectangle without gripper. With the resize bit (4) in the library style
  // the bar may dock on every side and docks into its frame; otherwise the frame's dock manager
  // only keeps it. A name, when given, is the bar's name.
  virtual BOOL Create(LPCSTR lpszBarName, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                      DWORD dwControlBarStyle = 4, DWORD dwDockStyle = 0xF000);
  using CKitDockingControlBar::Create;

  BOOL CanBeAttached() override { return FALSE; }
  BOOL CanAcceptBar(const CKitBaseControlBar* pBar) override;
  void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
  int GetDockTargetKind(CPoint point, int nSensitivity) override;
  BOOL FloatTab(CWnd* pBar, int nTabID, KitDockMethod dockMethod, BOOL bHide = FALSE) override;
  BOOL IsCaptionFromActiveTab() const override { return m_bMode2003 || CKitBaseTabbedBar::IsCaptionFromActiveTab(); }
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;

  // Called by the page window when one of its scroll buttons is clicked.
  virtual void OnScroll(BOOL /*bDown*/) {}
  // Asked before the page-switch animation (FALSE: none) and told after every page switch.
  virtual BOOL OnBeforeAnimation(int /*nPage*/) { return TRUE; }
  virtual void OnAfterAnimation(int /*nPage*/) {}

  // Switches the look; the page window is laid out again and, in the 2003 look, the caption
  // shows the active page's label at once.
  void SetMode2003(BOOL bMode2003 = TRUE);
  BOOL IsMode2003() const { return m_bMode2003; }
  // The font of the page buttons and the caption (null: the regular UI font); the page window's
  // buttons and caption take its text's height at once.
  void SetButtonsFont(CFont* pFont);
  CFont* GetButtonsFont() const { return m_pFontButtons; }
  void GetBarName(CString& strName) const { strName = m_strBarName; }
  using CKitBaseTabbedBar::GetBarName;
  CKitOutlookWnd* GetOutlookWnd() const;
  const std::vector<CKitOutlookBarPane*>& GetCustomPages() const { return m_CustomPages; }
  // The page order from before the saved state was applied (tab ids), as the options dialog's
  // Reset restores it; empty until the state is first loaded.
  CArray<int, int>& GetDefaultTabsOrder() { return m_arTabIDs; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CString StateKey(LPCSTR lpszProfileName, int nIndex, UINT uiID) const;

  std::vector<CKitOutlookBarPane*> m_CustomPages;  // owned
  BOOL m_bMode2003 = FALSE;
  CFont* m_pFontButtons = nullptr;
  CString m_strBarName;
};
