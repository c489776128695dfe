#include "uilib/ribbon/kitribbonundobutton.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

// ---- The label ----

IMPLEMENT_DYNCREATE(CKitRibbonUndoLabel, CKitRibbonButton)

CKitRibbonUndoLabel::CKitRibbonUndoLabel(LPCSTR lpszText) : CKitRibbonButton(0, lpszText) {
  m_szMargin = CSize(0, 0);
}

void CKitRibbonUndoLabel::OnDraw(CDC* pDC) {
  if (pDC == nullptr || m_rect.IsRectEmpty()) return;
  CRect rectText = m_rect;
  rectText.DeflateRect(5, 0);
  DoDrawText(pDC, m_strText, rectText, DT_SINGLELINE | DT_VCENTER);
}

// ---- The button ----

IMPLEMENT_DYNCREATE(CKitRibbonUndoButton, CKitRibbonPaletteButton)

CKitRibbonUndoButton::CKitRibbonUndoButton() { Initialize(); }

CKitRibbonUndoButton::CKitRibbonUndoButton(UINT nID, LPCSTR lpszText, int nSmallImageIndex, int nLargeImageIndex) {
  SetID(nID);
  SetText(lpszText);
  m_nSmallImageIndex = nSmallImageIndex;
  m_nLargeImageIndex = nLargeImageIndex;
  Initialize();
}

CKitRibbonUndoButton::~CKitRibbonUndoButton() = default;

void CKitRibbonUndoButton::Initialize() {
  // The rows show only in the drop-down, one to a line.
  m_bButtonMode = TRUE;
  m_nMenuColumns = 1;
  SetSplitButton(TRUE);
  {
    CKitLocalResource localRes;
    (void)localRes;
    m_strCancelText.LoadString(kCancelTextId);
    m_strUndoOneText.LoadString(kUndoOneTextId);
    m_strUndoManyText.LoadString(kUndoManyTextId);
  }
  // The label below the rows.
  AddPaletteSubItem(new CKitRibbonUndoLabel(m_strCancelText), -1, FALSE);
}

void CKitRibbonUndoButton::SetActionNames(const CStringArray& arNames) {
  m_arActionNames.Copy(arNames);
  m_nItemCount = (int)arNames.GetSize();
  RemoveAllIcons();
  // Other names need other widths: the list is measured again when it next drops down.
  m_sizeItem = CSize(0, 0);
}

CString CKitRibbonUndoButton::GetLabelText(int nSelected) const {
  if (nSelected <= 0) return m_strCancelText;
  if (nSelected == 1) return m_strUndoOneText;
  CString strText;
  strText.Format(m_strUndoManyText, nSelected);
  return strText;
}

void CKitRibbonUndoButton::MeasureItems(CDC* pDC) {
  CSize size(0, 0);
  for (int i = 0; i < (int)m_arActionNames.GetSize(); ++i) {
    const CSize sizeText = pDC->GetTextExtent(m_arActionNames[i]);
    size.cx = std::max(size.cx, sizeText.cx);
    size.cy = std::max(size.cy, sizeText.cy);
  }
  // The format is measured as it stands, with its placeholder.
  for (const CString* pText : {&m_strCancelText, &m_strUndoOneText, &m_strUndoManyText})
    size.cx = std::max(size.cx, pDC->GetTextExtent(*pText).cx);
  size.cx += 10;
  m_sizeItem = size;
}

void CKitRibbonUndoButton::OnShowPopupMenu() {
  CKitBaseRibbonElement::OnShowPopupMenu();
  // The rows keep the cell margin.
  m_bSmallIcons = FALSE;
  if (m_sizeItem == CSize(0, 0)) {
    CKitRibbonBar* pBar = GetTopLevelRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
      CClientDC dc(pBar);
      const HFONT hFont = (HFONT)pBar->SendMessage(WM_GETFONT);
      const HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
      MeasureItems(&dc);
      if (hOldFont != nullptr) ::SelectObject(dc.m_hDC, hOldFont);
    }
  }
  m_nSelectedCount = -1;
  CKitRibbonPaletteButton::OnShowPopupMenu();
}

void CKitRibbonUndoButton::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitRibbonPaletteButton::CopyFrom(src);
  const auto* pSrc = dynamic_cast<const CKitRibbonUndoButton*>(&src);
  if (pSrc == nullptr) return;
  m_nSelectedCount = pSrc->m_nSelectedCount;
  m_arActionNames.Copy(pSrc->m_arActionNames);
  m_sizeItem = pSrc->m_sizeItem;
}

LRESULT CKitRibbonUndoButton::NotifyHighlightListItem(int nIndex) {
  if (m_pPopupMenu != nullptr && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
    m_nSelectedCount = nIndex + 1;
    // The popup shows a copy of the label: the element without a command.
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(m_pPopupMenu);
    CKitRibbonPanel* pPanel = pMenu != nullptr ? pMenu->GetPanelMenuBar().GetPanel() : nullptr;
    if (CKitBaseRibbonElement* pLabel = pPanel != nullptr ? pPanel->FindByID(0) : nullptr) {
      pLabel->SetText(GetLabelText(m_nSelectedCount));
      pLabel->Redraw();
    }
    RedrawIcons();
  }
  return CKitRibbonPaletteButton::NotifyHighlightListItem(nIndex);
}

void CKitRibbonUndoButton::OnClick(CPoint point) {
  m_nSelectedCount = -1;
  CKitRibbonPaletteButton::OnClick(point);
}

BOOL CKitRibbonUndoButton::OnClickPaletteSubItem(CKitBaseRibbonElement* pElement, CKitRibbonPanelMenuBar* /*pMenuBar*/) {
  if (dynamic_cast<CKitRibbonUndoLabel*>(pElement) == nullptr) return FALSE;
  ClosePopupMenu();
  return TRUE;
}

void CKitRibbonUndoButton::OnDrawPaletteIcon(CDC* pDC, CRect rectIcon, int nIconIndex, CKitRibbonPaletteIcon* pIcon,
                                             COLORREF clrText) {
  if (pDC == nullptr || pIcon == nullptr) return;
  // Every row from the top down to the one under the mouse looks highlighted, none checked.
  const BOOL bWasChecked = pIcon->m_bIsChecked;
  const BOOL bWasHighlighted = pIcon->m_bIsHighlighted;
  pIcon->m_bIsChecked = FALSE;
  pIcon->m_bIsHighlighted = nIconIndex < m_nSelectedCount;
  // The text takes the colour of the fill drawn here: a row highlighted only for the selection
  // needs the highlight's text colour, not the one its own state gave.
  const COLORREF clrFill = pIcon->OnFillBackground(pDC);
  if (clrFill != (COLORREF)-1) clrText = clrFill;
  if (nIconIndex >= 0 && nIconIndex < (int)m_arActionNames.GetSize()) {
    CRect rectText = rectIcon;
    rectText.DeflateRect(5, 0);
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    pDC->DrawText(m_arActionNames[nIconIndex], rectText, DT_SINGLELINE | DT_VCENTER);
    if (clrOld != (COLORREF)-1) pDC->SetTextColor(clrOld);
  }
  pIcon->OnDrawBorder(pDC);
  pIcon->m_bIsChecked = bWasChecked;
  pIcon->m_bIsHighlighted = bWasHighlighted;
}
