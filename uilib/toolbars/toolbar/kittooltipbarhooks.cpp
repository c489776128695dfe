// The toolbar's answers to the library tooltip: whether its owner is a toolbar, the button
// under the cursor with the strip its image comes from, and drawing that button as its image
// alone. Installed once when the library that holds the toolbar is linked in.
#include "platform/gdi/afxgdi.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

CKitToolBar* AsHookToolBar(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitToolBar)) ? static_cast<CKitToolBar*>(pWnd) : nullptr;
}

// The strip a tip takes a button's image from: a locked bar's own, the user images for a user
// button, else the shared toolbar images, or the menu images when those hold none.
CKitToolBarImages* TipImagesFor(CKitToolBar* pBar, const CKitToolbarButton* pButton) {
  if (pBar->IsLocked()) return pBar->GetLockedImages();
  if (pButton->m_bUserButton) return CKitToolBar::GetUserImages();
  CKitToolBarImages* pImages = CKitToolBar::GetImages();
  return pImages->GetCount() > 0 ? pImages : CKitToolBar::GetMenuImages();
}

const bool g_bInstalled = [] {
  KitToolTipBarHooks& h = g_KitToolTipBarHooks;
  h.pfnIsToolBar = [](CWnd* pWnd) -> BOOL { return AsHookToolBar(pWnd) != nullptr; };
  h.pfnGetHotButton = [](CWnd* pWnd, void** ppButton, CKitToolBarImages** ppImages, int* piImage) -> BOOL {
    CKitToolBar* pBar = AsHookToolBar(pWnd);
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    pBar->ScreenToClient(&pt);
    for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolbarButton*>(pBar->GetAllButtons().GetNext(pos));
      if (!p->IsVisible() || p->IsHidden() || (p->m_nStyle & KIT_TBBS_SEPARATOR) || !p->Rect().PtInRect(pt)) continue;
      *ppButton = p;
      *ppImages = TipImagesFor(pBar, p);
      *piImage = p->GetImage();
      return TRUE;
    }
    return FALSE;
  };
  h.pfnDrawButtonImage = [](CDC* pDC, CWnd* pWnd, void* pvButton, CKitToolBarImages* pImages,
                            const CRect& rect) -> BOOL {
    if (AsHookToolBar(pWnd) == nullptr || pvButton == nullptr || pImages == nullptr) return FALSE;
    auto* p = static_cast<CKitToolbarButton*>(pvButton);
    // The button draws its image alone, plain, small and horizontal; all of it is put back.
    const BOOL bText = p->m_bText, bImage = p->m_bImage;
    const UINT nStyle = p->m_nStyle;
    const BOOL bLarge = CKitToolBar::IsLargeIcons();
    p->m_bText = FALSE;
    p->m_bImage = TRUE;
    p->m_nStyle = KIT_TBBS_BUTTON;
    if (bLarge) CKitToolBar::SetLargeIcons(FALSE);
    CKitDrawState ds;
    const BOOL bPrepared = pImages->PrepareDrawImages(ds, pImages->GetImageSize());
    p->OnDraw(pDC, rect, pImages, TRUE, FALSE, FALSE, TRUE, TRUE);
    if (bPrepared) pImages->EndDrawImages(ds);
    if (bLarge) CKitToolBar::SetLargeIcons(TRUE);
    p->m_bText = bText;
    p->m_bImage = bImage;
    p->m_nStyle = nStyle;
    return TRUE;
  };
  return true;
}();

}  // namespace
