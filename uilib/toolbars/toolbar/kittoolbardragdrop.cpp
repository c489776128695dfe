// CKitToolbarDropTarget and CKitToolbarDropSource: the bar's own drag operations do the work;
// these check the customization mode and the format, and show the library's cursors.
#include "uilib/toolbars/toolbar/kittoolbardragdrop.h"

#include "platform/app/app.h"
#include "platform/core/module.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

// Connects toolbars to OLE drag and drop. The target checks each enter, move and drop and forwards
// it to its bar, whose result becomes the drop effect. The source records how the drag went in
// flags that the customizer resets before DoDragDrop and reads afterwards, and picks the cursor
// for the current effect.
constexpr UINT kCursorCopy = 16004;
constexpr UINT kCursorRemove = 16133;
constexpr UINT kCursorMove = 16146;

}  // namespace

// ---- The drop target ----

BOOL CKitToolbarDropTarget::Register(CKitToolBar* pOwner) {
  m_pOwner = pOwner;
  // By handle: the bar is known already, no window object needs to be looked up.
  return COleDropTarget::Register(pOwner->GetSafeHwnd());
}

// Checked anew on each call, so a bar stops accepting as soon as customization ends, even in the
// middle of a drag.
BOOL CKitToolbarDropTarget::Accepts(COleDataObject* pDataObject) const {
  return m_pOwner != nullptr && g_bKitToolbarCustomizeMode && pDataObject != nullptr &&
         pDataObject->IsDataAvailable(CKitToolbarButton::GetClipboardFormat());
}

DROPEFFECT CKitToolbarDropTarget::OnDragEnter(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point) {
  if (!Accepts(pDataObject)) return DROPEFFECT_NONE;
  return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CKitToolbarDropTarget::OnDragOver(CWnd* /*pWnd*/, COleDataObject* pDataObject, DWORD dwKeyState,
                                             CPoint point) {
  if (!Accepts(pDataObject)) return DROPEFFECT_NONE;
  return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CKitToolbarDropTarget::OnDrop(CWnd* /*pWnd*/, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                                   CPoint point) {
  // DROPEFFECT_NONE is 0 and so doubles as FALSE here; a successful drop returns its nonzero
  // effect as TRUE.
  if (!Accepts(pDataObject)) return DROPEFFECT_NONE;
  return m_pOwner->OnDrop(pDataObject, dropEffect, point) ? dropEffect : DROPEFFECT_NONE;
}

void CKitToolbarDropTarget::OnDragLeave(CWnd* /*pWnd*/) {
  if (m_pOwner != nullptr) m_pOwner->OnDragLeave();
}

// ---- The drop source ----

CKitToolbarDropSource& KitToolbarDropSource() {
  static CKitToolbarDropSource source;
  return source;
}

CKitToolbarDropSource::~CKitToolbarDropSource() {
  for (HCURSOR h : {m_hcurDelete, m_hcurMove, m_hcurCopy})
    if (h != nullptr) ::DestroyCursor(h);
}

BOOL CKitToolbarDropSource::OnBeginDrag(CWnd* pWnd) {
  // The cursors are loaded together on the first drag, with the remove cursor's handle standing
  // for all three.
  if (m_hcurDelete == nullptr) {
    m_hcurDelete = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCursorRemove));
    m_hcurMove = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCursorMove));
    m_hcurCopy = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kCursorCopy));
  }
  // Press reads this flag after DoDragDrop: if it is still FALSE, the mouse never started a drag
  // and the press was a plain click.
  m_bDragBegun = TRUE;
  return COleDropSource::OnBeginDrag(pWnd);
}

SCODE CKitToolbarDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
  if (m_bDeleteOnDrop && m_hcurDelete != nullptr) ::SetCursor(m_hcurDelete);
  // Kept because a cancelled drag and a drop outside the bars both end with DROPEFFECT_NONE, and
  // only the latter may remove the button.
  m_bEscapePressed = bEscapePressed;
  return COleDropSource::QueryContinueDrag(bEscapePressed, dwKeyState);
}

SCODE CKitToolbarDropSource::GiveFeedback(DROPEFFECT dropEffect) {
  // Effects other than a plain copy or move show the remove cursor.
  HCURSOR hcur = dropEffect == DROPEFFECT_COPY ? m_hcurCopy : dropEffect == DROPEFFECT_MOVE ? m_hcurMove : m_hcurDelete;
  if (hcur == nullptr) return m_bDragBegun ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
  ::SetCursor(hcur);
  return S_OK;
}
