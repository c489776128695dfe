// The double buffer: drawing is held back until the object ends, then copied within the
// target's clip box (nothing for an empty clip box); scrolled windows get a larger buffer;
// buffered painting through the visual-styles entry points when they exist.
#include "uilib/base/kitmemdc.h"

#include <gtest/gtest.h>

#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace kitmemdc_test {

namespace {

// The two colours differ in all three channels, so a pixel shows plainly whether the buffer's
// contents reached it.
const COLORREF kOld = RGB(10, 20, 30);
const COLORREF kNew = RGB(200, 100, 50);

// A memory target of 60 x 50 filled with kOld.
struct Target {
  CDC dc;
  CBitmap bmp;
  CBitmap* old = nullptr;
  Target() {
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 60;
    bmi.bmiHeader.biHeight = -50;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bmp.Attach(::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
    old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 60, 50, kOld);
  }
  // Clears any clipping a test left behind and takes the bitmap out of the DC. Members are
  // destroyed in reverse order, so bmp is deleted while dc still lives and must not be selected
  // then.
  ~Target() {
    dc.SelectClipRgn(nullptr);
    dc.SelectObject(old);
  }
};

// Supplies a borderless popup whose client area has the same 60 x 50 size as Target, so buffer and
// target coordinates match one to one. If it cannot be created, the fatal failure in SetUp keeps
// the test body from running.
class KitMemDCTest : public ::testing::Test {
 protected:
  CWnd wnd;
  void SetUp() override {
    HeadlessInit();
    ASSERT_TRUE(wnd.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 60, 50), nullptr, 0));
  }
  void TearDown() override { wnd.DestroyWindow(); }
};

CSize SelectedBitmapSize(CDC& dc) {
  // Zeroed first, so a DC without a readable bitmap yields 0 x 0 instead of stray values.
  BITMAP bm{};
  ::GetObjectA(::GetCurrentObject(dc.GetSafeHdc(), OBJ_BITMAP), sizeof(bm), &bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}

// The copy happens in the destructor, so the inner braces matter: the target is read once inside
// them, while it must still be old, and again after them. Opposite corners show that the whole
// area was copied.
TEST_F(KitMemDCTest, DrawingReachesTheTargetOnlyWhenTheBufferEnds) {
  Target t;
  {
    CKitMemDC mem(t.dc, &wnd);
    ASSERT_TRUE(mem.IsMemDC());
    EXPECT_FALSE(mem.IsVistaDC());
    EXPECT_NE(mem.GetDC().GetSafeHdc(), t.dc.GetSafeHdc());
    EXPECT_EQ(mem.GetBufferRect(), CRect(0, 0, 60, 50));
    EXPECT_EQ(SelectedBitmapSize(mem.GetDC()), CSize(60, 50));
    mem.GetDC().FillSolidRect(0, 0, 60, 50, kNew);
    EXPECT_EQ(t.dc.GetPixel(30, 25), kOld);
  }
  EXPECT_EQ(t.dc.GetPixel(0, 0), kNew);
  EXPECT_EQ(t.dc.GetPixel(59, 49), kNew);
}

TEST_F(KitMemDCTest, EmptyClipBoxCopiesNothing) {
  Target t;
  CRgn empty;
  empty.CreateRectRgn(0, 0, 0, 0);
  t.dc.SelectClipRgn(&empty);
  CRect box;
  ASSERT_EQ(t.dc.GetClipBox(&box), NULLREGION);
  {
    CKitMemDC mem(t.dc, &wnd);
    ASSERT_TRUE(mem.IsMemDC());
    mem.GetDC().FillSolidRect(0, 0, 60, 50, kNew);
  }
  // The clipping has to go before the pixels are read, because GetPixel returns CLR_INVALID for a
  // point outside the clip region.
  t.dc.SelectClipRgn(nullptr);
  for (int y = 0; y < 50; y += 7)
    for (int x = 0; x < 60; x += 7) EXPECT_EQ(t.dc.GetPixel(x, y), kOld) << x << "," << y;
}

// Runs with a one-rectangle region and with one of two separate rectangles. Pixel (15, 15) lies in
// the first and (45, 35) in the second, so the latter changes only in the complex case; (5, 5)
// lies outside both.
TEST_F(KitMemDCTest, CopiesWithinTheClipRegion) {
  struct Case {
    bool complex;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    Target t;
    CRgn clip;
    clip.CreateRectRgn(10, 10, 20, 20);
    if (c.complex) {
      CRgn second;
      second.CreateRectRgn(40, 30, 50, 40);
      clip.CombineRgn(&clip, &second, RGN_OR);
    }
    t.dc.SelectClipRgn(&clip);
    {
      CKitMemDC mem(t.dc, &wnd);
      mem.GetDC().FillSolidRect(0, 0, 60, 50, kNew);
    }
    t.dc.SelectClipRgn(nullptr);
    EXPECT_EQ(t.dc.GetPixel(15, 15), kNew) << c.complex;
    EXPECT_EQ(t.dc.GetPixel(5, 5), kOld) << c.complex;
    EXPECT_EQ(t.dc.GetPixel(45, 35), c.complex ? kNew : kOld) << c.complex;
  }
}

TEST_F(KitMemDCTest, ScrolledWindowGetsALargerBuffer) {
  CWnd scrolled;
  ASSERT_TRUE(scrolled.CreateEx(0, ::AfxRegisterWndClass(0), "", WS_POPUP | WS_HSCROLL | WS_VSCROLL,
                                CRect(0, 0, 100, 80), nullptr, 0));
  ::SetScrollRange(scrolled.GetSafeHwnd(), SB_HORZ, 0, 200, FALSE);
  ::SetScrollRange(scrolled.GetSafeHwnd(), SB_VERT, 0, 200, FALSE);
  ::SetScrollPos(scrolled.GetSafeHwnd(), SB_HORZ, 30, FALSE);
  ::SetScrollPos(scrolled.GetSafeHwnd(), SB_VERT, 12, FALSE);
  CRect client;
  // The scroll bars take part of the 100 x 80 window, so the expected size starts from the real
  // client area. The scroll positions, 30 across and 12 down, are then added to its right and
  // bottom edges, not the ranges of 200.
  scrolled.GetClientRect(&client);
  Target t;
  {
    CKitMemDC mem(t.dc, &scrolled);
    EXPECT_EQ(mem.GetBufferRect(), CRect(0, 0, client.right + 30, client.bottom + 12));
    EXPECT_EQ(SelectedBitmapSize(mem.GetDC()), CSize(client.Width() + 30, client.Height() + 12));
  }
  scrolled.DestroyWindow();
}

TEST_F(KitMemDCTest, WithoutTheSwitchDrawingGoesStraightToTheTarget) {
  Target t;
  g_bUseMemDC = FALSE;
  {
    CKitMemDC mem(t.dc, &wnd);
    EXPECT_FALSE(mem.IsMemDC());
    // The addresses are compared, not just the handles: GetDC hands back the caller's own DC
    // object, so drawing shows at once and nothing is left to copy at the end.
    EXPECT_EQ(&mem.GetDC(), &t.dc);
    mem.GetDC().FillSolidRect(0, 0, 10, 10, kNew);
    EXPECT_EQ(t.dc.GetPixel(5, 5), kNew);
  }
  g_bUseMemDC = TRUE;
}

// ---- Buffered painting ----------------------------------------------------------------------

struct PaintLog {
  int begins = 0, ends = 0;
  // -1 marks that no begin call has stored a format yet.
  int format = -1;
  RECT rect{};
  HDC target = nullptr;
  HDC buffer = nullptr;
  BOOL update = FALSE;
  bool bufferAliveAtEnd = false;
  bool fail = false;
} g_paint;

HPAINTBUFFER WINAPI FakeBegin(HDC target, const RECT* rc, int format, BP_PAINTPARAMS*, HDC* out) {
  ++g_paint.begins;
  g_paint.target = target;
  g_paint.rect = *rc;
  g_paint.format = format;
  if (g_paint.fail) {
    *out = nullptr;
    return nullptr;
  }
  // A real memory DC is created, so the buffer object can attach to it and draw. The log keeps the
  // handle for FakeEnd, which deletes it.
  g_paint.buffer = ::CreateCompatibleDC(target);
  *out = g_paint.buffer;
  return reinterpret_cast<HPAINTBUFFER>(0x1234);
}

HRESULT WINAPI FakeEnd(HPAINTBUFFER h, BOOL update) {
  ++g_paint.ends;
  g_paint.update = update;
  // DeleteDC succeeds only if the handle still exists, so its result shows whether the buffer
  // object left the DC alone. It is reached only when the paint-buffer handle matches the one
  // FakeBegin returned.
  g_paint.bufferAliveAtEnd = h == reinterpret_cast<HPAINTBUFFER>(0x1234) && ::DeleteDC(g_paint.buffer);
  return S_OK;
}

TEST_F(KitMemDCTest, BufferedPaintIsUsedWhenOffered) {
  g_KitGlobalData.pfnBeginBufferedPaint = FakeBegin;
  g_KitGlobalData.pfnEndBufferedPaint = FakeEnd;
  g_paint = PaintLog{};
  Target t;
  {
    CKitMemDC mem(t.dc, &wnd);
    EXPECT_TRUE(mem.IsMemDC());
    EXPECT_TRUE(mem.IsVistaDC());
    EXPECT_EQ(mem.GetDC().GetSafeHdc(), g_paint.buffer);
    EXPECT_EQ(g_paint.target, t.dc.GetSafeHdc());
    EXPECT_EQ(g_paint.format, BPBF_TOPDOWNDIB);
    EXPECT_EQ(CRect(g_paint.rect), CRect(0, 0, 60, 50));
    EXPECT_EQ(g_paint.ends, 0);
  }
  EXPECT_EQ(g_paint.ends, 1);
  // TRUE asks EndBufferedPaint to copy the buffer to the target; with FALSE the drawing would be
  // dropped.
  EXPECT_TRUE(g_paint.update);
  EXPECT_TRUE(g_paint.bufferAliveAtEnd);  // detached, not deleted by the buffer object

  // A failed begin draws straight to the target; no compatible bitmap is tried.
  g_paint = PaintLog{};
  g_paint.fail = true;
  {
    CKitMemDC mem(t.dc, &wnd);
    EXPECT_FALSE(mem.IsMemDC());
    EXPECT_EQ(&mem.GetDC(), &t.dc);
  }
  EXPECT_EQ(g_paint.begins, 1);
  // An end call belongs only to a begin that returned a buffer, so after the failure there must be
  // none.
  EXPECT_EQ(g_paint.ends, 0);

  // Both pointers live in the shared record; left in place, they would send the other tests here
  // down the buffered path, where IsVistaDC is TRUE.
  g_KitGlobalData.pfnBeginBufferedPaint = nullptr;
  g_KitGlobalData.pfnEndBufferedPaint = nullptr;
}

}  // namespace

}  // namespace kitmemdc_test
