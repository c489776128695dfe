// The picture object: creation by type id, natural size from pixels and resolution, files
// and memory blocks (kept bytes and extension, unreadable files, undecodable bytes), metafile
// pictures, copies owning their bytes, the stored property chunk, rotation with re-encoded
// bytes, the picture data handed out for export, and drawing (frame only without bytes,
// mirrored images). Test pictures are made in code; the drawings are written as PNG sheets
// under the test output folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/shortstring.h"
#include "model/typetable.h"
#include "objects/geometry/picture.h"
#include "objects/geometry/picturedialogs.h"
#include "platform/core/com.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/metafile.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace picture_test {

namespace {

using namespace geomtest;
using Bytes = std::vector<BYTE>;
using Picture = CDrawObject_Geometry_Picture;

using picturetest::kBlue;
using picturetest::kGreen;
using picturetest::kRed;
using picturetest::MakeEmf;
using picturetest::MakePicture;
// The canvas background that the drawing tests start from; a pixel of another colour counts as
// drawn.
constexpr COLORREF WHITE = RGB(255, 255, 255);

// ---- Test pictures ----

void PutU16(Bytes& b, WORD v) {
  // Low byte first: the WMF and ICO layouts and the stored chunks built with these helpers are
  // little-endian, so 2151 (0x0867) goes out as 67 08.
  b.push_back(BYTE(v));
  b.push_back(BYTE(v >> 8));
}
void PutU32(Bytes& b, DWORD v) {
  // Low word first, which together with PutU16 gives four little-endian bytes: 7 becomes 07 00 00
  // 00.
  PutU16(b, WORD(v));
  PutU16(b, WORD(v >> 16));
}

// A placeable Windows metafile of 1 x 0.5 inches (1440 units an inch) holding one red
// rectangle over its whole window.
Bytes MakeWmf() {
  // The placeable header comes first, then the standard metafile header, then the records. The
  // records are built in a buffer of their own because the standard header states the total size
  // before they appear.
  Bytes b;
  PutU32(b, 0x9AC6CDD7u);
  PutU16(b, 0);
  // The bounding box as left, top, right, bottom, followed by the units in an inch. 1440 / 1440 is
  // 1 inch and 720 / 1440 is half an inch, which is where the expected frame of 2540 x 1270
  // hundredths of a millimetre comes from.
  for (WORD v : {0, 0, 1440, 720}) PutU16(b, v);
  PutU16(b, 1440);
  PutU32(b, 0);
  // The placeable header ends in a checksum, the XOR of the ten 16-bit words before it (20 bytes).
  // Changing a field above needs no other edit, since the sum is taken from the bytes already
  // written.
  WORD sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= WORD(b[i] | (b[i + 1] << 8));
  PutU16(b, sum);
  Bytes rec;
  // A record's size counts 16-bit words and includes its own two size words and the function word,
  // hence 3 plus the parameters. The rectangle with its four parameters is therefore 7 words long.
  auto record = [&rec](WORD func, std::initializer_list<WORD> params) {
    PutU32(rec, DWORD(3 + params.size()));
    PutU16(rec, func);
    for (WORD p : params) PutU16(rec, p);
  };
  record(0x020B, {0, 0});                  // window origin
  record(0x020C, {720, 1440});             // window extent (y, x)
  // The colour is split into two words, low word first: 0x00FF holds red 255 and green 0, and the
  // next word holds blue 0.
  record(0x02FC, {0, 0x00FF, 0x0000, 0});  // solid brush, red
  record(0x012D, {0});                     // select it
  record(0x041B, {720, 1440, 0, 0});       // rectangle (bottom, right, top, left)
  record(0x0000, {});                      // end
  // The standard header takes 9 words: type, header size, version, total size in words, object
  // count, longest record and an unused word. The object count of 1 is the brush, and the longest
  // record of 7 words is the brush or the rectangle; a longer record or a second object above
  // would need these two raised.
  PutU16(b, 1);
  PutU16(b, 9);
  PutU16(b, 0x0300);
  PutU32(b, DWORD(9 + rec.size() / 2));
  PutU16(b, 1);
  PutU32(b, 7);
  PutU16(b, 0);
  b.insert(b.end(), rec.begin(), rec.end());
  return b;
}

// Decodes picture bytes (null when they do not decode).
std::unique_ptr<Gdiplus::Bitmap> Decode(const BYTE* p, DWORD n) {
  // The bytes are copied into a global memory block because CreateStreamOnHGlobal works on one.
  // The TRUE argument hands the block to the stream, which frees it with its last reference, so
  // there is no GlobalFree here.
  IStream* stream = nullptr;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
  std::memcpy(GlobalLock(h), p, n);
  GlobalUnlock(h);
  CreateStreamOnHGlobal(h, TRUE, &stream);
  std::unique_ptr<Gdiplus::Bitmap> bmp(Gdiplus::Bitmap::FromStream(stream));
  stream->Release();
  // Failure is read from the bitmap's status or a zero width and turned into null, so that callers
  // have a single pointer to test.
  if (bmp->GetLastStatus() != Gdiplus::Ok || bmp->GetWidth() == 0) bmp.reset();
  return bmp;
}

// The result is ARGB with blue in the lowest byte, while a COLORREF has red there. Compare it with
// ARGB constants such as kGreen, or swap the channels first.
Gdiplus::ARGB PixelOf(Gdiplus::Bitmap& bmp, int x, int y) {
  Gdiplus::Color c;
  bmp.GetPixel(x, y, &c);
  return c.GetValue();
}

// Without bytes the pointer is null and the size 0, an empty range, so an empty picture compares
// equal to Bytes{}.
Bytes DataOf(const Picture& p) { return Bytes(p.GetData(), p.GetData() + p.GetDataSize()); }

// The frame as its four corner points.
std::vector<POINT> Corners(const Picture& p) { return std::vector<POINT>(p.m_pPoints, p.m_pPoints + 4); }

// Corners run from the top left over the top right and bottom right to the bottom left, with y
// growing downwards. The stored width and height must agree with them, so a change that updates
// just one of the two representations fails here.
bool SameCorners(const Picture& p, int w, int h) {
  const POINT want[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (int i = 0; i < 4; ++i)
    if (p.m_pPoints[i].x != want[i].x || p.m_pPoints[i].y != want[i].y) return false;
  return p.m_nWidth == w && p.m_nHeight == h;
}

// ---- Files ----

// A folder of this run's test files, removed when the program ends.
struct TempFolder {
  // Empty when mkdtemp fails; the destructor then removes nothing.
  std::string path;
  TempFolder() {
    char tmpl[] = "/tmp/picture_test_XXXXXX";
    const char* p = mkdtemp(tmpl);
    path = p != nullptr ? p : "";
  }
  ~TempFolder() {
    // The error code overload keeps remove_all from throwing out of a destructor while the program
    // ends.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

std::string TempDir() {
  // Created on the first call and shared by the tests of this run, so file names must differ
  // between tests that do not mean to overwrite each other.
  static TempFolder folder;
  return folder.path;
}

// Writes through the system's own file layer, so that GBK names map as they do on reading.
void WriteFile(const std::string& path, const Bytes& b) {
  CFile f;
  // A failing ASSERT leaves this helper but not the test that called it. It also requires the
  // function to return void.
  ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
  if (!b.empty()) f.Write(b.data(), (UINT)b.size());
  f.Close();
}

Bytes Contents(CMemFile& f) {
  // Reads the whole file from its start and leaves the position at the end, so a caller that wants
  // to load from the same file must seek back first.
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

class PictureTest : public ::testing::Test {};

// ---- Creation ----

TEST_F(PictureTest, TypeId994CreatesAnEmptySixBySixFourCentimetreFrame) {
  // The unique_ptr owns the object; the dynamic_cast pointer below is just a view of it.
  std::unique_ptr<CDrawObject> o(CreateObjectByTypeId(994));
  ASSERT_NE(o, nullptr);
  Picture* p = dynamic_cast<Picture*>(o.get());
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->GetRuntimeClass()->m_lpszClassName, "CDrawObject_Geometry_Picture");
  EXPECT_EQ(p->GetObjectType(), 994);
  EXPECT_EQ(p->GetPointCount(), 4);
  EXPECT_TRUE(SameCorners(*p, 6000, 4000));
  EXPECT_EQ(p->GetData(), nullptr);
  EXPECT_EQ(p->GetDataSize(), 0u);
  EXPECT_EQ(p->GetImage(), nullptr);
  EXPECT_TRUE(p->GetExtension().IsEmpty());
  EXPECT_FALSE(p->IsMirroredHorizontally());
  EXPECT_FALSE(p->IsMirroredVertically());
}

// ---- Natural size ----

TEST_F(PictureTest, LoadedBytesGiveTheFrameThePicturesNaturalSize) {
  struct Case {
    // Expected sizes are pixels / dpi x 2540, in hundredths of a millimetre, with the fraction cut
    // off. For example 300 / 72 x 2540 = 10583.3 gives 10583, and 300 / 150 x 2540 is exactly
    // 5080.
    int w, h;
    double dpi;
    const char16_t* mime;
    int wantW, wantH;
  } cases[] = {
      {300, 150, 96, u"image/jpeg", 7937, 3968},   // 7937.5 and 3968.75 truncated
      {300, 150, 72, u"image/jpeg", 10583, 5291},  // a coarser resolution: a larger picture
      {96, 48, 96, u"image/jpeg", 2540, 1270},     // exact inches stay exact
      {300, 150, 150, u"image/jpeg", 5080, 2540},
  };
  for (const Case& c : cases) {
    const Bytes bytes = MakePicture(c.w, c.h, c.dpi, c.mime);
    ASSERT_FALSE(bytes.empty());
    // The picture starts with a frame of another size in each case, so the expected size can only
    // come from the load.
    Picture p(4, 6000, 4000);
    EXPECT_TRUE(p.LoadFromMemory(bytes.data(), (DWORD)bytes.size())) << c.dpi;
    EXPECT_TRUE(SameCorners(p, c.wantW, c.wantH)) << c.w << "x" << c.h << " at " << c.dpi << ": " << p.m_nWidth
                                                  << " x " << p.m_nHeight;
    ASSERT_NE(p.GetImage(), nullptr);
    EXPECT_EQ(p.GetImage()->GetWidth(), (UINT)c.w);
    EXPECT_EQ(DataOf(p), bytes);
    EXPECT_NE(p.GetData(), bytes.data());  // a copy, not the caller's block
  }
}

// A failed load still replaces the bytes and drops the old image, but leaves the frame as the last
// good load set it. A document can thus keep data it cannot show.
TEST_F(PictureTest, UndecodableBytesAreKeptButLeaveTheFrameAndGiveNoImage) {
  Picture p(4, 6000, 4000);
  const Bytes good = MakePicture(100, 50, 96);
  ASSERT_TRUE(p.LoadFromMemory(good.data(), (DWORD)good.size()));
  const std::vector<POINT> frame = Corners(p);
  const LONG w = p.m_nWidth, h = p.m_nHeight;

  // Twenty bytes of a PNG are the 8-byte signature, the 8-byte head of the first chunk and the
  // 4-byte width, so the height is already missing.
  const Bytes cases[] = {
      Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'},
      Bytes(good.begin(), good.begin() + 20),  // a PNG cut short after its signature
  };
  for (const Bytes& bad : cases) {
    EXPECT_FALSE(p.LoadFromMemory(bad.data(), (DWORD)bad.size()));
    EXPECT_EQ(DataOf(p), bad);
    EXPECT_EQ(p.GetImage(), nullptr);  // no image left over from the earlier bytes
    EXPECT_EQ(p.m_nWidth, w);
    EXPECT_EQ(p.m_nHeight, h);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.m_pPoints[i].x, frame[i].x);
  }
  // A null block of size 0 is accepted as input: it empties the picture and reports failure.
  EXPECT_FALSE(p.LoadFromMemory(nullptr, 0));
  EXPECT_EQ(p.GetDataSize(), 0u);
}

// Passing the picture's own block must not free or copy it, since the source would vanish before
// it is read. The pointer stays the same and just the image and the frame are made anew.
TEST_F(PictureTest, TheOwnBlockIsDecodedInPlace) {
  Picture p(4, 6000, 4000);
  const Bytes bytes = MakePicture(100, 50, 96);
  ASSERT_TRUE(p.LoadFromMemory(bytes.data(), (DWORD)bytes.size()));
  // The width is spoiled on purpose, so that the size check at the end proves the second load set
  // the frame again. 100 / 96 x 2540 = 2645.8 gives the expected 2645.
  p.m_nWidth = 1;
  const BYTE* own = p.GetData();
  EXPECT_TRUE(p.LoadFromMemory(own, p.GetDataSize()));
  EXPECT_EQ(p.GetData(), own);
  EXPECT_EQ(DataOf(p), bytes);
  EXPECT_TRUE(SameCorners(p, 2645, 1322));
}

// ---- Files ----

TEST_F(PictureTest, FileBytesAndExtensionWithItsDotAreKept) {
  // The extension starts at the last dot of the file name itself and keeps its case. Dots in
  // folder names do not count: noextension inside dir.with.dots yields an empty string, yet the
  // file still loads because decoding goes by the bytes.
  const Bytes png = MakePicture(100, 50, 96);
  const Bytes jpg = MakePicture(300, 150, 72, u"image/jpeg");
  mkdir((TempDir() + "/dir.with.dots").c_str(), 0755);
  struct Case {
    std::string name;
    const Bytes* bytes;
    const char* ext;
    int w, h;
  } cases[] = {
      {"/photo.JPG", &jpg, ".JPG", 10583, 5291},
      {"/dir.with.dots/sheet.tar.png", &png, ".png", 2645, 1322},
      {"/dir.with.dots/noextension", &png, "", 2645, 1322},
      {"/图片.PNG", &png, ".PNG", 2645, 1322},  // a GBK name
  };
  for (const Case& c : cases) {
    const std::string path = TempDir() + c.name;
    WriteFile(path, *c.bytes);
    CMessageBoxRecorder boxes;
    Picture p(4, 6000, 4000);
    EXPECT_TRUE(p.LoadFromFile(path.c_str())) << c.name;
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_STREQ((LPCSTR)p.GetExtension(), c.ext) << c.name;
    EXPECT_EQ(DataOf(p), *c.bytes) << c.name;
    EXPECT_TRUE(SameCorners(p, c.w, c.h)) << c.name;
  }
}

// The picture is filled first, so that clearing the old state before the file is open would show.
// The open must succeed before bytes, image, extension or frame are touched.
TEST_F(PictureTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
  Picture p(4, 6000, 4000);
  const Bytes png = MakePicture(100, 50, 96);
  ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
  p.SetExtension(".png");
  CMessageBoxRecorder boxes;
  EXPECT_FALSE(p.LoadFromFile((TempDir() + "/missing.png").c_str()));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "图片文件无法打开！");
  // The low four bits of a message box type select its buttons; the mask leaves the icon and other
  // style bits unchecked.
  EXPECT_EQ(boxes.Last().type & 0xF, (UINT)MB_OK);
  EXPECT_EQ(DataOf(p), png);
  EXPECT_NE(p.GetImage(), nullptr);
  EXPECT_STREQ((LPCSTR)p.GetExtension(), ".png");
  EXPECT_TRUE(SameCorners(p, 2645, 1322));
}

// Opening and decoding fail differently: a file that opens but does not decode returns FALSE
// without a message box, and its bytes are kept.
TEST_F(PictureTest, AFileThatDoesNotDecodeFailsWithoutAMessage) {
  const std::string path = TempDir() + "/broken.png";
  WriteFile(path, Bytes{1, 2, 3, 4, 5});
  CMessageBoxRecorder boxes;
  Picture p(4, 6000, 4000);
  EXPECT_FALSE(p.LoadFromFile(path.c_str()));
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_EQ(p.GetDataSize(), 5u);
  EXPECT_TRUE(SameCorners(p, 6000, 4000));

  const std::string empty = TempDir() + "/empty.png";
  WriteFile(empty, Bytes{});
  // The same picture still holds the five bytes of the broken file, so the null data afterwards
  // shows that loading an empty file clears them.
  EXPECT_FALSE(p.LoadFromFile(empty.c_str()));
  EXPECT_EQ(p.GetData(), nullptr);
  EXPECT_EQ(boxes.Count(), 0u);
}

// ---- The open dialog of a new picture ----

// Answers the picture dialog with a path (or Cancel) and keeps the filter it was offered.
class CScriptedPictureDialogs : public CPictureDialogs {
 public:
  BOOL RunOpenPictureDialog(LPCSTR pszFilter, CString& strPath) override {
    ++nCalls;
    // The filter is recorded before the answer is looked at, so it is known after a cancelled
    // dialog as well.
    filter = pszFilter != nullptr ? pszFilter : "";
    if (answer.empty()) return FALSE;
    strPath = answer.c_str();
    return TRUE;
  }
  std::string answer;  // empty: Cancel
  std::string filter;
  int nCalls = 0;
};

// Installs the dialogs for a scope and restores the ones before.
class CPictureDialogsScope {
 public:
  // SetPictureDialogs hands back the dialogs that were installed before, and the destructor puts
  // them back. Copying is disabled because a second destructor would restore them once more. The
  // installed object must outlive the scope, so declare it first.
  explicit CPictureDialogsScope(CPictureDialogs* p) : m_pOld(SetPictureDialogs(p)) {}
  ~CPictureDialogsScope() { SetPictureDialogs(m_pOld); }
  CPictureDialogsScope(const CPictureDialogsScope&) = delete;
  CPictureDialogsScope& operator=(const CPictureDialogsScope&) = delete;

 private:
  CPictureDialogs* m_pOld;
};

// With no dialogs installed there is no way to choose a file, and InitAfterInsert answers FALSE
// just as it does for a cancelled dialog.
TEST_F(PictureTest, WithoutInstalledDialogsANewPictureIsCancelled) {
  Picture p;
  EXPECT_FALSE(p.InitAfterInsert(nullptr));
  EXPECT_EQ(p.GetData(), nullptr);
}

TEST_F(PictureTest, ANewPictureLoadsTheFileChosenInTheOpenDialog) {
  const std::string path = TempDir() + "/chosen.png";
  const Bytes png = MakePicture(100, 50, 96);
  WriteFile(path, png);
  CScriptedPictureDialogs dialogs;
  CPictureDialogsScope scope(&dialogs);
  struct Case {
    // The path the dialog returns; an empty one makes it answer Cancel.
    std::string answer;
    BOOL bKept;
  } cases[] = {
      {"", FALSE},                           // cancelled
      {TempDir() + "/missing.png", FALSE},   // a file that does not open
      {path, TRUE},
  };
  for (const Case& c : cases) {
    dialogs.answer = c.answer;
    // Takes the message box that the missing file brings up, so that it does not reach the screen.
    CMessageBoxRecorder boxes;
    Picture p;
    EXPECT_EQ(p.InitAfterInsert(nullptr), c.bKept) << c.answer;
    EXPECT_EQ(DataOf(p), c.bKept ? png : Bytes{}) << c.answer;
  }
  // One dialog for each case: a file that fails to open does not bring the dialog up a second
  // time.
  EXPECT_EQ(dialogs.nCalls, 3);
  // Every picture format is offered, all pictures first and all files last.
  EXPECT_EQ(dialogs.filter.rfind("所有图片 (*.BMP;*.DIB;*.WMF;*.EMF;*.JPG;*.JPEG;*.GIF;*.PNG;*.TIF;*.TIFF;*.ICO)|", 0), 0u);
  EXPECT_NE(dialogs.filter.find("|可移植网络图形 (*.PNG)|*.PNG|"), std::string::npos);
  // The filter alternates descriptions and patterns between bars, and two bars end the list.
  const std::string last = "|所有文件 (*.*)|*.*||";
  ASSERT_GT(dialogs.filter.size(), last.size());
  EXPECT_EQ(dialogs.filter.substr(dialogs.filter.size() - last.size()), last);
}

// ---- Metafiles ----

TEST_F(PictureTest, MetafilesLoadWithTheirFrameAndDraw) {
  struct Case {
    const char* name;
    Bytes bytes;
    int w, h;
  } cases[] = {
      {"/clip.EMF", MakeEmf(), 5080, 2540},
      {"/drawing.wmf", MakeWmf(), 2540, 1270},
  };
  for (const Case& c : cases) {
    const std::string path = TempDir() + c.name;
    WriteFile(path, c.bytes);
    // Declared before the picture, so it is destroyed after it and outlives the object placed in
    // it. At 0.08 pixels a unit, position 1000 falls on canvas pixel 80, and the far corner of the
    // 5080 x 2540 picture on about (486, 283), inside the 600 x 400 canvas.
    CGeomTestEngine engine(0.08, 0, 0);
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromFile(path.c_str())) << c.name;
    EXPECT_TRUE(SameCorners(p, c.w, c.h)) << c.name << ": " << p.m_nWidth << " x " << p.m_nHeight;
    ASSERT_NE(p.GetImage(), nullptr);
    EXPECT_EQ(p.GetImage()->GetType(), Gdiplus::ImageTypeMetafile);
    engine.Place(&p, 1000, 1000);
    uitest::KitCanvas canvas(600, 400, WHITE);
    {
      // The Graphics ends with this block, so its drawing is finished before the canvas is saved
      // and its pixels are read.
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p.Render(&g);
    }
    // The + 1 skips the leading slash of the case name, which would otherwise end up in the middle
    // of the sheet's file name.
    canvas.Save((std::string("picture_metafile_") + (c.name + 1) + ".png").c_str());
    const CRect ink = canvas.Ink();
    const CPoint tl = engine.ToCanvas(1000, 1000), br = engine.ToCanvas(1000 + c.w, 1000 + c.h);
    EXPECT_NEAR(ink.left, tl.x, 1) << c.name;
    EXPECT_NEAR(ink.top, tl.y, 1) << c.name;
    EXPECT_NEAR(ink.right, br.x, 1) << c.name;
    EXPECT_NEAR(ink.bottom, br.y, 1) << c.name;
    EXPECT_TRUE(uitest::Near(canvas.At((tl.x + br.x) / 2, (tl.y + br.y) / 2), RGB(255, 0, 0))) << c.name;
    // Metafiles have no encoder: they cannot be turned, and nothing changes.
    const Bytes before = DataOf(p);
    EXPECT_FALSE(p.RotateFlip(Gdiplus::Rotate90FlipNone)) << c.name;
    EXPECT_EQ(DataOf(p), before);
    EXPECT_TRUE(SameCorners(p, c.w, c.h));
  }
}

// ---- Copies ----

TEST_F(PictureTest, ACopyOwnsItsBytesAndImageAndOutlivesTheOriginal) {
  CGeomTestEngine engine(0.08, 0, 0);
  // Held by a plain pointer because it is deleted half way through the test. Drawing the copy
  // after that would read freed memory if the two shared bytes or image.
  auto* original = new Picture(4, 6000, 4000);
  const Bytes png = MakePicture(100, 50, 96);
  ASSERT_TRUE(original->LoadFromMemory(png.data(), (DWORD)png.size()));
  original->SetExtension(".png");
  original->SetMirrorHorizontally(TRUE);
  engine.Place(original, 500, 500);

  std::unique_ptr<CDrawObject> made(CreateObjectCopy(original));
  Picture* copy = dynamic_cast<Picture*>(made.get());
  ASSERT_NE(copy, nullptr);
  copy->CopyFrom(original);
  EXPECT_NE(copy->GetData(), original->GetData());
  EXPECT_EQ(DataOf(*copy), png);
  ASSERT_NE(copy->GetImage(), nullptr);
  EXPECT_NE(copy->GetImage(), original->GetImage());
  EXPECT_STREQ((LPCSTR)copy->GetExtension(), ".png");
  EXPECT_TRUE(copy->IsMirroredHorizontally());
  EXPECT_FALSE(copy->IsMirroredVertically());
  EXPECT_TRUE(SameCorners(*copy, 2645, 1322));
  delete original;

  // The copy was not placed through the engine, so its parent and absolute points are set by hand
  // before it can be drawn.
  copy->m_pParent = &engine;
  copy->MakeAbsolutePoints();
  uitest::KitCanvas canvas(300, 200, WHITE);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    copy->Render(&g);
  }
  EXPECT_FALSE(canvas.AllBack());
}

// The target holds a good image beforehand, so one that CopyFrom failed to drop would be noticed.
// The undecodable bytes are copied all the same.
TEST_F(PictureTest, CopyingAPictureWithoutImageLeavesNone) {
  Picture source(4, 6000, 4000);
  const Bytes junk{9, 9, 9};
  source.LoadFromMemory(junk.data(), 3);
  Picture target(4, 6000, 4000);
  const Bytes png = MakePicture(100, 50, 96);
  ASSERT_TRUE(target.LoadFromMemory(png.data(), (DWORD)png.size()));
  target.CopyFrom(&source);
  EXPECT_EQ(target.GetImage(), nullptr);
  EXPECT_EQ(DataOf(target), junk);
}

// ---- Stored form ----

TEST_F(PictureTest, Chunk2151HoldsExtensionSizeAndBytes) {
  Picture p(4, 6000, 4000);
  const Bytes png = MakePicture(40, 20, 96);
  ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
  p.SetExtension(".png");
  CMemFile f;
  p.SaveProperties(&f);
  // The expected chunk is built by hand: a 16-bit tag, a 32-bit payload size, then the payload.
  // The payload is a length byte, the 5 bytes of ".png" with its terminating zero, a 4-byte count
  // and the picture bytes. The size leaves out the 6 bytes of tag and size themselves.
  Bytes want;
  PutU16(want, 2151);
  PutU32(want, DWORD(1 + 5 + 4 + png.size()));
  want.push_back(5);
  for (char c : std::string(".png")) want.push_back((BYTE)c);
  want.push_back(0);
  PutU32(want, (DWORD)png.size());
  want.insert(want.end(), png.begin(), png.end());
  EXPECT_EQ(Contents(f), want);

  // An empty picture writes an empty string and no bytes.
  Picture empty(4, 6000, 4000);
  CMemFile g;
  empty.SaveProperties(&g);
  // 67 08 is 2151, and the payload of 5 bytes is a zero length byte and a four-byte count of 0.
  // The empty string is stored without a terminating zero.
  const Bytes emptyWant{0x67, 0x08, 5, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Contents(g), emptyWant);
}

TEST_F(PictureTest, SavedPicturesLoadByteForByteWithTheirFrameAndMirrorFlags) {
  Picture p(4, 6000, 4000);
  const Bytes png = MakePicture(100, 50, 96);
  ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
  p.SetExtension(".PNG");
  p.SetMirrorHorizontally(TRUE);
  p.SetMirrorVertically(TRUE);
  // Resized by the user: the stored frame holds, not the picture's natural size.
  p.m_pPoints[1].x = p.m_pPoints[2].x = 5000;
  p.m_nWidth = 5000;
  p.m_x = 300;
  CMemFile f;
  p.Save(&f);
  const Bytes saved = Contents(f);

  Picture q;
  CMemFile in;
  in.Write(saved.data(), (UINT)saved.size());
  in.SeekToBegin();
  // A global flag that loading may set. It is cleared first, so that the check afterwards speaks
  // of this load and not of an earlier one.
  g_bUnknownContent = 0;
  q.Load(&in);
  EXPECT_EQ(g_bUnknownContent, 0);
  EXPECT_EQ(DataOf(q), png);
  EXPECT_STREQ((LPCSTR)q.GetExtension(), ".PNG");
  EXPECT_NE(q.GetImage(), nullptr);
  EXPECT_TRUE(q.IsMirroredHorizontally());
  EXPECT_TRUE(q.IsMirroredVertically());
  EXPECT_TRUE(SameCorners(q, 5000, 1322));
  EXPECT_EQ(q.m_x, 300);

  // Saving the loaded picture must give the same bytes again, which also covers stored fields that
  // are not compared one by one above.
  CMemFile again;
  q.Save(&again);
  EXPECT_EQ(Contents(again), saved);
}

// The mirror flags follow chunk 2151 in a chunk of their own, written only when one is set:
// an unmirrored picture keeps exactly chunk 2151.
TEST_F(PictureTest, MirrorFlagsAreStoredAfterTheDataChunkOnlyWhenSet) {
  const Bytes png = MakePicture(40, 20, 96);
  Picture plain(4, 6000, 4000);
  ASSERT_TRUE(plain.LoadFromMemory(png.data(), (DWORD)png.size()));
  plain.SetExtension(".png");
  CMemFile plainFile;
  plain.SaveProperties(&plainFile);
  const Bytes chunk2151 = Contents(plainFile);

  const struct { BOOL mx, my; } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
  for (const auto& c : cases) {
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
    p.SetExtension(".png");
    p.SetMirrorHorizontally(c.mx);
    p.SetMirrorVertically(c.my);
    CMemFile props;
    p.SaveProperties(&props);
    Bytes want = chunk2151;
    if (c.mx || c.my) {
      // The payload is two bytes, horizontal first. For a picture mirrored horizontally alone, the
      // whole chunk is 68 08 02 00 00 00 01 00.
      PutU16(want, 2152);
      PutU32(want, 2);
      want.push_back(c.mx ? 1 : 0);
      want.push_back(c.my ? 1 : 0);
    }
    EXPECT_EQ(Contents(props), want) << c.mx << c.my;

    CMemFile f;
    p.Save(&f);
    f.SeekToBegin();
    Picture q;
    // Each flag starts as the opposite of the stored one, so that a load which ignored a flag
    // would be caught.
    q.SetMirrorHorizontally(!c.mx);  // loading sets the flags, whatever they were
    q.SetMirrorVertically(!c.my);
    g_bUnknownContent = 0;
    q.Load(&f);
    EXPECT_EQ(g_bUnknownContent, 0);
    if (!c.mx && !c.my) {
      // A file without the flags' chunk: the new object's own flags, clear.
      Picture fresh;
      f.SeekToBegin();
      fresh.Load(&f);
      EXPECT_FALSE(fresh.IsMirroredHorizontally());
      EXPECT_FALSE(fresh.IsMirroredVertically());
      continue;
    }
    EXPECT_EQ(q.IsMirroredHorizontally(), c.mx) << c.mx << c.my;
    EXPECT_EQ(q.IsMirroredVertically(), c.my) << c.mx << c.my;
    EXPECT_EQ(DataOf(q), png);
  }
}

TEST_F(PictureTest, AStoredPictureThatDoesNotDecodeLoadsAndDrawsNothing) {
  // LoadProperty gets the tag and size as arguments, so the file holds just the payload: 6 bytes
  // of string, 4 of count and 4 of data, 14 in all.
  CMemFile f;
  WriteShortString(".jpg", &f);
  CChunkWriter::WriteU32(&f, 4);
  CChunkWriter::WriteBytes(&f, "abcd", 4);
  f.SeekToBegin();
  CGeomTestEngine engine(0.08, 0, 0);
  Picture p(4, 6000, 4000);
  // The result 1 means that the tag was handled, even though the bytes do not decode. A bad
  // picture must not stop the rest of the document from loading.
  EXPECT_EQ(p.LoadProperty(&f, PICTURE_CHUNK_DATA, (DWORD)f.GetLength()), 1);
  EXPECT_EQ(p.GetDataSize(), 4u);
  EXPECT_EQ(p.GetImage(), nullptr);
  EXPECT_TRUE(SameCorners(p, 6000, 4000));
  engine.Place(&p, 500, 500);
  uitest::KitCanvas canvas(300, 200, WHITE);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    p.Render(&g);
  }
  EXPECT_TRUE(canvas.AllBack());
  EXPECT_EQ(p.LoadProperty(&f, 2150, 0), 0);  // other tags are not the picture's
}

// The count claims 0x7FFFFFF0 bytes where 4 follow. It has to be checked against the chunk's size
// before the old data is given up; otherwise the final checks would find the picture emptied.
TEST_F(PictureTest, AByteCountBeyondTheChunkIsDamageAndKeepsTheOldPicture) {
  Picture p(4, 6000, 4000);
  const Bytes png = MakePicture(40, 20, 96);
  ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
  CMemFile f;
  WriteShortString(".png", &f);
  CChunkWriter::WriteU32(&f, 0x7FFFFFF0);
  CChunkWriter::WriteBytes(&f, "abcd", 4);
  f.SeekToBegin();
  // Stays 0 when nothing is thrown, which then fails the comparison with FILE_ERROR_DAMAGED.
  int cause = 0;
  try {
    p.LoadProperty(&f, PICTURE_CHUNK_DATA, (DWORD)f.GetLength());
  } catch (CFileException* e) {
    cause = e->m_cause;
    // MFC exceptions are thrown as pointers, and whoever catches one has to release it with
    // Delete.
    e->Delete();
  }
  EXPECT_EQ(cause, FILE_ERROR_DAMAGED);
  EXPECT_EQ(DataOf(p), png);
  EXPECT_NE(p.GetImage(), nullptr);
}

// ---- Picture data ----

TEST_F(PictureTest, PictureDataIsTheKeptBytesWithTheObjectsSize) {
  Picture p(4, 6000, 4000);
  BYTE* data = nullptr;
  DWORD size = 0;
  // 7 is neither TRUE nor FALSE, so the 0 found later must have been written by the call.
  BOOL flag = 7;
  int w = 0, h = 0;
  CString strExtension;
  EXPECT_FALSE(p.GetPictureData(&data, &size, &flag, &strExtension, &w, &h));
  const Bytes png = MakePicture(100, 50, 96);
  ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
  p.SetExtension(".png");
  EXPECT_TRUE(p.GetPictureData(&data, &size, &flag, &strExtension, &w, &h));
  EXPECT_STREQ(".png", strExtension) << "the picture gives its own extension";
  // The caller receives the picture's own pointer and not a copy. It must not free it, nor use it
  // after the picture has taken other bytes, for instance through RotateFlip.
  EXPECT_EQ(data, p.GetData());
  EXPECT_EQ(size, (DWORD)png.size());
  EXPECT_EQ(flag, 0);  // the bytes stay the picture's
  EXPECT_EQ(w, 2645);
  EXPECT_EQ(h, 1322);
}

// ---- Rotation ----

TEST_F(PictureTest, QuarterTurnsSwapTheFrameAndReencodeTheBytes) {
  struct Case {
    int type;
    int w, h;        // picture pixels afterwards
    // A quarter turn clockwise takes pixel (x, y) of the 300 x 150 picture to (149 - y, x), so
    // (10, 9) in the green corner lands on (140, 10). A half turn takes (9, 9) to (290, 140).
    int gx, gy;      // where the green corner went
    bool swaps;
  } cases[] = {
      {Gdiplus::Rotate90FlipNone, 150, 300, 140, 10, true},
      {Gdiplus::Rotate180FlipNone, 300, 150, 290, 140, false},
      {Gdiplus::Rotate270FlipNone, 150, 300, 10, 290, true},
  };
  const Bytes png = MakePicture(300, 150, 96);
  for (const Case& c : cases) {
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
    p.SetExtension(".png");
    // The position is set so that the checks below can show that a turn leaves m_x and m_y alone;
    // it does not turn the frame about its centre.
    p.m_x = 100;
    p.m_y = 200;
    const int w = p.m_nWidth, h = p.m_nHeight;
    ASSERT_TRUE(p.RotateFlip(c.type)) << c.type;
    EXPECT_TRUE(SameCorners(p, c.swaps ? h : w, c.swaps ? w : h))
        << c.type << ": " << p.m_nWidth << " x " << p.m_nHeight;
    EXPECT_EQ(p.m_x, 100);
    EXPECT_EQ(p.m_y, 200);
    ASSERT_NE(DataOf(p), png);
    auto bmp = Decode(p.GetData(), p.GetDataSize());
    ASSERT_NE(bmp, nullptr);
    // The format is read from the encoded bytes and not from the picture object, which shows that
    // what would be stored is really a PNG again.
    GUID raw;
    bmp->GetRawFormat(&raw);
    EXPECT_EQ(std::memcmp(&raw, &Gdiplus::ImageFormatPNG, sizeof raw), 0);
    EXPECT_EQ((int)bmp->GetWidth(), c.w);
    EXPECT_EQ((int)bmp->GetHeight(), c.h);
    EXPECT_EQ(PixelOf(*bmp, c.gx, c.gy), kGreen) << c.type;
    ASSERT_NE(p.GetImage(), nullptr);
    EXPECT_EQ((int)p.GetImage()->GetWidth(), c.w);
  }
}

// The frame of 5000 x 700 is far from the natural 1587 x 793. A turn has to exchange the existing
// sides; taking the size from the new pixels would lose the user's resizing.
TEST_F(PictureTest, AQuarterTurnExchangesTheSidesOfAResizedFrame) {
  const Bytes png = MakePicture(60, 30, 96);
  Picture p(4, 6000, 4000);
  ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
  p.SetExtension(".png");
  const POINT frame[4] = {{0, 0}, {5000, 0}, {5000, 700}, {0, 700}};
  std::copy(frame, frame + 4, p.m_pPoints);
  p.m_nWidth = 5000;
  p.m_nHeight = 700;
  ASSERT_TRUE(p.RotateFlip(Gdiplus::Rotate270FlipNone));
  EXPECT_TRUE(SameCorners(p, 700, 5000));
  ASSERT_TRUE(p.RotateFlip(Gdiplus::Rotate90FlipNone));
  EXPECT_TRUE(SameCorners(p, 5000, 700));
}

// The source bytes are PNG in each case, so the format found afterwards can only come from the
// extension, whose case does not matter. The width of 30 is the old height of the 60 x 30 picture.
TEST_F(PictureTest, RotationReencodesInTheFormatOfTheExtension) {
  struct Case {
    const char* ext;
    const GUID* format;
  } cases[] = {
      {".PNG", &Gdiplus::ImageFormatPNG},  {".bmp", &Gdiplus::ImageFormatBMP},
      {".Jpeg", &Gdiplus::ImageFormatJPEG}, {".jpg", &Gdiplus::ImageFormatJPEG},
      {".gif", &Gdiplus::ImageFormatGIF},  {".TIFF", &Gdiplus::ImageFormatTIFF},
  };
  const Bytes png = MakePicture(60, 30, 96);
  for (const Case& c : cases) {
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
    p.SetExtension(c.ext);
    ASSERT_TRUE(p.RotateFlip(Gdiplus::Rotate90FlipNone)) << c.ext;
    auto bmp = Decode(p.GetData(), p.GetDataSize());
    ASSERT_NE(bmp, nullptr) << c.ext;
    GUID raw;
    bmp->GetRawFormat(&raw);
    EXPECT_EQ(std::memcmp(&raw, c.format, sizeof raw), 0) << c.ext;
    EXPECT_EQ(bmp->GetWidth(), 30u) << c.ext;
  }
}

// The extension alone decides whether there is an encoder: these bytes are a good PNG, yet the
// turn is refused. Pointers are compared rather than contents, so even replacing the data with
// equal data would fail.
TEST_F(PictureTest, RotationWithoutEncoderOrImageChangesNothing) {
  const Bytes png = MakePicture(60, 30, 96);
  for (const char* ext : {".emf", ".ico", ".wmf", ".dib", ""}) {
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromMemory(png.data(), (DWORD)png.size()));
    p.SetExtension(ext);
    const BYTE* before = p.GetData();
    Gdiplus::Image* image = p.GetImage();
    EXPECT_FALSE(p.RotateFlip(Gdiplus::Rotate90FlipNone)) << ext;
    EXPECT_EQ(p.GetData(), before);
    EXPECT_EQ(p.GetImage(), image);
    EXPECT_TRUE(SameCorners(p, 1587, 793));
  }
  Picture none(4, 6000, 4000);
  none.SetExtension(".png");
  EXPECT_FALSE(none.RotateFlip(Gdiplus::Rotate90FlipNone));
  EXPECT_TRUE(SameCorners(none, 6000, 4000));
  Picture bad(4, 6000, 4000);
  ASSERT_TRUE(bad.LoadFromMemory(png.data(), (DWORD)png.size()));
  bad.SetExtension(".png");
  // In GDI+ 0 stands for no turn and no flip, and the turn types end at 7, so 8 lies outside the
  // range. Both are refused.
  EXPECT_FALSE(bad.RotateFlip(0));
  EXPECT_FALSE(bad.RotateFlip(8));
}

// How far two pictures of the same size differ: the largest difference of one colour channel
// and the mean over all channels; -1 when the sizes differ.
struct Difference {
  // Starts at -1, so that pictures of unequal size cannot pass for identical ones, whose result is
  // 0.
  int most = -1;
  double mean = -1;
};
Difference DifferenceOf(Gdiplus::Bitmap& a, Gdiplus::Bitmap& b) {
  Difference d;
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return d;
  d.most = 0;
  double sum = 0;
  for (int y = 0; y < (int)a.GetHeight(); ++y)
    for (int x = 0; x < (int)a.GetWidth(); ++x) {
      const Gdiplus::ARGB pa = PixelOf(a, x, y), pb = PixelOf(b, x, y);
      // The shifts pick blue, green and red. Alpha is left out, which is why the mean divides by
      // three channels per pixel.
      for (int shift : {0, 8, 16}) {
        const int diff = std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF));
        d.most = std::max(d.most, diff);
        sum += diff;
      }
    }
  d.mean = sum / (3.0 * a.GetWidth() * a.GetHeight());
  return d;
}

// JPEG data whose sides are whole coding units (16 pixels with the encoder's chroma
// subsampling) turns in its coded blocks: four quarter turns give back every pixel. Other JPEG
// data is coded again, at a quality that keeps it close.
TEST_F(PictureTest, JpegTurnsLosslesslyWhenItsSizeAllows) {
  const struct {
    int w, h;
    // 64 x 32 is 4 x 2 blocks of 16 pixels. 60 and 30 leave a remainder, so those sides end in a
    // partly filled block and the data has to be coded again.
    bool lossless;
  } cases[] = {{64, 32, true}, {60, 30, false}};
  for (const auto& c : cases) {
    const Bytes jpeg = MakePicture(c.w, c.h, 96, u"image/jpeg");
    ASSERT_FALSE(jpeg.empty());
    auto first = Decode(jpeg.data(), (DWORD)jpeg.size());
    ASSERT_NE(first, nullptr);
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromMemory(jpeg.data(), (DWORD)jpeg.size()));
    p.SetExtension(".JPG");
    ASSERT_TRUE(p.RotateFlip(Gdiplus::Rotate90FlipNone));
    auto turned = Decode(p.GetData(), p.GetDataSize());
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ((int)turned->GetWidth(), c.h);
    ASSERT_EQ((int)turned->GetHeight(), c.w);
    EXPECT_EQ((int)p.GetImage()->GetWidth(), c.h);
    // The green corner went to the top right; red and blue halves to the top and bottom.
    EXPECT_TRUE(uitest::Near(PixelOf(*turned, c.h - 2, 1) & 0xFFFFFF, RGB(0, 255, 0), 40)) << c.w;
    // With the turn above these make four quarter turns, a full circle, so the result can be
    // compared with the first decoding pixel by pixel.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(p.RotateFlip(Gdiplus::Rotate90FlipNone));
    auto back = Decode(p.GetData(), p.GetDataSize());
    ASSERT_NE(back, nullptr);
    const Difference d = DifferenceOf(*first, *back);
    if (c.lossless) {
      EXPECT_EQ(d.most, 0) << c.w << " x " << c.h;
    } else {
      // Four codings at the encoder's default quality (75) stray 2.5 on average here; most of
      // what remains is the colour subsampling at the sharp edges of the test picture.
      EXPECT_GE(d.mean, 0);
      EXPECT_LE(d.mean, 2.2) << c.w << " x " << c.h;
    }
  }
  // Half turns and three-quarter turns undo each other as well.
  const Bytes jpeg = MakePicture(48, 32, 96, u"image/jpeg");
  auto first = Decode(jpeg.data(), (DWORD)jpeg.size());
  Picture p(4, 6000, 4000);
  ASSERT_TRUE(p.LoadFromMemory(jpeg.data(), (DWORD)jpeg.size()));
  p.SetExtension(".jpeg");
  for (int type :
       {Gdiplus::Rotate180FlipNone, Gdiplus::Rotate270FlipNone, Gdiplus::Rotate90FlipNone, Gdiplus::Rotate180FlipNone})
    ASSERT_TRUE(p.RotateFlip(type)) << type;
  auto back = Decode(p.GetData(), p.GetDataSize());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(DifferenceOf(*first, *back).most, 0);
}

// An icon file holding one PNG image.
Bytes MakeIco(const Bytes& png, int w, int h) {
  // A 6-byte header (reserved, type 1 for an icon, one image) is followed by a 16-byte directory
  // entry, and the PNG data starts right behind them at offset 6 + 16 = 22. Width and height are
  // single bytes in which 0 stands for 256, so larger images do not fit this layout.
  Bytes b;
  PutU16(b, 0);
  PutU16(b, 1);
  PutU16(b, 1);
  b.push_back(BYTE(w));
  b.push_back(BYTE(h));
  b.push_back(0);
  b.push_back(0);
  PutU16(b, 1);
  PutU16(b, 32);
  PutU32(b, (DWORD)png.size());
  PutU32(b, 22);
  b.insert(b.end(), png.begin(), png.end());
  return b;
}

// Every kind of file the picture dialog offers is kept byte for byte by the stored chunk and
// decodes again when the document is read.
TEST_F(PictureTest, EveryFormatOfTheOpenDialogRoundTripsThroughTheStoredChunk) {
  const Bytes bmp = MakePicture(40, 20, 96, u"image/bmp");
  const Bytes jpeg = MakePicture(40, 20, 96, u"image/jpeg");
  const Bytes tiff = MakePicture(40, 20, 96, u"image/tiff");
  const struct {
    // The name matters for its extension, which is stored with the bytes. BMP, JPEG and TIFF data
    // appear under two extensions each, to show that the spelling survives unchanged.
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"a.BMP", bmp},
      {"a.dib", bmp},
      {"a.WMF", MakeWmf()},
      {"a.emf", MakeEmf()},
      {"a.jpg", jpeg},
      {"a.JPEG", jpeg},
      {"a.gif", MakePicture(40, 20, 96, u"image/gif")},
      {"a.png", MakePicture(40, 20, 96)},
      {"a.TIF", tiff},
      {"a.tiff", tiff},
      {"a.ico", MakeIco(MakePicture(32, 32, 96), 32, 32)},
  };
  // Each picture goes from file to object to stored document and into a second object. The second
  // must agree with the source bytes and with the first object's image size and frame.
  for (const auto& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.name;
    const std::string path = TempDir() + "/" + c.name;
    WriteFile(path, c.bytes);
    Picture p(4, 6000, 4000);
    ASSERT_TRUE(p.LoadFromFile(path.c_str())) << c.name;
    ASSERT_NE(p.GetImage(), nullptr) << c.name;
    CMemFile f;
    p.Save(&f);
    f.SeekToBegin();
    Picture q;
    g_bUnknownContent = 0;
    q.Load(&f);
    EXPECT_EQ(g_bUnknownContent, 0) << c.name;
    EXPECT_EQ(DataOf(q), c.bytes) << c.name;
    EXPECT_STREQ((LPCSTR)q.GetExtension(), std::strrchr(c.name, '.')) << c.name;
    ASSERT_NE(q.GetImage(), nullptr) << c.name;
    EXPECT_EQ(q.GetImage()->GetWidth(), p.GetImage()->GetWidth()) << c.name;
    EXPECT_EQ(q.GetImage()->GetHeight(), p.GetImage()->GetHeight()) << c.name;
    EXPECT_TRUE(SameCorners(q, p.m_nWidth, p.m_nHeight)) << c.name;
  }
}

// ---- Drawing ----

class PictureDrawTest : public PictureTest {
 protected:
  // A 100 x 50 pixel picture (2645 x 1322, 212 x 106 canvas pixels) at canvas (100, 100).
  void SetUp() override {
    PictureTest::SetUp();
    // The engine draws at 0.08 pixels a unit, shifted by 20: 1000 x 0.08 + 20 = 100 for the
    // corner, and 2645 x 0.08 = 211.6 puts the right edge at about 312.
    const Bytes png = MakePicture(100, 50, 96);
    ASSERT_TRUE(m_pic.LoadFromMemory(png.data(), (DWORD)png.size()));
    m_engine.Place(&m_pic, 1000, 1000);
  }
  void Render(uitest::KitCanvas& canvas) {
    // The Graphics is destroyed on return, so callers can read the canvas straight away.
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    m_pic.Render(&g);
  }
  // Must stay in front of m_pic: members are destroyed in reverse order, so the picture goes
  // before the engine it was placed in.
  CGeomTestEngine m_engine{0.08, 20, 20};
  Picture m_pic;
};

TEST_F(PictureDrawTest, TheImageFillsTheFrameMirroredByTheFlags) {
  // Canvas frame: (100, 100) to (312, 206); the green corner is 21 pixels square.
  struct Case {
    // The probes follow the reflection about the frame's middle: green at x 108 moves to 100 + 312
    // - 108 = 304, and at y 108 to 100 + 206 - 108 = 198. Red and blue are large areas, so their
    // points are merely chosen well inside them.
    BOOL mx, my;
    const char* sheet;
    CPoint green, red, blue;
  } cases[] = {
      {FALSE, FALSE, "picture_plain.png", {108, 108}, {140, 180}, {280, 150}},
      {TRUE, FALSE, "picture_mirror_x.png", {304, 108}, {280, 180}, {130, 150}},
      {FALSE, TRUE, "picture_mirror_y.png", {108, 198}, {140, 120}, {280, 150}},
      {TRUE, TRUE, "picture_mirror_xy.png", {304, 198}, {280, 120}, {130, 150}},
  };
  for (const Case& c : cases) {
    m_pic.SetMirrorHorizontally(c.mx);
    m_pic.SetMirrorVertically(c.my);
    uitest::KitCanvas canvas(340, 240, WHITE);
    Render(canvas);
    canvas.Save(c.sheet);
    const CRect ink = canvas.Ink();
    EXPECT_NEAR(ink.left, 100, 1) << c.sheet;
    EXPECT_NEAR(ink.top, 100, 1) << c.sheet;
    EXPECT_NEAR(ink.right, 312, 1) << c.sheet;
    EXPECT_NEAR(ink.bottom, 206, 1) << c.sheet;
    EXPECT_TRUE(uitest::Near(canvas.At(c.green.x, c.green.y), RGB(0, 255, 0), 40)) << c.sheet;
    EXPECT_TRUE(uitest::Near(canvas.At(c.red.x, c.red.y), RGB(255, 0, 0), 40)) << c.sheet;
    EXPECT_TRUE(uitest::Near(canvas.At(c.blue.x, c.blue.y), RGB(0, 0, 255), 40)) << c.sheet;
  }
}

// The comparison with the mirrored drawing guards the test itself: if the flag had no effect, the
// first and last drawings would match without proving anything.
TEST_F(PictureDrawTest, MirroringTwiceRestoresTheFirstDrawing) {
  uitest::KitCanvas first(340, 240, WHITE), mirrored(340, 240, WHITE), again(340, 240, WHITE);
  Render(first);
  m_pic.SetMirrorHorizontally(!m_pic.IsMirroredHorizontally());
  Render(mirrored);
  m_pic.SetMirrorHorizontally(!m_pic.IsMirroredHorizontally());
  Render(again);
  EXPECT_FALSE(first.SameAs(mirrored));
  EXPECT_TRUE(first.SameAs(again));
}

TEST_F(PictureDrawTest, FrameOnlyWithoutBytesOrWhileDragging) {
  // Style colours are ARGB, so 0xFF2040C0 is the opaque form of RGB(0x20, 0x40, 0xC0) below. The
  // width of 25 units comes to 25 x 0.08 = 2 canvas pixels.
  m_pic.m_LineStyle.m_crColor = 0xFF2040C0;
  m_pic.m_LineStyle.m_nWidth = 25;
  m_pic.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  m_pic.m_FillStyle.m_crColor = 0xFFFFF0A0;
  const COLORREF fill = RGB(0xFF, 0xF0, 0xA0), line = RGB(0x20, 0x40, 0xC0);

  // With bytes: the image and no outline.
  uitest::KitCanvas withData(340, 240, WHITE);
  Render(withData);
  EXPECT_EQ(withData.Count(line), 0);
  EXPECT_EQ(withData.Count(fill), 0);

  // While drag feedback is drawn: the frame in the feedback colour, no image.
  g_bDragFeedback = 1;
  uitest::KitCanvas dragging(340, 240, WHITE);
  {
    Gdiplus::Graphics g(dragging.dc.GetSafeHdc());
    const POINT pts[4] = {{100, 100}, {312, 100}, {312, 206}, {100, 206}};
    // Draw takes canvas points directly, so the frame is given here in pixels and not in the
    // object's units.
    m_pic.Draw(&g, pts);
  }
  g_bDragFeedback = 0;
  const COLORREF feedback = RGB(0x66, 0x66, 0xCC);
  // The outline of a 212 x 106 frame is about 2 x (212 + 106) = 636 pixels long, so 400 asks for
  // most of it. The white centre checked below shows that the solid fill is left out as well.
  EXPECT_GT(dragging.Count(feedback), 400);
  EXPECT_EQ(dragging.Count(RGB(255, 0, 0)), 0);
  EXPECT_EQ(dragging.InkOutside(CRect(99, 99, 314, 208)), 0);
  EXPECT_EQ(dragging.At(200, 150), WHITE);

  // Without bytes: the frame, filled and outlined.
  Picture empty(4, 2645, 1322);
  m_engine.Place(&empty, 1000, 1000);
  empty.m_LineStyle = m_pic.m_LineStyle;
  empty.m_FillStyle = m_pic.m_FillStyle;
  uitest::KitCanvas frame(340, 240, WHITE);
  {
    Gdiplus::Graphics g(frame.dc.GetSafeHdc());
    empty.Render(&g);
  }
  frame.Save("picture_no_data.png");
  EXPECT_TRUE(uitest::Near(frame.At(200, 150), fill, 2));
  // The two-pixel line straddles the frame's edge, and rounding decides which neighbouring pixel
  // carries the full colour, so either one is accepted.
  EXPECT_TRUE(uitest::Near(frame.At(100, 150), line, 8) || uitest::Near(frame.At(101, 150), line, 8));
  EXPECT_TRUE(uitest::Near(frame.At(206, 100), line, 8) || uitest::Near(frame.At(206, 101), line, 8));
}

}  // namespace

}  // namespace picture_test
