// Keyboard and character input of the engine: the protected range, slide paper, mouse modes
// and waiting objects refuse input; GBK pairs arrive through the view's character messages;
// Delete before the range takes the paragraph mark; Esc ends modes, drops waiting objects and
// deselects; the mode commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/inputmodes.h"
#include "engine/itemdescr.h"
#include "engine/macrochar.h"
#include "engine/pelmoratables.h"
#include "engine/tolvex.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "model/paraarea.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace keyboard_test {

namespace {

using painttest::MakeFont;

// The editor engine, counting the modified flag.
class CKeysEngine : public CTolvex {
 public:
  CKeysEngine(CWnd* pOwner, int w, int h) : CTolvex(pOwner, 0, 0, w, h) {}

  // Counts only the calls that set the flag and does not pass them to the base class. One input
  // may set it several times, so the tests ask for 0 after refused input and mostly for at least 1
  // after accepted input.
  void SetModifiedFlag(BOOL b) override {
    if (b) ++nModified;
  }

  std::string Text() const { return m_strText.str(); }

  int nModified = 0;
};

// The view: characters and keys go to the engine as the editor's view passes them on.
class CKeysView : public CWnd {
 public:
  CKeysEngine* m_pEngine = nullptr;
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_pEngine != nullptr) m_pEngine->OnChar(nChar, nRepCnt, nFlags);
  }
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_pEngine != nullptr) m_pEngine->OnKeyDown(nChar, nRepCnt, nFlags);
  }
  DECLARE_MESSAGE_MAP()
};

// Without these entries the two messages would go to the base window class and the keys would not
// reach the engine.
BEGIN_MESSAGE_MAP(CKeysView, CWnd)
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_view = std::make_unique<CKeysView>();
    ASSERT_TRUE(m_view->CreateEx(0, AfxRegisterWndClass(0), "view", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                 nullptr));
  }
  // The order matters: the model is checked and the temporary files are deleted while the engine
  // is alive, and the engine goes before the window it was given as owner. The engine is null when
  // a test stopped before Make.
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    if (m_engine) m_engine->GetFiles().DeleteTempFiles();
    m_engine.reset();
    if (m_view) m_view->DestroyWindow();
  }

  // A document of the given text (one font), laid out, caret at 0.
  CKeysEngine* Make(const std::string& text) {
    // Frees the document of an earlier call, so a pointer from that call must not be used
    // afterwards.
    m_engine = std::make_unique<CKeysEngine>(m_view.get(), 800, 600);
    CKeysEngine* p = m_engine.get();
    p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 210)));
    auto* pPara = new CParaDescr;
    p->GetStyles().Paras().Add(pPara);
    p->InitAfterInsert(nullptr);
    std::string s = text;
    // The text has to end in a paragraph mark. One is added only if it is missing, so abc becomes
    // four bytes, and a text that already ends in a mark keeps its length.
    if (s.empty() || s.back() != '\r') s += '\r';
    p->m_strText = CString(s);
    p->m_arrAttr.RemoveAll();
    // One attribute per byte of text, all zero at first. MarkTrailBytes then flags the second byte
    // of each GBK pair, so it has to run after the loop.
    for (size_t i = 0; i < s.size(); ++i) p->m_arrAttr.Add(0);
    p->MarkTrailBytes(0, -1);
    p->SetLineEnd(0, (int)s.size());
    p->m_arrRunFormat.RemoveAll();
    p->m_arrRunEnd.RemoveAll();
    p->m_arrRunFormat.Add(0);
    p->m_arrRunEnd.Add((LONG)s.size());
    p->m_nCaret = 0;
    p->LayoutLines(-1000000, 0);
    p->SetCurrentArea(p);
    m_view->m_pEngine = p;
    p->nModified = 0;
    return p;
  }

  // SendMessage returns only after the handler has run, so a test can check the engine on the next
  // line.
  void Char(UINT c) { m_view->SendMessage(WM_CHAR, c, 1); }
  // Sends the key alone: no character message follows, so VK_BACK here and CHAR_BACKSPACE through
  // Char test different paths.
  void Key(UINT k) { m_view->SendMessage(WM_KEYDOWN, k, 1); }

  std::unique_ptr<CKeysView> m_view;
  std::unique_ptr<CKeysEngine> m_engine;
};

// A floating rectangle in front of the text.
using CKeysShape = mousetest::CMouseTestRect;

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (char)('0' + i % 10);
  return s;
}

// The range includes its start and excludes its end: with 100 to 200, typing is refused at 100 and
// 150 but accepted at 99 and 200. Backspace concerns the byte in front of the caret, so at 200 it
// would take byte 199 and is refused, and at 201 it takes byte 200.
TEST_F(KeyboardTest, ProtectedRangeRefusesTypingInsideAndAcceptsAtItsEnd) {
  struct Case {
    LONG nStart, nEnd;  // protected range
    LONG nAnchor;       // -1: no selection
    // With an anchor set, this is the other end of the selection and may lie before it, as in 250
    // to 50.
    LONG nCaret;
    UINT nChar;
    bool bAccepted;
  } cases[] = {
      {100, 200, -1, 150, 'x', false},          // inside
      {100, 200, -1, 100, 'x', false},          // its first position
      {100, 200, -1, 200, 'x', true},           // at its end
      {100, 200, -1, 99, 'x', true},            // before it
      {100, 200, -1, 200, CHAR_BACKSPACE, false},  // would take its last byte
      {100, 200, -1, 201, CHAR_BACKSPACE, true},
      {100, 200, 120, 250, 'x', false},         // selection anchored inside
      {100, 200, 250, 50, 'x', false},          // selection covering the range
      {100, 200, 210, 250, 'x', true},          // selection after it
      {-1, -1, -1, 150, 'x', true},             // no range: nothing refused
      {-1, -1, -1, 150, CHAR_BACKSPACE, true},
  };
  for (const Case& c : cases) {
    CKeysEngine* p = Make(Digits(300));
    p->GetTyping().SetProtectedRange(c.nStart, c.nEnd);
    p->GetTyping().SetEditAnchor(c.nAnchor);
    p->m_nCaret = c.nCaret;
    const std::string before = p->Text();
    Char(c.nChar);
    const std::string where = "range " + std::to_string(c.nStart) + " caret " + std::to_string(c.nCaret) +
                              " anchor " + std::to_string(c.nAnchor) + " char " + std::to_string(c.nChar);
    if (!c.bAccepted) {
      EXPECT_EQ(before, p->Text()) << where;
      EXPECT_EQ(0, p->nModified) << where << ": refused input leaves the document unmodified";
      EXPECT_EQ(c.nStart, p->GetTyping().GetProtectStart()) << where;
      continue;
    }
    EXPECT_NE(before, p->Text()) << where;
    EXPECT_LE(1, p->nModified) << where;
    if (c.nChar == 'x' && c.nAnchor < 0) {
      EXPECT_EQ('x', p->Text()[(size_t)c.nCaret]) << where;
      // Typing before the range moves it along.
      if (c.nStart >= 0 && c.nCaret < c.nStart) {
        EXPECT_EQ(c.nStart + 1, p->GetTyping().GetProtectStart()) << where;
      } else if (c.nStart >= 0) {
        EXPECT_EQ(c.nStart, p->GetTyping().GetProtectStart()) << where;
      }
    }
  }
}

TEST_F(KeyboardTest, DeleteBeforeTheRangeTakesThePrecedingParagraphMark) {
  // Byte 98 is a paragraph mark, the range starts at 100; Delete at 99.
  std::string text = Digits(98) + "\r" + "AB" + Digits(100) + "\r";
  CKeysEngine* p = Make(text);
  p->GetTyping().SetProtectedRange(100, 200);
  p->m_nCaret = 99;
  Key(VK_DELETE);
  std::string expected = Digits(98) + "AB" + Digits(100) + "\r";
  EXPECT_EQ(expected, p->Text());
  // Without byte 98, A moves from 99 to 98. The caret keeps its number 99 and so now stands behind
  // A, at the new start of the range.
  EXPECT_EQ(99, p->m_nCaret) << "after the former byte 99 ('A')";
  EXPECT_EQ(99, p->GetTyping().GetProtectStart()) << "the range moved with the text";
  EXPECT_LE(1, p->nModified);

  // Without a paragraph mark before the caret the key is refused.
  p = Make(Digits(300));
  p->GetTyping().SetProtectedRange(100, 200);
  p->m_nCaret = 99;
  // The byte before the caret is number 98, the digit 8 and not a paragraph mark, so nothing is
  // taken.
  Key(VK_DELETE);
  EXPECT_EQ(Digits(300) + "\r", p->Text());
  // And at position 0.
  p = Make("\r" + Digits(10));
  p->GetTyping().SetProtectedRange(1, 5);
  p->m_nCaret = 0;
  Key(VK_DELETE);
  EXPECT_EQ("\r" + Digits(10) + "\r", p->Text());
}

TEST_F(KeyboardTest, BackspaceAtTheRangeEndPassesOnlyInANumberedParagraph) {
  // Paragraph 2 (from 101) follows the range [0, 101).
  CKeysEngine* p = Make(Digits(100) + "\r" + Digits(20));
  auto* pItem = new CItemDescr;
  pItem->m_nKind = ITEM_KIND_NUMBER;
  pItem->m_strText = "%0.";
  p->GetStyles().Items().Add(pItem);
  // The range ends at 101, the first byte of the second paragraph, so Backspace there would take
  // the paragraph mark at byte 100.
  p->GetTyping().SetProtectedRange(0, 101);
  p->m_nCaret = 101;
  const std::string before = p->Text();
  Char(CHAR_BACKSPACE);
  EXPECT_EQ(before, p->Text());
  EXPECT_EQ(101, p->m_nCaret) << "refused input leaves the caret alone";
  EXPECT_EQ(0, p->nModified);
  // Numbered: the key reaches the area, which takes the numbering off the paragraph.
  p->m_arrRunFormat.SetAt(0, 0);
  p->m_arrRunEnd.SetAt(0, 101);
  p->m_arrRunFormat.Add(30000);
  p->m_arrRunEnd.Add(p->GetTextLength());
  Char(CHAR_BACKSPACE);
  EXPECT_EQ(before, p->Text()) << "the text before the range's end stays";
  EXPECT_LT(p->GetParaFormatWord(p->ParagraphFromPosition(101)), 30000);
  EXPECT_LE(1, p->nModified);
}

TEST_F(KeyboardTest, DeleteKeyInsideTheRangeIsRefusedAndElsewhereDeletes) {
  CKeysEngine* p = Make(Digits(300));
  p->GetTyping().SetProtectedRange(100, 200);
  p->m_nCaret = 150;
  Key(VK_DELETE);
  EXPECT_EQ(Digits(300) + "\r", p->Text());
  EXPECT_EQ(0, p->nModified);
  // The end is outside the range, so Delete takes byte 200 and the expected text goes on from 201.
  p->m_nCaret = 200;
  Key(VK_DELETE);
  EXPECT_EQ(Digits(200) + Digits(300).substr(201) + "\r", p->Text());
  EXPECT_LE(1, p->nModified);
}

TEST_F(KeyboardTest, GbkPairThroughTwoCharacterMessagesBecomesOneCharacter) {
  CKeysEngine* p = Make("ab");
  p->m_nCaret = 1;
  const std::string zhong = "中";  // GBK D6 D0
  ASSERT_EQ(2u, zhong.size());
  // The cast to BYTE matters: with a signed char, 0xD6 would become a huge UINT instead of one
  // byte. The lead byte is held back until its partner arrives.
  Char((BYTE)zhong[0]);
  EXPECT_EQ("ab\r", p->Text()) << "a lone lead byte changes nothing";
  Char((BYTE)zhong[1]);
  EXPECT_EQ("a" + zhong + "b\r", p->Text());
  EXPECT_EQ(0, p->m_arrAttr[1]);
  EXPECT_EQ(ATTR_TRAIL_BYTE, p->m_arrAttr[2]);
  EXPECT_EQ(3, p->m_nCaret);
  EXPECT_EQ(0, p->GetTyping().GetPendingLeadByte());
  // The pair is one record of the history.
  ASSERT_EQ(1, p->GetUndo().GetCount());
  EXPECT_TRUE(p->GetUndo().GetRecord(0)->IsKindOf(RUNTIME_CLASS(CMacroChar)));
}

TEST_F(KeyboardTest, CodesThatAreNoTextBytesChangeNothing) {
  CKeysEngine* p = Make("abc");
  p->m_nCaret = 1;
  // 0x7F, 1 and 27 are control codes, and 0x100 and 0x4E2D do not fit in a byte. 0x4E2D is the
  // Unicode code of 中, which shows that text is taken only as GBK bytes.
  for (UINT c : {0x7Fu, 0x100u, 0x4E2Du, 1u, 27u}) {
    Char(c);
    EXPECT_EQ("abc\r", p->Text()) << c;
  }
  EXPECT_EQ(0, p->nModified);
  EXPECT_EQ(0, p->GetTyping().GetPendingLeadByte());
}

TEST_F(KeyboardTest, WindowIsRepaintedAfterACharacterUnlessMoreKeysWait) {
  CKeysEngine* p = Make("abc");
  // Clears what Make left to paint, so that the update region checked below comes from the typed
  // character.
  m_view->UpdateWindow();
  Char('x');
  EXPECT_FALSE(m_view->GetUpdateRect(nullptr)) << "painted at once";
  // A key waiting in the queue: the repaint waits for the last key.
  m_view->PostMessage(WM_KEYDOWN, 'Y', 1);
  Char('y');
  EXPECT_TRUE(m_view->GetUpdateRect(nullptr));
  EXPECT_EQ("xyabc\r", p->Text());
  MSG msg;
  // Takes the key out of the queue; left there, it could be handled later. That it is found also
  // shows that the engine looked at the queue without removing anything.
  EXPECT_TRUE(::PeekMessage(&msg, m_view->GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "still waiting";
  m_view->UpdateWindow();
}

TEST_F(KeyboardTest, ModesAndDragsRefuseTyping) {
  CKeysEngine* p = Make("abc");
  p->m_nCaret = 1;
  // Each obstacle is put up and taken away alone, so the x accepted at the end shows that nothing
  // else was refusing.
  g_nMouseMode = MOUSE_MODE_RUBBER_BAND;
  Char('x');
  EXPECT_EQ("abc\r", p->Text());
  g_nMouseMode = MOUSE_MODE_NORMAL;
  p->GetSelection().SetButtonDown(1);
  Char('x');
  EXPECT_EQ("abc\r", p->Text());
  p->GetSelection().SetButtonDown(0);
  p->GetPageSetup().SetPaperCode(PAPER_SLIDE);
  Char('x');
  EXPECT_EQ("abc\r", p->Text()) << "the body of a slide takes no text";
  p->GetPageSetup().SetPaperCode(PAPER_A4);
  Char('x');
  EXPECT_EQ("axbc\r", p->Text());
  EXPECT_LE(1, p->nModified);
}

TEST_F(KeyboardTest, EscEndsMouseModesAndOtherKeysDoNothingThen) {
  CKeysEngine* p = Make("abc");
  p->m_nCaret = 1;
  g_nMouseMode = MOUSE_MODE_SCREENSHOT;
  Key(VK_RIGHT);
  EXPECT_EQ(1, p->m_nCaret) << "caret keys wait while a mode runs";
  Key(VK_ESCAPE);
  EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
  Key(VK_RIGHT);
  EXPECT_EQ(2, p->m_nCaret);

  p->ToggleRubberBandSelect();
  EXPECT_EQ(MOUSE_MODE_RUBBER_BAND, g_nMouseMode);
  p->ToggleRubberBandSelect();
  EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
  p->OnScreenshot();
  EXPECT_EQ(MOUSE_MODE_SCREENSHOT, g_nMouseMode);
  // With another mode running, the toggle ends that mode and does not switch to rubber-band
  // selection.
  p->ToggleRubberBandSelect();
  EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
}

TEST_F(KeyboardTest, WaitingObjectIsDroppedByEscBackspaceOrDeleteOnly) {
  for (UINT nKey : {(UINT)VK_ESCAPE, (UINT)VK_BACK, (UINT)VK_DELETE}) {
    CKeysEngine* p = Make("abc");
    p->GetSelection().SetPending(new CGeometryCombo);  // freed by the engine: the sanitizer checks
    Key('A');
    Key(VK_RIGHT);
    ASSERT_NE(nullptr, p->GetSelection().GetPending()) << "other keys are ignored";
    EXPECT_EQ(0, p->m_nCaret);
    Key(nKey);
    EXPECT_EQ(nullptr, p->GetSelection().GetPending()) << nKey;
    EXPECT_EQ("abc\r", p->Text()) << nKey << ": the text is not touched";
  }
  // A screenshot drops the waiting object first.
  CKeysEngine* p = Make("abc");
  p->GetSelection().SetPending(new CGeometryCombo);
  p->OnScreenshot();
  EXPECT_EQ(nullptr, p->GetSelection().GetPending());
  EXPECT_EQ(MOUSE_MODE_SCREENSHOT, g_nMouseMode);
}

TEST_F(KeyboardTest, EscWithSelectedObjectCancelsTheDragOrDeselects) {
  CKeysEngine* p = Make("abc");
  // On the stack, since SetSelected does not take ownership, unlike SetPending. The engine
  // outlives the object, so the last Esc also has to leave nothing selected.
  CGeometryCombo object;
  p->GetSelection().SetSelected(&object);
  p->GetSelection().SetButtonDown(1);
  p->GetSelection().SetRotateMode(1);
  p->GetSelection().GetDragState().m_nHandle = 2;
  // Esc works in two steps: with the button down it cancels the drag and the rotation and keeps
  // the selection, and with the button up, further below, it deselects.
  Key(VK_ESCAPE);
  EXPECT_EQ(0, p->GetSelection().GetButtonDown());
  EXPECT_EQ(0, p->GetSelection().GetRotateMode());
  EXPECT_EQ(-1, p->GetSelection().GetDragState().m_nHandle);
  EXPECT_EQ(&object, p->GetSelection().GetSelected()) << "cancelling the drag keeps the selection";
  Key('A');
  EXPECT_EQ(&object, p->GetSelection().GetSelected()) << "other keys change nothing";
  p->GetSelection().GetDragState().m_nHandle = 1;
  Key(VK_ESCAPE);
  EXPECT_EQ(nullptr, p->GetSelection().GetSelected());
  EXPECT_EQ(-1, p->GetSelection().GetDragState().m_nHandle);
  EXPECT_EQ("abc\r", p->Text());
}

TEST_F(KeyboardTest, DeleteAndBackspaceWaitForTheTableCellSelection) {
  CKeysEngine* p = Make("abc");
  p->m_nCaret = 1;
  p->GetTables().SetSelectedTableRow(reinterpret_cast<CTable*>(p));  // only tested against null
  Key(VK_DELETE);
  Key(VK_BACK);
  EXPECT_EQ("abc\r", p->Text());
  p->GetTables().SetSelectedTableRow(nullptr);
  Key(VK_DELETE);
  EXPECT_EQ("ac\r", p->Text());
}

TEST_F(KeyboardTest, DeletingOneOfTwoFigureMembersDissolvesTheFigureAndSelectsTheOther) {
  CKeysEngine* p = Make("abc");
  auto* a = new CKeysShape;
  auto* b = new CKeysShape;
  auto* pFigure = new CGeometryCombo;
  p->AddFloatingObject(a);
  p->AddFloatingObject(b);
  pFigure->LinkDependent(a);
  pFigure->LinkDependent(b);
  p->AddFloatingObject(pFigure);
  ASSERT_EQ(pFigure, a->GetCombo());
  p->GetSelection().SetSelected(a);
  // Three objects are in front before this. Removing a leaves the figure with a single member, so
  // the figure goes too and only b remains.
  Char(CHAR_BACKSPACE);
  EXPECT_EQ(b, p->GetSelection().GetSelected()) << "the remaining member is selected";
  EXPECT_EQ(0, b->GetParentCount()) << "the figure is gone";
  EXPECT_EQ(nullptr, b->GetCombo());
  EXPECT_EQ(1, p->m_arrFrontObjects.GetSize());
  EXPECT_EQ(b, p->m_arrFrontObjects[0]);
  EXPECT_LE(1, p->nModified);
  // The deletion can be undone: the object comes back.
  p->UndoLastGroup();
  EXPECT_EQ(2, p->m_arrFrontObjects.GetSize());
}

TEST_F(KeyboardTest, DeletingAnObjectBuiltOnAnotherSelectsItsFirstParent) {
  CKeysEngine* p = Make("abc");
  auto* pBase = new CKeysShape;
  auto* pBuilt = new CKeysShape;
  p->AddFloatingObject(pBase);
  p->AddFloatingObject(pBuilt);
  pBase->LinkDependent(pBuilt);
  p->GetSelection().SetSelected(pBuilt);
  Key(VK_BACK);  // no character message for keys: the selected object stays
  EXPECT_EQ(pBuilt, p->GetSelection().GetSelected());
  // Only the character code deletes the selected object, so this goes through Char, where the key
  // VK_BACK had no effect.
  Char(CHAR_DELETE);
  EXPECT_EQ(pBase, p->GetSelection().GetSelected());
  EXPECT_EQ(1, p->m_arrFrontObjects.GetSize());
}

TEST_F(KeyboardTest, SetCurrentCellPutsTheCaretIntoTheCell) {
  CKeysEngine* p = Make("abc");
  // A table of one row of two cells after the text.
  CTable* pRow = AsTable(p->InsertTableRows(p->GetTextLength() - 1, 2, 1, TRUE));
  ASSERT_NE(nullptr, pRow);
  p->LayoutLines(-1000000, 0);
  p->nModified = 0;
  p->SetCurrentCell(pRow, 1);
  EXPECT_EQ(pRow->GetCell(1), p->GetCaret().GetCurArea());
  EXPECT_EQ(1, p->nModified);
  // No cell of that number, or no row: the current area stays.
  p->SetCurrentCell(pRow, 2);
  EXPECT_EQ(pRow->GetCell(1), p->GetCaret().GetCurArea());
  p->SetCurrentArea(p);
  p->SetCurrentCell(nullptr, 0);
  EXPECT_EQ(static_cast<CPaibanArea*>(p), p->GetCaret().GetCurArea());
  // The count rises from 1 to 3 over these steps, although neither of the two later calls found a
  // cell, so a call that changes no cell can still mark the document modified.
  EXPECT_EQ(3, p->nModified);
}

TEST_F(KeyboardTest, PageBreakGoesIntoTheBodyAtItsCaret) {
  CKeysEngine* p = Make("abcd");
  p->m_nCaret = 2;
  p->InsertPageBreak();
  EXPECT_EQ(std::string("ab\fcd\r"), p->Text());
  EXPECT_LE(1, p->nModified);
  // The test runs no layout itself, so the page count has to be up to date right after the
  // insertion.
  EXPECT_EQ(2, p->GetPageCount());
}

TEST_F(KeyboardTest, ResetEditStateClearsModesSelectionAndWaitingObject) {
  CKeysEngine* p = Make("abc");
  // The selected object is on the stack and stays with the test; the waiting one is on the heap
  // and goes to the engine, which has to free it.
  CGeometryCombo object;
  p->GetSelection().SetSelected(&object);
  p->GetTyping().SetEditAnchor(1);
  p->GetSelection().SetPending(new CGeometryCombo);
  // These modes are globals and not engine members, so a reset that only clears the engine's own
  // state would miss them.
  g_nMouseMode = MOUSE_MODE_RUBBER_BAND;
  g_nMultiSelectMode = MULTI_SELECT_ADD;
  g_nMoveMode = MOVE_MODE_HORIZONTAL;
  p->GetSelection().GetDragState().m_nHandle = 3;
  p->ResetEditState();
  EXPECT_EQ(nullptr, p->GetSelection().GetSelected());
  EXPECT_EQ(nullptr, p->GetSelection().GetPending());
  EXPECT_EQ(-1, p->GetTyping().GetEditAnchor());
  EXPECT_EQ(static_cast<CPaibanArea*>(p), p->GetCaret().GetCurArea());
  EXPECT_EQ(MOUSE_MODE_NORMAL, g_nMouseMode);
  EXPECT_EQ(MULTI_SELECT_NONE, g_nMultiSelectMode);
  EXPECT_EQ(MOVE_MODE_NORMAL, g_nMoveMode);
  EXPECT_EQ(-1, p->GetSelection().GetDragState().m_nHandle);
}

}  // namespace

}  // namespace keyboard_test
