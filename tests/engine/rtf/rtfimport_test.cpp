// RTF import into a new document: runs keep their font records (face, size, styles, colour)
// up to and including the paragraph end, paragraphs their alignment and indents, the page
// setup comes from the document words, and the reader's errors give the user's messages.
// Every import ends with the model check and a save, open and compare round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/rtf/rtfimport.h"
#include "engine/rtf/rtfparse.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/layout.h"
#include "model/paraarea.h"
#include "objects/geometry/floatbox.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/geometry/picture.h"
#include "objects/shapes/line.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/core/msgbox.h"
#include "objects/table/expressionobject.h"
#include "tests/engine/generated_engine_doc.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/engine/rtf_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/seedcorpus.h"

class CPelmora;

namespace rtfimport_test {

class RtfImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rtfimport_test_XXXXXX";
    const char* p = mkdtemp(tmpl);
    m_dir = p != nullptr ? p : "/tmp";
    m_doc = fmttest::NewDoc();
    m_doc->ClearText();
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + m_dir + "'";
    (void)!system(cmd.c_str());
  }

  // The model holds, and the document saved and opened again has the same text, attribute
  // words, fonts and paragraph runs.
  void ExpectSound() {
    EXPECT_MODEL_VALID(*m_doc);
    const std::string path = m_dir + "/doc.svf";
    ASSERT_TRUE(SaveDocumentFile(*m_doc, path.c_str()));
    CTolvex reread;
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(reread, path.c_str(), strError)) << strError.GetString();
    EXPECT_EQ(m_doc->m_strText.str(), reread.m_strText.str());
    EXPECT_EQ(fmttest::Attrs(*m_doc), fmttest::Attrs(reread));
    EXPECT_EQ(fmttest::Runs(*m_doc), fmttest::Runs(reread));
    for (int i = 0; i < m_doc->m_arrAttr.GetSize(); ++i) {
      const WORD w = m_doc->m_arrAttr[i];
      if (w >= ATTR_TRAIL_BYTE) continue;
      EXPECT_TRUE(m_doc->GetFontDescr(w)->IsEqual(*reread.GetFontDescr(w))) << i;
    }
  }

  const CFontDescr& FontAt(int nPos) { return *m_doc->GetFontDescr(m_doc->m_arrAttr[nPos]); }
  // The paragraph record of the paragraph that holds the text position.
  const CParaDescr& ParaOf(int nPos) {
    CParaDescr* pPara = nullptr;
    CItemDescr* pItem = nullptr;
    m_doc->GetParaFormat(m_doc->GetParaFormatWord(m_doc->ParagraphFromPosition(nPos)), &pItem, &pPara);
    return *pPara;
  }

  std::string ParaWord(int nPos) {
    return std::to_string(m_doc->GetParaFormatWord(m_doc->ParagraphFromPosition(nPos)));
  }

  std::string m_dir;
  std::unique_ptr<CTolvex> m_doc;
  CMessageBoxRecorder m_boxes;
};

constexpr const char* kFonts =
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset134\\fprq2 SimSun;}}"
    "{\\colortbl;\\red0\\green0\\blue255;}";

TEST_F(RtfImportTest, AParagraphKeepsItsFontUpToItsEnd) {
  const std::string text = std::string("{\\rtf1\\ansi") + kFonts + "\\f1\\fs28\\b\\i\\ul\\cf1 Hello\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ(0u, m_boxes.Count());
  ASSERT_EQ("Hello\r", m_doc->m_strText.str());
  for (int i = 1; i < 6; ++i) EXPECT_EQ(m_doc->m_arrAttr[0], m_doc->m_arrAttr[i]) << i;
  const CFontDescr& f = FontAt(0);
  EXPECT_STREQ("SimSun", f.m_lf.lfFaceName);
  EXPECT_EQ(134, f.m_lf.lfCharSet);
  EXPECT_EQ(18, f.m_lf.lfPitchAndFamily);
  EXPECT_EQ(280, f.m_nSize);
  EXPECT_EQ(700, f.m_lf.lfWeight);
  EXPECT_EQ(1, f.m_lf.lfItalic);
  EXPECT_EQ(1, f.m_lf.lfUnderline);
  EXPECT_EQ(0xFF0000FFu, f.m_crColor);
  ExpectSound();
}

TEST_F(RtfImportTest, RunsChangeWhereTheCharacterPropertiesDo) {
  const std::string text = std::string("{\\rtf1") + kFonts + "\\f0 ab{\\b cd}ef\\par \\f1\\'c4\\'e3\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  ASSERT_EQ("abcdef\r\xC4\xE3\r", m_doc->m_strText.str());
  EXPECT_EQ(m_doc->m_arrAttr[0], m_doc->m_arrAttr[4]);
  EXPECT_NE(m_doc->m_arrAttr[0], m_doc->m_arrAttr[2]);
  EXPECT_EQ(700, FontAt(2).m_lf.lfWeight);
  EXPECT_EQ(400, FontAt(4).m_lf.lfWeight);
  EXPECT_STREQ("SimSun", FontAt(7).m_lf.lfFaceName);
  EXPECT_EQ(ATTR_TRAIL_BYTE, m_doc->m_arrAttr[8]);
  ExpectSound();
}

TEST_F(RtfImportTest, ParagraphFormats) {
  const char* text = "{\\rtf1 \\qc\\li1440\\ri720\\fi-360\\sb240\\sa120 one\\par\\pard\\ql two\\par three}";
  ASSERT_TRUE(ImportRtf(*m_doc, text));
  ASSERT_EQ("one\rtwo\rthree\r", m_doc->m_strText.str());
  const CParaDescr& first = ParaOf(0);
  EXPECT_EQ(1, first.m_nAlign);
  EXPECT_EQ(2540, first.m_nLeftIndent);
  EXPECT_EQ(1270, first.m_nRightIndent);
  EXPECT_EQ(0, first.m_nFirstIndent);  // negative lengths become 0
  EXPECT_EQ(423, first.m_nSpaceBefore);
  EXPECT_EQ(211, first.m_nSpaceAfter);
  EXPECT_EQ(0, ParaOf(4).m_nAlign);
  EXPECT_EQ(0, ParaOf(4).m_nLeftIndent);
  // The last paragraph had no end of its own: it gets one with the last format.
  EXPECT_EQ(fmttest::ParagraphWords(*m_doc).substr(0, 2) + ParaWord(4) + "," + ParaWord(4) + ",",
            fmttest::ParagraphWords(*m_doc));
  ExpectSound();
}

// "sl" is the height of a line (at least, exactly when negative, or in 240ths of a single
// line with "slmult1"); the paragraph keeps the room between its lines, the height less a
// single line of 240 twips. Without the word, or with 0, the default room.
TEST_F(RtfImportTest, LineHeightsBecomeTheRoomBetweenLines) {
  const struct {
    const char* pszWords;
    int nSpacing;
  } kCases[] = {
      {"", CRtfParse::TwipsToHimetric(169)},
      {"\\sl0", CRtfParse::TwipsToHimetric(169)},
      {"\\sl360", CRtfParse::TwipsToHimetric(120)},
      {"\\sl-360", CRtfParse::TwipsToHimetric(120)},
      {"\\sl480\\slmult1", CRtfParse::TwipsToHimetric(240)},
      {"\\sl240\\slmult1", 0},
      {"\\sl100", 0},
      {"\\sl999", CRtfParse::TwipsToHimetric(759)},
  };
  std::string text = "{\\rtf1 ";
  for (const auto& k : kCases) text += std::string("\\pard") + k.pszWords + " x\\par";
  text += "}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  for (size_t i = 0; i < std::size(kCases); ++i)
    EXPECT_EQ(kCases[i].nSpacing, ParaOf((int)i * 2).m_nLineSpacing) << kCases[i].pszWords;
  ExpectSound();
}

TEST_F(RtfImportTest, PageSetup) {
  ASSERT_TRUE(ImportRtf(*m_doc, "{\\rtf1 x\\par}"));
  EXPECT_EQ(21590, m_doc->GetPageSetup().GetPageWidth());
  EXPECT_EQ(27940, m_doc->GetPageSetup().GetPageHeight());
  EXPECT_EQ(3175, m_doc->GetPageSetup().GetLeftMargin());
  EXPECT_EQ(3175, m_doc->GetPageSetup().GetRightMargin());
  EXPECT_EQ(2540, m_doc->GetPageSetup().GetTopMargin());
  EXPECT_EQ(2540, m_doc->GetPageSetup().GetBottomMargin());
  EXPECT_EQ(0, m_doc->GetPageSetup().GetLandscape());

  auto doc = fmttest::NewDoc();
  doc->ClearText();
  ASSERT_TRUE(ImportRtf(*doc, "{\\rtf1\\paperw16838\\paperh11906\\margl720 x\\par}"));
  EXPECT_EQ(29700, doc->GetPageSetup().GetPageWidth());
  EXPECT_EQ(1270, doc->GetPageSetup().GetLeftMargin());
  EXPECT_EQ(1, doc->GetPageSetup().GetLandscape());

  // A page with no room for the text keeps the document's page.
  auto bad = fmttest::NewDoc();
  bad->ClearText();
  const LONG nWidth = bad->GetPageSetup().GetPageWidth();
  ASSERT_TRUE(ImportRtf(*bad, "{\\rtf1\\paperw0\\margl99999 x\\par}"));
  EXPECT_EQ(nWidth, bad->GetPageSetup().GetPageWidth());
}

TEST_F(RtfImportTest, PrefixAndErrors) {
  struct Case {
    std::string text;
    BOOL bResult;
    std::string message;  // "" for none
    std::string caption;
  } cases[] = {
      {"{\\RTF1 x}", TRUE, "", ""},
      {" {\\rtf1 x}", FALSE, "不是Rtf文件或者文件已经损坏！ ", ""},
      {"{\\rtf1 abc\\par ", TRUE, "Rtf文件第15字节处缺少'}'", "警告"},
      {"{\\rtf1 abc}}", TRUE, "Rtf文件第11字节处不应再出现'}'", "警告"},
      {"{\\rtf1 " + std::string(63, '{'), FALSE, "Rtf文件解析失败：第69字节处'{'嵌套过多", ""},
      {"{\\rtf1 abc\\b", FALSE, "Rtf文件解析失败：第12字节处EndOfFile", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = fmttest::NewDoc();
    doc->ClearText();
    m_boxes.Clear();
    EXPECT_EQ(c.bResult, ImportRtf(*doc, c.text.c_str()));
    if (c.message.empty()) {
      EXPECT_EQ(0u, m_boxes.Count());
    } else {
      ASSERT_EQ(1u, m_boxes.Count());
      EXPECT_EQ(c.message, m_boxes.Last().text);
      if (!c.caption.empty()) {
        EXPECT_EQ(c.caption, m_boxes.Last().caption);
      }
      // Only the refusal of a text that is not RTF comes without the exclamation icon.
      const UINT nIcon = c.text[0] == '{' ? MB_ICONEXCLAMATION : 0;
      EXPECT_EQ(nIcon, m_boxes.Last().type & MB_ICONMASK);
    }
    // A refused import leaves the new engine to be discarded.
    if (c.bResult) {
      EXPECT_MODEL_VALID(*doc);
    }
  }
  // The content read before a missing brace is kept.
  ASSERT_TRUE(ImportRtf(*m_doc, "{\\rtf1 abc\\par def"));
  EXPECT_EQ("abc\rdef\r", m_doc->m_strText.str());
  ExpectSound();
}

TEST_F(RtfImportTest, FieldResultsStayUnknownFontsFallBack) {
  // A field's instruction is passed over and its result kept; a font number missing from
  // the table takes the document's first font.
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}\\f9 z\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  ASSERT_EQ("linkz\r", m_doc->m_strText.str());
  EXPECT_STREQ(m_doc->GetFontDescr(0)->m_lf.lfFaceName, FontAt(4).m_lf.lfFaceName);
  ExpectSound();
}

TEST_F(RtfImportTest, HandWrittenLetter) {
  // Fonts with GBK face names and optional destinations inside, colours, fields, binary data
  // inside a skipped group.
  std::ifstream in(std::string(TAVERIX_TEST_DATA) + "/rtf/letter.rtf", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  ASSERT_TRUE(ImportRtf(*m_doc, ss.str().c_str()));
  EXPECT_EQ(0u, m_boxes.Count());
  EXPECT_EQ("\xB1\xEA\xCC\xE2\rPlain text with italic, red and a brace { and a backslash \\.\r  of link\rafter binary\r",
            m_doc->m_strText.str())
      << "the page number stands for its field's result";
  EXPECT_STREQ("\xCB\xCE\xCC\xE5", FontAt(0).m_lf.lfFaceName);
  EXPECT_EQ(320, FontAt(0).m_nSize);
  EXPECT_EQ(1, ParaOf(0).m_nAlign);
  EXPECT_EQ(0xFFFF0000u, FontAt((int)m_doc->m_strText.str().find("red")).m_crColor);
  EXPECT_EQ(21000, m_doc->GetPageSetup().GetPageWidth());
  ExpectSound();
}

TEST_F(RtfImportTest, EveryCutOfTheLetterIsRefusedOrSound) {
  std::ifstream in(std::string(TAVERIX_TEST_DATA) + "/rtf/letter.rtf", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string whole = ss.str();
  for (size_t n = 0; n <= whole.size(); n += 3) {
    SCOPED_TRACE(n);
    auto doc = fmttest::NewDoc();
    doc->ClearText();
    if (ImportRtf(*doc, whole.substr(0, n).c_str())) {
      EXPECT_MODEL_VALID(*doc);
    }
  }
}

// ---- Fields, pictures and tables ----

std::string Hex(const std::vector<BYTE>& data) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < data.size(); ++i) {
    s += kDigits[data[i] >> 4];
    s += kDigits[data[i] & 15];
    if (i % 40 == 39) s += "\r\n";
  }
  return s;
}

std::string CellText(CTable* pRow, int i) { return pRow->GetCell(i)->m_strText.str(); }

TEST_F(RtfImportTest, APageFieldBecomesOnePageNumberObjectAndOtherFieldsKeepTheirResult) {
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "\\f1 a{\\field{\\*\\fldinst  PAGE  \\\\* MERGEFORMAT}{\\fldrslt 7}}b"
                           "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 9}}{\\field{\\*\\fldinst DATE}{\\fldrslt today}}\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("a b today\r", m_doc->m_strText.str());
  ASSERT_EQ(2, m_doc->m_arrObjects.GetSize());
  auto* pPage = dynamic_cast<CPagenoInterfacialExpressionObject*>(m_doc->GetObjectAt(1));
  auto* pCount = dynamic_cast<CPagenumsInterfacialExpressionObject*>(m_doc->GetObjectAt(3));
  ASSERT_NE(nullptr, pPage);
  ASSERT_NE(nullptr, pCount);
  EXPECT_EQ(9001, pPage->GetObjectType());
  EXPECT_EQ(9002, pCount->GetObjectType());
  EXPECT_EQ(m_doc->m_arrAttr[0], pPage->m_nFont) << "the run's font";
  ExpectSound();
}

TEST_F(RtfImportTest, AnInlinePictureTakesItsScaledGoalWidthAndComesInAsARealPicture) {
  const std::vector<BYTE> png = picturetest::MakePicture(40, 20);
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "x{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}}{\\*\\blipuid 0123abcd}"
                           "\\picw40\\pich20\\picwgoal1440\\pichgoal720\\picscalex50\\picscaley50\\pngblip\r\n" +
                           Hex(png) + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}y{\\pict\\pngblip 0102}z\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("x yz\r", m_doc->m_strText.str()) << "a picture that does not decode makes nothing";
  ASSERT_EQ(1, m_doc->m_arrObjects.GetSize());
  auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(m_doc->GetObjectAt(1));
  ASSERT_NE(nullptr, pPicture);
  EXPECT_EQ(png, std::vector<BYTE>(pPicture->GetData(), pPicture->GetData() + pPicture->GetDataSize()));
  EXPECT_STREQ(".png", pPicture->GetExtension());
  CRect rc;
  pPicture->GetRect(rc);
  EXPECT_EQ(1270, rc.Width());
  EXPECT_EQ(635, rc.Height());
  ExpectSound();
}

// A picture lowered ("dn") or raised ("up") by half-points, written around its group or in
// it, reaches that far below or stays that far above the baseline; the offset ends with its
// group.
TEST_F(RtfImportTest, LoweredAndRaisedPicturesKeepTheirBaselineOffset) {
  const std::string pict = "{\\pict\\picwgoal720\\pichgoal720\\pngblip " + Hex(picturetest::MakePicture(20, 20)) + "}";
  const std::string text = std::string("{\\rtf1") + kFonts + "a{\\dn12 " + pict + "}b{\\up6 " + pict + "}c" + pict +
                           "d{\\pict\\dn4\\picwgoal720\\pichgoal720\\pngblip " + Hex(picturetest::MakePicture(20, 20)) +
                           "}e\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("a b c d e\r", m_doc->m_strText.str());
  const int expected[] = {CRtfParse::TwipsToHimetric(120), -CRtfParse::TwipsToHimetric(60), 0,
                          CRtfParse::TwipsToHimetric(40)};
  for (int i = 0; i < 4; ++i) {
    CDrawObject* pPicture = m_doc->GetObjectAt(1 + 2 * i);
    ASSERT_NE(nullptr, dynamic_cast<CDrawObject_Geometry_Picture*>(pPicture)) << i;
    EXPECT_EQ(expected[i], pPicture->m_nBaseline) << i;
  }
  // The lowered picture's bottom stands below the line's baseline, the raised one's above.
  CRect rcDown, rcUp, rcPlain;
  m_doc->GetObjectAt(1)->GetRect(rcDown);
  m_doc->GetObjectAt(3)->GetRect(rcUp);
  m_doc->GetObjectAt(5)->GetRect(rcPlain);
  EXPECT_EQ(rcPlain.bottom + expected[0], rcDown.bottom);
  EXPECT_EQ(rcPlain.bottom + expected[1], rcUp.bottom);
  ExpectSound();
  testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", "raised-lowered-pictures.rtf", text);
}

// An embedded object comes in as its presentation picture, of the object's size when the
// picture gives none; the object's own data is not text.
TEST_F(RtfImportTest, AnEmbeddedObjectComesInAsItsPictureOfTheObjectsSize) {
  const std::string png = Hex(picturetest::MakePicture(20, 10));
  const std::string text =
      std::string("{\\rtf1") + kFonts +
      "a{\\object\\objemb{\\*\\objclass Equation.3}\\objw1440\\objh720\\objscalex50{\\*\\objdata 0102{\\x}}"
      "{\\result{\\dn4{\\pict\\pngblip " +
      png +
      "}}}}b"
      "{\\object\\objw1440\\objh720{\\result{\\pict\\picwgoal2880\\pichgoal1440\\pngblip " +
      png +
      "}}}c"
      "{\\pict\\pngblip " +
      png + "}d\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("a b c d\r", m_doc->m_strText.str());
  const int widths[] = {1270, 5080};
  const int heights[] = {1270, 2540};
  for (int i = 0; i < 2; ++i) {
    CDrawObject* pPicture = m_doc->GetObjectAt(1 + 2 * i);
    ASSERT_NE(nullptr, dynamic_cast<CDrawObject_Geometry_Picture*>(pPicture)) << i;
    CRect rc;
    pPicture->GetRect(rc);
    EXPECT_EQ(widths[i], rc.Width()) << i;
    EXPECT_EQ(heights[i], rc.Height()) << i;
  }
  EXPECT_EQ(CRtfParse::TwipsToHimetric(40), m_doc->GetObjectAt(1)->m_nBaseline);
  // A picture after the objects takes nothing of theirs.
  CRect rc;
  m_doc->GetObjectAt(5)->GetRect(rc);
  EXPECT_NE(1270, rc.Width());
  ExpectSound();
  testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", "embedded-objects.rtf", text);
}

// An embedded object stream: version, format, class, topic and item names, native data.
std::vector<BYTE> ObjectStream(DWORD nFormat, const std::string& strClass, const std::vector<BYTE>& native,
                               DWORD nNativeSize) {
  std::vector<BYTE> s;
  auto u32 = [&s](DWORD n) {
    for (int i = 0; i < 4; ++i) s.push_back((BYTE)(n >> (8 * i)));
  };
  u32(0x0501);
  u32(nFormat);
  u32((DWORD)strClass.size() + 1);
  s.insert(s.end(), strClass.begin(), strClass.end());
  s.push_back(0);
  u32(0);
  u32(0);
  u32(nNativeSize);
  s.insert(s.end(), native.begin(), native.end());
  return s;
}

TEST_F(RtfImportTest, AnObjectsOwnDataGivesThePictureItHolds) {
  const picturetest::Bytes png = picturetest::MakePicture(16, 8);
  const std::vector<BYTE> native(png.begin(), png.end());
  std::vector<BYTE> cutName = ObjectStream(2, "PBrush", native, (DWORD)native.size());
  cutName[8] = 0xFF;  // a class name longer than the stream
  const struct {
    const char* pszCase;
    std::vector<BYTE> stream;
    const char* pszExtension;  // null: no picture
  } kCases[] = {
      {"embedded PNG", ObjectStream(2, "PBrush", native, (DWORD)native.size()), "png"},
      {"linked", ObjectStream(1, "PBrush", native, (DWORD)native.size()), nullptr},
      {"native size beyond the stream", ObjectStream(2, "PBrush", native, (DWORD)native.size() + 1), nullptr},
      {"class name beyond the stream", cutName, nullptr},
      {"not a picture", ObjectStream(2, "Package", std::vector<BYTE>(40, 7), 40), nullptr},
      {"empty", {}, nullptr},
  };
  for (const auto& k : kCases) {
    size_t nOffset = 0, nSize = 0;
    const char* pszExtension = "";
    const BOOL bFound = FindRtfObjectPicture(k.stream, nOffset, nSize, pszExtension);
    EXPECT_EQ(k.pszExtension != nullptr, bFound != FALSE) << k.pszCase;
    if (!bFound || k.pszExtension == nullptr) continue;
    EXPECT_STREQ(k.pszExtension, pszExtension);
    EXPECT_EQ(native, std::vector<BYTE>(k.stream.begin() + (long)nOffset, k.stream.begin() + (long)(nOffset + nSize)));
  }

  // In a text: an object without a presentation picture, and one whose picture does not
  // decode, come in as the picture of their data, of the object's size; an object whose data
  // holds none makes nothing.
  const std::string data = Hex(ObjectStream(2, "PBrush", native, (DWORD)native.size()));
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "a{\\object\\objemb{\\*\\objclass PBrush}\\objw1440\\objh720{\\*\\objdata " + data +
                           "}}b{\\object\\objemb\\objw720\\objh720{\\*\\objdata " + data +
                           "}{\\result{\\pict\\pngblip 0102030405}}}c{\\object\\objemb{\\*\\objdata 01020304}}d\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("a b cd\r", m_doc->m_strText.str());
  const int widths[] = {2540, 1270};
  for (int i = 0; i < 2; ++i) {
    auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(m_doc->GetObjectAt(1 + 2 * i));
    ASSERT_NE(nullptr, pPicture) << i;
    EXPECT_EQ(native, std::vector<BYTE>(pPicture->GetData(), pPicture->GetData() + pPicture->GetDataSize())) << i;
    CRect rc;
    pPicture->GetRect(rc);
    EXPECT_EQ(widths[i], rc.Width()) << i;
    EXPECT_EQ(1270, rc.Height()) << i;
  }
  ExpectSound();
  testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", "object-data.rtf", text);
}

TEST_F(RtfImportTest, ARowWithThreeCellxIsOneRowOfThreeCellsHoldingTheirTexts) {
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "a\\par\\trowd\\trleft0\\cellx1440\\cellx2880\\cellx4320\\pard\\intbl one\\par more\\cell two\\cell "
                           "\\b three\\cell\\row\\pard b\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("a\r \rb\r", m_doc->m_strText.str());
  CTable* pRow = AsTable(m_doc->GetTableRow(0));
  ASSERT_NE(nullptr, pRow);
  ASSERT_EQ(3, pRow->GetCellCount());
  EXPECT_EQ("one\rmore\r", CellText(pRow, 0)) << "a cell of two paragraphs, each on its line";
  EXPECT_EQ("two\r", CellText(pRow, 1));
  EXPECT_EQ("three\r", CellText(pRow, 2));
  const CFontDescr* pBold = m_doc->GetFontDescr(pRow->GetCell(2)->m_arrAttr[0]);
  ASSERT_NE(nullptr, pBold);
  EXPECT_EQ(700, pBold->m_lf.lfWeight);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(2540 * i, pRow->GetColumnX(i)) << i;
  ExpectSound();
}

TEST_F(RtfImportTest, MergedRowsSpanAndPositionedRowsFloatInATableBoxAndEdgesAreMadeToRise) {
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "\\trowd\\clvmgf\\cellx1440\\cellx2880\\intbl m\\cell r1\\cell\\row"
                           "\\trowd\\clvmrg\\cellx1440\\cellx2880\\intbl\\cell r2\\cell\\row"
                           "\\pard mid\\par"
                           "\\trowd\\tpvpara\\cellx2000\\cellx1000\\intbl p\\cell q\\cell\\row\\pard end\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  CTable* pTop = AsTable(m_doc->GetTableRow(0));
  CTable* pBelow = AsTable(m_doc->GetTableRow(1));
  ASSERT_NE(nullptr, pTop);
  ASSERT_NE(nullptr, pBelow);
  EXPECT_EQ(1, pTop->GetCellRowSpan(0)) << "the first cell spans the row below";
  EXPECT_EQ(CELL_SPAN_COVERED_LAST, pBelow->GetCellRowSpan(0));
  EXPECT_EQ(CELL_SPAN_NONE, pTop->GetCellRowSpan(1));
  EXPECT_EQ(nullptr, m_doc->GetTableRow(2)) << "the positioned row left the text";
  ASSERT_EQ(1, m_doc->m_arrWrapObjects.GetSize());
  auto* pBox = dynamic_cast<CDrawObject_Geometry_TableBox*>(static_cast<CObject*>(m_doc->m_arrWrapObjects[0]));
  ASSERT_NE(nullptr, pBox);
  EXPECT_EQ(LAYOUT_WRAP_BOTH, pBox->GetLayoutMode());
  CTable* pFloating = AsTable(pBox->GetArea()->GetTableRow(0));
  ASSERT_NE(nullptr, pFloating);
  EXPECT_EQ("q\r", CellText(pFloating, 1));
  EXPECT_LT(pFloating->GetColumnX(1), pFloating->GetColumnX(2)) << "an edge that fell is made to rise";
  ExpectSound();
}

TEST_F(RtfImportTest, HeadersFootersAndTextBoxesAreFramesHoldingTheirText) {
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "\\paperw12240\\paperh15840\\margl1800\\margr1800\\headery720\\footery1440"
                           "{\\header \\pard Head\\par}{\\footer Foot\\par}Body\\par"
                           "{\\shp{\\*\\shpinst\\shpleft1440\\shptop0\\shpright4320\\shpbottom1440\\shpwr3\\shpwrk0"
                           "{\\sp{\\sn fBehindDocument}{\\sv 0}}{\\shptxt Boxed\\par}}}\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("Body\r\r", m_doc->m_strText.str());
  ASSERT_EQ(2, m_doc->m_arrBehindObjects.GetSize());
  auto frame = [](CObject* p) { return dynamic_cast<CDrawObject_Geometry_AbstractFloatPaibanFrame*>(p); };
  auto* pHeader = dynamic_cast<CDrawObject_Geometry_HeaderFooterBox*>(m_doc->m_arrBehindObjects[0]);
  auto* pFooter = dynamic_cast<CDrawObject_Geometry_HeaderFooterBox*>(m_doc->m_arrBehindObjects[1]);
  ASSERT_NE(nullptr, pHeader);
  ASSERT_NE(nullptr, pFooter);
  EXPECT_EQ("Head\r", pHeader->GetArea()->m_strText.str());
  EXPECT_EQ("Foot\r", pFooter->GetArea()->m_strText.str());
  CRect rc;
  pHeader->GetRect(rc);
  EXPECT_EQ(CRect(3175, 0, 3175 + 15240, 1270), rc) << "as wide as the text, down to the header distance";
  pFooter->GetRect(rc);
  EXPECT_EQ(CRect(3175, 27940 - 1270, 3175 + 15240, 27940), rc)
      << "from the footer distance (the word's fixed 720 twips) to the page's bottom";
  ASSERT_EQ(1, m_doc->m_arrFrontObjects.GetSize());
  auto* pBox = frame(m_doc->m_arrFrontObjects[0]);
  ASSERT_NE(nullptr, pBox);
  EXPECT_EQ(997, pBox->GetObjectType());
  EXPECT_EQ("Boxed\r", pBox->GetArea()->m_strText.str());
  pBox->GetRect(rc);
  EXPECT_EQ(2540, rc.left);
  EXPECT_EQ(5080, rc.Width());
  EXPECT_EQ(2540, rc.Height());
  ExpectSound();
}

TEST_F(RtfImportTest, AShapeOfAKnownTypeIsDrawnWithinItsBoxAndOthersMakeNothing) {
  EXPECT_EQ(FindRtfShapeType(1), &g_RtfShapeTypeTable[0]);
  EXPECT_EQ(2700, FindRtfShapeType(13)->m_nTypeId);
  EXPECT_EQ(nullptr, FindRtfShapeType(-1));
  EXPECT_EQ(nullptr, FindRtfShapeType(75)) << "a picture frame is read as its picture";
  const std::string text = std::string("{\\rtf1") + kFonts +
                           "a{\\shp{\\*\\shpinst\\shpleft1440\\shptop0\\shpright4320\\shpbottom1440\\shpwr3\\shpwrk0"
                           "{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fBehindDocument}{\\sv 1}}}{\\shprslt result text}}"
                           "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright100\\shpbottom100{\\sp{\\sn shapeType}{\\sv 999}}}}"
                           "b\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("ab\r", m_doc->m_strText.str()) << "the shape's result copy is not text";
  EXPECT_EQ(0, m_doc->m_arrFrontObjects.GetSize()) << "shape type 999 is in no row";
  ASSERT_EQ(1, m_doc->m_arrBehindObjects.GetSize());
  auto* pRect = dynamic_cast<CGeometryObject*>(static_cast<CObject*>(m_doc->m_arrBehindObjects[0]));
  ASSERT_NE(nullptr, pRect);
  EXPECT_EQ(100, pRect->GetObjectType());
  CRect rc;
  pRect->GetRect(rc);
  EXPECT_EQ(2540, rc.left);
  EXPECT_EQ(5080, rc.Width());
  EXPECT_EQ(2540, rc.Height());
  ExpectSound();

  // Every family keeps its points within the box.
  for (RtfPointFamily nFamily : {RTF_POINTS_BASIC, RTF_POINTS_POLYGON, RTF_POINTS_BRACKET}) {
    for (int n : {1, 2, 3, 4, 7}) {
      std::vector<POINT> points((size_t)n);
      PlaceRtfShapePoints(nFamily, points.data(), n, 300, 200);
      for (const POINT& pt : points) {
        EXPECT_TRUE(pt.x >= 0 && pt.x <= 300 && pt.y >= 0 && pt.y <= 200) << nFamily << " " << n;
      }
    }
  }
}

// A shape takes its line's ends, colour and width from the drawing object of its presentation
// copy, and its fill, dashing and rotation from its properties; drawing objects of a Word 95
// text make shapes of their own, a polygon with the points the text holds.
TEST_F(RtfImportTest, ShapesTakeTheirDrawingObjectsGeometryAndTheirStyles) {
  const std::string text =
      std::string("{\\rtf1") + kFonts +
      "a{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom720\\shpwr3\\shpwrk0"
      "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn lineDashing}{\\sv 1}}}"
      "{\\shprslt{\\*\\do\\dobxcolumn\\dobypara\\dpline\\dpptx0\\dppty720\\dpptx1440\\dppty0\\dpx0\\dpy0"
      "\\dpxsize1440\\dpysize720\\dplinecor255\\dplinecog0\\dplinecob0\\dplinew30}}}"
      "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom1440\\shpwr3\\shpwrk0"
      "{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 255}}{\\sp{\\sn fillBackColor}{\\sv 16711680}}"
      "{\\sp{\\sn rotation}{\\sv 2949120}}}}"
      "{\\*\\do\\dobxcolumn\\dobypara\\dppolygon\\dppolycount5\\dpptx0\\dppty0\\dpptx1440\\dppty0\\dpptx720"
      "\\dppty1440\\dpx100\\dpy200\\dpxsize1440\\dpysize1440}"
      "{\\*\\do\\dobxcolumn\\dobypara\\dpgroup\\dpcount3\\dparc\\dpx0\\dpy0\\dpxsize100\\dpysize100"
      "\\dpellipse\\dpx0\\dpy0\\dpxsize720\\dpysize360\\dprect\\dpx0\\dpy0\\dpxsize1440\\dpysize720"
      "\\dplinew9999{\\*\\blob \\bin2 }}}\\dpendgroup}"
      "b\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ("ab\r", m_doc->m_strText.str());
  std::vector<CGeometryObject*> shapes;
  for (int i = 0; i < m_doc->m_arrFrontObjects.GetSize(); ++i)
    shapes.push_back(dynamic_cast<CGeometryObject*>(static_cast<CObject*>(m_doc->m_arrFrontObjects[i])));
  ASSERT_EQ(5u, shapes.size()) << "the arc makes nothing";
  for (CGeometryObject* p : shapes) ASSERT_NE(nullptr, p);

  // The line runs up from the box's lower left, red, dashed and 30 twips wide.
  EXPECT_EQ(130, shapes[0]->GetObjectType());
  ASSERT_EQ(2, shapes[0]->GetPointCount());
  EXPECT_EQ(0, shapes[0]->m_pPoints[0].x);
  EXPECT_EQ(1270, shapes[0]->m_pPoints[0].y);
  EXPECT_EQ(2540, shapes[0]->m_pPoints[1].x);
  EXPECT_EQ(0, shapes[0]->m_pPoints[1].y);
  EXPECT_EQ(0xFFFF0000u, shapes[0]->m_LineStyle.m_crColor);
  EXPECT_EQ(CRtfParse::TwipsToHimetric(30), shapes[0]->m_LineStyle.m_nWidth);
  EXPECT_EQ(LINE_DASH_DASH, shapes[0]->m_LineStyle.m_nDash);

  // The rectangle is filled red on blue and turned by 45 degrees when it keeps its angle.
  EXPECT_EQ(100, shapes[1]->GetObjectType());
  EXPECT_EQ(FILL_KIND_SOLID, shapes[1]->m_FillStyle.m_nKind);
  EXPECT_EQ(0xFFFF0000u, shapes[1]->m_FillStyle.m_crColor);
  EXPECT_EQ(0xFF0000FFu, shapes[1]->m_FillStyle.m_crBackColor);
  if (shapes[1]->StoresRotation()) {
    EXPECT_EQ(4500, shapes[1]->GetRotation());
  }

  // The polygon announced five points and holds the three the text gave, within its box.
  EXPECT_EQ(141, shapes[2]->GetObjectType());
  EXPECT_EQ(FILL_KIND_NONE, shapes[2]->m_FillStyle.m_nKind) << "the rectangle's fill is its own";
  ASSERT_EQ(3, shapes[2]->GetPointCount());
  EXPECT_EQ(1270, shapes[2]->m_pPoints[2].x);
  EXPECT_EQ(2540, shapes[2]->m_pPoints[2].y);
  CRect rc;
  shapes[2]->GetRect(rc);
  EXPECT_EQ(2540, rc.Width());

  // The group's ellipse and rectangle; a width beyond an inch is an inch.
  EXPECT_EQ(122, shapes[3]->GetObjectType());
  EXPECT_EQ(100, shapes[4]->GetObjectType());
  shapes[4]->GetRect(rc);
  EXPECT_EQ(2540, rc.Width());
  EXPECT_EQ(2540, shapes[4]->m_LineStyle.m_nWidth);
  ExpectSound();

  // Outline shapes without a drawing object: a five-pointed star and, for a shape that is
  // neither star nor regular polygon (a lightning bolt), the box's edge; within the box.
  m_doc = fmttest::NewDoc();
  m_doc->ClearText();
  const std::string outlines =
      std::string("{\\rtf1") + kFonts +
      "a{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom1440\\shpwr3{\\sp{\\sn shapeType}{\\sv 12}}}}"
      "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom720\\shpwr3{\\sp{\\sn shapeType}{\\sv "
      "73}}}}b\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, outlines.c_str()));
  ASSERT_EQ(2, m_doc->m_arrFrontObjects.GetSize());
  const int counts[] = {10, 4};
  for (int k = 0; k < 2; ++k) {
    auto* pPolygon = dynamic_cast<CGeometryObject*>(static_cast<CObject*>(m_doc->m_arrFrontObjects[k]));
    ASSERT_NE(nullptr, pPolygon);
    EXPECT_EQ(141, pPolygon->GetObjectType());
    ASSERT_EQ(counts[k], pPolygon->GetPointCount());
    for (int i = 0; i < pPolygon->GetPointCount(); ++i) {
      EXPECT_TRUE(pPolygon->m_pPoints[i].x >= 0 && pPolygon->m_pPoints[i].x <= pPolygon->m_nWidth) << k << " " << i;
      EXPECT_TRUE(pPolygon->m_pPoints[i].y >= 0 && pPolygon->m_pPoints[i].y <= pPolygon->m_nHeight) << k << " " << i;
    }
  }
  EXPECT_EQ(1270, static_cast<CGeometryObject*>(static_cast<CObject*>(m_doc->m_arrFrontObjects[0]))->m_pPoints[0].x)
      << "the star's first point is at the top's middle";
  ExpectSound();
  testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", "drawing-objects.rtf", text);
}

// A shape's arrowheads, pattern, shade and picture fills: a line takes Word's heads at its
// ends (sizes growing with its width, in its colour); a pattern fill is the hatch of its name
// in the fill colour over the back colour and its tile is no picture; a shade fills with the
// middle of its two colours; a picture fill is the shape's picture.
TEST_F(RtfImportTest, ShapesTakeTheirArrowheadsAndPatternShadeAndPictureFills) {
  const std::string tile = Hex(picturetest::MakePicture(8, 8));
  auto shape = [](const std::string& props, const char* pszBox = "\\shpright1440\\shpbottom720") {
    return std::string("{\\shp{\\*\\shpinst\\shpleft0\\shptop0") + pszBox + "\\shpwr3\\shpwrk0" + props + "}}";
  };
  const std::string text =
      std::string("{\\rtf1") + kFonts + "a" +
      shape(
          "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn lineStartArrowhead}{\\sv 2}}{\\sp{\\sn lineStartArrowWidth}{\\sv "
          "0}}"
          "{\\sp{\\sn lineStartArrowLength}{\\sv 2}}{\\sp{\\sn lineEndArrowhead}{\\sv 1}}"
          "{\\shprslt{\\*\\do\\dpline\\dpptx0\\dppty0\\dpptx1440\\dppty720\\dpx0\\dpy0\\dpxsize1440\\dpysize720"
          "\\dplinecor0\\dplinecog128\\dplinecob0\\dplinew60}}") +
      shape("{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn lineEndArrowhead}{\\sv 99}}") +
      shape(
          "{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 255}}{\\sp{\\sn fillBackColor}{\\sv 16776960}}"
          "{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip " +
          tile +
          "}}}{\\sp{\\sn fillBlipName}{\\sv Dark upward diagonal}}"
          "{\\sp{\\sn fillType}{\\sv 1}}") +
      shape(
          "{\\sp{\\sn shapeType}{\\sv 3}}{\\sp{\\sn fillType}{\\sv 7}}{\\sp{\\sn fillColor}{\\sv 255}}"
          "{\\sp{\\sn fillBackColor}{\\sv 16711680}}") +
      shape("{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillType}{\\sv 3}}{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip " +
            tile + "}}}") +
      "b\\par}";
  ASSERT_TRUE(ImportRtf(*m_doc, text.c_str()));
  EXPECT_EQ(0u, m_boxes.Count());
  // The pictures go in before the drawn shapes.
  std::vector<CGeometryObject*> shapes;
  int nPictures = 0;
  for (int i = 0; i < m_doc->m_arrFrontObjects.GetSize(); ++i) {
    CObject* pObject = static_cast<CObject*>(m_doc->m_arrFrontObjects[i]);
    if (dynamic_cast<CDrawObject_Geometry_Picture*>(pObject) != nullptr)
      ++nPictures;
    else
      shapes.push_back(dynamic_cast<CGeometryObject*>(pObject));
  }
  EXPECT_EQ(1, nPictures) << "the picture fill is the shape's picture, the pattern's tile is none";
  ASSERT_EQ(4u, shapes.size());

  // A stealth head, narrow and long, at the start; a medium triangle at the end; 60 twips wide.
  auto* pLine = dynamic_cast<CDrawObject_Basic_Line*>(shapes[0]);
  ASSERT_NE(nullptr, pLine);
  const int nWidth = CRtfParse::TwipsToHimetric(60);
  EXPECT_EQ(ARROW_NOTCHED, pLine->m_Arrows.m_nStartShape);
  EXPECT_EQ(std::max(200, 2 * nWidth), pLine->m_Arrows.m_nStartWidth);
  EXPECT_EQ(std::max(450, 5 * nWidth), pLine->m_Arrows.m_nStartLength);
  EXPECT_EQ(ARROW_TRIANGLE, pLine->m_Arrows.m_nEndShape);
  EXPECT_EQ(std::max(300, 3 * nWidth), pLine->m_Arrows.m_nEndWidth);
  EXPECT_EQ(0xFF008000u, pLine->m_Arrows.m_crStartColor);
  EXPECT_EQ(0xFF008000u, pLine->m_Arrows.m_crEndColor);
  // A head of a kind Word does not have draws nothing.
  auto* pOther = dynamic_cast<CDrawObject_Basic_Line*>(shapes[1]);
  ASSERT_NE(nullptr, pOther);
  EXPECT_EQ(ARROW_NONE, pOther->m_Arrows.m_nStartShape);
  EXPECT_EQ(ARROW_NONE, pOther->m_Arrows.m_nEndShape);

  // The pattern: its hatch, red over cyan; its tile made no picture.
  EXPECT_EQ(100, shapes[2]->GetObjectType());
  EXPECT_EQ(FILL_KIND_HATCH, shapes[2]->m_FillStyle.m_nKind);
  EXPECT_EQ(21, shapes[2]->m_FillStyle.m_nHatch);
  EXPECT_EQ(0xFFFF0000u, shapes[2]->m_FillStyle.m_crColor);
  EXPECT_EQ(0xFF00FFFFu, shapes[2]->m_FillStyle.m_crBackColor);
  // The shade from red to blue: purple.
  EXPECT_EQ(122, shapes[3]->GetObjectType());
  EXPECT_EQ(FILL_KIND_SOLID, shapes[3]->m_FillStyle.m_nKind);
  EXPECT_EQ(0xFF800080u, shapes[3]->m_FillStyle.m_crColor);
  // The ellipse stands on the middles of its box's sides, not on its corners.
  ASSERT_GE(shapes[3]->GetPointCount(), 5);
  EXPECT_EQ(1270, shapes[3]->m_pPoints[0].x);
  EXPECT_EQ(0, shapes[3]->m_pPoints[0].y);
  EXPECT_EQ(2540, shapes[3]->m_pPoints[1].x);
  EXPECT_EQ(635, shapes[3]->m_pPoints[1].y);
  ExpectSound();
  testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", "shape-arrows-fills.rtf", text);
}

TEST_F(RtfImportTest, WordPatternNamesGiveTheirHatches) {
  const struct {
    const char* pszName;
    int nHatch;
  } kCases[] = {{"5%", 6},
                {"05%", 6},
                {"90%", 17},
                {"Light downward diagonal", 18},
                {"Zig-zag", 36},
                {"Large grid", 4},
                {"Cross", 4},
                {"Small checker board", 49},
                {"SOLID DIAMOND", 52},
                {"", 12},
                {"Polka dots", 12}};
  for (const auto& k : kCases) EXPECT_EQ(k.nHatch, RtfPatternHatch(k.pszName)) << k.pszName;
}

// Texts another program wrote: they import without a message, and their text and tables
// come in.
// The lines, pages and floating objects' places of a laid-out document.
std::vector<LONG> LaidOut(CPelmora& doc) {
  std::vector<LONG> v;
  for (int i = 0; i < doc.GetLineCount(); ++i)
    v.insert(v.end(), {doc.GetLineEnd(i), doc.GetLineTop(i), doc.GetLineHeight(i), doc.GetLineWrapWord(i)});
  v.push_back(doc.GetPageCount());
  for (CObArray* pList : {&doc.m_arrWrapObjects, &doc.m_arrFrontObjects, &doc.m_arrBehindObjects})
    for (int i = 0; i < pList->GetSize(); ++i) {
      const CDrawObject* pObject = static_cast<const CDrawObject*>((*pList)[i]);
      v.insert(v.end(), {pObject->m_nAnchorLine, pObject->m_x, pObject->m_y});
    }
  return v;
}

TEST_F(RtfImportTest, AnImportedDocumentIsLaidOutAsAWholeLayoutLeavesIt) {
  // Pages of numbered paragraphs, two-column sections and pictures the text wraps around, and
  // the same text without its pictures: the import's layouts are final.
  std::unique_ptr<CPelmora> pSource = enginedoc::MakeEngineDocument(8);
  const std::string rtf = enginetest::DocumentRtf(*pSource);
  std::string plain = rtf;
  for (size_t nAt = plain.find("{\\shp"); nAt != std::string::npos; nAt = plain.find("{\\shp", nAt)) {
    int nDepth = 0;
    size_t nEnd = nAt;
    do {
      if (plain[nEnd] == '{') ++nDepth;
      if (plain[nEnd] == '}') --nDepth;
      ++nEnd;
    } while (nDepth > 0 && nEnd < plain.size());
    plain.erase(nAt, nEnd - nAt);
  }
  ASSERT_LT(plain.size(), rtf.size());
  for (const std::string* pText : {&rtf, static_cast<const std::string*>(&plain)}) {
    m_doc = fmttest::NewDoc();
    m_doc->ClearText();
    ASSERT_TRUE(ImportRtf(*m_doc, pText->c_str()));
    ASSERT_GT(m_doc->GetPageCount(), 4);
    EXPECT_EQ(pText == &rtf, m_doc->m_arrWrapObjects.GetSize() > 0);
    const std::vector<LONG> imported = LaidOut(*m_doc);
    m_doc->LayoutLines(-1000000, 0);
    EXPECT_EQ(imported, LaidOut(*m_doc)) << (pText == &rtf ? "with pictures" : "text only");
    ExpectSound();
  }
}

TEST_F(RtfImportTest, FloatingPicturesStandTheirOffsetBelowTheTopOfTheirParagraphsLastPlace) {
  // The import lays its text out once with the pictures: each stands below the top of its
  // paragraph where that paragraph finally is, and a whole layout afterwards moves nothing.
  // Forty pages hold paragraphs with pictures that the pictures before them move down.
  std::unique_ptr<CPelmora> pSource = enginedoc::MakeEngineDocument(40);
  const std::string rtf = enginetest::DocumentRtf(*pSource);
  // What the text says of its floating pictures: the paragraph (counted from the first) and
  // the picture's left and its top below the paragraph's top.
  struct tagSaid {
    int nParagraph;
    int nLeft;
    int nTop;
  };
  std::vector<tagSaid> said;
  {
    std::unique_ptr<CTolvex> pScratch = fmttest::NewDoc();
    pScratch->ClearText();
    CRtfParse parse(pScratch.get(), rtf.c_str());
    ASSERT_EQ(RTF_OK, parse.Parse(0, -1, 0, nullptr));
    RtfContent content;
    parse.TakeContent(content);
    for (const RtfPicture& p : content.pictures) {
      if (p.nMode == LAYOUT_INLINE || p.nMode == LAYOUT_INLINE_BLOCK) continue;
      int nParagraph = 0;
      for (int i = 0; i < p.nPos && i < (int)content.strText.size(); ++i)
        if (content.strText[(size_t)i] == '\r' && content.attrs[(size_t)i] < ATTR_TRAIL_BYTE) ++nParagraph;
      said.push_back({nParagraph, p.nLeft, p.nTop});
    }
    content.Free();
  }
  ASSERT_GE(said.size(), 4u);

  ASSERT_TRUE(ImportRtf(*m_doc, rtf.c_str()));
  CRect rcArea;
  m_doc->GetRect(rcArea);
  // Where each paragraph starts (the runs of the document may hold several).
  std::vector<int> paragraphStarts{0};
  const std::string text = m_doc->m_strText.str();
  for (int i = 0; i + 1 < (int)text.size(); ++i)
    if (text[(size_t)i] == '\r' && m_doc->m_arrAttr[i] < ATTR_TRAIL_BYTE) paragraphStarts.push_back(i + 1);
  std::vector<std::pair<LONG, LONG>> expected;
  for (const tagSaid& s : said) {
    ASSERT_LT(s.nParagraph, (int)paragraphStarts.size());
    const int nStart = paragraphStarts[(size_t)s.nParagraph];
    // A page break after the paragraph before stands on that paragraph's last line.
    int nLine = m_doc->LineFromPosition(nStart);
    if (m_doc->GetLineStart(nLine) < nStart) ++nLine;
    int nAbove = 0;
    m_doc->GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
    expected.emplace_back(s.nLeft, rcArea.top + m_doc->GetLineTop(nLine) - nAbove + s.nTop);
  }
  std::vector<std::pair<LONG, LONG>> placed;
  for (CObArray* pList : {&m_doc->m_arrWrapObjects, &m_doc->m_arrFrontObjects, &m_doc->m_arrBehindObjects})
    for (int i = 0; i < pList->GetSize(); ++i) {
      CRect rc;
      static_cast<CDrawObject*>((*pList)[i])->GetRect(rc);
      placed.emplace_back(rc.left, rc.top);
    }
  std::sort(expected.begin(), expected.end());
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(expected, placed);

  const std::vector<LONG> imported = LaidOut(*m_doc);
  m_doc->LayoutLines(-1000000, 0);
  EXPECT_EQ(0, g_nLayoutWholeRounds) << "the first round of the whole layout changed the import's layout";
  EXPECT_EQ(imported, LaidOut(*m_doc));
  ExpectSound();
}

// Files of other programs: text in the code page the file or its font declares, and Unicode
// characters, come in as GBK ("?" for what GBK lacks, counted in the warning), and binary
// picture data, given by "\\bin" or written raw, is skipped by its size, zero bytes and all: the
// text after it comes in whole.
TEST_F(RtfImportTest, CodePagesAndBinaryDataOfOtherProgramsBringTheTextWhole) {
  const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xde", 33);
  const struct Case {
    const char* name;
    std::string rtf;
    std::string text;  // the document's text afterwards
    int nUnconvertible;
  } cases[] = {
      {"cp1252",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 caf\\'e9 na\\'efve \\'fcber "
       "\xe9t\xe9\\par}",
       "café na?ve über été\r", 1},
      {"cp1251",
       "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\froman\\fcharset204 Times;}}\\f0 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, "
       "\\'ec\\'e8\\'f0\\par}",
       "Привет, мир\r", 0},
      {"cyrillic-font-in-a-western-file",
       "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\f0 \\'e9 {\\f1 "
       "\\'e4\\'e0}\\par}",
       "é да\r", 0},
      // Unicode characters in a Western file: Chinese comes in as itself; Thai and a character
      // beyond the 16-bit units (a surrogate pair) do not, and count with the byte GBK lacks.
      {"unicode-outside-gbk",
       "{\\rtf1\\ansi\\ansicpg1252\\uc1 \\u20320?\\u3585?\\u-10179?\\u-8704?\\'ef{\\uc2\\u3586??}\\par}", "你????\r",
       4},
      {"gbk-as-before", std::string("{\\rtf1\\ansi\\ansicpg936") + kFonts + "\\f0 ab\\f1\\'c4\\'e3\\f0\\'ba\\'c3\\par}",
       "ab你好\r", 0},
      {"bin-picture", "{\\rtf1\\ansi before{\\pict\\pngblip\\picw1\\pich1\\bin33 " + kPng + "}after the picture\\par}",
       "beforeafter the picture\r", 0},
      {"raw-picture-data",
       "{\\rtf1\\ansi before{\\*\\blipuid 0}{\\pict\\wmetafile8\\picw1\\pich1 " +
           std::string("\x01\0\x09\0\0\x03\xff\0", 8) + "}after the picture\\par}",
       "beforeafter the picture\r", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc = fmttest::NewDoc();
    m_doc->ClearText();
    m_boxes.Clear();
    ASSERT_TRUE(ImportRtf(*m_doc, c.rtf.data(), c.rtf.size()));
    // Pictures stand as object placeholders: only the text is compared.
    const std::string text = m_doc->m_strText.str();
    std::string plain;
    for (int i = 0; i < m_doc->m_arrAttr.GetSize(); ++i)
      if (m_doc->m_arrAttr[i] < ATTR_OBJECT) plain += text[(size_t)i];
    EXPECT_EQ(c.text, plain);
    if (c.nUnconvertible > 0) {
      ASSERT_EQ(1u, m_boxes.Count());
      EXPECT_EQ("Rtf文件中有" + std::to_string(c.nUnconvertible) + "个字符无法显示，已换成'?'", m_boxes.Last().text);
    } else {
      EXPECT_EQ(0u, m_boxes.Count());
    }
    ExpectSound();
    testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", std::string("codepage-and-binary-") + c.name, c.rtf);
  }
}

TEST_F(RtfImportTest, FilesWrittenByAnotherProgramBringTheirTextAndTables) {
  const struct {
    const char* pszFile;
    std::vector<const char*> words;
    std::vector<std::vector<std::string>> rows;
  } kFiles[] = {
      {"pandoc-notes.rtf",
       {"Lesson notes", "The first lesson covers fractions", "braces {like these} and a backslash \\", "Last line."},
       {{"Topic\r", "Minutes\r", "Homework\r"}, {"Fractions\r", "20\r", "page 4\r"}, {"Ratios\r", "25\r", "page 7\r"}}},
      {"pandoc-worksheet.rtf",
       {"Worksheet 3", "Add the fractions: 1/2 + 1/3 = ?", "x = a + b", "Check every answer twice."},
       {{"Question\r", "Points\r"}, {"1\r", "4\r"}, {"2\r", "6\r"}}},
      // Chinese text written as Unicode characters with their fallbacks.
      {"pandoc-lesson.rtf",
       {"\xB5\xDA\xC8\xFD\xBF\xCE\xA3\xBA\xB7\xD6\xCA\xFD\r", "\xB7\xD6\xCA\xFD\xB5\xC4\xBC\xD3\xB7\xA8\xA1\xA3",
        "Remember the \xA1\xB0"
        "common denominator\xA1\xB1.",
        "\xD7\xF7\xD2\xB5\xA3\xBA\xB5\xDA"
        "4\xD2\xB3\xA1\xA3"},
       {{"\xCC\xE2\xC4\xBF\r", "\xB7\xD6\xCA\xFD\r"}, {"1/2 + 1/3\r", "5/6\r"}, {"\xCB\xD9\xCB\xE3\r", "10\r"}}},
  };
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.pszFile);
    std::ifstream in(std::string(TAVERIX_TEST_DATA) + "/rtf/" + f.pszFile, std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream ss;
    ss << in.rdbuf();
    m_doc = fmttest::NewDoc();
    m_doc->ClearText();
    ASSERT_TRUE(ImportRtf(*m_doc, ss.str().c_str()));
    EXPECT_EQ(0u, m_boxes.Count());
    const std::string text = m_doc->m_strText.str();
    for (const char* pszWords : f.words) EXPECT_NE(std::string::npos, text.find(pszWords)) << pszWords;
    // Their colour tables begin with red, and text without a colour word is black.
    EXPECT_EQ(0xFF000000u, FontAt(0).m_crColor);
    // The lesson's picture: a real PNG picture 1 inch (2540) wide.
    if (std::string(f.pszFile) == "pandoc-lesson.rtf") {
      CDrawObject_Geometry_Picture* pPicture = nullptr;
      for (int i = 0; i < m_doc->m_arrObjects.GetSize() && pPicture == nullptr; ++i)
        pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(static_cast<CDrawObject*>(m_doc->m_arrObjects[i]));
      ASSERT_NE(nullptr, pPicture);
      EXPECT_STREQ(".png", pPicture->GetExtension());
      CRect rc;
      pPicture->GetRect(rc);
      EXPECT_EQ(2540, rc.Width());
    }
    for (size_t r = 0; r < f.rows.size(); ++r) {
      CTable* pRow = AsTable(m_doc->GetTableRow((int)r));
      ASSERT_NE(nullptr, pRow) << r;
      ASSERT_EQ((int)f.rows[r].size(), pRow->GetCellCount()) << r;
      for (size_t c = 0; c < f.rows[r].size(); ++c) EXPECT_EQ(f.rows[r][c], CellText(pRow, (int)c)) << r << " " << c;
    }
    EXPECT_EQ(nullptr, m_doc->GetTableRow((int)f.rows.size()));
    ExpectSound();
    testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", f.pszFile, ss.str());
  }
}

}  // namespace rtfimport_test
