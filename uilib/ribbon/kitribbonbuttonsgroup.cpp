/*
 * Holds a row of ribbon elements and presents them as one element: it owns the members, lays them
 * out side by side and forwards calls to them. Size calculation puts the members in their initial
 * mode and adds up their widths; the later rectangle change gives each one its place or an empty
 * rectangle when it does not fit, and drawing and hit testing rely on those rectangles. The group
 * also keeps normal, hot and disabled image lists that members can draw from. Searches and state
 * queries ask the members in order and stop at the first answer.
 */
#include "uilib/ribbon/kitribbonbuttonsgroup.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonstatusbar.h"

IMPLEMENT_DYNCREATE(CKitRibbonButtonsGroup, CKitBaseRibbonElement)

CKitRibbonButtonsGroup::~CKitRibbonButtonsGroup() { RemoveAll(); }

// The group owns the element from here on and deletes it in RemoveAll, so it must be on the heap
// and belong to no other owner. A null is ignored. The parent category is passed on at once, but
// the ribbon bar is not; SetParentRibbonBar hands that to the members present when it is called.
void CKitRibbonButtonsGroup::AddButton(CKitBaseRibbonElement* pElem) {
  if (pElem == nullptr) return;
  pElem->SetParentCategory(m_pParent);
  pElem->m_pParentGroup = this;
  m_arButtons.Add(pElem);
}

// Deletes the members themselves, so pointers to them held elsewhere are invalid afterwards.
// Clearing the array keeps a second call, such as the destructor's, from deleting them again.
void CKitRibbonButtonsGroup::RemoveAll() {
  for (int i = 0; i < GetCount(); ++i) delete m_arButtons[i];
  m_arButtons.RemoveAll();
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::GetButton(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arButtons[nIndex] : nullptr;
}

// The size of one image as drawn, or (0, 0) when the normal list is empty. Adding 0.5 before the
// cast rounds to the nearest pixel: 16 at a scale of 1.3 gives 20.8, then 21.3, which is cut to
// 21.
CSize CKitRibbonButtonsGroup::GetImageSize() const {
  if (m_Images.GetCount() == 0) return CSize(0, 0);
  CSize size = m_Images.GetImageSize();
  const double dScale = g_KitGlobalData.imageScale;
  if (g_KitGlobalData.scaleImages && dScale != 1.0) {
    size.cx = (int)(0.5 + dScale * size.cx);
    size.cy = (int)(0.5 + dScale * size.cy);
  }
  return size;
}

// Every member in its smallest mode, side by side.
CSize CKitRibbonButtonsGroup::GetRegularSize(CDC* pDC) {
  CSize size(0, 0);
  for (int i = 0; i < GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = m_arButtons[i];
    // The mode must be set and the text measured before GetSize is asked, because the size depends
    // on both.
    pElem->SetInitialMode(TRUE);
    pElem->OnCalcTextSize(pDC);
    const CSize sizeElem = pElem->GetSize(pDC);
    size.cx += sizeElem.cx;
    size.cy = std::max(size.cy, sizeElem.cy);
  }
  if (dynamic_cast<CKitRibbonStatusBar*>(m_pRibbonBar) != nullptr) size.cx += 2;
  return size;
}

// Places the members from left to right inside m_rect, which the base class call and the caller
// have settled by now. Each member's own OnAfterChangeRect runs after its rectangle is set, so
// that it can derive its inner areas from it.
void CKitRibbonButtonsGroup::OnAfterChangeRect(CDC* pDC) {
  CKitBaseRibbonElement::OnAfterChangeRect(pDC);
  const BOOL bStatusBar = dynamic_cast<CKitRibbonStatusBar*>(m_pRibbonBar) != nullptr;
  const BOOL bQAT = IsQuickAccessToolbar();
  CKitRibbonBar* pBar = GetTopLevelRibbonBar();
  int nOffset = 0;
  if (bQAT && (pBar == nullptr || !pBar->IsQuickAccessToolbarOnTop()))
    nOffset = 2;
  else if (bStatusBar)
    nOffset = 1;
  // The offset lowers the top edge and one more pixel is kept free at the bottom on a quick access
  // toolbar or status bar. A toolbar 26 high that is not on top has offset 2, so its members are
  // 26 - 2 - 1 = 23 high.
  const int nHeight = m_rect.Height() - nOffset - (bQAT || bStatusBar ? 1 : 0);
  int x = m_rect.left + (bQAT ? 2 : 0);
  int nRightLimit = m_rect.right;
  const int nCount = GetCount();
  // Reserves the width of the last quick access member, which must stay visible however many
  // others are hidden.
  if (bQAT && nCount > 0) nRightLimit -= m_arButtons[nCount - 1]->GetSize(pDC).cx;

  for (int i = 0; i < nCount; ++i) {
    CKitBaseRibbonElement* pElem = m_arButtons[i];
    CKitRibbonBar* pElemBar = pElem->GetTopLevelRibbonBar();
    pElem->m_bShowGroupBorder = pElemBar != nullptr ? pElemBar->QueryButtonsGroup(this) : TRUE;
    // A group without area hides its members too; otherwise they would keep old rectangles and
    // still react to HitTest.
    if (m_rect.IsRectEmpty()) {
      pElem->m_rect.SetRectEmpty();
      pElem->OnAfterChangeRect(pDC);
      continue;
    }
    pElem->SetParentCategory(m_pParent);
    const CSize size = pElem->GetSize(pDC);
    const BOOL bCustomize = bQAT && i == nCount - 1;
    if (bCustomize)
      pElem->m_rect.SetRect(x, m_rect.top, x + size.cx, m_rect.top + nHeight + nOffset - 1);
    else
      pElem->m_rect.SetRect(x, m_rect.top + nOffset, x + size.cx, m_rect.top + nOffset + nHeight);
    // Hiding a member leaves x where it was, so a narrower one after it may still fit. With left
    // 0, width 100 and a last member 12 wide, the limit is 88: members 22 wide end at 24, 46 and
    // 68, the fourth would end at 90 and is hidden, and the last one takes 68 to 80.
    if (pElem->m_rect.right > nRightLimit && !bCustomize)
      pElem->m_rect.SetRectEmpty();  // does not fit: hidden
    else
      x += size.cx;
    pElem->OnAfterChangeRect(pDC);
    // 1 is a lone member, 2 the first, 3 the last and 4 one in between, so three members get 2, 4,
    // 3. The position follows the index, so hidden members count as well.
    pElem->m_nGroupPosition = nCount == 1 ? 1 : i == 0 ? 2 : i == nCount - 1 ? 3 : 4;
  }
}

void CKitRibbonButtonsGroup::OnShow(BOOL bShow) {
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->OnShow(bShow);
}

// Answers the member under the point, never the group itself. Hidden members have empty
// rectangles, which contain no point, and PtInRect leaves out the right edge, so neighbours that
// touch do not both match.
CKitBaseRibbonElement* CKitRibbonButtonsGroup::HitTest(CPoint point) {
  for (int i = 0; i < GetCount(); ++i)
    if (m_arButtons[i]->m_rect.PtInRect(point)) return m_arButtons[i];
  return nullptr;
}

void CKitRibbonButtonsGroup::SetParentRibbonBar(CKitRibbonBar* pBar) {
  CKitBaseRibbonElement::SetParentRibbonBar(pBar);
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->SetParentRibbonBar(pBar);
}

void CKitRibbonButtonsGroup::SetParentCategory(CKitRibbonCategory* pCategory) {
  CKitBaseRibbonElement::SetParentCategory(pCategory);
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->SetParentCategory(pCategory);
}

void CKitRibbonButtonsGroup::SetParentMenuBar(CKitPopupMenuBar* pMenuBar) {
  CKitBaseRibbonElement::SetParentMenuBar(pMenuBar);
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->SetParentMenuBar(pMenuBar);
}

// Makes a deep copy: the present members are deleted and new ones are created from the runtime
// class of each source member, which therefore needs dynamic creation. A member that cannot be
// created is left out, so the copy may have fewer members than the source. A source that is not a
// group gives only the base class state.
void CKitRibbonButtonsGroup::CopyFrom(const CKitBaseRibbonElement& src) {
  CKitBaseRibbonElement::CopyFrom(src);
  auto* pSrc = dynamic_cast<const CKitRibbonButtonsGroup*>(&src);
  if (pSrc == nullptr) return;
  RemoveAll();
  for (int i = 0; i < pSrc->GetCount(); ++i) {
    CKitBaseRibbonElement* pSrcElem = pSrc->m_arButtons[i];
    auto* pElem = dynamic_cast<CKitBaseRibbonElement*>(pSrcElem->GetRuntimeClass()->CreateObject());
    if (pElem == nullptr) continue;
    pElem->CopyFrom(*pSrcElem);
    // Set after the member's CopyFrom, so the back pointer names this group whatever the copy
    // brought along.
    pElem->m_pParentGroup = this;
    m_arButtons.Add(pElem);
  }
  const_cast<CKitRibbonButtonsGroup*>(pSrc)->m_Images.CopyTo(m_Images);
  const_cast<CKitRibbonButtonsGroup*>(pSrc)->m_HotImages.CopyTo(m_HotImages);
  const_cast<CKitRibbonButtonsGroup*>(pSrc)->m_DisabledImages.CopyTo(m_DisabledImages);
}

// Pairs the members with those of the original by index. This makes sense only when both have the
// same number, so with a different count the members are left unlinked.
void CKitRibbonButtonsGroup::SetOriginal(CKitBaseRibbonElement* pOriginal) {
  CKitBaseRibbonElement::SetOriginal(pOriginal);
  auto* pGroup = dynamic_cast<CKitRibbonButtonsGroup*>(pOriginal);
  if (pGroup == nullptr || pGroup->GetCount() <= 0 || pGroup->GetCount() != GetCount()) return;
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->SetOriginal(pGroup->m_arButtons[i]);
}

// The result is that of the last member, or -1 for an empty group; results of earlier members are
// dropped.
int CKitRibbonButtonsGroup::AddToListBox(CListBox* pList, BOOL bDeep) {
  int nResult = -1;
  for (int i = 0; i < GetCount(); ++i) nResult = m_arButtons[i]->AddToListBox(pList, bDeep);
  return nResult;
}

void CKitRibbonButtonsGroup::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  const COLORREF clrText = CKitVisualManager::GetInstance()->OnDrawRibbonButtonsGroup(pDC, this, m_rect);
  const COLORREF clrOld = pDC->GetTextColor();
  // A colour of -1 from the visual manager means to keep the current one. The old colour is put
  // back at the end because the device context belongs to the caller.
  if (clrText != (COLORREF)-1) pDC->SetTextColor(clrText);
  for (int i = 0; i < GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = m_arButtons[i];
    if (pElem->m_rect.IsRectEmpty()) continue;
    // A member with a small image shows the image only.
    if (pElem->GetImageSize(TRUE) != CSize(0, 0)) {
      const CString strText = pElem->m_strText;
      // The label is emptied only while the member draws and restored right after, since searches,
      // tooltips and measuring may still need it.
      pElem->m_strText.Empty();
      pElem->OnDraw(pDC);
      pElem->m_strText = strText;
    } else {
      pElem->OnDraw(pDC);
    }
  }
  pDC->SetTextColor(clrOld);
}

void CKitRibbonButtonsGroup::CleanUpSizes() {
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->CleanUpSizes();
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::Find(const CKitBaseRibbonElement* pElement) {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->Find(pElement)) return p;
  return nullptr;
}

// The group's own ID is not compared; only members, and what they contain, can be found.
CKitBaseRibbonElement* CKitRibbonButtonsGroup::FindByID(UINT uiCmdID) {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->FindByID(uiCmdID)) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::FindByData(DWORD_PTR dwData) {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->FindByData(dwData)) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::FindByOriginal(CKitBaseRibbonElement* pOriginal) {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->FindByOriginal(pOriginal)) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::GetPressed() {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->GetPressed()) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::GetDroppedDown() {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->GetDroppedDown()) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonButtonsGroup::GetHighlighted() {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arButtons[i]->GetHighlighted()) return p;
  return nullptr;
}

void CKitRibbonButtonsGroup::GetElementsByID(UINT uiCmdID, CObList& lstElements) {
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->GetElementsByID(uiCmdID, lstElements);
}

void CKitRibbonButtonsGroup::OnRTLChanged(BOOL bIsRTL) {
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->OnRTLChanged(bIsRTL);
}

void CKitRibbonButtonsGroup::OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

// Replaces the first match only. On a direct match the new element takes over the old one's state
// before the old one is deleted, and the group then owns it. When the answer is FALSE, nothing has
// taken the element and it stays with the caller.
BOOL CKitRibbonButtonsGroup::ReplaceByID(UINT uiCmdID, CKitBaseRibbonElement* pElem) {
  if (pElem == nullptr) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    CKitBaseRibbonElement* pOld = m_arButtons[i];
    if (pOld->GetID() == uiCmdID) {
      pElem->CopyFrom(*pOld);
      m_arButtons[i] = pElem;
      delete pOld;
      return TRUE;
    }
    if (pOld->ReplaceByID(uiCmdID, pElem)) return TRUE;
  }
  return FALSE;
}

void CKitRibbonButtonsGroup::GetItemIDsList(CList<UINT, UINT>& lstItems) const {
  for (int i = 0; i < GetCount(); ++i) m_arButtons[i]->GetItemIDsList(lstItems);
}

// Picks the image list by the member's state, with disabled tested before highlighted. An empty
// special list falls back to the normal one, and a disabled member is then drawn greyed from it.
void CKitRibbonButtonsGroup::DrawSubItemImage(CDC* pDC, int x, int y, CKitBaseRibbonElement* pElement, int nIndex) {
  if (pElement == nullptr) return;
  CKitToolBarImages* pImages = &m_Images;
  if (pElement->IsDisabled() && m_DisabledImages.GetCount() > 0)
    pImages = &m_DisabledImages;
  else if (pElement->IsHighlighted() && m_HotImages.GetCount() > 0)
    pImages = &m_HotImages;
  if (pImages->GetCount() == 0) return;
  if (m_nBitsPerPixel != g_KitGlobalData.bitsPerPixel) {
    m_nBitsPerPixel = g_KitGlobalData.bitsPerPixel;
    pImages->CreateFadedImage(FALSE);
    pImages->CreateFadedImage(TRUE);
  }
  const BOOL bScaled = g_KitGlobalData.scaleImages && g_KitGlobalData.imageScale != 1.0;
  const BOOL bGreyed = pElement->IsDisabled() && m_DisabledImages.GetCount() == 0;
  CKitDrawState ds;
  pImages->PrepareDrawImages(ds, bScaled ? GetImageSize() : CSize(0, 0));
  pImages->DrawImage(pDC, x + 1, y, nIndex, FALSE, bGreyed);
  pImages->EndDrawImages(ds);
}

void CKitRibbonButtonsGroup::AddToKeyList(CArray<CKitRibbonKeyTip*, CKitRibbonKeyTip*>& arKeyTips) {
  for (int i = 0; i < (int)m_arButtons.GetSize(); ++i) m_arButtons[i]->AddToKeyList(arKeyTips);
}
