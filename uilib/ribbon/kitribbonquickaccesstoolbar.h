// The quick access toolbar: the short row of image-only commands that the ribbon bar shows in
// its caption row or below the ribbon. It holds copies of ribbon elements and ends with its
// customize button. Commands that do not fit are hidden and collected by the customize button,
// which drops them down in a one-row popup; with nothing hidden the button asks the ribbon bar
// for the toolbar's customisation menu. Every command gets a numeric or letter key tip.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonbuttonsgroup.h"

class CKitRibbonQuickAccessCustomizeButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonQuickAccessCustomizeButton)

 public:
  // The text of the "More Buttons" string.
  static constexpr UINT kMoreButtonsText = 16026;

  CKitRibbonQuickAccessCustomizeButton();

  CString GetToolTipText() const override;
  CSize GetCompactSize(CDC* pDC) override;
  CSize GetRegularSize(CDC* pDC) override { return GetCompactSize(pDC); }
  CSize GetImageSize(BOOL bSmall) const override;
  BOOL HasMenu() const override { return TRUE; }
  void OnShowPopupMenu() override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void OnDraw(CDC* pDC) override;
  CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
  BOOL OnKey(BOOL bIsMenuKey) override;
  void OnLButtonDown(CPoint point) override;

  // The glyph drawn: the down arrow with nothing hidden, else the chevron.
  int GetGlyph() const;

  // The toolbar's commands that did not fit, then this button (not on a toolbar in a popup);
  // not owned.
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_lstInvisibleButtons;
  CString m_strMoreButtonsToolTip;
};

class CKitRibbonQuickAccessToolbar : public CKitRibbonButtonsGroup {
  DECLARE_DYNCREATE(CKitRibbonQuickAccessToolbar)

 public:
  // The host's record of the default commands; nothing here reads or fills it.
  struct DefaultState {
    CArray<UINT, UINT> m_arCommands;
    CArray<int, int> m_arValues;
  };

  // An empty toolbar: only its customize button.
  CKitRibbonQuickAccessToolbar();
  ~CKitRibbonQuickAccessToolbar() override;

  CSize GetRegularSize(CDC* pDC) override;
  void OnAfterChangeRect(CDC* pDC) override;
  BOOL IsQuickAccessToolbar() const override { return TRUE; }

  // A copy of the element joins the commands, before the customize button (owned).
  void Add(CKitBaseRibbonElement* pElem);
  // "1" to "9", "09" down to "01", "0a" to "0z", then none, by position.
  void SetKeyTips();
  static CString KeyTipForIndex(int nIndex);
  void RebuildHiddenElements();
  CKitRibbonQuickAccessCustomizeButton* GetCustomizeButton() const;
  const CRect& GetCommandsRect() const { return m_rectCommands; }

  DefaultState m_DefaultState;
  CRect m_rectCommands;
};
