// CKitTabbedToolbar: a docking toolbar that holds a tab window instead of buttons. Other
// toolbars are added to it as tabs (they become children of the tab window, not owned by the
// bar), and the bar sizes itself to the largest of them. It docks at the top or the bottom only.
#pragma once

#include "uilib/controls/kittabwnd.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitTabbedToolbar : public CKitToolBar {
  DECLARE_SERIAL(CKitTabbedToolbar)
 public:
  static constexpr UINT kTabWindowID = 101;

  CKitTabbedToolbar() = default;
  ~CKitTabbedToolbar() override;

  // Bit 0 of dwKitStyle gives the bar a gripper.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwKitStyle);
  using CKitToolBar::Create;
  // The toolbar as a tab; FALSE without a tab window.
  virtual BOOL AddToolbarTab(CKitToolBar* pToolBar, BOOL bVisible = TRUE, BOOL bSetActive = FALSE,
                             BOOL bDetachable = TRUE);
  CKitTabWnd* GetTabWindow() const { return m_pTabWnd; }

  void RecalcLayout() override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnNcDestroy();
  DECLARE_MESSAGE_MAP()

  CKitTabWnd* m_pTabWnd = nullptr;
};
