// CKitPropSheetTab and CKitPropSheetList: the navigation windows of a library property sheet
// in its one-note tab look and its list look. The tab window is the library's tab window
// marked as a dialog control; a tab click asks the sheet to change pages and changes nothing
// when the current page refuses to be left. The list is an owner-drawn list box whose active
// page and hot item are drawn by the visual manager; the hot item follows the mouse.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "uilib/controls/kittabwnd.h"

class CKitPropertySheet;

class CKitPropSheetTab : public CKitTabWnd {
  DECLARE_DYNAMIC(CKitPropSheetTab)
 public:
  CKitPropSheetTab();

  // Page iTab becomes the sheet's active page (when it is not already), then its tab the
  // active tab, and the page window covers the tab window's window area. FALSE when the
  // current page refused to be left or iTab is no page's index.
  BOOL SetActiveTab(int iTab) override;
  // Only the tab follows: the sheet has changed pages already.
  void SyncActiveTab(int iTab);
  // Adds the page's tab without asking the sheet to change pages.
  void AddPageTab(CWnd* pPage, LPCSTR lpszLabel, UINT uiImage);

  CKitPropertySheet* m_pParent = nullptr;

 protected:
  BOOL m_bSyncing = FALSE;
};

class CKitPropSheetList : public CListBox {
  DECLARE_DYNAMIC(CKitPropSheetList)
 public:
  CKitPropSheetList() = default;

  int GetHotItem() const { return m_nHotItem; }

  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

  CKitPropertySheet* m_pParent = nullptr;

 protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

  void InvalidateItem(int nItem);

  int m_nHotItem = -1;
  BOOL m_bTracked = FALSE;
};
