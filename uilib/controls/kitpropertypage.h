// CKitPropertyPage: the library's property page. Over the framework's page it embeds the dialog
// companion (popup menus opened from the page close on clicks and keys outside them, as in a
// library dialog) and tells its library sheet when it becomes active, so that the sheet's
// navigation (tab window, tree or list) follows the page.
#pragma once

#include "platform/app/propsheet.h"
#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kitdlgimpl.h"

class CKitPropertySheet;

class CKitPropertyPage : public CPropertyPage {
  DECLARE_DYNCREATE(CKitPropertyPage)
  friend class CKitPropertySheet;

 public:
  CKitPropertyPage();
  explicit CKitPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  ~CKitPropertyPage() override;

  // The popup menu opened over the page (null: it closed).
  void SetActiveMenu(CWnd* pMenu) { m_Impl.SetActiveMenu(pMenu); }
  CKitDlgImpl& GetImpl() { return m_Impl; }
  // The page's item in the sheet's tree (tree look), or null.
  HTREEITEM GetTreeItem() const { return m_hTreeNode; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The library sheet the page is in, or null.
  CKitPropertySheet* GetKitSheet() const;

  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg BOOL OnNcActivate(BOOL bActive);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  CKitDlgImpl m_Impl;
  CObject* m_pCategory = nullptr;  // pages are never grouped here
  int m_nIcon = -1;
  int m_nSelIconNum = -1;
  HTREEITEM m_hTreeNode = nullptr;
};
