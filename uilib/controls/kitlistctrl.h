// CKitListCtrl: the list control with the library's header attached in report view. A click on
// a column header sorts the rows by that column (Shift adds a column when the header allows
// several), the header shows the sort state, and derived classes give the row order and the
// colours and font of each cell.
#pragma once

#include "platform/controls/cmnwrap.h"
#include "uilib/controls/kitheaderctrl.h"

class CKitListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CKitListCtrl)
 public:
  CKitListCtrl();
  ~CKitListCtrl() override;

  virtual CKitHeaderCtrl& GetSortHeader() { return m_wndHeader; }
  // Marks the column in the header and sorts the rows with CompareRows (negated for a
  // descending sort), showing the wait cursor meanwhile.
  virtual void SortByColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
  // The order of two rows by their item data: 0 in the base (the rows keep their order).
  virtual int CompareRows(LPARAM lParam1, LPARAM lParam2, int iColumn);
  virtual COLORREF GetCellTextColour(int nRow, int nColumn);
  virtual COLORREF GetCellBackColour(int nRow, int nColumn);
  // A font for the cell, or null for the list's own.
  virtual HFONT GetCellFont(int nRow, int nColumn, DWORD_PTR dwData);
  // Subclasses the list's header window into the header member.
  virtual void AttachHeader();

  int GetSortColumn() const { return m_iSortedColumn; }
  BOOL IsAscending() const { return m_bAscending; }

 protected:
  void PreSubclassWindow() override;
  static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  afx_msg void OnSysColorChange();
  afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  CKitHeaderCtrl m_wndHeader;
  int m_iSortedColumn = -1;
  BOOL m_bAscending = TRUE;
  HFONT m_hOldFont = nullptr;
};
