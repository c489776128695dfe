// The view's command updates: without an engine every command is off; the rules on a real
// document engine. And the view: with no engine its commands and window messages never
// reach one.
#include <functional>
#include <string>
#include <vector>

#include "editor/editordialogs.h"
#include "editor/viewcommandupdates.h"
#include "engine/findpattern.h"
#include "editor_testapp.h"
#include "engine/inputmodes.h"
#include "engine/setup.h"
#include "model/descriptors.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "model/chunk.h"
#include "model/geomcombo.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"
#include "objects/geometry/picture.h"

namespace viewcommandupdates_test {

using namespace editortest;
namespace {

using UpdateFn = std::function<void(const CViewCommandUpdates&, CCmdUI*)>;

// Takes the eight process-wide flags when it is made and writes them back when it goes out of
// scope, so a fatal assertion that leaves the test early still restores them. It must stand before
// the first change of a flag. The move mode, the multi-select mode and the find pattern flag are
// not among them; tests that change those put them back themselves.
struct FlagGuard {
  BOOL math = g_bMathMode, marks = g_bShowParagraphMarks, horz = g_bShowHorzRuler, vert = g_bShowVertRuler;
  BOOL cont = g_bContinuousDraw, pick = g_bCtrlObjectPick;
  BYTE hot = g_bHotJoin, key = g_bKeyPointJoin;
  ~FlagGuard() {
    g_bMathMode = math;
    g_bShowParagraphMarks = marks;
    g_bShowHorzRuler = horz;
    g_bShowVertRuler = vert;
    g_bContinuousDraw = cont;
    g_bCtrlObjectPick = pick;
    g_bHotJoin = hot;
    g_bKeyPointJoin = key;
  }
};

// Sets the same flags that FlagGuard saves; a flag added to one belongs in the other, or a test
// would leave it changed.
void SetAllFlags(BOOL b) {
  g_bMathMode = b;
  g_bShowParagraphMarks = b;
  g_bShowHorzRuler = b;
  g_bShowVertRuler = b;
  g_bContinuousDraw = b;
  g_bCtrlObjectPick = b;
  g_bHotJoin = (BYTE)b;
  g_bKeyPointJoin = (BYTE)b;
}

TEST(ViewCommandUpdatesNull, UpdatesDisableAndUncheckWhileFlagOnlyUpdatesFollowTheirFlags) {
  FlagGuard guard;
  // Updates that read the engine: disabled, and unchecked where they set a check mark.
  struct Row {
    const char* name;
    UpdateFn fn;
    bool checks;
  };
  // A std::function takes a pointer to a member function directly, with the object as its first
  // argument; the updates that need a number are wrapped in lambdas. The numbers are 3, 4 and 5
  // for bold, italic and underline, 0 for left and 3 for justify.
  const std::vector<Row> reading = {
      {"copy", &CViewCommandUpdates::UpdateCopy, false},
      {"cut", &CViewCommandUpdates::UpdateCut, false},
      {"undo", &CViewCommandUpdates::UpdateUndo, false},
      {"redo", &CViewCommandUpdates::UpdateRedo, false},
      {"font", &CViewCommandUpdates::UpdateFont, false},
      {"bold", [](const CViewCommandUpdates& e, CCmdUI* c) { e.UpdateCharFormat(c, 3); }, true},
      {"italic", [](const CViewCommandUpdates& e, CCmdUI* c) { e.UpdateCharFormat(c, 4); }, true},
      {"underline", [](const CViewCommandUpdates& e, CCmdUI* c) { e.UpdateCharFormat(c, 5); }, true},
      {"paragraph", &CViewCommandUpdates::UpdateParagraph, false},
      {"align left", [](const CViewCommandUpdates& e, CCmdUI* c) { e.UpdateAlignment(c, 0); }, true},
      {"align justify", [](const CViewCommandUpdates& e, CCmdUI* c) { e.UpdateAlignment(c, 3); }, true},
      {"bullets", &CViewCommandUpdates::UpdateBulletsNumbering, false},
      {"object properties", &CViewCommandUpdates::UpdateObjectProperties, false},
      {"object order", &CViewCommandUpdates::UpdateObjectOrder, false},
      {"rotate", &CViewCommandUpdates::UpdateRotate, true},
      {"group", &CViewCommandUpdates::UpdateGroup, false},
      {"ungroup", &CViewCommandUpdates::UpdateUngroup, false},
      {"distribute", &CViewCommandUpdates::UpdateDistribute, false},
      {"array copy", &CViewCommandUpdates::UpdateArrayCopy, false},
      {"array copy on line", &CViewCommandUpdates::UpdateArrayCopyOnLine, false},
      {"connect key points", &CViewCommandUpdates::UpdateConnectKeyPoints, false},
      {"save object group", &CViewCommandUpdates::UpdateSaveObjectGroup, false},
      {"transform picture", &CViewCommandUpdates::UpdateTransformPicture, false},
      {"transfer arrow", &CViewCommandUpdates::UpdateElectronTransferArrow, false},
      {"construction", &CViewCommandUpdates::UpdateConstruction, false},
      {"add to selection", &CViewCommandUpdates::UpdateAddToSelection, true},
      {"remove from selection", &CViewCommandUpdates::UpdateRemoveFromSelection, true},
      {"select next", &CViewCommandUpdates::UpdateSelectNextObject, false},
      {"pick point", &CViewCommandUpdates::UpdatePickPointMode, true},
      {"move", &CViewCommandUpdates::UpdateMoveMode, true},
      {"horizontal move", &CViewCommandUpdates::UpdateHorzMoveMode, true},
      {"vertical move", &CViewCommandUpdates::UpdateVertMoveMode, true},
  };
  // The add mode and the move mode are on while the rows run, so an update that looked only at its
  // mode would set a check mark; without an engine it must not.
  g_nMultiSelectMode = MULTI_SELECT_ADD;
  g_nMoveMode = MOVE_MODE_MOVE;
  for (const Row& row : reading) {
    CRecordingCmdUI ui(1);
    row.fn(CViewCommandUpdates(nullptr), &ui);
    // The 0 must be written by the update: an enabled state nobody touched reads -1, as the flag
    // rows below expect.
    EXPECT_EQ(0, ui.enabled) << row.name;
    if (row.checks) {
      EXPECT_EQ(0, ui.checked) << row.name;
    }
  }
  g_nMultiSelectMode = MULTI_SELECT_NONE;
  g_nMoveMode = MOVE_MODE_NORMAL;

  // Flag-only updates: the check (or the enabled state of the math indicator) follows the
  // flag, engine or not.
  struct FlagRow {
    const char* name;
    UpdateFn fn;
    bool enables;  // the flag enables rather than checks
  };
  const std::vector<FlagRow> flags = {
      {"math mode", &CViewCommandUpdates::UpdateMathMode, false},
      {"math indicator", &CViewCommandUpdates::UpdateMathIndicator, true},
      {"key-point join", &CViewCommandUpdates::UpdateKeyPointJoin, false},
      {"hot join", &CViewCommandUpdates::UpdateHotJoin, false},
      {"continuous draw", &CViewCommandUpdates::UpdateContinuousDraw, false},
      {"ctrl pick", &CViewCommandUpdates::UpdateCtrlObjectPick, false},
      {"paragraph marks", &CViewCommandUpdates::UpdateParagraphMarks, false},
      {"horizontal ruler", &CViewCommandUpdates::UpdateHorzRuler, false},
      {"vertical ruler", &CViewCommandUpdates::UpdateVertRuler, false},
  };
  for (BOOL b : {TRUE, FALSE}) {
    SetAllFlags(b);
    for (const FlagRow& row : flags) {
      CRecordingCmdUI ui(1);
      row.fn(CViewCommandUpdates(nullptr), &ui);
      if (row.enables) {
        EXPECT_EQ(b ? 1 : 0, ui.enabled) << row.name;
      } else {
        EXPECT_EQ(b ? 1 : 0, ui.checked) << row.name;
        EXPECT_EQ(-1, ui.enabled) << row.name << ": a flag-only update leaves the enabled state alone";
      }
    }
  }
}

// The view of a document whose engine is taken away: every command of its message map, its
// window messages and its printing steps find no engine and do nothing (the sanitizers catch
// a reach); the toggles of process-wide modes are engine commands too.
class NoEngineViewTest : public EditorTest {};

TEST_F(NoEngineViewTest, CommandsAndMessagesNeverReachAnEngine) {
  FlagGuard guard;
  SetAllFlags(FALSE);
  CPelmoraProgDoc* pDoc = NewDocument();
  ASSERT_NE(nullptr, pDoc);
  CPelmoraProgView* pView = ViewOf(pDoc);
  CPelmora* e = pDoc->m_pEngine;
  // The engine is taken out of the document but kept in e; it goes back near the end of the test,
  // so the document is whole again afterwards.
  pDoc->m_pEngine = nullptr;
  EXPECT_EQ(nullptr, pView->GetEngine());
  EXPECT_EQ(nullptr, pView->GetCommandEngine());
  const int nMoveMode = g_nMoveMode;
  const int nMultiMode = g_nMultiSelectMode;
  const BOOL bFindPattern = g_bHasFindPattern;
  g_bHasFindPattern = FALSE;

  // Every command and update the view's own message map names, the first and last id of each
  // range. Find in files works without a document and opens its dialog: it is left out.
  std::vector<UINT> commands, updates;
  // Walks the table up to its AfxSig_end entry. Only the map of the view's own class is read;
  // those of its base classes are not followed.
  for (const AFX_MSGMAP_ENTRY* p = static_cast<CCmdTarget*>(pView)->GetMessageMap()->lpEntries; p->nSig != AfxSig_end;
       ++p) {
    if (p->nMessage != WM_COMMAND || p->nID == ID_FIND_IN_FILES) continue;
    std::vector<UINT>& ids = p->nCode == CN_UPDATE_COMMAND_UI ? updates : commands;
    if (p->nCode != CN_COMMAND && p->nCode != CN_UPDATE_COMMAND_UI) continue;
    ids.push_back(p->nID);
    if (p->nLastID != p->nID) ids.push_back(p->nLastID);
  }
  // Guards against an empty run: if the walk found no commands, the loops below would pass without
  // testing anything.
  ASSERT_GT(commands.size(), 100u);
  for (UINT id : commands) Command(pView, id);
  // The same ids again with the notification code a combo box sends when an item is chosen, so
  // handlers for that code are tried too.
  for (UINT id : commands) Command(pView, id, CBN_SELENDOK);
  // Without an engine no command is enabled; a flag-only update leaves the enabled state alone.
  for (UINT id : updates) EXPECT_NE(1, Update(pView, id).enabled) << id;

  pView->InvalidateRect(nullptr, FALSE);
  pView->UpdateWindow();
  pView->SendMessage(WM_CHAR, 'a', 1);
  pView->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
  for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MOUSEMOVE})
    pView->SendMessage(msg, 0, MAKELPARAM(10, 10));
  pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(1, 1));
  pView->SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
  pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  pView->SendMessage(WM_TIMER, 101, 0);
  pView->SendMessage(WM_CONTEXTMENU, (WPARAM)pView->GetSafeHwnd(), MAKELPARAM(1, 1));
  pView->SendMessage(WM_SETCURSOR, (WPARAM)pView->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  pView->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
  pView->OnActivateView(TRUE, pView, pView);
  // Both arguments are null, so the step has to return before it uses the device context or the
  // print information.
  pView->OnBeginPrinting(nullptr, nullptr);
  CPrintInfo info;
  EXPECT_FALSE(pView->OnPreparePrinting(&info));

  // The commands sent above include the mode toggles. None may have had an effect: the modes equal
  // the values noted at the start, and the flags are as SetAllFlags(FALSE) left them.
  EXPECT_EQ(nMoveMode, g_nMoveMode);
  EXPECT_EQ(nMultiMode, g_nMultiSelectMode);
  EXPECT_FALSE(g_bHotJoin);
  EXPECT_FALSE(g_bShowParagraphMarks);
  g_bHasFindPattern = bFindPattern;
  pDoc->m_pEngine = e;

  // The rules with a result answer false without an engine.
  EXPECT_FALSE(CViewCommandUpdates(nullptr).SelectionHasHanzi());
  EXPECT_FALSE(CViewCommandUpdates(nullptr).CanHyperlink());
}

TEST(EngineSetUp, ApplicationValuesComeFromTheEngineSetUp) {
  EXPECT_STREQ("SOFTWARE\\Sorvanta\\Sorvanta Tolvex", GetRegistryKeyPath());
  EXPECT_STREQ("_d", GetRegistrySuffix());
}

// ---- Rules on a real engine ----

class CommandRulesTest : public EditorDocumentTest {
 protected:
  // Builds the rules anew on the fixture's engine and runs one update, so the answer reflects the
  // document at this moment: 1 or 0, or -1 when the update leaves the enabled state alone.
  int Enabled(const UpdateFn& fn) {
    CRecordingCmdUI ui(1);
    fn(CViewCommandUpdates(e), &ui);
    return ui.enabled;
  }
  int Checked(const UpdateFn& fn) {
    CRecordingCmdUI ui(1);
    fn(CViewCommandUpdates(e), &ui);
    return ui.checked;
  }
  // A picture floating in the body at (x, y).
  CDrawObject_Geometry_Picture* AddPicture(int x, int y) {
    // The layout mode and the parent are set before the engine gets the object; only then is it
    // anchored at the point and its absolute points made. The tests hold the plain pointer and
    // never delete it.
    auto* p = new CDrawObject_Geometry_Picture(4, 1000, 800);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_pParent = e;
    e->AddFloatingObject(p);
    e->AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    return p;
  }
  // Sets the selection directly, with no mouse or key message. An anchor of -1 stands for no
  // selection, and an anchor after the caret is a selection made backwards.
  void Select(LONG nAnchor, LONG nCaret) {
    e->GetTyping().SetEditAnchor(nAnchor);
    e->m_nCaret = nCaret;
  }

};

TEST_F(CommandRulesTest, UndoAndRedoFollowTheHistoryIndex) {
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateUndo)) << "fresh document";
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateRedo));
  TypeBytes(pView, "ab");
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateUndo));
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateRedo));
  // Undoes one group at a time down to position 0. The assertion on the position ends the test if
  // an undo does not move it, where the loop would otherwise run for ever.
  while (e->GetUndo().GetPosition() != 0) {
    const LONG nBefore = e->GetUndo().GetPosition();
    e->UndoLastGroup();
    ASSERT_NE(nBefore, e->GetUndo().GetPosition());
    EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateRedo)) << "index " << e->GetUndo().GetPosition();
  }
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateUndo)) << "everything undone";
  e->RedoNextGroup();
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateUndo));
  // How far one redo goes depends on how the typing was grouped, so the expected answer comes from
  // the position: 0 or above means there is more to redo, a negative position means there is not.
  EXPECT_EQ(e->GetUndo().GetPosition() >= 0 ? 1 : 0, Enabled(&CViewCommandUpdates::UpdateRedo));
}

TEST_F(CommandRulesTest, GroupAlignAndDistributeNeedTheirMemberCounts) {
  auto* a = AddPicture(1000, 3000);
  auto* b = AddPicture(4000, 3000);
  auto* c = AddPicture(7000, 3000);
  e->GetSelection().SetSelectedObject(a);
  struct Case {
    int members;
    int group;       // group and the six alignments
    int distribute;
  };
  // The first add makes the multi-selection of the selected object and the added one.
  const Case cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 1, 1}};
  CDrawObject_Geometry_Picture* next[] = {nullptr, b, c};
  for (int i = 0; i < 3; ++i) {
    if (next[i] != nullptr) {
      ASSERT_EQ(1, e->AddToMultiSelection(next[i], TRUE));
    }
    const int n = e->GetSelection().GetMultiSel() != nullptr ? e->GetSelection().GetMultiSel()->GetDependentCount() : 1;
    ASSERT_EQ(cases[i].members, n);
    EXPECT_EQ(cases[i].group, Enabled(&CViewCommandUpdates::UpdateGroup)) << n << " members";
    EXPECT_EQ(cases[i].distribute, Enabled(&CViewCommandUpdates::UpdateDistribute)) << n << " members";
    EXPECT_EQ(cases[i].members > 1 ? 1 : 0, Enabled(&CViewCommandUpdates::UpdateRemoveFromSelection))
        << n << " members";
  }
  // A picture selected alone: the picture commands and the copy of a free geometry object.
  e->ClearMultiSelection();
  e->GetSelection().SetSelectedObject(b);
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateTransformPicture));
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateCopy));
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateCut));
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateSelectNextObject));
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateArrayCopy));
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateSaveObjectGroup));
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateParagraph));
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateFont));
  // Character formats and alignments are off (and unchecked) while an object is selected.
  EXPECT_EQ(0, Enabled([](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateCharFormat(u, 3); }));
  EXPECT_EQ(0, Checked([](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateAlignment(u, 0); }));
  EXPECT_TRUE(CViewCommandUpdates(e).CanHyperlink()) << "a selected geometry object takes a link";
  e->DeselectObject();
}

TEST_F(CommandRulesTest, PinyinNeedsAHanziInTheSelection) {
  struct Case {
    const char* name;
    std::string gbk;  // typed into the empty body
    LONG end;         // the selection [0, end)
    bool hanzi;
  };
  // The end counts bytes, and a GBK character such as these takes two. In the third row D6 D0 is
  // the hanzi between a symbol and a letter; in the last row the range [0, 2) holds the letter and
  // only the lead byte D6, so there is no whole hanzi in it.
  const Case cases[] = {
      {"ASCII", "abc 123", 7, false},
      {"GBK symbols", "\xA3\xAC\xA1\xA3\xA2\xD9", 6, false},  // full-width comma, full stop, circled one
      {"one hanzi among symbols", "\xA3\xAC\xD6\xD0x", 5, true},
      {"a hanzi whose trail byte lies outside", "a\xD6\xD0", 2, false},
  };
  for (const Case& c : cases) {
    e->SelectAll();
    e->DeleteSelection();
    TypeBytes(pView, c.gbk);
    // The body keeps a closing paragraph mark, so the text is the typed bytes and one "\r".
    ASSERT_EQ(c.gbk + "\r", std::string((LPCSTR)e->m_strText)) << c.name;
    Select(0, c.end);
    EXPECT_EQ(c.hanzi, (bool)CViewCommandUpdates(e).SelectionHasHanzi()) << c.name;
    EXPECT_EQ(c.hanzi ? 1 : 0, Enabled(&CViewCommandUpdates::UpdatePinyin)) << c.name;
    Select(c.end, 0);
    EXPECT_EQ(c.hanzi, (bool)CViewCommandUpdates(e).SelectionHasHanzi()) << c.name << ", selected backwards";
  }
  // Objects only: an inline picture selected alone.
  e->SelectAll();
  e->DeleteSelection();
  auto* p = new CDrawObject_Geometry_Picture(4, 500, 400);
  // An inline picture takes one position in the text, so the text selection [0, 1) can cover it.
  // The object selection is dropped before that, because the check is about the text range.
  p->m_nLayoutMode = LAYOUT_INLINE;
  ASSERT_TRUE(InsertObjectAtCaret(e, p));
  e->DeselectObject();
  Select(0, 1);
  // Makes sure that position 0 really holds an object; otherwise the two checks after it would
  // pass on plain text.
  EXPECT_GE(e->m_arrAttr[0], ATTR_OBJECT);
  EXPECT_FALSE(CViewCommandUpdates(e).SelectionHasHanzi()) << "objects only";
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdatePinyin)) << "objects only";
}

TEST_F(CommandRulesTest, HyperlinkIsRefusedOverTheProtectedRange) {
  TypeBytes(pView, "abcdefgh");
  // Without a selection: only inside a text link.
  Select(-1, 2);
  EXPECT_FALSE(CViewCommandUpdates(e).CanHyperlink());
  // The link covers [1, 3): with no selection, the caret at 2 is inside it and the command is
  // allowed, at 3 it is outside. The object comes from new and is handed to the engine; the test
  // does not delete it.
  auto* pLink = new tagHyperLink;
  pLink->m_nType = 1;
  pLink->m_nStart = 1;
  pLink->m_nEnd = 3;
  e->AddHyperLink(pLink);
  EXPECT_TRUE(CViewCommandUpdates(e).CanHyperlink());
  Select(-1, 3);
  EXPECT_FALSE(CViewCommandUpdates(e).CanHyperlink()) << "the link's end is outside it";
  // A selection of text: allowed, unless it touches the protected range.
  Select(0, 4);
  EXPECT_TRUE(CViewCommandUpdates(e).CanHyperlink());
  // The protected range runs from 3 to 6, and its two ends count differently. The selection 0 to 4
  // overlaps it; 6 to 8 begins where it ends and is allowed; 0 to 3 only reaches its start and is
  // refused already.
  e->GetTyping().SetProtectedRange(3, 6);
  EXPECT_FALSE(CViewCommandUpdates(e).CanHyperlink());
  Select(6, 8);
  EXPECT_TRUE(CViewCommandUpdates(e).CanHyperlink()) << "after the protected range";
  Select(0, 3);
  EXPECT_FALSE(CViewCommandUpdates(e).CanHyperlink()) << "the upper bound on the range's start touches it";
  // The pair -1, -1 takes the range away. The selection is still 0 to 3, so the change from
  // allowed to refused below comes from the range alone.
  e->GetTyping().SetProtectedRange(-1, -1);
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateHyperlink)) << "the command follows the rule";
  e->GetTyping().SetProtectedRange(3, 6);
  EXPECT_EQ(0, Enabled(&CViewCommandUpdates::UpdateHyperlink));
  e->GetTyping().SetProtectedRange(-1, -1);
}

TEST_F(CommandRulesTest, CharacterFormatChecksReadTheFontAtTheSelection) {
  auto bold = [](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateCharFormat(u, 3); };
  auto italic = [](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateCharFormat(u, 4); };
  auto underline = [](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateCharFormat(u, 5); };
  TypeBytes(pView, "ab");
  // Typing font, no selection.
  EXPECT_EQ(1, Enabled(bold));
  EXPECT_EQ(0, Checked(bold));
  e->ApplyCharFormat(3, nullptr, 0, 0xFF000000, 0, 0);
  EXPECT_EQ(1, Checked(bold)) << "the typing font became bold";
  TypeBytes(pView, "cd");
  // A second call with 3 switches bold off again and 4 switches italic on, so the body is "ab"
  // plain, "cd" bold and "ef" italic.
  e->ApplyCharFormat(3, nullptr, 0, 0xFF000000, 0, 0);
  e->ApplyCharFormat(4, nullptr, 0, 0xFF000000, 0, 0);
  TypeBytes(pView, "ef");
  // Selections: the font at the selection's start.
  struct Case {
    LONG anchor, caret;
    int bold, italic;
  };
  // Only the start of the selection counts. From 6 back to 4 the start is 4, in the italic part;
  // from 3 to 6 it is 3, in the bold part, though the range also covers the italic text.
  const Case cases[] = {{0, 2, 0, 0}, {2, 4, 1, 0}, {6, 4, 0, 1}, {3, 6, 1, 0}};
  for (const Case& c : cases) {
    Select(c.anchor, c.caret);
    EXPECT_EQ(c.bold, Checked(bold)) << c.anchor << ".." << c.caret;
    EXPECT_EQ(c.italic, Checked(italic)) << c.anchor << ".." << c.caret;
    EXPECT_EQ(0, Checked(underline));
  }
}

TEST_F(CommandRulesTest, AlignmentAndNumberingReadTheCaretParagraph) {
  TypeBytes(pView, "text");
  // All sixteen pairs are tried: each button stays enabled, and only the one for the paragraph's
  // own alignment is checked, so setting one clears the others.
  for (int a = 0; a < 4; ++a) {
    e->SetParagraphAlignment(a);
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(1, Enabled([b](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateAlignment(u, b); }));
      EXPECT_EQ(a == b ? 1 : 0, Checked([b](const CViewCommandUpdates& x, CCmdUI* u) { x.UpdateAlignment(u, b); }))
          << "alignment " << a << " button " << b;
    }
  }
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateBulletsNumbering));
  EXPECT_EQ(1, Enabled(&CViewCommandUpdates::UpdateParagraph));
}

}  // namespace

namespace {

// The font and zoom hooks are called with no parent window and no script to click for them, so
// they must answer false by themselves. The former dialogs are put back at the end for the tests
// that follow.
TEST(EditorDialogs, InstalledAsTheEngineDialogsAndCancelUntilTheirDialogsExist) {
  CEngineDialogs* pOld = CEditorDialogs::Install();
  EXPECT_EQ(&CEditorDialogs::Instance(), GetEngineDialogs());
  CFontDescr font;
  EXPECT_FALSE(GetEngineDialogs()->RunFontDialog(nullptr, font));
  tagZoomValues zoom;
  EXPECT_FALSE(GetEngineDialogs()->RunZoomDialog(nullptr, zoom));
  SetEngineDialogs(pOld);
}

}  // namespace

}  // namespace viewcommandupdates_test
