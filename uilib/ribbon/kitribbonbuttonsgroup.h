// A row of small ribbon elements side by side in one common frame, placed by its panel like
// any element (a compact toolbar inside a panel, as a row of alignment buttons). It lays its
// members out left to right in its own rectangle, hiding from the right those that do not
// fit, passes every query and notification on to them, and may carry image lists of its own
// from which its members draw.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/ribbon/kitbaseribbonelement.h"

class CKitRibbonButtonsGroup : public CKitBaseRibbonElement {
  DECLARE_DYNCREATE(CKitRibbonButtonsGroup)

 public:
  CKitRibbonButtonsGroup() = default;
  ~CKitRibbonButtonsGroup() override;

  CSize GetRegularSize(CDC* pDC) override;
  void OnAfterChangeRect(CDC* pDC) override;
  void OnShow(BOOL bShow) override;
  // A point on the frame between members selects nothing.
  CKitBaseRibbonElement* HitTest(CPoint point) override;
  void SetParentRibbonBar(CKitRibbonBar* pBar) override;
  void SetParentCategory(CKitRibbonCategory* pCategory) override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void SetParentMenuBar(CKitPopupMenuBar* pMenuBar) override;
  void SetOriginal(CKitBaseRibbonElement* pOriginal) override;
  int AddToListBox(CListBox* pList, BOOL bDeep) override;
  void OnDraw(CDC* pDC) override;
  void CleanUpSizes() override;
  BOOL CanBeStretched() override { return FALSE; }
  BOOL CanBeAlignedByColumn() const override { return FALSE; }
  CKitBaseRibbonElement* Find(const CKitBaseRibbonElement* pElement) override;
  CKitBaseRibbonElement* FindByID(UINT uiCmdID) override;
  CKitBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
  CKitBaseRibbonElement* FindByOriginal(CKitBaseRibbonElement* pOriginal) override;
  CKitBaseRibbonElement* GetPressed() override;
  CKitBaseRibbonElement* GetDroppedDown() override;
  CKitBaseRibbonElement* GetHighlighted() override;
  void GetElementsByID(UINT uiCmdID, CObList& lstElements) override;
  void OnRTLChanged(BOOL bIsRTL) override;
  void OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
  // The member with the command id is replaced by pElem, which takes its attributes.
  BOOL ReplaceByID(UINT uiCmdID, CKitBaseRibbonElement* pElem) override;
  void GetItemIDsList(CList<UINT, UINT>& lstItems) const override;
  // Every member gets key tips of its own.
  void AddToKeyList(CArray<CKitRibbonKeyTip*, CKitRibbonKeyTip*>& arKeyTips) override;

  // Draws image nIndex of the group's lists for pElement at (x, y): the disabled list for a
  // disabled member, the hot list for a highlighted one, else the plain list (greyed for a
  // disabled member without a disabled list).
  virtual void DrawSubItemImage(CDC* pDC, int x, int y, CKitBaseRibbonElement* pElement, int nIndex);
  virtual BOOL IsQuickAccessToolbar() const { return FALSE; }

  // The group owns the element from then on.
  void AddButton(CKitBaseRibbonElement* pElem);
  void RemoveAll();
  // (0, 0) without images; scaled by the global image factor when scaling is on.
  CSize GetImageSize() const;
  int GetCount() const { return (int)m_arButtons.GetSize(); }
  CKitBaseRibbonElement* GetButton(int nIndex) const;

  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_arButtons;
  CKitToolBarImages m_Images;
  CKitToolBarImages m_HotImages;
  CKitToolBarImages m_DisabledImages;

 protected:
  // The colour-depth stamp the lists' faded images were made for.
  int m_nBitsPerPixel = 0;
};
