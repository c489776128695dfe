// The stroke outline file: the characters' stroke counts in the file the build made (and the
// Kai face standing in for a character a file lacks), the writer and the reader agreeing on
// every kind of segment, damaged files refused, the data set's paths understood, and the
// stroke-order character lighting its k-th stroke at the k-th step of its animation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/typetable.h"
#include "objects/formula/fontstroke.h"
#include "objects/formula/strokeoutline.h"
#include "objects/formula/strokeoutlinefile.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/formula/stroke_testfolders.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "tests/support/seedcorpus.h"
#include "tools/strokeorder/strokedataset.h"
#include "tools/strokeorder/strokeoutlinewriter.h"

namespace strokeoutlinefile_test {

namespace fs = std::filesystem;
using stroketest::StrokeFolders;

constexpr COLORREF WHITE = RGB(255, 255, 255);

UINT Code(const char* psz) { return (UINT)(BYTE)psz[0] * 256 + (BYTE)psz[1]; }

std::unique_ptr<CDrawObject_Geometry_FontStroke> MakeObject(const char* pszChar) {
  std::unique_ptr<CDrawObject_Geometry_FontStroke> p(
      dynamic_cast<CDrawObject_Geometry_FontStroke*>(CreateObjectByTypeId(FONTSTROKE_TYPE_ID)));
  p->m_szChar[0] = (BYTE)pszChar[0];
  p->m_szChar[1] = (BYTE)pszChar[1];
  return p;
}

void DrawAt(CDrawObject_Geometry_FontStroke& o, uitest::KitCanvas& canvas, int x, int y, int nSide) {
  Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
  const POINT pts[4] = {{x, y}, {x + nSide, y}, {x + nSide, y + nSide}, {x, y + nSide}};
  o.Draw(&g, pts);
}

struct CountCase {
  const char* pszChar;
  int nStrokes;
};
const CountCase kCounts[] = {{"木", 4}, {"大", 3}, {"山", 3}, {"人", 2}, {"学", 8}, {"啊", 10}};

TEST(StrokeOutlineFileTest, TheBuiltFileHoldsEveryHanziWithItsStrokeCount) {
  CStrokeOutlineFile file;
  ASSERT_TRUE(file.Open(stroketest::BuiltOutlineFile().string()));
  ASSERT_EQ(file.GetCharacterCount(), 6763);
  // Every hanzi of GB2312 reads back, none beyond the record's 30 strokes.
  for (int i = 0; i < file.GetCharacterCount(); ++i) {
    std::vector<StrokeSegments> strokes;
    ASSERT_TRUE(file.GetStrokes(file.GetCode(i), strokes)) << std::hex << file.GetCode(i);
    ASSERT_GE(strokes.size(), 1u);
    ASSERT_LE(strokes.size(), (size_t)STROKE_ORDER_LENGTH);
  }
  EXPECT_TRUE(file.HasCharacter(Code("\xF7\xFE")));   // 齄, the last position
  EXPECT_FALSE(file.HasCharacter(Code("\xD7\xFA")));  // an empty position
  EXPECT_FALSE(file.HasCharacter(Code("ab")));
  // Its first characters, written again, seed fuzz_stroke_outlines.
  CStrokeOutlineWriter writer;
  for (int i = 0; i < 16; ++i) {
    std::vector<StrokeSegments> strokes;
    ASSERT_TRUE(file.GetStrokes(file.GetCode(i), strokes));
    ASSERT_TRUE(writer.Add(file.GetCode(i), strokes));
  }
  testsupport::KeepFuzzSeed("fuzz_stroke_outlines_seeds", "shipped-first", writer.GetBytes());
}

// The counts as the object draws them from the program folder's file, and as its outline gives
// them; a character the file lacks is drawn from the Kai face's contours.
TEST(StrokeOutlineFileTest, StrokeCountsOfCharacters) {
  StrokeFolders folders;
  for (const CountCase& c : kCounts) {
    CStrokeOutline outline;
    ASSERT_TRUE(outline.LoadCharacter((const BYTE*)c.pszChar, 120)) << c.pszChar;
    EXPECT_TRUE(outline.IsFromOutlineFile()) << c.pszChar;
    EXPECT_EQ(outline.GetStrokeCount(), c.nStrokes) << c.pszChar;
    EXPECT_EQ(outline.GetContourCount(), c.nStrokes) << c.pszChar;
    auto p = MakeObject(c.pszChar);
    uitest::KitCanvas canvas(140, 140, WHITE);
    DrawAt(*p, canvas, 10, 10, 120);
    EXPECT_EQ(p->m_nContourCount, c.nStrokes) << c.pszChar;
    EXPECT_EQ(p->m_nStrokeCount, c.nStrokes) << c.pszChar;
    // Drawn inside the frame: the black box placed at its top left, the character no larger.
    const CRect ink = canvas.Ink();
    EXPECT_GE(ink.left, 10) << c.pszChar;
    EXPECT_GE(ink.top, 10) << c.pszChar;
    EXPECT_LE(ink.right, 131) << c.pszChar;
    EXPECT_LE(ink.bottom, 131) << c.pszChar;
    EXPECT_GT(ink.Height(), 40) << c.pszChar;
  }

  // A file of 木 alone: 木 from it, 口 from the face.
  CStrokeOutlineFile built;
  ASSERT_TRUE(built.Open(stroketest::BuiltOutlineFile().string()));
  std::vector<StrokeSegments> mu;
  ASSERT_TRUE(built.GetStrokes(Code("木"), mu));
  CStrokeOutlineWriter writer;
  ASSERT_TRUE(writer.Add(Code("木"), mu));
  fs::remove(folders.OutlineFile());
  const std::vector<BYTE> bytes = writer.GetBytes();
  std::ofstream(folders.OutlineFile(), std::ios::binary)
      .write((const char*)bytes.data(), (std::streamsize)bytes.size());
  CStrokeOutline face;
  ASSERT_TRUE(face.LoadCharacter((const BYTE*)"口", 120, CStrokeOutlineFile()));
  struct Case {
    const char* pszChar;
    bool bFromFile;
    int nStrokes;
  };
  const Case cases[] = {{"木", true, 4}, {"口", false, face.GetStrokeCount()}};
  for (const Case& c : cases) {
    CStrokeOutline outline;
    ASSERT_TRUE(outline.LoadCharacter((const BYTE*)c.pszChar, 120)) << c.pszChar;
    EXPECT_EQ(outline.IsFromOutlineFile() != FALSE, c.bFromFile) << c.pszChar;
    EXPECT_EQ(outline.GetStrokeCount(), c.nStrokes) << c.pszChar;
    auto p = MakeObject(c.pszChar);
    uitest::KitCanvas canvas(140, 140, WHITE);
    DrawAt(*p, canvas, 10, 10, 120);
    EXPECT_EQ(p->m_nContourCount, c.nStrokes) << c.pszChar;
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 300) << c.pszChar;
  }
}

// A character of every kind of segment, at the ends of the coordinates' range.
std::vector<StrokeSegments> SampleStrokes() {
  auto seg = [](BYTE nKind, std::vector<std::pair<int, int>> pts) {
    tagStrokeSegment s;
    s.nKind = nKind;
    for (size_t k = 0; k < pts.size(); ++k) {
      s.x[k] = (short)pts[k].first;
      s.y[k] = (short)pts[k].second;
    }
    return s;
  };
  return {
      {seg(STROKE_SEGMENT_MOVE, {{100, 800}}), seg(STROKE_SEGMENT_LINE, {{900, 800}}),
       seg(STROKE_SEGMENT_QUADRATIC, {{950, 750}, {900, 700}}),
       seg(STROKE_SEGMENT_CUBIC, {{600, 650}, {300, 650}, {100, 700}})},
      {seg(STROKE_SEGMENT_MOVE, {{-STROKE_OUTLINE_MAX_COORD, STROKE_OUTLINE_MAX_COORD}}),
       seg(STROKE_SEGMENT_LINE, {{STROKE_OUTLINE_MAX_COORD, -STROKE_OUTLINE_MAX_COORD}}),
       seg(STROKE_SEGMENT_LINE, {{0, 0}})},
  };
}

bool SameStrokes(const std::vector<StrokeSegments>& a, const std::vector<StrokeSegments>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t s = 0; s < a[i].size(); ++s) {
      if (a[i][s].nKind != b[i][s].nKind) return false;
      for (int k = 0; k < CStrokeOutlineFile::PointCount(a[i][s].nKind); ++k)
        if (a[i][s].x[k] != b[i][s].x[k] || a[i][s].y[k] != b[i][s].y[k]) return false;
    }
  }
  return true;
}

TEST(StrokeOutlineFileTest, WhatTheWriterWritesReadsBack) {
  CStrokeOutlineWriter writer;
  const std::vector<StrokeSegments> strokes = SampleStrokes();
  ASSERT_TRUE(writer.Add(Code("啊"), strokes));
  ASSERT_TRUE(writer.Add(Code("阿"), {strokes[0]}));
  EXPECT_FALSE(writer.Add(Code("啊"), strokes)) << "codes go in ascending order";
  EXPECT_FALSE(writer.Add(Code("埃"), {})) << "a character has strokes";
  const std::vector<BYTE> bytes = writer.GetBytes();
  testsupport::KeepFuzzSeed("fuzz_stroke_outlines_seeds", "sample", bytes);
  CStrokeOutlineFile file;
  ASSERT_TRUE(file.Parse(bytes));
  ASSERT_EQ(file.GetCharacterCount(), 2);
  std::vector<StrokeSegments> read;
  ASSERT_TRUE(file.GetStrokes(Code("啊"), read));
  EXPECT_TRUE(SameStrokes(read, strokes));
  ASSERT_TRUE(file.GetStrokes(Code("阿"), read));
  EXPECT_TRUE(SameStrokes(read, {strokes[0]}));
  EXPECT_FALSE(file.GetStrokes(Code("埃"), read));
  EXPECT_TRUE(read.empty());
}

// A stroke whose outline stops short of its start is closed back to it by a straight piece
// (the closing piece once read its end from the point list it was growing).
TEST(StrokeOutlineFileTest, AStrokeThatStopsShortIsClosedToItsStart) {
  tagStrokeSegment move, line;
  move.nKind = STROKE_SEGMENT_MOVE;
  move.x[0] = 100;
  move.y[0] = 800;
  line.nKind = STROKE_SEGMENT_LINE;
  line.x[0] = 900;
  line.y[0] = 100;
  CStrokeOutlineWriter writer;
  ASSERT_TRUE(writer.Add(Code("一"), {{move, line}}));
  CStrokeOutlineFile file;
  ASSERT_TRUE(file.Parse(writer.GetBytes()));
  CStrokeOutline outline;
  ASSERT_TRUE(outline.LoadFromOutlineFile(file, Code("一"), 1024));
  ASSERT_EQ(outline.GetStrokeCount(), 1);
  const std::vector<Gdiplus::PointF>& p = outline.GetContour(0).points;
  // The start, the line as a cubic, the closing line as a cubic.
  ASSERT_EQ(p.size(), 7u);
  struct Case {
    size_t i;
    float x, y;
  };
  const Case cases[] = {{0, 100, 800}, {3, 900, 100}, {4, 900 - 800 / 3.0f, 100 + 700 / 3.0f},
                        {5, 100 + 800 / 3.0f, 800 - 700 / 3.0f}, {6, 100, 800}};
  for (const Case& c : cases) {
    EXPECT_NEAR(p[c.i].X, c.x, 0.01) << c.i;
    EXPECT_NEAR(p[c.i].Y, c.y, 0.01) << c.i;
  }
}

TEST(StrokeOutlineFileTest, DamagedFilesAreRefused) {
  CStrokeOutlineWriter writer;
  ASSERT_TRUE(writer.Add(Code("啊"), SampleStrokes()));
  const std::vector<BYTE> good = writer.GetBytes();
  // The body starts after the header and one index entry (its length at bytes 16 to 19): its
  // stroke count, the first stroke's segment count and kinds, then the points.
  const size_t nBody = 20;
  struct Case {
    const char* pszWhat;
    std::function<void(std::vector<BYTE>&)> damage;
    bool bIndexRefused;  // else the character's body is
  };
  const Case cases[] = {
      {"another magic", [](std::vector<BYTE>& b) { b[0] = 'X'; }, true},
      {"another version", [](std::vector<BYTE>& b) { b[4] = 2; }, true},
      {"another square", [](std::vector<BYTE>& b) { b[7] = 8; }, true},
      {"more characters than the index holds", [](std::vector<BYTE>& b) { b[8] = 0xFF; }, true},
      {"cut inside the header", [](std::vector<BYTE>& b) { b.resize(7); }, true},
      {"a body past the end", [](std::vector<BYTE>& b) { b[18] = 0xFF; }, true},
      {"an offset past the end", [](std::vector<BYTE>& b) { b[15] = 0x7F; }, true},
      {"no strokes", [&](std::vector<BYTE>& b) { b[nBody] = 0; }, false},
      {"31 strokes", [&](std::vector<BYTE>& b) { b[nBody] = 31; }, false},
      {"a stroke of one segment", [&](std::vector<BYTE>& b) { b[nBody + 1] = 1; }, false},
      {"more segments than the body holds", [&](std::vector<BYTE>& b) { b[nBody + 1] = 200; }, false},
      {"a second move", [&](std::vector<BYTE>& b) { b[nBody + 3] = 0; }, false},
      {"a stroke starting without a move", [&](std::vector<BYTE>& b) { b[nBody + 3] |= 1; }, false},
      {"a varint of four bytes",
       [&](std::vector<BYTE>& b) {
         b[nBody + 4] = 0xFF;
         b[nBody + 5] = 0xFF;
         b[nBody + 6] = 0xFF;
       },
       false},
      {"a point out of range",
       [&](std::vector<BYTE>& b) {
         b[nBody + 4] = 0xFF;
         b[nBody + 5] = 0xFF;
         b[nBody + 6] = 0x7F;
       },
       false},
      {"a byte left over",
       [](std::vector<BYTE>& b) {
         b.push_back(0);
         b[16] = (BYTE)(b[16] + 1);
       },
       false},
      {"a body cut short",
       [](std::vector<BYTE>& b) {
         b.pop_back();
         b[16] = (BYTE)(b[16] - 1);
       },
       false},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = good;
    c.damage(bytes);
    CStrokeOutlineFile file;
    const BOOL bParsed = file.Parse(bytes);
    EXPECT_EQ(bParsed == FALSE, c.bIndexRefused) << c.pszWhat;
    std::vector<StrokeSegments> strokes;
    EXPECT_FALSE(file.GetStrokes(Code("啊"), strokes)) << c.pszWhat;
    EXPECT_TRUE(strokes.empty()) << c.pszWhat;
  }
  // A file whose codes do not ascend.
  std::vector<BYTE> two;
  {
    CStrokeOutlineWriter w;
    ASSERT_TRUE(w.Add(Code("啊"), {SampleStrokes()[0]}));
    ASSERT_TRUE(w.Add(Code("阿"), {SampleStrokes()[0]}));
    two = w.GetBytes();
  }
  std::swap(two[10], two[20]);
  std::swap(two[11], two[21]);
  CStrokeOutlineFile file;
  EXPECT_FALSE(file.Parse(two));
  testsupport::KeepFuzzSeed("fuzz_stroke_outlines_seeds", "unordered", two);
}

TEST(StrokeOutlineFileTest, TheDataSetsPathsAndTexts) {
  struct Case {
    const char* pszPath;
    bool bRead;
    size_t nSegments;
  };
  const Case cases[] = {
      {"M 122 596 Q 112 603 83 609 L 144 443 C 129 592 129 592 122 596 Z", true, 4},
      {"M 1.6 -2.4 L 10,20 L 5 5 Z", true, 3},
      {"M 122 596 L 144 443 Z M 1 1 L 2 2 Z", false, 0},  // two contours
      {"M 122 596 L 144 443", false, 0},                  // not closed
      {"M 122 596 l 144 443 Z", false, 0},                // a relative line
      {"M 122 596 Q 112 603 Z", false, 0},                // a point missing
      {"L 144 443 M 122 596 Z", false, 0},                // no move first
      {"M 122 596 Z", false, 0},                          // nothing drawn
  };
  for (const Case& c : cases) {
    StrokeSegments segments;
    EXPECT_EQ(CStrokeDataSet::ParsePath(c.pszPath, segments) != FALSE, c.bRead) << c.pszPath;
    if (c.bRead) {
      EXPECT_EQ(segments.size(), c.nSegments) << c.pszPath;
    }
  }
  StrokeSegments segments;
  ASSERT_TRUE(CStrokeDataSet::ParsePath("M 1.6 -2.4 L 10,20 L 5 5 Z", segments));
  EXPECT_EQ(segments[0].x[0], 2);
  EXPECT_EQ(segments[0].y[0], -2);
  EXPECT_EQ(segments[1].y[0], 20);

  std::vector<std::string> texts;
  ASSERT_TRUE(CStrokeDataSet::ParseStrokeTexts(
      R"({"strokes": ["M 1 2 L 3 4 Z", "M 5 6 L 7 8 Z"], "medians": [[[1, 2]]]})", texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"M 1 2 L 3 4 Z", "M 5 6 L 7 8 Z"}));
  EXPECT_FALSE(CStrokeDataSet::ParseStrokeTexts(R"({"medians": []})", texts));
  EXPECT_FALSE(CStrokeDataSet::ParseStrokeTexts(R"({"strokes": ["M 1 2)", texts));
}

// The program names its folder as the window system does ("\...\"): the outline file
// beside it is found there, read again when another file is put in its place, and forgotten
// when it is taken away.
TEST(StrokeOutlineFileTest, TheInstalledFileIsFoundInTheProgramFolderAsTheProgramNamesIt) {
  StrokeFolders folders;
  ASSERT_EQ(GetProgramDirectory()[0], '\\');
  std::vector<StrokeSegments> strokes;
  ASSERT_TRUE(CStrokeOutlineFile::Installed().GetStrokes(Code("啊"), strokes));
  EXPECT_EQ(strokes.size(), 10u);

  // Another file in its place: a file of the one character "人" with one stroke.
  fs::remove(folders.OutlineFile());
  CStrokeOutlineWriter writer;
  ASSERT_TRUE(writer.Add(Code("人"), {SampleStrokes()[0]}));
  const std::vector<BYTE> bytes = writer.GetBytes();
  std::ofstream(folders.OutlineFile(), std::ios::binary)
      .write((const char*)bytes.data(), (std::streamsize)bytes.size());
  EXPECT_FALSE(CStrokeOutlineFile::Installed().HasCharacter(Code("啊")));
  ASSERT_TRUE(CStrokeOutlineFile::Installed().GetStrokes(Code("人"), strokes));
  EXPECT_EQ(strokes.size(), 1u);

  fs::remove(folders.OutlineFile());
  EXPECT_EQ(CStrokeOutlineFile::Installed().GetCharacterCount(), 0);
}

// The characters of the table with the build's stroke files: at rest (first column), then the
// frames in which the k-th stroke is lit (column k + 1): the strokes before it in the finished
// colour (yellow), the k-th red, those after it light grey. Each lit frame is checked against
// the k-th stroke drawn alone.
TEST(StrokeOutlineFileTest, TheKthStepLightsTheKthStroke) {
  StrokeFolders folders;
  fs::copy_file(stroketest::BuiltOutlineFile().parent_path() / "stroke.dat", folders.ProgramFile());
  const int nSide = 96, nGap = 6, nColumns = 11;
  const int nRows = (int)std::size(kCounts);
  uitest::KitCanvas sheet(nColumns * (nSide + nGap) + nGap, nRows * (nSide + nGap) + nGap, WHITE);
  for (int r = 0; r < nRows; ++r) {
    const CountCase& c = kCounts[r];
    SCOPED_TRACE(c.pszChar);
    auto p = MakeObject(c.pszChar);
    const int y = nGap + r * (nSide + nGap);
    DrawAt(*p, sheet, nGap, y, nSide);
    ASSERT_EQ(p->m_nContourCount, c.nStrokes);
    for (int k = 0; k < c.nStrokes; ++k) {
      // The k-th stroke alone, as the mask of where it lies.
      uitest::KitCanvas alone(nSide, nSide, WHITE);
      {
        Gdiplus::Graphics g(alone.dc.GetSafeHdc());
        Gdiplus::SolidBrush black(Gdiplus::Color(0xFF000000));
        p->DrawSingleStroke(&g, 0, 0, &black, k);
      }
      ASSERT_TRUE(p->StepAnimation(2 * p->m_nBlinks * k));
      EXPECT_EQ(p->m_nCurrentStroke, k);
      uitest::KitCanvas frame(nSide, nSide, WHITE);
      DrawAt(*p, frame, 0, 0, nSide);
      int nStroke = 0, nStrokeRed = 0, nRedOutside = 0;
      for (int py = 0; py < nSide; ++py)
        for (int px = 0; px < nSide; ++px) {
          const bool bIn = alone.At(px, py) == RGB(0, 0, 0);
          const bool bRed = frame.At(px, py) == RGB(255, 0, 0);
          nStroke += bIn;
          nStrokeRed += bIn && bRed;
          nRedOutside += bRed && alone.At(px, py) == WHITE;
        }
      EXPECT_GT(nStroke, 10) << "stroke " << k;
      EXPECT_EQ(nStrokeRed, nStroke) << "stroke " << k << " lit in the current colour";
      EXPECT_EQ(nRedOutside, 0) << "stroke " << k << " alone is lit";
      EXPECT_EQ(frame.Count(RGB(255, 255, 0)) > 0, k > 0) << "stroke " << k << ": the strokes before it finished";
      EXPECT_EQ(frame.Count(RGB(0xD3, 0xD3, 0xD3)) > 0, k < c.nStrokes - 1)
          << "stroke " << k << ": those after it to come";
      const int x = nGap + (k + 1) * (nSide + nGap);
      sheet.dc.BitBlt(x, y, nSide, nSide, &frame.dc, 0, 0, SRCCOPY);
    }
  }
  sheet.Save("formula/fontstroke_stroke_sheet.png");
}

}  // namespace strokeoutlinefile_test
