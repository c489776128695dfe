// The button that stands for a whole panel while its category has no room for the panel's
// items: it shows the panel's icon and name, and a click, a press or its key tip drops the
// panel down as a popup. Its label keeps its ampersands; its arrow sits under the label.
#pragma once

#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonDefaultPanelButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonDefaultPanelButton)

 public:
  explicit CKitRibbonDefaultPanelButton(CKitLookRibbonPanel* pPanel = nullptr, HICON hPanelIcon = nullptr)
      : m_hPanelIcon(hPanelIcon), m_pPanel(pPanel) {}

  CString GetToolTipText() const override;
  // 16 x 16, scaled by the global image factor.
  CSize GetImageSize(BOOL bSmall) const override;
  void DrawImage(CDC* pDC, BOOL bSmall, CRect rectImage) override;
  void OnShowPopupMenu() override;
  BOOL HasValidCommand() const override { return TRUE; }
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                    BOOL bHighlighted) override;
  void OnDraw(CDC* pDC) override;
  BOOL OnKey(BOOL bIsMenuKey) override;
  void OnLButtonDown(CPoint point) override;
  BOOL IsDefaultPanelButton() const override { return TRUE; }
  void OnClick(CPoint /*point*/) override { OnShowPopupMenu(); }
  BOOL IsAvailable() const override { return TRUE; }

  // The look's drawing of the button off the quick access toolbar: the image 10 pixels below
  // the top, the label and arrow under it.
  void DrawDefault(CDC* pDC) override;
  void DrawImage(CDC* pDC, CRect rectImage) override { DrawImage(pDC, TRUE, rectImage); }

  // The panel's icon, given to the panel's constructor; never destroyed by the button.
  HICON m_hPanelIcon = nullptr;
  CKitLookRibbonPanel* m_pPanel = nullptr;
};
