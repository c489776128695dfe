#include "uilib/ribbon/kitribbonpalettebutton.h"

#include "uilib/base/kitglobal.h"

IMPLEMENT_DYNCREATE(CKitRibbonPaletteButton, CKitRibbonButton)

CSize CKitRibbonPaletteButton::GetIconSize() const {
  CSize size = m_Images.GetImageSize();
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    const double dFactor = 1.0 + (dScale - 1.0) * 0.5;
    size.cx = (int)(size.cx * dFactor + 0.5);
    size.cy = (int)(size.cy * dFactor + 0.5);
  }
  return size;
}
