#include "uilib/docking/kitautohidetoolbar.h"

#include "uilib/docking/kitdockingcontrolbar.h"

IMPLEMENT_DYNCREATE(CKitAutoHideToolBar, CKitControlBar)

namespace {

// The strip's thickness across its side.
constexpr int kAutoHideStripThickness = 22;

}  // namespace

void CKitAutoHideToolBar::AddAutoHideWindow(CKitDockingControlBar* pAutoHideWnd, DWORD dwAlignment) {
  if (!pAutoHideWnd) return;
  for (int i = 0; i < m_arPanes.GetSize(); ++i) {
    if (m_arPanes[i] == pAutoHideWnd) return;
  }
  m_arPanes.Add(pAutoHideWnd);
  m_dwAlignment = dwAlignment;
}

CSize CKitAutoHideToolBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL bHorz) {
  const int nLength = kAutoHideStripThickness * (int)m_arPanes.GetSize();
  return bHorz ? CSize(nLength, kAutoHideStripThickness) : CSize(kAutoHideStripThickness, nLength);
}

void CKitAutoHideToolBar::PostNcDestroy() {
  CKitControlBar::PostNcDestroy();
  delete this;
}
