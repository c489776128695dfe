// What the document engine answers to the line layout engine: the modified flag, view
// updates after a layout, window points, the text-only hit test of Ctrl clicks.
#include "engine/pelmoralayouthost.h"

#include "engine/inputmodes.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

void CPelmoraLayoutHost::SetDocumentModified() {
  if (m_nWindowRelayout == 0) m_engine.SetModifiedFlag(1);
}

void CPelmoraLayoutHost::OnLayoutFinished(int nPageCount) {
  CWnd* pWnd = LiveOwner(&m_engine);
  if (pWnd == nullptr) return;
  pWnd->Invalidate(FALSE);
  m_engine.PlaceHostedWindows();
  const CPelmoraView& view = m_engine.GetView();
  m_engine.SetVertScrollRange(
      nPageCount * (view.GetPageGap() + m_engine.HimetricToPixels(m_engine.GetPageSetup().GetPageHeight())) +
      view.GetPageGap());
}

CPoint CPelmoraLayoutHost::WindowToDocument(CPoint ptWindow) const {
  const CPelmoraView& view = m_engine.GetView();
  return m_engine.CanvasToDoc(CPoint(ptWindow.x + view.GetHScroll(), ptWindow.y + view.GetVScroll()));
}

void CPelmoraLayoutHost::InvalidateView() { RedrawOwner(&m_engine, FALSE); }

BOOL CPelmoraLayoutHost::IsTextOnlyHitTest() const {
  // Ctrl-clicks while text is edited (no object selected, so Shift extends no object
  // selection) go to the text and its inline objects, unless Ctrl object picking or a
  // multi-selection mode is on.
  if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0) return FALSE;
  if (m_engine.GetSelection().GetSelected() != nullptr || g_bCtrlObjectPick) return FALSE;
  return g_nMultiSelectMode == MULTI_SELECT_NONE;
}

void CPelmoraLayoutHost::SetSelectedObject(CDrawObject* pObject) { m_engine.GetSelection().SetSelectedObject(pObject); }

BOOL CPelmoraLayoutHost::GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const {
  return m_engine.GetStyles().GetContentsPageLabel(nWord, label);
}
