// The ribbon's undo button: a split button whose command part runs its command with no
// selection and whose drop-down lists the actions that can be undone, one per row. Moving down
// the rows selects every action from the top to the row under the mouse; the label row under
// the list tells how many will be undone, or reads the cancel text when none is selected, and a
// click on it closes the list without a command. CKitRibbonUndoLabel is that label.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"

class CKitRibbonPanelMenuBar;

class CKitRibbonUndoLabel : public CKitRibbonButton {
  DECLARE_DYNCREATE(CKitRibbonUndoLabel)

 public:
  explicit CKitRibbonUndoLabel(LPCSTR lpszText = "");
  BOOL IsTabStop() const override { return FALSE; }
  // The text on one line, 5 pixels in from both sides, vertically centred.
  void OnDraw(CDC* pDC) override;
};

class CKitRibbonUndoButton : public CKitRibbonPaletteButton {
  DECLARE_DYNCREATE(CKitRibbonUndoButton)

 public:
  // The library's texts of the label.
  static constexpr UINT kCancelTextId = 17101;
  static constexpr UINT kUndoManyTextId = 17102;
  static constexpr UINT kUndoOneTextId = 17103;

  CKitRibbonUndoButton();
  CKitRibbonUndoButton(UINT nID, LPCSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1);
  ~CKitRibbonUndoButton() override;

  BOOL HasMenu() const override { return TRUE; }
  BOOL IsUndoList() const override { return TRUE; }
  void OnShowPopupMenu() override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  LRESULT NotifyHighlightListItem(int nIndex) override;
  void OnClick(CPoint point) override;
  // The size of a row's text area as measured (0 x 0 until the first drop-down).
  CSize GetIconSize() const override { return m_sizeItem; }
  // A click on the label closes the list and sends nothing (TRUE); other items are not its.
  BOOL OnClickPaletteSubItem(CKitBaseRibbonElement* pElement, CKitRibbonPanelMenuBar* pMenuBar) override;
  // A row: its background and border highlighted while it lies above or on the row under the
  // mouse, and its action's name.
  void OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CKitRibbonPaletteIcon* pIcon,
                         COLORREF clrText) override;

  // The actions that can be undone, the latest first: one row each. A new list is measured
  // again at the next drop-down.
  void SetActionNames(const CStringArray& arNames);
  const CStringArray& GetActionNames() const { return m_arActionNames; }
  int GetActionCount() const { return (int)m_arActionNames.GetSize(); }
  // The rows from the top to the one under the mouse; -1 after a click on the button itself.
  int GetSelectedCount() const { return m_nSelectedCount; }
  // The label's text for a number of selected rows.
  CString GetLabelText(int nSelected) const;
  // Measures the rows' text area in the DC's font: the widest and highest action name, at
  // least as wide as every label text, plus 10.
  void MeasureItems(CDC* pDC);

 protected:
  void Initialize();

  CString m_strCancelText;
  CString m_strUndoOneText;
  CString m_strUndoManyText;
  int m_nSelectedCount = -1;
  CStringArray m_arActionNames;
  CSize m_sizeItem{0, 0};
};
