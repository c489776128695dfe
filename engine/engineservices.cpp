// What the engine answers to geometry objects (pending object, multi-selection, rotate mode,
// button state, the selected object) and to the line layout engine (modified flag, view
// updates, window points, the text-only hit test of Ctrl clicks, contents page labels).
// The multi-selection itself is made and dissolved in engine/grouping.cpp.
#include "engine/inputmodes.h"
#include "engine/paint.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "model/areaedit.h"
#include "model/geomcombo.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

// The view commands switch these; they start off.
__attribute__((weak)) BOOL g_bContinuousDraw = FALSE;
__attribute__((weak)) BOOL g_bCtrlObjectPick = FALSE;

namespace {

}  // namespace

// ---- CGeometryEngineServices ----

CDrawObject* CPelmora::GetPendingObject() const { return GetSelection().GetPending(); }

CGeometryObject* CPelmora::GetMultiSelection() const { return GetSelection().GetMultiSel(); }

BOOL CPelmora::IsRotateMode() const { return GetSelection().GetRotateMode() != 0; }

BOOL CPelmora::IsMouseButtonDown() const { return GetSelection().GetButtonDown() != 0; }

void CPelmora::SetSelectedObject(CDrawObject* pObject) {
  GetSelection().SetSelected(pObject);
  if (CWnd* pWnd = LiveOwner(this)) pWnd->Invalidate(FALSE);
}

// The press of a double click, and its release: a double click on linked text follows the
// link when the button comes up.
BOOL CPelmora::IsReplayingDoubleClick() const {
  return GetSelection().GetDoubleClick() != 0 || GetSelection().GetDoubleClickHeld() != 0;
}

void CPelmora::EndButtonDown() { GetSelection().SetButtonDown(0); }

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

BOOL CPelmora::GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const {
  if (nWord < PARA_FORMAT_CONTENTS_BASE) return FALSE;
  const int nLevel = nWord - PARA_FORMAT_CONTENTS_BASE;
  if (nLevel >= ENGINE_LEVEL_COUNT) return FALSE;
  const CContentDescr& item = m_Styles.ContentItems()[nLevel];
  if (item.m_nKind == ITEM_KIND_UNUSED) return FALSE;
  label.bShowPageNumber = item.m_bShowPageNumber != 0;
  label.bAlignPageNumber = item.m_bAlignPageNumber != 0;
  label.nFont = item.m_nFont;
  label.nMinNumberWidth = item.m_nPageNumberWidth;
  label.strPrefix = item.m_strPagePrefix;
  label.strSuffix = item.m_strPageSuffix;
  label.nPageNumber = static_cast<int>(item.m_nLastPageIndex) + 1;
  return TRUE;
}
