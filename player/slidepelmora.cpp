#include "engine/setup.h"
#include "player/slidepelmora.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CSlidePelmora, CPelmora)

namespace {

// Set while a fit runs: refreshing the document may ask for the layout again.
bool g_bFittingSlide = false;

}  // namespace

CSlidePelmora::CSlidePelmora() : CPelmora(nullptr, 0, 0, 0, 0) {
  GetView().SetPageSideGap(0);
  GetView().SetPageGap(0);
  GetView().SetHScroll(0);
  GetView().SetVScroll(0);
  g_bShowHorzRuler = FALSE;
  g_bShowVertRuler = FALSE;
  m_nCurPage = 0;
}

CSlidePelmora::~CSlidePelmora() = default;

BOOL CSlidePelmora::ShowsParagraphMark(int) const { return FALSE; }

void CSlidePelmora::DrawDocument(CDC* pDC, CPrintInfo* pInfo) {
  if (pInfo != nullptr) {
    CPelmora::DrawDocument(pDC, pInfo);
    return;
  }
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr) return;
  GetView().SetDrawingDC(pDC);
  GetView().SetPrintInfo(nullptr);
  {
    CDocumentDC context(this);
    HDC hdc = pDC->GetSafeHdc();
    const int nPageWidth = HimetricToPixels(GetPageSetup().GetPageWidth());
    const int nPageHeight = HimetricToPixels(GetPageSetup().GetPageHeight());
    const int nTop = m_nCurPage * (nPageHeight + GetView().GetPageGap()) + GetView().GetPageGap();
    const int nLeft = GetView().GetPageSideGap();
    HGDIOBJ hOldPen = ::SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ hOldBrush = ::SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(hdc, nLeft - 1, nTop - 1, nLeft + nPageWidth + 1, nTop + nPageHeight + 1);
    ::SelectObject(hdc, hOldBrush);
    ::SelectObject(hdc, hOldPen);
    // The content of the neighbouring pages stays off the screen: a window taller than the
    // page would otherwise show the top of the next one under the current page.
    const int nSaved = SaveDC(hdc);
    IntersectClipRect(hdc, nLeft - 1, nTop - 1, nLeft + nPageWidth + 1, nTop + nPageHeight + 1);
    {
      Gdiplus::Graphics graphics(hdc);
      graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      graphics.IntersectClip(Gdiplus::Rect(nLeft - 1, nTop - 1, nPageWidth + 2, nPageHeight + 2));
      Draw(&graphics, 0);
    }
    RestoreDC(hdc, nSaved);
  }
  GetView().SetDrawingDC(nullptr);
}

void CSlidePelmora::RecalcLayout() { FitPageToWindow(); }

int CSlidePelmora::GetVertRulerWidth() const { return 0; }

int CSlidePelmora::GetHorzRulerHeight() const { return 0; }

CEngineStatusBar* CSlidePelmora::GetStatusBar() const { return nullptr; }

void CSlidePelmora::SetModifiedFlag(BOOL) {}

void CSlidePelmora::UpdateCaret() {
  // A click reaches the engine to pick objects and follow links; it places no caret to type
  // at (a caret the show's window had is taken away).
  CWnd* pOwner = GetView().GetOwner();
  if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr) ::DestroyCaret();
}

void CSlidePelmora::FitPageToWindow() {
  if (GetView().GetPrintInfo() != nullptr || g_bFittingSlide) return;
  g_bFittingSlide = true;
  const int nRulerWidth = GetVertRulerWidth();
  EnsureBackBuffer();
  const int nPageWidth = static_cast<int>(
      GetPageSetup().GetPageWidth() * static_cast<double>(GetView().GetDpiX()) * GetView().GetZoom() / 2540.0 + 0.5);
  GetView().SetPageSideGap(std::max((GetView().GetClientRect().Width() - nRulerWidth - nPageWidth) / 2, 0));
  Refresh();
  g_bFittingSlide = false;
}
