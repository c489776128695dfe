/*
 * Paints the current page and turns keys, wheel and clicks into page changes or calls to the
 * document engine. Page changes end in ShowPage, which checks no range: keys and wheel go through
 * GoToPage, while the click handler and the dialog's timer test for the last page themselves.
 * Painting is done in the document's memory DC and copied to the window in one step. The document
 * pointer may be null, before the dialog sets it and after it clears it.
 */
#include "player/slideview.h"

#include "model/drawcontext.h"
#include "model/hyperlink.h"
#include "player/slidepelmora.h"
#include "platform/app/afxmsg.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"

BEGIN_MESSAGE_MAP(CSlideView, CWnd)
ON_WM_PAINT()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSlideView::CSlideView() = default;

CSlideView::~CSlideView() = default;

void CSlideView::ShowPage(int nPage) {
  m_nElapsedSeconds = 0;
  if (m_pDocument == nullptr) return;
  m_pDocument->m_nCurPage = nPage;
  // Matches the page's top in DrawDocument, where the page gap is 0: with pages 1080 pixels high,
  // page 2 starts at 2160.
  m_pDocument->GetView().SetVScroll(nPage * m_pDocument->HimetricToPixels(m_pDocument->GetPageSetup().GetPageHeight()));
  if (GetSafeHwnd() == nullptr) return;
  // No background erase is needed, as OnPaint covers the whole client area; UpdateWindow then
  // paints at once.
  Invalidate(FALSE);
  UpdateWindow();
}

void CSlideView::GoToPage(int nPage) {
  if (m_pDocument == nullptr) return;
  // Steps past either end stop here, so callers may pass -1 or the page count. Asking for the page
  // already shown does not restart its seconds.
  if (nPage == m_pDocument->m_nCurPage || nPage < 0 || nPage >= m_pDocument->GetPageCount()) return;
  ShowPage(nPage);
}

void CSlideView::OnPaint() {
  CPaintDC dc(this);
  if (m_pDocument == nullptr || m_pDocument->GetView().GetMemDC() == nullptr ||
      m_pDocument->GetView().GetMemDC()->GetSafeHdc() == nullptr)
    return;
  CDC* pMemDC = m_pDocument->GetView().GetMemDC();
  CBitmap* pOld = pMemDC->SelectObject(m_pDocument->GetView().EnsureBackBitmap());
  // Drops clipping left in the shared DC, which could keep the black fill from parts of the
  // window.
  pMemDC->SelectClipRgn(nullptr);
  HDC hdc = pMemDC->GetSafeHdc();
  HGDIOBJ hOldBrush = ::SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ hOldPen = ::SelectObject(hdc, GetStockObject(NULL_PEN));
  const CRect& rc = m_pDocument->GetView().GetClientRect();
  // A null pen leaves the right and bottom edges of a rectangle to the next one: one more
  // pixel each way covers the whole client area.
  Rectangle(hdc, rc.left, rc.top, rc.right + 1, rc.bottom + 1);
  ::SelectObject(hdc, hOldPen);
  ::SelectObject(hdc, hOldBrush);
  // The null print info selects the on-screen drawing of the current page.
  m_pDocument->DrawDocument(pMemDC, nullptr);
  dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), pMemDC, 0, 0, SRCCOPY);
  // Puts the earlier bitmap back, since a bitmap still selected into a DC cannot be deleted.
  pMemDC->SelectObject(pOld);
}

void CSlideView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_pDocument != nullptr) {
    const int nCurrent = m_pDocument->m_nCurPage;
    // Keys not listed leave the target at the current page, which GoToPage ignores.
    int nTarget = nCurrent;
    switch (nChar) {
      case VK_SPACE:
      case VK_NEXT:
      case VK_RETURN: nTarget = nCurrent + 1; break;
      case VK_PRIOR: nTarget = nCurrent - 1; break;
      case VK_HOME: nTarget = 0; break;
      case VK_END: nTarget = m_pDocument->GetPageCount() - 1; break;
      default: break;
    }
    GoToPage(nTarget);
  }
  CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CSlideView::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One message moves one page whatever its size: -120 and -240 both go one page on.
  if (m_pDocument != nullptr && zDelta != 0) GoToPage(m_pDocument->m_nCurPage + (zDelta < 0 ? 1 : -1));
  return TRUE;
}

void CSlideView::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  if (m_pDocument == nullptr) return;
  // The engine goes first, because the tests below read the selection and caret this click leaves.
  // A selected object uses up the click, then a link, and only then may the page advance.
  m_pDocument->OnLButtonDown(nFlags, point);
  if (m_pDocument->GetSelection().GetSelected() != nullptr) return;
  // A click in linked body text follows the first link around the caret.
  for (int i = 0; i < m_pDocument->GetHyperLinkCount(); ++i) {
    tagHyperLink* pLink = m_pDocument->GetHyperLink(i);
    // The end is exclusive: a link from 5 to 8 takes carets 5, 6 and 7.
    if (pLink->m_nStart <= m_pDocument->m_nCaret && m_pDocument->m_nCaret < pLink->m_nEnd) {
      m_pDocument->OpenLinkTarget(pLink);
      return;
    }
  }
  const int nPage = m_pDocument->m_nCurPage;
  if (nPage >= m_pDocument->GetPageCount() - 1) return;
  if (m_pDocument->GetEffectiveSlideSetting(nPage).nMode == SLIDE_ADVANCE_ON_CLICK) ShowPage(nPage + 1);
}

void CSlideView::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_pDocument != nullptr) m_pDocument->OnLButtonUp(nFlags, point);
}

void CSlideView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // The second press of a double click comes here instead of OnLButtonDown, so this class turns no
  // further page for it.
  if (m_pDocument != nullptr) m_pDocument->OnLButtonDblClk(nFlags, point);
}

void CSlideView::OnMouseMove(UINT nFlags, CPoint point) {
  // Only a point handle of the selected object is dragged; nothing else follows the mouse.
  if (m_pDocument != nullptr && m_pDocument->GetSelection().GetSelected() != nullptr &&
      m_pDocument->GetSelection().GetDragState().m_nHandle >= 0)
    m_pDocument->OnMouseMove(nFlags, point);
}

BOOL CSlideView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // TRUE stops the default handling, which would replace the cursor the engine has set.
  if (m_pDocument != nullptr && m_pDocument->UpdateCursor()) return TRUE;
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
