// CKitPropertySheet: the library's modal property sheet. Over the framework's sheet it offers
// navigation looks in place of the standard tab strip, keeps the navigation in step with the
// active page, and embeds the dialog companion for popup menus opened from its pages.
//
// Looks: 0 the standard tab strip; 1 an Outlook bar of large buttons at the left; 2 a tree at
// the left; 3 the library's tab window in one-note style where the standard strip was; 4 an
// owner-drawn list at the left. Looks 1, 2 and 4 widen the sheet by the navigation width and
// right-align its buttons; look 3 keeps the sheet's size. The Outlook bar comes from the library
// above this one (through CKitPropSheetOutlookNav): in a program without it look 1 falls back
// to look 0. SetLook comes before DoModal: the navigation is made once, when the sheet starts;
// pages added later get their item at once.
#pragma once

#include "platform/app/propsheet.h"
#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/controls/kitpropsheetoutlooknav.h"
#include "uilib/controls/kitpropsheettab.h"

class CKitPropertyPage;

class CKitPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CKitPropertySheet)
  friend class CKitPropertyPage;
  friend class CKitPropSheetList;

 public:
  enum PropSheetLook {
    PropSheetLook_Tabs = 0,
    PropSheetLook_OutlookBar = 1,
    PropSheetLook_Tree = 2,
    PropSheetLook_OneNoteTabs = 3,
    PropSheetLook_List = 4,
  };
  // Control ids of the navigation windows.
  static constexpr UINT kTreeId = 101;
  static constexpr UINT kTabId = 102;
  static constexpr UINT kListId = 103;
  // The Outlook bar's control id.
  static constexpr UINT kOutlookBarId = 59392;
  // Posted after a page change: the Outlook look checks the page's button, the list redraws.
  static constexpr UINT kMsgAfterActivatePage = 2025;

  CKitPropertySheet();
  explicit CKitPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CKitPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CKitPropertySheet() override;

  void SetLook(int nLook, int nNavControlWidth = 100);
  int GetLook() const { return m_nLook; }
  int GetNavigationWidth() const { return m_nNavControlWidth; }
  int GetHeaderHeight() const { return m_nHeaderHeight; }
  // The framework's AddPage; with the sheet up, the page's navigation item too.
  void AddPage(CPropertyPage* pPage);

  CKitPropSheetTab& GetTab() { return m_wndTab; }
  CTreeCtrl& GetPageTree() { return m_wndTree; }
  CKitPropSheetList& GetPageList() { return m_wndList; }
  // The Outlook look's bar and buttons; null in the other looks and before the sheet starts.
  CKitPropSheetOutlookNav* GetOutlookNav() { return m_pOutlookNav.get(); }
  int GetActiveOutlookButton() const { return m_nActiveOutlookButton; }
  CKitDlgImpl& GetImpl() { return m_Impl; }
  void SetActiveMenu(CWnd* pMenu) { m_Impl.SetActiveMenu(pMenu); }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Own operations, in slot order ----
  // The page became active (its OnSetActive): the navigation follows.
  virtual void OnActivatePage(CPropertyPage* pPage);
  // Makes the navigation window of the look; null for the standard strip.
  virtual CWnd* InitNavigationControl();
  virtual BOOL OnRemoveTreePage(CPropertyPage* pPage);
  // Draws a page's header band (none is reserved in this library).
  virtual void OnDrawPageHeader(CDC* /*pDC*/, int /*nPage*/, CRect /*rectHeader*/) {}

 protected:
  void CommonInit();
  void AddPageToNavigation(int nTab);

  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
  afx_msg void OnSysColorChange();
  afx_msg LRESULT OnAfterActivatePage(WPARAM, LPARAM);
  afx_msg void OnSelectTree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelectList();
  DECLARE_MESSAGE_MAP()

  int m_nLook = PropSheetLook_Tabs;
  std::unique_ptr<CKitPropSheetOutlookNav> m_pOutlookNav;
  CKitPropSheetTab m_wndTab;
  CTreeCtrl m_wndTree;
  CKitPropSheetList m_wndList;
  int m_nNavControlWidth = 100;
  int m_nActiveOutlookButton = -1;
  CImageList m_Icons;  // never filled here: navigation items carry no images
  BOOL m_bIconsAlphaBlend = FALSE;
  int m_nHeaderHeight = 0;
  BOOL m_bIsInSelectTree = FALSE;
  CKitDlgImpl m_Impl;
};
