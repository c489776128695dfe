// CColorButton: one cell of a colour bar: drawing, tooltip text and its bar.
#include "uilib/toolbars/menu/colorbutton.h"

#include <cstdlib>
#include <cstring>

#include "platform/controls/commctrl.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/menu/kitcolorbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CColorButton, CKitToolbarButton, 1)

CColorButton::CColorButton() = default;

// The name is kept for every cell but shown only on automatic and "other" cells; on a plain colour
// cell it serves as the tooltip.
CColorButton::CColorButton(COLORREF color, BOOL bIsAutomatic, BOOL bIsOther, LPCSTR lpszColorName, BOOL bHighlight,
                           BOOL bIsDocument, BOOL bIsOtherColor)
    : m_Color(color),
      m_bHighlight(bHighlight),
      m_bIsAutomatic(bIsAutomatic),
      m_bIsOther(bIsOther),
      m_bIsDocument(bIsDocument),
      m_bIsOtherColor(bIsOtherColor) {
  m_strText = lpszColorName != nullptr ? lpszColorName : "";
  m_bText = m_bIsAutomatic || m_bIsOther;
}

CColorButton::CColorButton(LPCSTR lpszColorName, BOOL bIsDocument) : m_bIsLabel(TRUE), m_bIsDocument(bIsDocument) {
  m_strText = lpszColorName != nullptr ? lpszColorName : "";
  m_bText = TRUE;
}

// m_pParentBar is not copied: OnChangeParentWnd sets it when the copy gets its parent.
void CColorButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarButton::CopyFrom(src);
  if (auto* p = dynamic_cast<const CColorButton*>(&src)) {
    m_Color = p->m_Color;
    m_bHighlight = p->m_bHighlight;
    m_bIsAutomatic = p->m_bIsAutomatic;
    m_bIsOther = p->m_bIsOther;
    m_bIsLabel = p->m_bIsLabel;
    m_bIsDocument = p->m_bIsDocument;
    m_bIsOtherColor = p->m_bIsOtherColor;
  }
}

void CColorButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  m_pParentBar = dynamic_cast<CKitColorBar*>(pWndParent);
}

// The cell's own text comes first, without its '&' marks. A text cell with no text gets no tip, as
// its colour would say little. A plain cell falls back to the bar's colour name, then to the
// values: RGB(255, 128, 0) gives "Hex={FF,80,00}".
BOOL CColorButton::GetTipText(CString& strText) const {
  if ((m_nStyle & KIT_TBBS_DISABLED) || !CKitToolBar::s_bShowTooltips) return FALSE;
  if (!m_strText.IsEmpty()) {
    strText = m_strText;
    strText.Remove('&');
    return TRUE;
  }
  if (m_bIsAutomatic || m_bIsOther || m_bIsLabel) return FALSE;
  if (CKitColorBar::GetColorName(m_Color, strText) && !strText.IsEmpty()) return TRUE;
  strText.Format("Hex={%02X,%02X,%02X}", GetRValue(m_Color), GetGValue(m_Color), GetBValue(m_Color));
  return TRUE;
}

BOOL CColorButton::OnToolHitTest(const CWnd* /*pWnd*/, tagTOOLINFOA* pTI) {
  CString strText;
  if (pTI == nullptr || !GetTipText(strText)) return FALSE;
  const int nLength = strText.GetLength();
  // As is usual for OnToolHitTest in MFC, the text is allocated with malloc and passes to the
  // caller, who frees it. A pointer into strText would dangle after the return.
  auto* pszText = static_cast<char*>(std::malloc((size_t)nLength + 1));
  if (pszText == nullptr) return FALSE;
  std::memcpy(pszText, (LPCSTR)strText, (size_t)nLength + 1);
  pTI->lpszText = pszText;
  return TRUE;
}

namespace {
void FrameRect(CDC* pDC, const CRect& rect, COLORREF color) { pDC->Draw3dRect(rect, color, color); }
}  // namespace

void CColorButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* /*pImages*/, BOOL bHorz,
                          BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL /*bGrayDisabledButtons*/) {
  const CKitGlobalData& data = KitGlobalData();
  const BOOL bDisabled = (m_nStyle & KIT_TBBS_DISABLED) != 0;
  CRect rectColor = rect;
  rectColor.DeflateRect(2, 2);

  // 1. The face: a highlighted cell draws as checked.
  const UINT nOldStyle = m_nStyle;
  // The checked bit is lent to the style only while the visual manager draws, because it is handed
  // this button and can read its state. Nothing may return before the style and
  // m_bHighlightedForLook are put back below.
  if (m_bHighlight) m_nStyle |= KIT_TBBS_CHECKED;
  m_bHighlightedForLook = bHighlight && !m_bIsLabel;
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  // Checked or pressed wins over hovering, so the highlighted cell stays at 1 under the mouse. An
  // indeterminate cell doesn't react to hovering.
  const int nState = (m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_PRESSED)) ? 1
                     : (bHighlight && !(m_nStyle & KIT_TBBS_INDETERMINATE)) ? 2
                                                                            : 0;
  if (!m_bIsLabel) pLook->OnFillButtonInterior(pDC, this, rect, nState);

  // 2. The border.
  if (!bDisabled && !m_bIsLabel && HaveHotBorder() && bDrawBorder && !bCustomizeMode && nState != 0)
    pLook->OnDrawButtonBorder(pDC, this, rect, nState);
  m_nStyle = nOldStyle;
  m_bHighlightedForLook = FALSE;

  // 3. Text cells.
  if (m_bIsAutomatic || m_bIsOther || m_bIsLabel) {
    CRect rectText = rectColor;
    // A colour of -1 means there is none to show, so no swatch is drawn. In a 100 by 20 cell the
    // swatch runs from 5 to 15 across and the text starts at 17.
    if (m_bIsAutomatic && m_Color != (COLORREF)-1) {
      CRect rectSwatch = rectColor;
      rectSwatch.DeflateRect(3, 3);
      rectSwatch.right = rectSwatch.left + rectSwatch.Height();
      // Disabled, the swatch loses its colour and becomes two frames one pixel apart, which look
      // engraved.
      if (bDisabled) {
        FrameRect(pDC, rectSwatch, data.colorBarHighlight);
        CRect r2 = rectSwatch;
        r2.OffsetRect(1, 1);
        FrameRect(pDC, r2, data.colorBarShadow);
      } else {
        pDC->FillSolidRect(rectSwatch, m_Color);
        FrameRect(pDC, rectSwatch, data.colorBarShadow);
      }
      rectText.left = rectSwatch.right + 2;
    }
    pDC->SetBkMode(TRANSPARENT);
    // Labels keep the normal text colour even when disabled.
    pDC->SetTextColor(bDisabled && !m_bIsLabel ? data.colorGrayText : data.colorBarText);
    CFont* pOldFont = nullptr;
    // Only a bar that is not horizontal gets the regular font; otherwise the font already in the
    // DC is used. The old font must go back before the return below.
    if (!bHorz) pOldFont = pDC->SelectObject(const_cast<CFont*>(&data.fontRegular));
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (!m_bIsLabel) nFormat |= DT_CENTER;
    pDC->DrawText(m_strText, rectText, nFormat);
    if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
    // "Other" and label cells are finished. An automatic cell goes on to get the frame around its
    // whole area.
    if (!m_bIsAutomatic) return;
  } else if (!bDisabled) {
    // 4. A plain colour cell.
    pDC->FillSolidRect(rectColor, m_Color);
  }
  if (m_bIsOther || m_bIsLabel) return;
  // A disabled plain cell was not filled above, so these offset frames are all that is drawn
  // inside it.
  if (bDisabled) {
    FrameRect(pDC, rectColor, data.colorBarHighlight);
    CRect r2 = rectColor;
    r2.OffsetRect(1, 1);
    pDC->Draw3dRect(r2, data.colorBarShadow, data.colorBarHighlight);
  } else {
    FrameRect(pDC, rectColor, data.colorBarShadow);
  }
}
