// One cell of a gallery: an item (index 0 and up) or a navigation cell (-1 scroll up, -2 scroll
// down, -3 drop-down). Layouts mark the cells on the edges of the grid. Item cells report their
// clicks to the gallery, which checks them and sends its command; the scroll cells repeat while
// held; the drop-down cell opens the gallery's popup on the press.
#pragma once

#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonPaletteButton;

class CKitRibbonPaletteIcon : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonPaletteIcon)

 public:
  static constexpr int kScrollUp = -1;
  static constexpr int kScrollDown = -2;
  static constexpr int kDropDown = -3;

  // The cell takes the gallery's category.
  explicit CKitRibbonPaletteIcon(CKitRibbonPaletteButton* pOwner = nullptr, int nIndex = 0);

  CString GetToolTipText() const override;
  CString GetDescription() const override;
  CSize GetRegularSize(CDC* pDC) override;
  CSize GetCompactSize(CDC* pDC) override { return GetRegularSize(pDC); }
  CWnd* GetParentWnd() const override;
  BOOL HasValidCommand() const override { return TRUE; }
  BOOL IsAutoRepeatMode(int& nDelay) const override;
  BOOL OnAutoRepeat() override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void OnDraw(CDC* pDC) override;
  // A cell stands for its gallery: the gallery goes into the menu.
  BOOL AddToCustomizeMenu(CKitRibbonButton* pMenu) override;
  UINT GetNotifyID() override;
  BOOL IsIconWithoutPalette() const override;
  void OnLButtonDown(CPoint point) override;
  void OnHighlight(BOOL bHighlight) override;
  void OnClick(CPoint point) override;

  BOOL IsItem() const { return m_nIndex >= 0; }

  int m_nIndex = 0;
  CKitRibbonPaletteButton* m_pOwner = nullptr;
  BOOL m_bIsFirstInRow = FALSE;
  BOOL m_bIsLastInRow = FALSE;
  BOOL m_bIsFirstRow = FALSE;
  BOOL m_bIsLastRow = FALSE;
};
