/*
 * Presents the platform's rebar control as a docking bar. Create makes the child window and then
 * hands the bar to the frame's dock manager, if the parent has one; the band calls go straight to
 * that window as RB_ messages. Until the window exists, the height and the band count read as zero
 * and adding a band fails.
 */
#include "uilib/docking/kitrebar.h"

#include "platform/controls/commctrl.h"
#include "uilib/docking/kitframedocking.h"

IMPLEMENT_DYNCREATE(CKitReBar, CKitControlBar)

BEGIN_MESSAGE_MAP(CKitReBar, CKitControlBar)
  ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CKitReBar::Create(CWnd* pParentWnd, DWORD dwStyle, const RECT& rect, UINT nID) {
  InitCommonControls();
  SetBarStyle(CBRS_ALIGN_TOP);
  if (!CKitControlBar::CreateEx(0, REBARCLASSNAMEA, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID, (DWORD)0)) {
    return FALSE;
  }
  if (CKitFrameDocking* pFrame = FrameDocking(pParentWnd)) pFrame->AddToFrameDockManager(this);
  return TRUE;
}

CSize CKitReBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  const int cy = GetSafeHwnd() != nullptr ? (int)::SendMessageA(GetSafeHwnd(), RB_GETBARHEIGHT, 0, 0) : 0;
  return CSize(32767, cy);
}

BOOL CKitReBar::AddBar(CWnd* pBar, UINT nBandStyle, const CSize& sizeMin, int nIdealWidth) {
  // The band refers to its child by window handle, so the child's window has to exist before it is
  // added.
  if (GetSafeHwnd() == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr) return FALSE;
  REBARBANDINFOA band{};
  band.cbSize = sizeof(band);
  band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_IDEALSIZE | RBBIM_SIZE;
  band.fStyle = nBandStyle;
  band.hwndChild = pBar->GetSafeHwnd();
  band.cxMinChild = (UINT)sizeMin.cx;
  band.cyMinChild = (UINT)sizeMin.cy;
  band.cxIdeal = (UINT)nIdealWidth;
  band.cx = (UINT)nIdealWidth;
  // Index -1 puts the band after those already there; the result is zero when the control refuses
  // it.
  return (BOOL)SendMessage(RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&band);
}

int CKitReBar::GetBandCount() const {
  return GetSafeHwnd() != nullptr ? (int)::SendMessageA(GetSafeHwnd(), RB_GETBANDCOUNT, 0, 0) : 0;
}

void CKitReBar::OnPaint() { Default(); }
