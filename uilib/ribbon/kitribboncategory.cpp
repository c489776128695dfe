#include "uilib/ribbon/kitribboncategory.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/ribbon/kitbaseribbonelement.h"

IMPLEMENT_DYNCREATE(CKitRibbonCategory, CObject)

CKitRibbonCategory::CKitRibbonCategory(CKitRibbonBar* pParentRibbonBar, LPCSTR lpszName, UINT uiSmallImagesResID,
                                       UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage)
    : m_pParentRibbonBar(pParentRibbonBar) {
  if (sizeSmallImage != CSize(0, 0)) m_SmallImages.SetImageSize(sizeSmallImage);
  if (sizeLargeImage != CSize(0, 0)) m_LargeImages.SetImageSize(sizeLargeImage);
  if (uiSmallImagesResID != 0) m_SmallImages.Load(uiSmallImagesResID);
  if (uiLargeImagesResID != 0) m_LargeImages.Load(uiLargeImagesResID);
  SetName(lpszName);
  // A line break in the name gives the tab its keys.
  const int nLineBreak = m_strName.Find('\n');
  if (nLineBreak >= 0) {
    m_strTabKeys = m_strName.Mid(nLineBreak + 1);
    m_strName = m_strName.Left(nLineBreak);
  }
}

void CKitRibbonCategory::SetName(LPCSTR lpszName) {
  const CString strName = lpszName != nullptr ? lpszName : "";
  m_strName.Empty();
  CString strKeys;
  for (int i = 0; i < strName.GetLength(); ++i) {
    if (strName[i] != '&') {
      m_strName += strName[i];
      continue;
    }
    if (i + 1 >= strName.GetLength()) break;
    ++i;
    if (strName[i] == '&') m_strName += '&';
    strKeys += strName[i];
  }
  m_strTabKeys = strKeys;
}

CSize CKitRibbonCategory::GetImageSize(BOOL bIsLarge) const {
  CSize size = bIsLarge ? m_LargeImages.GetImageSize() : m_SmallImages.GetImageSize();
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    size.cx = (int)(0.5 + dScale * size.cx);
    size.cy = (int)(0.5 + dScale * size.cy);
  }
  return size;
}

BOOL CKitRibbonCategory::DrawImage(CDC* pDC, CRect rect, CKitBaseRibbonElement* pElement, BOOL bIsLargeImage,
                                   int nImageIndex, BOOL bCenter) {
  CKitToolBarImages& images = bIsLargeImage ? m_LargeImages : m_SmallImages;
  if (nImageIndex < 0 || nImageIndex >= images.GetCount()) return FALSE;
  const CSize sizeImage = GetImageSize(bIsLargeImage);
  CPoint pt = rect.TopLeft();
  if (bCenter) {
    pt.x += std::max(0, (rect.Width() - sizeImage.cx) / 2);
    pt.y += std::max(0, (rect.Height() - sizeImage.cy) / 2);
  }
  // A change of the display's colour depth rebuilds the faded images.
  if (m_nBitsPerPixel != g_KitGlobalData.bitsPerPixel) {
    m_nBitsPerPixel = g_KitGlobalData.bitsPerPixel;
    m_SmallImages.CreateFadedImage(FALSE);
    m_SmallImages.CreateFadedImage(TRUE);
    m_LargeImages.CreateFadedImage(FALSE);
    m_LargeImages.CreateFadedImage(TRUE);
  }
  const BOOL bScaled = g_KitGlobalData.scaleImages && g_KitGlobalData.imageScale != 1.0;
  CKitDrawState ds;
  images.PrepareDrawImages(ds, bScaled ? sizeImage : CSize(0, 0));
  images.DrawImage(pDC, pt.x, pt.y, nImageIndex, FALSE, pElement != nullptr && pElement->IsDisabled());
  images.EndDrawImages(ds);
  return TRUE;
}
