// CDialogPelmora: an engine without pages, gaps, rulers or scroll bars, one page as wide as
// its window, drawn on white.
#include "engine/dialogpelmora.h"

#include "model/drawcontext.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDialogPelmora, CPelmora)

CDialogPelmora::CDialogPelmora(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CPelmora(pOwner, nLeft, nTop, nRight, nBottom) {
  m_view.SetPageSideGap(0);
  m_view.SetPageGap(0);
  m_pageSetup.SetLeftMargin(0);
  m_pageSetup.SetRightMargin(0);
  m_pageSetup.SetTopMargin(0);
  m_pageSetup.SetBottomMargin(0);
  m_view.SetHScroll(0);
  m_view.SetVScroll(0);
  m_pageSetup.SetPageWidth(PixelsToHimetric(nRight - nLeft));
  m_pageSetup.SetPageHeight(0x40000000);  // one page without end
}

CDialogPelmora::~CDialogPelmora() = default;

void CDialogPelmora::OnHScroll(int, int) {}
void CDialogPelmora::OnVScroll(int, int) {}
void CDialogPelmora::DrawRulers(CDC*) {}
BOOL CDialogPelmora::ScrollToCaret() { return FALSE; }
void CDialogPelmora::SetVertScrollPos(int) {}
void CDialogPelmora::SetVertScrollRange(int) {}
int CDialogPelmora::GetVertRulerWidth() const { return 0; }
int CDialogPelmora::GetHorzRulerHeight() const { return 0; }
CEngineStatusBar* CDialogPelmora::GetStatusBar() const { return nullptr; }
void CDialogPelmora::SetModifiedFlag(BOOL) {}
void CDialogPelmora::UpdateStatusBar() {}

void CDialogPelmora::RecalcLayout() {
  m_pageSetup.SetPageWidth(PixelsToHimetric(m_view.GetClientRect().Width()));
  EnsureBackBuffer();
}

void CDialogPelmora::DrawDocument(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  m_view.SetDrawingDC(pDC);
  m_view.SetPrintInfo(pInfo);
  {
    CDocumentDC context(this);
    const RECT rc = {0, 0, m_view.GetClientRect().Width(), m_view.GetClientRect().Height()};
    // The client rectangle in window terms: the context placed the canvas origin.
    RECT rcCanvas = rc;
    OffsetRect(&rcCanvas, m_view.GetHScroll(), m_view.GetVScroll());
    FillRect(pDC->GetSafeHdc(), &rcCanvas, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Draw(&graphics, 0);
  }
  m_view.SetPrintInfo(nullptr);
  m_view.SetDrawingDC(nullptr);
}
