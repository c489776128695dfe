// The ribbon's gallery: a set of item cells in rows and columns. In its gallery form it shows
// as many rows as fit inside its own rectangle on the ribbon, with a column of three navigation
// cells at its right edge (a row up, a row down, drop the whole gallery down); in its button
// form (on the quick access toolbar, in a toolbar row, in a buttons group, reduced by the
// panel's layout, or asked for) it is a button whose drop-down is the gallery. The drop-down is
// a ribbon popup laid out as a gallery, with the gallery's own sub-items above or below the
// items. Clicking an item checks it, remembers it for the gallery's id for the rest of the
// process, and sends the gallery's command.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/ribbon/kitribbonbutton.h"

class CKitRibbonPanelMenuBar;
class CKitRibbonPaletteIcon;

class CKitRibbonPaletteButton : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonPaletteButton)

 public:
  CKitRibbonPaletteButton();
  ~CKitRibbonPaletteButton() override;

  // ---- Overrides of the button ----
  CSize GetRegularSize(CDC* pDC) override;
  CSize GetCompactSize(CDC* pDC) override;
  BOOL SetInitialMode(BOOL bPreferSmall = FALSE) override;
  // A gallery that may show its items is measured large: its items are its large form, even
  // without a large image of its own.
  BOOL HasLargeMode() const override;
  void OnAfterChangeRect(CDC* pDC) override;
  CKitBaseRibbonElement* HitTest(CPoint point) override;
  BOOL HasMenu() const override { return m_nItemCount > 0; }
  void OnShowPopupMenu() override;
  UINT GetID() const override;
  void SetParentCategory(CKitRibbonCategory* pCategory) override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void OnDraw(CDC* pDC) override;
  BOOL CanReduceSize() const override { return !m_bButtonMode && !m_bReducedToButton; }
  void ReduceSize() override;
  CKitBaseRibbonElement* GetPressed() override;
  CKitBaseRibbonElement* GetDroppedDown() override;
  CKitBaseRibbonElement* GetHighlighted() override;
  CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
  BOOL OnKey(BOOL bIsMenuKey) override;
  void OnRTLChanged(BOOL bIsRTL) override;
  void OnEnable(BOOL bEnable) override;

  // ---- Operations the gallery adds ----
  // Forgets the remembered choice and every item, cell, group and tooltip.
  virtual void Clear();
  // A cell was clicked (or repeats): scrolls for a navigation cell, checks an item.
  virtual void OnClickPaletteIcon(CKitRibbonPaletteIcon* pIcon);
  // The item size: the pictures' size, grown by half the image scale's excess when scaling is on.
  virtual CSize GetIconSize() const;
  virtual CString GetIconToolTip(const CKitRibbonPaletteIcon* pIcon) const;
  virtual CString GetIconDescription(const CKitRibbonPaletteIcon* pIcon) const;
  // A row of the drop-down that is not an item was clicked; TRUE when the gallery handled it.
  virtual BOOL OnClickPaletteSubItem(CKitBaseRibbonElement* /*pElement*/, CKitRibbonPanelMenuBar* /*pMenuBar*/) {
    return FALSE;
  }
  virtual BOOL HasMenuLookIcons() const { return FALSE; }
  virtual int GetGroupOffset() const { return 0; }
  // Draws item nIndex in rect (nothing for owner-drawn items).
  virtual void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CKitRibbonPaletteIcon* pIcon,
                                 COLORREF clrText);
  virtual BOOL IsUndoList() const { return FALSE; }

  // ---- Items, groups and the remembered choice ----
  // Owner-drawn items only: a group of nItems with its caption.
  void AddGroup(LPCSTR lpszGroupName, int nItems);
  // Checks item nIndex (counting items only) and remembers it for the gallery's id.
  void SelectItem(int nItemIndex);
  int GetSelectedItem() const { return m_nSelectedIndex; }
  // The item last chosen in any gallery with the id; -1 for none.
  static int GetRememberedSelection(UINT uiID);
  // The item goes above (bOnTop) or below the items of the drop-down; nIndex -1 appends.
  void AddPaletteSubItem(CKitRibbonButton* pSubItem, int nIndex = -1, BOOL bOnTop = FALSE);
  // The sub-items, then the item cells (group captions included, navigation cells not).
  void GetMenuElements(CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arElements);
  // The gallery popup's scroll step.
  int GetRowHeight() const;
  void SetNotifyPaletteID(BOOL bSet);
  void RedrawIcons();
  // The gallery form: shown in the ribbon's rows, not as a button.
  BOOL IsGalleryForm() const;
  // The id the choice is remembered under.
  UINT GetPaletteKey() const { return m_nPaletteID != 0 ? m_nPaletteID : m_nID; }
  int GetIconCount() const { return (int)m_arIcons.GetSize(); }
  CKitBaseRibbonElement* GetIcon(int nIndex) const { return m_arIcons[nIndex]; }
  // The cell margin: none for small items, else 4 on each side.
  int GetCellMargin() const { return m_bSmallIcons ? 0 : 4; }

  void CreateIcons();
  void RemoveAllIcons();
  void RepositionIcons();

  // Fields in declaration order; the host sets the items and options by plain assignment.
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_arIcons;
  CStringArray m_arGroupNames;
  CArray<int, int> m_arGroupStarts;
  UINT m_nPaletteID = 0;
  BOOL m_bButtonMode = FALSE;
  BOOL m_bNotifyPaletteID = FALSE;
  CKitToolBarImages m_Images;
  int m_nColumns = 0;
  int m_nIconsInRow = 6;
  int m_nVisibleRows = 0;
  BOOL m_bSmallIcons = FALSE;
  int m_nScrollRow = 0;
  int m_nMaxScrollRow = 0;
  int m_nSelectedIndex = 0;
  BOOL m_bMenuResizable = FALSE;
  BOOL m_bMenuResizeVertOnly = FALSE;
  int m_nMenuColumns = -1;
  CStringArray m_arItemToolTips;
  BOOL m_bOwnerDrawItems = FALSE;
  BOOL m_bDrawItemFrames = TRUE;
  int m_nItemCount = 0;
  BOOL m_bReducedToButton = FALSE;
  BOOL m_bRestoreColumns = FALSE;

 protected:
  // The button-face colour the faded copies of the pictures were made for.
  COLORREF m_clrImagesFace = (COLORREF)-1;
};
