/*
 * Keeps a toolbar's chevron button in size and carries its command and text over to copies.
 */
#include "uilib/toolbars/toolbar/kitcustomizebutton.h"

IMPLEMENT_SERIAL(CCustomizeButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
    : CKitToolbarButton((UINT)-1, -1, strCustomizeText),
      m_iCustomizeCmdId(iCustomizeCmdId),
      m_strCustomizeText(strCustomizeText) {}

void CCustomizeButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarButton::CopyFrom(src);
  if (const auto* p = dynamic_cast<const CCustomizeButton*>(&src)) {
    // The list of hidden buttons and the collapsed state are not copied here.
    m_iCustomizeCmdId = p->m_iCustomizeCmdId;
    m_strCustomizeText = p->m_strCustomizeText;
  }
}

SIZE CCustomizeButton::OnCalculateSize(CDC* /*pDC*/, const CSize& sizeDefault, BOOL bHorz) {
  if (m_bCollapsed || !IsVisible()) return CSize(0, 0);
  // With a default of 23 by 22 this gives 12 by 22 on a horizontal bar and 23 by 12 on a vertical
  // one.
  return bHorz ? CSize(kChevronSize, sizeDefault.cy) : CSize(sizeDefault.cx, kChevronSize);
}
