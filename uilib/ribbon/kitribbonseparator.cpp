/*
 * Draws the ribbon's dividing line and supplies its row in the command lists. OnDraw chooses among
 * three looks from the element's flags and its parent menu, and the visual manager does the
 * painting in each. The orientation is the class's own state, so CopyFrom must carry it for a copy
 * to draw the same way.
 */
#include "uilib/ribbon/kitribbonseparator.h"

#include "platform/gdi/text.h"
#include "platform/controls/ctlwrap.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

IMPLEMENT_DYNCREATE(CKitRibbonSeparator, CKitBaseRibbonElement)

namespace {
constexpr UINT kSeparatorListText = 17095;  // "<Separator>"
}  // namespace

void CKitRibbonSeparator::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitBaseRibbonElement::CopyFrom(src);
  if (auto* pSrc = dynamic_cast<const CKitRibbonSeparator*>(&src)) m_bIsHoriz = pSrc->m_bIsHoriz;
}

int CKitRibbonSeparator::AddToListBox(CListBox* pList, BOOL /*bDeep*/) {
  if (pList == nullptr) return -1;
  CString strText;
  {
    // The guard is scoped to the LoadString call, so the resource switch ends before the list box
    // is touched.
    [[maybe_unused]] CKitLocalResource localResource;
    strText.LoadString(kSeparatorListText);
  }
  const int nIndex = pList->AddString(" " + strText);
  // The row keeps a plain pointer to this element, so the separator must outlive the list's use of
  // it.
  pList->SetItemData(nIndex, (DWORD_PTR)this);
  return nIndex;
}

void CKitRibbonSeparator::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL /*bIsSelected*/,
                                       BOOL /*bHighlighted*/) {
  const BOOL bDisabled = m_bIsDisabled;
  m_bIsDisabled = FALSE;
  CRect rectText = rect;
  rectText.left += nTextOffset;
  rectText.DeflateRect(3, 0);
  pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  m_bIsDisabled = bDisabled;
}

void CKitRibbonSeparator::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  const int x = (m_rect.left + m_rect.right) / 2;
  if (m_bQuickAccessMode) {
    CRect rect(x - 1, m_rect.top, x + 1, m_rect.bottom);
    rect.DeflateRect(0, 3);
    CKitVisualManager::GetInstance()->OnDrawRibbonMenuSeparator(pDC, rect);
    return;
  }
  CRect rect = m_rect;
  if (m_bIsHoriz) {
    const int y = (m_rect.top + m_rect.bottom) / 2;
    rect.top = y;
    rect.bottom = y + 1;
  } else {
    rect.left = x;
    rect.right = x + 1;
    rect.DeflateRect(0, 5);
  }
  CWnd* pWnd = m_pParentMenu != nullptr ? (CWnd*)m_pParentMenu : (CWnd*)GetTopLevelRibbonBar();
  if (pWnd == nullptr) return;
  // In a default-look menu the line starts past the image column, in line with the item texts.
  if (m_bIsDefaultMenuLook && m_pParentMenu != nullptr)
    rect.left += 2 * CKitVisualManager::GetInstance()->GetMenuImageMargin() + 2;
  CKitVisualManager::GetInstance()->OnDrawSeparator(pDC, dynamic_cast<CKitLookBar*>(pWnd), rect, !m_bIsHoriz);
}
