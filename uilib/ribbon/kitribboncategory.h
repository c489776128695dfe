// One page of the ribbon: a named row of panels with the image lists the buttons on its panels
// draw from. The category holds its ribbon bar (not owned) and its two image lists; its panels,
// tab and layout join it as the ribbon grows.
#pragma once

#include "platform/core/object.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"

class CDC;
class CKitBaseRibbonElement;
class CKitRibbonBar;

class CKitRibbonCategory : public CObject, public CKitLookRibbonCategory {
  DECLARE_DYNCREATE(CKitRibbonCategory)

 public:
  // Every argument may be 0: image sizes are set only when not (0, 0), an image list is loaded
  // only when its resource id is not 0.
  CKitRibbonCategory(CKitRibbonBar* pParentRibbonBar, LPCSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                     CSize sizeSmallImage = CSize(0, 0), CSize sizeLargeImage = CSize(0, 0));
  ~CKitRibbonCategory() override = default;

  // Stores the name without "&" marks; each character after a removed "&" joins the tab's
  // key-tip keys ("&&" leaves one "&" in the name and adds "&" to the keys).
  void SetName(LPCSTR lpszName);
  const CString& GetName() const { return m_strName; }
  // The key-tip keys of the category's tab.
  const CString& GetTabKeys() const { return m_strTabKeys; }

  CKitRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
  CKitToolBarImages& GetSmallImages() { return m_SmallImages; }
  CKitToolBarImages& GetLargeImages() { return m_LargeImages; }

  // The size of the large or small images, scaled by the global image factor when scaling is on.
  CSize GetImageSize(BOOL bIsLarge) const;
  // Draws image nImage of the large or small list for pElement into rect (centred when asked);
  // FALSE when the index is not below the image count.
  virtual BOOL DrawImage(CDC* pDC, CRect rect, CKitBaseRibbonElement* pElement, BOOL bIsLargeImage, int nImageIndex,
                         BOOL bCenter);
  // The element of the category's panels with an open drop-down; null while it has no panels.
  CKitBaseRibbonElement* GetDroppedDown() { return nullptr; }

 protected:
  CKitRibbonCategory() : CKitRibbonCategory(nullptr, nullptr, 0, 0) {}

  CString m_strName;
  CString m_strTabKeys;
  BOOL m_bIsActive = FALSE;
  BOOL m_bIsVisible = TRUE;
  CKitRibbonBar* m_pParentRibbonBar = nullptr;
  CKitToolBarImages m_SmallImages;
  CKitToolBarImages m_LargeImages;
  // The colour-depth stamp the lists' faded images were made for.
  int m_nBitsPerPixel = 0;
};
