// CKitCustomizeMenuButton: an item of the "Add or Remove Buttons" submenu of a toolbar's
// chevron. Each item stands for one button of the toolbar being customised (by its index on
// the bar) and draws a check mark while that button is shown; choosing it shows or hides the
// button at once (with the separator right after it) while the menu stays open, or puts back a
// button of the toolbar's original layout that the user removed. Two special items: the reset
// item (index 17016) asks the toolbar to reset itself and is disabled for a user-defined
// toolbar; the rows item puts the toolbar and its sibling on one row or on two. While the
// toolbar lays itself out again the outermost popup menu hides, and it shows again without
// taking the activation.
#pragma once

#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitToolBar;

class CKitCustomizeMenuButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CKitCustomizeMenuButton)
 public:
  static constexpr UINT kResetItemIndex = 17016;

  CKitCustomizeMenuButton();
  CKitCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText = nullptr, BOOL bUserButton = FALSE);

  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  // Chosen in its menu: TRUE when the menu is to stay open.
  BOOL OnClickMenuItem() override;
  virtual void DrawVisibilityCheck(CDC* pDC, CRect rectCheck, BOOL bHighlight);

  // The index of the represented button on the customised toolbar (or kResetItemIndex),
  // whether that button is on the bar, and whether restoring it also restores the separator
  // after it.
  void SetItemIndex(UINT uiIndex, BOOL bExists = TRUE, BOOL bAddSeparator = FALSE);
  UINT GetItemIndex() const { return m_uiIndex; }
  BOOL IsShown() const { return m_bShow; }
  BOOL IsSeparatorItem() const { return m_bSeparator; }
  void SetSeparatorItem(BOOL bOn = TRUE) { m_bSeparator = bOn; }
  BOOL IsExisting() const { return m_bExist; }
  BOOL IsItemEnabled() const { return m_bIsEnabled; }
  BOOL IsRowsItem() const { return m_bRowsItem; }
  void SetRowsItem(BOOL bOn = TRUE) { m_bRowsItem = bOn; }

  // The toolbar being customised (process-wide; the chevron sets it before it adds the rows
  // item, the frame's quick-customize pane when it fills the submenu).
  static void SetCustomizedToolbar(CKitToolBar* pToolBar) { s_pCustomizedToolbar = pToolBar; }
  static CKitToolBar* GetCustomizedToolbar() { return s_pCustomizedToolbar; }
  // The frame's answer whether a toolbar control id lies in its user-defined toolbar range;
  // the frame implementation installs it (none: no toolbar is user-defined).
  static BOOL (*s_pfnIsUserToolbarId)(UINT nID);
  // The registered message the reset item posts to the customised toolbar.
  static UINT GetResetPromptMessage();

 protected:
  // Relays the toolbar out and repaints it, its frame and this item's bar.
  void RelayoutToolbar();

  UINT m_uiIndex = (UINT)-1;
  BOOL m_bShow = FALSE;
  BOOL m_bSeparator = FALSE;
  BOOL m_bExist = FALSE;
  BOOL m_bAddSpr = FALSE;
  BOOL m_bIsEnabled = TRUE;
  BOOL m_bRowsItem = FALSE;

  static CKitToolBar* s_pCustomizedToolbar;
};
