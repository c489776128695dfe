// CKitToolBar: painting, the idle update of the buttons' command state, tooltips and the
// TB_* queries.
#include "platform/app/frame.h"
#include "platform/controls/cmnwrap.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmemdc.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitcontrolbarimpl.h"
#include "uilib/toolbars/toolbar/coldtoolcmdui.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"

namespace {

}  // namespace

// ---- Painting ----

void CKitToolBar::DoPaint(CDC* pDCPaint) {
  CRect rectClip;
  pDCPaint->GetClipBox(&rectClip);
  CKitMemDC memDC(*pDCPaint, this);
  CDC* pDC = &memDC.GetDC();
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
  OnFillBackground(pDC);
  pDC->SetTextColor(KitGlobalData().colorBtnText);
  pDC->SetBkMode(TRANSPARENT);

  const BOOL bHorz = IsHorizontal();
  CFont* pOldFont = pDC->SelectObject(bHorz ? &KitGlobalData().fontRegular : &KitGlobalData().fontVert);
  // Cold images show their colours only under the mouse: no fading on top of that.
  const BOOL bFadeSaved = pLook->m_bFadeInactiveImage;
  const CSize sizeImage = m_bMenuMode ? MenuImageSize() : GetImageSize();

  CKitToolBarImages* pCurrent = nullptr;
  CKitDrawState ds;
  auto switchTo = [&](CKitToolBarImages* pImages) {
    if (pImages == pCurrent) return;
    if (pCurrent != nullptr) pCurrent->EndDrawImages(ds);
    pCurrent = nullptr;
    if (pImages == nullptr || pImages->GetCount() == 0) return;
    pImages->SetTransparentColor(KitGlobalData().colorBtnFace);
    if (pImages->PrepareDrawImages(ds, sizeImage, bFadeSaved)) pCurrent = pImages;
  };

  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    if (p->m_nStyle & KIT_TBBS_SEPARATOR) {
      CRect rect;
      GetSeparatorRect(p, &rect, bHorz);
      CRect rectInter;
      if (!p->IsHidden() && rectInter.IntersectRect(rect, rectClip)) DrawSeparator(pDC, rect, p->m_bWrap ? FALSE : bHorz);
      continue;
    }
    CRect rectInter;
    if (!rectInter.IntersectRect(p->Rect(), rectClip)) continue;
    const BOOL bHighlighted = IsButtonHighlighted(i);
    const BOOL bDisabled = !g_bKitToolbarCustomizeMode && (p->m_nStyle & KIT_TBBS_DISABLED) != 0;
    const BOOL bHot = bHighlighted || (p->m_nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) != 0;
    CKitToolBarImages* pImages = GetImagesFor(p, bHot, bDisabled);
    const BOOL bDisabledStrip = bDisabled && pImages != nullptr && !p->m_bUserButton &&
                                (pImages == &s_DisabledImages || pImages == &s_LargeDisabledImages ||
                                 pImages == &m_DisabledImagesLocked || pImages == &m_LargeDisabledImagesLocked ||
                                 pImages == &s_DisabledMenuImages || pImages == &m_DisabledMenuImagesLocked);
    if (pImages != nullptr) switchTo(pImages);
    DrawButton(pDC, p, pCurrent, bHighlighted, bDisabledStrip);
  }
  if (pCurrent != nullptr) pCurrent->EndDrawImages(ds);
  if (m_iSelected >= GetCount()) m_iSelected = -1;
  // The customization selection: two one-pixel frames, the second inside the first.
  if (g_bKitToolbarCustomizeMode && s_pSelToolbar == this && !m_bLocked) {
    CKitToolbarButton* pSel = GetButton(m_iSelected);
    if (pSel != nullptr && pSel->CanBeStored() && !pSel->IsHidden()) {
      CRect rect = pSel->Rect();
      const COLORREF clr = KitGlobalData().colorBtnText;
      pDC->Draw3dRect(rect, clr, clr);
      rect.DeflateRect(1, 1);
      pDC->Draw3dRect(rect, clr, clr);
    }
  }
  if (g_bKitToolbarCustomizeMode && !m_bLocked && m_iDragIndex >= 0) DrawDragMarker(pDC);
  pDC->SelectObject(pOldFont);
  pLook->m_bFadeInactiveImage = bFadeSaved;
}

