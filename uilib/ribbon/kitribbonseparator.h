// A thin line between items of a panel (vertical), a popup menu (horizontal) or the quick
// access toolbar. It is never a tab stop and always reports 4 x 4.
#pragma once

#include "uilib/ribbon/kitbaseribbonelement.h"

class CKitRibbonSeparator : public CKitBaseRibbonElement {
  DECLARE_DYNCREATE(CKitRibbonSeparator)

 public:
  explicit CKitRibbonSeparator(BOOL bIsHoriz = FALSE) : m_bIsHoriz(bIsHoriz) {}

  CSize GetRegularSize(CDC* /*pDC*/) override { return CSize(4, 4); }
  BOOL IsSeparator() const override { return TRUE; }
  BOOL IsTabStop() const override { return FALSE; }
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  // A row of a blank and "<Separator>".
  int AddToListBox(CListBox* pList, BOOL bDeep) override;
  void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                    BOOL bHighlighted) override;
  void OnDraw(CDC* pDC) override;

  BOOL IsHorizontal() const { return m_bIsHoriz; }

  BOOL m_bIsHoriz = FALSE;
};
