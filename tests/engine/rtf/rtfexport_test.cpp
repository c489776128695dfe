// RTF export of areas: paragraph formats written only where a format run starts, runs split
// by attribute word and character class with their escapes, table rows with empty and
// filled cells, pictures in the text and floating ones with their wrap values, the blip's
// hex lines, and pictures put into an area by the import's InsertPicture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/rtf/rtfimport.h"
#include "engine/tolvex.h"
#include "model/descriptors.h"
#include "model/paraarea.h"
#include "objects/formula/formula.h"
#include "objects/geometry/picture.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/engine/rtf_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"
#include "tests/support/seedcorpus.h"

namespace rtfexport_test {
namespace {

using fmttest::CPara;

std::string Rtf(const CPaibanArea& area) {
  CString strOut;
  CDWordArray colors;
  area.WriteRtf(strOut, nullptr, colors);
  return strOut.GetString();
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

class RtfExportTest : public ::testing::Test {
 protected:
  void SetUp() override { m_doc = fmttest::NewDoc(); }
  void TearDown() override { EXPECT_MODEL_VALID(*m_doc); }

  // A paragraph descriptor of the document with the alignment, as a format word.
  WORD ParaWordAligned(BYTE nAlign) {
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

  fmttest::SetBody(*m_doc, {{"a", 0}, {"b", nCentred}, {"c", nCentred}});
  const std::string rtf = Rtf(*m_doc);
  EXPECT_EQ(2, Count(rtf, "\\pard")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find("\\par\n\\pard \\qc \\fi0\\li283\\ri0")) << rtf;
  EXPECT_EQ(3, Count(rtf, "\\par\n"));
}

TEST_F(RtfExportTest, RunsSplitByFontAndClassWithEscapesAndHex) {
  fmttest::SetBody(*m_doc, {{"a{b}\\c\xD6\xD0" "d", 0}});
  const WORD nBold = fmttest::FontWith(*m_doc, 700);
  fmttest::SetFonts(*m_doc, 8, 9, nBold);
  const std::string rtf = Rtf(*m_doc);
  EXPECT_NE(std::string::npos, rtf.find(" \\loch\\f0 a\\{b\\}\\\\c}\n")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find(" \\dbch\\f0 \\'d6\\'d0}\n")) << rtf;
  EXPECT_NE(std::string::npos, rtf.find("\\b \\loch\\f" + std::to_string(nBold) + " d}\n")) << rtf;
  const CFontDescr* pFont = m_doc->GetFontDescr(0);
  EXPECT_NE(std::string::npos, rtf.find("{\\fs" + std::to_string(pFont->m_nSize / 10) + "\\cf1")) << rtf;
}

TEST_F(RtfExportTest, ARowWritesItsCellsAndAnEmptyCellHasNoBraces) {
  fmttest::SetBody(*m_doc, {{"", 0}});
  CDrawObject* pRowObject = m_doc->InsertTableRows(0, 2, 1, FALSE);
  ASSERT_NE(nullptr, pRowObject);
  CTableRowAccess* pRow = AsTableRow(pRowObject);
  CPaibanArea* pCell = pRow->GetCellArea(1);
  m_doc->SetCurrentArea(pCell);
  for (char c : std::string("xy")) pCell->OnChar((BYTE)c);
  m_doc->SetCurrentArea(m_doc.get());
  const std::string rtf = Rtf(*m_doc);
  EXPECT_NE(std::string::npos, rtf.find("{\\trowd\\trleft")) << rtf;
  EXPECT_EQ(2, Count(rtf, "\\cellx"));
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
    const std::string hex = s.substr(10);
    ASSERT_EQ(128u + 1 + 2, hex.size());
    EXPECT_EQ('\n', hex[128]);
    EXPECT_EQ("00070e", hex.substr(0, 6));
    EXPECT_EQ("c0", hex.substr(129)) << "byte 64 is 64 * 7 mod 256";
  }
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
  EXPECT_EQ("a bc\rdef\r", std::string(m_doc->m_strText.str()));
  EXPECT_EQ(".png", std::string(dynamic_cast<CDrawObject_Geometry_Picture*>(pInline)->GetExtension().GetString()));
  // Behind the text, anchored where it stands.
  CDrawObject* pBehind = m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_BEHIND, 0, 1000, 3000, 4000, 5000);
  ASSERT_NE(nullptr, pBehind);
  ASSERT_EQ(1, m_doc->m_arrBehindObjects.GetSize());
  EXPECT_EQ(nullptr, m_doc->InsertPicture(png.data(), 10, "png", LAYOUT_INLINE, 1, 0, 0, 0, 0)) << "no decoding, nothing";
  m_doc->LayoutLines(-1000000, 0);
  CRect rc;
  pBehind->GetRect(rc);
  EXPECT_EQ(3000, rc.Width());
  EXPECT_EQ(2000, rc.Height());

  const std::string rtf = Rtf(*m_doc);
  EXPECT_EQ(1, Count(rtf, "{{\\*\\shppict{\\pict")) << rtf.substr(0, 400);
  EXPECT_NE(std::string::npos, rtf.find("\\picwgoal1134\\pichgoal567\\picscalex100\\picscaley100"));
  EXPECT_NE(std::string::npos, rtf.find("\\shpwr3\\shpwrk0\\shpfblwtxt1\\shpbypara\n"));
  EXPECT_NE(std::string::npos, rtf.find("{\\sp{\\sn fBehindDocument}{\\sv 1}}\n"));
  EXPECT_EQ(2, Count(rtf, "\\pngblip \n")) << "the picture's own extension names the blip";
}

// A fraction stands on the line with its denominator below the baseline, a picture read from
// a file lowered by its own amount: written out and read back, each reaches as far below the
// baseline as it did on screen.
TEST_F(RtfExportTest, InlineObjectsReadBackStandWhereTheyStoodOnTheLine) {
  fmttest::SetBody(*m_doc, {{"x = y", 0}});
  m_doc->m_nCaret = 4;
  OnInsertPaletteObject(m_doc.get(), 36001);
  auto* pFraction = dynamic_cast<CDrawObject_Formula*>(m_doc->GetObjectAt(4));
  ASSERT_NE(nullptr, pFraction);
  for (int nSlot = 0; nSlot < 2; ++nSlot) {
    m_doc->SetCurrentArea(pFraction->GetSlot(nSlot));
    pFraction->GetSlot(nSlot)->OnChar(nSlot == 0 ? '1' : '2');
  }
  m_doc->SetCurrentArea(m_doc.get());
  const picturetest::Bytes png = picturetest::MakePicture(40, 20);
  CDrawObject* pPicture = m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_INLINE, 1, 0, 0, 1270, 635);
  ASSERT_NE(nullptr, pPicture);
  pPicture->m_nBaseline = 176;
  m_doc->LayoutLines(-1000000, 0);
  ASSERT_MODEL_VALID(*m_doc);
  const int nFractionAt = 5, nPictureAt = 1;
  ASSERT_EQ(pFraction, m_doc->GetObjectAt(nFractionAt));
  ASSERT_GT(pFraction->m_y + pFraction->m_nHeight, 100) << "the denominator stands below the baseline";

  const std::string rtf = enginetest::DocumentRtf(*m_doc);
  auto other = fmttest::NewDoc();
  other->ClearText();
  ASSERT_TRUE(ImportRtf(*other, rtf.c_str())) << rtf;
  other->LayoutLines(-1000000, 0);
  EXPECT_MODEL_VALID(*other);
  ASSERT_EQ(std::string(m_doc->m_strText.str()), std::string(other->m_strText.str()));
  for (int nAt : {nPictureAt, nFractionAt}) {
    CDrawObject* pBefore = m_doc->GetObjectAt(nAt);
    CDrawObject* pAfter = other->GetObjectAt(nAt);
    ASSERT_NE(nullptr, pAfter) << nAt;
    EXPECT_NEAR(pBefore->m_nHeight, pAfter->m_nHeight, 2) << nAt;
    // Below the baseline, within the half-point the file counts in.
    EXPECT_NEAR(pBefore->m_y + pBefore->m_nHeight, pAfter->m_y + pAfter->m_nHeight, 18) << nAt;
  }
  // Saved and read again, the imported document keeps them there.
  const std::string again = enginetest::DocumentRtf(*other);
  EXPECT_EQ(Count(rtf, "\\dn"), Count(again, "\\dn")) << again;
}

// ---- Round trip ----

std::vector<BYTE> PictureBytes(CDrawObject* pObject) {
  auto* p = dynamic_cast<CDrawObject_Geometry_Picture*>(pObject);
  return p != nullptr ? std::vector<BYTE>(p->GetData(), p->GetData() + p->GetDataSize()) : std::vector<BYTE>();
}

TEST_F(RtfExportTest, ExportedAndImportedAgainTheDocumentKeepsTextFontsParagraphsTablesAndPictures) {
  CParaDescr para;
  para.m_nAlign = PARA_ALIGN_CENTER;
  para.m_nLeftIndent = 254;  // lengths a whole number of twips
  para.m_nFirstIndent = 508;
  para.m_nRightIndent = 127;
  para.m_nLineSpacing = 508;  // 288 twips between the lines, written as a line of 528
  const WORD nCentred = (WORD)m_doc->FindOrAddParaDescr(para);
  fmttest::SetBody(*m_doc, {{"Title", nCentred}, {"Body \xD6\xD0\xCE\xC4 {x}\\", 0}, {"cells", 0}, {"\x0cnext", 0}});
  CFontDescr title(*m_doc->GetFontDescr(0));
  title.m_lf.lfWeight = 700;
  title.m_nSize = 320;
  title.m_crColor = 0xFFCC0000;
  fmttest::SetFonts(*m_doc, 0, 5, (WORD)m_doc->FindOrAddFont(title, TRUE));
  fmttest::SetFonts(*m_doc, 11, 15, fmttest::FontWith(*m_doc, 400, 1, 1));
  // A table of two cells before "cells", and two pictures.
  CTableRowAccess* pRow = AsTableRow(m_doc->InsertTableRows((int)std::string(m_doc->m_strText.str()).find("cells"), 2, 1, FALSE));
  ASSERT_NE(nullptr, pRow);
  m_doc->SetCurrentArea(pRow->GetCellArea(0));
  for (char c : std::string("left")) pRow->GetCellArea(0)->OnChar((BYTE)c);
  m_doc->SetCurrentArea(m_doc.get());
  const picturetest::Bytes png = picturetest::MakePicture(40, 20);
  // Two pictures in the text, one lowered by 10 half-points and one raised by 20.
  CDrawObject* pRaised = m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_INLINE, 2, 0, 0, 1270, 635);
  CDrawObject* pLowered = m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_INLINE, 2, 0, 0, 1270, 635);
  ASSERT_NE(nullptr, pLowered);
  ASSERT_NE(nullptr, pRaised);
  pLowered->m_nBaseline = 176;
  pRaised->m_nBaseline = -352;
  CDrawObject* pBehind =
      m_doc->InsertPicture(png.data(), (DWORD)png.size(), "png", LAYOUT_BEHIND, 0, 2540, 5080, 5080, 6350);
  ASSERT_NE(nullptr, pBehind);
  m_doc->LayoutLines(-1000000, 0);
  ASSERT_MODEL_VALID(*m_doc);
  // The picture behind the text stands beside the table row: the row's paragraph end is not
  // written as one, and its floating objects must not be lost.
  const int nRowAt = (int)std::string(m_doc->m_strText.str()).find("cells") - 2;
  ASSERT_NE(nullptr, AsTableRow(m_doc->GetObjectAt(nRowAt)));
  EXPECT_EQ(m_doc->LineFromPosition(nRowAt), pBehind->m_nAnchorLine);

  const std::string rtf = enginetest::DocumentRtf(*m_doc);
  testsupport::KeepFuzzSeed("fuzz_rtf_import_seeds", "export-round-trip.rtf", rtf);
  EXPECT_EQ(1, Count(rtf, "\\dn10\\picw")) << rtf;
  EXPECT_EQ(1, Count(rtf, "\\up20\\picw")) << rtf;
  auto other = fmttest::NewDoc();
  other->ClearText();
  ASSERT_TRUE(ImportRtf(*other, rtf.c_str())) << rtf;
  EXPECT_MODEL_VALID(*other);

  // Text, and the font of every character.
  ASSERT_EQ(std::string(m_doc->m_strText.str()), std::string(other->m_strText.str()));
  for (int i = 0; i < m_doc->m_arrAttr.GetSize(); ++i) {
    const WORD a = m_doc->m_arrAttr[i];
    const WORD b = other->m_arrAttr[i];
    if (a >= ATTR_TRAIL_BYTE) {
      EXPECT_EQ(a >= ATTR_OBJECT, b >= ATTR_OBJECT) << i;
      continue;
    }
    ASSERT_LT(b, ATTR_TRAIL_BYTE) << i;
    // Paragraph ends and page breaks stand outside the runs the export writes.
    if ((unsigned char)m_doc->m_strText.str()[(size_t)i] <= 31) continue;
    EXPECT_TRUE(m_doc->GetFontDescr(a)->IsEqual(*other->GetFontDescr(b))) << "font at " << i;
  }
  // Alignment and indents of every paragraph.
  const std::string text = m_doc->m_strText.str();
  for (int p = 0; p < (int)text.size(); ++p) {
    if (text[(size_t)p] != '\r') continue;
    CParaDescr* pA = nullptr;
    CParaDescr* pB = nullptr;
    m_doc->GetParaFormat(m_doc->GetParaFormatWord(m_doc->ParagraphFromPosition(p)), nullptr, &pA);
    other->GetParaFormat(other->GetParaFormatWord(other->ParagraphFromPosition(p)), nullptr, &pB);
    ASSERT_NE(nullptr, pA);
    ASSERT_NE(nullptr, pB);
    EXPECT_EQ(pA->m_nAlign, pB->m_nAlign) << p;
    EXPECT_EQ(pA->m_nLeftIndent, pB->m_nLeftIndent) << p;
    EXPECT_EQ(pA->m_nRightIndent, pB->m_nRightIndent) << p;
    EXPECT_EQ(pA->m_nFirstIndent, pB->m_nFirstIndent) << p;
    // The room between lines, within the rounding of twips (300 is 170 twips, read as 299).
    EXPECT_NEAR(pA->m_nLineSpacing, pB->m_nLineSpacing, 1) << p;
  }
  EXPECT_EQ(m_doc->GetPageCount(), other->GetPageCount());
  // The table row, its edges and cells.
  CTable* pA = AsTable(m_doc->GetTableRow(0));
  CTable* pB = AsTable(other->GetTableRow(0));
  ASSERT_NE(nullptr, pB);
  ASSERT_EQ(pA->GetCellCount(), pB->GetCellCount());
  for (int i = 0; i < pA->GetCellCount(); ++i) {
    EXPECT_EQ(std::string(pA->GetCell(i)->m_strText.str()), std::string(pB->GetCell(i)->m_strText.str())) << i;
    EXPECT_NEAR(pA->GetColumnX(i + 1), pB->GetColumnX(i + 1), 1) << i;
  }
  // The pictures: two in the text, lowered and raised as they were, one behind it at its place.
  const int nInline = 2;  // "Ti" + the pictures
  EXPECT_EQ(png, PictureBytes(other->GetObjectAt(nInline)));
  EXPECT_EQ(176, other->GetObjectAt(nInline)->m_nBaseline);
  EXPECT_EQ(-352, other->GetObjectAt(nInline + 1)->m_nBaseline);
  ASSERT_EQ(m_doc->m_arrBehindObjects.GetSize(), other->m_arrBehindObjects.GetSize());
  CDrawObject* pBack = static_cast<CDrawObject*>(other->m_arrBehindObjects[0]);
  EXPECT_EQ(png, PictureBytes(pBack));
  // Its place below the top of its paragraph (the lines above may differ by the rounding of
  // their spacing to twips).
  auto below = [](CPelmora& doc, CDrawObject* pObject) {
    CRect rc;
    pObject->GetRect(rc);
    const int nLine = doc.LineFromPosition((int)std::string(doc.m_strText.str()).find("cells"));
    int nAbove = 0;
    doc.GetLineSpacing(nLine, &nAbove, nullptr, nullptr);
    const int nTop = doc.GetLineTop(nLine) - nAbove;
    return CRect(rc.left, rc.top - nTop, rc.right, rc.bottom - nTop);
  };
  const CRect rcA = below(*m_doc, pBehind);
  const CRect rcB = below(*other, pBack);
  EXPECT_NEAR(rcA.left, rcB.left, 2);
  EXPECT_NEAR(rcA.top, rcB.top, 2);
  EXPECT_NEAR(rcA.Width(), rcB.Width(), 4);
  EXPECT_NEAR(rcA.Height(), rcB.Height(), 4);
}

}  // namespace
}  // namespace rtfexport_test
