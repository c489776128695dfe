// What the document engine answers to the line layout engine: the modified flag, view
// updates after a layout, window points, the text-only hit test of Ctrl clicks.
#include "engine/inputmodes.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

// ---- CLayoutEngineServices ----

void CPelmora::SetDocumentModified() { SetModifiedFlag(1); }

void CPelmora::OnLayoutFinished(int nPageCount) {
  CWnd* pWnd = LiveOwner(this);
  if (pWnd == nullptr) return;
  pWnd->Invalidate(FALSE);
  PlaceHostedWindows();
  SetVertScrollRange(nPageCount * (m_view.GetPageGap() + HimetricToPixels(m_pageSetup.GetPageHeight())) +
                     m_view.GetPageGap());
}

CPoint CPelmora::WindowToDocument(CPoint ptWindow) const {
  return CanvasToDoc(CPoint(ptWindow.x + m_view.GetHScroll(), ptWindow.y + m_view.GetVScroll()));
}

void CPelmora::InvalidateView() {
  if (CWnd* pWnd = LiveOwner(this)) {
    pWnd->Invalidate(FALSE);
    pWnd->UpdateWindow();
  }
}

BOOL CPelmora::IsTextOnlyHitTest() const {
  // Ctrl-clicks while text is edited (no object selected, so Shift extends no object
  // selection) go to the text and its inline objects, unless Ctrl object picking or a
  // multi-selection mode is on.
  if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0) return FALSE;
  if (GetSelection().GetSelected() != nullptr || g_bCtrlObjectPick) return FALSE;
  return g_nMultiSelectMode == MULTI_SELECT_NONE;
}
