// Chemistry text in a real document: typing into chemistry areas (subscripts, the way back,
// full-width signs, the atom label's filter), electron-transfer equations with their arrows and
// labels (layout, picking, dragging, the arrow page, persistence, copies), the electron-dot
// formula (sheet first, marks, slots following the attach flags) and the inline formula.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/chemistryareas.h"
#include "objects/chemistry/electronformula.h"
#include "objects/chemistry/equation.h"
#include "objects/chemistry/transferarrow.h"
#include "objects/formula/formuladialogs.h"
#include "tests/objects/formula/formula_testdoc.h"
#include "tests/support/engine/clipboard_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/seedcorpus.h"

namespace chemistrytext_test {

namespace {

using formulatest::Bytes;
using formulatest::SaveBytes;
using testsupport::SavedBody;

struct CArrowPage : CObject, CTransferArrowPageRecord {};

// An arrow as a newer program might save it: a chunk this one does not know before its own.
class CArrowWithExtraChunk : public CDrawObject_Chemistry_Electron_Transfer_Arrow {
 public:
  void SaveProperties(CFile* pFile) const override {
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, 4242, 3);
    for (BYTE b : {1, 2, 3}) CChunkWriter::WriteU8(pFile, b);
    chunk.EndChunk();
    CDrawObject_Chemistry_Electron_Transfer_Arrow::SaveProperties(pFile);
  }
};
struct CElectronPage : CObject, CElectronFormulaPageRecord {};
struct CLinePage : CObject, CLinePageRecord {};

// The formula dialogs with a scripted property sheet: OK after the page was taken back (when
// the script gives one), or Cancel.
class CScriptedSheet : public CFormulaDialogs {
 public:
  int RunPropertySheet(CDrawObject* pObject) override {
    ++m_nRuns;
    if (!m_bOk) return IDCANCEL;
    if (m_pPage != nullptr) pObject->SetPropertyData(0, m_pPage);
    return IDOK;
  }
  BOOL m_bOk = TRUE;
  CObject* m_pPage = nullptr;
  int m_nRuns = 0;
};

class ChemistryTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_e = formulatest::MakeDocument();
    g_bUnknownContent = 0;
    m_pPrevious = SetFormulaDialogs(&m_sheet);
  }
  void TearDown() override {
    SetFormulaDialogs(m_pPrevious);
    if (m_e) formulatest::CheckTemplates(m_e.get());
  }
  CPelmora& E() { return *m_e; }

  // Inserts an object of the type at the caret as the palette does; null when refused.
  CDrawObject* Insert(LONG nTypeId) {
    CPaibanArea* pArea = E().GetCaret().GetCurArea();
    const int nBefore = pArea->m_arrObjects.GetSize();
    BeginInsertObject(&E(), nTypeId, LAYOUT_INLINE);
    if (pArea->m_arrObjects.GetSize() != nBefore + 1) return nullptr;
    return static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]);
  }
  CDrawObject_Chemistry_Electron_Transfer_Equation* InsertEquation() {
    return dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(Insert(TRANSFER_EQUATION_TYPE_ID));
  }
  const CFontDescr* Font(WORD nIndex) { return E().GetFontDescr(nIndex); }

  std::unique_ptr<CPelmora> m_e;
  CScriptedSheet m_sheet;
  CFormulaDialogs* m_pPrevious = nullptr;
};

// What each character of a chemistry area is: 'n' in the font of the first character, 's' its
// subscript (3/5 of its size, baseline shift 16), 'S' the superscript font of the case, 'p'
// that font's subscript; one letter per character, double-byte characters too.
std::string Roles(CPelmora& e, const CPaibanArea* pArea, WORD nSuper) {
  std::string s;
  const int nLength = pArea->GetTextLength() - 1;  // without the end mark
  if (nLength <= 0) return s;
  const CFontDescr* pBase = e.GetFontDescr(pArea->m_arrAttr[0]);
  const CFontDescr* pSuper = nSuper != 0xFFFF ? e.GetFontDescr(nSuper) : nullptr;
  for (int i = 0; i < nLength; ++i) {
    if (pArea->m_arrAttr[i] == ATTR_TRAIL_BYTE) continue;
    const CFontDescr* f = e.GetFontDescr(pArea->m_arrAttr[i]);
    char c = '?';
    if (f == nullptr)
      c = '?';
    else if (pSuper != nullptr && pArea->m_arrAttr[i] == nSuper)
      c = 'S';
    else if (pSuper != nullptr && f->m_nShift == CHEMISTRY_SUBSCRIPT_SHIFT && f->m_nSize == pSuper->m_nSize * 3 / 5)
      c = 'p';
    else if (f->m_nShift == CHEMISTRY_SUBSCRIPT_SHIFT && f->m_nSize == pBase->m_nSize * 3 / 5)
      c = 's';
    else if (f->m_nShift == 0 && f->m_nSize == pBase->m_nSize)
      c = 'n';
    s += c;
  }
  return s;
}

}  // namespace

// ---- Typing ----

TEST_F(ChemistryTextTest, TypingGivesSubscriptsAfterLettersAndRevertsAfterThem) {
  struct Case {
    const char* name;
    const char* pszBefore;  // typed in the normal font
    bool bSuper;            // then the superscript font is chosen
    const char* pszKeys;
    const char* pszText;  // the area's text afterwards, end mark left out
    const char* pszRoles;
  };
  const Case kCases[] = {
      {"water", "", false, "H2O", "H2O", "nsn"},
      {"after a bracket", "", false, "(OH)2", "(OH)2", "nnnns"},
      {"two digits", "", false, "C12", "C12", "nss"},
      {"a leading digit", "", false, "2H2", "2H2", "nns"},
      {"full-width plus", "", false, "Fe3+", "Fe3\xA3\xAB", "nnsn"},
      {"equals", "", false, "=", "\xA3\xBD", "n"},
      {"after a GB2312 character", "", false,
       "\xC7\xE2"
       "2",
       "\xC7\xE2"
       "2",
       "nn"},
      {"after a GBK character whose trail byte is a letter", "", false,
       "\xB0\x41"
       "2",
       "\xB0\x41"
       "2",
       "nn"},
      {"superscript font, digit after a letter", "x", true, "2", "x2", "np"},
      {"superscript font, digit after a blank", "x ", true, "2", "x 2", "nnS"},
      {"superscript font, then a blank", "x", true, " ", "x ", "nn"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_e = formulatest::MakeDocument();
    auto* pFormula = dynamic_cast<CDrawObject_Chemistry_Formula*>(Insert(CHEMISTRY_FORMULA_TYPE_ID));
    ASSERT_NE(nullptr, pFormula);
    CPaibanArea* pSlot = pFormula->GetSlot(0);
    ASSERT_EQ(pSlot, E().GetCaret().GetCurArea());
    formulatest::Type(E(), c.pszBefore);
    WORD nSuper = 0xFFFF;
    if (c.bSuper) {
      CFontDescr super(*Font(E().GetTyping().GetTypingFont()));
      super.m_nShift = (SHORT)0x8002;
      super.m_nSize = 300;
      nSuper = (WORD)E().FindOrAddFont(super, TRUE);
      E().GetTyping().SetTypingFont(nSuper);
    }
    formulatest::Type(E(), c.pszKeys);
    EXPECT_EQ(std::string(c.pszText) + "\r", pSlot->m_strText.str());
    EXPECT_EQ(c.pszRoles, Roles(E(), pSlot, nSuper));
    formulatest::CheckTemplates(&E());
  }
}

TEST_F(ChemistryTextTest, AtomLabelTakesOnlyTheCharactersOfAGroup) {
  auto* pFormula = dynamic_cast<CDrawObject_Chemistry_Formula*>(Insert(CHEMISTRY_FORMULA_TYPE_ID));
  ASSERT_NE(nullptr, pFormula);
  // The formula's slot becomes an atom label, as a structural formula holds them.
  auto* pLabel = new CChemistryMoleculaFloatPaibanArea(pFormula);
  const int nSize = 240;
  pLabel->InitAfterInsert(&nSize);
  E().SetCurrentArea(&E());
  E().UpdateCaret();
  delete pFormula->GetSlot(0);
  pFormula->m_arrSlots.SetAt(0, pLabel);
  pFormula->LayoutChildren();
  E().SetCurrentArea(pLabel);
  formulatest::Type(E(), "(C\xD6\xD0l2+");
  EXPECT_EQ("Cl2\xA3\xAB\r", pLabel->m_strText.str());
  EXPECT_EQ(
      "nns"
      "n",
      Roles(E(), pLabel, 0xFFFF));
  EXPECT_EQ(CHEMISTRY_LABEL_AREA_TYPE_ID, pLabel->GetObjectType());
  EXPECT_TRUE(pLabel->IsLabelTextArea());
  // A formula holds no atom labels: the document goes before the slot checks.
  E().SetCurrentArea(&E());
  m_e.reset();
}

TEST_F(ChemistryTextTest, NewAreasCarryTheFirstFontsSizeInTimesNewRoman) {
  auto* pFormula = dynamic_cast<CDrawObject_Chemistry_Formula*>(Insert(CHEMISTRY_FORMULA_TYPE_ID));
  ASSERT_NE(nullptr, pFormula);
  CChemistryEquationPaibanArea area(pFormula);
  const int nSize = Font(0)->m_nSize * 4 / 5;  // made for 80 %
  area.InitAfterInsert(&nSize);
  ASSERT_EQ(1, area.GetTextLength());
  const CFontDescr* pEnd = Font(area.m_arrAttr[0]);
  ASSERT_NE(nullptr, pEnd);
  EXPECT_EQ(Font(0)->m_nSize, pEnd->m_nSize);
  EXPECT_STREQ("Times New Roman", pEnd->m_lf.lfFaceName);
  EXPECT_EQ(0, pEnd->m_nShift);
  EXPECT_EQ(area.GetContextFontHeight() / 2, area.m_nWidth) << "half the font's height";
  EXPECT_GT(area.m_nLineAscent, 0);
  EXPECT_LT(area.m_nLineAscent, area.m_nLineHeight);
  EXPECT_EQ(area.m_nLineHeight, area.m_nHeight);
}

// ---- Electron-transfer equations ----

TEST_F(ChemistryTextTest, NewTransferEquationHasAnArrowAboveAndOneBelowWithEmptyLabels) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  ASSERT_EQ(2, pEquation->GetArrowCount());
  const CDrawObject* pText = pEquation->GetTextArea();
  const auto* pAbove = pEquation->GetArrow(0);
  const auto* pBelow = pEquation->GetArrow(1);
  EXPECT_EQ(0, pAbove->m_bBelow);
  EXPECT_EQ(1, pBelow->m_bBelow);
  EXPECT_TRUE(pAbove->m_pUpperLabel != nullptr && pAbove->m_pLowerLabel == nullptr);
  EXPECT_TRUE(pBelow->m_pUpperLabel == nullptr && pBelow->m_pLowerLabel != nullptr);
  for (const auto* pArrow : {pAbove, pBelow}) {
    EXPECT_EQ(pEquation, pArrow->m_pParent);
    for (const CChemistryEquationPaibanArea* pLabel : {pArrow->m_pUpperLabel, pArrow->m_pLowerLabel}) {
      if (pLabel != nullptr) {
        EXPECT_EQ(pEquation, pLabel->m_pParent);
      }
    }
  }
  // Standing on the text and hanging under it, the frame around all.
  EXPECT_EQ(pText->m_y, pAbove->m_y + pAbove->m_nHeight);
  EXPECT_EQ(pText->m_y + pText->m_nHeight, pBelow->m_y);
  EXPECT_EQ(pAbove->m_y, pAbove->m_pUpperLabel->m_y);
  const int nPen = pEquation->m_LineStyle.m_nWidth;
  EXPECT_EQ(pEquation->m_y + pEquation->HalfPen(), pAbove->m_y) << "the top margin holds the upper arrow";
  EXPECT_EQ(pEquation->m_y + pEquation->m_nHeight - (nPen - pEquation->HalfPen()), pBelow->m_y + pBelow->m_nHeight);
  EXPECT_GE(pEquation->m_nWidth, TRANSFER_EQUATION_MIN_TEXT) << "narrow text is widened";
  // Laid out again, nothing moves.
  const Bytes before = SavedBody(*pEquation);
  pEquation->Remeasure();
  pEquation->LayoutChildren();
  EXPECT_EQ(before, SavedBody(*pEquation));
}

TEST_F(ChemistryTextTest, ArrowWithoutLabelsKeepsItsBridgeAndCanStillBePicked) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  auto* pArrow = pEquation->GetArrow(0);
  CArrowPage page;
  pArrow->GetPropertyData(0, &page);
  EXPECT_EQ(TRANSFER_TEXT_UPPER, page.m_nTexts);
  page.m_nTexts = TRANSFER_TEXT_NONE;
  page.m_nHeight = 150;
  EXPECT_TRUE(pArrow->SetPropertyData(0, &page));
  EXPECT_EQ(nullptr, pArrow->m_pUpperLabel);
  EXPECT_EQ(nullptr, pArrow->m_pLowerLabel);
  EXPECT_EQ(423 * 150 / 100, pArrow->GetBridgeHeight());
  EXPECT_EQ(pArrow->GetBridgeHeight(), pArrow->m_nHeight);
  // Picked at the middle of its bridge height, over the middle of the bridge.
  CRect rc;
  pArrow->GetRect(rc);
  const CPoint p = pArrow->DocToCanvasPoint((rc.left + rc.right) / 2, rc.top + pArrow->GetBridgeHeight() / 2);
  EXPECT_EQ(pArrow, pEquation->ObjectFromPoint(p.x, p.y, 0));
  // Between the arrows, on the text, the text is found.
  CRect rcText;
  pEquation->GetTextArea()->GetRect(rcText);
  const CPoint t = pArrow->DocToCanvasPoint(rcText.left + 10, (rcText.top + rcText.bottom) / 2);
  EXPECT_EQ(pEquation->GetTextArea(), pEquation->ObjectFromPoint(t.x, t.y, 0));
}

TEST_F(ChemistryTextTest, WideLabelOnTheLeftMovesTextAndArrowsRightOnce) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  auto* pArrow = pEquation->GetArrow(0);
  CDrawObject* pText = pEquation->GetTextArea();
  // The arrow at the text's left edge, a label far wider than it.
  pArrow->m_x = pText->m_x;
  pArrow->m_pPoints[1].x = pArrow->m_pPoints[0].x + 400;
  pArrow->m_pUpperLabel->m_nWidth = 2400;
  const LONG nTextBefore = pText->m_x;
  pEquation->Remeasure();
  const LONG nOverhang = 1000;  // (2400 - 400) / 2
  EXPECT_EQ(nOverhang, pEquation->m_nLeftMargin);
  EXPECT_EQ(nTextBefore + nOverhang, pText->m_x);
  EXPECT_EQ(nTextBefore + nOverhang, pArrow->m_x);
  EXPECT_EQ(pEquation->m_x + pEquation->HalfPen(), pArrow->m_pUpperLabel->m_x) << "the label at the frame's edge";
  const LONG nOther = pEquation->GetArrow(1)->m_x;
  const Bytes once = SavedBody(*pEquation);
  pEquation->Remeasure();
  EXPECT_EQ(once, SavedBody(*pEquation)) << "a second pass moves nothing";
  EXPECT_EQ(nOther, pEquation->GetArrow(1)->m_x);
}

TEST_F(ChemistryTextTest, ArrowsMoveOnlyAlongTheTextAndStayInsideTheEquation) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  auto* pArrow = pEquation->GetArrow(0);
  CRect rcEquation;
  pEquation->GetRect(rcEquation);
  pArrow->MakeAbsolutePoints();
  const POINT start = pArrow->m_pWorkPoints[0];
  E().GetSelection().SetSelected(pArrow);
  struct Case {
    int dx, dy;
  };
  for (const Case& c : {Case{100, 500}, Case{-100000, 0}, Case{100000, -300}}) {
    pArrow->MakeAbsolutePoints();
    pArrow->OffsetPoints(c.dx, c.dy);
    EXPECT_EQ(start.y, pArrow->m_pWorkPoints[0].y) << c.dx;
    EXPECT_EQ(start.y, pArrow->m_pWorkPoints[1].y) << c.dx;
    for (int i = 0; i < 2; ++i) {
      EXPECT_GE(pArrow->m_pWorkPoints[i].x, rcEquation.left) << c.dx;
      EXPECT_LE(pArrow->m_pWorkPoints[i].x, rcEquation.right) << c.dx;
    }
  }
  // A point handle moves x only, within the equation.
  pArrow->MakeAbsolutePoints();
  CDragState& drag = E().GetSelection().GetDragState();
  drag.m_nHandle = 1;
  pArrow->MoveHandle(drag, 100000, 700);
  drag.m_nHandle = DRAG_HANDLE_NONE;
  EXPECT_EQ(rcEquation.right, pArrow->m_pWorkPoints[1].x);
  EXPECT_EQ(start.y, pArrow->m_pWorkPoints[1].y);
  E().GetSelection().SetSelected(nullptr);
}

TEST_F(ChemistryTextTest, ArrowPageSwapsDirectionAndMovesALoneLabel) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  auto* pArrow = pEquation->GetArrow(1);  // below, with a lower label only
  CChemistryEquationPaibanArea* pLower = pArrow->m_pLowerLabel;
  const POINT p0 = pArrow->m_pPoints[0], p1 = pArrow->m_pPoints[1];
  CArrowPage page;
  pArrow->GetPropertyData(0, &page);
  EXPECT_EQ(0, page.m_nDirection);
  EXPECT_EQ(1, page.m_nPosition);
  EXPECT_EQ(TRANSFER_TEXT_LOWER, page.m_nTexts);
  page.m_nDirection = 1;
  page.m_nTexts = TRANSFER_TEXT_UPPER;
  pArrow->SetPropertyData(0, &page);
  EXPECT_EQ(p1.x, pArrow->m_pPoints[0].x);
  EXPECT_EQ(p0.x, pArrow->m_pPoints[1].x);
  EXPECT_EQ(pLower, pArrow->m_pUpperLabel) << "the one label moves up, text and all";
  EXPECT_EQ(nullptr, pArrow->m_pLowerLabel);
  page.m_nTexts = TRANSFER_TEXT_BOTH;
  pArrow->SetPropertyData(0, &page);
  EXPECT_EQ(pLower, pArrow->m_pUpperLabel);
  ASSERT_NE(nullptr, pArrow->m_pLowerLabel);
  EXPECT_EQ(pEquation, pArrow->m_pLowerLabel->m_pParent);
}

TEST_F(ChemistryTextTest, AllFourKindsReopenByteForByteWithSettingsChanged) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  formulatest::Type(E(), "2H2+O2=2H2O");
  E().SetCurrentArea(pEquation->GetArrow(0)->m_pUpperLabel);
  formulatest::Type(E(), "4e");
  CArrowPage page;
  pEquation->GetArrow(1)->GetPropertyData(0, &page);
  page.m_nTexts = TRANSFER_TEXT_BOTH;
  page.m_nHeight = 250;
  pEquation->GetArrow(1)->SetPropertyData(0, &page);
  E().SetCurrentArea(&E());
  E().m_nCaret = E().GetTextLength() - 1;
  // An electron-dot formula with changed marks and both slots, an inline formula, a plain
  // equation made by type id.
  CElectronPage dots;
  dots.m_nLeftDots = 9;
  dots.m_nRightDots = 0;
  dots.m_nTopDots = 7;
  dots.m_nBottomDots = 12;
  dots.m_bConnectedAbove = dots.m_bConnectedBelow = 1;
  m_sheet.m_pPage = &dots;
  auto* pDots = dynamic_cast<CDrawObject_Chemistry_Electron_Formula*>(Insert(ELECTRON_FORMULA_TYPE_ID));
  ASSERT_NE(nullptr, pDots);
  EXPECT_EQ(3, pDots->GetSlotCount());
  formulatest::Type(E(), "Na");
  E().SetCurrentArea(&E());
  E().m_nCaret = E().GetTextLength() - 1;
  ASSERT_NE(nullptr, Insert(CHEMISTRY_FORMULA_TYPE_ID));
  formulatest::Type(E(), "Fe3+");
  E().SetCurrentArea(&E());
  E().m_nCaret = E().GetTextLength() - 1;
  ASSERT_NE(nullptr, Insert(CHEMISTRY_EQUATION_TYPE_ID));
  formulatest::Type(E(), "CO2");
  E().SetCurrentArea(&E());
  auto reread = formulatest::RoundTrip(E(), "chemistry-text.svf");
  ASSERT_NE(nullptr, reread);
  std::vector<int> types;
  for (int i = 0; i < reread->m_arrObjects.GetSize(); ++i)
    types.push_back(static_cast<CDrawObject*>(reread->m_arrObjects[i])->GetObjectType());
  EXPECT_EQ((std::vector<int>{4601, 2900, 2901, 4600}), types);
  auto* pBack = dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(
      static_cast<CDrawObject*>(reread->m_arrObjects[0]));
  ASSERT_NE(nullptr, pBack);
  ASSERT_EQ(2, pBack->GetArrowCount());
  EXPECT_EQ(250, pBack->GetArrow(1)->m_nPercent);
  EXPECT_EQ("4e\r", pBack->GetArrow(0)->m_pUpperLabel->m_strText.str());
  EXPECT_EQ(pBack, pBack->GetArrow(1)->m_pLowerLabel->m_pParent);
  EXPECT_EQ(0, g_bUnknownContent);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "chemistry-text.svf", SaveBytes(E()));
  // Every kind's body, and the areas', for the chemistry text harness (its first byte picks
  // the kind: 2900, 2901, 4600, 4601, 4602, 9810, 9830).
  auto keep = [](BYTE nKind, const CDrawObject& o, const std::string& name) {
    Bytes b{nKind};
    const Bytes body = SavedBody(o);
    b.insert(b.end(), body.begin(), body.end());
    testsupport::KeepFuzzSeed("fuzz_chemistry_text_seeds", name, b);
  };
  keep(3, *pBack, "transfer-equation");
  keep(4, *pBack->GetArrow(1), "arrow-both-labels");
  keep(5, *pBack->GetArrow(0)->m_pUpperLabel, "label");
  for (int i = 1; i < reread->m_arrObjects.GetSize(); ++i) {
    const auto* p = static_cast<CDrawObject*>(reread->m_arrObjects[i]);
    keep((BYTE)(p->GetObjectType() == 2900 ? 0 : p->GetObjectType() == 2901 ? 1 : 2), *p,
         "kind-" + std::to_string(p->GetObjectType()));
  }
  CChemistryMoleculaFloatPaibanArea atom(pBack);
  const int nSize = 240;
  atom.InitAfterInsert(&nSize);
  keep(6, atom, "atom-label");
}

// An arrow body without label chunks loads an arrow without labels; an unknown tag is skipped
// and noted; an arrow count beyond the bodies held is damage and leaves nothing behind.
TEST_F(ChemistryTextTest, ArrowChunksLoadAsTheyComeAndACountTooHighIsDamage) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  CDrawObject_Chemistry_Electron_Transfer_Arrow bare;
  bare.m_bBelow = 1;
  bare.m_nPercent = 60;
  auto chunkOf = [](WORD nTag, const Bytes& payload) {
    Bytes b{(BYTE)nTag, (BYTE)(nTag >> 8), (BYTE)payload.size(), (BYTE)(payload.size() >> 8), 0, 0};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  };
  auto loadInto = [&](CDrawObject_Chemistry_Electron_Transfer_Equation& target, WORD nCount, int nBodies) {
    Bytes payload{(BYTE)nCount, (BYTE)(nCount >> 8)};
    for (int i = 0; i < nBodies; ++i) {
      const Bytes body = SavedBody(bare);
      payload.insert(payload.end(), body.begin(), body.end());
    }
    CMemFile f;
    f.Write(payload.data(), (UINT)payload.size());
    f.SeekToBegin();
    CChunkReader reader;
    reader.Reset();
    const Bytes chunk = chunkOf(TRANSFER_EQUATION_CHUNK, payload);
    CMemFile g;
    g.Write(chunk.data(), (UINT)chunk.size());
    CChunkWriter::WriteEndTag(&g);
    g.SeekToBegin();
    WORD nTag;
    DWORD nLength;
    reader.NextChunk(&g, nTag, nLength);
    return target.LoadProperty(&g, nTag, nLength);
  };
  CDrawObject_Chemistry_Electron_Transfer_Equation loaded;
  loaded.m_pParent = &E();
  EXPECT_EQ(1, loadInto(loaded, 1, 1));
  ASSERT_EQ(1, loaded.GetArrowCount());
  EXPECT_EQ(nullptr, loaded.GetArrow(0)->m_pUpperLabel);
  EXPECT_EQ(nullptr, loaded.GetArrow(0)->m_pLowerLabel);
  EXPECT_EQ(60, loaded.GetArrow(0)->m_nPercent);
  EXPECT_EQ(&loaded, loaded.GetArrow(0)->m_pParent);

  CDrawObject_Chemistry_Electron_Transfer_Equation damaged;
  damaged.m_pParent = &E();
  int nCause = 0;
  try {
    loadInto(damaged, 3, 2);
  } catch (CFileException* e) {
    nCause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(FILE_ERROR_DAMAGED, nCause);
  EXPECT_EQ(0, damaged.GetArrowCount()) << "nothing half-built";

  // An unknown chunk among the arrow's property chunks is skipped and noted.
  CArrowWithExtraChunk extra;
  extra.m_nPercent = 333;
  const Bytes body = SavedBody(extra);
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  CDrawObject_Chemistry_Electron_Transfer_Arrow reread;
  reread.m_pParent = &loaded;
  g_bUnknownContent = 0;
  reread.Load(&f);
  EXPECT_EQ(1, g_bUnknownContent);
  EXPECT_EQ(333, reread.m_nPercent);
  reread.m_pParent = nullptr;
  g_bUnknownContent = 0;
}

TEST_F(ChemistryTextTest, CopiedEquationOwnsItsArrowsThroughDeleteUndoAndRedo) {
  cliptest::RegisterExchangeFormat();
  cliptest::ClearClipboard();
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  formulatest::Type(E(), "Cu");
  E().SetCurrentArea(&E());
  // Copied and pasted after itself.
  const int nAt = E().FindObjectPosition(pEquation);
  E().GetTyping().SetEditAnchor(nAt);
  E().m_nCaret = nAt + 1;
  ASSERT_TRUE(E().CopyToClipboard());
  E().GetTyping().SetEditAnchor(-1);
  E().m_nCaret = E().GetTextLength() - 1;
  E().PasteFromClipboard();
  ASSERT_EQ(2, E().m_arrObjects.GetSize());
  auto* pCopy =
      dynamic_cast<CDrawObject_Chemistry_Electron_Transfer_Equation*>(static_cast<CDrawObject*>(E().m_arrObjects[1]));
  ASSERT_NE(nullptr, pCopy);
  ASSERT_EQ(2, pCopy->GetArrowCount());
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(pEquation->GetArrow(i), pCopy->GetArrow(i));
    EXPECT_EQ(pCopy, pCopy->GetArrow(i)->m_pParent);
  }
  // An object copy owns clones too.
  std::unique_ptr<CDrawObject_Chemistry_Electron_Transfer_Equation> clone(
      new CDrawObject_Chemistry_Electron_Transfer_Equation);
  clone->CopyFrom(pCopy);
  ASSERT_EQ(2, clone->GetArrowCount());
  EXPECT_NE(pCopy->GetArrow(0), clone->GetArrow(0));
  EXPECT_EQ(clone.get(), clone->GetArrow(0)->m_pParent);
  EXPECT_EQ(clone.get(), clone->GetArrow(0)->m_pUpperLabel->m_pParent);
  clone.reset();

  // The original deleted, undone and redone: the copy draws its own arrows all along.
  E().GetSelection().SetSelected(pEquation);
  formulatest::Key(E(), VK_DELETE);
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  HDC hdc = CreateCompatibleDC(nullptr);
  auto draw = [&] {
    Gdiplus::Graphics g(hdc);
    pCopy->Render(&g);
  };
  draw();
  E().UndoLastGroup();
  ASSERT_EQ(2, E().m_arrObjects.GetSize());
  EXPECT_EQ(2, pEquation->GetArrowCount());
  draw();
  E().RedoNextGroup();
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  draw();
  EXPECT_EQ(2, pCopy->GetArrowCount());
  DeleteDC(hdc);
}

// The equation's own sheet changed, undone and redone: the snapshot keeps arrows of its own, so
// the equation and the record never free each other's.
TEST_F(ChemistryTextTest, UndoneSheetChangeOfAnEquationKeepsItsArrows) {
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  formulatest::Type(E(), "Zn");
  E().SetCurrentArea(&E());
  const Bytes before = SavedBody(*pEquation);
  enginetest::ScriptedDialogs dialogs;
  dialogs.propertySheet = [](CDrawObject* pObject, CWnd*, CWnd** ppSheet) {
    *ppSheet = nullptr;
    CLinePage line;
    pObject->GetPropertyData(PROPERTY_PAGE_LINE, &line);
    line.m_LineStyle.m_nDash = 0;
    line.m_LineStyle.m_crColor = 0xFFC00000;
    pObject->SetPropertyData(PROPERTY_PAGE_LINE, &line);
    return (int)IDOK;
  };
  E().GetSelection().SetSelected(pEquation);
  E().OnObjectProperties();
  const Bytes changed = SavedBody(*pEquation);
  EXPECT_NE(before, changed);
  for (int nRound = 0; nRound < 2; ++nRound) {
    E().UndoLastGroup();
    EXPECT_EQ(before, SavedBody(*pEquation));
    E().RedoNextGroup();
    EXPECT_EQ(changed, SavedBody(*pEquation));
  }
  ASSERT_EQ(2, pEquation->GetArrowCount());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(pEquation, pEquation->GetArrow(i)->m_pParent);
  E().GetSelection().SetSelected(nullptr);
}

// ---- Electron-dot formula ----

TEST_F(ChemistryTextTest, ElectronFormulaAsksFirstAndCancelInsertsNothing) {
  m_sheet.m_bOk = FALSE;
  const Bytes before = SaveBytes(E());
  EXPECT_EQ(nullptr, Insert(ELECTRON_FORMULA_TYPE_ID));
  EXPECT_EQ(1, m_sheet.m_nRuns);
  EXPECT_EQ(before, SaveBytes(E()));
}

TEST_F(ChemistryTextTest, ElectronMarksAndTheirRoom) {
  // The marks of each code in order along the side.
  const char* const kMarks[ELECTRON_MARK_CODES] = {"",    "d",   "x",   "dd",  "xx",  "dx", "xd",
                                                   "ddd", "xxx", "ddx", "xxd", "dxx", "xdd"};
  for (int i = 0; i < ELECTRON_MARK_CODES; ++i) EXPECT_STREQ(kMarks[i], ElectronMarks(i)) << i;
  EXPECT_STREQ("", ElectronMarks(13));
  auto* pDots = dynamic_cast<CDrawObject_Chemistry_Electron_Formula*>(Insert(ELECTRON_FORMULA_TYPE_ID));
  ASSERT_NE(nullptr, pDots);
  EXPECT_STREQ("xx", ElectronMarks(pDots->m_nTop)) << "two crosses on each side at first";
  EXPECT_EQ(4, pDots->m_nLeft);
  EXPECT_EQ(4, pDots->m_nRight);
  EXPECT_EQ(4, pDots->m_nBottom);
  // A narrow symbol under three marks is measured at the marks' width, centred.
  formulatest::Type(E(), "I");
  pDots->m_nTop = 7;
  pDots->Remeasure();
  const int u = pDots->GetMarkUnit();
  ASSERT_GT(u, 0);
  EXPECT_EQ(9 * u, pDots->GetMarkSpan());
  ASSERT_LT(pDots->SlotWidth(0), 9 * u);
  EXPECT_EQ(9 * u + 8 * u, pDots->m_nWidth);
  EXPECT_EQ(pDots->GetSlot(0)->m_x - pDots->m_x, (pDots->m_nWidth - pDots->SlotWidth(0)) / 2);
  EXPECT_EQ(pDots->SlotHeight(0) + 4 * u, pDots->m_nHeight);
}

TEST_F(ChemistryTextTest, AttachFlagsInsertRemoveAndReroleSlots) {
  auto* pDots = dynamic_cast<CDrawObject_Chemistry_Electron_Formula*>(Insert(ELECTRON_FORMULA_TYPE_ID));
  ASSERT_NE(nullptr, pDots);
  CElectronPage page;
  pDots->GetPropertyData(0, &page);
  page.m_bConnectedAbove = 1;
  pDots->SetPropertyData(0, &page);
  ASSERT_EQ(2, pDots->GetSlotCount());
  CPaibanArea* pExtra = pDots->GetSlot(1);
  E().SetCurrentArea(pExtra);
  formulatest::Type(E(), "OH");
  E().SetCurrentArea(&E());
  // From above to below: the same slot, its text kept, now under the symbol.
  page.m_bConnectedAbove = 0;
  page.m_bConnectedBelow = 1;
  pDots->SetPropertyData(0, &page);
  pDots->Refresh();
  ASSERT_EQ(2, pDots->GetSlotCount());
  EXPECT_EQ(pExtra, pDots->GetLowerSlot());
  EXPECT_EQ(nullptr, pDots->GetUpperSlot());
  EXPECT_EQ("OH\r", pExtra->m_strText.str());
  EXPECT_GT(pExtra->m_y, pDots->GetSlot(0)->m_y);
  // Both: a new upper slot before the lower one.
  page.m_bConnectedAbove = 1;
  pDots->SetPropertyData(0, &page);
  ASSERT_EQ(3, pDots->GetSlotCount());
  EXPECT_EQ(pExtra, pDots->GetSlot(2));
  // None: the extra slots are freed, and an undone change brings them back with their text.
  std::unique_ptr<CDrawObject> snapshot(CreateObjectByTypeId(ELECTRON_FORMULA_TYPE_ID));
  snapshot->CopyFrom(pDots);
  page.m_bConnectedAbove = page.m_bConnectedBelow = 0;
  pDots->SetPropertyData(0, &page);
  EXPECT_EQ(1, pDots->GetSlotCount());
  pDots->CopyFrom(snapshot.get());
  ASSERT_EQ(3, pDots->GetSlotCount());
  EXPECT_EQ("OH\r", pDots->GetSlot(2)->m_strText.str());
  EXPECT_EQ(3, pDots->m_nAttach);
}

}  // namespace chemistrytext_test

// The view of the picture test paints through its engine (the view class of the formula tests).
BEGIN_MESSAGE_MAP(CFormulaView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace chemistrytext_test {

// A new electron-transfer equation, an electron-dot formula with dot, dot, cross on top and an
// inline formula "2H2+O2=2H2O", painted at 100 % and 200 %.
TEST_F(ChemistryTextTest, PictureOfTheChemistryText) {
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 900, 420, nullptr,
                            nullptr));
  m_e = formulatest::MakeDocument(&view, 900, 420);
  view.m_pEngine = m_e.get();
  auto* pEquation = InsertEquation();
  ASSERT_NE(nullptr, pEquation);
  formulatest::Type(E(), "Zn+Cu2+=Zn2++Cu");
  E().SetCurrentArea(&E());
  E().m_nCaret = E().GetTextLength() - 1;
  CElectronPage dots;
  dots.m_nLeftDots = dots.m_nRightDots = dots.m_nBottomDots = 0;
  dots.m_nTopDots = 9;
  m_sheet.m_pPage = &dots;
  auto* pDots = dynamic_cast<CDrawObject_Chemistry_Electron_Formula*>(Insert(ELECTRON_FORMULA_TYPE_ID));
  ASSERT_NE(nullptr, pDots);
  formulatest::Type(E(), "Na");
  E().SetCurrentArea(&E());
  E().m_nCaret = E().GetTextLength() - 1;
  ASSERT_NE(nullptr, Insert(CHEMISTRY_FORMULA_TYPE_ID));
  formulatest::Type(E(), "2H2+O2=2H2O");
  E().SetCurrentArea(&E());
  E().m_nCaret = 0;
  const formulatest::CInk ink{view.GetSafeHwnd()};
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << nZoom << " %");
    E().SetZoom(nZoom / 100.0);
    view.Invalidate(FALSE);
    view.UpdateWindow();
    const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/chemistry";
    (void)!system(("mkdir -p '" + dir + "'").c_str());
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), (dir + "/chemistry_text_" + std::to_string(nZoom) + ".png").c_str()));
    // Ink at each of the three top marks, over the symbol's middle and a quarter of it to each side.
    CRect rc = formulatest::CanvasRect(E(), pDots->GetSlot(0));
    const int U = E().HimetricToPixels(pDots->GetMarkUnit());
    const int y = rc.top - U / 2;
    const int S = std::min(rc.Width(), rc.Height());
    const int cx = (rc.left + rc.right) / 2;
    for (int i = 0; i < 3; ++i) {
      const int x = cx + (i - 1) * S / 4;
      EXPECT_GT(ink.Count(CRect(x - 1, y - 1, x + 2, y + 2)), 0) << "mark " << i;
    }
  }
}

}  // namespace chemistrytext_test
