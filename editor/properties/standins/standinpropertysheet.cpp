/*
 * Behaves as the framework's sheet; SetLook only stores its two values for the getters and changes
 * nothing on screen.
 */
#include "editor/properties/standins/standinpropertysheet.h"

IMPLEMENT_DYNAMIC(CStandInPropertySheet, CPropertySheet)

CStandInPropertySheet::CStandInPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

void CStandInPropertySheet::SetLook(int nLook, int nNavigationWidth) {
  m_nLook = nLook;
  m_nNavigationWidth = nNavigationWidth;
}
