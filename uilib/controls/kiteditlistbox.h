// CKitEditListBox and CKitEditListEdit: the editable list on a report list view (one column,
// no header, single selection, labels edited in place) and its in-place edit, a library edit
// with an optional browse button. A second click on the selected entry, F2 or Space edits it;
// a double click on empty space makes a new entry.
#pragma once

#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kitedit.h"
#include "uilib/controls/kiteditlistbase.h"

class CKitEditListBox;

class CKitEditListEdit : public CKitEdit {
  DECLARE_DYNAMIC(CKitEditListEdit)
 public:
  CKitEditListEdit() = default;

  void BindToList(CKitEditListBox* pParentList, BOOL bInPlaceEdit);
  BOOL IsInPlaceEdit() const { return m_bInPlaceEdit; }
  void RunBrowseAction() override;

 protected:
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  DECLARE_MESSAGE_MAP()

  BOOL m_bInPlaceEdit = FALSE;
  CKitEditListBox* m_pParentList = nullptr;
};

class CKitEditListBox : public CKitEditListBase {
  DECLARE_DYNAMIC(CKitEditListBox)
 public:
  CKitEditListBox();
  ~CKitEditListBox() override;

  int InsertEntry(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
  BOOL DeleteEntry(int iIndex) override;
  int GetEntryCount() const override;
  int GetSelectedEntry() const override;
  void SelectEntry(int iItem) override;
  CString GetEntryText(int iIndex) const override;
  void SetEntryText(int iIndex, const CString& strText) override;
  DWORD_PTR GetEntryData(int iIndex) const override;
  void SetEntryData(int iIndex, DWORD_PTR dwData) override;
  BOOL BeginEntryEdit(int iIndex) override;
  HWND GetListWindow() const override { return m_pWndList != nullptr ? m_pWndList->GetSafeHwnd() : nullptr; }
  void CreateListControl() override;
  void FitListColumn() override;

  CListCtrl* GetListCtrl() const { return m_pWndList; }
  CKitEditListEdit& GetInPlaceEdit() { return m_wndEdit; }
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void EndEdit(LPCSTR lpszText);
  // A key pressed in the list: the caption button of that shortcut, else OnListKey.
  void HandleListKey(UINT uiKey, UINT uiModifiers);

  CListCtrl* m_pWndList = nullptr;
  CPoint m_ptClick{-1, -1};
  CKitEditListEdit m_wndEdit;
  int m_nEditedEntry = -1;
};
