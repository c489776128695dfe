// RTF export of areas: paragraph formats written only where a format run starts, runs split
// by attribute word and character class with their escapes, table rows with empty and
// filled cells, pictures in the text and floating ones with their wrap values, the blip's
// hex lines, and pictures put into an area by the import's InsertPicture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/descriptors.h"
#include "model/paraarea.h"
#include "objects/geometry/picture.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"

namespace rtfexport_test {
namespace {

using fmttest::CPara;

// Each call starts with an empty colour array, so colours gathered by one export don't carry over
// into the next. That lets a test export the same document twice and compare the results.
std::string Rtf(const CPaibanArea& area) {
  CString strOut;
  CDWordArray colors;
  area.WriteRtf(strOut, nullptr, colors);
  return strOut.GetString();
}

// The search resumes one character after each hit, so a short control word is also counted inside
// a longer one: "\\par" would match every "\\pard" too. Tests that count paragraph ends therefore
// look for "\\par\n".
int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

class RtfExportTest : public ::testing::Test {
 protected:
  void SetUp() override { m_doc = fmttest::NewDoc(); }
  // Runs after every test, so a test that edits the document also checks that it left a valid
  // model behind.
  void TearDown() override { EXPECT_MODEL_VALID(*m_doc); }

  // A paragraph descriptor of the document with the alignment, as a format word.
  WORD ParaWordAligned(BYTE nAlign) {
    // The indent of 500 comes out in the export as \li283: 500 hundredths of a millimetre are 500
    // * 1440 / 2540 = 283.46 twips.
    CParaDescr para;
    para.m_nAlign = nAlign;
    para.m_nLeftIndent = 500;
    return (WORD)m_doc->FindOrAddParaDescr(para);
  }

  std::unique_ptr<CTolvex> m_doc;
};

TEST_F(RtfExportTest, APardIsWrittenOnlyWhereTheFormatChanges) {
  const WORD nCentred = ParaWordAligned(PARA_ALIGN_CENTER);
  fmttest::SetBody(*m_doc, {{"a", 0}, {"b", 0}, {"c", 0}});
  EXPECT_EQ(1, Count(Rtf(*m_doc), "\\pard")) << Rtf(*m_doc);

  // The format changes once, between "a" and "b". With the one that opens the text this makes two
  // \pard, and "c" inherits the format of "b".
  fmttest::SetBody(*m_doc, {{"a", 0}, {"b", nCentred}, {"c", nCentred}});
  const std::string rtf = Rtf(*m_doc);
  EXPECT_EQ(2, Count(rtf, "\\pard")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find("\\par\n\\pard \\qc \\fi0\\li283\\ri0")) << rtf;
  EXPECT_EQ(3, Count(rtf, "\\par\n"));
}

TEST_F(RtfExportTest, RunsSplitByFontAndClassWithEscapesAndHex) {
  // The literal is broken before "d" because a hex escape takes in every hex digit that follows,
  // so \xD0d would be read as one value. The two bytes D6 D0 stand at 6 and 7, which puts "d" at
  // 8, the only position made bold below.
  fmttest::SetBody(*m_doc, {{"a{b}\\c\xD6\xD0" "d", 0}});
  const WORD nBold = fmttest::FontWith(*m_doc, 700);
  fmttest::SetFonts(*m_doc, 8, 9, nBold);
  const std::string rtf = Rtf(*m_doc);
  EXPECT_NE(std::string::npos, rtf.find(" \\loch\\f0 a\\{b\\}\\\\c}\n")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find(" \\dbch\\f0 \\'d6\\'d0}\n")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find("\\b \\loch\\f" + std::to_string(nBold) + " d}\n")) << rtf;
  const CFontDescr* pFont = m_doc->GetFontDescr(0);
  // \fs counts half points and m_nSize twips, hence the division by 10: 210 twips are 10.5 points,
  // or \fs21.
  EXPECT_NE(std::string::npos, rtf.find("{\\fs" + std::to_string(pFont->m_nSize / 10) + "\\cf1")) << rtf;
}

TEST_F(RtfExportTest, ARowWritesItsCellsAndAnEmptyCellHasNoBraces) {
  fmttest::SetBody(*m_doc, {{"", 0}});
  CDrawObject* pRowObject = m_doc->InsertTableRows(0, 2, 1, FALSE);
  ASSERT_NE(nullptr, pRowObject);
  CTableRowAccess* pRow = AsTableRow(pRowObject);
  CPaibanArea* pCell = pRow->GetCellArea(1);
  // The cell is the current area only while its text is typed; the document is made current again
  // before the export.
  m_doc->SetCurrentArea(pCell);
  for (char c : std::string("xy")) pCell->OnChar((BYTE)c);
  m_doc->SetCurrentArea(m_doc.get());
  const std::string rtf = Rtf(*m_doc);
  EXPECT_NE(std::string::npos, rtf.find("{\\trowd\\trleft")) << rtf;
  EXPECT_EQ(2, Count(rtf, "\\cellx"));
  // Cell 0 is empty, so its \cell follows a bare line break, while cell 1 opens a group with its
  // own \pard.
  EXPECT_NE(std::string::npos, rtf.find("\\intbl{\n\\cell\n{\\pard")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find(" xy}\n\\par\n\\cell}\n}\\row}\n")) << rtf;
}

TEST_F(RtfExportTest, PictureDataOf65BytesGivesTwoHexLines) {
  std::vector<BYTE> data(65);
  for (size_t i = 0; i < data.size(); ++i) data[i] = (BYTE)(i * 7);
  for (const char* pszExtension : {".PNG", "png"}) {
    CString strOut;
    CPaibanArea::WriteRtfPictureData(strOut, data.data(), (DWORD)data.size(), pszExtension);
    const std::string s = strOut.GetString();
    ASSERT_EQ(0u, s.find("\\pngblip \n")) << "the extension without dot or case: " << pszExtension;
    // The header "\\pngblip \n" is 10 characters long; the rest is hex.
    const std::string hex = s.substr(10);
    // The first 64 bytes fill a line of 128 digits, then come a line break and the two digits of
    // byte 64, with no break after them.
    ASSERT_EQ(128u + 1 + 2, hex.size());
    EXPECT_EQ('\n', hex[128]);
    EXPECT_EQ("00070e", hex.substr(0, 6));
    EXPECT_EQ("c0", hex.substr(129)) << "byte 64 is 64 * 7 mod 256";
  }
  // An empty or unlisted extension such as .gif falls back to \emfblip.
  const struct {
    const char* pszExtension;
    const char* pszBlip;
  } kBlips[] = {{".jpg", "\\jpegblip"}, {"BMP", "\\dibitmap0"}, {".wmf", "\\wmetafile8"}, {"", "\\emfblip"},
                {".gif", "\\emfblip"}};
  for (const auto& k : kBlips) {
    CString strOut;
    CPaibanArea::WriteRtfPictureData(strOut, data.data(), 1, k.pszExtension);
    EXPECT_EQ(0u, std::string(strOut.GetString()).find(std::string(k.pszBlip) + " \n")) << k.pszExtension;
  }
}

TEST_F(RtfExportTest, PicturesGoInAndAPictureBehindTheTextWritesItsWrapValues) {
  fmttest::SetBody(*m_doc, {{"abc", 0}, {"def", 0}});
  const picturetest::Bytes png = picturetest::MakePicture(40, 20);
  // In the text: a placeholder at the position, the given size.
  CDrawObject* pInline = m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_INLINE, 1, 0, 0, 2000, 1000);
  ASSERT_NE(nullptr, pInline);
  EXPECT_EQ(ATTR_OBJECT, m_doc->m_arrAttr[1]);
  // The placeholder is a space in the text, so only the ATTR_OBJECT attribute at that position
  // tells it from a typed one.
  EXPECT_EQ("a bc\rdef\r", std::string(m_doc->m_strText.str()));
  EXPECT_EQ(".png", std::string(dynamic_cast<CDrawObject_Geometry_Picture*>(pInline)->GetExtension().GetString()));
  // Behind the text, anchored where it stands.
  CDrawObject* pBehind = m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_BEHIND, 0, 1000, 3000, 4000, 5000);
  ASSERT_NE(nullptr, pBehind);
  ASSERT_EQ(1, m_doc->m_arrBehindObjects.GetSize());
  // Ten bytes are too few for a picture. The counts at the end of the test would also show a
  // picture left behind by this call.
  EXPECT_EQ(nullptr, m_doc->InsertPicture(png.data(), 10, "png", LAYOUT_INLINE, 1, 0, 0, 0, 0)) << "no decoding, nothing";
  m_doc->LayoutLines(-1000000, 0);
  CRect rc;
  pBehind->GetRect(rc);
  // The last four arguments are edges, not a size: 4000 - 1000 wide and 5000 - 3000 high.
  EXPECT_EQ(3000, rc.Width());
  EXPECT_EQ(2000, rc.Height());

  const std::string rtf = Rtf(*m_doc);
  EXPECT_EQ(1, Count(rtf, "{{\\*\\shppict{\\pict")) << rtf.substr(0, 400);
  // The goal sizes are twips: 2000 * 1440 / 2540 = 1133.9 gives 1134, and half of that gives 567.
  EXPECT_NE(std::string::npos, rtf.find("\\picwgoal1134\\pichgoal567\\picscalex100\\picscaley100"));
  // \shpwr3 lets the text run through the shape, and \shpfblwtxt1 puts the shape below the text.
  EXPECT_NE(std::string::npos, rtf.find("\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpbypara\n"));
  EXPECT_NE(std::string::npos, rtf.find("{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"));
  EXPECT_EQ(2, Count(rtf, "\\pngblip \n")) << "the picture's own extension names the blip";
}

}  // namespace
}  // namespace rtfexport_test
