// Pictures of the document: a rectangle rendered to every bitmap format at its resolution on
// white, the view state left as it was, the metafile in a file and on the clipboard playing
// back alike with the drawing in it, and the save-as-picture commands with their dialogs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/exports.h"
#include "objects/shapes/rect.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"
#include "platform/win/clipboard.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/engine/window_engine.h"

namespace pictureexport_test {
namespace {

namespace fs = std::filesystem;

fs::path OutDir() {
  // The process id keeps test processes that run side by side out of one another's files. Within a
  // process the folder is the same for each test, and create_directories accepts one that already
  // exists.
  fs::path dir = fs::temp_directory_path() / ("taverix-pictureexport-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir;
}

// A decoded picture file; null when it does not decode.
std::unique_ptr<Gdiplus::Bitmap> Decode(const fs::path& path) {
  // Bitmap takes its file name as wide characters, so the path is converted first. The string has
  // to live until the constructor returns. A zero width counts as a failed decode too, which lets
  // callers test for null alone.
  const std::u16string wide = GbkToUtf16(path.string().c_str());
  auto p = std::make_unique<Gdiplus::Bitmap>(reinterpret_cast<const WCHAR*>(wide.c_str()));
  if (p->GetLastStatus() != Gdiplus::Ok || p->GetWidth() == 0) return nullptr;
  return p;
}

// The two tests leave a gap between them: a mid grey such as (128, 128, 128) is neither white nor
// dark, so a washed-out or half-covered pixel fails both.
bool IsWhite(const Gdiplus::Color& c) { return c.GetR() > 245 && c.GetG() > 245 && c.GetB() > 245; }
bool IsDark(const Gdiplus::Color& c) { return c.GetR() < 110 && c.GetG() < 110 && c.GetB() < 110; }

class PictureExportTest : public enginetest::WindowEngineTest {
 protected:
  void SetUp() override {
    WindowEngineTest::SetUp();
    m_dir = OutDir();
  }
  // The folder goes after the base class has torn down its window and document. The error_code
  // form of remove_all reports a failure without throwing, so a leftover file cannot fail the test
  // from here.
  void TearDown() override {
    WindowEngineTest::TearDown();
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // A 10 x 10 mm rectangle drawn with a black outline in front of the text at (2 mm, 3 mm).
  CDrawObject_Basic_Rect* AddSquare() {
    auto* p = new CDrawObject_Basic_Rect(4, 1000, 1000);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_pParent = &E();
    p->m_LineStyle.m_crColor = 0xFF000000;
    // Lengths are in 0.01 mm, so the pen is 0.6 mm wide and reaches 0.3 mm to either side of the
    // square's edge. The pixel checks below count on both halves.
    p->m_LineStyle.m_nWidth = 60;
    E().AddFloatingObject(p);
    E().AnchorObjectAt(200, 300, p);
    p->MakeAbsolutePoints();
    return p;
  }
  fs::path m_dir;
};

TEST_F(PictureExportTest, TenMillimetresAt300DpiAre118PixelsOnWhite) {
  AddSquare();
  const fs::path out = m_dir / "square.png";
  // These are the square's own bounds, without the pen's outer half. 10 mm at 300 dpi is 10 / 25.4
  // * 300 = 118.1, hence 118 pixels.
  const CRect rc(200, 300, 1200, 1300);
  ASSERT_TRUE(E().RenderToPicture(rc, nullptr, out.string().c_str(), "png", 300, FALSE, FALSE, nullptr));
  auto bmp = Decode(out);
  ASSERT_NE(nullptr, bmp);
  EXPECT_EQ(118u, bmp->GetWidth());
  EXPECT_EQ(118u, bmp->GetHeight());
  Gdiplus::Color c;
  bmp->GetPixel(59, 59, &c);
  EXPECT_TRUE(IsWhite(c)) << "inside the square the paper shows white";
  // The edge lies on the picture's border, so the pen's inner half, 0.3 mm or about 3.5 pixels, is
  // what shows. Column 2 falls within it.
  bmp->GetPixel(2, 59, &c);
  EXPECT_TRUE(IsDark(c)) << "the square's left edge runs along the picture's left side";
  // Kept for a look.
  const fs::path look = fs::path(TAVERIX_TEST_OUTPUT) / "pictureexport";
  // The copy lies outside m_dir because TearDown deletes that folder. Overwriting is asked for
  // since copy_file would otherwise fail on a second run.
  fs::create_directories(look);
  fs::copy_file(out, look / "square-300dpi.png", fs::copy_options::overwrite_existing);
}

TEST_F(PictureExportTest, RenderingLeavesTheViewStateAsItWas) {
  AddSquare();
  // Zoom and scroll are set before the values are noted, so a render that put back some fixed
  // state instead of the noted one would be caught. The zoom is read back rather than taken as
  // 150, which keeps the test independent of the unit GetZoom answers in.
  E().SetZoom(150);
  E().GetView().SetVScroll(40);
  const double dZoom = E().GetView().GetZoom();
  const LONG nPageWidth = E().GetPageSetup().GetPageWidth(), nPageHeight = E().GetPageSetup().GetPageHeight(),
             nLeft = E().GetPageSetup().GetLeftMargin(), nTop = E().GetPageSetup().GetTopMargin(),
             nGap = E().GetView().GetPageGap(), nSide = E().GetView().GetPageSideGap(),
             nScroll = E().GetView().GetVScroll();
  const SHORT nDpi = E().GetView().GetDpiX();
  const fs::path out = m_dir / "state.bmp";
  ASSERT_TRUE(
      E().RenderToPicture(CRect(0, 0, 3000, 3000), nullptr, out.string().c_str(), "bmp", 200, FALSE, FALSE, nullptr));
  EXPECT_EQ(dZoom, E().GetView().GetZoom());
  EXPECT_EQ(nPageWidth, E().GetPageSetup().GetPageWidth());
  EXPECT_EQ(nPageHeight, E().GetPageSetup().GetPageHeight());
  EXPECT_EQ(nLeft, E().GetPageSetup().GetLeftMargin());
  EXPECT_EQ(nTop, E().GetPageSetup().GetTopMargin());
  EXPECT_EQ(nGap, E().GetView().GetPageGap());
  EXPECT_EQ(nSide, E().GetView().GetPageSideGap());
  EXPECT_EQ(nScroll, E().GetView().GetVScroll());
  EXPECT_EQ(nDpi, E().GetView().GetDpiX());
  // Neither pointer may outlast the render. Drawing code reads the global clip rectangle, so one
  // left set would change how later drawing behaves, and a drawing DC left behind would refer to a
  // finished picture.
  EXPECT_EQ(nullptr, g_pRenderClipRect);
  EXPECT_EQ(nullptr, E().GetView().GetDrawingDC());
}

TEST_F(PictureExportTest, EverySupportedExtensionReadsBackAndOthersWriteNothing) {
  AddSquare();
  // The sizes show that the fraction of a pixel is dropped: 20 mm at 96 dpi is 75.6 and gives 75,
  // 15 mm is 56.7 and gives 56. Rounding would give 76 and 57.
  const CRect rc(0, 0, 2000, 1500);
  for (const char* pszExt : {"bmp", "jpg", "jpeg", "gif", "tif", "tiff", "png", "PNG", "Jpg"}) {
    const fs::path out = m_dir / (std::string("pic.") + pszExt);
    ASSERT_TRUE(E().RenderToPicture(rc, nullptr, out.string().c_str(), pszExt, 96, FALSE, FALSE, nullptr)) << pszExt;
    auto bmp = Decode(out);
    ASSERT_NE(nullptr, bmp) << pszExt;
    EXPECT_EQ(75u, bmp->GetWidth()) << pszExt << ": 20 mm at 96 dpi";
    EXPECT_EQ(56u, bmp->GetHeight()) << pszExt;
  }
  // The extension argument is empty here, so the name alone could decide the format: an unknown
  // extension, one cut short, and a name that ends in the right letters but has no dot. The
  // refusal has to come before the file is created, as the second check shows.
  for (const char* pszName : {"pic.xyz", "pic.pn", "picpng"}) {
    const fs::path out = m_dir / pszName;
    EXPECT_FALSE(E().RenderToPicture(rc, nullptr, out.string().c_str(), "", 96, FALSE, FALSE, nullptr)) << pszName;
    EXPECT_FALSE(fs::exists(out)) << pszName;
  }
  // A picture too large to be held is refused rather than attempted.
  EXPECT_FALSE(E().RenderToPicture(CRect(0, 0, 20000, 20000), nullptr, (m_dir / "huge.png").string().c_str(), "png",
                                   2400, FALSE, FALSE, nullptr));
  // 200 mm at 2400 dpi would be about 18897 pixels a side, some 357 million in all.
  EXPECT_FALSE(fs::exists(m_dir / "huge.png"));
  // A name of four characters or less is refused whatever it ends in.
  CBitmap bitmap;
  CClientDC screen(nullptr);
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 4, 4));
  const fs::path shortName = m_dir / ".png";
  EXPECT_FALSE(SaveImageFile(".png", (HBITMAP)bitmap.GetSafeHandle()));
  // The same bitmap is written under a longer name, so the refusal above is due to the name and
  // not to the bitmap.
  EXPECT_TRUE(SaveImageFile((m_dir / "b.png").string().c_str(), (HBITMAP)bitmap.GetSafeHandle()));
}

// Plays the metafile into a white bitmap of the size and gives its pixels.
std::vector<uint32_t> Play(HENHMETAFILE hMeta, int w, int h) {
  // The bitmap is filled with white first because playing a metafile paints just what its records
  // draw. The frame is stretched to the whole w x h rectangle, so two metafiles can be compared
  // pixel by pixel. Pixels come row by row, with red in the lowest byte.
  CClientDC screen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, w, h);
  CBitmap* pOld = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
  RECT rc = {0, 0, w, h};
  PlayEnhMetaFile(dc.GetSafeHdc(), hMeta, &rc);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(dc.GetPixel(x, y));
  // The bitmap is destroyed before the DC, being declared after it, and GDI does not delete a
  // bitmap that is still selected.
  dc.SelectObject(pOld);
  return pixels;
}

TEST_F(PictureExportTest, MetafileFileAndClipboardPlayBackAlikeWithTheShapeInThem) {
  AddSquare();
  const fs::path out = m_dir / "square.emf";
  const CRect rc(0, 0, 1500, 1500);
  // This one call fills both the file and the clipboard.
  ASSERT_TRUE(E().RenderToPicture(rc, nullptr, out.string().c_str(), "emf", 300, TRUE, FALSE, nullptr));
  HENHMETAFILE hFile = GetEnhMetaFileA(out.string().c_str());
  ASSERT_NE(nullptr, hFile);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HENHMETAFILE hClip = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
  ASSERT_NE(nullptr, hClip);
  // The clipboard keeps ownership of the handle it gives out, so the test copies the metafile
  // while the clipboard is open and later deletes the copy, not hClip.
  HENHMETAFILE hClipCopy = CopyEnhMetaFileA(hClip, nullptr);
  CloseClipboard();
  ENHMETAHEADER header = {};
  ASSERT_GT(GetEnhMetaFileHeader(hFile, sizeof(header), &header), 0u);
  EXPECT_EQ(0, header.rclFrame.left);
  EXPECT_EQ(1500, header.rclFrame.right) << "the frame is the rectangle in 0.01 mm";
  const std::vector<uint32_t> a = Play(hFile, 120, 120);
  {
    // The played metafile kept for a look.
    const fs::path look = fs::path(TAVERIX_TEST_OUTPUT) / "pictureexport";
    fs::create_directories(look);
    CBitmap bitmap;
    CClientDC screen(nullptr);
    bitmap.CreateCompatibleBitmap(&screen, 120, 120);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 120, 120, RGB(255, 255, 255));
    RECT rcPlay = {0, 0, 120, 120};
    PlayEnhMetaFile(dc.GetSafeHdc(), hFile, &rcPlay);
    dc.SelectObject(pOld);
    EXPECT_TRUE(SaveImageFile((look / "square-emf-played.png").string().c_str(), (HBITMAP)bitmap.GetSafeHandle()));
  }
  const std::vector<uint32_t> b = Play(hClipCopy, 120, 120);
  EXPECT_EQ(a, b);
  // Two blank pictures would also be equal, so the drawing itself is checked. At 120 pixels for 15
  // mm a side of the square is 80 pixels long and the pen nearly 5 wide, which puts the expected
  // count far above 100.
  int nDark = 0;
  for (uint32_t c : a)
    if ((c & 0xFF) < 110 && ((c >> 8) & 0xFF) < 110 && ((c >> 16) & 0xFF) < 110) ++nDark;
  EXPECT_GT(nDark, 100) << "the rectangle's outline, drawn with GDI+, is in the metafile";
  DeleteEnhMetaFile(hFile);
  DeleteEnhMetaFile(hClipCopy);
}

TEST_F(PictureExportTest, SaveAsPictureAppendsTheFilterExtensionAndCancelEnds) {
  enginetest::ScriptedDialogs dialogs;
  CDrawObject_Basic_Rect* pSquare = AddSquare();
  E().GetSelection().SetSelectedObject(pSquare);
  // The chooser is a plain function pointer, so its lambda can capture nothing. The chosen path
  // and filter are handed to it through statics.
  static std::string s_strChosen;
  static int s_nFilter = 5;
  PFN_CHOOSE_EXPORT_PATH pOld = SetExportPathChooser([](LPCSTR, LPCSTR pszFilter, CString& strPath, int& nFilter) {
    EXPECT_NE(nullptr, strstr(pszFilter, "增强型图元文件 (*.EMF)|*.EMF"));
    strPath = s_strChosen.c_str();
    nFilter = s_nFilter;
    return TRUE;
  });
  int nDpiAsked = 0;
  // The script first checks what the dialog is offered, then turns the output from clipboard to
  // file. It captures by reference, so the resolution assigned below is the one it answers with.
  dialogs.screenshot = [&](tagScreenshotValues& v) {
    EXPECT_TRUE(v.bToClipboard);
    EXPECT_FALSE(v.bToFile);
    EXPECT_EQ(300, v.nDotsPerInch);
    v.bToClipboard = FALSE;
    v.bToFile = TRUE;
    v.nDotsPerInch = nDpiAsked;
    return TRUE;
  };
  // Filter 5 without an extension: ".png"; the object's bounds and 1 mm on every side.
  nDpiAsked = 254;
  s_strChosen = (m_dir / "chosen").string();
  CMessageBoxRecorder boxes;
  E().OnSaveAsPicture();
  EXPECT_EQ(0u, boxes.Count()) << (boxes.Count() ? boxes.Last().text : "");
  EXPECT_EQ(1, dialogs.nRuns);
  auto bmp = Decode(m_dir / "chosen.png");
  ASSERT_NE(nullptr, bmp);
  // At 254 dpi a pixel is exactly 0.1 mm, so 1000 + 60 + 200 = 1260 units give 126 pixels with
  // nothing to round.
  EXPECT_EQ(126u, bmp->GetWidth()) << "10 mm, the 0.6 mm pen's reach and 2 x 1 mm at 10 pixels per mm";
  // An extension of its own is kept, whatever the filter.
  s_strChosen = (m_dir / "own.bmp").string();
  E().OnSaveAsPicture();
  EXPECT_NE(nullptr, Decode(m_dir / "own.bmp"));
  // "All files" without an extension ends the command.
  s_nFilter = 7;
  s_strChosen = (m_dir / "none").string();
  E().OnSaveAsPicture();
  EXPECT_FALSE(fs::exists(m_dir / "none"));
  // A file that cannot be written is said, not passed over.
  s_nFilter = 5;
  // No folder can be made under /proc, so the write fails whatever rights the tests run with. The
  // message names the path with ".png" already appended.
  s_strChosen = "/proc/no-such-folder/picture";
  boxes.Clear();
  E().OnSaveAsPicture();
  ASSERT_EQ(1u, boxes.Count());
  EXPECT_EQ("文件/proc/no-such-folder/picture.png无法创建！", boxes.Last().text);
  // Cancel in the screenshot dialog writes nothing.
  dialogs.screenshot = nullptr;
  // Path and filter are ones that would have produced cancelled.png, so its absence is due to the
  // cancel.
  s_nFilter = 5;
  s_strChosen = (m_dir / "cancelled").string();
  E().OnSaveAsPicture();
  EXPECT_FALSE(fs::exists(m_dir / "cancelled.png"));
  // The chooser is global to the process; the previous one goes back before other tests run.
  SetExportPathChooser(pOld);
  // Without a geometry object or formula there is nothing to save.
  E().DeselectObject();
  EXPECT_EQ(nullptr, E().GetSelection().GetPictureObject());
}

TEST_F(PictureExportTest, ScreenshotBandGoesToTheClipboard) {
  enginetest::ScriptedDialogs dialogs;
  AddSquare();
  dialogs.screenshot = [](tagScreenshotValues&) { return TRUE; };
  // The clipboard is emptied first, or a metafile left by an earlier test would satisfy the check.
  // It is closed again so that the command can open it itself.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  E().SaveAsPicture(CRect(0, 0, 1500, 1500), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  CloseClipboard();
}

TEST_F(PictureExportTest, ObjectPictureDataIsAMetafileOfTheObject) {
  CDrawObject_Basic_Rect* pSquare = AddSquare();
  BYTE* pData = nullptr;
  DWORD nSize = 0;
  BOOL bFree = FALSE;
  CString strExt;
  // A TRUE in bFree makes the buffer the caller's, to be released with free().
  ASSERT_TRUE(pSquare->GetPictureData(&pData, &nSize, &bFree, &strExt, nullptr, nullptr));
  EXPECT_TRUE(bFree);
  EXPECT_STREQ("emf", strExt);
  ASSERT_GT(nSize, 88u);
  EXPECT_EQ(1u, pData[0]) << "an EMR_HEADER record starts the bytes";
  // SetEnhMetaFileBits makes a metafile from a copy of the bytes, so the handle and the buffer are
  // released separately.
  HENHMETAFILE h = SetEnhMetaFileBits(nSize, pData);
  EXPECT_NE(nullptr, h);
  DeleteEnhMetaFile(h);
  free(pData);
}

}  // namespace
}  // namespace pictureexport_test
