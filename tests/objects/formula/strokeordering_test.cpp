// The stroke-order file the build makes: its layout, the same bytes on every run, each
// record a permutation of the character's strokes (the identity for those of the stroke
// outline file, which are in writing order), the identity where there is no character, the
// face the programs fall back on, and a sheet of animation frames
// that shows the writing rules at work.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "objects/formula/fontstroke.h"
#include "objects/formula/strokeordering.h"
#include "objects/formula/strokeoutline.h"
#include "objects/formula/strokeoutlinefile.h"
#include "platform/gdi/fontengine.h"
#include "platform/gdi/gdiplus.h"
#include "tests/objects/formula/stroke_testfolders.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace strokeordering_test {

using stroketest::StrokeFolders;

constexpr COLORREF WHITE = RGB(255, 255, 255);

// The stroke outline file the build made.
const CStrokeOutlineFile& Outlines() {
  static CStrokeOutlineFile file;
  if (file.GetCharacterCount() == 0) file.Open(stroketest::BuiltOutlineFile().string());
  return file;
}

// The file, made once for the tests of this file.
const std::vector<BYTE>& File() {
  static const std::vector<BYTE> bytes = BuildStrokeOrderFile(Outlines());
  return bytes;
}

void RecordCodes(const std::vector<BYTE>& bytes, int nIndex, int* pCodes) {
  for (int w = 0; w < STROKE_RECORD_WORDS; ++w) {
    const BYTE* p = bytes.data() + (size_t)nIndex * STROKE_RECORD_SIZE + 4 * w;
    UnpackStrokeWord((DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24), pCodes + 6 * w);
  }
}

TEST(StrokeOrderingTest, TheFaceIsTheKaiFaceOfThePrograms) {
  HFONT hFont = CStrokeOutline::CreateStrokeFont(100);
  LOGFONTA lf{};
  ASSERT_EQ(GetObjectA(hFont, sizeof lf, &lf), (int)sizeof lf);
  DeleteObject(hFont);
  EXPECT_EQ(fontengine::Resolve(lf)->realFamily(), "AR PL UKai CN");
}

TEST(StrokeOrderingTest, TheFileHoldsEveryCharactersStrokesInOrder) {
  const std::vector<BYTE>& bytes = File();
  ASSERT_EQ(bytes.size(), (size_t)STROKE_RECORD_COUNT * STROKE_RECORD_SIZE);
  ASSERT_EQ(Outlines().GetCharacterCount(), 6763);
  // The same data gives the same bytes.
  EXPECT_TRUE(BuildStrokeOrderFile(Outlines()) == bytes);
  int nWithStrokes = 0;
  for (int i = 0; i < STROKE_RECORD_COUNT; ++i) {
    int codes[STROKE_ORDER_LENGTH];
    RecordCodes(bytes, i, codes);
    // The stroke count of the character as the object draws it, at another height.
    CStrokeOutline outline;
    const CString strChar = StrokeIndexToChar(i);
    outline.LoadCharacter((const BYTE*)(LPCSTR)strChar, 120, Outlines());
    const int n = std::min(outline.GetStrokeCount(), (int)STROKE_ORDER_LENGTH);
    nWithStrokes += n > 0;
    std::vector<int> first(codes, codes + n);
    std::sort(first.begin(), first.end());
    for (int k = 0; k < n; ++k) ASSERT_EQ(first[k], k) << "record " << i;
    // The data set's strokes are in writing order: its characters' records are the identity.
    if (outline.IsFromOutlineFile()) {
      for (int k = 0; k < n; ++k) ASSERT_EQ(codes[k], k) << "record " << i;
    }
    for (int k = n; k < STROKE_ORDER_LENGTH; ++k) ASSERT_EQ(codes[k], k) << "record " << i;
    // The empty positions hold the identity.
    if (i >= 3755 && i <= 3759) {
      EXPECT_EQ(n, 0) << i;
    }
  }
  EXPECT_EQ(nWithStrokes, 6763);
}

// The writing rules, which order the Kai face's strokes of a character the stroke outline file
// lacks, on a file made without one: left-right characters (林 明 好 时) and top-bottom ones
// (二 三 旦 六), each in a row of frames: the first, second and third strokes lit in turn (a
// character of two strokes at rest in its third frame).
TEST(StrokeOrderingTest, LeftFirstAndTopFirst) {
  StrokeFolders folders(false);
  static const std::vector<BYTE> bytes = BuildStrokeOrderFile(CStrokeOutlineFile());
  {
    std::ofstream out(folders.ProgramFile(), std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
  }
  struct Case {
    const char* pszChar;
    bool bLeftRight;
  };
  const Case cases[] = {{"林", true}, {"明", true}, {"好", true}, {"时", true},
                        {"二", false}, {"三", false}, {"旦", false}, {"六", false}};
  const int nSide = 80, nGap = 6, nFrames = 3;
  uitest::KitCanvas canvas(nFrames * (nSide + nGap) + nGap, 8 * (nSide + nGap) + nGap, WHITE);
  for (int r = 0; r < 8; ++r) {
    const Case& c = cases[r];
    std::unique_ptr<CDrawObject_Geometry_FontStroke> p(new CDrawObject_Geometry_FontStroke);
    p->m_szChar[0] = (BYTE)c.pszChar[0];
    p->m_szChar[1] = (BYTE)c.pszChar[1];
    const int y = nGap + r * (nSide + nGap);
    for (int f = 0; f < nFrames; ++f) {
      const int x = nGap + f * (nSide + nGap);
      const POINT pts[4] = {{x, y}, {x + nSide, y}, {x + nSide, y + nSide}, {x, y + nSide}};
      Gdiplus::Graphics g(canvas.dc.GetSafeHdc());
      p->Draw(&g, pts);  // counts the strokes
      canvas.dc.FillSolidRect(x, y, nSide, nSide, WHITE);
      // A character of fewer strokes shows at rest.
      const int nStep = f < p->m_nContourCount ? 2 * p->m_nBlinks * f : 2 * p->m_nBlinks * p->m_nContourCount + 1;
      ASSERT_TRUE(p->StepAnimation(nStep));
      p->Draw(&g, pts);
    }
    // The first stroke written lies in the left part of the character, or in its top part.
    CStrokeOutline outline;
    ASSERT_TRUE(outline.LoadCharacter((const BYTE*)c.pszChar, 256, CStrokeOutlineFile()));
    ASSERT_GE(outline.GetStrokeCount(), 2) << r;
    int codes[STROKE_ORDER_LENGTH];
    RecordCodes(bytes, CharToStrokeIndex(CString(c.pszChar)), codes);
    double dLeft = 1e9, dRight = -1e9, dTop = -1e9, dBottom = 1e9;
    for (int i = 0; i < outline.GetStrokeCount(); ++i) {
      const CStrokeOutline::tagContour& s = outline.GetContour(outline.GetStroke(i).nOuter);
      dLeft = std::min(dLeft, s.dLeft);
      dRight = std::max(dRight, s.dRight);
      dTop = std::max(dTop, s.dTop);
      dBottom = std::min(dBottom, s.dBottom);
    }
    const CStrokeOutline::tagContour& first = outline.GetContour(outline.GetStroke(codes[0]).nOuter);
    if (c.bLeftRight) {
      EXPECT_LT((first.dLeft + first.dRight) / 2, (dLeft + dRight) / 2) << "row " << r;
    } else {
      EXPECT_GT((first.dTop + first.dBottom) / 2, (dTop + dBottom) / 2) << "row " << r;
    }
  }
  canvas.Save("formula/fontstroke_order_sheet.png", 2);
}

}  // namespace strokeordering_test
