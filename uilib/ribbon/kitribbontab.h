// A category's tab in the ribbon bar's tab row: it shows the category's name, makes its
// category the active one on a click or its key tip, and minimises or restores the ribbon on a
// double click of the active tab.
#pragma once

#include "uilib/ribbon/kitbaseribbonelement.h"

class CKitRibbonTab : public CKitBaseRibbonElement {
 public:
  CKitRibbonTab() = default;
  ~CKitRibbonTab() override = default;

  CString GetToolTipText() const override;
  CSize GetRegularSize(CDC* /*pDC*/) override { return CSize(0, 0); }
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void OnDraw(CDC* pDC) override;
  CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
  BOOL OnKey(BOOL bIsMenuKey) override;
  BOOL HasNoParentRibbonBar() const override { return FALSE; }
  void OnLButtonDown(CPoint point) override;
  void OnLButtonDblClk(CPoint point) override;

  // The looks draw the tab focused while its category is active, the bar has the keyboard
  // focus and shows key tips, and nothing of the bar is dropped down.
  BOOL IsKeyboardNavigationActive() const;

  BOOL m_bShowToolTip = FALSE;
  int m_nTabValue1 = 0;
  int m_nTabValue2 = 0;

 protected:
  // The rectangle the name is written in.
  CRect TextRect(CDC* pDC) const;
};
