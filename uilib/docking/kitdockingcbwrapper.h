// CKitDockingCBWrapper: a docking pane whose whole client area is one other window, a plain
// child window or a control bar shown inside a pane (as a tab of a tabbed bar, say). The pane
// adopts the window, keeps it sized to its client area, docks where the wrapped bar may (any
// side for a window that is no bar) and saves its caption along with its docking state.
#pragma once

#include "uilib/docking/kitdockingcontrolbar.h"

class CKitDockingCBWrapper : public CKitDockingControlBar {
  DECLARE_DYNCREATE(CKitDockingCBWrapper)
 public:
  CKitDockingCBWrapper() = default;
  ~CKitDockingCBWrapper() override;

  // Stored under "<profile>ZADControlBars\KitDockingCBWrapper-<index>" (the extra id, when
  // given, follows the decimal index in hexadecimal without a separator): "BarName" holds the
  // caption. Index -1: the pane's control id; extra id -1: none.
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;

  // Makes the window the pane's content (re-parented to the pane, not owned); answers 1.
  virtual BOOL SetWrappedWnd(CWnd* pWnd);
  virtual CWnd* GetWrappedWnd() const { return m_pWnd; }

  // The registry section of the pane's state for the index and extra id.
  static CString StateSection(LPCSTR lpszProfileName, int nIndex, UINT uiID);

  CRect m_rectDefault{30, 30, 180, 180};     // used when the pane is created without a rectangle
  DWORD m_dwDefaultAlignment = CBRS_ALIGN_ANY;  // sides enabled for a wrapped window that is no bar

 protected:
  CWnd* m_pWnd = nullptr;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};
