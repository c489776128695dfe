#include "engine/setup.h"
#include "player/slidepelmora.h"

#include <algorithm>
#include <cmath>

#include "engine/paint.h"
#include "model/drawcontext.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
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
  HDC hdc = pDC->GetSafeHdc();
  CPoint ptPage;
  int nPageWidth = 0;
  int nPageHeight = 0;
  GetView().SetDrawingDC(pDC);
  GetView().SetPrintInfo(nullptr);
  {
    CDocumentDC context(this);
    nPageWidth = HimetricToPixels(GetPageSetup().GetPageWidth());
    nPageHeight = HimetricToPixels(GetPageSetup().GetPageHeight());
    const int nTop = m_nCurPage * (nPageHeight + GetView().GetPageGap()) + GetView().GetPageGap();
    const int nLeft = GetView().GetPageSideGap();
    HGDIOBJ hOldPen = ::SelectObject(hdc, GetStockObject(BLACK_PEN));
    HGDIOBJ hOldBrush = ::SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    Rectangle(hdc, nLeft - 1, nTop - 1, nLeft + nPageWidth + 1, nTop + nPageHeight + 1);
    ::SelectObject(hdc, hOldBrush);
    ::SelectObject(hdc, hOldPen);
    ptPage = GetView().GetWindowOrigin() + CPoint(nLeft, nTop);
  }
  GetView().SetDrawingDC(nullptr);

  // The content is the printed page's: drawn as a printer draws it (no link or field shading,
  // no selection or editing marks, the text set at the printed sizes), the printer's page
  // mapped onto the page on the screen at the show's zoom. The content of the neighbouring
  // pages stays off the screen.
  const int nSaved = SaveDC(hdc);
  IntersectClipRect(hdc, ptPage.x - 1, ptPage.y - 1, ptPage.x + nPageWidth + 1, ptPage.y + nPageHeight + 1);
  constexpr int SLIDE_MAP_UNITS = 10000;  // the precision of the mapping's scale
  const double dScale = GetZoom() * GetView().GetDpiX() / std::max(GetDeviceCaps(hdc, LOGPIXELSX), 1);
  const double dScaleY = GetZoom() * GetView().GetDpiY() / std::max(GetDeviceCaps(hdc, LOGPIXELSY), 1);
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrgEx(hdc, 0, 0, nullptr);
  SetWindowExtEx(hdc, SLIDE_MAP_UNITS, SLIDE_MAP_UNITS, nullptr);
  SetViewportExtEx(hdc, static_cast<int>(std::lround(SLIDE_MAP_UNITS * dScale)),
                   static_cast<int>(std::lround(SLIDE_MAP_UNITS * dScaleY)), nullptr);
  SetViewportOrgEx(hdc, ptPage.x, ptPage.y, nullptr);
  CPrintInfo info;
  SetPrintPageRange(this, pDC, &info);
  info.m_nCurPage = static_cast<UINT>(m_nCurPage + 1);
  CPelmora::DrawDocument(pDC, &info);
  // The objects may move before the next page is drawn (a handle dragged): no index of them by
  // page is kept from one drawing to the next.
  GetView().ForgetPrintIndex();
  RestoreDC(hdc, nSaved);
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
