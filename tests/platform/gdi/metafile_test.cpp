// Enhanced and Windows metafiles: record data, recording, playback against direct drawing,
// scaling, rendering to pictures, files, and damaged metafiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/winfile.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/region.h"
#include "platform/gdi/text.h"
#include "tests/support/platform/gdi/bezier_path_metafile.h"
#include "tests/support/seedcorpus.h"

namespace metafile_test {

namespace {

// A memory DC on a top-down 32-bit DIB section, read directly.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  int w, h;
  Surface(int w_, int h_) : w(w_), h(h_) {
    BITMAPINFO bi{};
    // The negative height makes the rows run from the top down, and 32-bit rows need no padding,
    // so pixel (x, y) is simply bits[y * w + x].
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* p = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    // Starts white with a zero top byte. The readers below mask that byte off, because GDI gives
    // it no meaning and it may differ between two equal pictures.
    for (int i = 0; i < w * h; ++i) bits[i] = 0xFFFFFF;
  }
  // The original bitmap goes back first: GDI does not delete a bitmap that is still selected into
  // a DC.
  ~Surface() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  // The value reads 0xRRGGBB, the reverse of a COLORREF: RGB(200, 0, 0) comes back as 0xC80000.
  // Coordinates are not checked, so they must lie within w x h.
  uint32_t At(int x, int y) const { return bits[y * w + x] & 0xFFFFFF; }
  // Indexes both surfaces with this one's w and h, so the two must have the same size.
  int CountDifferent(const Surface& o) const {
    int n = 0;
    for (int i = 0; i < w * h; ++i) n += (bits[i] & 0xFFFFFF) != (o.bits[i] & 0xFFFFFF);
    return n;
  }
  int Count(uint32_t rgb) const {
    int n = 0;
    for (int i = 0; i < w * h; ++i) n += (bits[i] & 0xFFFFFF) == rgb;
    return n;
  }
};

// Frame in 0.01 mm that covers w x h pixels of the reference device exactly.
RECT FrameFor(HDC ref, int w, int h) {
  // HORZSIZE is in millimetres, so this is hundredths of a millimetre per pixel. With 320 mm over
  // 1024 pixels it is 31.25, and a width of 100 pixels gives a frame of 3125.
  double mx = GetDeviceCaps(ref, HORZSIZE) * 100.0 / GetDeviceCaps(ref, HORZRES);
  double my = GetDeviceCaps(ref, VERTSIZE) * 100.0 / GetDeviceCaps(ref, VERTRES);
  return RECT{0, 0, LONG(w * mx + 0.5), LONG(h * my + 0.5)};
}

// The drawing used by the record-and-play tests, at scale k: either drawn through GDI on
// `dc`, or recorded through `rec`.
struct Scene {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(200, 0, 0));
  HPEN thin = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 220));
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 150, 0));
  // Deletes whatever handles the members hold by then, so a test may swap a pen for another as
  // long as it deletes the old one itself.
  ~Scene() {
    DeleteObject(pen);
    DeleteObject(thin);
    DeleteObject(brush);
    DeleteObject(hatch);
  }
  // k scales the coordinates and the corner size of the round rectangle, but not the pen widths. A
  // caller that wants a true enlargement has to replace the pens as well.
  void Draw(HDC dc, int k) {
    HGDIOBJ op = SelectObject(dc, pen), ob = SelectObject(dc, brush);
    Rectangle(dc, 5 * k, 5 * k, 40 * k, 30 * k);
    SelectObject(dc, hatch);
    Ellipse(dc, 45 * k, 8 * k, 90 * k, 38 * k);
    SelectObject(dc, thin);
    POINT tri[3] = {{10 * k, 70 * k}, {40 * k, 45 * k}, {60 * k, 75 * k}};
    Polygon(dc, tri, 3);
    MoveToEx(dc, 65 * k, 45 * k, nullptr);
    LineTo(dc, 95 * k, 75 * k);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    RoundRect(dc, 70 * k, 50 * k, 95 * k, 72 * k, 8 * k, 8 * k);
    // Puts the caller's pen and brush back, so that the scene's own objects are no longer selected
    // when the destructor deletes them.
    SelectObject(dc, op);
    SelectObject(dc, ob);
  }
  // Mirrors Draw call for call. The tests compare the two results pixel by pixel, so a change to
  // one must be made in the other.
  void Record(EmfRecorder* r, HDC dc, int k) {
    // The original objects are read from the DC itself, to be selected again through the recorder
    // at the end.
    HGDIOBJ op = GetCurrentObject(dc, OBJ_PEN), ob = GetCurrentObject(dc, OBJ_BRUSH);
    r->SelectObject(pen);
    r->SelectObject(brush);
    r->Rectangle(5 * k, 5 * k, 40 * k, 30 * k);
    r->SelectObject(hatch);
    r->Ellipse(45 * k, 8 * k, 90 * k, 38 * k);
    r->SelectObject(thin);
    POINT tri[3] = {{10 * k, 70 * k}, {40 * k, 45 * k}, {60 * k, 75 * k}};
    r->Polygon(tri, 3);
    r->MoveToEx(65 * k, 45 * k);
    r->LineTo(95 * k, 75 * k);
    r->SelectObject(GetStockObject(GRAY_BRUSH));
    r->RoundRect(70 * k, 50 * k, 95 * k, 72 * k, 8 * k, 8 * k);
    r->SelectObject(op);
    r->SelectObject(ob);
  }
};

// Records the scene at scale 1 through the recorder of a metafile DC.
HENHMETAFILE RecordScene(Scene& s, const RECT* frame, HDC ref) {
  // The description holds two strings, each ended by a NUL, with one more NUL to close the list.
  HDC mdc = CreateEnhMetaFileA(ref, nullptr, frame, "Taverix\0Scene\0\0");
  EXPECT_NE(mdc, nullptr);
  EmfRecorder* r = EmfRecorderOf(mdc);
  EXPECT_NE(r, nullptr);
  s.Record(r, mdc, 1);
  // Closing ends the metafile DC and yields the metafile handle, which the caller has to delete.
  return CloseEnhMetaFile(mdc);
}

// The first call, without a buffer, asks for the size; the second must then fill exactly that many
// bytes.
std::vector<BYTE> Bits(HENHMETAFILE h) {
  std::vector<BYTE> v(GetEnhMetaFileBits(h, 0, nullptr));
  EXPECT_EQ(GetEnhMetaFileBits(h, UINT(v.size()), v.data()), v.size());
  return v;
}

// ---- Record data ------------------------------------------------------------------------------

TEST(Emf, WriterProducesAValidHeaderAndRecords) {
  EmfWriter w;
  EmfWriter::Params p;
  p.U32(RGB(1, 2, 3));
  w.Add(EMR_SETTEXTCOLOR, p);
  EmfWriter::Params box;
  box.Rect(RECT{1, 2, 30, 40});
  w.Add(EMR_RECTANGLE, box);
  EmfWriter::Params odd;
  odd.Bytes("abc", 3);  // padded to 4
  w.Add(EMR_GDICOMMENT, odd);
  // Builds "App", NUL, "Pic", NUL, NUL: 3 + 1 + 3 + 1 + 1 = 9 characters, the count the
  // description call is expected to return below.
  std::u16string desc = u"App";
  desc.push_back(u'\0');
  desc += u"Pic";
  desc.push_back(u'\0');
  desc.push_back(u'\0');
  std::vector<BYTE> bytes = w.Finish(RECTL{1, 2, 30, 40}, RECTL{0, 0, 1000, 2000}, SIZEL{1024, 768},
                                     SIZEL{320, 240}, 3, desc);
  EXPECT_EQ(DetectImageFormat(bytes.data(), bytes.size()), ImageFormat::Emf);
  HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
  ASSERT_NE(h, nullptr);
  ENHMETAHEADER hdr;
  ASSERT_EQ(GetEnhMetaFileHeader(h, sizeof(hdr), &hdr), sizeof(hdr));
  EXPECT_EQ(hdr.dSignature, ENHMETA_SIGNATURE);
  EXPECT_EQ(hdr.nVersion, 0x10000u);
  EXPECT_EQ(hdr.nBytes, bytes.size());
  // The three records added above, plus the header and the EOF record that Finish supplies.
  EXPECT_EQ(hdr.nRecords, 5u);
  // The handle count is the 3 passed to Finish, not one worked out from the records: none of them
  // creates an object.
  EXPECT_EQ(hdr.nHandles, 3);
  EXPECT_EQ(hdr.rclFrame.bottom, 2000);
  EXPECT_EQ(hdr.szlMillimeters.cx, 320);
  EXPECT_EQ(hdr.nDescription, desc.size());
  char text[32] = {};
  EXPECT_EQ(GetEnhMetaFileDescriptionA(h, sizeof(text), text), 9u);
  EXPECT_STREQ(text, "App");
  // "App" and its NUL take four characters, so the second string starts at offset 4.
  EXPECT_STREQ(text + 4, "Pic");
  // The handle must give back the bytes it was made from, unchanged.
  EXPECT_EQ(Bits(h), bytes);

  std::vector<DWORD> types;
  EmfRecordReader rd(bytes.data(), bytes.size());
  EmfRecord rec;
  while (rd.Next(rec)) {
    types.push_back(rec.type);
    EXPECT_EQ(rec.size % 4, 0u);
  }
  // Reaching the end of the loop does not by itself show that the data was sound, so the reader is
  // asked as well.
  EXPECT_FALSE(rd.Damaged());
  EXPECT_EQ(types, (std::vector<DWORD>{EMR_HEADER, EMR_SETTEXTCOLOR, EMR_RECTANGLE, EMR_GDICOMMENT, EMR_EOF}));
  EXPECT_TRUE(DeleteEnhMetaFile(h));
  // A deleted handle is stale: a second delete fails, and asking for its size gives 0 instead of
  // reading freed data.
  EXPECT_FALSE(DeleteEnhMetaFile(h));
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u);
}

TEST(Emf, RecordingWritesObjectsOnceAndStockObjectsWithTheHighBit) {
  Scene s;
  HENHMETAFILE h = RecordScene(s, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  std::vector<BYTE> bytes = Bits(h);
  int creates = 0, stockSelects = 0;
  EmfRecordReader rd(bytes.data(), bytes.size());
  EmfRecord rec;
  while (rd.Next(rec)) {
    if (rec.type == EMR_CREATEPEN || rec.type == EMR_CREATEBRUSHINDIRECT) ++creates;
    // The object index follows the 4-byte type and 4-byte size. It is little-endian, so byte 8 + 3
    // is its highest, where 0x80 is the ENHMETA_STOCK_OBJECT bit.
    if (rec.type == EMR_SELECTOBJECT && (rec.data[8 + 3] & 0x80)) ++stockSelects;
  }
  EXPECT_EQ(creates, 4);       // two pens, two brushes, each once
  EXPECT_GE(stockSelects, 1);  // GRAY_BRUSH (and the DC's original pen and brush)
  ENHMETAHEADER hdr;
  GetEnhMetaFileHeader(h, sizeof(hdr), &hdr);
  // No frame given: the bounds of the drawing (rectangle from 5,5 to the line end 95,75).
  EXPECT_EQ(hdr.rclBounds.left, 5);
  EXPECT_EQ(hdr.rclBounds.top, 5);
  EXPECT_EQ(hdr.rclBounds.right, 95);
  EXPECT_EQ(hdr.rclBounds.bottom, 75);
  // Without a frame from the caller the recorder has to work one out, and it must not be empty.
  EXPECT_GT(hdr.rclFrame.right, hdr.rclFrame.left);
  // Slot 0 of the handle table stands for the metafile itself, so four created objects need at
  // least five.
  EXPECT_GE(hdr.nHandles, 5);
  DeleteEnhMetaFile(h);
}

TEST(Emf, PlaybackMatchesDirectDrawing) {
  Scene s;
  Surface direct(100, 80), played(100, 80);
  s.Draw(direct.dc, 1);
  // The frame covers exactly 100 x 80 pixels of this device, so playing into a 100 x 80 rectangle
  // is one to one and the pictures can be compared without tolerance.
  RECT frame = FrameFor(direct.dc, 100, 80);
  HENHMETAFILE h = RecordScene(s, &frame, direct.dc);
  ASSERT_NE(h, nullptr);
  RECT rc{0, 0, 100, 80};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rc));
  EXPECT_EQ(direct.CountDifferent(played), 0);
  // Guards against two blank surfaces passing the comparison above. 0xC80000 is RGB(200, 0, 0) as
  // the surface stores it.
  EXPECT_GT(played.Count(0xC80000), 50);  // the thick red pen was drawn

  // The DC keeps its objects and state after playback.
  EXPECT_EQ(GetCurrentObject(played.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(played.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));

  // Twice the size: the same as drawing everything at twice the coordinates and widths.
  Surface big(200, 160), bigDirect(200, 160);
  Scene s2;
  // The old pen is deleted before its handle is overwritten, or it would leak; the destructor
  // takes care of the replacement. The hatch brush stays as it is, so the comparison also expects
  // its pattern not to grow with the picture.
  DeleteObject(s2.pen);
  s2.pen = CreatePen(PS_SOLID, 6, RGB(200, 0, 0));
  DeleteObject(s2.thin);
  s2.thin = CreatePen(PS_SOLID, 2, RGB(0, 0, 0));  // a 1-unit pen is 2 pixels at twice the size
  s2.Draw(bigDirect.dc, 2);
  RECT rc2{0, 0, 200, 160};
  EXPECT_TRUE(PlayEnhMetaFile(big.dc, h, &rc2));
  EXPECT_EQ(big.CountDifferent(bigDirect), 0);

  DeleteEnhMetaFile(h);
}

TEST(Emf, DrawingThroughGdiOnAMetafileDcIsRecorded) {
  Scene s;
  Surface direct(100, 80), played(100, 80);
  s.Draw(direct.dc, 1);
  RECT frame = FrameFor(direct.dc, 100, 80);
  HDC mdc = CreateEnhMetaFileA(direct.dc, nullptr, &frame, nullptr);
  ASSERT_NE(mdc, nullptr);
  s.Draw(mdc, 1);  // the GDI functions report to the metafile DC's recorder
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  ASSERT_NE(h, nullptr);
  std::vector<BYTE> bytes = Bits(h);
  int shapes = 0;
  EmfRecordReader rd(bytes.data(), bytes.size());
  EmfRecord rec;
  // The polygon is looked for in its 16-bit form, which suits these small coordinates; a recorder
  // that wrote EMR_POLYGON instead would bring the count down to 4.
  while (rd.Next(rec))
    shapes += rec.type == EMR_RECTANGLE || rec.type == EMR_ELLIPSE || rec.type == EMR_POLYGON16 ||
              rec.type == EMR_LINETO || rec.type == EMR_ROUNDRECT;
  // Rectangle, Ellipse, Polygon, LineTo and RoundRect make five. A higher count would mean that a
  // call was reported twice.
  EXPECT_EQ(shapes, 5);  // each call once
  RECT rc{0, 0, 100, 80};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rc));
  EXPECT_EQ(direct.CountDifferent(played), 0);
  DeleteEnhMetaFile(h);
}

// GDI+ drawing on a metafile DC (shapes and text, in the DC's mapping, between GDI calls)
// plays back as it is drawn directly on a DC with the same mapping.
void DrawMixed(HDC dc) {
  // 300 logical units map to 100 pixels, so three units make one pixel. The rectangle (12,
  // 12)-(120, 90) below lands on pixels (4, 4)-(40, 30).
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 300, 300, nullptr);
  SetViewportExtEx(dc, 100, 100, nullptr);
  HGDIOBJ ob = SelectObject(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, 12, 12, 120, 90);
  {
    // The inner scope ends the Graphics object before GDI draws on the same DC again, so that the
    // GDI+ output is complete and the line really comes after it.
    Gdiplus::Graphics g(dc);
    g.SetPageUnit(Gdiplus::UnitPixel);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 220, 0, 0));
    // Covers units (60, 45)-(180, 105), which are pixels (20, 15)-(60, 35).
    g.FillRectangle(&red, 60, 45, 120, 60);
    Gdiplus::Pen blue(Gdiplus::Color(255, 0, 0, 200), 6);
    g.DrawEllipse(&blue, 150, 30, 120, 90);
    Gdiplus::FontFamily fam(u"Arial");
    Gdiplus::Font font(&fam, 45, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    // The text starts at pixel (10, 50) with a font 15 pixels high, clear of the shapes above; the
    // test counts dark pixels in that area.
    g.DrawString(u"Ab", -1, &font, Gdiplus::PointF(30, 150), &black);
  }
  // A GDI line drawn afterwards lies over the GDI+ fill.
  HGDIOBJ op = SelectObject(dc, GetStockObject(WHITE_PEN));
  // Unit row 75 is pixel row 25, through the middle of the red fill from pixel 20 to 60.
  MoveToEx(dc, 60, 75, nullptr);
  LineTo(dc, 180, 75);
  SelectObject(dc, op);
  SelectObject(dc, ob);
}

TEST(Emf, GdiplusDrawingOnAMetafileDcIsKeptInItsMapping) {
  Surface direct(100, 80), played(100, 80);
  // The same function draws on the surface and on the metafile DC, so a difference can come only
  // from recording or playback.
  DrawMixed(direct.dc);
  RECT frame = FrameFor(direct.dc, 100, 80);
  HDC mdc = CreateEnhMetaFileA(direct.dc, nullptr, &frame, nullptr);
  ASSERT_NE(mdc, nullptr);
  DrawMixed(mdc);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  ASSERT_NE(h, nullptr);
  RECT rc{0, 0, 100, 80};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rc));
  // The fill (in logical units three times finer than pixels) covers the same pixels.
  EXPECT_EQ(direct.At(40, 20), 0xDC0000u);
  EXPECT_EQ(played.At(40, 20), 0xDC0000u);
  EXPECT_EQ(played.At(40, 25), 0xFFFFFFu) << "the white GDI line drawn after the fill";
  EXPECT_EQ(direct.At(40, 25), 0xFFFFFFu);
  // The fill covers 40 x 20 = 800 pixels. The white line and the ellipse's outline take some of
  // them away, hence the lower bound.
  EXPECT_GT(played.Count(0xDC0000), 500);
  // Outline and text: the same pixels but for anti-aliased edges.
  int nDark = 0, nDarkDirect = 0;
  // This box holds just the text: the fill ends at row 35 and the ellipse at about row 41. On
  // white paper a low blue value therefore means a dark text pixel.
  for (int y = 45; y < 70; ++y)
    for (int x = 5; x < 45; ++x) {
      nDark += (played.At(x, y) & 0xFF) < 100;
      nDarkDirect += (direct.At(x, y) & 0xFF) < 100;
    }
  EXPECT_GT(nDarkDirect, 20) << "the text is drawn";
  // Allows a fifth of the count and two more: 50 dark pixels drawn directly would accept 38 to 62
  // after playback.
  EXPECT_NEAR(nDark, nDarkDirect, nDarkDirect / 5 + 2);
  // At most one pixel in twenty may differ, fewer than 400 of 8000.
  EXPECT_LT(direct.CountDifferent(played), 100 * 80 / 20);
  DeleteEnhMetaFile(h);
}

TEST(Emf, TextPlaysBackAsDrawn) {
  LOGFONTA lf{};
  // A negative height asks for a character height of 16 pixels, without the internal leading a
  // positive value would include.
  lf.lfHeight = -16;
  lf.lfCharSet = GB2312_CHARSET;
  strcpy(lf.lfFaceName, "宋体");
  HFONT font = CreateFontIndirectA(&lf);
  // Used for both DCs. It leaves the text colour and background mode changed, but takes the font
  // out again so that it can be deleted at the end.
  auto draw = [&](HDC dc) {
    HGDIOBJ of = SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 0, 160));
    SetBkMode(dc, TRANSPARENT);
    // The length counts bytes: "Ab " has three and the two Chinese characters take two each in
    // GBK, 7 together.
    TextOutA(dc, 4, 6, "Ab 中文", 7);
    // Explicit advances put "x" at 4, "y" at 24 and "z" at 44, whatever the widths of the glyphs,
    // and playback must keep them.
    INT dx[3] = {20, 20, 20};
    ExtTextOutA(dc, 4, 30, 0, nullptr, "xyz", 3, dx);
    SelectObject(dc, of);
  };
  Surface direct(120, 60), played(120, 60);
  draw(direct.dc);
  RECT frame = FrameFor(direct.dc, 120, 60);
  HDC mdc = CreateEnhMetaFileA(direct.dc, nullptr, &frame, nullptr);
  draw(mdc);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  RECT rc{0, 0, 120, 60};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rc));
  EXPECT_EQ(direct.CountDifferent(played), 0);
  // Two empty surfaces would also be equal, so this makes sure that something was painted.
  EXPECT_GT(120 * 60 - played.Count(0xFFFFFF), 20);  // text was drawn
  DeleteEnhMetaFile(h);
  DeleteObject(font);
}

TEST(Emf, MappingModesRecordedInTheMetafileApply) {
  Surface direct(100, 100), played(100, 100);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ ob = SelectObject(direct.dc, red);
  HGDIOBJ op = SelectObject(direct.dc, GetStockObject(NULL_PEN));
  // The expected result, given directly in pixels; the metafile below must reach the same
  // rectangle through its mapping.
  Rectangle(direct.dc, 10, 20, 50, 70);
  SelectObject(direct.dc, ob);
  SelectObject(direct.dc, op);

  RECT frame = FrameFor(direct.dc, 100, 100);
  HDC mdc = CreateEnhMetaFileA(direct.dc, nullptr, &frame, nullptr);
  EmfRecorder* r = EmfRecorderOf(mdc);
  ASSERT_NE(r, nullptr);
  // 1000 logical units span 100 pixels, so ten units make one pixel.
  r->SetMapMode(MM_ANISOTROPIC);
  r->SetWindowExtEx(1000, 1000);
  r->SetViewportExtEx(100, 100);
  // Saved before the origin and the objects change, so that RestoreDC takes back all of these at
  // once.
  r->SaveDC();
  r->SetWindowOrgEx(-100, -200);  // logical (0, 0) is device (10, 20)
  r->SelectObject(red);
  r->SelectObject(GetStockObject(NULL_PEN));
  // 400 x 500 units are 40 x 50 pixels, which from device (10, 20) gives (10, 20)-(50, 70), as
  // drawn directly.
  r->Rectangle(0, 0, 400, 500);
  r->RestoreDC(-1);
  // At ten units to a pixel this starts at pixel 1000 of a picture 100 wide. Its default pen and
  // brush would show up in the comparison if it were drawn inside.
  r->Rectangle(10000, 10000, 20000, 20000);  // origin back at 0: far outside the frame
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  RECT rc{0, 0, 100, 100};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rc));
  EXPECT_EQ(direct.CountDifferent(played), 0);
  DeleteEnhMetaFile(h);
  DeleteObject(red);
}

TEST(Emf, DeletedHandleReusedForANewObjectIsRecordedAgain) {
  Surface s(20, 10);
  HDC mdc = CreateEnhMetaFileA(s.dc, nullptr, nullptr, nullptr);
  EmfRecorder* r = EmfRecorderOf(mdc);
  ASSERT_NE(r, nullptr);
  HBRUSH a = CreateSolidBrush(RGB(255, 0, 0));
  r->SelectObject(a);
  r->Rectangle(0, 0, 10, 10);
  // Takes the brush out of use before it is deleted.
  r->SelectObject(GetStockObject(WHITE_BRUSH));
  DeleteObject(a);  // the handle may come back for the next brush
  HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
  // A recorder that knew its objects by handle value alone could take b for the deleted a and
  // select the red brush again, leaving the second rectangle red.
  r->SelectObject(b);
  r->Rectangle(10, 0, 20, 10);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  RECT rc{0, 0, 20, 10};
  ENHMETAHEADER hdr;
  GetEnhMetaFileHeader(h, sizeof(hdr), &hdr);
  Surface out(20, 10);
  RECT frame{hdr.rclBounds.left, hdr.rclBounds.top, hdr.rclBounds.right + 1, hdr.rclBounds.bottom + 1};
  (void)frame;
  EXPECT_TRUE(PlayEnhMetaFile(out.dc, h, &rc));
  // Both samples lie in the middle of their rectangles, away from the outline.
  EXPECT_EQ(out.At(15, 5), 0x00FF00u);
  EXPECT_EQ(out.At(5, 5), 0xFF0000u);
  DeleteEnhMetaFile(h);
  DeleteObject(b);
  // An ordinary memory DC has no recorder; the lookup answers null for it.
  EXPECT_EQ(EmfRecorderOf(s.dc), nullptr);
}

TEST(Emf, BlitsAndDibsRoundTrip) {
  Surface src(8, 6), direct(40, 30), played(40, 30);
  // Red follows x and green follows y, up to 210 and 200, so no two source pixels are alike and a
  // picture shifted by a pixel or turned over would not match.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) src.bits[y * 8 + x] = uint32_t((x * 30) << 16 | (y * 40) << 8 | 77);
  BitBlt(direct.dc, 3, 4, 8, 6, src.dc, 0, 0, SRCCOPY);
  // Enlarges by exactly two in both directions, so no source pixel is favoured by rounding.
  StretchBlt(direct.dc, 15, 2, 16, 12, src.dc, 0, 0, 8, 6, SRCCOPY);
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  RECT fill{2, 20, 30, 28};
  FillRect(direct.dc, &fill, green);

  RECT frame = FrameFor(direct.dc, 40, 30);
  HDC mdc = CreateEnhMetaFileA(direct.dc, nullptr, &frame, nullptr);
  EmfRecorder* r = EmfRecorderOf(mdc);
  // The same three operations through the recorder, with the same coordinates as above; the two
  // lists must be kept alike.
  r->BitBlt(3, 4, 8, 6, src.dc, 0, 0, SRCCOPY);
  r->StretchBlt(15, 2, 16, 12, src.dc, 0, 0, 8, 6, SRCCOPY);
  r->FillRect(&fill, green);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  RECT rc{0, 0, 40, 30};
  EXPECT_TRUE(PlayEnhMetaFile(played.dc, h, &rc));
  EXPECT_EQ(direct.CountDifferent(played), 0);
  DeleteEnhMetaFile(h);
  DeleteObject(green);
}

TEST(Emf, FilesCopiesAndStaleHandles) {
  std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/scene.emf";
  std::string copy = std::string(TAVERIX_TEST_OUTPUT) + "/scene-copy.emf";
  Scene s;
  HDC mdc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
  ASSERT_NE(mdc, nullptr);
  s.Record(EmfRecorderOf(mdc), mdc, 1);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  ASSERT_NE(h, nullptr);
  HENHMETAFILE fromFile = GetEnhMetaFileA(path.c_str());
  ASSERT_NE(fromFile, nullptr);
  // The handle from closing the DC must give the same bytes as the file read back, even though the
  // recording went to disk.
  EXPECT_EQ(Bits(fromFile), Bits(h));
  HENHMETAFILE c = CopyEnhMetaFileA(h, copy.c_str());
  ASSERT_NE(c, nullptr);
  HENHMETAFILE c2 = GetEnhMetaFileA(copy.c_str());
  EXPECT_EQ(Bits(c2), Bits(h));
  // Four separate handles came out of recording, reading, copying and reading the copy, and each
  // has to be deleted by itself.
  for (HENHMETAFILE x : {h, fromFile, c, c2}) EXPECT_TRUE(DeleteEnhMetaFile(x));
  EXPECT_EQ(CreateEnhMetaFileA(nullptr, "/no-such-dir/x.emf", nullptr, nullptr), nullptr);
  EXPECT_EQ(GetEnhMetaFileA("/no-such-dir/x.emf"), nullptr);
  Surface surf(4, 4);
  RECT rc{0, 0, 4, 4};
  // h was deleted in the loop above, so playing it must fail.
  EXPECT_FALSE(PlayEnhMetaFile(surf.dc, h, &rc));
  EXPECT_EQ(CloseEnhMetaFile(surf.dc), nullptr);  // not a metafile DC
}

// ---- Damaged enhanced metafiles ------------------------------------------------------------------

std::vector<BYTE> ThreeRectangles(DWORD middleType, DWORD middleSize) {
  // Selects a black stock brush, then puts a record of the caller's type between two rectangles at
  // x 0 to 10 and 20 to 30. Whether the second one is painted shows if playback got past the
  // middle record.
  EmfWriter w;
  EmfWriter::Params sel;
  sel.U32(ENHMETA_STOCK_OBJECT | BLACK_BRUSH);
  w.Add(EMR_SELECTOBJECT, sel);
  EmfWriter::Params a;
  a.Rect(RECT{0, 0, 10, 10});
  w.Add(EMR_RECTANGLE, a);
  EmfWriter::Params mid;
  // Three zero values make the middle record 8 + 12 = 20 bytes long, whatever its type.
  mid.U32(0).U32(0).U32(0);
  w.Add(middleType, mid);
  EmfWriter::Params b;
  b.Rect(RECT{20, 0, 30, 10});
  w.Add(EMR_RECTANGLE, b);
  std::vector<BYTE> bytes = w.Finish(RECTL{0, 0, 29, 9}, RECTL{0, 0, 0, 0}, SIZEL{100, 100}, SIZEL{100, 100}, 1, u"");
  // The middle record starts after the header (108), the select (12) and the first rectangle (24).
  size_t mid0 = 108 + 12 + 24;
  // The size field follows the 4-byte type. It is overwritten after Finish, so the actual bytes
  // stay the same and just the stated length is false; 0 leaves the true size of 20.
  if (middleSize) memcpy(bytes.data() + mid0 + 4, &middleSize, 4);
  return bytes;
}

TEST(EmfDamaged, UnknownRecordsAreSkippedAndABadSizeStopsPlayback) {
  // A size of 0 keeps the true one. ok is the expected result of playback, and secondDrawn tells
  // whether the rectangle after the middle record must appear.
  struct Case {
    const char* what;
    DWORD type, size;
    bool ok, secondDrawn;
  };
  const Case cases[] = {
      {"unknown record", 200, 0, true, true},
      {"size not a multiple of 4", 200, 18, false, false},
      {"size below 8", 200, 4, false, false},
      {"size past the end", 200, 0x7FFFFFF0, false, false},
      {"polygon with a huge count", EMR_POLYGON, 0, true, true},
      {"select of a missing object", EMR_SELECTOBJECT, 0, true, true},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = ThreeRectangles(c.type, c.size);
    if (c.type == EMR_POLYGON) {
      DWORD huge = 0x40000000;
      memcpy(bytes.data() + 108 + 12 + 24 + 8, &huge, 4);
    }
    HENHMETAFILE h = SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    // These metafiles must be accepted here: the fault is in a record, not in the header, and is
    // to show up in playback.
    ASSERT_NE(h, nullptr) << c.what;
    Surface s(30, 10);
    RECT rc{0, 0, 30, 10};
    EXPECT_EQ(PlayEnhMetaFile(s.dc, h, &rc) != FALSE, c.ok) << c.what;
    // The first rectangle comes before the middle record, so it is drawn even in the cases where
    // playback then fails.
    EXPECT_EQ(s.At(5, 5), 0u) << c.what;
    EXPECT_EQ(s.At(25, 5) == 0, c.secondDrawn) << c.what;
    DeleteEnhMetaFile(h);
  }
}

TEST(EmfDamaged, BadHeadersAreRefused) {
  std::vector<BYTE> good = ThreeRectangles(200, 0);
  auto refused = [](std::vector<BYTE> v) { return SetEnhMetaFileBits(UINT(v.size()), v.data()) == nullptr; };
  std::vector<BYTE> v = good;
  // The signature is at offset 40, after the type and size (8 bytes), the bounds (16) and the
  // frame (16).
  v[40] = 'X';  // signature
  EXPECT_TRUE(refused(v));
  v = good;
  // Offset 4 is the header's own size, 108 in a good file; these two bytes make it 16.
  v[4] = 0x10;  // header size below the minimum
  v[5] = 0;
  EXPECT_TRUE(refused(v));
  v = good;
  // Cuts the data off within the 108-byte header.
  v.resize(60);
  EXPECT_TRUE(refused(v));
  EXPECT_EQ(SetEnhMetaFileBits(0, nullptr), nullptr);
}

TEST(EmfDamaged, MutatedMetafilesNeverCrash) {
  Scene s;
  HENHMETAFILE h = RecordScene(s, nullptr, nullptr);
  std::vector<BYTE> seed = Bits(h);
  DeleteEnhMetaFile(h);
  // Add records of every kind the player reads, so that mutations reach them.
  {
    Surface src(4, 4);
    HDC mdc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    EmfRecorder* r = EmfRecorderOf(mdc);
    r->BitBlt(0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
    r->ExtTextOutA(1, 1, ETO_OPAQUE, nullptr, "ab", 2, nullptr);
    HRGN rgn = CreateRectRgn(0, 0, 5, 5);
    r->ExtSelectClipRgn(rgn, RGN_AND);
    r->PaintRgn(rgn);
    DeleteObject(rgn);
    POINT pts[4] = {{0, 0}, {5, 5}, {9, 0}, {3, 3}};
    INT counts[2] = {2, 2};
    r->PolyPolygon(pts, counts, 2);
    r->PolyBezier(pts, 4);
    r->Pie(0, 0, 9, 9, 0, 0, 9, 9);
    XFORM xf{0.5f, 0.1f, -0.1f, 0.5f, 3, 4};
    r->SetWorldTransform(xf);
    r->Chord(0, 0, 9, 9, 0, 0, 9, 9);
    HENHMETAFILE more = CloseEnhMetaFile(mdc);
    std::vector<BYTE> extra = Bits(more);
    DeleteEnhMetaFile(more);
    // Splice its records (without header and EOF) before the seed's EOF.
    ENHMETAHEADER eh;
    ParseEnhMetaHeader(extra.data(), extra.size(), eh);
    // The header's size says where the first real record starts, and the EOF record is 20 bytes
    // long, so what remains is the drawing alone.
    std::vector<BYTE> body(extra.begin() + eh.nSize, extra.end() - 20);
    seed.insert(seed.end() - 20, body.begin(), body.end());
    DWORD total = DWORD(seed.size());
    // The total file size is at offset 48 of the header and has to grow with the inserted records.
    memcpy(seed.data() + 48, &total, 4);
  }
  // A fixed seed gives the same mutations on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  Surface surf(60, 50);
  RECT rc{0, 0, 60, 50};
  for (int round = 0; round < 400; ++round) {
    std::vector<BYTE> v = seed;
    // One to six bytes are replaced in a round; a new value may happen to equal the old one.
    int flips = 1 + int(rng() % 6);
    for (int i = 0; i < flips; ++i) {
      size_t at = 40 + rng() % (v.size() - 40);  // keep the signature so most reach playback
      v[at] = BYTE(rng());
    }
    // About one round in four also shortens the data, but to no less than 44 bytes.
    if (rng() % 4 == 0) v.resize(44 + rng() % (v.size() - 44));
    HENHMETAFILE m = SetEnhMetaFileBits(UINT(v.size()), v.data());
    // Refusing the damaged data is a good outcome too.
    if (!m) continue;
    // The result is ignored, since either answer is acceptable; what counts is that the call
    // returns. The same DC serves all the rounds, so state left behind by one would carry over to
    // the check at the end.
    PlayEnhMetaFile(surf.dc, m, &rc);
    DecodedImage img;
    // Rendering to a picture is tried just in every twentieth round.
    if (round % 20 == 0) RenderMetafileToImage(v.data(), v.size(), 30, 20, img);
    DeleteEnhMetaFile(m);
  }
  // The DC is still usable and unchanged in its selections.
  EXPECT_EQ(GetCurrentObject(surf.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
}

// ---- Windows metafiles -----------------------------------------------------------------------

struct Wmf {
  // Holds just the records; Finish puts the headers in front of them.
  std::vector<BYTE> v;
  // The size of the object table, written into the header. Rec does not count created objects, so
  // whoever builds the file must set it.
  WORD objects = 0;
  void W16(int x) {
    // Low byte first, as the format stores its words. The cast to unsigned keeps the shift well
    // defined for negative coordinates.
    v.push_back(BYTE(x));
    v.push_back(BYTE(unsigned(x) >> 8));
  }
  void Rec(WORD func, std::initializer_list<int> params) {
    // Record sizes count 16-bit words: two for the size itself, one for the function, then the
    // parameters. The polygon in SampleWmf has 7 parameters and so a size of 10.
    DWORD size = DWORD(3 + params.size());
    W16(int(size & 0xFFFF));
    W16(int(size >> 16));
    W16(func);
    for (int p : params) W16(p);
  }
  // Placeable header with the given bounds and units per inch, then the standard header.
  std::vector<BYTE> Finish(bool placeable, RECT bbox = {0, 0, 0, 0}, int inch = 1440) {
    // A record of size 3 with function 0 ends the metafile. It is appended to v, so Finish is
    // meant to be called once.
    Rec(0, {});
    std::vector<BYTE> out;
    auto put16 = [&](int x) {
      out.push_back(BYTE(x));
      out.push_back(BYTE(unsigned(x) >> 8));
    };
    if (placeable) {
      // The key 0x9AC6CDD7 of a placeable metafile, low word first.
      put16(0xCDD7);
      put16(0x9AC6);
      put16(0);
      put16(bbox.left);
      put16(bbox.top);
      put16(bbox.right);
      put16(bbox.bottom);
      put16(inch);
      put16(0);
      put16(0);
      WORD sum = 0;
      // The checksum is the XOR of the ten words before it, that is of the first 20 bytes.
      for (size_t i = 0; i < 20; i += 2) sum ^= WORD(out[i] | (out[i + 1] << 8));
      put16(sum);
    }
    // The size in words covers the 9-word standard header and the records, but not the placeable
    // header.
    DWORD words = DWORD(9 + v.size() / 2);
    put16(1);
    put16(9);
    put16(0x300);
    put16(int(words & 0xFFFF));
    put16(int(words >> 16));
    put16(objects);
    put16(0);
    put16(0);
    put16(0);
    out.insert(out.end(), v.begin(), v.end());
    return out;
  }
};

// A 200 x 100 logical picture: a red rectangle on the left half, a blue triangle right.
std::vector<BYTE> SampleWmf(bool placeable, bool paletteFirst) {
  Wmf w;
  // Enough for the palette, a brush and a pen at the same time.
  w.objects = 3;
  w.Rec(META_SETWINDOWORG, {0, 0});
  w.Rec(META_SETWINDOWEXT, {100, 200});  // y, x
  if (paletteFirst) w.Rec(META_CREATEPALETTE, {0x300, 1, 0, 0});  // takes slot 0
  // The parameters are the style, the colour as low and high word, and the hatch. The low word
  // 0x00FF is red alone.
  w.Rec(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x00FF, 0x0000, 0});  // red
  w.Rec(META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0});
  // Records refer to objects by slot, and a new object takes the lowest free one. The palette in
  // slot 0 thus moves the brush to 1 and the pen to 2.
  int brush = paletteFirst ? 1 : 0, pen = brush + 1;
  w.Rec(META_SELECTOBJECT, {brush});
  w.Rec(META_SELECTOBJECT, {pen});
  w.Rec(META_RECTANGLE, {100, 100, 0, 0});  // bottom, right, top, left
  // The brush is still selected at this point; the slot must become free all the same, or the next
  // brush would get another one.
  w.Rec(META_DELETEOBJECT, {brush});
  w.Rec(META_CREATEBRUSHINDIRECT, {BS_SOLID, 0x0000, 0x00FF, 0});  // blue, in the freed slot
  w.Rec(META_SELECTOBJECT, {brush});
  // An escape without data: playback has to pass over it to reach the polygon.
  w.Rec(META_ESCAPE, {15, 0});
  // A count of 3, then the points with x before y, unlike the records above: (110, 0), (200, 0)
  // and (200, 100).
  w.Rec(META_POLYGON, {3, 110, 0, 200, 0, 200, 100});
  return w.Finish(placeable, RECT{0, 0, 200, 100}, 1440);
}

TEST(Wmf, PlaysIntoTheCallersMappingWithObjectSlots) {
  // The second round puts a palette into slot 0, so a player that gave palettes no slot would
  // select the wrong objects.
  for (bool paletteFirst : {false, true}) {
    std::vector<BYTE> bytes = SampleWmf(false, paletteFirst);
    HMETAFILE h = SetMetaFileBitsEx(UINT(bytes.size()), bytes.data());
    ASSERT_NE(h, nullptr);
    Surface s(100, 50);
    // As the picture object draws a metafile: anisotropic mapping, viewport = target size.
    SetMapMode(s.dc, MM_ANISOTROPIC);
    // The metafile sets a window of 200 x 100 units, so two units make one pixel here.
    SetViewportExtEx(s.dc, 100, 50, nullptr);
    EXPECT_TRUE(PlayMetaFile(s.dc, h));
    // Pixel (20, 25) is unit (40, 50), inside the red rectangle.
    EXPECT_EQ(s.At(20, 25), 0xFF0000u) << paletteFirst;
    // Pixel (95, 10) is unit (190, 20). The triangle's slanted edge is at x = 128 in that row, so
    // the point is inside.
    EXPECT_EQ(s.At(95, 10), 0x0000FFu) << paletteFirst;
    // Pixel (60, 45) is unit (120, 90). The edge is at x = 191 there, so the point lies between
    // the shapes and stays white.
    EXPECT_EQ(s.At(60, 45), 0xFFFFFFu) << paletteFirst;
    // The metafile selects its own brush and does not put the old one back, so playback has to
    // restore the caller's.
    EXPECT_EQ(GetCurrentObject(s.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetMetaFileBitsEx(h, 0, nullptr), bytes.size());
    EXPECT_TRUE(DeleteMetaFile(h));
    EXPECT_FALSE(DeleteMetaFile(h));
  }
}

TEST(Wmf, PlaceableHeaderAndFiles) {
  std::vector<BYTE> bytes = SampleWmf(true, false);
  EXPECT_EQ(DetectMetafile(bytes.data(), bytes.size()), ImageFormat::Wmf);
  std::filesystem::create_directories(TAVERIX_TEST_OUTPUT);
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/sample.wmf";
  ASSERT_TRUE(WriteWholeFile(path.c_str(), bytes.data(), bytes.size()));
  HMETAFILE h = GetMetaFileA(path.c_str());
  ASSERT_NE(h, nullptr);
  // The placeable header is 22 bytes long and is not part of what the handle returns.
  EXPECT_EQ(GetMetaFileBitsEx(h, 0, nullptr), bytes.size() - 22);  // the standard part
  DeleteMetaFile(h);
  SIZE natural;
  ASSERT_TRUE(GetMetafileNaturalSize(bytes.data(), bytes.size(), natural));
  // 200 / 1440 x 96 is 13.3 and 100 / 1440 x 96 is 6.7, so the results are rounded to the nearest
  // pixel, not cut off.
  EXPECT_EQ(natural.cx, 13);  // 200 / 1440 inch at 96 dpi
  EXPECT_EQ(natural.cy, 7);
  EXPECT_EQ(GetMetaFileA("/no-such-dir/x.wmf"), nullptr);
}

// The program names its files as the window system does ("\folder\图形.emf", GBK): the
// metafile calls make, read and copy the host's files of those names.
TEST(Metafile, FilesNamedAsTheWindowSystemNamesThem) {
  const std::filesystem::path folder = std::filesystem::path(TAVERIX_TEST_OUTPUT) / "metafile-names";
  // Clears what an earlier run may have left, so the existence checks below can be met only by
  // files made now.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string win = HostPathToWin(folder.string()).str();
  const std::string emf = win + "\\图形.emf", copy = win + "\\图形副本.emf", wmf = win + "\\图形.wmf";
  Scene s;
  HDC mdc = CreateEnhMetaFileA(nullptr, emf.c_str(), nullptr, nullptr);
  ASSERT_NE(mdc, nullptr);
  s.Record(EmfRecorderOf(mdc), mdc, 1);
  HENHMETAFILE h = CloseEnhMetaFile(mdc);
  ASSERT_NE(h, nullptr);
  // Looks for the file under its host name, to show that the name in the program's encoding was
  // converted and not used byte for byte.
  EXPECT_TRUE(std::filesystem::exists(folder / u8"图形.emf"));
  HENHMETAFILE fromFile = GetEnhMetaFileA(emf.c_str());
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(Bits(fromFile), Bits(h));
  HENHMETAFILE c = CopyEnhMetaFileA(h, copy.c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / u8"图形副本.emf"));
  for (HENHMETAFILE x : {h, fromFile, c}) EXPECT_TRUE(DeleteEnhMetaFile(x));

  const std::vector<BYTE> bytes = SampleWmf(true, false);
  // Written under the host name and read back below under the window system's name, the opposite
  // direction to the recording above.
  ASSERT_TRUE(WriteWholeFile((folder / u8"图形.wmf").string().c_str(), bytes.data(), bytes.size()));
  HMETAFILE w = GetMetaFileA(wmf.c_str());
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(DeleteMetaFile(w));
  std::filesystem::remove_all(folder);
}

TEST(Wmf, DamagedRecordsStopCleanly) {
  std::vector<BYTE> bytes = SampleWmf(false, false);
  // The SETWINDOWORG record starts right after the header; give the next one a size of 1.
  std::vector<BYTE> bad = bytes;
  // The header has 18 bytes and SETWINDOWORG has 5 words, or 10 bytes, so the next record's size
  // is at offset 28. A size of 1 word is less than the 3 that a record needs at least.
  bad[18 + 10] = 1;
  bad[18 + 11] = 0;
  HMETAFILE h = SetMetaFileBitsEx(UINT(bad.size()), bad.data());
  ASSERT_NE(h, nullptr);
  Surface s(100, 50);
  EXPECT_FALSE(PlayMetaFile(s.dc, h));
  // The bad record comes before the first shape, so the surface must still be entirely white.
  EXPECT_EQ(s.Count(0xFFFFFF), 100 * 50);
  DeleteMetaFile(h);
  // Ten bytes cannot hold the 18-byte header.
  EXPECT_EQ(SetMetaFileBitsEx(10, bytes.data()), nullptr);
  std::vector<BYTE> notWmf = bytes;
  // Offset 2 is the header's own size in words, which has to be 9.
  notWmf[2] = 7;
  EXPECT_EQ(SetMetaFileBitsEx(UINT(notWmf.size()), notWmf.data()), nullptr);

  std::mt19937 rng(99);
  for (int round = 0; round < 400; ++round) {
    std::vector<BYTE> v = bytes;
    // Changes bytes after the 18-byte header only, so that the damage falls on the records.
    for (int i = 0, n = 1 + int(rng() % 6); i < n; ++i) v[18 + rng() % (v.size() - 18)] = BYTE(rng());
    if (rng() % 4 == 0) v.resize(18 + rng() % (v.size() - 18));
    HMETAFILE m = SetMetaFileBitsEx(UINT(v.size()), v.data());
    if (!m) continue;
    PlayMetaFile(s.dc, m);
    DeleteMetaFile(m);
  }
}

// ---- Rendering to pictures -------------------------------------------------------------------------

TEST(MetafilePicture, RendersWithTransparencyAndResolution) {
  std::vector<BYTE> wmf = SampleWmf(true, false);
  DecodedImage img;
  ASSERT_EQ(RenderMetafileToImage(wmf.data(), wmf.size(), 100, 50, img), ImageStatus::Ok);
  // Captures img by reference, so it reads whichever picture was rendered last. The bytes of a
  // pixel are blue, green, red, alpha, and the result is 0xAARRGGBB.
  auto px = [&](int x, int y) {
    const uint8_t* p = img.Row(y) + 4 * x;
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  };
  EXPECT_EQ(px(20, 25), 0xFFFF0000u);
  EXPECT_EQ(px(95, 10), 0xFF0000FFu);
  EXPECT_EQ(px(60, 45) >> 24, 0u);  // not painted: transparent
  // 100 pixels across 200 / 1440 inch make 720 dpi.
  EXPECT_NEAR(img.dpiX, 100 / (200 / 1440.0), 0.01);
  EXPECT_EQ(img.format, ImageFormat::Wmf);

  Scene s;
  Surface ref(10, 10);
  RECT frame = FrameFor(ref.dc, 100, 80);
  HENHMETAFILE h = RecordScene(s, &frame, ref.dc);
  std::vector<BYTE> emf = Bits(h);
  DeleteEnhMetaFile(h);
  testsupport::KeepFuzzSeed("fuzz_metafile_seeds", "scene.emf", emf);
  testsupport::KeepFuzzSeed("fuzz_metafile_seeds", "sample.wmf", wmf);
  ASSERT_EQ(RenderMetafileToImage(emf.data(), emf.size(), 100, 80, img), ImageStatus::Ok);
  EXPECT_EQ(img.format, ImageFormat::Emf);
  EXPECT_EQ(px(20, 20), 0xFF0000DCu);  // inside the blue rectangle
  EXPECT_EQ(px(2, 2) >> 24, 0u);
  SIZE natural;
  ASSERT_TRUE(GetMetafileNaturalSize(emf.data(), emf.size(), natural));
  // The frame is 100 pixels wide on the reference device; the natural size is for 96 dpi, so the
  // width is converted by the ratio of the two resolutions, give or take a pixel of rounding.
  EXPECT_NEAR(natural.cx, 100 * 96.0 / GetDeviceCaps(ref.dc, LOGPIXELSX), 1);

  const char junk[] = "not a metafile at all";
  EXPECT_EQ(RenderMetafileToImage(junk, sizeof(junk), 10, 10, img), ImageStatus::UnknownFormat);
  EXPECT_EQ(RenderMetafileToImage(emf.data(), emf.size(), 0, 10, img), ImageStatus::InvalidParameter);
  // 40000 x 40000 pixels at four bytes each would need 6.4 GB. The error differs from the one for
  // a zero width.
  EXPECT_EQ(RenderMetafileToImage(emf.data(), emf.size(), 40000, 40000, img), ImageStatus::TooLarge);
}

// Filling a path costs its edges and the rows it covers on the device, and curves are flattened
// to a bounded number of segments: such a metafile draws at its natural size at once (filling
// every row of the far curves against every one of their edges took hours).
TEST(EmfDamaged, AFarReachingBezierPathDrawsQuickly) {
  Surface ref(10, 10);
  const std::vector<BYTE> emf = testsupport::BezierPathMetafile(ref.dc, 1000000);
  // The file itself is small, so the cost under test comes from the extent of the curves, not from
  // the number of records.
  EXPECT_LT(emf.size(), 1500u);
  DecodedImage img;
  // std::clock measures processor time, so other work on the machine counts for little against the
  // two-second limit.
  const std::clock_t t0 = std::clock();
  ASSERT_EQ(RenderMetafileToImage(emf.data(), emf.size(), 100, 80, img), ImageStatus::Ok);
  EXPECT_LT(std::clock() - t0, 2 * CLOCKS_PER_SEC);
  // Painted: the path crosses the picture.
  int painted = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) painted += img.Row(y)[4 * x + 3] != 0;
  // Without this, a renderer that was quick because it dropped the path would pass.
  EXPECT_GT(painted, 0);
  testsupport::KeepFuzzSeed("fuzz_metafile_seeds", "far-reaching-bezier-path.emf", emf);
}

// A region of a polygon of many edges is the same whatever their order, and is made within the
// limit it is given.
TEST(Region, PolygonOfManyEdgesWithinALimit) {
  std::vector<POINT> star;
  for (int i = 0; i < 2000; ++i) {
    // Even points lie 30 units from the centre (50, 40) and odd ones 400000, so the long edges run
    // far outside the limit.
    const double a = i * 2 * 3.14159265358979 / 2000, r = i % 2 ? 400000.0 : 30.0;
    star.push_back({LONG(50 + r * std::cos(a)), LONG(40 + r * std::sin(a))});
  }
  const int n = int(star.size());
  const RECT limit{0, 0, 100, 80};
  gdi::Region a, b;
  a.SetPolyPolygon(star.data(), &n, 1, WINDING, &limit);
  // Starts the same closed outline 777 points further on: the shape does not change, but its edges
  // arrive in another order.
  std::rotate(star.begin(), star.begin() + 777, star.end());
  b.SetPolyPolygon(star.data(), &n, 1, WINDING, &limit);
  const std::vector<RECT> ra = a.Rects(), rb = b.Rects();
  // The rectangles are compared one by one, so the region must be split in the same way both
  // times, not just cover the same area.
  ASSERT_EQ(ra.size(), rb.size());
  for (size_t i = 0; i < ra.size(); ++i)
    EXPECT_TRUE(ra[i].left == rb[i].left && ra[i].top == rb[i].top && ra[i].right == rb[i].right &&
                ra[i].bottom == rb[i].bottom)
        << i;
  EXPECT_TRUE(a.Contains(50, 40));
  // Row 80 is the first one below the limit, whose bottom edge is exclusive; the star itself
  // reaches much further down.
  EXPECT_FALSE(a.Contains(50, 80));
  for (const RECT& rc : a.Rects()) {
    EXPECT_GE(rc.left, 0);
    EXPECT_LE(rc.bottom, 80);
  }
}

}  // namespace

}  // namespace metafile_test
