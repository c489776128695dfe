// The stroke-order character: the stroke-order file's helpers over temporary program and
// user folders, the grouping of glyph contours into strokes (holes go with the outer contour
// that encloses them), the object's chunk, its animation steps and its pictures at rest and
// in the middle of an animation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/paint.h"
#include "engine/pelmoraview.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/typetable.h"
#include "objects/formula/fontstroke.h"
#include "objects/formula/strokefile.h"
#include "objects/formula/strokeoutline.h"
#include "objects/formula/strokeoutlinefile.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/app/wnd.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/objects/formula/stroke_testfolders.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"

class CPelmora;

namespace fontstroke_test {

namespace fs = std::filesystem;
using stroketest::Record;
using stroketest::StrokeFolders;
using stroketest::WriteStrokeFile;

constexpr COLORREF WHITE = RGB(255, 255, 255);

Record Reversed(int n) {
  Record r;
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) r[k] = k < n ? n - 1 - k : k;
  return r;
}

// ---- The helpers ----

TEST(StrokeFileTest, WordsUnpackToBase30Digits) {
  struct Case {
    DWORD nWord;
    std::array<int, 6> codes;
  };
  const Case cases[] = {
      {729000000u - 1, {29, 29, 29, 29, 29, 29}},  // 30^6 - 1
      {0, {0, 0, 0, 0, 0, 0}},
      {31, {1, 1, 0, 0, 0, 0}},
      {5 + 4 * 30 + 3 * 900 + 2 * 27000 + 1 * 810000, {5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    int codes[6] = {-1, -1, -1, -1, -1, -1};
    UnpackStrokeWord(c.nWord, codes);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(codes[k], c.codes[k]) << c.nWord << " digit " << k;
    EXPECT_EQ(PackStrokeWord(codes), c.nWord);
  }
}

TEST(StrokeFileTest, CharactersAndRecordIndexes) {
  struct Case {
    const char* pszChar;
    int nIndex;
  };
  const Case cases[] = {
      {"啊", 0},                    // 0xB0A1
      {"\xF7\xFE", 6767},           // the last position
      {"\xD7\xFA", 3755},           // a position without a character
      {"永", (0xD3 - 0xB0) * 94 + (0xC0 - 0xA1)},
      {"ab", ((0x61 - 0xB0) & 0xFF) * 94 + ((0x62 - 0xA1) & 0xFF)},  // byte by byte modulo 256
  };
  for (const Case& c : cases) EXPECT_EQ(CharToStrokeIndex(CString(c.pszChar)), c.nIndex) << c.pszChar;
  EXPECT_EQ(StrokeIndexToChar(3755), CString("\xD7\xFA"));
  for (int i = 0; i < STROKE_RECORD_COUNT; ++i) ASSERT_EQ(CharToStrokeIndex(StrokeIndexToChar(i)), i) << i;
  // Half a character is the string class's invalid-argument error.
  bool bThrown = false;
  try {
    CharToStrokeIndex(CString("\xB0"));
  } catch (CInvalidArgException* e) {
    e->Delete();
    bThrown = true;
  }
  EXPECT_TRUE(bThrown);
}

TEST(StrokeFileTest, ReadsTheRecordOfTheCharacter) {
  StrokeFolders folders;
  Record codes;
  codes.fill(-7);
  // No file anywhere: the array stays as it was.
  EXPECT_FALSE(ReadStrokeCodes(CString("永"), codes.data()));
  for (int v : codes) EXPECT_EQ(v, -7);

  const int nYong = CharToStrokeIndex(CString("永"));
  WriteStrokeFile(folders.ProgramFile(), 4000, {{0, Reversed(8)}, {nYong, Reversed(5)}});
  struct Case {
    const char* pszChar;
    Record expected;
  };
  Record zeros{};
  Record identity;
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) identity[k] = k;
  const Case cases[] = {
      {"啊", Reversed(8)},
      {"永", Reversed(5)},
      {"阿", identity},
      {"\xF7\xFE", zeros},  // past the file's end
      {"ab", zeros},        // an index far past it
  };
  for (const Case& c : cases) {
    codes.fill(-7);
    EXPECT_TRUE(ReadStrokeCodes(CString(c.pszChar), codes.data()));
    EXPECT_EQ(codes, c.expected) << c.pszChar;
  }
  // A file cut inside a record: the words it still holds count, the rest are 0.
  fs::resize_file(folders.ProgramFile(), (uintmax_t)nYong * STROKE_RECORD_SIZE + 8);
  codes.fill(-7);
  EXPECT_TRUE(ReadStrokeCodes(CString("永"), codes.data()));
  Record cut{};
  for (int k = 0; k < 12; ++k) cut[k] = Reversed(5)[k];
  EXPECT_EQ(codes, cut);

  // The user's own copy is read instead of the program folder's.
  WriteStrokeFile(folders.UserFile(), 10, {{0, Reversed(3)}});
  {
    // The file, behind the harness's byte choosing a file (odd) and the character "啊",
    // seeds fuzz_font_stroke.
    std::ifstream in(folders.UserFile(), std::ios::binary);
    std::vector<BYTE> seed{1, 0xB0, 0xA1};
    seed.insert(seed.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    testsupport::KeepFuzzSeed("fuzz_font_stroke_seeds", "file_a", seed);
  }
  EXPECT_EQ(GetStrokeFileForReading(), CString(folders.UserFile().string().c_str()));
  EXPECT_TRUE(ReadStrokeCodes(CString("啊"), codes.data()));
  EXPECT_EQ(codes, Reversed(3));
}

TEST(StrokeFileTest, WritesTheRecordWhereReadsFindIt) {
  const int nYong = CharToStrokeIndex(CString("永"));
  enum Where { NONE, PROGRAM, USER };
  struct Case {
    const char* pszWhat;
    bool bProgram, bUser, bProgramReadOnly;
    BOOL bWritten;
    Where written;
  };
  const Case cases[] = {
      {"no file anywhere", false, false, false, FALSE, NONE},
      {"the program folder's file", true, false, false, TRUE, PROGRAM},
      {"the user's copy first", true, true, false, TRUE, USER},
      {"a read-only program file is copied for the user", true, false, true, TRUE, USER},
  };
  for (const Case& c : cases) {
    StrokeFolders folders;
    if (c.bProgram) WriteStrokeFile(folders.ProgramFile(), 4000, {});
    if (c.bUser) WriteStrokeFile(folders.UserFile(), 4000, {});
    if (c.bProgramReadOnly) fs::permissions(folders.ProgramFile(), fs::perms::owner_read | fs::perms::group_read);
    const Record order = Reversed(5);
    EXPECT_EQ(WriteStrokeCodes(CString("永"), order.data()), c.bWritten) << c.pszWhat;
    Record codes;
    codes.fill(-7);
    ReadStrokeCodes(CString("永"), codes.data());
    if (c.written != NONE) {
      EXPECT_EQ(codes, order) << c.pszWhat;
    }
    // The other file keeps its identity record; no file is made where none was.
    Record identity;
    for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) identity[k] = k;
    const fs::path other = c.written == USER ? folders.ProgramFile() : folders.UserFile();
    if (fs::exists(other)) {
      std::ifstream in(other, std::ios::binary);
      in.seekg((std::streamoff)nYong * STROKE_RECORD_SIZE);
      BYTE b[STROKE_RECORD_SIZE] = {};
      in.read((char*)b, sizeof b);
      Record stored;
      for (int w = 0; w < STROKE_RECORD_WORDS; ++w)
        UnpackStrokeWord((DWORD)b[4 * w] | ((DWORD)b[4 * w + 1] << 8) | ((DWORD)b[4 * w + 2] << 16) |
                             ((DWORD)b[4 * w + 3] << 24),
                         stored.data() + 6 * w);
      EXPECT_EQ(stored, identity) << c.pszWhat;
    }
    EXPECT_EQ(fs::exists(folders.ProgramFile()), c.bProgram) << c.pszWhat;
    EXPECT_EQ(fs::exists(folders.UserFile()), c.bUser || c.bProgramReadOnly) << c.pszWhat;
    if (c.bProgramReadOnly) fs::permissions(folders.ProgramFile(), fs::perms::owner_all);
  }
}

// ---- Contours and strokes ----

// A native outline written by hand: polygon headers and records with 16.16 points.
class OutlineWriter {
 public:
  void BeginContour(double x, double y) {
    m_nStart = m_bytes.size();
    U32(0);
    U32(TT_POLYGON_TYPE);
    Fixed(x);
    Fixed(y);
  }
  void Record(WORD nType, const std::vector<std::pair<double, double>>& points) {
    U16(nType);
    U16((WORD)points.size());
    for (const auto& p : points) {
      Fixed(p.first);
      Fixed(p.second);
    }
  }
  void EndContour() {
    const DWORD cb = (DWORD)(m_bytes.size() - m_nStart);
    for (int b = 0; b < 4; ++b) m_bytes[m_nStart + b] = (BYTE)(cb >> (8 * b));
  }
  // A square as one line record, counter-clockwise (y up) or clockwise.
  void Square(double x0, double y0, double x1, double y1, bool bClockwise) {
    BeginContour(x0, y0);
    if (bClockwise)
      Record(TT_PRIM_LINE, {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}});
    else
      Record(TT_PRIM_LINE, {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}});
    EndContour();
  }
  std::vector<BYTE> m_bytes;

 private:
  void U16(WORD v) {
    m_bytes.push_back((BYTE)v);
    m_bytes.push_back((BYTE)(v >> 8));
  }
  void U32(DWORD v) {
    for (int b = 0; b < 4; ++b) m_bytes.push_back((BYTE)(v >> (8 * b)));
  }
  void Fixed(double d) { U32((DWORD)(LONG)std::lround(d * 65536)); }
  size_t m_nStart = 0;
};

TEST(StrokeOutlineTest, HolesGoWithTheOuterContourThatEnclosesThem) {
  // Outer contours clockwise (as the face draws them), counters counter-clockwise.
  OutlineWriter w;
  w.Square(0, 0, 100, 100, true);    // 0: a frame like 口 ...
  w.Square(20, 20, 80, 80, false);   // 1: ... and its counter
  w.Square(40, 40, 60, 60, true);    // 2: a block inside the counter, like the middle of 回
  w.Square(45, 45, 55, 55, false);   // 3: and its own counter
  w.Square(200, 0, 220, 100, true);  // 4: a stroke beside them
  w.Square(300, 0, 320, 20, false);  // 5: a contour of the other winding inside nothing
  CStrokeOutline outline;
  ASSERT_TRUE(outline.Parse(w.m_bytes.data(), (DWORD)w.m_bytes.size()));
  ASSERT_EQ(outline.GetContourCount(), 6);
  struct Expected {
    int nOuter;
    std::vector<int> holes;
  };
  const Expected expected[] = {{0, {1}}, {2, {3}}, {4, {}}, {5, {}}};
  ASSERT_EQ(outline.GetStrokeCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(outline.GetStroke(i).nOuter, expected[i].nOuter) << i;
    EXPECT_EQ(outline.GetStroke(i).holes, expected[i].holes) << i;
  }
  // The frame filled as one path keeps its counter open.
  uitest::KitCanvas canvas(120, 120, WHITE);
  {
    Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
    Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    outline.AddStrokeToPath(0, path, 10, 110);
    g.FillPath(&black, &path);
  }
  EXPECT_EQ(canvas.At(20, 60), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(60, 60), WHITE);
}

TEST(StrokeOutlineTest, SplinesAreDecodedAsTrueTypeBSplines) {
  // One contour: a line up, then a spline of three off-curve points and its end, which
  // makes three quadratic pieces meeting at the midpoints of the off-curve points.
  OutlineWriter w;
  w.BeginContour(0, 0);
  w.Record(TT_PRIM_LINE, {{0, 60}});
  w.Record(TT_PRIM_QSPLINE, {{0, 90}, {30, 90}, {60, 90}, {60, 60}});
  w.Record(TT_PRIM_CSPLINE, {{60, 30}, {30, 0}, {0, 0}});
  w.EndContour();
  CStrokeOutline outline;
  ASSERT_TRUE(outline.Parse(w.m_bytes.data(), (DWORD)w.m_bytes.size()));
  ASSERT_EQ(outline.GetContourCount(), 1);
  const std::vector<Gdiplus::PointF>& p = outline.GetContour(0).points;
  // Start, the line, three quadratic pieces, the cubic: 1 + 3 * 5 points.
  ASSERT_EQ(p.size(), 16u);
  struct Case {
    size_t i;
    float x, y;
  };
  const Case cases[] = {
      {3, 0, 60},     // the line's end
      {4, 0, 80},     // first piece: 2/3 of the way from (0, 60) to its control (0, 90)
      {6, 15, 90},    // its end midway between (0, 90) and (30, 90)
      {9, 45, 90},    // second piece ends midway between (30, 90) and (60, 90)
      {12, 60, 60},   // third piece ends on the record's last point
      {13, 60, 30},   // the cubic's controls as given
      {15, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(p[c.i].X, c.x, 0.01) << c.i;
    EXPECT_NEAR(p[c.i].Y, c.y, 0.01) << c.i;
  }
}

TEST(StrokeOutlineTest, DamagedOutlinesGiveNoStrokes) {
  OutlineWriter good;
  good.Square(0, 0, 10, 10, true);
  struct Case {
    const char* pszWhat;
    std::vector<BYTE> bytes;
  };
  std::vector<Case> cases;
  auto damaged = [&](const char* pszWhat, auto change) {
    std::vector<BYTE> b = good.m_bytes;
    change(b);
    cases.push_back({pszWhat, b});
  };
  damaged("header longer than the buffer", [](std::vector<BYTE>& b) { b[0] = 0xFF; });
  damaged("header shorter than itself", [](std::vector<BYTE>& b) { b[0] = 8; });
  damaged("wrong polygon type", [](std::vector<BYTE>& b) { b[4] = 7; });
  damaged("unknown record type", [](std::vector<BYTE>& b) { b[16] = 9; });
  damaged("more points than the contour holds", [](std::vector<BYTE>& b) { b[18] = 200; });
  damaged("a cut buffer", [](std::vector<BYTE>& b) { b.resize(b.size() - 3); });
  for (const Case& c : cases) {
    CStrokeOutline outline;
    EXPECT_FALSE(outline.Parse(c.bytes.data(), (DWORD)c.bytes.size())) << c.pszWhat;
    EXPECT_EQ(outline.GetStrokeCount(), 0) << c.pszWhat;
  }
}

// ---- The object ----

// The character's strokes in the Kai face at the font height (no stroke outline file).
int KaiStrokes(const char* pszChar, int nHeight, int* pContours = nullptr) {
  CStrokeOutline outline;
  outline.LoadCharacter((const BYTE*)pszChar, nHeight, CStrokeOutlineFile());
  if (pContours != nullptr) *pContours = outline.GetContourCount();
  return outline.GetStrokeCount();
}

void DrawAt(CDrawObject_Geometry_FontStroke& o, uitest::KitCanvas& canvas, int x, int y, int nSide) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  const POINT pts[4] = {{x, y}, {x + nSide, y}, {x + nSide, y + nSide}, {x, y + nSide}};
  o.Draw(&g, pts);
}

std::unique_ptr<CDrawObject_Geometry_FontStroke> MakeObject(const char* pszChar) {
  std::unique_ptr<CDrawObject_Geometry_FontStroke> p(
      dynamic_cast<CDrawObject_Geometry_FontStroke*>(CreateObjectByTypeId(FONTSTROKE_TYPE_ID)));
  p->m_szChar[0] = (BYTE)pszChar[0];
  p->m_szChar[1] = (BYTE)pszChar[1];
  return p;
}

TEST(FontStrokeTest, CreatedWithTheDefaults) {
  auto p = MakeObject("啊");
  EXPECT_EQ(p->GetObjectType(), 986);
  EXPECT_EQ(CString((LPCSTR)p->m_szChar), CString("啊"));
  EXPECT_EQ(p->m_crNotYet, 0xFFD3D3D3u);
  EXPECT_EQ(p->m_crCurrent, 0xFFFF0000u);
  EXPECT_EQ(p->m_crFinished, 0xFFFFFF00u);
  EXPECT_EQ(p->m_crDefault, 0xFF000000u);
  EXPECT_EQ(p->m_nFrequency, 3);
  EXPECT_EQ(p->m_nBlinks, 3);
  EXPECT_EQ(p->m_nContourCount, 30);
  EXPECT_EQ(p->m_nStrokeCount, 30);
  EXPECT_EQ(p->m_nFontHeight, 1000 / 9);
  EXPECT_EQ(p->m_nCurrentStroke, FONTSTROKE_AT_REST);
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) EXPECT_EQ(p->m_arrOrder[k], k);
  EXPECT_EQ(p->GetAnimationInterval(), 166);
}

TEST(FontStrokeTest, StrokesOfTheKaiFace) {
  // Counters are holes of their stroke, never strokes of their own.
  int nContours = 0;
  const int nKou = KaiStrokes("口", 200, &nContours);
  EXPECT_GE(nKou, 1);
  EXPECT_LT(nKou, nContours);
  EXPECT_LT(KaiStrokes("回", 200, &nContours), nContours);
  EXPECT_GE(KaiStrokes("永", 200), 2);
  // No outline: no strokes, nothing drawn, and no block sized from the failed query.
  StrokeFolders folders;
  for (const char* psz : {"ab", "\xD7\xFA"}) {
    EXPECT_EQ(KaiStrokes(psz, 200), 0) << psz;
    auto p = MakeObject(psz);
    uitest::KitCanvas canvas(60, 60, WHITE);
    DrawAt(*p, canvas, 5, 5, 50);
    EXPECT_TRUE(canvas.AllBack()) << psz;
    EXPECT_EQ(p->m_nContourCount, 0);
    EXPECT_EQ(p->m_nStrokeCount, 0);
  }
}

// A character of a file with a 0 byte is half a character: no record is read for it (the
// stroke-order file is there), nothing is drawn, and its animation ends at once.
TEST(FontStrokeTest, HalfACharacterFromAFileDrawsNothing) {
  StrokeFolders folders;
  WriteStrokeFile(folders.ProgramFile(), 10, {});
  const BYTE kHalves[][2] = {{0x00, 0xA1}, {0xB0, 0x00}, {0x00, 0x00}};
  for (const auto& half : kHalves) {
    SCOPED_TRACE(testing::Message() << (int)half[0] << " " << (int)half[1]);
    auto p = MakeObject("啊");
    p->m_szChar[0] = half[0];
    p->m_szChar[1] = half[1];
    uitest::KitCanvas canvas(60, 60, WHITE);
    DrawAt(*p, canvas, 5, 5, 50);
    EXPECT_TRUE(canvas.AllBack());
    EXPECT_TRUE(p->StepAnimation(1));
    EXPECT_FALSE(p->StepAnimation(2));
    DrawAt(*p, canvas, 5, 5, 50);
    EXPECT_TRUE(canvas.AllBack());
  }
}

TEST(FontStrokeTest, AnimationSteps) {
  auto p = MakeObject("永");
  p->m_nContourCount = 5;
  p->m_nBlinks = 3;
  struct Case {
    int nStep;
    BOOL bGoesOn;
    int nCurrent;
    int nPhase;
  };
  const Case cases[] = {
      {0, TRUE, 0, 1},   {1, TRUE, -1, 0}, {2, TRUE, 0, 1},  {5, TRUE, -1, 0}, {6, TRUE, 1, 1},
      {7, TRUE, 0, 0},   {29, TRUE, 3, 0}, {30, TRUE, 5, 1}, {31, TRUE, FONTSTROKE_AT_REST, 1},
      {32, FALSE, FONTSTROKE_AT_REST, 1},   {-1, FALSE, FONTSTROKE_AT_REST, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p->StepAnimation(c.nStep), c.bGoesOn) << c.nStep;
    EXPECT_EQ(p->m_nCurrentStroke, c.nCurrent) << c.nStep;
    EXPECT_EQ(p->m_nPhase, c.nPhase) << c.nStep;
  }
  // The interval and the steps never divide by 0.
  const struct {
    SHORT nFrequency;
    int nInterval;
  } speeds[] = {{3, 166}, {1, 500}, {10, 50}, {0, 500}, {-4, 500}, {11, 50}};
  for (const auto& s : speeds) {
    p->m_nFrequency = s.nFrequency;
    EXPECT_EQ(p->GetAnimationInterval(), s.nInterval) << s.nFrequency;
  }
  p->m_nBlinks = 0;
  EXPECT_TRUE(p->StepAnimation(2));
  EXPECT_EQ(p->m_nCurrentStroke, 1);
}

TEST(FontStrokeTest, DragFeedbackShowsTheFrameOnly) {
  StrokeFolders folders;
  auto p = MakeObject("永");
  p->m_LineStyle.m_nDash = LINE_DASH_SOLID;
  p->m_LineStyle.m_crColor = 0xFF0000FF;
  uitest::KitCanvas canvas(120, 120, WHITE);
  g_bDragFeedback = 1;
  DrawAt(*p, canvas, 10, 10, 100);
  g_bDragFeedback = 0;
  EXPECT_TRUE(canvas.All(CRect(14, 14, 106, 106), WHITE));
  EXPECT_FALSE(canvas.AllBack());
  EXPECT_GE(p->m_nStrokeCount, 2);  // counted all the same
  // Drawn normally the character shows in black.
  uitest::KitCanvas normal(120, 120, WHITE);
  DrawAt(*p, normal, 10, 10, 100);
  EXPECT_GT(normal.Count(RGB(0, 0, 0)), 500);
}

TEST(FontStrokeTest, Chunk2160RoundTripsAndIsCutToItsLimits) {
  auto p = MakeObject("永");
  p->m_crNotYet = 0xFF102030;
  p->m_crCurrent = 0xFF405060;
  p->m_crFinished = 0xFF708090;
  p->m_crDefault = 0xFFA0B0C0;
  p->m_nFrequency = 7;
  p->m_nBlinks = 2;
  p->m_nStrokeCount = 5;
  const int order[5] = {4, 2, 0, 1, 3};
  for (int k = 0; k < 5; ++k) p->m_arrOrder[k] = order[k];
  CMemFile file;
  p->Save(&file);
  file.SeekToBegin();
  std::unique_ptr<CDrawObject_Geometry_FontStroke> q(new CDrawObject_Geometry_FontStroke);
  q->Load(&file);
  EXPECT_EQ(CString((LPCSTR)q->m_szChar), CString("永"));
  EXPECT_EQ(q->m_crNotYet, 0xFF102030u);
  EXPECT_EQ(q->m_crCurrent, 0xFF405060u);
  EXPECT_EQ(q->m_crFinished, 0xFF708090u);
  EXPECT_EQ(q->m_crDefault, 0xFFA0B0C0u);
  EXPECT_EQ(q->m_nFrequency, 7);
  EXPECT_EQ(q->m_nBlinks, 2);
  EXPECT_EQ(q->m_nStrokeCount, 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(q->m_arrOrder[k], order[k]);
  EXPECT_TRUE(p->IsEqual(q.get()));
  // The body, behind the harness's byte choosing a body (even), seeds fuzz_font_stroke.
  std::vector<BYTE> seed{0};
  const ULONGLONG nBody = file.GetLength();
  seed.resize(1 + (size_t)nBody);
  file.SeekToBegin();
  file.Read(seed.data() + 1, (UINT)nBody);
  testsupport::KeepFuzzSeed("fuzz_font_stroke_seeds", "body_yong", seed);

  // A chunk written by hand: 40 order bytes, frequency 0 and 50 blinks.
  struct Case {
    SHORT nFrequency, nBlinks, nCount;
    int nFrequencyLoaded, nBlinksLoaded, nCountLoaded;
  };
  const Case cases[] = {{0, 50, 40, 1, 10, 30}, {-3, 0, -2, 1, 1, 0}, {11, 10, 30, 10, 10, 30}};
  for (const Case& c : cases) {
    CMemFile chunkFile;
    {
      CChunkWriter chunk;
      chunk.BeginChunk(&chunkFile, FONTSTROKE_CHUNK, 0);
      CChunkWriter::WriteU8(&chunkFile, 0xB0);
      CChunkWriter::WriteU8(&chunkFile, 0xA1);
      for (int i = 0; i < 4; ++i) CChunkWriter::WriteU32(&chunkFile, 0xFF000000);
      CChunkWriter::WriteI16(&chunkFile, c.nFrequency);
      CChunkWriter::WriteI16(&chunkFile, c.nBlinks);
      CChunkWriter::WriteI16(&chunkFile, c.nCount);
      for (int k = 0; k < 40; ++k) CChunkWriter::WriteU8(&chunkFile, (BYTE)(39 - k));
      chunk.EndChunk();
    }
    CChunkWriter::WriteU16(&chunkFile, 0x4242);  // what follows the chunk is left alone
    chunkFile.SeekToBegin();
    std::unique_ptr<CDrawObject_Geometry_FontStroke> r(new CDrawObject_Geometry_FontStroke);
    CChunkReader reader;
    reader.Reset();
    WORD nTag = 0;
    DWORD nLength = 0;
    ASSERT_TRUE(reader.NextChunk(&chunkFile, nTag, nLength));
    EXPECT_EQ(r->LoadProperty(&chunkFile, nTag, nLength), 1);
    EXPECT_EQ(r->m_nFrequency, c.nFrequencyLoaded);
    EXPECT_EQ(r->m_nBlinks, c.nBlinksLoaded);
    EXPECT_EQ(r->m_nStrokeCount, c.nCountLoaded);
    if (c.nCountLoaded > 0) {
      EXPECT_EQ(r->m_arrOrder[c.nCountLoaded - 1], 39 - (c.nCountLoaded - 1));
    }
    EXPECT_GT(r->GetAnimationInterval(), 0);
  }
}

// The five characters at rest (top row) and in the middle of their animation (bottom row:
// the middle stroke lit red, those before it yellow, those after it light grey).
TEST(FontStrokeTest, CharactersAtRestAndMidAnimation) {
  StrokeFolders folders;
  const char* const kChars[5] = {"口", "回", "永", "国", "啊"};
  const int nSide = 120, nGap = 10;
  uitest::KitCanvas canvas(5 * (nSide + nGap) + nGap, 2 * (nSide + nGap) + nGap, WHITE);
  for (int i = 0; i < 5; ++i) {
    auto p = MakeObject(kChars[i]);
    const int x = nGap + i * (nSide + nGap);
    DrawAt(*p, canvas, x, nGap, nSide);
    const int n = p->m_nContourCount;
    ASSERT_GT(n, 0) << kChars[i];
    // Lit half-way through the middle stroke.
    ASSERT_TRUE(p->StepAnimation(2 * p->m_nBlinks * (n / 2)));
    DrawAt(*p, canvas, x, 2 * nGap + nSide, nSide);
    // The current stroke shows red, the strokes to come (when there are any) grey.
    EXPECT_GT(canvas.Count(CRect(x, 2 * nGap + nSide, x + nSide, 2 * (nGap + nSide)), RGB(255, 0, 0)), 20)
        << kChars[i];
    if (n / 2 < n - 1) {
      EXPECT_GT(canvas.Count(CRect(x, 2 * nGap + nSide, x + nSide, 2 * (nGap + nSide)), RGB(0xD3, 0xD3, 0xD3)), 20)
          << kChars[i];
    }
  }
  // 口's counter stays open: the middle of its box is white at rest.
  EXPECT_EQ(canvas.At(nGap + nSide / 2, nGap + nSide / 2), WHITE);
  canvas.Save("formula/fontstroke_characters.png", 2);
}

// ---- Through the engine ----

// A document window that hands its painting and timers to its engine, as the editor's view
// does.
class CTimerView : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT && m_pEngine != nullptr) {
      m_pEngine->OnPaint();
      return 0;
    }
    if (message == WM_TIMER && m_pEngine != nullptr) {
      OnEngineTimer(m_pEngine, (UINT)wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CPelmora* m_pEngine = nullptr;
};

TEST(FontStrokeTest, ADoubleClickAnimatesUntilTheAnimationEndsByItself) {
  HeadlessInit();
  StrokeFolders folders;
  CTimerView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
  {
    CTolvex engine(&view, 0, 0, 800, 600);
    view.m_pEngine = &engine;
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_lf.lfWeight = 400;
    pFont->m_nSize = 210;
    engine.GetStyles().Fonts().Add(pFont);
    engine.GetStyles().Paras().Add(new CParaDescr);
    engine.InitAfterInsert(nullptr);
    engine.LayoutLines(-1000000, 0);
    engine.RecalcLayout();

    auto* p = new CDrawObject_Geometry_FontStroke;
    p->m_szChar[0] = (BYTE)"永"[0];
    p->m_szChar[1] = (BYTE)"永"[1];
    p->m_nFrequency = 5;  // 100 ms a step
    p->m_nBlinks = 1;
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    p->m_pParent = &engine;
    engine.AddFloatingObject(p);
    engine.AnchorObjectAt(3000, 3000, p);
    p->MakeAbsolutePoints();
    view.Invalidate(FALSE);
    HeadlessRunUntilIdle();  // drawn once: the strokes are counted
    const int n = p->m_nContourCount;
    ASSERT_GE(n, 2);

    engine.GetSelection().SetSelected(p);
    const CPoint at = engine.DocToCanvas(CPoint(3500, 3500));
    engine.OnLButtonDblClk(MK_LBUTTON,
                           CPoint(at.x - engine.GetView().GetHScroll(), at.y - engine.GetView().GetVScroll()));
    EXPECT_EQ(engine.GetView().GetAnimObject(), p);
    EXPECT_EQ(engine.GetView().GetAnimTimer(), (UINT)ENGINE_ANIMATION_TIMER);
    // Steps 0 .. 2n + 1 run at the ticks 100 ms apart; the tick after them ends it.
    HeadlessAdvanceAndRun(100 * (2 * n + 2) + 50);
    EXPECT_EQ(engine.GetView().GetAnimObject(), p);
    EXPECT_EQ(p->m_nCurrentStroke, FONTSTROKE_AT_REST);
    HeadlessAdvanceAndRun(100);
    EXPECT_EQ(engine.GetView().GetAnimObject(), nullptr);
    EXPECT_EQ(engine.GetView().GetAnimTimer(), 0u);
    EXPECT_EQ(p->m_nCurrentStroke, FONTSTROKE_AT_REST);
    HeadlessAdvanceAndRun(500);
    EXPECT_EQ(engine.GetView().GetAnimStep(), 0);
    view.m_pEngine = nullptr;
    engine.OnLButtonUp(0, CPoint(0, 0));
  }
  view.DestroyWindow();
}

}  // namespace fontstroke_test
