/*
 * Draws small symbols from process-wide image strips and, apart from that, polls for the cursor
 * leaving a window. Draw, DrawCentered and GetMenuGlyphSize call Initialize first, which loads the
 * main strip and derives five recoloured copies from it; GetStrip then maps a colour state to one
 * of the six. Whether the main strip is valid stands for all of them, so loading and CleanUp treat
 * them as a unit.
 */
#include "uilib/base/kitmenuglyphs.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"

int CKitMenuGlyphs::m_nGlyphWidth = 0;
int CKitMenuGlyphs::m_nGlyphHeight = 0;

namespace {

struct GlyphStrips {
  CKitToolBarImages main;
  CKitToolBarImages gray;
  CKitToolBarImages dkGray;
  CKitToolBarImages ltGray;
  CKitToolBarImages white;
  CKitToolBarImages black;
};

// Lives for the whole process (never destroyed, so that no bitmap outlives the graphics
// layer's tables at exit); CleanUp frees the bitmaps.
GlyphStrips& Strips() {
  static GlyphStrips* strips = new GlyphStrips;
  return *strips;
}

}  // namespace

// ---- CKitMenuGlyphs -------------------------------------------------------------------------------

BOOL CKitMenuGlyphs::IsLoaded() { return Strips().main.IsValid(); }

CKitToolBarImages& CKitMenuGlyphs::GetStrip(int nColorState) {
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
  if (s.main.IsValid()) return TRUE;

  // Set before the load is tried, so GetMenuGlyphSize gives 9 x 9 even when the bitmap cannot be
  // loaded.
  m_nGlyphWidth = 9;
  m_nGlyphHeight = 9;
  const CSize size(m_nGlyphWidth, m_nGlyphHeight);
  UINT id = g_KitGlobalData.CanUseHighColorImages() ? IDB_KIT_MENU_IMAGES24 : IDB_KIT_MENU_IMAGES;
  // The glyphs keep their stored colours: they are recoloured below, not mapped.
  s.main.SetMapTo3DColors(FALSE);
  s.main.SetImageSize(size);
  if (!s.main.Load(id)) return FALSE;

  if (CKitToolBarImages::IsMirrorImages()) s.main.Mirror();
  // Set before the copies are made, because CopyTo carries the transparent colour over to them.
  if (s.main.GetTransparentColor() != RGB(255, 0, 255)) s.main.SetTransparentColor(RGB(255, 0, 255));

  AddRecoloredStrip(s.gray, RGB(128, 128, 128));
  AddRecoloredStrip(s.dkGray, RGB(72, 72, 72));
  AddRecoloredStrip(s.ltGray, RGB(192, 192, 192));
  AddRecoloredStrip(s.white, RGB(255, 255, 255));
  AddRecoloredStrip(s.black, RGB(0, 0, 0));
  return TRUE;
}

void CKitMenuGlyphs::AddRecoloredStrip(CKitToolBarImages& target, COLORREF clrTarget) {
  Strips().main.CopyTo(target);
  target.MapImageColors(FALSE, RGB(0, 0, 0), clrTarget);
}

BOOL CKitMenuGlyphs::Draw(CDC* pDC, int nImage, CPoint pt, int nColorState, CSize size) {
  if (!Initialize()) return FALSE;
  CKitToolBarImages& strip = GetStrip(nColorState);
  if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || nImage < 0 || nImage >= strip.GetCount()) return FALSE;
  CKitDrawState ds;
  if (!strip.PrepareDrawImages(ds, size)) return FALSE;
  const BOOL bDrawn = strip.DrawImage(pDC, pt.x, pt.y, nImage);
  strip.EndDrawImages(ds);
  return bDrawn;
}

void CKitMenuGlyphs::DrawCentered(CDC* pDC, int nImage, const CRect& rect, int nColorState, CSize size) {
  if (!Initialize()) return;
  if (size.cx == 0 && size.cy == 0) size = CSize(m_nGlyphWidth, m_nGlyphHeight);
  const int fx = rect.Width() - size.cx;
  const int fy = rect.Height() - size.cy;
  // The odd pixel goes before the glyph: one 9 wide in a rectangle 20 wide leaves 11, so it starts
  // at 5 + 1 = 6 and has 5 pixels after it.
  CPoint pt(rect.left + fx / 2 + fx % 2, rect.top + fy / 2 + fy % 2);
  Draw(pDC, nImage, pt, nColorState, size);
}

void CKitMenuGlyphs::CleanUp() {
  GlyphStrips& s = Strips();
  if (!s.main.IsValid()) return;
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
  // The flags serve as the timer id, so a repeated request with the same flags restarts this timer
  // instead of adding another.
  return ::SetTimer(lpEventTrack->hwndTrack, lpEventTrack->dwFlags, 100, TrackMouseLeaveTimerProc) != 0;
}

void CALLBACK TrackMouseLeaveTimerProc(HWND hWnd, UINT, UINT_PTR idEvent, DWORD) {
  // The cursor position comes in screen coordinates, so the client rectangle is mapped to the
  // screen before the two are compared.
  RECT rc{};
  ::GetClientRect(hWnd, &rc);
  ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<LPPOINT>(&rc), 2);
  POINT pt{};
  ::GetCursorPos(&pt);
  // Still over the window itself, so the timer runs on. Otherwise it is killed before the message
  // is posted, which keeps it to one message.
  if (::PtInRect(&rc, pt) && ::WindowFromPoint(pt) == hWnd) return;
  ::KillTimer(hWnd, idEvent);
  ::PostMessageA(hWnd, WM_MOUSELEAVE, 0, 0);
}
