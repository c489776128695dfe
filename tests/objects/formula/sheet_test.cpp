// Every template of the brackets, scripts, operators, marks and matrices on one sheet at
// 12 pt and at 24 pt, a few inside a rotated frame, for a look; and a sum with limits whose
// body holds a fraction in parentheses with a superscript, made through the palette commands
// and the keyboard, saved and reopened unchanged.
#include "tests/objects/formula/formula_testdoc.h"

#include <algorithm>

#include "engine/inserttables.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/fraction.h"
#include "objects/formula/scripts.h"
#include "tests/support/seedcorpus.h"

namespace sheet_test {

using namespace formulatest;

namespace {

// The kinds of the sheet in palette order.
std::vector<LONG> SheetKinds() {
  std::vector<LONG> ids;
  for (LONG id = 1201; id <= 1229; ++id) ids.push_back(id);
  for (LONG id = 1250; id <= 1254; ++id) ids.push_back(id);
  for (LONG id : {1301, 1302, 1303, 1304, 1305, 1306, 1307, 1308, 1309, 1311, 1312, 1313, 1314, 1315, 1316})
    ids.push_back(id);
  for (LONG base : {1400, 1410, 1420, 1430, 1440, 1500})
    for (LONG v = 0; v < 5; ++v) ids.push_back(base + v);
  for (LONG base : {1510, 1520, 1550, 1560, 1570})
    for (LONG v = 0; v < 3; ++v) ids.push_back(base + v);
  for (LONG id : {1600, 1601, 1602, 1603, 1604, 1610, 1621, 1622, 1623, 1631, 1632, 1633}) ids.push_back(id);
  for (LONG id = 1701; id <= 1712; ++id) ids.push_back(id);
  return ids;
}

class CSheetDialogs : public CFormulaDialogs {
 public:
  CSheetDialogs() : m_pPrevious(SetFormulaDialogs(this)) {}
  ~CSheetDialogs() override { SetFormulaDialogs(m_pPrevious); }
  BOOL RunDimensionDialog(CWnd*, short& nColumns, short& nRows) override {
    nColumns = 2;
    nRows = 2;
    return TRUE;
  }
  CFormulaDialogs* m_pPrevious;
};

// Inserts the kinds one after the other at the end of the text, a letter in every slot (the
// attached scripts after a letter of their own).
void FillSheet(CPelmora& e, const std::vector<LONG>& ids) {
  const WORD nFont = e.GetTyping().GetTypingFont();
  for (LONG id : ids) {
    // Back in the text in its font (typing in a slot left the slot's font for typing).
    e.SetCurrentArea(&e);
    e.m_nCaret = e.GetTextLength() - 1;
    e.GetTyping().SetTypingFont(nFont);
    if (id >= 1311 && id <= 1316) Type(e, "x");
    CDrawObject_Formula* f = Insert(e, id);
    ASSERT_NE(nullptr, f) << id;
    for (int i = 0; i < f->GetSlotCount(); ++i) {
      e.SetCurrentArea(f->GetSlot(i));
      Type(e, std::string(1, static_cast<char>("abkn"[i % 4])));
    }
    e.SetCurrentArea(&e);
    e.m_nCaret = e.GetTextLength() - 1;
    e.GetTyping().SetTypingFont(nFont);
    Type(e, " ");
  }
  // The caret at the start: the view shows the sheet from its top.
  e.SetCurrentArea(&e);
  e.m_nCaret = 0;
  e.ScrollToCaret();
  e.UpdateCaret();
}

TEST(FormulaPicture, ASheetOfEveryTemplateAt12And24Points) {
  HeadlessInit();
  CSheetDialogs dialogs;
  for (WORD nFont : {FONT_12, FONT_24}) {
    const int h = nFont == FONT_12 ? 760 : 1500;
    CFormulaView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 1000, h, nullptr,
                              nullptr));
    auto e = MakeDocument(&view, 1000, h);
    for (int i = 0; i < 3; ++i) e->m_arrAttr[i] = nFont;
    e->GetTyping().SetTypingFont(nFont);
    e->LayoutLines(-1000000, 0);
    // Filled unseen (a window painted after every keystroke costs more than the sheet).
    FillSheet(*e, SheetKinds());
    view.m_pEngine = e.get();
    view.Invalidate(FALSE);
    view.UpdateWindow();
    const std::string path = TempPath(nFont == FONT_12 ? "sheet_12.png" : "sheet_24.png");
    EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), path.c_str()));
    CheckTemplates(e.get());
    // The sheet as a document, a seed of the document fuzz harness.
    const Bytes b = SaveBytes(*e);
    testsupport::KeepFuzzSeed("fuzz_document_seeds", nFont == FONT_12 ? "formula-sheet-12.svf" : "formula-sheet-24.svf",
                              b);
    // Every template of the sheet, a seed of the template body harness.
    for (int i = 0; i < e->m_arrObjects.GetSize(); ++i) {
      const auto* f = dynamic_cast<const CDrawObject_Formula*>(static_cast<CDrawObject*>(e->m_arrObjects[i]));
      if (f != nullptr)
        KeepBodySeed("sheet" + std::to_string(nFont) + "_" + std::to_string(i) + "_" +
                         std::to_string(f->GetObjectType()) + ".bin",
                     f);
    }
    RoundTrip(*e, nFont == FONT_12 ? "sheet-12.svf" : "sheet-24.svf");
    view.m_pEngine = nullptr;
    view.DestroyWindow();
  }
}

TEST(FormulaPicture, TemplatesInsideARotatedFrame) {
  HeadlessInit();
  CSheetDialogs dialogs;
  CFormulaView view;
  ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 700, 500, nullptr,
                            nullptr));
  auto e = MakeDocumentOf<CRotatedEngine>(&view, 700, 500);
  view.m_pEngine = e.get();
  e->GetTyping().SetTypingFont(FONT_24);
  FillSheet(*e, {1403, 1504, 1202, 1309, 1610, 1703});
  CRect rc;
  static_cast<CDrawObject*>(e->m_arrObjects[0])->GetRect(rc);
  e->m_ptCentre = rc.TopLeft() + CPoint(3000, 0);
  e->m_nRotation = 3000;
  view.Invalidate(FALSE);
  view.UpdateWindow();
  EXPECT_TRUE(HeadlessSaveWindowPng(view.GetSafeHwnd(), TempPath("sheet_rotated.png").c_str()));
  view.m_pEngine = nullptr;
  view.DestroyWindow();
}

// The palette commands of these kinds create their templates: every row of the palette table
// whose type id is one of them resolves to its class, and that class reports the id.
TEST(FormulaPalette, TheCommandsOfTheseKindsAreLive) {
  const std::vector<LONG> ids = SheetKinds();
  int nRows = 0;
  for (const tagInsertCommandEntry& row : g_PaletteObjectTable) {
    if (std::find(ids.begin(), ids.end(), static_cast<LONG>(row.nTypeId)) == ids.end()) continue;
    ++nRows;
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(row.nTypeId));
    ASSERT_NE(nullptr, p) << row.nCommand;
    EXPECT_EQ(static_cast<LONG>(row.nTypeId), p->GetObjectType()) << row.nCommand;
    EXPECT_NE(nullptr, dynamic_cast<CDrawObject_Formula*>(p.get())) << row.nCommand;
  }
  EXPECT_EQ(117, nRows) << "every kind but the markless 1600 has its command";
  // And every kind of the type-id table in these ranges.
  for (LONG id : ids) {
    std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(id));
    ASSERT_NE(nullptr, p) << id;
    EXPECT_EQ(id, p->GetObjectType());
  }
}

// Σ with limits i=1 and n over (a/b)² made with the palette commands and the keyboard.
TEST_F(FormulaTest, ASumOfAFractionInParenthesesSquaredIsTypedSavedAndReopened) {
  OnInsertPaletteObject(&E(), 36303);  // sum with limits over and under
  ASSERT_EQ(1, E().m_arrObjects.GetSize());
  auto* sum = static_cast<CDrawObject_Formula*>(E().m_arrObjects[0]);
  ASSERT_EQ(1403, sum->GetObjectType());
  ASSERT_EQ(sum->GetSlot(0), E().GetCaret().GetCurArea());
  OnInsertPaletteObject(&E(), 36207);  // superscript on the right of a base
  auto* script = dynamic_cast<CDrawObject_Formula_Label_LR*>(E().GetCaret().GetCurArea()->m_pParent);
  ASSERT_NE(nullptr, script);
  OnInsertPaletteObject(&E(), 36101);  // parentheses in the base
  CDrawObject* paren = E().GetCaret().GetCurArea()->m_pParent;
  ASSERT_EQ(1202, paren->GetObjectType());
  OnInsertPaletteObject(&E(), 36001);  // a fraction inside them
  auto* frac = dynamic_cast<CDrawObject_Formula_Fenshi*>(E().GetCaret().GetCurArea()->m_pParent);
  ASSERT_NE(nullptr, frac);
  Type(E(), "a");
  Key(E(), VK_RIGHT);
  Type(E(), "b");
  // Out of the fraction, the parentheses and the base, into the superscript.
  Key(E(), VK_RIGHT);
  Key(E(), VK_RIGHT);
  Key(E(), VK_RIGHT);
  ASSERT_EQ(script->GetFirstScript(), E().GetCaret().GetCurArea());
  Type(E(), "2");
  // Out of the script and the body into the lower limit, then the upper one.
  Key(E(), VK_RIGHT);
  Key(E(), VK_RIGHT);
  ASSERT_EQ(sum->GetSlot(1), E().GetCaret().GetCurArea());
  Type(E(), "i=1");
  Key(E(), VK_RIGHT);
  ASSERT_EQ(sum->GetSlot(2), E().GetCaret().GetCurArea());
  Type(E(), "n");
  EXPECT_EQ(std::string("a\r"), frac->GetSlot(0)->m_strText.str());
  EXPECT_EQ(std::string("b\r"), frac->GetSlot(1)->m_strText.str());
  EXPECT_EQ(std::string("2\r"), script->GetFirstScript()->m_strText.str());
  const Bytes b = SaveBytes(E());
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "formula-sum-of-squares.svf", b);
  auto reread = RoundTrip(E(), "sum-of-squares.svf");
  ASSERT_EQ(1, reread->m_arrObjects.GetSize());
  auto* sum2 = static_cast<CDrawObject_Formula*>(reread->m_arrObjects[0]);
  EXPECT_TRUE(sum2->IsEqual(sum));
  EXPECT_EQ(sum->m_nWidth, sum2->m_nWidth);
  EXPECT_EQ(sum->m_nHeight, sum2->m_nHeight);
  auto* script2 = static_cast<CDrawObject_Formula*>(sum2->GetSlot(0)->m_arrObjects[0]);
  ASSERT_EQ(1307, script2->GetObjectType());
  auto* paren2 = static_cast<CDrawObject_Formula*>(script2->GetSlot(0)->m_arrObjects[0]);
  ASSERT_EQ(1202, paren2->GetObjectType());
  EXPECT_EQ(1001, static_cast<CDrawObject*>(paren2->GetSlot(0)->m_arrObjects[0])->GetObjectType());
  CheckTemplates(reread.get());
}

}  // namespace

}  // namespace sheet_test
