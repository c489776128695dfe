// CKitHeaderCtrl: the column header of the UI library's list controls. It paints itself through
// the look (background, item borders, sort arrows) into a memory DC, tracks the item under the
// mouse, and keeps which columns are sorted and in which direction (1 ascending, -1
// descending). The list control calls SetSortColumn and GetColumnState when it sorts.
#pragma once

#include "platform/app/wnd.h"
#include "platform/controls/cmnwrap.h"
#include "platform/core/collections.h"
#include "uilib/base/kitvisualmanager.h"

class CDC;

class CKitHeaderCtrl : public CHeaderCtrl, public CKitLookHeader {
  DECLARE_DYNAMIC(CKitHeaderCtrl)
 public:
  CKitHeaderCtrl();
  ~CKitHeaderCtrl() override;

  // A negative column clears every mark. Otherwise the other marks are cleared first unless
  // bAdd is set and multiple sort is allowed; then the column is marked and the control
  // redrawn.
  void SetSortColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
  void RemoveSortColumn(int iColumn);
  // 1 ascending, -1 descending, 0 not sorted.
  int GetColumnState(int iColumn) const;
  // The sorted column (-1 for none); with several, the one marked with the lowest index.
  int GetSortColumn() const;
  BOOL IsAscending() const;
  void EnableMultipleSort(BOOL bEnable = TRUE);
  BOOL IsMultipleSort() const { return m_bMultipleSort; }
  BOOL IsDialogControl() override { return m_bIsDlgControl; }
  int GetHotItem() const { return m_nHighlightedItem; }

  virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
  virtual void OnFillBackground(CDC* pDC);
  virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);

 protected:
  void PreSubclassWindow() override;
  void CommonInit();
  CFont* SelectFont(CDC* pDC);

  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCancelMode();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  CMap<int, int, int, int> m_mapColumnsStatus{10};
  BOOL m_bIsMousePressed = FALSE;
  BOOL m_bMultipleSort = FALSE;
  BOOL m_bAscending = TRUE;
  int m_nHighlightedItem = -1;
  BOOL m_bTracked = FALSE;
  BOOL m_bIsDlgControl = FALSE;
  HFONT m_hFont = nullptr;
};
