// What the document engine answers to the line layout engine: the modified flag, view
// updates after a layout, window points, the text-only hit test of Ctrl clicks; and to the
// areas: the view's rows and scrolling, the pages, the page of a contents entry.
#include "engine/pelmoralayouthost.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/contents.h"
#include "engine/enginewindowservices.h"
#include "engine/inputmodes.h"
#include "engine/ownerwnd.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmorastyles.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraview.h"
#include "model/columnarea.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

void CPelmoraLayoutHost::SetDocumentModified() {
  if (m_nWindowRelayout == 0) m_window.SetModifiedFlag(1);
}

void CPelmoraLayoutHost::OnLayoutFinished(int nPageCount) {
  CWnd* pWnd = LiveOwner(m_view);
  if (pWnd == nullptr) return;
  pWnd->Invalidate(FALSE);
  m_body.PlaceHostedWindows();
  m_window.SetVertScrollRange(
      nPageCount * (m_view.GetPageGap() + m_view.HimetricToPixels(m_pageSetup.GetPageHeight())) + m_view.GetPageGap());
}

CPoint CPelmoraLayoutHost::WindowToDocument(CPoint ptWindow) const {
  return m_view.CanvasToDoc(CPoint(ptWindow.x + m_view.GetHScroll(), ptWindow.y + m_view.GetVScroll()));
}

void CPelmoraLayoutHost::InvalidateView() { RedrawOwner(m_view, FALSE); }

BOOL CPelmoraLayoutHost::IsTextOnlyHitTest() const {
  // Ctrl-clicks while text is edited (no object selected, so Shift extends no object
  // selection) go to the text and its inline objects, unless Ctrl object picking or a
  // multi-selection mode is on.
  if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0) return FALSE;
  if (m_selection.GetSelected() != nullptr || g_bCtrlObjectPick) return FALSE;
  return g_nMultiSelectMode == MULTI_SELECT_NONE;
}

void CPelmoraLayoutHost::SetSelectedObject(CDrawObject* pObject) { m_selection.SetSelectedObject(pObject); }

BOOL CPelmoraLayoutHost::GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const {
  return m_styles.GetContentsPageLabel(nWord, label);
}

int CPelmoraLayoutHost::GetContentsEntryPage(int nLine) const {
  const LONG m_nProtectStart = m_typing.GetProtectStart();
  const LONG m_nProtectEnd = m_typing.GetProtectEnd();
  if (m_nProtectStart < 0 || nLine < 0 || nLine >= m_body.GetLineCount()) return -1;
  const int nPos = m_body.GetLineStart(nLine);
  if (nPos < m_nProtectStart || nPos >= m_nProtectEnd) return -1;
  // The entry is the paragraph of the contents the line stands in.
  const std::string& text = m_body.m_strText.str();
  const int nEntry = (int)std::count(text.begin() + m_nProtectStart, text.begin() + nPos, '\r');
  const std::vector<tagContentsHeading> headings = ContentsHeadingsOf(m_body, m_styles, m_typing, text);
  if (nEntry >= (int)headings.size()) return -1;
  return PageOfContentsHeading(m_body, text, headings[(size_t)nEntry].nStart);
}

// ---- What the areas ask of the view and the pages ----

void CPelmoraLayoutHost::DropToolCursor() {
  if (LiveOwner(m_view) != nullptr) m_window.UpdateCursor();
}

int CPelmoraLayoutHost::DocToCanvasY(int y) const { return m_view.DocToCanvasY(y); }

int CPelmoraLayoutHost::CanvasToDocY(int y) const { return m_view.CanvasToDocY(y); }

int CPelmoraLayoutHost::GetClientHeight() const { return m_view.GetClientRect().Height(); }

int CPelmoraLayoutHost::GetScrollY() const { return m_view.GetVScroll(); }

BOOL CPelmoraLayoutHost::ScrollViewTo(int nCanvasY) {
  const LONG nBefore = m_view.GetVScroll();
  // A negative code sets the offset directly; the scroll handler clamps it and redraws.
  m_window.OnVScroll(-1, nCanvasY);
  return m_view.GetVScroll() != nBefore;
}

int CPelmoraLayoutHost::GetHorzRulerHeight() const { return m_window.GetHorzRulerHeight(); }

int CPelmoraLayoutHost::GetPageOfDocY(int y) const { return m_body.GetPageOfY(y); }

int CPelmoraLayoutHost::GetPageHeight() const { return m_pageSetup.GetPageHeight(); }

BOOL CPelmoraLayoutHost::IsSlidePaper() const { return m_pageSetup.IsSlidePaper(); }
