// The column arithmetic, division, map-frame and pinyin templates on one sheet at 12 pt, the
// tone letters included, for a look, with their bodies kept as seeds of the template fuzz
// harness; their palette commands; an addition and a two-step long division made through the
// palette and the keys, saved and reopened unchanged.
#include "tests/objects/formula/formula_testdoc.h"

#include "engine/inserttables.h"
#include "objects/formula/division.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/mapframe.h"
#include "objects/formula/pinyin.h"
#include "objects/formula/pinyinlookup.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

namespace arithmetic_pinyin_sheet_test {

using namespace formulatest;

// Stands in for the formula dialogs, so that kinds which ask for a count, a shape or a reading can
// be inserted with nobody at the screen. The constructor installs the object and keeps the handler
// it replaced; the destructor puts that one back, so the object must outlive each insertion that
// may ask, and nested instances must end in reverse order. A test sets m_nCount and m_nShape
// before the insertion that is to see them.
class CSheetDialogs : public CFormulaDialogs {
 public:
  CSheetDialogs() : m_pPrevious(SetFormulaDialogs(this)) {}
  ~CSheetDialogs() override { SetFormulaDialogs(m_pPrevious); }
  // The range passed in is not looked at: m_nCount goes back as it is, so the test must choose a
  // count the kind accepts. m_nAsked lets a test prove that the question was put.
  int AskCountByStringId(CWnd*, UINT, UINT, int, int, int) override {
    ++m_nAsked;
    return m_nCount;
  }
  // The count is 3 whatever m_nCount holds, which is why FillSheet sets only m_nShape for the map
  // frames and lists three texts to a column.
  BOOL RunMapFrameCountDialog(CWnd*, int& nCount, int& nShape) override {
    nCount = 3;
    nShape = m_nShape;
    return TRUE;
  }
  // Accepts index 0, so a character with several readings needs no choice.
  BOOL RunSelectPinyinDialog(CWnd*, const CString&, const CString*, int, int& nChosen) override {
    nChosen = 0;
    return TRUE;
  }
  // Accepts the sheet for each object, but gives a pinyin frame solid staff lines first.
  int RunPropertySheet(CDrawObject* pObject) override {
    if (auto* p = dynamic_cast<CDrawObject_Formula_Pinyin_Frame*>(pObject)) p->m_StaffStyle.m_nDash = LINE_DASH_SOLID;
    return IDOK;
  }
  int m_nCount = 2;
  int m_nShape = 0;
  int m_nAsked = 0;
  // Not owned, only put back by the destructor.
  CFormulaDialogs* m_pPrevious;
};

// Leaves whatever slot the last insertion put the caret in; without this the next template would
// be nested in that slot. The caret goes before the closing paragraph mark, hence the length less
// one. The font is set again because work in a slot may have changed the typing font.
void BackToText(CPelmora& e, WORD nFont) {
  e.SetCurrentArea(&e);
  e.m_nCaret = e.GetTextLength() - 1;
  e.GetTyping().SetTypingFont(nFont);
}

// Every tone letter and the other pinyin letters, 0xA8A1 to 0xA8C0, with spaces between.
std::string ToneLetters() {
  std::string s;
  // 0xA1 to 0xC0 are 32 trail bytes, so the string has 32 double-byte characters in 64 bytes. The
  // counter is an int because a signed char cannot hold these values.
  for (int b = 0xA1; b <= 0xC0; ++b) {
    s += '\xA8';
    s += static_cast<char>(b);
  }
  return s;
}

std::string Body(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::string b(static_cast<size_t>(f.GetLength()), '\0');
  // Saving leaves the position at the end of the file; without the rewind the read would get no
  // bytes.
  f.SeekToBegin();
  f.Read(b.data(), static_cast<UINT>(b.size()));
  return b;
}

// Pinyin labels of 啊 and 长 (the second hidden in print), a word and a frame of every letter.
void FillPinyin(CPelmora& e) {
  // Taken before the first slot is entered, since the loop below switches the typing font to that
  // of each slot.
  const WORD nFont = e.GetTyping().GetTypingFont();
  for (const char* psz : {"啊", "长", "绿"}) {
    BackToText(e, nFont);
    auto* f = dynamic_cast<CDrawObject_Formula_Label_Up_Pinyin*>(Insert(e, 1351));
    // A fatal failure returns from this helper only; the calling test goes on with what has been
    // inserted so far.
    ASSERT_NE(nullptr, f);
    // Compared as a string, not as a pointer. One label gets 1 and the others 0, so the saved
    // sheet carries both values of the flag.
    f->m_bHideWhenPrinting = std::string(psz) == "长" ? 1 : 0;
    // Each slot's text in the slot's own font, as the automatic pinyin command puts it.
    for (int i = 0; i < 2; ++i) {
      CPaibanArea* pSlot = f->GetSlot(i);
      e.SetCurrentArea(pSlot);
      // The font is read from the slot's last attribute, so the slot must already hold at least
      // one entry.
      e.GetTyping().SetTypingFont(pSlot->m_arrAttr[pSlot->m_arrAttr.GetSize() - 1]);
      Type(e, i == 0 ? std::string(psz) : LookupPinyin(CString(psz), 1).str());
    }
  }
  BackToText(e, nFont);
  Type(e, " ");
  auto* w = dynamic_cast<CDrawObject_Formula_Pinyin_Word*>(Insert(e, 1352));
  ASSERT_NE(nullptr, w);
  // Copies one double-byte character without a terminator. The literal must be in a two-byte
  // encoding: in UTF-8 this character takes three bytes and would be cut.
  std::memcpy(w->m_szChar, "中", 2);
  Type(e, LookupPinyin(CString("中"), 1).str());
  BackToText(e, nFont);
  Type(e, "\r");
  ASSERT_NE(nullptr, Insert(e, 1353));
  Type(e, ToneLetters());
  BackToText(e, nFont);
}

// Inserts the kinds with numbers, letters and readings in their slots.
void FillSheet(CPelmora& e, CSheetDialogs& dialogs) {
  const WORD nFont = e.GetTyping().GetTypingFont();
  // Inserts one template and types the texts into its slots in slot order. A failed assertion
  // leaves only the lambda, so the kinds after it are still tried.
  auto fill = [&](LONG id, std::initializer_list<const char*> texts) {
    BackToText(e, nFont);
    CDrawObject_Formula* f = Insert(e, id);
    ASSERT_NE(nullptr, f) << id;
    int i = 0;
    for (const char* t : texts) {
      // Surplus texts are dropped and slots without a text stay empty, so a list of the wrong
      // length does not fail here.
      if (i >= f->GetSlotCount()) break;
      e.SetCurrentArea(f->GetSlot(i++));
      Type(e, t);
    }
    BackToText(e, nFont);
    Type(e, " ");
  };
  fill(1800, {"327", "45", "372"});
  fill(1909, {"906", "38"});
  fill(1801, {"327", "45", "372"});
  fill(1802, {"12", "34", "56", "102"});
  fill(1803, {"372", "45", "327"});
  fill(1804, {"124", "3", "372"});
  // The partial products are 124 × 3 = 372 and 124 × 2 = 248; the second counts as tens, so 372 +
  // 2480 = 2852.
  fill(1805, {"124", "23", "372", "248", "2852"});
  fill(1806, {"124", "123", "372", "248", "124", "15252"});
  Type(e, "\r");
  fill(1261, {"156"});
  fill(1262, {"156", "52"});
  dialogs.m_nCount = 2;
  // Two steps make 2 × 2 + 3 = 7 slots: divisor 3, quotient 52, dividend 156, then a product and a
  // remainder for each step (15 and 0, 6 and 0).
  fill(1807, {"3", "52", "156", "15", "0", "6", "0"});
  dialogs.m_nCount = 3;
  // Three steps make 7 slots, a divisor and a number in turn and the last quotient at the end: 84
  // / 2 = 42, 42 / 2 = 21, 21 / 3 = 7.
  fill(1808, {"2", "84", "2", "42", "3", "21", "7"});
  dialogs.m_nCount = 3;
  fill(1910, {"1", "2", "3"});
  Type(e, "\r");
  dialogs.m_nShape = 0;
  fill(1900, {"a", "b", "c"});
  fill(1901, {"a", "b", "c", "1", "2", "3"});
  dialogs.m_nShape = 1;
  // The head "f" is slot 3, straight after the first column of three; kind 1904 below has a second
  // head, "g", at slot 7.
  fill(1902, {"a", "b", "c", "f", "1", "2", "3"});
  dialogs.m_nShape = 0;
  fill(1903, {"a", "b", "c", "1", "2", "3", "x", "y", "z"});
  fill(1904, {"a", "b", "c", "f", "1", "2", "3", "g", "x", "y", "z"});
  Type(e, "\r");
  FillPinyin(e);
  // The caret at the start: the view shows the sheet from its top.
  e.SetCurrentArea(&e);
  e.m_nCaret = 0;
  e.ScrollToCaret();
  e.UpdateCaret();
}

TEST(FormulaPicture, ASheetOfArithmeticDivisionMapFrameAndPinyinTemplatesAt12Points) {
  HeadlessInit();
  // Cleared first, so that the check at the end speaks for this document alone.
  g_bUnknownContent = 0;
  CSheetDialogs dialogs;
  CFormulaView view;
  ASSERT_TRUE(
      view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 760, nullptr, nullptr));
  auto e = MakeDocument(&view, 1000, 760);
  FillSheet(*e, dialogs);
  view.m_pEngine = e.get();
  view.Invalidate(FALSE);
  view.UpdateWindow();
  // Only the writing of the picture is checked; how it looks is left to the eye.
  EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), TempPath("sheet_arithmetic_pinyin_12.png").c_str()));
  CheckTemplates(e.get());
  EXPECT_MODEL_VALID(*e);
  // Seeds: the document, and each template's type id (2 bytes) and body.
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "formula-arithmetic-pinyin-sheet.svf", SaveBytes(*e));
  for (int i = 0; i < e->m_arrObjects.GetSize(); ++i) {
    const auto* f = dynamic_cast<const CDrawObject_Formula*>(static_cast<CDrawObject*>(e->m_arrObjects[i]));
    if (f == nullptr) continue;
    const WORD nId = static_cast<WORD>(f->GetObjectType());
    std::string b = Body(*f);
    // The id goes in front with its low byte first: 1800 is 0x0708 and becomes 08 07.
    b.insert(0, {static_cast<char>(nId & 0xFF), static_cast<char>(nId >> 8)});
    // The index keeps the names apart when a kind occurs more than once, as the three 1351 labels
    // do.
    testsupport::KeepFuzzSeed("fuzz_formula_seeds", "kind_" + std::to_string(nId) + "_" + std::to_string(i) + ".bin", b);
  }
  ExpectReopensUnchanged(*e, "sheet-arithmetic-pinyin-12.svf");
  EXPECT_EQ(0, g_bUnknownContent);
  // The engine is destroyed before the view, being declared after it, so the view must let go of
  // it first.
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

// The pinyin row at 200 %: the tone letters and 0xA8BB-0xA8C0 (ɑ, ḿ, ń, ň, ǹ, ɡ) drawn.
TEST(FormulaPicture, PinyinTemplatesAt200Percent) {
  HeadlessInit();
  CSheetDialogs dialogs;
  CFormulaView view;
  ASSERT_TRUE(
      view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 1500, 420, nullptr, nullptr));
  auto e = MakeDocument(&view, 1500, 420);
  FillPinyin(*e);
  e->SetCurrentArea(e.get());
  e->m_nCaret = 0;
  // Zoomed before the scroll, so that the caret is brought into view at the new scale.
  e->SetZoom(2.0);
  e->ScrollToCaret();
  view.m_pEngine = e.get();
  view.Invalidate(FALSE);
  view.UpdateWindow();
  EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), TempPath("sheet_pinyin_200.png").c_str()));
  EXPECT_MODEL_VALID(*e);
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

TEST(FormulaPalette, TheArithmeticDivisionAndMapFrameCommandsAreLive) {
  int nRows = 0;
  for (const tagInsertCommandEntry& row : g_PaletteObjectTable) {
    const LONG id = static_cast<LONG>(row.nTypeId);
    if (!(id == 1261 || id == 1262 || (id >= 1800 && id <= 1808) || (id >= 1900 && id <= 1904) || id == 1909 ||
          id == 1910))
      continue;
    ++nRows;
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(row.nTypeId));
    ASSERT_NE(nullptr, p) << row.nCommand;
    EXPECT_EQ(id, p->GetObjectType()) << row.nCommand;
    EXPECT_NE(nullptr, dynamic_cast<CDrawObject_Formula*>(p.get())) << row.nCommand;
  }
  // 1261 and 1262 give 2 rows, 1800 to 1808 give 9, 1900 to 1904 give 5, and 1909 and 1910 give 2:
  // 18 in all. A lost or doubled row changes the sum.
  EXPECT_EQ(18, nRows);
  for (LONG id : {1351L, 1352L, 1353L}) {
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(id));
    ASSERT_NE(nullptr, p) << id;
    EXPECT_EQ(id, p->GetObjectType());
  }
}

// 327 + 45 = 372 and 156 ÷ 3 in two steps, through the palette commands and the keys.
TEST_F(FormulaTest, AnAdditionAndATwoStepLongDivisionAreTypedSavedAndReopened) {
  CSheetDialogs dialogs;
  OnInsertPaletteObject(&E(), 36031);  // addition
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  auto* add = static_cast<CDrawObject_Formula*>(E().m_arrObjects[0]);
  ASSERT_EQ(1801, add->GetObjectType());
  ASSERT_EQ(add->GetSlot(0), E().GetCaret().GetCurArea());
  // The insertion left the caret in slot 0. Right at the end of a text enters the next slot, and
  // after the third it leaves the template.
  for (const char* t : {"327", "45", "372"}) {
    Type(E(), t);
    Key(E(), VK_RIGHT);
  }
  ASSERT_EQ(&E(), E().GetCaret().GetCurArea()) << "out of the addition after its last row";
  Type(E(), " ");
  dialogs.m_nCount = 2;
  // Reset so that the count below belongs to the long division alone.
  dialogs.m_nAsked = 0;
  OnInsertPaletteObject(&E(), 36037);  // long division
  EXPECT_EQ(1, dialogs.m_nAsked) << "the step count is asked";
  ASSERT_EQ(2, E().m_arrObjects.GetSize());
  auto* div = static_cast<CDrawObject_Formula*>(E().m_arrObjects[1]);
  ASSERT_EQ(1807, div->GetObjectType());
  ASSERT_EQ(7, div->GetSlotCount());
  for (const char* t : {"3", "52", "156", "15", "0", "6", "0"}) {
    // Checked before each text, so a Right that leaves the division too early is caught at the
    // slot where it happens.
    ASSERT_TRUE(E().GetCaret().GetCurArea()->m_pParent == div);
    Type(E(), t);
    Key(E(), VK_RIGHT);
  }
  ASSERT_EQ(&E(), E().GetCaret().GetCurArea());
  // A slot's text carries its closing paragraph mark, so the typed digits are followed by \r.
  EXPECT_EQ(std::string("372\r"), add->GetSlot(2)->m_strText.str());
  EXPECT_EQ(std::string("156\r"), div->GetSlot(2)->m_strText.str());
  EXPECT_MODEL_VALID(E());
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "formula-addition-and-division.svf", SaveBytes(E()));
  auto reread = ExpectReopensUnchanged(E(), "addition-and-division.svf");
  ASSERT_EQ(2, reread->m_arrObjects.GetSize());
  EXPECT_MODEL_VALID(*reread);
}

}  // namespace arithmetic_pinyin_sheet_test
