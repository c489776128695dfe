/*
 * Runs a gallery that either shows its item cells in place or acts as a button with a drop-down;
 * IsGalleryForm decides, and many methods branch on it. CreateIcons fills m_arIcons with group
 * captions, item cells and, at the end, the three navigation cells, which other methods find by
 * position. GetRegularSize chooses small or large cells, OnAfterChangeRect turns the final
 * rectangle into columns, visible rows and a scroll range, and RepositionIcons places the item
 * cells. Clicks change the scroll row or the checked item. The choice goes into a map shared by
 * all galleries, and OnShowPopupMenu reads it back before the drop-down opens.
 */
#include "uilib/ribbon/kitribbonpalettebutton.h"

#include <algorithm>
#include <map>

#include "platform/app/winapp.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"

IMPLEMENT_DYNCREATE(CKitRibbonPaletteButton, CKitRibbonButton)

namespace {
// The item last chosen in any gallery, by the gallery's id, for the life of the process.
std::map<UINT, int>& PaletteSelections() {
  // A static inside the function is built on first use, so the map does not depend on the order in
  // which globals are initialised.
  static std::map<UINT, int> s_selections;
  return s_selections;
}

// The tooltips of the navigation cells.
constexpr UINT kPaletteMoreText = 17107;
constexpr UINT kPaletteRowOfText = 17108;
constexpr UINT kPaletteRowsOfText = 17109;

// Gives nullptr for captions and navigation cells, so callers can count items alone while they
// walk the mixed array.
CKitRibbonPaletteIcon* AsItemCell(CKitBaseRibbonElement* pElem) {
  auto* pIcon = dynamic_cast<CKitRibbonPaletteIcon*>(pElem);
  return pIcon != nullptr && pIcon->IsItem() ? pIcon : nullptr;
}
}  // namespace

CKitRibbonPaletteButton::CKitRibbonPaletteButton() { m_bIsDefaultCommand = FALSE; }

// The gallery owns its cells: CreateIcons allocates them and RemoveAllIcons deletes them.
CKitRibbonPaletteButton::~CKitRibbonPaletteButton() { RemoveAllIcons(); }

// An empty gallery does not count as a gallery form, so code behind this check has at least one
// item.
BOOL CKitRibbonPaletteButton::IsGalleryForm() const {
  return !m_bQuickAccessMode && !m_bFloatyMode && !m_bButtonMode && !m_bReducedToButton && m_pParentGroup == nullptr &&
         m_nItemCount > 0;
}

// ---- Sizes ----

CSize CKitRibbonPaletteButton::GetIconSize() const {
  CSize size = m_Images.GetImageSize();
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    // Half of the excess is applied and the result is rounded: at a scale of 1.5 the factor is
    // 1.25, so 16 becomes 20 and 18 becomes 23.
    const double dFactor = 1.0 + (dScale - 1.0) * 0.5;
    size.cx = (int)(size.cx * dFactor + 0.5);
    size.cy = (int)(size.cy * dFactor + 0.5);
  }
  return size;
}

CSize CKitRibbonPaletteButton::GetRegularSize(CDC* pDC) {
  const CSize sizeIcon = GetIconSize();
  const int nSmallWidth = m_pParent != nullptr ? m_pParent->GetImageSize(FALSE).cx : 16;
  // Items up to one and a half small images wide count as small; with 16-pixel images the limit is
  // 24. This is settled before the form check because the drop-down of the button form uses the
  // flag too.
  m_bSmallIcons = sizeIcon.cx <= 3 * nSmallWidth / 2;
  // The column count is reset only at the first measurement after SetInitialMode. Resetting it at
  // each one would undo the columns that ReduceSize took away.
  if (m_bRestoreColumns && !m_bSmallIcons) {
    auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenu);
    m_nIconsInRow = pMenuBar != nullptr && pMenuBar->GetCategory() == nullptr ? 3 : 6;
  }
  m_bRestoreColumns = FALSE;
  if (!IsGalleryForm()) return CKitRibbonButton::GetRegularSize(pDC);

  if (m_arIcons.GetSize() == 0) CreateIcons();
  // A gallery outside any category reads no large image size: it takes three rows.
  const CSize sizeLarge = m_pParent != nullptr ? m_pParent->GetImageSize(TRUE) : CSize(0, 0);
  int cy = 0, nItemsWidth = 0;
  if (m_bSmallIcons) {
    int nRows = 3;
    // Large images 32 high and items 16 high give 2 * 32 / 16 = 4 rows; with items 24 high the
    // division gives 2 and the minimum of 3 applies.
    if (sizeLarge != CSize(0, 0) && sizeIcon.cy != 0) nRows = std::max(3, 2 * (int)sizeLarge.cy / (int)sizeIcon.cy);
    cy = sizeIcon.cy * nRows + 6;
    nItemsWidth = m_nIconsInRow * sizeIcon.cx;
  } else {
    // Large items are measured as a single row. The 8 added to each width is the cell margin on
    // both sides, so six columns of 32-pixel items take 240.
    cy = sizeIcon.cy + 18;
    nItemsWidth = (sizeIcon.cx + 8) * m_nIconsInRow;
  }
  return CSize(nItemsWidth + GetDropDownImageWidth() + 12, cy);
}

CSize CKitRibbonPaletteButton::GetCompactSize(CDC* pDC) {
  // The base class is named on purpose: a gallery's compact size is that of a plain button, not of
  // the rows of cells that this class's GetRegularSize measures.
  if (IsGalleryForm()) return CKitRibbonButton::GetRegularSize(pDC);
  return CKitRibbonButton::GetCompactSize(pDC);
}

BOOL CKitRibbonPaletteButton::HasLargeMode() const {
  // A reduction to the button form is undone by the initial mode: it does not count here.
  const BOOL bGallery =
      !m_bQuickAccessMode && !m_bFloatyMode && !m_bButtonMode && m_pParentGroup == nullptr && m_nItemCount > 0;
  return bGallery || CKitRibbonButton::HasLargeMode();
}

BOOL CKitRibbonPaletteButton::SetInitialMode(BOOL bPreferSmall) {
  const BOOL bResult = CKitRibbonButton::SetInitialMode(bPreferSmall);
  // This only asks for the reset; the next GetRegularSize carries it out, once it knows whether
  // the items are small.
  m_bRestoreColumns = TRUE;
  m_bReducedToButton = FALSE;
  return bResult;
}

// Each call takes one step. Large items go from 6 columns to 5, 4 and 3, and the next call
// switches to the button form; small items switch at once. After that CanReduceSize returns FALSE.
void CKitRibbonPaletteButton::ReduceSize() {
  if (!m_bSmallIcons && m_nIconsInRow > 3)
    --m_nIconsInRow;
  else
    m_bReducedToButton = TRUE;
}

// ---- Layout ----

void CKitRibbonPaletteButton::OnAfterChangeRect(CDC* pDC) {
  CKitRibbonButton::OnAfterChangeRect(pDC);
  // A new rectangle can change the number of columns and rows, so scrolling starts again at the
  // top.
  m_nScrollRow = m_nMaxScrollRow = 0;
  const CSize sizeIcon = GetIconSize();
  if (sizeIcon.cx == 0 || sizeIcon.cy == 0 || !IsGalleryForm()) {
    // With no visible rows, RepositionIcons gives every item cell an empty rectangle.
    m_nColumns = m_nVisibleRows = 0;
    RepositionIcons();
    return;
  }
  const int w = GetDropDownImageWidth() + 6;
  const int m = GetCellMargin();
  CRect rect = m_rect;
  rect.DeflateRect(0, m);
  rect.right -= w;
  m_nColumns = std::max(0, (int)rect.Width()) / (sizeIcon.cx + 2 * m);
  m_nVisibleRows = std::max(0, (int)rect.Height()) / (sizeIcon.cy + 2 * m);
  // The row count is rounded up: 20 items in 6 columns make 4 rows, so with 3 visible the last row
  // to start from is 1. The test for columns keeps a very narrow rectangle from dividing by zero.
  m_nMaxScrollRow = m_nColumns > 0 ? (m_nItemCount + m_nColumns - 1) / m_nColumns - m_nVisibleRows : 0;
  RepositionIcons();

  // The navigation column: three cells stacked in the strip at the right edge.
  CRect rectNav = m_rect;
  // The same inset as the border in OnDraw, so the navigation cells line up with it.
  rectNav.DeflateRect(1, 3);
  rectNav.right -= 2;
  rectNav.left = rectNav.right - w;
  const int nCellHeight = rectNav.Height() / 3;
  const INT_PTR nCount = m_arIcons.GetSize();
  int y = rectNav.top;
  for (INT_PTR i = std::max<INT_PTR>(0, nCount - 3); i < nCount; ++i) {
    // The last cell takes what the division leaves over: a strip 64 high is split into 21, 21 and
    // 22.
    const int nBottom = i == nCount - 1 ? (int)rectNav.bottom : y + nCellHeight;
    m_arIcons[i]->m_rect.SetRect(rectNav.left, y, rectNav.right, nBottom);
    y += nCellHeight;
  }
}

// Fills the grid in array order. Captions and navigation cells take no place in it, so a group
// does not start a new row here.
void CKitRibbonPaletteButton::RepositionIcons() {
  const CSize sizeIcon = GetIconSize();
  const int m = GetCellMargin();
  CRect rect = m_rect;
  rect.DeflateRect(0, m);
  const int h = sizeIcon.cy + 2 * m, w = sizeIcon.cx + 2 * m;
  // Height left over by whole rows is split above and below: two rows of 24 in a height of 60
  // start 6 pixels down.
  const int y0 = std::max(0, ((int)rect.Height() - m_nVisibleRows * h) / 2);
  int r = 0, c = 0;
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
    auto* pIcon = dynamic_cast<CKitRibbonPaletteIcon*>(m_arIcons[i]);
    if (pIcon == nullptr) continue;
    // The edge flags are cleared for every cell first, since one that has scrolled out of view
    // would otherwise keep those of its old place.
    pIcon->m_bIsFirstInRow = pIcon->m_bIsLastInRow = pIcon->m_bIsFirstRow = pIcon->m_bIsLastRow = FALSE;
    pIcon->SetParentMenuBar(m_pParentMenu);
    // Whether a scroll cell is usable depends on m_nScrollRow, so this method has to run after
    // each change of it.
    if (pIcon->m_nIndex == CKitRibbonPaletteIcon::kScrollUp) pIcon->m_bIsDisabled = m_nScrollRow == 0;
    if (pIcon->m_nIndex == CKitRibbonPaletteIcon::kScrollDown) pIcon->m_bIsDisabled = m_nScrollRow >= m_nMaxScrollRow;
    if (!pIcon->IsItem()) continue;
    if (r >= m_nScrollRow && r < m_nScrollRow + m_nVisibleRows) {
      const int x = rect.left + w * c + 2, y = rect.top + (r - m_nScrollRow) * h + y0;
      pIcon->m_rect.SetRect(x, y, x + w, y + h);
      pIcon->m_bIsFirstInRow = c == 0;
      pIcon->m_bIsLastInRow = c == m_nColumns - 1;
      pIcon->m_bIsFirstRow = r == m_nScrollRow;
      pIcon->m_bIsLastRow = r - m_nScrollRow == m_nVisibleRows - 1;
    } else {
      // The empty rectangle marks an item as out of view: HitTest cannot hit it, and
      // OnClickPaletteIcon tests for it.
      pIcon->m_rect.SetRectEmpty();
    }
    // Hidden items are counted as well, otherwise the rows after them would get wrong numbers.
    if (++c >= m_nColumns) {
      c = 0;
      ++r;
    }
  }
}

// Cells are appended without clearing the array, so it must be empty on entry; callers check that
// or call RemoveAllIcons first.
void CKitRibbonPaletteButton::CreateIcons() {
  INT_PTR nGroup = 0;
  for (int j = 0; j < m_nItemCount; ++j) {
    // A loop is needed because an empty group starts at the same item as the next one: groups of 0
    // and 5 items both start at 0, and both captions belong here.
    while (nGroup < m_arGroupStarts.GetSize() && m_arGroupStarts[nGroup] == j) {
      CString strCaption = m_arGroupNames[nGroup];
      if (!strCaption.IsEmpty()) strCaption = "   " + strCaption;
      auto* pLabel = new CKitRibbonLabel;
      // The indent is kept: a label's own text setter trims blanks.
      pLabel->m_strText = strCaption;
      pLabel->SetData((DWORD_PTR)pLabel);
      pLabel->SetParentCategory(m_pParent);
      m_arIcons.Add(pLabel);
      ++nGroup;
    }
    auto* pIcon = new CKitRibbonPaletteIcon(this, j);
    pIcon->m_bIsChecked = j == m_nSelectedIndex;
    m_arIcons.Add(pIcon);
  }
  // The drop-down cell must stay last: GetDroppedDown, RedrawIcons and OnShowPopupMenu take the
  // final element for it.
  for (int nNav :
       {CKitRibbonPaletteIcon::kScrollUp, CKitRibbonPaletteIcon::kScrollDown, CKitRibbonPaletteIcon::kDropDown})
    m_arIcons.Add(new CKitRibbonPaletteIcon(this, nNav));
}

// Pointers obtained earlier from GetIcon or GetMenuElements are invalid after this call.
void CKitRibbonPaletteButton::RemoveAllIcons() {
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) delete m_arIcons[i];
  m_arIcons.RemoveAll();
}

// ---- Queries ----

CKitBaseRibbonElement* CKitRibbonPaletteButton::HitTest(CPoint point) {
  if (IsDisabled()) return nullptr;
  if (!IsGalleryForm()) return this;
  // In the gallery form a point outside every cell hits nothing, not the gallery itself.
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
    if (m_arIcons[i]->m_rect.PtInRect(point)) return m_arIcons[i];
  return nullptr;
}

UINT CKitRibbonPaletteButton::GetID() const {
  if (!m_bNotifyPaletteID) return m_nID;
  // The palette id is given out once: after SetNotifyPaletteID(TRUE) the next call returns it and
  // clears the flag, and the one after that returns m_nID again. An extra call in between would
  // use it up.
  const_cast<CKitRibbonPaletteButton*>(this)->SetNotifyPaletteID(FALSE);
  return m_nPaletteID;
}

void CKitRibbonPaletteButton::SetNotifyPaletteID(BOOL bSet) {
  m_bNotifyPaletteID = bSet;
  // A copy and its original have to agree on the flag. The field is written directly, so the
  // change goes one level up and no further.
  if (auto* pOriginal = dynamic_cast<CKitRibbonPaletteButton*>(m_pOriginal)) pOriginal->m_bNotifyPaletteID = bSet;
}

CKitBaseRibbonElement* CKitRibbonPaletteButton::GetPressed() {
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
    if (CKitBaseRibbonElement* p = m_arIcons[i]->GetPressed()) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonPaletteButton::GetDroppedDown() {
  const INT_PTR nCount = m_arIcons.GetSize();
  // In the gallery form OnShowPopupMenu attaches the popup to the drop-down cell, so that cell is
  // asked before the button.
  if (nCount > 0 && m_arIcons[nCount - 1]->IsDroppedDown()) return m_arIcons[nCount - 1];
  return CKitRibbonButton::GetDroppedDown();
}

CKitBaseRibbonElement* CKitRibbonPaletteButton::GetHighlighted() {
  if (!IsGalleryForm()) return CKitRibbonButton::GetHighlighted();
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i)
    if (CKitBaseRibbonElement* p = m_arIcons[i]->GetHighlighted()) return p;
  return nullptr;
}

CRect CKitRibbonPaletteButton::GetKeyTipRect(CDC* pDC, BOOL bIsMenu) {
  if (!IsGalleryForm()) return CKitRibbonButton::GetKeyTipRect(pDC, bIsMenu);
  const CSize size = GetKeyTipSize(pDC);
  if (size == CSize(0, 0) || m_rect.IsRectEmpty()) return CRect(0, 0, 0, 0);
  // The tip is centred on the bottom-right corner: for a corner at (300, 90), a tip of 20 x 16
  // starts at (290, 82).
  const int x = m_rect.right - size.cx / 2, y = m_rect.bottom - size.cy / 2;
  return CRect(x, y, x + size.cx, y + size.cy);
}

// The argument is replaced by TRUE, so either kind of key is handled as the menu key.
BOOL CKitRibbonPaletteButton::OnKey(BOOL /*bIsMenuKey*/) { return CKitRibbonButton::OnKey(TRUE); }

void CKitRibbonPaletteButton::OnRTLChanged(BOOL /*bIsRTL*/) { m_Images.Mirror(); }

void CKitRibbonPaletteButton::OnEnable(BOOL bEnable) {
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) m_arIcons[i]->m_bIsDisabled = !bEnable;
}

void CKitRibbonPaletteButton::SetParentCategory(CKitRibbonCategory* pCategory) {
  CKitRibbonButton::SetParentCategory(pCategory);
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) m_arIcons[i]->SetParentCategory(pCategory);
}

void CKitRibbonPaletteButton::CopyFrom(const CKitBaseRibbonElement& s) {
  CKitRibbonButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitRibbonPaletteButton*>(&s);
  if (pSrc == nullptr) return;
  // Cells are never shared between galleries, because each item cell is constructed with its own
  // gallery; the old ones go and new ones are built below.
  RemoveAllIcons();
  const_cast<CKitToolBarImages&>(pSrc->m_Images).CopyTo(m_Images);
  m_bSmallIcons = pSrc->m_bSmallIcons;
  m_nSelectedIndex = pSrc->m_nSelectedIndex;
  m_bMenuResizable = pSrc->m_bMenuResizable;
  m_bMenuResizeVertOnly = pSrc->m_bMenuResizeVertOnly;
  m_nPaletteID = pSrc->m_nPaletteID;
  m_bButtonMode = pSrc->m_bButtonMode;
  m_nMenuColumns = pSrc->m_nMenuColumns;
  m_nIconsInRow = pSrc->m_nIconsInRow;
  m_bOwnerDrawItems = pSrc->m_bOwnerDrawItems;
  m_bDrawItemFrames = pSrc->m_bDrawItemFrames;
  m_nItemCount = pSrc->m_nItemCount;
  m_arGroupNames.Copy(pSrc->m_arGroupNames);
  m_arGroupStarts.Copy(pSrc->m_arGroupStarts);
  m_arItemToolTips.Copy(pSrc->m_arItemToolTips);
  // This comes last because it reads the item count, the groups and the selected index copied
  // above.
  CreateIcons();
}

// ---- Items and the remembered choice ----

void CKitRibbonPaletteButton::Clear() {
  // The choice is stored by key, so every gallery with the same key loses it.
  PaletteSelections().erase(GetPaletteKey());
  RemoveAllIcons();
  m_arGroupNames.RemoveAll();
  m_arGroupStarts.RemoveAll();
  m_arItemToolTips.RemoveAll();
  m_Images.Clear();
  m_nScrollRow = m_nMaxScrollRow = m_nItemCount = 0;
}

void CKitRibbonPaletteButton::AddGroup(LPCSTR lpszGroupName, int nItems) {
  // m_bOwnerDrawItems has to be set before groups are added; otherwise the call does nothing.
  if (!m_bOwnerDrawItems) return;
  m_arGroupNames.Add(lpszGroupName != nullptr ? lpszGroupName : "");
  // The start is taken before the count grows: groups of 4 and 3 items start at 0 and 4.
  m_arGroupStarts.Add(m_nItemCount);
  m_nItemCount += nItems;
  // The cells no longer match the items. They are built again at the next measurement in gallery
  // form or when the drop-down opens.
  RemoveAllIcons();
}

// An index that matches no item, such as -1, unchecks them all. A stored -1 reads the same as no
// remembered choice.
void CKitRibbonPaletteButton::SelectItem(int nItemIndex) {
  m_nSelectedIndex = nItemIndex;
  int nOrdinal = 0;
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
    CKitRibbonPaletteIcon* pIcon = AsItemCell(m_arIcons[i]);
    if (pIcon == nullptr) continue;
    pIcon->m_bIsChecked = nOrdinal++ == nItemIndex;
  }
  PaletteSelections()[GetPaletteKey()] = nItemIndex;
  Redraw();
}

int CKitRibbonPaletteButton::GetRememberedSelection(UINT uiID) {
  // A lookup with [] would insert 0 for an unknown id, which would then read as item 0 having been
  // chosen.
  const auto it = PaletteSelections().find(uiID);
  return it != PaletteSelections().end() ? it->second : -1;
}

void CKitRibbonPaletteButton::AddPaletteSubItem(CKitRibbonButton* pSubItem, int nIndex, BOOL bOnTop) {
  if (pSubItem == nullptr) return;
  pSubItem->m_bIsOnPaletteTop = bOnTop;
  AddSubItem(pSubItem, nIndex);
}

void CKitRibbonPaletteButton::GetMenuElements(CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arElements) {
  for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i) arElements.Add(m_arSubItems[i]);
  // The bound leaves out the three navigation cells. Without cells it is -3 and, being signed,
  // ends the loop at once.
  for (INT_PTR i = 0; i < m_arIcons.GetSize() - 3; ++i) arElements.Add(m_arIcons[i]);
}

// Matches the cell height in RepositionIcons: the 8 is the margin of 4 above and below.
int CKitRibbonPaletteButton::GetRowHeight() const { return (int)GetIconSize().cy + (m_bSmallIcons ? 0 : 8); }

void CKitRibbonPaletteButton::RedrawIcons() {
  CKitPopupMenu* pPopup = m_pPopupMenu;
  const INT_PTR nCount = m_arIcons.GetSize();
  // The popup hangs on the gallery in the button form and on the drop-down cell in the gallery
  // form, so both places are tried.
  if (pPopup == nullptr && nCount > 0) pPopup = m_arIcons[nCount - 1]->GetPopupMenu();
  CKitPopupMenuBar* pMenuBar = pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr ? pPopup->GetMenuBar() : nullptr;
  if (pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr) {
    // With an open drop-down its whole bar is repainted at once, and the loop over single cells is
    // skipped.
    pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return;
  }
  for (INT_PTR i = 0; i < nCount; ++i) m_arIcons[i]->Redraw();
}

CString CKitRibbonPaletteButton::GetIconToolTip(const CKitRibbonPaletteIcon* pIcon) const {
  CString strText;
  if (pIcon == nullptr) return strText;
  switch (pIcon->m_nIndex) {
    case CKitRibbonPaletteIcon::kDropDown: strText.LoadString(kPaletteMoreText); return strText;
    case CKitRibbonPaletteIcon::kScrollUp:
    case CKitRibbonPaletteIcon::kScrollDown: {
      CString strFormat;
      if (m_nVisibleRows == 1) {
        strFormat.LoadString(kPaletteRowOfText);
        strText.Format(strFormat, m_nScrollRow + 1, m_nMaxScrollRow + 1);
      } else {
        strFormat.LoadString(kPaletteRowsOfText);
        // Rows are shown counting from 1. With 4 rows, 2 visible and a scroll row of 1, the three
        // numbers are 2, 3 and 4.
        strText.Format(strFormat, m_nScrollRow + 1, m_nScrollRow + m_nVisibleRows, m_nMaxScrollRow + m_nVisibleRows);
      }
      return strText;
    }
    default: break;
  }
  // There may be fewer tooltips than items; an item without one gets an empty text.
  if (pIcon->m_nIndex >= 0 && pIcon->m_nIndex < m_arItemToolTips.GetSize()) strText = m_arItemToolTips[pIcon->m_nIndex];
  return strText;
}

CString CKitRibbonPaletteButton::GetIconDescription(const CKitRibbonPaletteIcon* pIcon) const {
  // The gallery's description belongs to the navigation cells; items give an empty string.
  return pIcon != nullptr && !pIcon->IsItem() ? m_strDescription : CString();
}

// ---- Clicks ----

void CKitRibbonPaletteButton::OnClickPaletteIcon(CKitRibbonPaletteIcon* pIcon) {
  if (pIcon == nullptr) return;
  switch (pIcon->m_nIndex) {
    // The drop-down cell changes neither the scroll row nor the choice.
    case CKitRibbonPaletteIcon::kDropDown: return;
    case CKitRibbonPaletteIcon::kScrollDown:
    case CKitRibbonPaletteIcon::kScrollUp:
      m_nScrollRow = pIcon->m_nIndex == CKitRibbonPaletteIcon::kScrollDown ? std::min(m_nMaxScrollRow, m_nScrollRow + 1)
                                                                           : std::max(0, m_nScrollRow - 1);
      // The cells need their new rectangles before the repaint, and the return keeps scrolling
      // from touching the checked item.
      RepositionIcons();
      Redraw();
      return;
    default: break;
  }
  int nOrdinal = 0;
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
    CKitRibbonPaletteIcon* pItem = AsItemCell(m_arIcons[i]);
    if (pItem == nullptr) continue;
    pItem->m_bIsChecked = FALSE;
    if (pItem == pIcon) {
      pItem->m_bIsChecked = TRUE;
      m_nSelectedIndex = nOrdinal;
      // An item chosen in the drop-down that is scrolled out of the gallery comes into view.
      if (pItem->m_rect.IsRectEmpty() && m_nColumns > 0) {
        // Item 17 in 6 columns lies in row 2. The limit keeps the view from starting past the last
        // scroll position.
        m_nScrollRow = std::min(m_nMaxScrollRow, nOrdinal / m_nColumns);
        RepositionIcons();
      }
    }
    ++nOrdinal;
  }
  Redraw();
  // For an item m_nIndex equals its ordinal, because CreateIcons numbers items in array order;
  // SelectItem can therefore take this value back.
  PaletteSelections()[GetPaletteKey()] = pIcon->m_nIndex;
}

// ---- The drop-down ----

void CKitRibbonPaletteButton::OnShowPopupMenu() {
  CWnd* pWnd = GetParentWnd();
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return;
  CKitBaseRibbonElement::OnShowPopupMenu();
  const BOOL bRTL = (pBar->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  if (m_arIcons.GetSize() == 0) CreateIcons();
  // Another gallery with the same key may have changed the choice since, so it is taken over
  // before the popup is built.
  const int nRemembered = GetRememberedSelection(GetPaletteKey());
  if (nRemembered >= 0) SelectItem(nRemembered);

  const BOOL bGallery = IsGalleryForm();
  // The last cell is the drop-down cell; it exists because the cells were created above if there
  // were none.
  CKitBaseRibbonElement* pOwnerElement = bGallery ? m_arIcons[m_arIcons.GetSize() - 1] : this;
  auto* pMenu = new CKitRibbonPanelMenu(this);
  pMenu->SetParentRibbonElement(pOwnerElement);
  CKitRibbonPanelMenuBar& menuBar = pMenu->GetPanelMenuBar();
  menuBar.m_bIsMenuMode = TRUE;

  CRect rect = m_rect;
  pWnd->ClientToScreen(&rect);
  // Later cases override earlier ones: below the button by default, beside it when
  // GetOwnerBarState is set, and over the gallery itself in the gallery form. A right-to-left bar
  // swaps the sides.
  int x = bRTL ? rect.right : rect.left, y = rect.bottom;
  if (GetOwnerBarState()) {
    x = bRTL ? rect.left : rect.right;
    y = rect.top;
  }
  if (bGallery) {
    x = bRTL ? rect.right : rect.left;
    y = rect.top + 3;
  }
  int nColumns = m_nMenuColumns;
  // A count set by the host wins. Otherwise small items get 10 columns and large ones at least 4,
  // so a gallery reduced to 3 columns still drops down with 4.
  if (nColumns < 1) {
    nColumns = bGallery ? m_nIconsInRow : 4;
    nColumns = m_bSmallIcons ? 10 : std::max(4, nColumns);
  }
  const CSize sizeIcon = GetIconSize();
  menuBar.SetPreferredSize((m_bSmallIcons ? sizeIcon.cx : sizeIcon.cx + 8) * nColumns, 0);

  CWnd* pOwner = AfxGetMainWnd();
  if (pOwner == nullptr) pOwner = pBar->GetTopLevelFrame();
  if (!pMenu->Create(pOwner, x, y, nullptr, FALSE, FALSE)) return;
  // Attached only after Create has succeeded, so a popup that failed to open is never recorded as
  // dropped down.
  pOwnerElement->SetDroppedDownMenu(pMenu);
}

// ---- Drawing ----

void CKitRibbonPaletteButton::OnDraw(CDC* pDC) {
  if (!IsGalleryForm()) {
    CKitRibbonButton::OnDraw(pDC);
    return;
  }
  CRect rectBorder = m_rect;
  rectBorder.DeflateRect(1, 3);
  rectBorder.right -= 2;
  CKitVisualManager::GetInstance()->OnDrawRibbonPaletteBorder(pDC, this, rectBorder);
  const BOOL bImages = m_Images.GetCount() > 0;
  CKitDrawState ds;
  if (bImages) {
    // The faded pictures depend on the button-face colour and are made again when it changes. The
    // initial -1 is no real colour, so the first drawing makes them.
    if (g_KitGlobalData.colorBtnFace != m_clrImagesFace) {
      m_clrImagesFace = g_KitGlobalData.colorBtnFace;
      m_Images.CreateFadedImage(FALSE);
      m_Images.CreateFadedImage(TRUE);
    }
    // One prepare and end pair encloses the drawing of all cells, with the scaled item size;
    // EndDrawImages must follow with the same state.
    m_Images.PrepareDrawImages(ds, GetIconSize());
  }
  for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) m_arIcons[i]->OnDraw(pDC);
  if (bImages) m_Images.EndDrawImages(ds);
}

void CKitRibbonPaletteButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex,
                                                CKitRibbonPaletteIcon* /*pIcon*/, COLORREF /*clrText*/) {
  if (m_bOwnerDrawItems) return;
  // Takes off the cell margin, so in a 40 x 40 cell the picture starts 4 pixels in from the left
  // and the top.
  if (!m_bSmallIcons) rectIcon.DeflateRect(4, 4);
  m_Images.DrawImage(pDC, rectIcon.left, rectIcon.top, nIconIndex, FALSE, IsDisabled(), FALSE, FALSE, FALSE, 255);
}
