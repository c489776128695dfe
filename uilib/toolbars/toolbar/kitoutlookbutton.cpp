#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"

IMPLEMENT_SERIAL(CKitOutlookButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

BOOL CKitOutlookButton::CanBeDropped(CWnd* pWndBar) {
  return pWndBar != nullptr && pWndBar->IsKindOf(RUNTIME_CLASS(CKitOutlookBarPane));
}

void CKitOutlookButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  m_pWndParentBar = DYNAMIC_DOWNCAST(CKitOutlookBarPane, pWndParent);
}

SIZE CKitOutlookButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  const BOOL bCaption = m_bText && !m_strText.IsEmpty() && pDC != nullptr;
  CFont* pOldFont = pDC != nullptr ? pDC->SelectObject(&KitGlobalData().fontRegular) : nullptr;
  struct FontBack {
    CDC* pDC;
    CFont* pFont;
    ~FontBack() {
      if (pDC != nullptr && pFont != nullptr) pDC->SelectObject(pFont);
    }
  } back{pDC, pOldFont};
  if (!bHorz) {
    // A vertical pane: the caption wraps under the image.
    int nTextWidth = 0, nTextHeight = 0;
    if (bCaption) {
      const int nWidth = std::max(1, (int)sizeDefault.cx - (int)pDC->GetTextExtent("   ").cx);
      CRect rectText(0, 0, nWidth, sizeDefault.cy);
      pDC->DrawText(m_strText, &rectText, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      nTextWidth = rectText.Width();
      nTextHeight = rectText.Height();
    }
    m_bIsWholeText = nTextWidth <= sizeDefault.cx;
    // A button with an image is as wide as its caption; one of text alone takes the column's
    // width, so that its state, drawn round the whole button, reads as a row of the column.
    const int cx = IsTextOnly() ? std::max({(int)sizeDefault.cx, nTextWidth, m_nMinWidth + 4})
                                : std::max(std::min((int)sizeDefault.cx, nTextWidth), m_nMinWidth + 4);
    return CSize(cx, sizeDefault.cy + nTextHeight + 10);
  }
  // A horizontal pane: the caption beside the image, widened until it takes one line or fits the
  // height.
  CRect rectText(0, 0, 0, sizeDefault.cy);
  if (bCaption) {
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    const int nLine = tm.tmHeight;
    const int nFull = std::max(1, (int)pDC->GetTextExtent(m_strText).cx);
    for (int cx = 1; cx <= nFull + 1; ++cx) {
      CRect rect(0, 0, cx, sizeDefault.cy);
      pDC->DrawText(m_strText, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      rectText = rect;
      if (rect.Height() <= nLine || rect.Height() <= sizeDefault.cy) break;
    }
  } else {
    rectText.SetRectEmpty();
  }
  m_bIsWholeText = TRUE;
  return CSize(sizeDefault.cx + rectText.Width() + 10,
               std::max(std::min((int)sizeDefault.cy, (int)rectText.Height()), m_nMinHeight));
}

void CKitOutlookButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                               BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                               BOOL /*bGrayDisabledButtons*/) {
  if (pDC == nullptr) return;
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  const BOOL bDisabled = (m_nStyle & KIT_TBBS_DISABLED) != 0;
  const BOOL bPressed = (m_nStyle & KIT_TBBS_PRESSED) != 0;
  const BOOL bChecked = (m_nStyle & KIT_TBBS_CHECKED) != 0;
  const BOOL bFlat = m_pWndParentBar != nullptr && m_pWndParentBar->m_bFlatBorder;

  CRect rectInner = rect;
  const CSize sizeExtra = pLook->GetButtonExtraBorder();
  if (IsExtraSize()) {
    rectInner.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
    if (bHorz)
      rectInner.OffsetRect(sizeExtra.cx / 2, 0);
    else
      rectInner.OffsetRect(0, sizeExtra.cy / 2);
  }
  const int nOffset = (bPressed && bHighlight && !bCustomizeMode) ? 1 : 0;

  CRect rectText = rectInner;
  CRect rectImageArea;
  const BOOL bImage = pImages != nullptr && m_iImage >= 0;
  if (bImage) {
    const CSize sizeImage = pImages->GetImageSize();
    CRect rectImage;
    if (bHorz) {
      rectImage = CRect(CPoint(rectInner.left + 5, rectInner.top + (rectInner.Height() - sizeImage.cy) / 2), sizeImage);
      rectText.left = rectImage.right + 10;
    } else {
      rectImage = CRect(CPoint(rectInner.left + (rectInner.Width() - sizeImage.cx) / 2, rectInner.top + 5), sizeImage);
      rectText.top = rectImage.bottom + 7;
      // The caption was wrapped to the button's own width when it was measured: the border the
      // image area leaves round it must not wrap it again.
      rectText.left = rect.left;
      rectText.right = rect.right;
    }
    rectImageArea = rectImage;
    rectImageArea.InflateRect(2, 2);
    if (bFlat) {
      if (bHighlight && !bCustomizeMode) {
        CKitDrawManager dm(*pDC);
        dm.HighlightRect(rectImageArea);
      }
    } else {
      CRect rectFill = rectImageArea;
      if (IsExtraSize()) rectFill.InflateRect(sizeExtra.cx / 2 - 1, sizeExtra.cy / 2 - 1);
      FillInterior(pDC, rectFill, bHighlight);
    }
    pImages->DrawImage(pDC, rectImage.left + nOffset, rectImage.top + nOffset, m_iImage, FALSE, bDisabled);
  } else {
    // Without an image the whole button is the area its state shows on.
    rectImageArea = rectInner;
    if (bFlat) {
      if (bHighlight && !bCustomizeMode) {
        CKitDrawManager dm(*pDC);
        dm.HighlightRect(rectInner);
      }
    } else if (!bCustomizeMode) {
      FillInterior(pDC, rectInner, bHighlight);
    }
    // Without an image the caption was measured to the button's whole width too, and stands in
    // the middle of the button's height.
    if (!bHorz) {
      rectText.left = rect.left;
      rectText.right = rect.right;
      if (m_bText && !m_strText.IsEmpty()) {
        CFont* pOldFont = pDC->SelectObject(&KitGlobalData().fontRegular);
        CRect rectCalc(0, 0, rectText.Width(), 0);
        pDC->DrawText(m_strText, &rectCalc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        pDC->SelectObject(pOldFont);
        if (rectCalc.Height() < rectInner.Height()) {
          rectText.top = rectInner.top + (rectInner.Height() - rectCalc.Height()) / 2;
          rectText.bottom = rectText.top + rectCalc.Height();
        }
      }
    }
  }

  if (!bCustomizeMode && (bHighlight || bPressed || bChecked) && !rectImageArea.IsRectEmpty()) {
    const int nState = ((bPressed && bHighlight) || bChecked) ? 1 : 2;
    pLook->OnDrawButtonBorder(pDC, this, rectImageArea, nState);
  }

  if (!m_bText || m_strText.IsEmpty()) return;
  const CKitGlobalData& g = KitGlobalData();
  COLORREF clrText;
  const BOOL bOwnColors = m_pWndParentBar != nullptr && m_pWndParentBar->m_bOwnColors;
  if (bDisabled) {
    clrText = bOwnColors ? g.colorGrayText : pLook->GetToolbarButtonTextColor(this, 0);
  } else if (m_pWndParentBar != nullptr && m_pWndParentBar->m_clrRegText != (COLORREF)-1) {
    clrText = m_pWndParentBar->m_clrRegText;
  } else if (bOwnColors) {
    clrText = g.colorWindowText;
  } else {
    const int nState = bHighlight ? 2 : (bPressed || bChecked) ? 1 : 0;
    clrText = pLook->GetToolbarButtonTextColor(this, nState);
  }
  // Captions read across, also on a vertical pane.
  CFont* pOldFont = pDC->SelectObject(&KitGlobalData().fontRegular);
  const COLORREF clrOld = pDC->SetTextColor(clrText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  rectText.OffsetRect(nOffset, nOffset);
  if (m_bIsWholeText)
    // Unclipped: the image's 5 and 7 pixels above the caption take a few pixels more than the
    // height measured for it gives.
    pDC->DrawText(m_strText, &rectText, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
  else
    pDC->DrawText(m_strText, &rectText, DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(nOldMode);
  pDC->SetTextColor(clrOld);
  pDC->SelectObject(pOldFont);
}
