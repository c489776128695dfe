#include "uilib/base/kitmenuglyphs.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"

int CKitMenuGlyphs::m_nGlyphWidth = 0;
int CKitMenuGlyphs::m_nGlyphHeight = 0;

namespace {

// Pixels of the strip bitmap are 0x00RRGGBB; colours are 0x00BBGGRR.
DWORD ToPixel(COLORREF c) { return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c); }
COLORREF ToColor(DWORD p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

struct GlyphStrips {
  CKitGlyphStrip main;
  CKitGlyphStrip gray;
  CKitGlyphStrip dkGray;
  CKitGlyphStrip ltGray;
  CKitGlyphStrip white;
  CKitGlyphStrip black;
};

// Lives for the whole process (never destroyed, so that no bitmap outlives the graphics
// layer's tables at exit); CleanUp frees the bitmaps.
GlyphStrips& Strips() {
  static GlyphStrips* strips = new GlyphStrips;
  return *strips;
}

}  // namespace

// ---- CKitGlyphStrip -----------------------------------------------------------------------------

BOOL CKitGlyphStrip::Create(int cx, int cy) {
  Clear();
  if (cx <= 0 || cy <= 0) return FALSE;
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = cx;
  bmi.bmiHeader.biHeight = -cy;  // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!hbm || !bits) {
    if (hbm) ::DeleteObject(hbm);
    return FALSE;
  }
  m_hbm = hbm;
  m_bits = static_cast<DWORD*>(bits);
  m_cx = cx;
  m_cy = cy;
  return TRUE;
}

BOOL CKitGlyphStrip::Load(UINT nResourceID, CSize sizeImage) {
  Clear();
  CBitmap bmp;
  if (!bmp.LoadBitmap(nResourceID)) return FALSE;
  BITMAP bm{};
  if (!bmp.GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return FALSE;
  if (!Create(bm.bmWidth, bm.bmHeight)) return FALSE;

  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = bm.bmWidth;
  bmi.bmiHeader.biHeight = -bm.bmHeight;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  HDC hdc = ::CreateCompatibleDC(nullptr);
  int lines = ::GetDIBits(hdc, (HBITMAP)bmp.GetSafeHandle(), 0, bm.bmHeight, m_bits, &bmi, DIB_RGB_COLORS);
  ::DeleteDC(hdc);
  if (lines != bm.bmHeight) {
    Clear();
    return FALSE;
  }
  for (int i = 0; i < m_cx * m_cy; ++i) m_bits[i] &= 0x00FFFFFF;
  m_sizeImage = sizeImage;
  return TRUE;
}

void CKitGlyphStrip::Clear() {
  if (m_hbm) ::DeleteObject(m_hbm);
  m_hbm = nullptr;
  m_bits = nullptr;
  m_cx = m_cy = 0;
}

void CKitGlyphStrip::CopyTo(CKitGlyphStrip& target) const {
  if (&target == this) return;
  target.Clear();
  target.m_sizeImage = m_sizeImage;
  target.m_clrTransparent = m_clrTransparent;
  if (!m_hbm || !target.Create(m_cx, m_cy)) return;
  std::memcpy(target.m_bits, m_bits, sizeof(DWORD) * m_cx * m_cy);
}

void CKitGlyphStrip::ReplaceColor(COLORREF clrFrom, COLORREF clrTo) {
  if (!m_bits) return;
  DWORD from = ToPixel(clrFrom), to = ToPixel(clrTo);
  ::GdiFlush();
  for (int i = 0; i < m_cx * m_cy; ++i)
    if (m_bits[i] == from) m_bits[i] = to;
}

void CKitGlyphStrip::Mirror() {
  if (!m_bits || m_sizeImage.cx <= 0) return;
  ::GdiFlush();
  const int w = m_sizeImage.cx;
  for (int y = 0; y < m_cy; ++y) {
    DWORD* row = m_bits + y * m_cx;
    for (int left = 0; left + w <= m_cx; left += w) std::reverse(row + left, row + left + w);
  }
}

int CKitGlyphStrip::GetCount() const { return (m_hbm && m_sizeImage.cx > 0) ? m_cx / m_sizeImage.cx : 0; }

COLORREF CKitGlyphStrip::GetPixel(int x, int y) const {
  if (!m_bits || x < 0 || y < 0 || x >= m_cx || y >= m_cy) return (COLORREF)-1;
  return ToColor(m_bits[y * m_cx + x]);
}

BOOL CKitGlyphStrip::DrawImage(CDC* pDC, int nImage, CPoint pt, CSize sizeDest) const {
  if (!pDC || !pDC->GetSafeHdc() || !m_hbm || nImage < 0 || nImage >= GetCount()) return FALSE;
  const int cx = m_sizeImage.cx, cy = std::min<int>(m_sizeImage.cy, m_cy);
  if (sizeDest.cx <= 0 || sizeDest.cy <= 0) sizeDest = CSize(cx, cy);
  HDC mem = ::CreateCompatibleDC(pDC->GetSafeHdc());
  if (!mem) return FALSE;
  HGDIOBJ old = ::SelectObject(mem, m_hbm);
  BOOL ok = ::TransparentBlt(pDC->GetSafeHdc(), pt.x, pt.y, sizeDest.cx, sizeDest.cy, mem, nImage * cx, 0, cx, cy,
                             m_clrTransparent);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  return ok;
}

// ---- CKitMenuGlyphs -------------------------------------------------------------------------------

BOOL CKitMenuGlyphs::IsLoaded() { return !Strips().main.IsEmpty(); }

CKitGlyphStrip& CKitMenuGlyphs::GetStrip(int nColorState) {
  GlyphStrips& s = Strips();
  switch (nColorState) {
    case ImageBlack: return s.main;
    case ImageGray: return s.gray;
    case ImageLtGray: return s.ltGray;
    case ImageWhite: return s.white;
    case ImageDkGray: return s.dkGray;
    default: return s.black;
  }
}

BOOL CKitMenuGlyphs::Initialize() {
  GlyphStrips& s = Strips();
  if (!s.main.IsEmpty()) return TRUE;

  m_nGlyphWidth = 9;
  m_nGlyphHeight = 9;
  const CSize size(m_nGlyphWidth, m_nGlyphHeight);
  UINT id = g_KitGlobalData.CanUseHighColorImages() ? IDB_KIT_MENU_IMAGES24 : IDB_KIT_MENU_IMAGES;
  if (!s.main.Load(id, size)) return FALSE;

  if (g_KitLibraryHooks.pfnImagesMirrored && g_KitLibraryHooks.pfnImagesMirrored()) s.main.Mirror();
  if (s.main.GetTransparentColor() != RGB(255, 0, 255)) s.main.SetTransparentColor(RGB(255, 0, 255));

  AddRecoloredStrip(s.gray, RGB(128, 128, 128));
  AddRecoloredStrip(s.dkGray, RGB(72, 72, 72));
  AddRecoloredStrip(s.ltGray, RGB(192, 192, 192));
  AddRecoloredStrip(s.white, RGB(255, 255, 255));
  AddRecoloredStrip(s.black, RGB(0, 0, 0));
  return TRUE;
}

void CKitMenuGlyphs::AddRecoloredStrip(CKitGlyphStrip& target, COLORREF clrTarget) {
  Strips().main.CopyTo(target);
  target.ReplaceColor(RGB(0, 0, 0), clrTarget);
}

BOOL CKitMenuGlyphs::Draw(CDC* pDC, int nImage, CPoint pt, int nColorState, CSize size) {
  if (!Initialize()) return FALSE;
  return GetStrip(nColorState).DrawImage(pDC, nImage, pt, size);
}

void CKitMenuGlyphs::DrawCentered(CDC* pDC, int nImage, const CRect& rect, int nColorState, CSize size) {
  if (!Initialize()) return;
  if (size.cx == 0 && size.cy == 0) size = CSize(m_nGlyphWidth, m_nGlyphHeight);
  const int fx = rect.Width() - size.cx;
  const int fy = rect.Height() - size.cy;
  CPoint pt(rect.left + fx / 2 + fx % 2, rect.top + fy / 2 + fy % 2);
  Draw(pDC, nImage, pt, nColorState, size);
}

void CKitMenuGlyphs::CleanUp() {
  GlyphStrips& s = Strips();
  if (s.main.IsEmpty()) return;
  s.main.Clear();
  s.gray.Clear();
  s.dkGray.Clear();
  s.ltGray.Clear();
  s.white.Clear();
  s.black.Clear();
}

void GetMenuGlyphSize(CSize& size) {
  CKitMenuGlyphs::Initialize();
  size = CSize(CKitMenuGlyphs::m_nGlyphWidth, CKitMenuGlyphs::m_nGlyphHeight);
}

// ---- Mouse-leave tracking ---------------------------------------------------------------------------

BOOL TrackMouseLeave(tagTRACKMOUSEEVENT* lpEventTrack) {
  if (!lpEventTrack || lpEventTrack->cbSize < 16 || !::IsWindow(lpEventTrack->hwndTrack)) return FALSE;
  if (!(lpEventTrack->dwFlags & TME_LEAVE)) return FALSE;
  return ::SetTimer(lpEventTrack->hwndTrack, lpEventTrack->dwFlags, 100, TrackMouseLeaveTimerProc) != 0;
}

void CALLBACK TrackMouseLeaveTimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD) {
  RECT rc{};
  ::GetClientRect(hWnd, &rc);
  ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
  POINT pt{};
  ::GetCursorPos(&pt);
  if (::PtInRect(&rc, pt) && ::WindowFromPoint(pt) == hWnd) return;
  ::KillTimer(hWnd, idEvent);
  ::PostMessageA(hWnd, WM_MOUSELEAVE, 0, 0);
}
