// Formula templates driven as the editor drives them, through the engine's entry points on the
// headless backend: the palette commands insert a fraction, a root and an arrow with
// conditions at the caret, the keys type into and walk through their slots, undo and redo take
// every step back and forth, and the document reopens unchanged; a colour change of a selected
// template is undone and redone and survives copy and paste; templates nested deeper than the
// loader allows are refused as damaged; pictures of every kind on the screen and on paper.
// The documents and template bodies made here are kept as fuzz seeds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/typetable.h"
#include "objects/formula/formula.h"
#include "objects/formula/formulaslotareas.h"
#include "platform/app/view.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/objects/formula/formula_testdoc.h"
#include "tests/support/engine/clipboard_testdoc.h"
#include "tests/support/seedcorpus.h"

class CPelmora;

namespace formula_endtoend_test {

namespace {

using namespace formulatest;

// The palette commands of a fraction, a square root and an arrow with text above and below.
enum : UINT { CMD_FRACTION = 36001, CMD_ROOT = 36011, CMD_ARROW = 36603 };

// Runs a palette command through the engine; answers the template it put into the current
// area, null when none.
CDrawObject_Formula* Palette(CPelmora& e, UINT nCommand) {
  CPaibanArea* pArea = e.GetCaret().GetCurArea();
  const int nBefore = pArea->m_arrObjects.GetSize();
  OnInsertPaletteObject(&e, nCommand);
  if (pArea->m_arrObjects.GetSize() != nBefore + 1) return nullptr;
  return dynamic_cast<CDrawObject_Formula*>(static_cast<CDrawObject*>(pArea->m_arrObjects[nBefore]));
}

std::string OutputPath(const std::string& name) {
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/formula";
  (void)!system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + name;
}

// Saves the document to a file and opens it in a new engine; the new engine saves the same
// bytes. Answers the reopened engine (null when it did not open).
std::unique_ptr<CPelmora> Reopen(CPelmora& e, const std::string& name) {
  const Bytes a = SaveBytes(e);
  const std::string path = OutputPath(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  EXPECT_NE(nullptr, f);
  if (f == nullptr) return nullptr;
  std::fwrite(a.data(), 1, a.size(), f);
  std::fclose(f);
  auto reread = std::make_unique<CTolvex>();
  CString strError;
  if (!OpenDocumentFile(*reread, path.c_str(), strError)) {
    ADD_FAILURE() << name << ": " << strError.GetString();
    return nullptr;
  }
  EXPECT_EQ(a, SaveBytes(*reread)) << name;
  return reread;
}

// What the user sees of the document: its text, and every template's kind, size and slot
// texts, depth first.
std::string Describe(const CPaibanArea* pArea) {
  std::string s = "[" + pArea->m_strText.str() + "]";
  for (int i = 0; i < pArea->m_arrObjects.GetSize(); ++i) {
    const auto* p = dynamic_cast<const CDrawObject_Formula*>(static_cast<CDrawObject*>(pArea->m_arrObjects[i]));
    if (p == nullptr) continue;
    s += "{" + std::to_string(p->GetObjectType()) + " " + std::to_string(p->m_nWidth) + "x" +
         std::to_string(p->m_nHeight);
    for (int k = 0; k < p->GetSlotCount(); ++k) s += Describe(p->GetSlot(k));
    s += "}";
  }
  return s;
}

class FormulaEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessInit(); }
};

// ---- The palette, the keys, undo and redo ----

TEST_F(FormulaEndToEndTest, PaletteCommandsTypingUndoRedoAndReopening) {
  auto pDoc = MakeDocument();
  CPelmora& e = *pDoc;
  const std::string before = Describe(&e);

  // A fraction 1/2 at the caret: typing starts in the numerator, the right arrow walks into
  // the denominator and out after it.
  CDrawObject_Formula* pFraction = Palette(e, CMD_FRACTION);
  ASSERT_NE(nullptr, pFraction);
  EXPECT_EQ(1001, pFraction->GetObjectType());
  EXPECT_EQ(pFraction->GetSlot(0), e.GetCaret().GetCurArea());
  Type(e, "1");
  Key(e, VK_RIGHT);
  ASSERT_EQ(pFraction->GetSlot(1), e.GetCaret().GetCurArea());
  Type(e, "2");
  Key(e, VK_RIGHT);
  ASSERT_EQ(&e, e.GetCaret().GetCurArea()) << "out of the fraction after its last slot";
  // A square root of x, then an arrow with "t" above and "s" below.
  CDrawObject_Formula* pRoot = Palette(e, CMD_ROOT);
  ASSERT_NE(nullptr, pRoot);
  EXPECT_EQ(1101, pRoot->GetObjectType());
  Type(e, "x");
  Key(e, VK_RIGHT);
  ASSERT_EQ(&e, e.GetCaret().GetCurArea());
  CDrawObject_Formula* pArrow = Palette(e, CMD_ARROW);
  ASSERT_NE(nullptr, pArrow);
  EXPECT_EQ(1083, pArrow->GetObjectType());
  Type(e, "t");
  Key(e, VK_RIGHT);
  ASSERT_EQ(pArrow->GetSlot(1), e.GetCaret().GetCurArea());
  Type(e, "s");
  Key(e, VK_RIGHT);
  ASSERT_EQ(&e, e.GetCaret().GetCurArea());

  // "a", three placeholders, "b": the templates stand in the text at the caret in order.
  ASSERT_EQ(3, e.m_arrObjects.GetSize());
  EXPECT_EQ("a   b\r", e.m_strText.str());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ATTR_OBJECT + i, e.m_arrAttr[1 + i]) << i;
  EXPECT_EQ("1\r", pFraction->GetSlot(0)->m_strText.str());
  EXPECT_EQ("2\r", pFraction->GetSlot(1)->m_strText.str());
  EXPECT_EQ("x\r", pRoot->GetSlot(0)->m_strText.str());
  EXPECT_EQ("t\r", pArrow->GetSlot(0)->m_strText.str());
  EXPECT_EQ("s\r", pArrow->GetSlot(1)->m_strText.str());
  CheckTemplates(&e);
  const std::string typed = Describe(&e);
  const Bytes saved = SaveBytes(e);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "formula_palette.svf", saved);
  KeepBodySeed("fraction.bin", pFraction);
  KeepBodySeed("root.bin", pRoot);
  KeepBodySeed("arrow.bin", pArrow);

  // Undo takes every step back to the text as it was, redo brings every one back.
  int nSteps = 0;
  while (Describe(&e) != before && nSteps < 50) {
    e.UndoLastGroup();
    ++nSteps;
    CheckTemplates(&e);
  }
  EXPECT_EQ(before, Describe(&e));
  EXPECT_GE(nSteps, 3) << "one insertion and its typing per template at least";
  for (int i = 0; i < nSteps; ++i) {
    e.RedoNextGroup();
    CheckTemplates(&e);
  }
  EXPECT_EQ(typed, Describe(&e));
  EXPECT_EQ(saved, SaveBytes(e)) << "redone, the document saves as before the undo";

  // Saved and opened again it is the same document.
  auto reread = Reopen(e, "palette.svf");
  ASSERT_NE(nullptr, reread);
  EXPECT_EQ(typed, Describe(reread.get()));
  CheckTemplates(reread.get());
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(
        static_cast<CDrawObject*>(e.m_arrObjects[i])->IsEqual(static_cast<CDrawObject*>(reread->m_arrObjects[i])))
        << i;

  // Typing on in the reopened document goes where the caret is.
  reread->SetCurrentArea(reread.get());
  reread->m_nCaret = reread->GetTextLength() - 1;
  CDrawObject_Formula* pMore = Palette(*reread, CMD_FRACTION);
  ASSERT_NE(nullptr, pMore);
  Type(*reread, "y");
  EXPECT_EQ("y\r", pMore->GetSlot(0)->m_strText.str());
  // Nested: an arrow in the numerator, a root in its condition.
  ASSERT_NE(nullptr, Palette(*reread, CMD_ARROW));
  ASSERT_NE(nullptr, Palette(*reread, CMD_ROOT));
  Type(*reread, "z");
  CheckTemplates(reread.get());
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "formula_nested.svf", SaveBytes(*reread));
  KeepBodySeed("nested.bin", pMore);
  auto pThird = Reopen(*reread, "palette_nested.svf");
  ASSERT_NE(nullptr, pThird);
  EXPECT_EQ(Describe(reread.get()), Describe(pThird.get()));
}

// ---- Colour ----

TEST_F(FormulaEndToEndTest, AColourChangeOfASelectedTemplateIsUndoneRedoneAndPasted) {
  auto pDoc = MakeDocument();
  CPelmora& e = *pDoc;
  CDrawObject_Formula* f = Palette(e, CMD_FRACTION);
  ASSERT_NE(nullptr, f);
  Type(e, "ab");
  Key(e, VK_RIGHT);
  Type(e, "c");
  Key(e, VK_RIGHT);
  ASSERT_EQ(&e, e.GetCaret().GetCurArea());
  const int nAt = 1;  // the placeholder's position
  ASSERT_EQ(ATTR_OBJECT + 0, e.m_arrAttr[nAt]);

  auto Template = [&](CPaibanArea* pArea, int nPos) {
    return dynamic_cast<CDrawObject_Formula*>(pArea->GetObjectAt(nPos));
  };
  auto SlotColor = [&](CDrawObject_Formula* p, int nSlot) {
    const CFontDescr* pFont = e.GetFontDescr(p->GetSlot(nSlot)->m_arrAttr[0]);
    return pFont != nullptr ? pFont->m_crColor : 0u;
  };
  // Select the template and colour it red from the format toolbar.
  e.GetTyping().SetEditAnchor(nAt);
  e.m_nCaret = nAt + 1;
  e.ApplyCharFormat(FONT_ATTR_COLOR, nullptr, 0, 0xFFFF0000);
  ASSERT_NE(nullptr, Template(&e, nAt));
  EXPECT_EQ(0xFFFF0000u, Template(&e, nAt)->m_crColor);
  EXPECT_EQ(0xFFFF0000u, SlotColor(Template(&e, nAt), 0)) << "the slots' text takes the colour";
  EXPECT_EQ(0xFFFF0000u, SlotColor(Template(&e, nAt), 1));
  const Bytes red = SaveBytes(e);

  e.UndoLastGroup();
  ASSERT_NE(nullptr, Template(&e, nAt));
  EXPECT_EQ(0xFF000000u, Template(&e, nAt)->m_crColor) << "the glyphs are black again";
  EXPECT_EQ(0xFF000000u, SlotColor(Template(&e, nAt), 0));
  EXPECT_EQ("ab\r", Template(&e, nAt)->GetSlot(0)->m_strText.str());
  CheckTemplates(&e);

  e.RedoNextGroup();
  ASSERT_NE(nullptr, Template(&e, nAt));
  EXPECT_EQ(0xFFFF0000u, Template(&e, nAt)->m_crColor) << "and red again";
  EXPECT_EQ(0xFFFF0000u, SlotColor(Template(&e, nAt), 1));
  EXPECT_EQ(red, SaveBytes(e));
  CheckTemplates(&e);

  // Copied and pasted after the "b", the copy is red too.
  cliptest::RegisterExchangeFormat();
  cliptest::ClearClipboard();
  e.GetTyping().SetEditAnchor(nAt);
  e.m_nCaret = nAt + 1;
  ASSERT_TRUE(e.CopyToClipboard());
  e.GetTyping().SetEditAnchor(-1);
  e.m_nCaret = e.GetTextLength() - 1;
  e.PasteFromClipboard();
  ASSERT_EQ(2, e.m_arrObjects.GetSize());
  CDrawObject_Formula* pPasted = Template(&e, e.GetTextLength() - 2);
  ASSERT_NE(nullptr, pPasted);
  EXPECT_NE(Template(&e, nAt), pPasted);
  EXPECT_EQ(0xFFFF0000u, pPasted->m_crColor);
  EXPECT_TRUE(pPasted->IsEqual(Template(&e, nAt)));
  CheckTemplates(&e);
  auto reread = Reopen(e, "coloured.svf");
  ASSERT_NE(nullptr, reread);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(0xFFFF0000u,
              static_cast<CDrawObject_Formula*>(static_cast<CDrawObject*>(reread->m_arrObjects[i]))->m_crColor);

  // Undoing the colour put copies of the template back in place of the red one: whatever
  // the history still holds undoes and redoes without reaching the freed template.
  const Bytes pasted = SaveBytes(e);
  const int nRecords = e.GetUndo().GetCount();
  for (int i = 0; i < nRecords; ++i) {
    e.UndoLastGroup();
    CheckTemplates(&e);
  }
  for (int i = 0; i < nRecords; ++i) e.RedoNextGroup();
  EXPECT_EQ(pasted, SaveBytes(e));
  CheckTemplates(&e);
}

// ---- Nesting deeper than the loader allows ----

// A chain of fractions, each in the numerator of the one before, made directly (a chain this
// deep is far wider than any line, so typing could not make it). Answers the outermost.
std::unique_ptr<CDrawObject_Formula> MakeChain(CPelmora& e, int nDepth) {
  std::unique_ptr<CDrawObject_Formula> pOuter;
  CDrawObject_Formula* pLast = nullptr;
  for (int i = 0; i < nDepth; ++i) {
    auto* f = static_cast<CDrawObject_Formula*>(CreateObjectByTypeId(1001));
    f->m_pParent = pLast != nullptr ? pLast->GetSlot(0) : static_cast<CDrawObject*>(&e);
    const int nSize = 240;
    f->InitAfterInsert(&nSize);
    if (pLast == nullptr) {
      pOuter.reset(f);
    } else {
      CPaibanArea* pSlot = pLast->GetSlot(0);
      const WORD nEndFont = pSlot->m_arrAttr[0];
      pSlot->m_arrObjects.Add(f);
      pSlot->m_strText = CString(" \r");
      pSlot->m_arrAttr.RemoveAll();
      pSlot->m_arrAttr.Add(ATTR_OBJECT + 0);
      pSlot->m_arrAttr.Add(nEndFont);
    }
    pLast = f;
  }
  return pOuter;
}

// Loads the body into a new fraction under the engine; answers the file error's cause, 0 when
// it loaded.
int LoadCause(CPelmora& e, const Bytes& b) {
  std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(1001));
  p->m_pParent = &e;
  CMemFile file;
  file.Write(b.data(), static_cast<UINT>(b.size()));
  file.SeekToBegin();
  try {
    p->Load(&file);
  } catch (CFileException* pError) {
    const int n = pError->m_cause;
    pError->Delete();
    return n;
  }
  return 0;
}

TEST_F(FormulaEndToEndTest, TemplatesNestedDeeperThanTheLoaderAllowsAreRefusedAsDamaged) {
  auto pDoc = MakeDocument();
  CPelmora& e = *pDoc;
  // Each level is a slot area and its object list: 60 levels load, 150 exceed the limit, and
  // 20000 would exhaust the stack if the loader went down before counting.
  const std::pair<int, int> cases[] = {{60, 0}, {150, FILE_ERROR_DAMAGED}, {20000, FILE_ERROR_DAMAGED}};
  for (const auto& c : cases) {
    Bytes body;
    if (c.first <= 150) {
      auto pChain = MakeChain(e, c.first);
      body = SaveBody(pChain.get());
      if (c.first == 60) {
        // Deep but loadable: it comes back as it was saved.
        EXPECT_EQ(0, LoadCause(e, body));
        std::unique_ptr<CDrawObject> p(CreateObjectByTypeId(1001));
        p->m_pParent = &e;
        CMemFile file;
        file.Write(body.data(), static_cast<UINT>(body.size()));
        file.SeekToBegin();
        p->Load(&file);
        EXPECT_TRUE(p->IsEqual(pChain.get()));
        EXPECT_EQ(body, SaveBody(p.get()));
        KeepBodySeed("chain60.bin", pChain.get());
      }
    } else {
      // Far too deep to build as objects: the outermost levels' bytes, with their lengths
      // running past the end of the data, as a damaged or hostile file would hold them.
      auto pTwo = MakeChain(e, 2);
      const Bytes two = SaveBody(pTwo.get());
      const Bytes one = SaveBody(pTwo->GetSlot(0)->GetObjectAt(0));
      size_t nCut = 0;
      for (size_t i = 0; i + one.size() <= two.size(); ++i)
        if (std::memcmp(two.data() + i, one.data(), one.size()) == 0) nCut = i;
      ASSERT_GT(nCut, 0u) << "the inner body lies inside the outer one";
      const Bytes prefix(two.begin(), two.begin() + (long)nCut);
      for (int i = 0; i < c.first; ++i) body.insert(body.end(), prefix.begin(), prefix.end());
    }
    EXPECT_EQ(c.second, LoadCause(e, body)) << c.first << " deep";
    CheckTemplates(&e);
  }
  // A document holding the 150-deep chain is refused with a message, and the engine keeps
  // working.
  CDrawObject_Formula* f = Insert(e, 1001);
  ASSERT_NE(nullptr, f);
  auto pChain = MakeChain(e, 150);
  CPaibanArea* pSlot = f->GetSlot(0);
  pChain->m_pParent = pSlot;
  const WORD nEndFont = pSlot->m_arrAttr[0];
  pSlot->m_arrObjects.Add(pChain.release());
  pSlot->m_strText = CString(" \r");
  pSlot->m_arrAttr.RemoveAll();
  pSlot->m_arrAttr.Add(ATTR_OBJECT + 0);
  pSlot->m_arrAttr.Add(nEndFont);
  const Bytes deep = SaveBytes(e);
  const std::string path = OutputPath("too_deep.svf");
  FILE* pf = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, pf);
  std::fwrite(deep.data(), 1, deep.size(), pf);
  std::fclose(pf);
  CTolvex reread;
  CString strError;
  EXPECT_FALSE(OpenDocumentFile(reread, path.c_str(), strError));
  EXPECT_FALSE(strError.IsEmpty());
}

// ---- Pictures of every kind ----

const LONG kKinds[] = {1001, 1002, 1003, 1004, 1005, 1081, 1082, 1083, 1084, 1085, 1086,
                       1087, 1088, 1089, 1090, 1091, 1092, 1098, 1099, 1100, 1101};

// Every kind in the text between "a" and "b": the even ones left empty (placeholders), the odd
// ones typed into every slot, the arrow with both conditions red; the caret ends in the typed
// radicand of the root with an index (its frame).
void FillSheet(CPelmora& e) {
  CDrawObject_Formula* pCaretSlotOwner = nullptr;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    CDrawObject_Formula* f = Insert(e, kKinds[i]);
    ASSERT_NE(nullptr, f) << kKinds[i];
    if (i % 2 == 1) {
      for (int s = 0; s < f->GetSlotCount(); ++s) {
        ASSERT_EQ(f->GetSlot(s), e.GetCaret().GetCurArea()) << kKinds[i];
        Type(e, s == 0 ? "x+1" : "n");
        if (s + 1 < f->GetSlotCount()) Key(e, VK_RIGHT);
      }
    }
    if (kKinds[i] == 1083) {
      tagFontAttributeValues v;
      v.crColor = 0xFFD00000;
      f->ChangeFontAttribute(FONT_ATTR_COLOR, v);
    }
    if (kKinds[i] == 1100) pCaretSlotOwner = f;
    // Out through the remaining slots with the right arrow, as the user leaves a template (the
    // caret font goes back to the text's).
    while (e.GetCaret().GetCurArea() != &e) Key(e, VK_RIGHT);
    Type(e, "  ");
  }
  ASSERT_NE(nullptr, pCaretSlotOwner);
  CPaibanArea* pSlot = pCaretSlotOwner->GetSlot(0);
  e.SetCurrentArea(pSlot);
  pSlot->m_nCaret = pSlot->GetTextLength() - 1;
  CheckTemplates(&e);
}

// Prints page 1 of the document to a PDF at 300 dpi as the view's print command does.
bool PrintFirstPage(CPelmora& e, const std::string& path) {
  DEVMODEA dm{};
  HANDLE hPrinter = nullptr;
  if (!OpenPrinterA(const_cast<LPSTR>(gdi::PdfPrinterName()), &hPrinter, nullptr)) return false;
  DocumentPropertiesA(nullptr, hPrinter, nullptr, &dm, nullptr, DM_OUT_BUFFER);
  ClosePrinter(hPrinter);
  dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmPrintQuality = 300;
  dm.dmYResolution = 300;
  HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, &dm, false);
  if (hdc == nullptr) return false;
  CDC dc;
  dc.Attach(hdc);
  dc.m_bPrinting = TRUE;
  CPrintInfo info;
  SetPrintPageRange(&e, &dc, &info);
  DOCINFOA di{sizeof(DOCINFOA), "formula sheet", path.c_str(), nullptr, 0};
  bool ok = StartDocA(hdc, &di) > 0;
  info.m_nCurPage = 1;
  ok = ok && StartPage(hdc) > 0;
  if (ok) e.DrawDocument(&dc, &info);
  ok = ok && EndPage(hdc) > 0;
  ok = EndDoc(hdc) > 0 && ok;
  dc.Detach();
  DeleteDC(hdc);
  return ok;
}

TEST(FormulaPicture, EveryKindOnTheScreenAndOnPaper) {
  HeadlessInit();
  // On the screen at 100 % and 200 %: placeholders in the empty slots, the caret's slot framed.
  for (int nZoom : {100, 200}) {
    SCOPED_TRACE(testing::Message() << nZoom << " %");
    const int w = nZoom == 100 ? 760 : 1460, h = nZoom == 100 ? 280 : 500;
    CFormulaView view;
    ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr));
    auto e = MakeDocument(&view, w, h);
    view.m_pEngine = e.get();
    e->SetZoom(nZoom / 100.0);
    FillSheet(*e);
    e->UpdateCaret();
    view.Invalidate(FALSE);
    view.UpdateWindow();
    EXPECT_TRUE(
        HeadlessSaveWindowPng(view.GetSafeHwnd(), OutputPath("kinds_" + std::to_string(nZoom) + ".png").c_str()));
    view.m_pEngine = nullptr;
    view.DestroyWindow();
  }
  // On paper: printed to PDF and rendered back at 96 and 192 dpi, the text area of the page's
  // top. No placeholders, no frame.
  if (system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  auto e = MakeDocument();
  FillSheet(*e);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "formula_kinds.svf", SaveBytes(*e));
  for (int i = 0; i < e->m_arrObjects.GetSize(); ++i) {
    const auto* f = static_cast<const CDrawObject_Formula*>(static_cast<CDrawObject*>(e->m_arrObjects[i]));
    KeepBodySeed("kind_" + std::to_string(f->GetObjectType()) + ".bin", f);
  }
  const std::string pdf = OutputPath("kinds_print.pdf");
  ASSERT_TRUE(PrintFirstPage(*e, pdf));
  CRect rcFirst, rcLast;
  e->GetLineRect(0, rcFirst);
  e->GetLineRect(e->GetLineCount() - 1, rcLast);
  for (int nDpi : {96, 192}) {
    auto Px = [&](LONG v) { return (int)(v * nDpi / 2540); };
    const int x = Px(e->GetPageSetup().GetLeftMargin()) - nDpi / 12,
              y = Px(e->GetPageSetup().GetTopMargin()) - nDpi / 12;
    const int cw =
        Px(e->GetPageSetup().GetPageWidth() - e->GetPageSetup().GetLeftMargin() - e->GetPageSetup().GetRightMargin()) +
        nDpi / 6;
    const int ch = Px(rcLast.bottom - rcFirst.top) + nDpi / 6;
    const std::string base = OutputPath("kinds_print_" + std::to_string(nDpi * 100 / 96));
    const std::string cmd = "pdftoppm -png -r " + std::to_string(nDpi) + " -f 1 -l 1 -singlefile -x " +
                            std::to_string(x) + " -y " + std::to_string(y) + " -W " + std::to_string(cw) + " -H " +
                            std::to_string(ch) + " '" + pdf + "' '" + base + "'";
    EXPECT_EQ(0, system(cmd.c_str())) << cmd;
  }
}

}  // namespace

}  // namespace formula_endtoend_test
