/*
 * Builds the one-button floating bar in a single factory call: the window first, then its button,
 * title and floating position. A smart pointer holds the bar until the end, so a failed window
 * creation frees it, and success hands the raw pointer to the caller.
 */
#include "uilib/toolbars/toolbar/kitfullscreentoolbar.h"

#include <memory>

#include "platform/app/frame.h"
#include "platform/core/cstring.h"
#include "uilib/commands/kittoolbarbutton.h"

IMPLEMENT_DYNCREATE(CKitFullScreenToolbar, CKitToolBar)

namespace {

// A visible child with tooltips, fly-by help and a gripper, at the top until it floats.
constexpr DWORD kStyle = 0x50402808;
constexpr UINT kStringCloseFullScreen = 17025;
constexpr UINT kStringFullScreen = 17026;

}  // namespace

CKitControlBar* CKitFullScreenToolbar::CreateFor(CFrameWnd* pFrame, UINT uiCmd, UINT nID) {
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) return nullptr;
  auto pBar = std::make_unique<CKitFullScreenToolbar>();
  if (!pBar->Create(pFrame, kStyle, nID)) return nullptr;
  CString strText;
  strText.LoadString(kStringCloseFullScreen);
  pBar->InsertButton(CKitToolbarButton(uiCmd, -1, strText, FALSE, TRUE));
  // No docking side is allowed, so the bar stays floating wherever it is dragged.
  pBar->EnableDocking(0);
  pBar->SetWindowPos(nullptr, 100, 100, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  CString strTitle;
  strTitle.LoadString(kStringFullScreen);
  pBar->SetWindowText(strTitle);
  pBar->FloatControlBar(CRect(100, 100, 200, 200), KIT_DM_SHOW, true);
  return pBar.release();
}
