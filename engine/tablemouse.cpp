// The engine's side of the tables' mouse and keyboard handling: the caret's remembered x and
// the visible canvas as the tables' drags and cell moves see them.
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "platform/app/wnd.h"

int CPelmora::GetCaretCanvasX() const { return DocToCanvasX(m_nCaretX); }

void CPelmora::SetCaretCanvasX(int x) { m_nCaretX = CanvasToDocX(x); }

CRect CPelmora::GetVisibleCanvasRect() const {
  CWnd* pWnd = LiveOwner(this);
  if (pWnd == nullptr) return CRect();
  CRect rc;
  pWnd->GetClientRect(&rc);
  rc.OffsetRect(m_nHScroll, m_nVScroll);
  return rc;
}
