// A text in a panel that cannot be clicked or focused, or a bold caption row in a menu-mode
// popup. A multi-line label wraps beside large images and is never shrunk by panel layout.
#pragma once

#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonLabel : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonLabel)

 public:
  explicit CKitRibbonLabel(LPCSTR lpszText = nullptr, BOOL bIsMultiLine = FALSE);

  CSize GetRegularSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
  CSize GetCompactSize(CDC* pDC) override { return GetIntermediateSize(pDC); }
  CSize GetIntermediateSize(CDC* pDC) override;
  BOOL IsTabStop() const override { return FALSE; }
  void OnAfterChangeRect(CDC* pDC) override { CKitBaseRibbonElement::OnAfterChangeRect(pDC); }
  BOOL HasValidCommand() const override { return FALSE; }
  int AddToListBox(CListBox* /*pList*/, BOOL /*bDeep*/) override { return -1; }
  void OnDraw(CDC* pDC) override;
  void OnCalcTextSize(CDC* pDC) override;
  void OnLButtonUp(CPoint /*point*/) override {}

  BOOL IsMultiLine() const { return m_bIsAlwaysLarge; }
};
