/*
 * Every overload taking an engine goes through its view to one liveness test, so a missing engine,
 * owner or window handle ends in the same silent return. Redrawing is invalidation followed at
 * once by UpdateWindow, which paints before the call returns instead of waiting for the next
 * WM_PAINT in the message queue.
 */
#include "engine/ownerwnd.h"

#include "engine/pelmora.h"
#include "platform/app/wnd.h"

CWnd* LiveOwner(const CPelmora* pEngine) { return pEngine != nullptr ? LiveOwner(pEngine->GetView()) : nullptr; }

CWnd* LiveOwner(const CPelmoraView& view) {
  CWnd* pWnd = view.GetOwner();
  return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr ? pWnd : nullptr;
}

void InvalidateOwner(const CPelmora* pEngine, BOOL bErase) {
  if (CWnd* pWnd = LiveOwner(pEngine)) pWnd->Invalidate(bErase);
}

void InvalidateOwner(const CPelmoraView& view, BOOL bErase) {
  if (CWnd* pWnd = LiveOwner(view)) pWnd->Invalidate(bErase);
}

void UpdateOwner(const CPelmora* pEngine) {
  if (CWnd* pWnd = LiveOwner(pEngine)) pWnd->UpdateWindow();
}

void UpdateOwner(const CPelmoraView& view) {
  if (CWnd* pWnd = LiveOwner(view)) pWnd->UpdateWindow();
}

void RedrawOwner(const CPelmora* pEngine, BOOL bErase) {
  if (CWnd* pWnd = LiveOwner(pEngine)) {
    pWnd->Invalidate(bErase);
    pWnd->UpdateWindow();
  }
}

void RedrawOwner(const CPelmoraView& view, BOOL bErase) {
  if (CWnd* pWnd = LiveOwner(view)) {
    pWnd->Invalidate(bErase);
    pWnd->UpdateWindow();
  }
}
