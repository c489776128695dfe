// What the document engine answers to the line layout engine: the modified flag, view
// updates after a layout, window points, the text-only hit test of Ctrl clicks; and to the
// areas: the view's rows and scrolling, the pages, the page of a contents entry.
#include "engine/pelmoralayouthost.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/contents.h"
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

int CPelmoraLayoutHost::GetContentsEntryPage(int nLine) const {
  const LONG m_nProtectStart = m_engine.GetTyping().GetProtectStart();
  const LONG m_nProtectEnd = m_engine.GetTyping().GetProtectEnd();
  if (m_nProtectStart < 0 || nLine < 0 || nLine >= m_engine.GetLineCount()) return -1;
  const int nPos = m_engine.GetLineStart(nLine);
  if (nPos < m_nProtectStart || nPos >= m_nProtectEnd) return -1;
  // The entry is the paragraph of the contents the line stands in.
  const std::string& text = m_engine.m_strText.str();
  const int nEntry = (int)std::count(text.begin() + m_nProtectStart, text.begin() + nPos, '\r');
  const std::vector<tagContentsHeading> headings = ContentsHeadingsOf(m_engine, text);
  if (nEntry >= (int)headings.size()) return -1;
  return PageOfContentsHeading(m_engine, text, headings[(size_t)nEntry].nStart);
}

// ---- What the areas ask of the view and the pages ----

void CPelmoraLayoutHost::DropToolCursor() {
  if (LiveOwner(&m_engine) != nullptr) m_engine.UpdateCursor();
}

int CPelmoraLayoutHost::DocToCanvasY(int y) const { return m_engine.DocToCanvasY(y); }

int CPelmoraLayoutHost::CanvasToDocY(int y) const { return m_engine.CanvasToDocY(y); }

int CPelmoraLayoutHost::GetClientHeight() const { return m_engine.GetView().GetClientRect().Height(); }

int CPelmoraLayoutHost::GetScrollY() const { return m_engine.GetView().GetVScroll(); }

BOOL CPelmoraLayoutHost::ScrollViewTo(int nCanvasY) {
  const LONG nBefore = m_engine.GetView().GetVScroll();
  // A negative code sets the offset directly; the scroll handler clamps it and redraws.
  m_engine.OnVScroll(-1, nCanvasY);
  return m_engine.GetView().GetVScroll() != nBefore;
}

int CPelmoraLayoutHost::GetHorzRulerHeight() const { return m_engine.GetHorzRulerHeight(); }

int CPelmoraLayoutHost::GetPageOfDocY(int y) const { return m_engine.GetPageOfY(y); }

int CPelmoraLayoutHost::GetPageHeight() const { return m_engine.GetPageSetup().GetPageHeight(); }

BOOL CPelmoraLayoutHost::IsSlidePaper() const { return m_engine.GetPageSetup().IsSlidePaper(); }
