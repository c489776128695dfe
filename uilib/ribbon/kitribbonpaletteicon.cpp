#include "uilib/ribbon/kitribbonpaletteicon.h"

#include "uilib/ribbon/kitribbonpalettebutton.h"

IMPLEMENT_DYNCREATE(CKitRibbonPaletteIcon, CKitRibbonButton)

CKitRibbonPaletteIcon::CKitRibbonPaletteIcon(CKitRibbonPaletteButton* pOwner, int nIndex)
    : m_nIndex(nIndex), m_pOwner(pOwner) {
  if (pOwner != nullptr) m_pParent = pOwner->GetParentCategory();
}
