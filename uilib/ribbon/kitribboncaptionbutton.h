// A minimise, restore or close button of a maximised MDI child, shown at the right end of the
// ribbon bar's tab row. A click posts its system command to the child it targets (to the
// bar's frame when it targets none).
#pragma once

#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonCaptionButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonCaptionButton)

 public:
  CKitRibbonCaptionButton(UINT uiCmd = 0, HWND hwndTarget = nullptr);
  ~CKitRibbonCaptionButton() override = default;

  CSize GetRegularSize(CDC* pDC) override;
  CSize GetCompactSize(CDC* pDC) override;
  int AddToListBox(CListBox* /*pList*/, BOOL /*bDeep*/) override { return -1; }
  void OnDraw(CDC* pDC) override;
  BOOL HasNoParentRibbonBar() const override { return FALSE; }
  void OnLButtonUp(CPoint point) override;

  HWND GetTargetWnd() const { return m_hwndTarget; }
  void SetTargetWnd(HWND hwnd) { m_hwndTarget = hwnd; }

 protected:
  HWND m_hwndTarget = nullptr;
};
