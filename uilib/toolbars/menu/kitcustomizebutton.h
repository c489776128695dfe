// CCustomizeButton: the small chevron a toolbar keeps as its last button. It shows the glyph of
// the customize command and, while the toolbar is too short for all its buttons, a second glyph
// telling that buttons are hidden; the toolbar's layout fills its list of hidden buttons (not
// owned) in toolbar order. Clicking it opens a popup menu that lists the hidden buttons, so
// that they can still be used, and ends with the customize items ("Add or Remove Buttons" with
// one entry per toolbar of the row, the rows item of a sibling pair); a hidden button chosen in
// that menu runs through InvokeHiddenButton. It takes no room on a floating toolbar and is
// never stored with the toolbar's buttons. The toolbar reaches it as a CKitToolbarChevron.
#pragma once

#include "platform/core/collections.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

class CKitToolBar;

class CCustomizeButton : public CKitToolbarMenuButton, public CKitToolbarChevron {
  DECLARE_SERIAL(CCustomizeButton)
 public:
  CCustomizeButton();
  CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText);

  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  BOOL CanBeStored() const override { return FALSE; }
  BOOL CanBeStretched() const override { return FALSE; }
  void OnCancelMode() override;
  BOOL IsEditable() override { return FALSE; }
  CKitPopupMenu* CreatePopupMenu() override;
  BOOL IsEmptyMenuAllowed() const override { return TRUE; }
  BOOL IsCustomizeButton() override { return TRUE; }

  // Runs the hidden button that the item chosen in the chevron's menu stands for; pMenuBar is
  // the menu's item bar and pItem its chosen item. FALSE when the item is not on the bar or
  // stands for no hidden button.
  virtual BOOL InvokeHiddenButton(CWnd* pMenuBar, CKitToolbarButton* pItem);

  // The items the chevron's menu starts with, one per hidden button, as new menu items the
  // caller owns (a separator is an item with id 0 and the separator style): leading separators
  // are left out, a separator that is the last hidden button ends the list, every item shows
  // its text, and an item without text (or standing for a combo box button) takes the tooltip
  // part of its command's prompt string. FALSE (and no items) while the toolbars are being
  // customized, when the chevron opens no menu.
  BOOL GetHiddenButtonItems(CObList& lstItems) const;

  // What the "Add or Remove Buttons" submenu (string 17018) is made of, when the toolbar
  // allows it: one entry per toolbar (for a toolbar docked in a row, every visible library
  // toolbar of that row that has a chevron, else the toolbar alone), in row order.
  void GetAddRemoveToolbars(CObList& lstToolbars) const;
  // The text of a toolbar's entry: its window text trimmed, "<Untitled>" (16104) when empty.
  static CString GetToolbarEntryText(CKitToolBar* pToolBar);
  // The text of the rows item placed before the submenu ("S&how Buttons on One Row", 17027, or
  // "S&how Buttons on Two Rows", 17028, when the pair already shares a row); FALSE when the
  // toolbar has no sibling on its dock bar and the menu has no rows item.
  BOOL GetRowsItemText(CString& strText) const;

  // ---- The chevron as the toolbar sees it ----
  int GetCustomizeCmdId() const override { return m_iCustomizeCmdId; }
  void SetCustomizeCmdId(int iCmd) override { m_iCustomizeCmdId = iCmd; }
  const CString& GetCustomizeText() const override { return m_strCustomizeText; }
  void SetCustomizeText(const CString& str) override { m_strCustomizeText = str; }
  CObList& GetInvisibleButtons() override { return m_lstInvisible; }
  const CObList& GetInvisibleButtons() const { return m_lstInvisible; }
  void SetCollapsed(BOOL bEmpty) override { m_bIsEmpty = bEmpty; }
  BOOL IsCollapsed() const override { return m_bIsEmpty; }

  CKitToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }
  BOOL IsDefaultDraw() const { return m_bDefaultDraw; }
  void SetDefaultDraw(BOOL bDefault) { m_bDefaultDraw = bDefault; }
  void SetExtraSize(int cx, int cy) { m_sizeExtra = CSize(cx, cy); }
  CSize GetExtraSize() const override { return m_sizeExtra; }
  BOOL IsPipeStyle() const { return m_bIsPipeStyle; }
  void SetPipeStyle(BOOL bOn) { m_bIsPipeStyle = bOn; }
  BOOL IsOnRebar() const { return m_bOnRebar; }
  BOOL IsMenuRightAlign() const { return m_bMenuRightAlign; }
  void SetMenuRightAlign(BOOL bOn) { m_bMenuRightAlign = bOn; }

  // The chevron's extent across its bar: twice the look's customize-button margin plus the
  // menu glyph (twice as large with large icons).
  static int GetChevronSize();

 protected:
  int m_iCustomizeCmdId = 0;
  CString m_strCustomizeText;
  CKitToolBar* m_pWndParentToolbar = nullptr;  // not owned
  BOOL m_bIsEmpty = FALSE;
  BOOL m_bDefaultDraw = TRUE;
  CSize m_sizeExtra{0, 0};
  BOOL m_bIsPipeStyle = TRUE;
  BOOL m_bOnRebar = FALSE;
  BOOL m_bMenuRightAlign = TRUE;
  CObList m_lstInvisible;  // not owned
};
