// The view state of a document engine: its window, back buffer, resolution, zoom, scroll
// offsets and animation.
#include <algorithm>

#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "model/drawobject.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"

double CPelmora::GetZoom() const { return m_dZoom; }

void CPelmora::SetZoom(double dZoom) {
  // A scale of 0 (or not a number) would make the pixel conversions divide by zero.
  if (dZoom > 0.0) m_dZoom = dZoom;
}

int CPelmora::TwipsToPixels(int nTwips) const { return RoundHalfUp((double)nTwips * m_dZoom * m_nDpiX / 1440.0); }

double CPelmora::TwipsToPixelsF(double dTwips) const { return m_dZoom * dTwips * m_nDpiX / 1440.0; }

int CPelmora::HimetricToPixels(int n) const { return RoundHalfUp((double)n * m_dZoom * m_nDpiX / 2540.0); }

double CPelmora::HimetricToPixelsF(double dHimetric) const { return m_dZoom * dHimetric * m_nDpiX / 2540.0; }

CSize CPelmora::HimetricSizeToPixels(int dx, int dy) const { return CSize(HimetricToPixels(dx), HimetricToPixels(dy)); }

int CPelmora::PixelsToHimetric(int n) const { return RoundHalfUp((double)n * 2540.0 / m_nDpiX / m_dZoom); }

int CPelmora::PixelsToTwips(int nPixels) const { return RoundHalfUp((double)nPixels * 1440.0 / m_nDpiX / m_dZoom); }

void CPelmora::SetDeviceResolution(int nDpiX, int nDpiY) {
  // A device without a resolution keeps the last one: the conversions divide by it.
  if (nDpiX > 0 && nDpiX <= 0x7FFF) m_nDpiX = (SHORT)nDpiX;
  if (nDpiY > 0 && nDpiY <= 0x7FFF) m_nDpiY = (SHORT)nDpiY;
}

CPoint CPelmora::GetWindowOrigin() const {
  return CPoint(m_rcClient.left - m_nHScroll, m_rcClient.top - m_nVScroll);
}

void CPelmora::EnsureBackBuffer() {
  // A document without a window (the pictograms' sample documents, exports) never paints
  // through the buffer; a screen-sized bitmap for each of them made the start slow.
  if (m_pOwner == nullptr) return;
  const int nWidth = m_rcClient.Width();
  const int nHeight = m_rcClient.Height();
  if (nWidth == m_nBufferWidth && nHeight == m_nBufferHeight && m_pMemDC->GetSafeHdc() != nullptr) return;
  m_nBufferWidth = nWidth;
  m_nBufferHeight = nHeight;
  delete m_pMemDC;
  delete m_pBackBitmap;
  m_pMemDC = new CDC;
  m_pBackBitmap = new CBitmap;
  CClientDC dcClient(m_pOwner);
  m_pMemDC->CreateCompatibleDC(&dcClient);
  m_pBackBitmap->CreateCompatibleBitmap(&dcClient, std::max(nWidth, 1), std::max(nHeight, 1));
}

void CPelmora::RestoreFromBackBuffer() {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr || m_pMemDC->GetSafeHdc() == nullptr) return;
  CClientDC dc(m_pOwner);
  CBitmap* pOld = m_pMemDC->SelectObject(m_pBackBitmap);
  dc.BitBlt(m_rcClient.left, m_rcClient.top, m_rcClient.Width(), m_rcClient.Height(), m_pMemDC, 0, 0, SRCCOPY);
  m_pMemDC->SelectObject(pOld);
}

UINT OnEngineTimer(CPelmora* pEngine, UINT nId) {
  if (pEngine == nullptr || nId != ENGINE_ANIMATION_TIMER) return nId;
  CDrawObject* pObject = pEngine->m_pAnimObject;
  const BOOL bGoesOn = pObject != nullptr ? pObject->StepAnimation(pEngine->m_nAnimStep) : FALSE;
  ++pEngine->m_nAnimStep;
  if (bGoesOn) return static_cast<UINT>(bGoesOn);
  if (LiveOwner(pEngine) != nullptr) pEngine->m_pOwner->KillTimer(ENGINE_ANIMATION_TIMER);
  pEngine->m_nAnimTimer = 0;
  pEngine->m_pAnimObject = nullptr;
  pEngine->m_nAnimStep = 0;
  return 0;
}

void StartObjectAnimation(CPelmora* pEngine, CDrawObject* pObject) {
  if (pEngine == nullptr || pObject == nullptr) return;
  // One animation at a time: a new one replaces the running one.
  if (LiveOwner(pEngine) != nullptr && pEngine->m_nAnimTimer != 0) pEngine->m_pOwner->KillTimer(ENGINE_ANIMATION_TIMER);
  pEngine->m_pAnimObject = pObject;
  pEngine->m_nAnimStep = 0;
  pEngine->m_nAnimTimer = ENGINE_ANIMATION_TIMER;
  if (LiveOwner(pEngine) != nullptr)
    pEngine->m_pOwner->SetTimer(ENGINE_ANIMATION_TIMER, static_cast<UINT>(std::max(pObject->GetAnimationInterval(), 1)),
                                nullptr);
}
