// One page of the ribbon: a named row of panels with the image lists the buttons on its panels
// draw from, and the tab the ribbon bar shows for it. The category gives each panel one of the
// widths it offers, reducing panels step by step until the row fits its rectangle, and routes
// drawing, the mouse and command updates to its panels.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/object.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbontab.h"

class CCmdTarget;
class CCmdUI;
class CDC;
class CKitBaseRibbonElement;
class CKitPopupMenuBar;
class CKitRibbonBar;
class CKitRibbonPanel;
struct AFX_CMDHANDLERINFO;

class CKitRibbonCategory : public CObject, public CKitLookRibbonCategory {
  DECLARE_DYNCREATE(CKitRibbonCategory)

 public:
  // Every argument may be 0: image sizes are set only when not (0, 0), an image list is loaded
  // only when its resource id is not 0.
  CKitRibbonCategory(CKitRibbonBar* pParentRibbonBar, LPCSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                     CSize sizeSmallImage = CSize(0, 0), CSize sizeLargeImage = CSize(0, 0));
  ~CKitRibbonCategory() override;

  // ---- Virtual operations ----
  // Fits the panels into the category's rectangle (see the source for the order of reductions).
  virtual void RecalcLayout(CDC* pDC);
  virtual void OnDraw(CDC* pDC);
  virtual void OnCancelMode();
  virtual CKitBaseRibbonElement* OnLButtonDown(CPoint point);
  virtual void OnLButtonUp(CPoint point);
  // Returns the panel that was highlighted before, or null.
  virtual CKitRibbonPanel* OnMouseMove(CPoint point);
  virtual void OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  virtual void CopyFrom(CKitRibbonCategory& src);
  virtual void OnDrawMenuBorder(CDC* /*pDC*/, CKitPopupMenuBar* /*pMenuBar*/) {}
  virtual void OnRTLChanged(BOOL bIsRTL);

  // ---- Panels ----
  // The category owns the panel it makes.
  CKitRibbonPanel* AddPanel(LPCSTR lpszPanelName, HICON hIcon = nullptr);
  int GetPanelCount() const { return (int)m_arPanels.GetSize(); }
  // An index out of range is a programming error.
  CKitRibbonPanel* GetPanel(int nIndex) const;
  CKitRibbonPanel* PanelFromPoint(CPoint point) const;
  CKitBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE) const;
  int HitTestIndex(CPoint point) const;
  CKitBaseRibbonElement* FindByID(UINT uiCmdID, BOOL bVisibleOnly = TRUE) const;
  void GetElementsByID(UINT uiCmdID, CObList& lstElements);
  void GetElements(CObList& lstElements);
  CKitRibbonPanel* FindParentPanel(const CKitBaseRibbonElement* pElement) const;
  // The greatest panel height plus the name's height plus 7.
  int GetPanelHeight(CDC* pDC) const;
  void CleanUpSizes();
  // Shows or hides the panels; hiding minimises the ribbon (the bar's minimised bit).
  void ShowElements(BOOL bShow = TRUE);
  void SetActive(BOOL bIsActive = TRUE);
  BOOL IsActive() const { return m_bIsActive; }
  BOOL IsVisible() const { return m_bIsVisible; }
  void SetVisible(BOOL bVisible) { m_bIsVisible = bVisible; }
  CKitRibbonTab& GetTab() { return m_Tab; }
  const CRect& GetRect() const { return m_rect; }
  void SetRect(const CRect& rect) { m_rect = rect; }
  int GetLastWidth() const { return m_nLastCategoryWidth; }
  CKitPopupMenuBar* GetParentMenuBar() const { return m_pParentMenuBar; }
  void SetParentMenuBar(CKitPopupMenuBar* pMenuBar) { m_pParentMenuBar = pMenuBar; }

  // Stores the name without "&" marks; each character after a removed "&" joins the tab's
  // key-tip keys ("&&" leaves one "&" in the name and adds "&" to the keys).
  void SetName(LPCSTR lpszName);
  const CString& GetName() const { return m_strName; }
  // The key-tip keys of the category's tab.
  const CString& GetTabKeys() const { return m_Tab.GetKeys(); }

  CKitRibbonBar* GetParentRibbonBar() const { return m_pParentRibbonBar; }
  CKitToolBarImages& GetSmallImages() { return m_SmallImages; }
  CKitToolBarImages& GetLargeImages() { return m_LargeImages; }

  // The size of the large or small images, scaled by the global image factor when scaling is on.
  CSize GetImageSize(BOOL bIsLarge) const;
  // Draws image nImage of the large or small list for pElement into rect (centred when asked);
  // FALSE when the index is not below the image count.
  virtual BOOL DrawImage(CDC* pDC, CRect rect, CKitBaseRibbonElement* pElement, BOOL bIsLargeImage, int nImageIndex,
                         BOOL bCenter);
  // The element of the category's panels with an open drop-down, or null.
  CKitBaseRibbonElement* GetDroppedDown();

  // The order in which panels are reduced: panel indexes, an index followed by -1 collapsing
  // that panel at once; empty for the default order. The host fills it.
  CArray<int, int> m_arCollapseOrder;
  // Elements the category owns outside its panels; they are searched and listed too.
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_arExtraElements;
  int m_nExtraData1 = 0;
  int m_nExtraData2 = 0;

 protected:
  CKitRibbonCategory() : CKitRibbonCategory(nullptr, nullptr, 0, 0) {}

  // Fits the panels; FALSE when the row of panels does not fit the width.
  BOOL PanelsFit(int nAvailWidth);
  BOOL FitByCollapseOrder(int nAvailWidth);
  void FitByDefaultOrder(int nAvailWidth);

  CString m_strName;
  BOOL m_bIsActive = FALSE;
  BOOL m_bIsVisible = TRUE;
  CArray<CKitRibbonPanel*, CKitRibbonPanel*> m_arPanels;
  CKitRibbonBar* m_pParentRibbonBar = nullptr;
  CKitPopupMenuBar* m_pParentMenuBar = nullptr;
  BOOL m_bMouseIsPressed = FALSE;
  CRect m_rect;
  CKitRibbonTab m_Tab;
  int m_nLastCategoryWidth = -1;
  CKitToolBarImages m_SmallImages;
  CKitToolBarImages m_LargeImages;
  // The colour-depth stamp the lists' faded images were made for.
  int m_nBitsPerPixel = 0;
};
