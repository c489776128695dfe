// The engine facade: a null engine never reaches the engine, and the update rules on a real
// document engine.
#include <functional>
#include <string>
#include <vector>

#include "editor/editordialogs.h"
#include "editor_testapp.h"
#include "model/descriptors.h"
#include "engine/inserttables.h"
#include "engine/paint.h"
#include "model/chunk.h"
#include "model/geomcombo.h"
#include "model/hyperlink.h"
#include "model/paraarea.h"
#include "objects/geometry/picture.h"

namespace enginefacade_test {

using namespace editortest;
namespace {

using UpdateFn = std::function<void(CPelmora*, CCmdUI*)>;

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

TEST(EngineFacadeNull, UpdatesDisableAndUncheckWhileFlagOnlyUpdatesFollowTheirFlags) {
  FlagGuard guard;
  // Updates that read the engine: disabled, and unchecked where they set a check mark.
  struct Row {
    const char* name;
    UpdateFn fn;
    bool checks;
  };
  const std::vector<Row> reading = {
      {"copy", PelmoraUpdateCopy, false},
      {"cut", PelmoraUpdateCut, false},
      {"undo", PelmoraUpdateUndo, false},
      {"redo", PelmoraUpdateRedo, false},
      {"font", PelmoraUpdateFont, false},
      {"bold", [](CPelmora* e, CCmdUI* c) { PelmoraUpdateCharFormat(e, c, 3); }, true},
      {"italic", [](CPelmora* e, CCmdUI* c) { PelmoraUpdateCharFormat(e, c, 4); }, true},
      {"underline", [](CPelmora* e, CCmdUI* c) { PelmoraUpdateCharFormat(e, c, 5); }, true},
      {"paragraph", PelmoraUpdateParagraph, false},
      {"align left", [](CPelmora* e, CCmdUI* c) { PelmoraUpdateAlignment(e, c, 0); }, true},
      {"align justify", [](CPelmora* e, CCmdUI* c) { PelmoraUpdateAlignment(e, c, 3); }, true},
      {"bullets", PelmoraUpdateBulletsNumbering, false},
      {"object properties", PelmoraUpdateObjectProperties, false},
      {"object order", PelmoraUpdateObjectOrder, false},
      {"rotate", PelmoraUpdateRotate, true},
      {"group", PelmoraUpdateGroup, false},
      {"ungroup", PelmoraUpdateUngroup, false},
      {"distribute", PelmoraUpdateDistribute, false},
      {"array copy", PelmoraUpdateArrayCopy, false},
      {"array copy on line", PelmoraUpdateArrayCopyOnLine, false},
      {"connect key points", PelmoraUpdateConnectKeyPoints, false},
      {"save object group", PelmoraUpdateSaveObjectGroup, false},
      {"transform picture", PelmoraUpdateTransformPicture, false},
      {"transfer arrow", PelmoraUpdateElectronTransferArrow, false},
      {"construction", PelmoraUpdateConstruction, false},
      {"add to selection", PelmoraUpdateAddToSelection, true},
      {"remove from selection", PelmoraUpdateRemoveFromSelection, true},
      {"select next", PelmoraUpdateSelectNextObject, false},
      {"pick point", PelmoraUpdatePickPointMode, true},
      {"move", PelmoraUpdateMoveMode, true},
      {"horizontal move", PelmoraUpdateHorzMoveMode, true},
      {"vertical move", PelmoraUpdateVertMoveMode, true},
  };
  g_nMultiSelectMode = MULTI_SELECT_ADD;
  g_nMoveMode = MOVE_MODE_MOVE;
  for (const Row& row : reading) {
    CRecordingCmdUI ui(1);
    row.fn(nullptr, &ui);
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
      {"math mode", PelmoraUpdateMathMode, false},       {"math indicator", PelmoraUpdateMathIndicator, true},
      {"key-point join", PelmoraUpdateKeyPointJoin, false}, {"hot join", PelmoraUpdateHotJoin, false},
      {"continuous draw", PelmoraUpdateContinuousDraw, false}, {"ctrl pick", PelmoraUpdateCtrlObjectPick, false},
      {"paragraph marks", PelmoraUpdateParagraphMarks, false}, {"horizontal ruler", PelmoraUpdateHorzRuler, false},
      {"vertical ruler", PelmoraUpdateVertRuler, false},
  };
  for (BOOL b : {TRUE, FALSE}) {
    SetAllFlags(b);
    for (const FlagRow& row : flags) {
      CRecordingCmdUI ui(1);
      row.fn(nullptr, &ui);
      if (row.enables) {
        EXPECT_EQ(b ? 1 : 0, ui.enabled) << row.name;
      } else {
        EXPECT_EQ(b ? 1 : 0, ui.checked) << row.name;
        EXPECT_EQ(-1, ui.enabled) << row.name << ": a flag-only update leaves the enabled state alone";
      }
    }
  }
}

TEST(EngineFacadeNull, CommandsAndResultsNeverReachTheEngine) {
  FlagGuard guard;
  SetAllFlags(FALSE);
  const int nMoveMode = g_nMoveMode;
  const int nMultiMode = g_nMultiSelectMode;
  // Every command with a null engine: nothing happens (the sanitizers catch a reach).
  const std::vector<std::function<void(CPelmora*)>> commands = {
      PelmoraCopy, PelmoraCut, PelmoraDelete, PelmoraPaste, PelmoraUndo, PelmoraRedo, PelmoraSelectAll,
      PelmoraFind, PelmoraReplace, PelmoraFindNext, PelmoraScreenshot, PelmoraFontDialog,
      [](CPelmora* e) { PelmoraApplyCharFormat(e, 3, nullptr, 0, 0xFF000000, 0, 0); }, PelmoraApplyStyleCombo,
      PelmoraParagraphDialog, [](CPelmora* e) { PelmoraSetParagraphAlignment(e, 1); }, PelmoraBulletsNumbering,
      PelmoraHeadingNumbering, PelmoraTableOfContents, PelmoraColumns, PelmoraInsertPageNumber,
      PelmoraInsertPageBreak, PelmoraMathMode, PelmoraPageSetup, PelmoraInsertTable,
      [](CPelmora* e) { PelmoraInsertTableRows(e, TRUE); }, [](CPelmora* e) { PelmoraInsertTableColumn(e, FALSE); },
      PelmoraDeleteTableRows, PelmoraDeleteTableColumns, PelmoraMergeCells, PelmoraSplitCells, PelmoraBiasHead,
      PelmoraTableProperties, PelmoraCellFormula, PelmoraDropTableSelection, PelmoraTableNoOp,
      PelmoraObjectProperties, PelmoraTextWrap, PelmoraInFrontOfText, PelmoraBehindText,
      [](CPelmora* e) { PelmoraObjectOrder(e, 1); }, PelmoraRotate, PelmoraGroup, PelmoraUngroup,
      PelmoraDistributeHorizontally, PelmoraDistributeVertically, PelmoraAlignLeft, PelmoraAlignHorzCenter,
      PelmoraAlignRight, PelmoraAlignTop, PelmoraAlignVertCenter, PelmoraAlignBottom, PelmoraArrayCopyRect,
      PelmoraArrayCopyLine, PelmoraArrayCopyRectFrame, PelmoraArrayCopyCircle, PelmoraArrayCopyOnLine,
      PelmoraConnectKeyPoints, PelmoraSaveObjectGroup, PelmoraInsertObjectGroupFile,
      [](CPelmora* e) { PelmoraInsertResource(e, -1); }, PelmoraSaveAsPicture,
      [](CPelmora* e) { PelmoraTransformPicture(e, 4); }, PelmoraHyperlink, PelmoraElectronTransferArrow,
      PelmoraDrawingOptions, [](CPelmora* e) { PelmoraInsertPaletteObject(e, 36001); },
      [](CPelmora* e) { PelmoraInsertSymbol(e, 37000); }, [](CPelmora* e) { PelmoraConstruction(e, 40001); },
      PelmoraRubberBandSelect, PelmoraAddToSelection, PelmoraRemoveFromSelection, PelmoraSelectNextObject,
      PelmoraPickPointMode, PelmoraMoveMode, PelmoraHorzMoveMode, PelmoraVertMoveMode, PelmoraKeyPointJoin,
      PelmoraHotJoin, PelmoraContinuousDraw, PelmoraCtrlObjectPick, PelmoraParagraphMarks, PelmoraHorzRuler,
      PelmoraVertRuler, PelmoraZoomDialog, [](CPelmora* e) { PelmoraSetZoom(e, 150); }, PelmoraAutoPinyin,
      PelmoraHanziToPinyin, PelmoraStrokeOrderDialog, PelmoraSlideTransition, PelmoraSaveAsWebPage,
      PelmoraSaveAsRtf, PelmoraBeginInsertObject, PelmoraGoTo, PelmoraPaint, PelmoraRecalcLayout,
      PelmoraMoveCaretOffTable, PelmoraInitNewDocument, PelmoraClearText, PelmoraUpdateCaret,
      [](CPelmora* e) { PelmoraChar(e, 'a'); }, [](CPelmora* e) { PelmoraKeyDown(e, VK_LEFT); },
      [](CPelmora* e) { PelmoraLButtonDown(e, 0, 10, 10); }, [](CPelmora* e) { PelmoraLButtonUp(e, 0, 10, 10); },
      [](CPelmora* e) { PelmoraLButtonDblClk(e, 0, 10, 10); }, [](CPelmora* e) { PelmoraRButtonDown(e, 0, 1, 1); },
      [](CPelmora* e) { PelmoraRButtonDblClk(e, 0, 1, 1); }, [](CPelmora* e) { PelmoraMouseMove(e, 0, 1, 1); },
      [](CPelmora* e) { PelmoraMouseWheel(e, 0, 120, 1, 1); }, [](CPelmora* e) { PelmoraHScroll(e, SB_LINEDOWN, 0); },
      [](CPelmora* e) { PelmoraVScroll(e, SB_LINEDOWN, 0); }, [](CPelmora* e) { PelmoraTimer(e, 101); },
      [](CPelmora* e) { PelmoraContextMenu(e, nullptr, 1, 1); }, [](CPelmora* e) { PelmoraDraw(e, nullptr, nullptr); },
      [](CPelmora* e) { PelmoraSetOwnerWindow(e, nullptr); }, [](CPelmora* e) { PelmoraSetClientRect(e, 0, 0, 1, 1); },
      [](CPelmora* e) { PelmoraBeginPrinting(e, nullptr, nullptr); },
  };
  for (const auto& fn : commands) fn(nullptr);
  // The toggles of process-wide modes are engine commands too.
  EXPECT_EQ(nMoveMode, g_nMoveMode);
  EXPECT_EQ(nMultiMode, g_nMultiSelectMode);
  EXPECT_FALSE(g_bHotJoin);
  EXPECT_FALSE(g_bShowParagraphMarks);

  // Functions with a result answer false.
  EXPECT_FALSE(PelmoraOpenDocument(nullptr, "/tmp/x.svf"));
  EXPECT_FALSE(PelmoraSaveDocument(nullptr, "/tmp/x.svf"));
  EXPECT_FALSE(PelmoraImportRtf(nullptr, "{\\rtf1}"));
  EXPECT_FALSE(PelmoraSetCursor(nullptr, nullptr, HTCLIENT, WM_MOUSEMOVE));
  EXPECT_FALSE(PelmoraPreparePrinting(nullptr, nullptr));
  EXPECT_FALSE(PelmoraIsWaitingForPick(nullptr));
  EXPECT_EQ(nullptr, PelmoraGetBufferDC(nullptr));
  EXPECT_FALSE(PelmoraSelectionHasHanzi(nullptr));
  EXPECT_FALSE(PelmoraCanHyperlink(nullptr));
  PelmoraDeleteEngine(nullptr);
}

TEST(EngineFacade, ApplicationValuesComeFromTheEngineSetUp) {
  EXPECT_STREQ("SOFTWARE\\Sorvanta\\Sorvanta Tolvex", PelmoraGetRegistryKey());
  EXPECT_STREQ("_d", PelmoraGetRegistrySuffix());
  g_bUnknownContent = 1;
  PelmoraClearUnknownContent();
  EXPECT_EQ(0, g_bUnknownContent);
  g_pFindResultEngine = new CDialogPelmora;
  EXPECT_EQ(1, PelmoraExit());
  EXPECT_EQ(nullptr, g_pFindResultEngine);
}

// ---- Rules on a real engine ----

class FacadeRulesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    pDoc = NewDocument();
    ASSERT_NE(nullptr, pDoc);
    pView = ViewOf(pDoc);
    e = pDoc->m_pEngine;
    ASSERT_NE(nullptr, e);
  }
  int Enabled(const UpdateFn& fn) {
    CRecordingCmdUI ui(1);
    fn(e, &ui);
    return ui.enabled;
  }
  int Checked(const UpdateFn& fn) {
    CRecordingCmdUI ui(1);
    fn(e, &ui);
    return ui.checked;
  }
  // A picture floating in the body at (x, y).
  CDrawObject_Geometry_Picture* AddPicture(int x, int y) {
    auto* p = new CDrawObject_Geometry_Picture(4, 1000, 800);
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    p->m_pParent = e;
    e->AddFloatingObject(p);
    e->AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    return p;
  }
  void Select(LONG nAnchor, LONG nCaret) {
    e->GetTyping().SetEditAnchor(nAnchor);
    e->m_nCaret = nCaret;
  }

  CPelmoraProgDoc* pDoc = nullptr;
  CPelmoraProgView* pView = nullptr;
  CPelmora* e = nullptr;
};

TEST_F(FacadeRulesTest, UndoAndRedoFollowTheHistoryIndex) {
  EXPECT_EQ(0, Enabled(PelmoraUpdateUndo)) << "fresh document";
  EXPECT_EQ(0, Enabled(PelmoraUpdateRedo));
  TypeBytes(pView, "ab");
  EXPECT_EQ(1, Enabled(PelmoraUpdateUndo));
  EXPECT_EQ(0, Enabled(PelmoraUpdateRedo));
  while (e->m_nUndoPos != 0) {
    const LONG nBefore = e->m_nUndoPos;
    PelmoraUndo(e);
    ASSERT_NE(nBefore, e->m_nUndoPos);
    EXPECT_EQ(1, Enabled(PelmoraUpdateRedo)) << "index " << e->m_nUndoPos;
  }
  EXPECT_EQ(0, Enabled(PelmoraUpdateUndo)) << "everything undone";
  PelmoraRedo(e);
  EXPECT_EQ(1, Enabled(PelmoraUpdateUndo));
  EXPECT_EQ(e->m_nUndoPos >= 0 ? 1 : 0, Enabled(PelmoraUpdateRedo));
}

TEST_F(FacadeRulesTest, GroupAlignAndDistributeNeedTheirMemberCounts) {
  auto* a = AddPicture(1000, 3000);
  auto* b = AddPicture(4000, 3000);
  auto* c = AddPicture(7000, 3000);
  e->SetSelectedObject(a);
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
    EXPECT_EQ(cases[i].group, Enabled(PelmoraUpdateGroup)) << n << " members";
    EXPECT_EQ(cases[i].distribute, Enabled(PelmoraUpdateDistribute)) << n << " members";
    EXPECT_EQ(cases[i].members > 1 ? 1 : 0, Enabled(PelmoraUpdateRemoveFromSelection)) << n << " members";
  }
  // A picture selected alone: the picture commands and the copy of a free geometry object.
  e->ClearMultiSelection();
  e->SetSelectedObject(b);
  EXPECT_EQ(1, Enabled(PelmoraUpdateTransformPicture));
  EXPECT_EQ(1, Enabled(PelmoraUpdateCopy));
  EXPECT_EQ(1, Enabled(PelmoraUpdateCut));
  EXPECT_EQ(1, Enabled(PelmoraUpdateSelectNextObject));
  EXPECT_EQ(1, Enabled(PelmoraUpdateArrayCopy));
  EXPECT_EQ(0, Enabled(PelmoraUpdateSaveObjectGroup));
  EXPECT_EQ(0, Enabled(PelmoraUpdateParagraph));
  EXPECT_EQ(0, Enabled(PelmoraUpdateFont));
  // Character formats and alignments are off (and unchecked) while an object is selected.
  EXPECT_EQ(0, Enabled([](CPelmora* x, CCmdUI* u) { PelmoraUpdateCharFormat(x, u, 3); }));
  EXPECT_EQ(0, Checked([](CPelmora* x, CCmdUI* u) { PelmoraUpdateAlignment(x, u, 0); }));
  EXPECT_TRUE(PelmoraCanHyperlink(e)) << "a selected geometry object takes a link";
  e->DeselectObject();
}

TEST_F(FacadeRulesTest, PinyinNeedsAHanziInTheSelection) {
  struct Case {
    const char* name;
    std::string gbk;  // typed into the empty body
    LONG end;         // the selection [0, end)
    bool hanzi;
  };
  const Case cases[] = {
      {"ASCII", "abc 123", 7, false},
      {"GBK symbols", "\xA3\xAC\xA1\xA3\xA2\xD9", 6, false},  // full-width comma, full stop, circled one
      {"one hanzi among symbols", "\xA3\xAC\xD6\xD0x", 5, true},
      {"a hanzi whose trail byte lies outside", "a\xD6\xD0", 2, false},
  };
  for (const Case& c : cases) {
    PelmoraSelectAll(e);
    PelmoraDelete(e);
    TypeBytes(pView, c.gbk);
    ASSERT_EQ(c.gbk + "\r", std::string((LPCSTR)e->m_strText)) << c.name;
    Select(0, c.end);
    EXPECT_EQ(c.hanzi, (bool)PelmoraSelectionHasHanzi(e)) << c.name;
    EXPECT_EQ(c.hanzi ? 1 : 0, Enabled(PelmoraUpdatePinyin)) << c.name;
    Select(c.end, 0);
    EXPECT_EQ(c.hanzi, (bool)PelmoraSelectionHasHanzi(e)) << c.name << ", selected backwards";
  }
  // Objects only: an inline picture selected alone.
  PelmoraSelectAll(e);
  PelmoraDelete(e);
  auto* p = new CDrawObject_Geometry_Picture(4, 500, 400);
  p->m_nLayoutMode = LAYOUT_INLINE;
  ASSERT_TRUE(InsertObjectAtCaret(e, p));
  e->DeselectObject();
  Select(0, 1);
  EXPECT_GE(e->m_arrAttr[0], ATTR_OBJECT);
  EXPECT_FALSE(PelmoraSelectionHasHanzi(e)) << "objects only";
  EXPECT_EQ(0, Enabled(PelmoraUpdatePinyin)) << "objects only";
}

TEST_F(FacadeRulesTest, HyperlinkIsRefusedOverTheProtectedRange) {
  TypeBytes(pView, "abcdefgh");
  // Without a selection: only inside a text link.
  Select(-1, 2);
  EXPECT_FALSE(PelmoraCanHyperlink(e));
  auto* pLink = new tagHyperLink;
  pLink->m_nType = 1;
  pLink->m_nStart = 1;
  pLink->m_nEnd = 3;
  e->AddHyperLink(pLink);
  EXPECT_TRUE(PelmoraCanHyperlink(e));
  Select(-1, 3);
  EXPECT_FALSE(PelmoraCanHyperlink(e)) << "the link's end is outside it";
  // A selection of text: allowed, unless it touches the protected range.
  Select(0, 4);
  EXPECT_TRUE(PelmoraCanHyperlink(e));
  e->GetTyping().SetProtectedRange(3, 6);
  EXPECT_FALSE(PelmoraCanHyperlink(e));
  Select(6, 8);
  EXPECT_TRUE(PelmoraCanHyperlink(e)) << "after the protected range";
  Select(0, 3);
  EXPECT_FALSE(PelmoraCanHyperlink(e)) << "the upper bound on the range's start touches it";
  e->GetTyping().SetProtectedRange(-1, -1);
  EXPECT_EQ(1, Enabled(PelmoraUpdateHyperlink)) << "the command follows the rule";
  e->GetTyping().SetProtectedRange(3, 6);
  EXPECT_EQ(0, Enabled(PelmoraUpdateHyperlink));
  e->GetTyping().SetProtectedRange(-1, -1);
}

TEST_F(FacadeRulesTest, CharacterFormatChecksReadTheFontAtTheSelection) {
  auto bold = [](CPelmora* x, CCmdUI* u) { PelmoraUpdateCharFormat(x, u, 3); };
  auto italic = [](CPelmora* x, CCmdUI* u) { PelmoraUpdateCharFormat(x, u, 4); };
  auto underline = [](CPelmora* x, CCmdUI* u) { PelmoraUpdateCharFormat(x, u, 5); };
  TypeBytes(pView, "ab");
  // Typing font, no selection.
  EXPECT_EQ(1, Enabled(bold));
  EXPECT_EQ(0, Checked(bold));
  PelmoraApplyCharFormat(e, 3, nullptr, 0, 0xFF000000, 0, 0);
  EXPECT_EQ(1, Checked(bold)) << "the typing font became bold";
  TypeBytes(pView, "cd");
  PelmoraApplyCharFormat(e, 3, nullptr, 0, 0xFF000000, 0, 0);
  PelmoraApplyCharFormat(e, 4, nullptr, 0, 0xFF000000, 0, 0);
  TypeBytes(pView, "ef");
  // Selections: the font at the selection's start.
  struct Case {
    LONG anchor, caret;
    int bold, italic;
  };
  const Case cases[] = {{0, 2, 0, 0}, {2, 4, 1, 0}, {6, 4, 0, 1}, {3, 6, 1, 0}};
  for (const Case& c : cases) {
    Select(c.anchor, c.caret);
    EXPECT_EQ(c.bold, Checked(bold)) << c.anchor << ".." << c.caret;
    EXPECT_EQ(c.italic, Checked(italic)) << c.anchor << ".." << c.caret;
    EXPECT_EQ(0, Checked(underline));
  }
}

TEST_F(FacadeRulesTest, AlignmentAndNumberingReadTheCaretParagraph) {
  TypeBytes(pView, "text");
  for (int a = 0; a < 4; ++a) {
    PelmoraSetParagraphAlignment(e, a);
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(1, Enabled([b](CPelmora* x, CCmdUI* u) { PelmoraUpdateAlignment(x, u, b); }));
      EXPECT_EQ(a == b ? 1 : 0, Checked([b](CPelmora* x, CCmdUI* u) { PelmoraUpdateAlignment(x, u, b); }))
          << "alignment " << a << " button " << b;
    }
  }
  EXPECT_EQ(1, Enabled(PelmoraUpdateBulletsNumbering));
  EXPECT_EQ(1, Enabled(PelmoraUpdateParagraph));
}

}  // namespace

namespace {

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

}  // namespace enginefacade_test
