// Layout references: small documents kept as files under tests/data/layout/ are opened, laid
// out from scratch and dumped (lines, baselines, breaks, floating objects and wrap bands);
// each dump must equal the one committed beside its document. A changed line break, glyph
// advance or spacing rule shows up as a readable difference. A second test checks that the
// builders below still write the committed documents byte for byte, so a reviewer can see
// what each document holds.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "objects/geometry/picture.h"
#include "platform/core/file.h"
#include "tests/support/model/layout_dump.h"
#include "tests/support/platform/gdi/references.h"

class CPelmora;

namespace layout_reference_test {

namespace {

using namespace painttest;

// One paragraph (its '\r' is added) in one font with one format word.
struct Para {
  std::string text;
  WORD nFont = FONT_SONG;
  WORD nFormat = 0;
};

std::unique_ptr<CPelmora> Build(const std::vector<Para>& paras) {
  std::vector<CPiece> pieces;
  std::vector<CRun> runs;
  for (const Para& p : paras) {
    pieces.push_back({p.text + "\r", p.nFont});
    runs.push_back({(int)pieces.size() - 1, p.nFormat});
  }
  return MakeDocument(nullptr, 800, 600, pieces, runs);
}

void Relayout(CPelmora& doc) { doc.LayoutLines(-1000000, 0); }

using floatframetest::AddPictureFrame;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// ---- The documents ----

// Justified paragraphs mixing Chinese and Latin words, with punctuation that falls at line
// ends (kept on the line) and at line starts (not allowed to begin one).
std::unique_ptr<CPelmora> MixedText() {
  return Build({
      {"排版系统 Typesetting 中文与 English 混排，标点“引号”、括号（如此）；句号。问号？叹号！"
       "这一段足够长，可以折成好几行，用来检验两端对齐和行末的标点处理是否正确。",
       FONT_SONG},
      {"The quick brown fox jumps over the lazy dog, again and again, until the line must break somewhere "
       "in the middle of a long word: supercalifragilisticexpialidocious.",
       FONT_TIMES},
      {Repeat("试卷，", 30), FONT_SONG},
      {Repeat("教案。", 12) + "end.", FONT_SONG_LARGE},
  });
}

// Headings with level numbering, a numbered list and a bulleted list between body paragraphs.
std::unique_ptr<CPelmora> Lists() {
  auto doc = Build({
      {"第一部分 选择题", FONT_SONG_LARGE, PARA_FORMAT_HEADING_BASE + 0},
      {"下列说法正确的是哪一项，请把答案写在括号里。", FONT_SONG, 0},
      {"第一个选项，内容比较长，需要折行才能放得下，看看悬挂缩进是否对齐。", FONT_SONG, PARA_FORMAT_ITEM_BASE + 0},
      {"第二个选项", FONT_SONG, PARA_FORMAT_ITEM_BASE + 0},
      {"第三个选项", FONT_SONG, PARA_FORMAT_ITEM_BASE + 0},
      {"第二部分 填空题", FONT_SONG_LARGE, PARA_FORMAT_HEADING_BASE + 0},
      {"要点一", FONT_SONG, PARA_FORMAT_ITEM_BASE + 1},
      {"要点二 with Latin text", FONT_SONG, PARA_FORMAT_ITEM_BASE + 1},
      {"小节标题", FONT_SONG, PARA_FORMAT_HEADING_BASE + 1},
      {"重新开始编号的列表项", FONT_SONG, PARA_FORMAT_ITEM_BASE + 0},
  });
  auto* pIndent = new CParaDescr;
  pIndent->m_nLeftIndent = 800;
  pIndent->m_nFirstIndent = -400;
  doc->GetStyles().Paras().Add(pIndent);  // 1
  auto* pNumber = new CItemDescr;
  pNumber->m_nKind = ITEM_KIND_NUMBER;
  pNumber->m_strText = "%0%.";
  pNumber->m_nPara = 1;
  doc->GetStyles().Items().Add(pNumber);  // 0
  auto* pBullet = new CItemDescr;
  pBullet->m_nKind = ITEM_KIND_SYMBOL;
  pBullet->m_strText = "●";
  pBullet->m_nPara = 1;
  doc->GetStyles().Items().Add(pBullet);  // 1
  doc->GetStyles().LevelItems()[0].m_nKind = ITEM_KIND_NUMBER;
  doc->GetStyles().LevelItems()[0].m_strText = "第%0%章";
  doc->GetStyles().LevelItems()[1].m_nKind = ITEM_KIND_NUMBER;
  // Own part first, then the chapter's number: "2.1".
  doc->GetStyles().LevelItems()[1].m_strText = "%0%#%0.0%.";
  Relayout(*doc);
  return doc;
}

// A one-column start, a two-column section and a three-column section with unequal gaps.
std::unique_ptr<CPelmora> Columns() {
  std::vector<Para> paras;
  paras.push_back({"分栏之前的一段正文。", FONT_SONG});
  for (int i = 0; i < 40; ++i) paras.push_back({Repeat("两栏排版的文字 two columns ", 4), FONT_SONG});
  for (int i = 0; i < 8; ++i) paras.push_back({Repeat("三栏文字", 6), FONT_SONG});
  paras.push_back({"分栏之后的一段正文。", FONT_SONG});
  auto doc = Build(paras);
  auto select = [&](int nFirstPara, int nLastPara) {
    const std::string text = doc->m_strText.str();
    int nPara = 0, nStart = 0, nEnd = 0;
    for (int i = 0; i < (int)text.size(); ++i) {
      if (nPara == nFirstPara && (i == 0 || text[i - 1] == '\r') && nStart == 0) nStart = i;
      if (text[i] == '\r') {
        if (nPara == nLastPara) {
          nEnd = i;
          break;
        }
        ++nPara;
      }
    }
    doc->GetTyping().SetEditAnchor(nStart);
    doc->m_nCaret = nEnd;
  };
  CColumnAreaInfo two;
  two.AddColumn(7000, 0);
  two.AddColumn(7000, 660);
  select(1, 40);
  doc->ApplyColumns(COLUMNS_SELECTION, &two);
  CColumnAreaInfo three;
  three.AddColumn(4000, 0);
  three.AddColumn(5000, 330);
  three.AddColumn(4000, 1000);
  select(41, 48);
  doc->ApplyColumns(COLUMNS_SELECTION, &three);
  doc->GetTyping().SetEditAnchor(-1);
  doc->m_nCaret = 0;
  Relayout(*doc);
  return doc;
}

// Forced page breaks: after a full paragraph, twice in a row, and at the very start of a page.
std::unique_ptr<CPelmora> PageBreaks() {
  return Build({
      {"第一页的正文。", FONT_SONG},
      {"\f第二页从这里开始。", FONT_SONG},
      {"\f", FONT_SONG},
      {"\f第四页，前面是一个空白页。", FONT_SONG},
      {Repeat("一行接一行的文字，", 200), FONT_SONG},
      {"\f最后一页。", FONT_SONG},
  });
}

// Text flowing around floating frames: one with text on both sides, one with text on its
// left only, one on its right only, and a behind-the-text frame that does not push text.
std::unique_ptr<CPelmora> Wrap() {
  std::vector<Para> paras;
  for (int i = 0; i < 12; ++i) paras.push_back({Repeat("文字环绕图形 wrap ", 6), FONT_SONG});
  auto doc = Build(paras);
  AddPictureFrame(*doc, 6000, 3000, 3000, 2000, LAYOUT_WRAP_BOTH);
  AddPictureFrame(*doc, 11000, 7000, 3000, 2500, LAYOUT_WRAP_LEFT);
  AddPictureFrame(*doc, 3170, 11000, 4000, 1500, LAYOUT_WRAP_RIGHT);
  AddPictureFrame(*doc, 5000, 14000, 4000, 2000, LAYOUT_BEHIND);
  Relayout(*doc);
  return doc;
}

// A line taller than the page: a very large character on a small page, between normal lines.
std::unique_ptr<CPelmora> TallLine() {
  auto doc = Build({{"小页面上的正文。", FONT_SONG}, {"巨", FONT_SONG}, {"巨大字符之后的正文。", FONT_SONG}});
  doc->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 2400)));  // 120 points
  const int nGiant = doc->m_strText.str().find("\r巨\r") + 1;
  doc->m_arrAttr[nGiant] = (WORD)(doc->GetStyles().Fonts().GetSize() - 1);
  tagPageSetup setup;
  setup.nPageWidth = 10000;
  setup.nPageHeight = 3000;
  setup.nLeftMargin = setup.nRightMargin = 1000;
  setup.nTopMargin = setup.nBottomMargin = 500;
  doc->SetPageSetup(&setup);
  Relayout(*doc);
  return doc;
}

// A contents page: entries of two levels with their page-number labels, then the chapters.
std::unique_ptr<CPelmora> Contents() {
  std::vector<Para> paras = {
      {"目录", FONT_SONG_LARGE},
      {"第一章 绪论", FONT_SONG, PARA_FORMAT_CONTENTS_BASE + 0},
      {"研究背景", FONT_SONG, PARA_FORMAT_CONTENTS_BASE + 1},
      {"第二章 方法", FONT_SONG, PARA_FORMAT_CONTENTS_BASE + 0},
      {"\f第一章 绪论", FONT_SONG_LARGE, PARA_FORMAT_HEADING_BASE + 0},
      {Repeat("正文。", 60), FONT_SONG},
      {"研究背景", FONT_SONG, PARA_FORMAT_HEADING_BASE + 1},
      {"\f第二章 方法", FONT_SONG_LARGE, PARA_FORMAT_HEADING_BASE + 0},
  };
  auto doc = Build(paras);
  doc->GetStyles().LevelItems()[0].m_nKind = ITEM_KIND_NUMBER;
  doc->GetStyles().LevelItems()[0].m_strText = "%0";
  doc->GetStyles().LevelItems()[1].m_nKind = ITEM_KIND_NUMBER;
  // Own part first, then the chapter's number: "2.1".
  doc->GetStyles().LevelItems()[1].m_strText = "%0%#%0.0%.";
  for (int level = 0; level < 2; ++level) {
    doc->GetStyles().ContentItems()[level].m_nKind = ITEM_KIND_NUMBER;
    doc->GetStyles().ContentItems()[level].m_strLeader = "…";
    doc->GetStyles().ContentItems()[level].m_strPagePrefix = "第";
    doc->GetStyles().ContentItems()[level].m_strPageSuffix = "页";
    doc->GetStyles().ContentItems()[level].m_nLastPageIndex = level == 0 ? 1 : 1;
  }
  Relayout(*doc);
  return doc;
}

struct Case {
  const char* name;
  std::function<std::unique_ptr<CPelmora>()> build;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"mixed_text", MixedText}, {"lists", Lists},      {"columns", Columns},  {"page_breaks", PageBreaks},
      {"wrap", Wrap},            {"tall_line", TallLine}, {"contents", Contents},
  };
  return cases;
}

std::string Bytes(CPelmora& doc) {
  CMemFile mem;
  WriteDocument(doc, &mem);
  const ULONGLONG n = mem.GetLength();
  BYTE* p = mem.Detach();
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  free(p);
  return s;
}

class LayoutReferenceTest : public testing::TestWithParam<Case> {};

TEST_P(LayoutReferenceTest, DocumentLaysOutAsItsDumpSays) {
  const std::string name = GetParam().name;
  const std::string source = testsupport::ReferenceDataDir() + "/layout/" + name + ".svf";
  CTolvex doc(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(doc, source.c_str(), strError)) << source << ": " << strError.str();
  Relayout(doc);
  EXPECT_TRUE(testsupport::MatchesTextReference("layout/" + name + ".dump", testsupport::DumpLayout(doc)));
}

// The lines a document file holds are the ones the editor shows when it opens it (it does not
// lay the document out again): they must be those a whole layout of the document makes.
TEST_P(LayoutReferenceTest, CommittedDocumentHoldsItsWholeLayout) {
  const std::string name = GetParam().name;
  const std::string source = testsupport::ReferenceDataDir() + "/layout/" + name + ".svf";
  CTolvex doc(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(doc, source.c_str(), strError)) << source << ": " << strError.str();
  EXPECT_LAID_OUT_AS_WHOLE(doc);
  EXPECT_MODEL_VALID(doc);
  enginetest::ExpectReopensIdentical(doc, name.c_str());
}

TEST_P(LayoutReferenceTest, BuilderStillWritesTheCommittedDocument) {
  const std::string name = GetParam().name;
  auto doc = GetParam().build();
  const std::string bytes = Bytes(*doc);
  EXPECT_TRUE(testsupport::MatchesTextReference("layout/" + name + ".svf", bytes))
      << "the builder of " << name << " writes another document than the one the layout dump is made from";
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutReferenceTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace layout_reference_test
