/*
 * Builds one image list of clock pictures by drawing hands over faces in a memory bitmap, then
 * draws single pictures from it by index. DrawIcon and GetIconSize call Initialize themselves, so
 * the bitmaps are loaded on first use. The order of the pictures in the bitmap must match
 * GetIconIndex.
 */
#include "uilib/planner/kitplannerclockicons.h"

#include "platform/controls/commctrl.h"
#include "uilib/controls/kitlocalresource.h"

IMPLEMENT_DYNCREATE(CKitPlannerClockIcons, CObject)

namespace {

constexpr UINT kClockFacesBitmap = 17060;
constexpr UINT kClockHandsBitmap = 17061;

// An image list of count pictures of one width cut from a bitmap resource of the library.
BOOL LoadClockStrip(UINT id, int count, CImageList& list, CSize& size) {
  [[maybe_unused]] CKitLocalResource local;
  CBitmap bitmap;
  if (!bitmap.LoadBitmap(id)) return FALSE;
  BITMAP bm = {};
  bitmap.GetBitmap(&bm);
  // The first strip sets the size and the second reuses it, so faces and hands are cut alike. A
  // strip of 48 faces 768 pixels wide would give 16 pixels each.
  if (size.cx == 0) size = CSize(bm.bmWidth / count, bm.bmHeight);
  if (size.cx <= 0 || size.cy <= 0) return FALSE;
  if (!list.Create(size.cx, size.cy, ILC_COLOR24, count, 0)) return FALSE;
  list.Add(&bitmap, (CBitmap*)nullptr);
  return TRUE;
}

}  // namespace

BOOL CKitPlannerClockIcons::Initialize() {
  if (m_initialized) return TRUE;
  CSize size(0, 0);
  CImageList faces, hands;
  if (!LoadClockStrip(kClockFacesBitmap, kFaceCount, faces, size)) return FALSE;
  if (!LoadClockStrip(kClockHandsBitmap, kHandCount, hands, size)) return FALSE;

  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return FALSE;
  CBitmap composed;
  {
    // A new memory DC holds a monochrome bitmap, so the colour format has to come from the screen.
    CWindowDC screen(nullptr);
    if (!composed.CreateCompatibleBitmap(&screen, size.cx * kPictureCount, size.cy)) return FALSE;
  }
  CBitmap* oldBitmap = dc.SelectObject(&composed);
  for (int hour = 0; hour < 24; hour++) {
    for (int step = 0; step < 12; step++) {
      const CPoint at((hour * 12 + step) * size.cx, 0);
      // For 9:35 the step is 7: face 19, hand 7, and picture 9 * 12 + 7 = 115.
      faces.Draw(&dc, GetFaceIndex(hour, step), at, ILD_IMAGE);
      // Morning hands are dark strokes put on the face; afternoon hands are light ones.
      const BOOL morning = hour < 12;
      // SRCAND keeps the face where the hand picture is white, SRCPAINT where it is black.
      hands.DrawIndirect(&dc, morning ? step : step + 12, at, size, CPoint(0, 0), ILD_ROP | ILD_IMAGE,
                         morning ? SRCAND : SRCPAINT);
    }
  }
  // The bitmap must be out of the DC before the image list can take it.
  dc.SelectObject(oldBitmap);

  m_iconWidth = size.cx;
  m_iconHeight = size.cy;
  m_clockImages.DeleteImageList();
  if (!m_clockImages.Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, kPictureCount, 0)) return FALSE;
  // White becomes the transparent colour of the finished pictures.
  m_clockImages.Add(&composed, RGB(255, 255, 255));
  // Set only after everything succeeded, so a failed attempt is tried again on the next call.
  m_initialized = TRUE;
  return m_initialized;
}

void CKitPlannerClockIcons::DrawIcon(CDC* dc, CPoint point, int hour, int minute) {
  if (!Initialize() || dc == nullptr) return;
  const int index = GetIconIndex(hour, minute);
  // An hour of 24 gives index 288, one past the last picture.
  if (index < 0 || index >= m_clockImages.GetImageCount()) return;
  m_clockImages.Draw(dc, index, point, ILD_NORMAL);
}

void CKitPlannerClockIcons::DrawIcon(CDC* dc, CPoint point, const COleDateTime& time) {
  if (!Initialize() || dc == nullptr || dc->GetSafeHdc() == nullptr) return;
  DrawIcon(dc, point, time.GetHour(), time.GetMinute());
}

CSize CKitPlannerClockIcons::GetIconSize() {
  Initialize();
  return CSize(m_iconWidth, m_iconHeight);
}
