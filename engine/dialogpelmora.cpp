// CDialogPelmora: an engine without pages, gaps, rulers or scroll bars, one page as wide as
// its window, drawn on white.
#include "engine/dialogpelmora.h"

#include "model/drawcontext.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"

// Runs the document engine as one borderless surface filling a dialog's window. The constructor
// strips gaps, margins and scroll offsets, and the empty overrides keep scrolling, rulers and
// status output from having any effect. RecalcLayout ties the page width to the client area, and
// DrawDocument paints into the device context it is handed. Creation by class name passes no
// rectangle, so the width then has to come from RecalcLayout.
IMPLEMENT_DYNCREATE(CDialogPelmora, CPelmora)

CDialogPelmora::CDialogPelmora(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CPelmora(pOwner, nLeft, nTop, nRight, nBottom) {
  GetView().SetPageSideGap(0);
  GetView().SetPageGap(0);
  GetPageSetup().SetLeftMargin(0);
  GetPageSetup().SetRightMargin(0);
  GetPageSetup().SetTopMargin(0);
  GetPageSetup().SetBottomMargin(0);
  GetView().SetHScroll(0);
  GetView().SetVScroll(0);
  GetPageSetup().SetPageWidth(PixelsToHimetric(nRight - nLeft));
  // This is 2^30, half the signed 32-bit range, so adding an offset below 2^30 to it still doesn't
  // overflow an int.
  GetPageSetup().SetPageHeight(0x40000000);  // one page without end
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
  // Only the width follows the window; the height from the constructor stays.
  GetPageSetup().SetPageWidth(PixelsToHimetric(GetView().GetClientRect().Width()));
  EnsureBackBuffer();
}

void CDialogPelmora::DrawDocument(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  // The view borrows both pointers for this call only; they are cleared at the end so that none
  // outlives the caller's objects.
  GetView().SetDrawingDC(pDC);
  GetView().SetPrintInfo(pInfo);
  {
    // The inner block destroys the graphics object first, then this context, while the view still
    // has its drawing DC.
    CDocumentDC context(this);
    const RECT rc = {0, 0, GetView().GetClientRect().Width(), GetView().GetClientRect().Height()};
    // The client rectangle in window terms: the context placed the canvas origin.
    RECT rcCanvas = rc;
    // With a scroll offset of 30 and a client width of 200, the fill spans 30 to 230.
    OffsetRect(&rcCanvas, GetView().GetHScroll(), GetView().GetVScroll());
    FillRect(pDC->GetSafeHdc(), &rcCanvas, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Gdiplus::Graphics graphics(pDC->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Draw(&graphics, 0);
  }
  GetView().SetPrintInfo(nullptr);
  GetView().SetDrawingDC(nullptr);
}
