/*
 * Draws a combo box button whose prompt shows while the box is empty, by lending the prompt to the
 * inherited edit text just for the base class's drawing. Copying and serialising carry the prompt
 * along after the inherited fields.
 */
#include "uilib/toolbars/menu/kithelpcomboboxbutton.h"

#include "platform/core/archive.h"

IMPLEMENT_SERIAL(CHelpComboBoxButton, CKitToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

CHelpComboBoxButton::CHelpComboBoxButton(UINT uiID, int iWidth, LPCSTR lpszPrompt)
    : CKitToolbarComboBoxButton(uiID, -1, CBS_DROPDOWN, iWidth), m_strPrompt(lpszPrompt != nullptr ? lpszPrompt : "") {
  m_bImage = FALSE;
}

void CHelpComboBoxButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarComboBoxButton::CopyFrom(src);
  // A source of another class leaves the prompt as it was.
  if (const auto* p = dynamic_cast<const CHelpComboBoxButton*>(&src)) m_strPrompt = p->m_strPrompt;
}

void CHelpComboBoxButton::Serialize(CArchive& ar) {
  CKitToolbarComboBoxButton::Serialize(ar);
  if (ar.IsStoring())
    ar << m_strPrompt;
  else
    ar >> m_strPrompt;
}

void CHelpComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
  // An empty box shows the prompt in place of the text.
  const BOOL bPrompt = m_strEdit.IsEmpty() && !m_strPrompt.IsEmpty() && !HasFocus();
  if (bPrompt) m_strEdit = m_strPrompt;
  CKitToolbarComboBoxButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                    bGrayDisabledButtons);
  // The edit text must be empty again after the drawing, or the prompt would pass for text the
  // user typed.
  if (bPrompt) m_strEdit.Empty();
}
