// Drawing style records: stored forms, old-version conversions, extensions, damaged records,
// dash patterns and arrow-head drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "model/chunk.h"
#include "model/drawobject.h"
#include "model/styles.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

namespace styles_test {

namespace {

using Bytes = std::vector<BYTE>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes U16(WORD v) { return {(BYTE)v, (BYTE)(v >> 8)}; }
Bytes U32(DWORD v) { return {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)}; }

template <class T>
Bytes Stored(const T& record) {
  CMemFile f;
  record.Write(&f);
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// Reads a record from bytes at a file version; the stream must be consumed exactly.
template <class T>
T ReadAt(const Bytes& bytes, LONG nVersion) {
  const LONG nSaved = g_nFileVersion;
  g_nFileVersion = nVersion;
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  T record;
  record.Read(&f);
  EXPECT_EQ(f.GetPosition(), f.GetLength());
  g_nFileVersion = nSaved;
  return record;
}

int FileErrorCause(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CFileException* e) {
    int n = e->m_cause;
    e->Delete();
    return n;
  }
  return -1;
}

class StylesTest : public ::testing::Test {
 protected:
  void SetUp() override { g_nFileVersion = 5450902; }
};

TEST_F(StylesTest, DefaultRecordsStoreTheirExactBytes) {
  EXPECT_EQ(Stored(tagLineStyle()),
            (Bytes{0, 0, 0, 0, 0, 0, 0, 0xFF, 0x19, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Stored(tagFillStyle()), (U32(0xFF000000) + U32(0xFFFFFFFF) + U32(0) + U16(0) + Bytes{0, 0} + U16(0)));
  EXPECT_EQ(Stored(tagArrowStyle()), (Bytes{0} + U16(300) + U16(300) + U32(0xFF000000) + U32(0) + U16(0)));
  EXPECT_EQ(Stored(tagLineArrowStyle()), (Bytes{0, 0} + U16(300) + U16(300) + U16(300) + U16(300) +
                                             U32(0xFF000000) + U32(0xFF000000) + U32(0) + U32(0) + U16(0)));
  EXPECT_EQ(Stored(tagLineStyle()).size(), 18u);
  EXPECT_EQ(Stored(tagFillStyle()).size(), 18u);
  EXPECT_EQ(Stored(tagArrowStyle()).size(), 15u);
  EXPECT_EQ(Stored(tagLineArrowStyle()).size(), 28u);
}

TEST_F(StylesTest, EveryFieldSurvivesARoundTripAndCounts) {
  tagLineStyle line;
  line.m_nDash = 0x32220000;
  line.m_crColor = 0x80102030;
  line.m_nWidth = 75;
  line.m_wReserved1 = 7;
  line.m_nCap = 2;
  line.m_nJoin = 1;
  line.m_wReserved2 = 9;
  tagLineStyle line2 = ReadAt<tagLineStyle>(Stored(line), 5450902);
  EXPECT_TRUE(line2.IsEqual(line));
  line2.m_wReserved2 = 8;  // reserved fields are compared too
  EXPECT_FALSE(line2.IsEqual(line));

  tagFillStyle fill;
  fill.m_crColor = 0xFF00FF00;
  fill.m_crBackColor = 0x7F0000FF;
  fill.m_dwReserved = 0x12345678;
  fill.m_nPattern = 5;
  fill.m_nHatch = 52;
  fill.m_nKind = FILL_KIND_HATCH;
  tagFillStyle fill2 = ReadAt<tagFillStyle>(Stored(fill), 5450902);
  EXPECT_TRUE(fill2.IsEqual(fill));
  fill2.m_dwReserved = 0;
  EXPECT_FALSE(fill2.IsEqual(fill));

  tagArrowStyle arrow;
  arrow.m_nShape = ARROW_DIAMOND;
  arrow.m_nLength = 450;
  arrow.m_nWidth = 150;
  arrow.m_crColor = 0xFFABCDEF;
  arrow.m_nDash = 3;
  EXPECT_TRUE(ReadAt<tagArrowStyle>(Stored(arrow), 5450902).IsEqual(arrow));

  tagLineArrowStyle la;
  la.m_nStartShape = ARROW_TRIANGLE;
  la.m_nEndShape = ARROW_CIRCLE;
  la.m_nStartLength = 1;
  la.m_nEndLength = 2;
  la.m_nStartWidth = 3;
  la.m_nEndWidth = 4;
  la.m_crStartColor = 0xFF010203;
  la.m_crEndColor = 0xFF040506;
  la.m_nStartDash = 1;
  la.m_nEndDash = 0x93330000;
  EXPECT_TRUE(ReadAt<tagLineArrowStyle>(Stored(la), 5450902).IsEqual(la));
  EXPECT_EQ(g_bUnknownContent, 0);
}

// Which colours are converted at which version, per record kind.
TEST_F(StylesTest, OldColoursAreConvertedOnlyInTheirVersionRange) {
  const DWORD kOld = 0x00332211, kNew = 0xFF112233;
  struct Case {
    LONG version;
    bool lineConverted;  // line, arrow and line-arrow colours
    bool fillConverted;  // both fill colours
  } cases[] = {
      {0, false, false},       {1, false, true},        {5000000, false, true},
      {5000001, true, true},   {5040999, true, true},   {5041000, false, false},
      {5450902, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    const DWORD lineColor = c.lineConverted ? kNew : kOld;
    const DWORD fillColor = c.fillConverted ? kNew : kOld;

    tagLineStyle line;
    line.m_crColor = kOld;
    EXPECT_EQ(ReadAt<tagLineStyle>(Stored(line), c.version).m_crColor, lineColor);

    tagArrowStyle arrow;
    arrow.m_crColor = kOld;
    EXPECT_EQ(ReadAt<tagArrowStyle>(Stored(arrow), c.version).m_crColor, lineColor);

    tagLineArrowStyle la;
    la.m_crStartColor = kOld;
    la.m_crEndColor = kOld;
    tagLineArrowStyle la2 = ReadAt<tagLineArrowStyle>(Stored(la), c.version);
    EXPECT_EQ(la2.m_crStartColor, lineColor);
    EXPECT_EQ(la2.m_crEndColor, lineColor);

    tagFillStyle fill;
    fill.m_crColor = kOld;
    fill.m_crBackColor = kOld;
    tagFillStyle fill2 = ReadAt<tagFillStyle>(Stored(fill), c.version);
    EXPECT_EQ(fill2.m_crColor, fillColor);
    EXPECT_EQ(fill2.m_crBackColor, fillColor);
  }
}

TEST_F(StylesTest, LegacyFillPatternsBecomeHatchStyles) {
  struct Case {
    LONG version;
    WORD pattern;
    BYTE expectedHatch;
    WORD expectedPattern;
  } cases[] = {
      {5040000, 101, 32, 0}, {5040000, 100, 32, 0}, {5040000, 102, 35, 0}, {5040000, 60, 47, 0},
      {5040000, 7, 7, 0},    {5040000, 52, 52, 0},  {5040000, 53, 47, 0},  {5041000, 101, 9, 101},
      {4000000, 101, 9, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    SCOPED_TRACE(c.version);
    tagFillStyle fill;
    fill.m_nPattern = c.pattern;
    fill.m_nHatch = 9;
    fill.m_nKind = FILL_KIND_HATCH;
    tagFillStyle read = ReadAt<tagFillStyle>(Stored(fill), c.version);
    EXPECT_EQ(read.m_nHatch, c.expectedHatch);
    EXPECT_EQ(read.m_nPattern, c.expectedPattern);
    EXPECT_EQ(read.m_nKind, FILL_KIND_HATCH);
  }
}

TEST_F(StylesTest, TaggedFieldOfANewerVersionIsSkippedAndFlagged) {
  tagLineStyle line;
  line.m_nWidth = 100;
  Bytes bytes = Stored(line);
  bytes.resize(bytes.size() - 2);  // drop the end tag
  bytes = bytes + U16(77) + U32(3) + Bytes{1, 2, 3} + U16(0) + Bytes{0xEE};
  const LONG nSaved = g_nFileVersion;
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  tagLineStyle read;
  read.Read(&f);
  g_nFileVersion = nSaved;
  EXPECT_TRUE(read.IsEqual(line));
  EXPECT_EQ(g_bUnknownContent, 1);
  EXPECT_EQ(f.GetPosition(), bytes.size() - 1);  // right after the record
}

// A record cut short inside its chunk raises the damaged-file error instead of taking the
// bytes of whatever follows.
TEST_F(StylesTest, RecordRunningPastItsChunkRaisesDamaged) {
  Bytes line = Stored(tagLineStyle());
  Bytes payload(line.begin(), line.begin() + 6);
  Bytes bytes = U16(5) + U32((DWORD)payload.size()) + payload + U16(9) + U32(20) + Bytes(20, 0x11) + U16(0);
  CMemFile f;
  f.Write(bytes.data(), (UINT)bytes.size());
  f.SeekToBegin();
  int nCause = FileErrorCause([&] {
    CChunkReader reader;
    reader.Reset();
    WORD tag;
    DWORD len;
    while (reader.NextChunk(&f, tag, len)) {
      tagLineStyle s;
      s.Read(&f);
    }
  });
  EXPECT_EQ(nCause, FILE_ERROR_DAMAGED);

  // A stream that ends inside the record.
  CMemFile g;
  g.Write(line.data(), 10);
  g.SeekToBegin();
  EXPECT_EQ(FileErrorCause([&] {
              tagFillStyle s;
              s.Read(&g);
            }),
            FILE_ERROR_DAMAGED);
}

TEST(DashPattern, NibblesUpToTheLastNonZeroOne) {
  struct Case {
    DWORD code;
    std::vector<float> pattern;
  } cases[] = {
      {0, {}},
      {5, {}},
      {6, {}},
      {0x12000000, {1, 2}},
      {0x93330000, {9, 3, 3, 3}},
      {0x32220000, {3, 2, 2, 2}},
      {0x32121212, {3, 2, 1, 2, 1, 2, 1, 2}},
      {0x30020000, {3, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    float p[8];
    int n = GetDashPattern(c.code, p);
    EXPECT_EQ(std::vector<float>(p, p + n), c.pattern) << std::hex << c.code;
  }
}

// The line list's pens: every pattern code of the table unpacks to its nibbles times the
// scale, and agrees with the drawing context's decoding; the predefined codes give nothing and
// leave the array as it was.
TEST(DashPattern, UnpackGivesTheTablesPatternsScaled) {
  for (DWORD code : g_LineDashCodes) {
    DWORD lengths[8];
    std::fill(lengths, lengths + 8, 77u);
    const int n = UnpackDashPattern(code, lengths, 2);
    float pattern[8];
    const int nPattern = GetDashPattern(code, pattern);
    if (code < 0x10000000u) {
      EXPECT_EQ(n, 0) << code;
      EXPECT_EQ(std::vector<DWORD>(lengths, lengths + 8), std::vector<DWORD>(8, 77u));
      continue;
    }
    ASSERT_EQ(n, nPattern) << std::hex << code;
    for (int i = 0; i < n; ++i) EXPECT_EQ(lengths[i], (DWORD)pattern[i] * 2) << std::hex << code << " " << i;
  }
  DWORD lengths[8] = {};
  ASSERT_EQ(UnpackDashPattern(0x32120000, lengths, 1), 4);
  EXPECT_EQ(std::vector<DWORD>(lengths, lengths + 4), (std::vector<DWORD>{3, 2, 1, 2}));
  EXPECT_EQ(UnpackDashPattern(0x93330000, lengths, 3), 4);
  EXPECT_EQ(std::vector<DWORD>(lengths, lengths + 4), (std::vector<DWORD>{27, 9, 9, 9}));
  // Codes between the predefined styles and the pattern codes are no pattern to the list.
  EXPECT_EQ(UnpackDashPattern(0x0FFFFFFF, lengths, 1), 0);
}

TEST(DashPattern, PickListsHoldTheLineChoices) {
  EXPECT_EQ(g_LineDashCodes[0], 5u);
  EXPECT_EQ(g_LineDashCodes[12], 0x32220000u);
  EXPECT_EQ(g_LineDashCodes[11], g_LineDashCodes[15]);
  EXPECT_EQ(g_LineDashCodes[22], 0x93330000u);
  EXPECT_EQ(g_LineWidths[0], 25);
  EXPECT_EQ(g_LineWidths[16], 600);
}

// Stand-in engine: one pixel per 0.1 mm.
class TenthEngine : public CDrawObject {
 public:
  TenthEngine() : CDrawObject(0, 0) {}
  int GetObjectType() const override { return 1; }
  BOOL IsDocumentEngine() const override { return TRUE; }
  int HimetricToPixels(int n) const override { return n / 10; }
};

class ArrowDrawing : public ::testing::Test {
 protected:
  ArrowDrawing() : m_bmp(200, 100, PixelFormat32bppARGB), m_g(&m_bmp) {}
  ARGB At(int x, int y) {
    Gdiplus::Color c;
    m_bmp.GetPixel(x, y, &c);
    return c.GetValue();
  }
  Gdiplus::Bitmap m_bmp;
  Gdiplus::Graphics m_g;
  TenthEngine m_engine;
};

constexpr ARGB kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

// Start: triangle of length 300 (30 px), the line starts 30 px in. End: circle of width 200
// (L = W = 10 px), the line ends 5 px before the tip and the disc spans 20 px back.
TEST_F(ArrowDrawing, LineIsShortenedUnderItsHeads) {
  tagLineArrowStyle la;
  la.m_nStartShape = ARROW_TRIANGLE;
  la.m_crStartColor = kBlue;
  la.m_nEndShape = ARROW_CIRCLE;
  la.m_nEndWidth = 200;
  la.m_crEndColor = kGreen;
  Gdiplus::Pen pen(Gdiplus::Color(kRed), 3.0f);
  la.DrawLine(&m_g, &pen, 20, 50, 180, 50, &m_engine);

  EXPECT_EQ(At(100, 50), kRed);      // the line
  EXPECT_EQ(At(40, 50), kBlue);      // inside the triangle, which covers the line's start
  EXPECT_EQ(At(48, 40), kBlue);      // the triangle is 15 px wide on each side at its base
  EXPECT_EQ(At(48, 30) >> 24, 0u);   // and no wider
  EXPECT_EQ(At(165, 50), kGreen);    // the disc from x 160 to 180
  EXPECT_EQ(At(170, 42), kGreen);
  EXPECT_EQ(At(156, 50), kRed);      // the line continues up to the disc
  EXPECT_EQ(At(185, 50) >> 24, 0u);  // nothing beyond the tip
  EXPECT_EQ(At(10, 50) >> 24, 0u);
}

TEST_F(ArrowDrawing, OpenHeadWithoutAPenDrawsNoStrokes) {
  tagLineArrowStyle la;
  la.m_nStartShape = ARROW_OPEN;
  la.m_crStartColor = kBlue;
  la.m_nEndShape = ARROW_TRIANGLE;
  la.m_crEndColor = kGreen;
  la.DrawLine(&m_g, nullptr, 20, 50, 180, 50, &m_engine);
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 100; ++y) ASSERT_EQ(At(x, y) >> 24, 0u) << x << "," << y;
  EXPECT_EQ(At(170, 50), kGreen);  // the filled head is drawn all the same
}

TEST_F(ArrowDrawing, OpenHeadWithAPenDrawsTwoStrokesInTheHeadColour) {
  tagLineArrowStyle la;
  la.m_nStartShape = ARROW_OPEN;  // strokes (50, 35)-(20, 50) and (50, 65)-(20, 50)
  la.m_crStartColor = kBlue;
  Gdiplus::Pen pen(Gdiplus::Color(kRed), 3.0f);
  la.DrawLine(&m_g, &pen, 20, 50, 180, 50, &m_engine);
  EXPECT_EQ(At(36, 42), kBlue);
  EXPECT_EQ(At(36, 57), kBlue);
  EXPECT_EQ(At(36, 50), kRed);       // the line is not shortened under an open head
  EXPECT_EQ(At(45, 50), kRed);
  EXPECT_EQ(At(52, 30) >> 24, 0u);
}

TEST_F(ArrowDrawing, HeadPointsAlongItsDirectionAndRestoresTheTransform) {
  // A vertical line seen from the tip (100, 20) towards (100, 90): direction -pi/2.
  tagArrowStyle arrow;
  arrow.m_nShape = ARROW_DIAMOND;
  arrow.m_nLength = 400;  // 40 px
  arrow.m_nWidth = 200;   // half width 10 px
  arrow.Draw(&m_g, 100, 20, -M_PI / 2, 25, kBlue, &m_engine);
  EXPECT_EQ(At(100, 40), kBlue);    // the diamond's centre, 20 px below the tip
  EXPECT_EQ(At(106, 40), kBlue);
  EXPECT_EQ(At(100, 64) >> 24, 0u);  // it ends 40 px below the tip
  EXPECT_EQ(At(120, 20) >> 24, 0u);  // and does not point sideways
  Gdiplus::Matrix m;
  m_g.GetTransform(&m);
  EXPECT_TRUE(m.IsIdentity());
}

}  // namespace

}  // namespace styles_test
