// Text measuring: break units, range extents on the installed fonts, zoom scaling, fitting,
// italic overhangs and the standard font records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/drawobject.h"
#include "model/linearea.h"
#include "model/measure.h"
#include "model/objecttypeid.h"
#include "platform/core/coll_array.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

namespace measure_test {

namespace {

// Widths in pixels of "中文排版系统" in 宋体 and of "Typesetting" in Times New Roman, 10.5 pt.
constexpr int PINNED_CHINESE_WIDTH = 84;
constexpr int PINNED_LATIN_WIDTH = 66;

// An engine with a font table and a zoom, enough for measuring.
class CTestEngine : public CLinePaibanArea {
 public:
  BOOL IsDocumentEngine() const override { return TRUE; }
  const CFontDescr* GetFontDescr(int i) const override {
    return i >= 0 && i < (int)m_fonts.size() ? &m_fonts[i] : nullptr;
  }
  int HimetricToPixels(int n) const override { return (int)(n * m_dZoom * 96.0 / 2540.0 + 0.5); }
  int PixelsToHimetric(int n) const override { return (int)(n * 2540.0 / (96.0 * m_dZoom) + 0.5); }
  double GetZoom() const override { return m_dZoom; }
  void SetZoom(double d) override { m_dZoom = d; }

  std::vector<CFontDescr> m_fonts;
  double m_dZoom = 1.0;
};

// A plain object of a fixed size embedded in the text.
class CBox : public CDrawObject {
 public:
  CBox(int w, int h) : CDrawObject(w, h) {}
  int GetObjectType() const override { return 1; }
};

CFontDescr MakeFont(const char* pszFace, BYTE nCharSet, WORD nSize, BOOL bItalic = FALSE) {
  CFontDescr f;
  std::memset(f.m_lf.lfFaceName, 0, sizeof(f.m_lf.lfFaceName));
  std::strncpy(f.m_lf.lfFaceName, pszFace, LF_FACESIZE - 1);
  f.m_lf.lfCharSet = nCharSet;
  f.m_lf.lfItalic = bItalic ? 1 : 0;
  f.m_nSize = nSize;
  return f;
}

// Text with its words, built piece by piece: each piece in one font, GBK pairs marked. The
// objects are handed to the area that receives the text.
struct CText {
  std::string text;
  std::vector<WORD> words;
  std::vector<CDrawObject*> objects;

  CText& Add(const std::string& s, WORD nFont) {
    for (size_t i = 0; i < s.size(); ++i) {
      const BYTE b = (BYTE)s[i];
      text.push_back(s[i]);
      words.push_back(nFont);
      if (IsGbkLeadByte(b) && i + 1 < s.size() && IsGbkTrailByte((BYTE)s[i + 1])) {
        text.push_back(s[++i]);
        words.push_back(ATTR_TRAIL_BYTE);
      }
    }
    return *this;
  }
  CText& AddObject(CDrawObject* p) {
    text.push_back(' ');
    words.push_back((WORD)(ATTR_OBJECT + objects.size()));
    objects.push_back(p);
    return *this;
  }
  void Fill(CPaibanArea& area) {
    area.m_strText = CString(text);
    area.m_arrAttr.RemoveAll();
    for (WORD w : words) area.m_arrAttr.Add(w);
    for (CDrawObject* p : objects) {
      p->m_pParent = &area;
      area.m_arrObjects.Add(p);
    }
    objects.clear();
  }
};

// Sum of the platform's advance widths of the characters of a GBK string in a font.
int SumOfCharWidths(const CFontDescr& font, const std::string& s) {
  HDC hdc = CreateCompatibleDC(nullptr);
  LOGFONTA lf;
  MakeDescrLogFont(font, 1.0, lf);
  HFONT hFont = CreateFontIndirectA(&lf);
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  int nSum = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    UINT code = (BYTE)s[i];
    if (IsGbkLeadByte((BYTE)s[i]) && i + 1 < s.size()) code = code * 256 + (BYTE)s[++i];
    INT w = 0;
    EXPECT_TRUE(GetCharWidth32A(hdc, code, code, &w));
    nSum += w;
  }
  SelectObject(hdc, hOld);
  DeleteObject(hFont);
  DeleteDC(hdc);
  return nSum;
}

class MeasureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_engine.m_fonts.push_back(MakeFont("宋体", 134, 210));                // 0: 10.5 pt
    m_engine.m_fonts.push_back(MakeFont("Times New Roman", 0, 210));      // 1: 10.5 pt
    m_engine.m_fonts.push_back(MakeFont("Times New Roman", 0, 240, TRUE));  // 2: italic
    m_engine.m_fonts.push_back(MakeFont("宋体", 134, 240, TRUE));          // 3: italic
  }
  // An area of the engine holding the text (one per test is enough; a second call
  // refills it).
  CLinePaibanArea& Area(CText& t) {
    if (!m_area) m_area = std::make_unique<CLinePaibanArea>(&m_engine);
    t.Fill(*m_area);
    return *m_area;
  }
  CTestEngine m_engine;
  std::unique_ptr<CLinePaibanArea> m_area;
};

TEST_F(MeasureTest, BreakUnitLengths) {
  CBox* box = new CBox(500, 500);
  CText t;
  // 0:"Word" 4:"  " 6:"next" 10:"中" 12:" " 13:object 14:"ab" 16:"丂"(0x81 0x40) 18:"x" 19:"\f" 20:"\r"
  t.Add("Word  next", 1).Add("中", 0).Add(" ", 1).AddObject(box).Add("ab", 1).Add("\x81\x40", 0).Add("x\f\r", 1);
  CLinePaibanArea& v = Area(t);
  struct Case {
    int nPos;
    int nLength;
    const char* what;
  } cases[] = {
      {0, 6, "a word carries its two blanks"},
      {6, 4, "a Latin word ends before a Chinese character"},
      {10, 2, "a GBK character"},
      {12, 1, "a lone blank"},
      {13, 1, "an object placeholder"},
      {14, 2, "a word ends before a GBK character whose trail byte is below 0xA0"},
      {16, 2, "a GBK character whose trail byte is below 0xA0"},
      {18, 1, "a word stops before a form feed"},
      {19, 0, "a form feed ends the line"},
      {20, 0, "a paragraph end"},
      {21, 0, "beyond the text"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nLength, v.GetBreakUnitLength(c.nPos)) << c.what;
}

TEST_F(MeasureTest, BlankBeforePlaceholderStaysWithWordButPlaceholderEndsIt) {
  CBox* box = new CBox(500, 500);
  CText t;
  t.Add("ab ", 1).AddObject(box).Add(" c\r", 1);
  EXPECT_EQ(3, Area(t).GetBreakUnitLength(0));
}

// An object of a given type id, as the text holds a superscript or a pinyin label.
class CTypedBox : public CDrawObject {
 public:
  explicit CTypedBox(int nType) : CDrawObject(300, 300), m_nType(nType) {}
  int GetObjectType() const override { return m_nType; }
  int m_nType;
};

// The units a line keeps whole: closing marks and blanks stay with what is before them, opening
// marks with what follows, scripts with their base; a pinyin label keeps a unit of its own; the
// scan stops at the bound it is given.
TEST_F(MeasureTest, JoinedUnitLengths) {
  CText t;
  // 0:"中" 2:"，" 4:"“" 6:"引" 8:"号" 10:"”" 12:" " 13:"kg/m" 17:superscript 18:label 19:label
  // 20:"(" 21:"x" 22:")" 23:"，" 25:"。" 27:"\r"
  t.Add("中，“引号” ", 0).Add("kg/m", 1).AddObject(new CTypedBox(ObjectTypeId::Formula_Label0_RightUp));
  t.AddObject(new CTypedBox(ObjectTypeId::Formula_Label_Up_Pinyin))
      .AddObject(new CTypedBox(ObjectTypeId::Formula_Label_Up_Pinyin));
  t.Add("(x)", 1).Add("，。\r", 0);
  CLinePaibanArea& v = Area(t);
  struct Case {
    int nPos;
    int nMaxLength;
    int nLength;
    const char* what;
  } cases[] = {
      {0, INT_MAX, 4, "a character takes the comma after it"},
      {4, INT_MAX, 4, "an opening quote takes the character after it"},
      {8, INT_MAX, 5, "a character takes the closing quote and the blank after it"},
      {13, INT_MAX, 5, "a word takes the superscript after it"},
      {18, INT_MAX, 1, "a pinyin label keeps its own unit"},
      {19, INT_MAX, 1, "an opening bracket does not stay with what is before it"},
      {20, INT_MAX, 7, "a bracketed word takes the marks after it"},
      {0, 3, 4, "the scan stops at its bound (a character is whole)"},
      {20, 3, 3, "a result at the bound may be the start of a longer unit"},
      {27, INT_MAX, 0, "a paragraph end"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.nLength, v.GetJoinedUnitLength(c.nPos, c.nMaxLength)) << c.what;
  // The break units themselves keep their shape.
  EXPECT_EQ(2, v.GetBreakUnitLength(0));
  EXPECT_EQ(1, v.GetBreakUnitLength(17));
}

// Widths pinned on the installed fonts at 10.5 pt (96 dpi, 100 %): a change of the font
// files or of the platform's metrics shows here. Each run also equals the sum of the
// platform's own character advances.
TEST_F(MeasureTest, PinnedWidthsOnInstalledFonts) {
  const std::string chinese = "中文排版系统";
  const std::string latin = "Typesetting";
  CText t;
  t.Add(chinese, 0).Add(latin, 1).Add("\r", 1);
  CLinePaibanArea& v = Area(t);
  CSize a, b, both;
  int nAscent = 0;
  v.MeasureRange(a, 0, (int)chinese.size(), &nAscent, nullptr, MEASURE_PIXELS);
  v.MeasureRange(b, (int)chinese.size(), (int)latin.size(), nullptr, nullptr, MEASURE_PIXELS);
  v.MeasureRange(both, 0, (int)(chinese.size() + latin.size()), nullptr, nullptr, MEASURE_PIXELS);
  EXPECT_EQ(SumOfCharWidths(m_engine.m_fonts[0], chinese), a.cx);
  EXPECT_EQ(SumOfCharWidths(m_engine.m_fonts[1], latin), b.cx);
  EXPECT_EQ(a.cx + b.cx, both.cx);
  EXPECT_EQ(PINNED_CHINESE_WIDTH, a.cx);
  EXPECT_EQ(PINNED_LATIN_WIDTH, b.cx);
  EXPECT_GT(nAscent, 0);
  EXPECT_GE(both.cy, a.cy);
  EXPECT_GE(both.cy, b.cy);
}

TEST_F(MeasureTest, ZoomTwoGivesTwiceTheFullSizeTruncated) {
  CBox* box = new CBox(1000, 700);
  CText t;
  t.Add("Fig ", 2).Add("图形", 0).AddObject(box).Add("x\r", 1);
  CLinePaibanArea& v = Area(t);
  const int n = t.words.size() - 1;
  CSize at1, at2;
  int nAscent1 = 0, nAscent2 = 0;
  CDrawObject* pObject = nullptr;
  v.MeasureRange(at1, 0, n, &nAscent1, nullptr, MEASURE_PIXELS);
  m_engine.SetZoom(2.0);
  v.MeasureRange(at2, 0, n, &nAscent2, &pObject, MEASURE_PIXELS);
  EXPECT_EQ(2.0, m_engine.GetZoom()) << "the zoom is restored";
  EXPECT_EQ(2 * at1.cx, at2.cx);
  EXPECT_EQ(2 * at1.cy, at2.cy);
  EXPECT_EQ(nAscent1, nAscent2) << "the ascent stays at 100 %";
  EXPECT_EQ(box, pObject);
  // An odd zoom truncates the scaled values.
  m_engine.SetZoom(1.5);
  CSize at15;
  v.MeasureRange(at15, 0, n, nullptr, nullptr, MEASURE_PIXELS);
  EXPECT_EQ((int)(at1.cx * 1.5), at15.cx);
  EXPECT_EQ((int)(at1.cy * 1.5), at15.cy);
  // 0.01 mm do not depend on the zoom.
  CSize mm1, mm2;
  v.MeasureRange(mm2, 0, n, nullptr, nullptr, MEASURE_HIMETRIC);
  m_engine.SetZoom(1.0);
  v.MeasureRange(mm1, 0, n, nullptr, nullptr, MEASURE_HIMETRIC);
  EXPECT_EQ(mm1, mm2);
}

TEST_F(MeasureTest, ObjectsMeasureByTheirOwnSize) {
  CBox* box = new CBox(2540, 1270);  // 96 x 48 pixels
  CText t;
  t.AddObject(box).Add("\r", 1);
  CSize px, mm;
  int nAscent = 0;
  CDrawObject* pObject = nullptr;
  Area(t).MeasureRange(px, 0, 1, &nAscent, &pObject, MEASURE_PIXELS);
  EXPECT_EQ(96, px.cx);
  EXPECT_EQ(48, px.cy);
  EXPECT_EQ(box, pObject);
  Area(t).MeasureRange(mm, 0, 1, &nAscent, nullptr, MEASURE_HIMETRIC);
  EXPECT_EQ(2540, mm.cx);
  EXPECT_EQ(1270, mm.cy);
  EXPECT_EQ(1270, nAscent) << "an object without a baseline stands on its lower edge";
}

TEST_F(MeasureTest, EmptyRangeIsTheHeightOfT) {
  CText t;
  t.Add("ab\r", 1);
  CLinePaibanArea& v = Area(t);
  CSize size;
  int nAscent = 0;
  v.MeasureRange(size, 1, 0, &nAscent, nullptr, MEASURE_PIXELS);
  HDC hdc = CreateCompatibleDC(nullptr);
  LOGFONTA lf;
  MakeDescrLogFont(m_engine.m_fonts[1], 1.0, lf);
  HFONT hFont = CreateFontIndirectA(&lf);
  HGDIOBJ hOld = SelectObject(hdc, hFont);
  SIZE ext;
  TEXTMETRICA tm;
  ASSERT_TRUE(GetTextExtentPoint32A(hdc, "T", 1, &ext));
  ASSERT_TRUE(GetTextMetricsA(hdc, &tm));
  SelectObject(hdc, hOld);
  DeleteObject(hFont);
  DeleteDC(hdc);
  EXPECT_EQ(0, size.cx);
  EXPECT_EQ(ext.cy, size.cy);
  EXPECT_EQ(tm.tmAscent, nAscent);
}

TEST_F(MeasureTest, ItalicOverhangsOnlyAtUprightSeams) {
  CText t;
  // 0..2 italic Latin, 3..4 italic Chinese (another font), 5..6 upright.
  t.Add("Wof", 2).Add("字", 3).Add("ab\r", 1);
  CLinePaibanArea& v = Area(t);
  CSize whole, first, second;
  v.MeasureRange(whole, 0, 5, nullptr, nullptr, MEASURE_PIXELS);
  v.MeasureRange(first, 0, 3, nullptr, nullptr, MEASURE_PIXELS);
  v.MeasureRange(second, 3, 2, nullptr, nullptr, MEASURE_PIXELS);
  // Measured alone each run carries its outer overhangs; together the seam adds none, so
  // the whole is the plain widths plus the A of 'W' and the C of '字' only.
  HDC hdc = CreateCompatibleDC(nullptr);
  auto plain = [&](const CFontDescr& f, const char* s, int n, UINT firstCode, UINT lastCode, int* pA, int* pC) {
    LOGFONTA lf;
    MakeDescrLogFont(f, 1.0, lf);
    HFONT h = CreateFontIndirectA(&lf);
    HGDIOBJ o = SelectObject(hdc, h);
    SIZE e;
    GetTextExtentPoint32A(hdc, s, n, &e);
    ABC a, c;
    GetCharABCWidthsA(hdc, firstCode, firstCode, &a);
    GetCharABCWidthsA(hdc, lastCode, lastCode, &c);
    *pA = std::abs(a.abcA);
    *pC = std::abs(c.abcC);
    SelectObject(hdc, o);
    DeleteObject(h);
    return (int)e.cx;
  };
  int a1, c1, a2, c2;
  const int w1 = plain(m_engine.m_fonts[2], "Wof", 3, 'W', 'f', &a1, &c1);
  const UINT zi = (BYTE)t.text[3] * 256u + (BYTE)t.text[4];
  const int w2 = plain(m_engine.m_fonts[3], t.text.data() + 3, 2, zi, zi, &a2, &c2);
  DeleteDC(hdc);
  // Every overhang counts here, so a seam that wrongly adds one shows.
  ASSERT_GT(a1, 0);
  ASSERT_GT(c1, 0);
  ASSERT_GT(a2, 0);
  ASSERT_GT(c2, 0);
  EXPECT_EQ(w1 + w2 + a1 + c2, whole.cx);
  // Measured alone, the first run is followed by an italic byte (no C) and starts the
  // text (A); the second follows an italic byte (no A) and ends before an upright one (C).
  EXPECT_EQ(w1 + a1, first.cx);
  EXPECT_EQ(w2 + c2, second.cx);
}

TEST_F(MeasureTest, FitRangeTakesWholeCharacters) {
  CText t;
  t.Add("中文ab", 0).Add("\r", 1);
  CLinePaibanArea& v = Area(t);
  CSize one, two;
  v.MeasureRange(one, 0, 2, nullptr, nullptr, MEASURE_PIXELS);
  v.MeasureRange(two, 0, 4, nullptr, nullptr, MEASURE_PIXELS);
  CSize size;
  EXPECT_EQ(2, v.FitRange(0, 6, one.cx, size)) << "exactly one character";
  EXPECT_EQ(one.cx, size.cx);
  EXPECT_EQ(2, v.FitRange(0, 6, two.cx - 1, size)) << "never half a character";
  EXPECT_EQ(4, v.FitRange(0, 6, two.cx, size));
  EXPECT_EQ(two.cx, size.cx);
  EXPECT_EQ(0, v.FitRange(0, 6, one.cx - 1, size)) << "the first character does not fit";
  EXPECT_EQ(one, size) << "the size of that first character";
  EXPECT_EQ(6, v.FitRange(0, 6, 10000, size));
}

// Any GBK pair is one character, also one whose trail byte lies below 0xA0 ("丂" is 0x81 0x40,
// whose trail byte is the letter '@').
TEST_F(MeasureTest, GbkPairWithLowTrailByteIsOneCharacter) {
  const std::string low = "\x81\x40";
  CText t;
  t.Add(low, 0).Add("\r", 1);
  CLinePaibanArea& v = Area(t);
  ASSERT_EQ(ATTR_TRAIL_BYTE, v.m_arrAttr[1]);
  CSize whole, size;
  v.MeasureRange(whole, 0, 2, nullptr, nullptr, MEASURE_PIXELS);
  EXPECT_EQ(SumOfCharWidths(m_engine.m_fonts[0], low), whole.cx);
  EXPECT_EQ(0, v.FitRange(0, 2, whole.cx - 1, size)) << "never the lead byte alone";
  EXPECT_EQ(2, v.FitRange(0, 2, whole.cx, size));
  EXPECT_EQ(2, v.GetBreakUnitLength(0));
}

TEST_F(MeasureTest, FontIndexOutsideTheTableIsAnInvalidArgument) {
  CText t;
  t.Add("ab\r", 9);
  CSize size;
  try {
    Area(t).MeasureRange(size, 0, 2, nullptr, nullptr, MEASURE_PIXELS);
    FAIL() << "no exception";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
  EXPECT_EQ(1.0, m_engine.GetZoom());
}

TEST(StandardFonts, RecordsAndApplying) {
  struct Case {
    int nEntry;
    BYTE nCharSet;
    BYTE nPitch;
    const char* face;
  } cases[] = {{0, 0, 18, "Times New Roman"}, {2, 2, 18, "Symbol"}, {3, 134, 2, "宋体"},
               {4, 134, 2, "楷体_GB2312"},    {11, 2, 18, "MT Extra"}};
  for (const Case& c : cases) {
    const tagStandardFont& r = g_StandardFonts[c.nEntry];
    EXPECT_EQ(c.nCharSet, r.nCharSet);
    EXPECT_EQ(c.nPitch, r.nPitchAndFamily);
    EXPECT_STREQ(c.face, r.szFaceName);
    EXPECT_EQ(3, r.nOutPrecision);
    EXPECT_EQ(2, r.nClipPrecision);
    EXPECT_EQ(1, r.nQuality);
  }
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof(lf));
  lf.lfHeight = -20;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  std::strcpy(lf.lfFaceName, "A much longer face name here");
  SetFontKaiTi(lf);
  EXPECT_STREQ("楷体_GB2312", lf.lfFaceName);
  EXPECT_EQ(134, lf.lfCharSet);
  EXPECT_EQ(-20, lf.lfHeight);
  EXPECT_EQ(700, lf.lfWeight);
  EXPECT_EQ(1, lf.lfItalic);
  SetFontSymbol(lf);
  EXPECT_STREQ("Symbol", lf.lfFaceName);
  EXPECT_EQ(2, lf.lfCharSet);
  EXPECT_EQ(&g_StandardFonts[1], ApplyStandardFont(lf, &g_StandardFonts[0]));
  EXPECT_STREQ("Times New Roman", lf.lfFaceName);
  EXPECT_EQ(&g_StandardFonts[8], GetSymbolSelectorFont(9));
  EXPECT_EQ(&g_StandardFonts[11], GetSymbolSelectorFont(3));
  EXPECT_EQ(nullptr, GetSymbolSelectorFont(10));
}

}  // namespace

}  // namespace measure_test
