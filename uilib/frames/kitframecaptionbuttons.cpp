/*
 * Keeps the caption buttons as a list ordered from the right end of the caption leftwards, along
 * with the hit codes of the hot and the pressed button. Create fills the list once, Layout gives
 * the buttons their rectangles, HitTest turns a point into a code, and SetHot and PressHot move
 * the state on. Release clears that state, so a caller must read it first.
 */
#include "uilib/frames/kitframecaptionbuttons.h"

#include <algorithm>

#include "platform/win/winuser.h"
#include "uilib/frames/kitframecaptionbutton.h"

CKitFrameCaptionButtons::~CKitFrameCaptionButtons() { RemoveAll(); }

void CKitFrameCaptionButtons::Create(DWORD dwStyle, BOOL bHasSystemMenu) {
  // A filled list is left as it is, so a changed window style takes effect only after RemoveAll.
  if (!m_lstButtons.IsEmpty() || (dwStyle & WS_SYSMENU) == 0 || !bHasSystemMenu) return;
  m_lstButtons.AddTail(new CKitFrameCaptionButton(KIT_HT_FRAME_CLOSE));
  if (dwStyle & WS_MAXIMIZEBOX) m_lstButtons.AddTail(new CKitFrameCaptionButton(KIT_HT_FRAME_MAXBUTTON));
  if (dwStyle & WS_MINIMIZEBOX) m_lstButtons.AddTail(new CKitFrameCaptionButton(KIT_HT_FRAME_MINBUTTON));
}

void CKitFrameCaptionButtons::RemoveAll() {
  while (!m_lstButtons.IsEmpty()) delete static_cast<CKitFrameCaptionButton*>(m_lstButtons.RemoveHead());
  m_nHot = m_nPressed = 0;
}

void CKitFrameCaptionButtons::Layout(const CRect& rectCaption, CSize sizeButton, BOOL bFrameIconic) {
  // A caption from 8 to 31 is 23 high, so a button 25 high is cut to 21 and its top lands at 8 + 1
  // = 9. With the right end at 792 and a width of 30, the buttons start at 762, 732 and 702.
  sizeButton.cy = std::min<int>(sizeButton.cy, rectCaption.Height() - 2);
  const int nTop = rectCaption.top + std::max(0, (rectCaption.Height() - sizeButton.cy) / 2);
  int x = rectCaption.right - sizeButton.cx;
  for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitFrameCaptionButton*>(m_lstButtons.GetNext(pos));
    pButton->SetRect(CRect(CPoint(x, nTop), sizeButton));
    pButton->m_bFrameIconic = bFrameIconic;
    x -= sizeButton.cx;
  }
}

CKitFrameCaptionButton* CKitFrameCaptionButtons::Find(UINT nHit) const {
  for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitFrameCaptionButton*>(m_lstButtons.GetNext(pos));
    if (pButton->GetHitCode() == nHit) return pButton;
  }
  return nullptr;
}

UINT CKitFrameCaptionButtons::HitTest(CPoint ptWindow, BOOL bEnabledOnly) const {
  for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitFrameCaptionButton*>(m_lstButtons.GetNext(pos));
    if ((!bEnabledOnly || pButton->m_bEnabled) && pButton->GetRect().PtInRect(ptWindow)) return pButton->GetHitCode();
  }
  return 0;
}

BOOL CKitFrameCaptionButtons::SetHot(UINT nHot, CKitFrameCaptionButton*& pOld, CKitFrameCaptionButton*& pNew) {
  pOld = pNew = nullptr;
  // FALSE lets the caller skip repainting while the cursor stays on one button.
  if (nHot == m_nHot) return FALSE;
  pOld = Find(m_nHot);
  pNew = Find(nHot);
  if (pOld != nullptr) pOld->m_bFocused = FALSE;
  if (pNew != nullptr) pNew->m_bFocused = TRUE;
  m_nHot = nHot;
  return TRUE;
}

CKitFrameCaptionButton* CKitFrameCaptionButtons::PressHot() {
  if (m_nHot == 0) return nullptr;
  // The hot code stays set as well: comparing the two on release tells whether the cursor is still
  // over the pressed button.
  m_nPressed = m_nHot;
  CKitFrameCaptionButton* pButton = Find(m_nPressed);
  if (pButton != nullptr) pButton->m_bPushed = TRUE;
  return pButton;
}

void CKitFrameCaptionButtons::Release() {
  for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitFrameCaptionButton*>(m_lstButtons.GetNext(pos));
    pButton->m_bFocused = pButton->m_bPushed = FALSE;
  }
  m_nHot = m_nPressed = 0;
}

UINT CKitFrameCaptionButtons::SysCommandOf(UINT nHit, BOOL bFrameZoomed, BOOL bFrameIconic) {
  switch (nHit) {
    case KIT_HT_FRAME_CLOSE: return SC_CLOSE;
    case KIT_HT_FRAME_MAXBUTTON: return bFrameZoomed ? SC_RESTORE : SC_MAXIMIZE;
    case KIT_HT_FRAME_MINBUTTON: return bFrameIconic ? SC_RESTORE : SC_MINIMIZE;
    default: return 0;
  }
}
