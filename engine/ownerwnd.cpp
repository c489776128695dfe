#include "engine/ownerwnd.h"

#include "engine/pelmora.h"
#include "platform/app/wnd.h"

CWnd* LiveOwner(const CPelmora* pEngine) {
  CWnd* pWnd = pEngine != nullptr ? pEngine->GetView().GetOwner() : nullptr;
  return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr;
}

void InvalidateOwner(const CPelmora* pEngine, BOOL bErase) {
  if (CWnd* pWnd = LiveOwner(pEngine)) pWnd->Invalidate(bErase);
}

void UpdateOwner(const CPelmora* pEngine) {
  if (CWnd* pWnd = LiveOwner(pEngine)) pWnd->UpdateWindow();
}

void RedrawOwner(const CPelmora* pEngine, BOOL bErase) {
  if (CWnd* pWnd = LiveOwner(pEngine)) {
    pWnd->Invalidate(bErase);
    pWnd->UpdateWindow();
  }
}
