// Save as RTF: a mixed document (Chinese and Latin text in several fonts and colours, two
// paragraph formats, a table, its own page) saved as RTF and opened again through the RTF
// import gives back its text, fonts, paragraph formats, page and table; the command appends
// ".RTF" and leaves the document's path alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/exports.h"
#include "engine/rtf/rtfimport.h"
#include "model/descriptors.h"
#include "objects/table/table.h"
#include "tests/support/engine/formatting_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"

class CPelmora;

namespace rtfsave_test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a run of the text looks like to a reader: face, character set, size, colour, weight.
std::string FontAt(const CPelmora& doc, const CPaibanArea& area, int nPos) {
  const CFontDescr* f = doc.GetFontDescr(area.m_arrAttr[nPos]);
  if (f == nullptr) return "?";
  return std::string(f->m_lf.lfFaceName) + "/" + std::to_string(f->m_lf.lfCharSet) + "/" + std::to_string(f->m_nSize) +
         "/" + std::to_string(f->m_crColor & 0xFFFFFF) + "/" + std::to_string(f->m_lf.lfWeight >= 700);
}

// The text of an area without object placeholders, each byte with its font.
std::string TextWithFonts(const CPelmora& doc, const CPaibanArea& area) {
  std::string out;
  const std::string& text = area.m_strText.str();
  for (int i = 0; i < (int)text.size() && i < area.m_arrAttr.GetSize(); ++i) {
    const WORD w = area.m_arrAttr[i];
    if (w >= ATTR_OBJECT) continue;
    out += text[(size_t)i];
    if (w != ATTR_TRAIL_BYTE && text[(size_t)i] != '\r') out += "[" + FontAt(doc, area, i) + "]";
  }
  return out;
}

// The paragraph formats of the body's paragraphs in order, as alignment and indents.
std::string ParagraphFormats(CPelmora& doc) {
  std::string out;
  for (int r = 0; r < doc.m_arrRunFormat.GetSize(); ++r) {
    const CParaDescr* p = doc.GetParaDescrOfFormat(doc.m_arrRunFormat[r]);
    if (p == nullptr) continue;
    out += std::to_string(p->m_nAlign) + "," + std::to_string(p->m_nLeftIndent / 10) + ";";
  }
  return out;
}

TEST(RtfSave, SavedAndOpenedAgainGivesBackTheMixedDocument) {
  auto doc = fmttest::NewDoc();
  CParaDescr centred;
  centred.m_nAlign = PARA_ALIGN_CENTER;
  centred.m_nLeftIndent = 700;
  const WORD nCentred = (WORD)doc->FindOrAddParaDescr(centred);
  fmttest::SetBody(*doc, {{"\xCA\xD4\xBE\xED one", 0}, {"Title \xB1\xEA\xCC\xE2", nCentred}, {"", 0}, {"end", 0}});
  const WORD nBold = fmttest::FontWith(*doc, 700);
  CFontDescr times(*doc->GetFontDescr(0));
  std::strcpy(times.m_lf.lfFaceName, "Times New Roman");
  times.m_lf.lfCharSet = 0;
  times.m_lf.lfPitchAndFamily = 18;
  times.m_nSize = 280;
  times.m_crColor = 0xFF0000C0;
  const WORD nTimes = (WORD)doc->FindOrAddFont(times, TRUE);
  fmttest::SetFonts(*doc, 5, 8, nTimes);
  fmttest::SetFonts(*doc, 9, 20, nBold);
  // A table of two cells on the empty paragraph, with text in its second cell.
  CDrawObject* pRowObject = doc->InsertTableRows(21, 2, 1, FALSE);
  ASSERT_NE(nullptr, pRowObject);
  CPaibanArea* pCell = AsTableRow(pRowObject)->GetCellArea(1);
  doc->SetCurrentArea(pCell);
  for (char c : std::string("cell")) pCell->OnChar((BYTE)c);
  doc->SetCurrentArea(doc.get());
  doc->GetPageSetup().SetPageWidth(25000);
  doc->GetPageSetup().SetPageHeight(18000);
  doc->GetPageSetup().SetLeftMargin(2000);
  doc->GetPageSetup().SetRightMargin(1500);
  doc->GetPageSetup().SetTopMargin(1200);
  doc->GetPageSetup().SetBottomMargin(1000);
  doc->GetPageSetup().SetLandscape(1);
  doc->LayoutLines(-1000000, 0);
  doc->GetFiles().SetDocPath("/home/t/paper.svf");

  const fs::path path = fs::temp_directory_path() / ("taverix-rtfsave-" + std::to_string(getpid()) + ".rtf");
  ASSERT_TRUE(ExportRtf(*doc, path.string().c_str()));
  EXPECT_STREQ("/home/t/paper.svf", doc->GetFiles().GetDocPath());
  const std::string rtf = ReadAll(path);
  fs::remove(path);
  EXPECT_EQ(0u, rtf.find("{\\rtf1\\ansi\\ansicpg936")) << rtf.substr(0, 80);
  EXPECT_NE(std::string::npos,
            rtf.find("{\\f" + std::to_string(nTimes) + "\\froman\\fcharset0\\fprq2 Times New Roman;}"));

  auto again = fmttest::NewDoc();
  ASSERT_TRUE(ImportRtf(*again, rtf.c_str()));
  again->LayoutLines(-1000000, 0);
  EXPECT_EQ(TextWithFonts(*doc, *doc), TextWithFonts(*again, *again));
  EXPECT_EQ(ParagraphFormats(*doc), ParagraphFormats(*again));
  EXPECT_NEAR(25000, again->GetPageSetup().GetPageWidth(), 1);
  EXPECT_NEAR(18000, again->GetPageSetup().GetPageHeight(), 1);
  EXPECT_NEAR(2000, again->GetPageSetup().GetLeftMargin(), 1);
  EXPECT_NEAR(1500, again->GetPageSetup().GetRightMargin(), 1);
  EXPECT_NEAR(1200, again->GetPageSetup().GetTopMargin(), 1);
  EXPECT_NEAR(1000, again->GetPageSetup().GetBottomMargin(), 1);
  EXPECT_EQ(1, again->GetPageSetup().GetLandscape());
  // The table: a row of two cells with the text in its second cell.
  CTableRowAccess* pRow = nullptr;
  for (int i = 0; i < again->m_arrAttr.GetSize() && pRow == nullptr; ++i)
    if (again->m_arrAttr[i] >= ATTR_OBJECT) pRow = AsTableRow(again->GetObjectAt(i));
  ASSERT_NE(nullptr, pRow);
  EXPECT_EQ(2, pRow->GetCellCount());
  EXPECT_EQ("cell\r", std::string(pRow->GetCellArea(1)->m_strText.str()));
  EXPECT_MODEL_VALID(*again);
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectReopensIdentical(*again, "rtfsave_again");
}

TEST(RtfSave, CommandAppendsTheExtensionAndCancelWritesNothing) {
  auto doc = fmttest::NewDoc();
  fmttest::SetBody(*doc, {{"x", 0}});
  static std::string s_chosen;
  const fs::path dir = fs::temp_directory_path();
  s_chosen = (dir / ("taverix-rtfcmd-" + std::to_string(getpid()))).string();
  PFN_CHOOSE_EXPORT_PATH pOld = SetExportPathChooser([](LPCSTR, LPCSTR pszFilter, CString& strPath, int&) {
    EXPECT_STREQ("RTF文件|*.RTF|所有文件|*.*||", pszFilter);
    if (s_chosen.empty()) return FALSE;
    strPath = s_chosen.c_str();
    return TRUE;
  });
  EXPECT_TRUE(doc->OnSaveAsRtf());
  EXPECT_TRUE(fs::exists(s_chosen + ".RTF"));
  fs::remove(s_chosen + ".RTF");
  s_chosen += ".rtf";
  EXPECT_TRUE(doc->OnSaveAsRtf());
  EXPECT_TRUE(fs::exists(s_chosen)) << "an RTF name is kept";
  EXPECT_FALSE(fs::exists(s_chosen + ".RTF"));
  fs::remove(s_chosen);
  s_chosen.clear();
  EXPECT_FALSE(doc->OnSaveAsRtf());
  SetExportPathChooser(pOld);
}

}  // namespace
}  // namespace rtfsave_test
