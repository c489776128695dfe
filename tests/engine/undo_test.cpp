// The undo history: grouping, the 128-record bound, the redo tail, the replay guard, the
// empty record; and the records that need no area editing: fonts, paragraph formats, page
// setup, z-order, hyperlinks, object ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/macrochangefont.h"
#include "engine/macrochangepara.h"
#include "engine/macrochar.h"
#include "engine/macrodrawobject.h"
#include "engine/macroempty.h"
#include "engine/macromodifyselection.h"
#include "engine/macroobjectorder.h"
#include "engine/macropagesetup.h"
#include "engine/macrotexthyperlink.h"
#include "engine/undo.h"
#include "engine/undoreplaycontext.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"
#include "platform/core/exceptions.h"
#include "tests/support/engine/undo_testengine.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/model_invariants.h"

class CPelmora;

namespace undo_test {

namespace {

// A record that writes what happens to it into a shared log: "-n" undone (Remove of an
// addition), "+n" redone, "~n" destroyed, "!n" discarded.
struct tagLog {
  std::vector<std::string> entries;
  std::string Joined() const {
    std::string s;
    for (const std::string& e : entries) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

class CLogRecord : public CMacroBase {
 public:
  CLogRecord(tagLog* pLog, int nId, BYTE bGroupStart) : CMacroBase(nullptr, -1, MACRO_KIND_ADDED, bGroupStart), m_pLog(pLog), m_nId(nId) {}
  ~CLogRecord() override { m_pLog->entries.push_back("~" + std::to_string(m_nId)); }
  void OnDiscarded() override { m_pLog->entries.push_back("!" + std::to_string(m_nId)); }
  void Remove(CUndoReplayContext&) override {
    m_pLog->entries.push_back("-" + std::to_string(m_nId));
    if (m_pOnReplay) m_pOnReplay();
  }
  void Restore(CUndoReplayContext&) override {
    m_pLog->entries.push_back("+" + std::to_string(m_nId));
    if (m_pOnReplay) m_pOnReplay();
  }
  tagLog* m_pLog;
  int m_nId;
  void (*m_pOnReplay)() = nullptr;
};

void Push(CPelmora& engine, tagLog& log, int nId, BYTE bGroupStart = 1) {
  ASSERT_TRUE(engine.PushUndoRecord(new CLogRecord(&log, nId, bGroupStart)));
}

int RecordId(const CPelmora& engine, int i) { return static_cast<CLogRecord*>(engine.GetUndo().GetRecord(i))->m_nId; }

}  // namespace

// ---- The history ----

TEST(UndoHistory, UndoAndRedoActOnWholeGroups) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  Push(engine, log, 1);
  Push(engine, log, 2);
  Push(engine, log, 3, 0);
  Push(engine, log, 4, 0);
  Push(engine, log, 5);

  engine.UndoLastGroup();
  EXPECT_EQ(log.Joined(), "-5");
  EXPECT_EQ(engine.GetUndo().GetPosition(), 4);
  log.entries.clear();
  engine.UndoLastGroup();
  EXPECT_EQ(log.Joined(), "-4 -3 -2");  // newest first, down to the group start
  EXPECT_EQ(engine.GetUndo().GetPosition(), 1);
  log.entries.clear();
  engine.RedoNextGroup();
  EXPECT_EQ(log.Joined(), "+2 +3 +4");
  EXPECT_EQ(engine.GetUndo().GetPosition(), 4);
  log.entries.clear();
  engine.RedoNextGroup();
  EXPECT_EQ(log.Joined(), "+5");
  EXPECT_EQ(engine.GetUndo().GetPosition(), -1);
  log.entries.clear();
  engine.RedoNextGroup();  // nothing left to redo
  EXPECT_EQ(log.Joined(), "");
}

TEST(UndoHistory, UndoingEverythingStopsAtZeroAndRedoStartsAgainAtTheFirstGroup) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  engine.UndoLastGroup();  // empty history: nothing
  engine.RedoNextGroup();
  EXPECT_EQ(engine.GetUndo().GetPosition(), -1);
  Push(engine, log, 1);
  Push(engine, log, 2, 0);
  Push(engine, log, 3);
  engine.UndoLastGroup();
  engine.UndoLastGroup();
  EXPECT_EQ(engine.GetUndo().GetPosition(), 0);
  log.entries.clear();
  engine.UndoLastGroup();
  EXPECT_EQ(log.Joined(), "");
  EXPECT_EQ(engine.GetUndo().GetPosition(), 0);
  engine.RedoNextGroup();
  EXPECT_EQ(log.Joined(), "+1 +2");
  EXPECT_EQ(engine.GetUndo().GetPosition(), 2);
}

TEST(UndoHistory, AHistoryStartingWithAJoinedRecordUndoesItWithTheFirstGroup) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  Push(engine, log, 1, 0);  // e.g. a font change pushed into an empty history
  Push(engine, log, 2, 0);
  engine.UndoLastGroup();
  EXPECT_EQ(log.Joined(), "-2 -1");
  EXPECT_EQ(engine.GetUndo().GetPosition(), 0);
}

TEST(UndoHistory, After130ActionsTheFirstTwoCannotBeUndone) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  for (int i = 0; i < 130; ++i) Push(engine, log, i);
  ASSERT_EQ(engine.GetUndo().GetCount(), UNDO_HISTORY_LIMIT);
  EXPECT_EQ(log.Joined(), "~0 ~1");  // the two oldest were dropped (and freed) as they fell out
  EXPECT_EQ(RecordId(engine, 0), 2);
  log.entries.clear();
  for (int i = 0; i < 200; ++i) engine.UndoLastGroup();
  ASSERT_EQ(log.entries.size(), 128u);
  EXPECT_EQ(log.entries.front(), "-129");
  EXPECT_EQ(log.entries.back(), "-2");
}

TEST(UndoHistory, AFullHistoryDropsWholeGroupsOnly) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  // The oldest action has three records; 126 single actions follow: 129 records.
  Push(engine, log, 100);
  Push(engine, log, 101, 0);
  Push(engine, log, 102, 0);
  for (int i = 0; i < 126; ++i) Push(engine, log, i);
  // The whole first action went, not just its first record.
  EXPECT_EQ(log.Joined(), "~102 ~101 ~100");
  EXPECT_EQ(engine.GetUndo().GetCount(), 126);
  EXPECT_TRUE(static_cast<CMacroBase*>(engine.GetUndo().GetRecord(0))->IsGroupStart());

  // One action larger than the bound is kept whole while it is being pushed.
  tagLog bigLog;  // outlives the engine, whose records write into it
  undo_testing::CUndoTestEngine big;
  Push(big, bigLog, 0);
  for (int i = 1; i < 140; ++i) Push(big, bigLog, i, 0);
  EXPECT_EQ(big.GetUndo().GetCount(), 140);
  EXPECT_EQ(bigLog.Joined(), "");
  // The next action drops it as a whole.
  Push(big, bigLog, 1000);
  EXPECT_EQ(big.GetUndo().GetCount(), 1);
  EXPECT_EQ(bigLog.entries.size(), 140u);
}

TEST(UndoHistory, ANewActionAfterUndoDropsTheRedoTail) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  Push(engine, log, 1);
  Push(engine, log, 2);
  Push(engine, log, 3, 0);
  engine.UndoLastGroup();
  log.entries.clear();
  Push(engine, log, 4);
  EXPECT_EQ(log.Joined(), "~3 ~2");
  EXPECT_EQ(engine.GetUndo().GetPosition(), -1);
  ASSERT_EQ(engine.GetUndo().GetCount(), 2);
  EXPECT_EQ(RecordId(engine, 1), 4);
  log.entries.clear();
  engine.RedoNextGroup();
  EXPECT_EQ(log.Joined(), "");
}

TEST(UndoHistory, RecordsPushedDuringAReplayAreRefused) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  static tagLog* s_pLog;
  static CPelmora* s_pEngine;
  static BOOL s_bResult;
  s_pLog = &log;
  s_pEngine = &engine;
  s_bResult = TRUE;
  auto* pRecord = new CLogRecord(&log, 1, 1);
  // The record's replay runs area code that pushes a record of its own.
  pRecord->m_pOnReplay = []() {
    EXPECT_EQ(s_pEngine->GetUndo().IsReplaying(), 1);
    s_bResult = s_pEngine->PushUndoRecord(new CLogRecord(s_pLog, 99, 1));
  };
  ASSERT_TRUE(engine.PushUndoRecord(pRecord));
  engine.UndoLastGroup();
  EXPECT_FALSE(s_bResult);
  EXPECT_EQ(log.Joined(), "-1 !99 ~99");
  EXPECT_EQ(engine.GetUndo().GetCount(), 1);
  EXPECT_EQ(engine.GetUndo().GetPosition(), 0);
  EXPECT_EQ(engine.GetUndo().IsReplaying(), 0);
  // Requests of the areas are refused the same way.
  engine.GetUndo().SetReplaying(TRUE);
  tagUndoRequest request;
  request.nKind = UNDO_REQUEST_EMPTY;
  EXPECT_FALSE(engine.PushUndoRecord(request));
  engine.GetUndo().SetReplaying(FALSE);
  EXPECT_EQ(engine.GetUndo().GetCount(), 1);
}

TEST(UndoHistory, AThrowingRecordLeavesTheReplayFlagCleared) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  auto* pRecord = new CLogRecord(&log, 1, 1);
  pRecord->m_pOnReplay = []() { AfxThrowInvalidArgException(); };
  engine.PushUndoRecord(pRecord);
  try {
    engine.UndoLastGroup();
    ADD_FAILURE() << "the record's exception was swallowed";
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_EQ(engine.GetUndo().IsReplaying(), 0);
  Push(engine, log, 2);  // the history still takes records
  EXPECT_EQ(engine.GetUndo().GetCount(), 1);
}

TEST(UndoHistory, AnEmptyRecordClearsTheHistory) {
  tagLog log;
  undo_testing::CUndoTestEngine engine;
  Push(engine, log, 1);
  Push(engine, log, 2);
  engine.UndoLastGroup();
  log.entries.clear();
  EXPECT_TRUE(engine.PushUndoRecord(new CMacroEmpty));
  EXPECT_EQ(log.Joined(), "~2 ~1");
  EXPECT_EQ(engine.GetUndo().GetCount(), 0);
  EXPECT_EQ(engine.GetUndo().GetPosition(), -1);
  engine.UndoLastGroup();
  engine.RedoNextGroup();
  EXPECT_EQ(log.Joined(), "~2 ~1");

  // The areas' empty request (pushed by unrecorded changes such as a column change).
  Push(engine, log, 3);
  tagUndoRequest request;
  request.nKind = UNDO_REQUEST_EMPTY;
  EXPECT_TRUE(engine.PushUndoRecord(request));
  EXPECT_EQ(engine.GetUndo().GetCount(), 0);
}

// ---- Records of typing and deleting (through the areas' editing) ----

using undo_testing::CUndoTestEngine;
using undo_testing::FONT_BIG;
using undo_testing::FONT_PLAIN;

TEST(UndoTyping, TypingABThenUndoRemovesOnlyB) {
  CUndoTestEngine engine;
  engine.Type("ab");
  ASSERT_EQ(engine.Text(), "ab\r");
  ASSERT_EQ(engine.GetUndo().GetCount(), 2);
  EXPECT_TRUE(engine.GetUndo().GetRecord(0)->IsKindOf(RUNTIME_CLASS(CMacroChar)));
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Text(), "a\r");
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Text(), "\r");
  engine.RedoNextGroup();
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Text(), "ab\r");
  EXPECT_EQ(engine.m_nCaret, 2);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoTyping, AGbkCharacterIsOneRecordAndComesBackAsAPair) {
  CUndoTestEngine engine;
  const std::string zhong = "中";  // two GBK bytes
  engine.Type("x" + zhong);
  ASSERT_EQ(engine.GetUndo().GetCount(), 2);
  const std::string before = engine.Snapshot();
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Text(), "x\r");
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Snapshot(), before);
  EXPECT_EQ(engine.m_arrAttr[2], ATTR_TRAIL_BYTE);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoTyping, TypingOverASelectionUndoesInOneStep) {
  CUndoTestEngine engine;
  engine.Type("hello");
  const std::string typed = engine.Snapshot();
  engine.Select(1, 4);  // "ell" selected
  engine.Type("J");
  ASSERT_EQ(engine.Text(), "hJo\r");
  const std::string replaced = engine.Snapshot();
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), typed);
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Snapshot(), replaced);
  engine.UndoLastGroup();
  engine.UndoLastGroup();  // then the typing of "o"
  EXPECT_EQ(engine.Text(), "hell\r");
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoTyping, ADeletedCharacterComesBackInItsOwnFont) {
  // Typing font at the time of the undo, font of the deleted character, deleting key.
  struct Case {
    WORD nTypedFont;
    WORD nFontAtUndo;
    UINT nKey;
    LONG nCaret;
  } cases[] = {
      {FONT_BIG, FONT_PLAIN, CHAR_BACKSPACE, 2},
      {FONT_PLAIN, FONT_BIG, CHAR_DELETE, 1},
      {FONT_BIG, FONT_BIG, CHAR_DELETE, 0},
  };
  for (const Case& c : cases) {
    CUndoTestEngine engine;
    engine.GetTyping().SetTypingFont(c.nTypedFont);
    engine.Type("ab");
    const std::string typed = engine.Snapshot();
    engine.m_nCaret = c.nCaret;
    engine.Type(std::string(1, static_cast<char>(c.nKey)));
    ASSERT_EQ(engine.Text().size(), 2u) << c.nKey;
    engine.GetTyping().SetTypingFont(c.nFontAtUndo);
    engine.UndoLastGroup();
    EXPECT_EQ(engine.Snapshot(), typed) << c.nKey << " at " << c.nCaret;
  }
}

TEST(UndoTyping, AWaitingLeadByteDoesNotSpoilTheReplay) {
  CUndoTestEngine engine;
  engine.Type("ab");
  engine.Type(std::string(1, '\xD6'));  // a lead byte waiting for its trail
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Text(), "a\r");
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Text(), "ab\r");
  EXPECT_EQ(engine.GetTyping().GetPendingLeadByte(), 0);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoTyping, ALinkThatADeletionRemovedComesBackWithItsRange) {
  CUndoTestEngine engine;
  engine.Type("abcd");
  // One-character link on "b", and a longer one on "cd".
  engine.AddPathLink(1, 2, "b.svf");
  engine.AddPathLink(2, 4, "cd.svf");
  const std::string linked = engine.Snapshot();

  engine.m_nCaret = 1;
  engine.Type(std::string(1, static_cast<char>(CHAR_DELETE)));  // "b" and its link go
  ASSERT_EQ(engine.Text(), "acd\r");
  ASSERT_EQ(engine.GetHyperLinkCount(), 1);
  const std::string deleted = engine.Snapshot();
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), linked);
  // Redo takes the link out again, and only that one.
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Snapshot(), deleted);
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), linked);

  // The last character of the longer link.
  engine.m_nCaret = 4;
  engine.Type(std::string(1, static_cast<char>(CHAR_BACKSPACE)));
  ASSERT_EQ(engine.GetHyperLink(1)->m_nEnd, 3);
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), linked);
  EXPECT_MODEL_VALID(engine);
}

// ---- Drawing objects: who owns what ----

namespace {

// A floating point with a shape built on it, both in front of the body's text.
struct tagConstruction {
  geomtest::CTestPoint* pPoint;
  geomtest::CTestShape* pShape;
};

tagConstruction AddConstruction(CUndoTestEngine& engine) {
  tagConstruction c;
  c.pPoint = new geomtest::CTestPoint;
  c.pShape = new geomtest::CTestShape(geomtest::CTestShape::Rect(500, 300));
  engine.AddFloatingObject(c.pPoint);
  engine.AddFloatingObject(c.pShape);
  c.pPoint->LinkDependent(c.pShape);
  return c;
}

BOOL InFrontList(CUndoTestEngine& engine, CDrawObject* p) {
  for (int i = 0; i < engine.m_arrFrontObjects.GetSize(); ++i)
    if (engine.m_arrFrontObjects[i] == p) return TRUE;
  return FALSE;
}

void DeleteSelected(CUndoTestEngine& engine, CDrawObject* pObject) {
  engine.GetSelection().SetSelected(pObject);
  engine.SetCurrentArea(&engine);
  engine.OnChar(CHAR_DELETE);
}

}  // namespace

TEST(UndoObjects, UndoingADeletionBringsBackTheObjectWithItsDependents) {
  CUndoTestEngine engine;
  tagConstruction c = AddConstruction(engine);
  DeleteSelected(engine, c.pPoint);
  ASSERT_EQ(engine.GetUndo().GetCount(), 1);
  ASSERT_FALSE(InFrontList(engine, c.pPoint));
  ASSERT_FALSE(InFrontList(engine, c.pShape));
  auto* pRecord = static_cast<CMacroDrawObject*>(engine.GetUndo().GetRecord(0));
  EXPECT_EQ(pRecord->m_bOwns, 1);
  ASSERT_EQ(pRecord->m_arrDependents.GetSize(), 1);

  engine.UndoLastGroup();
  EXPECT_TRUE(InFrontList(engine, c.pPoint));
  EXPECT_TRUE(InFrontList(engine, c.pShape));
  EXPECT_TRUE(c.pPoint->HasDependent(c.pShape));
  EXPECT_EQ(pRecord->m_bOwns, 0);

  engine.RedoNextGroup();
  EXPECT_FALSE(InFrontList(engine, c.pPoint));
  EXPECT_FALSE(InFrontList(engine, c.pShape));
  EXPECT_EQ(pRecord->m_bOwns, 1);
  // The engine goes while the deletion stands: the record frees both, once (the sanitizer
  // reports a leak or a second free).
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoObjects, AnUndoneDeletionThatIsDroppedLeavesTheObjectsToTheDocument) {
  CUndoTestEngine engine;
  tagConstruction c = AddConstruction(engine);
  DeleteSelected(engine, c.pPoint);
  engine.UndoLastGroup();
  engine.Type("x");  // drops the redo tail: the objects are in the document again
  EXPECT_TRUE(InFrontList(engine, c.pPoint));
  EXPECT_TRUE(InFrontList(engine, c.pShape));
  EXPECT_MODEL_VALID(engine);
}

// Undoing an insertion while other objects are collected in a multi-selection takes out the
// inserted object, not the collection (which the Delete key would delete).
TEST(UndoObjects, UndoingAnInsertionLeavesCollectedObjectsAlone) {
  CUndoTestEngine engine;
  auto* pObject = new geomtest::CTestPoint;
  pObject->m_pParent = &engine;
  engine.AddFloatingObject(pObject);
  tagUndoRequest request;
  request.nKind = UNDO_REQUEST_DRAW_OBJECT;
  request.pArea = &engine;
  request.pObject = pObject;
  request.nFlag = 1;  // inserted
  ASSERT_TRUE(engine.PushUndoRecord(request));
  geomtest::CTestPoint* others[2];
  for (auto*& p : others) {
    p = new geomtest::CTestPoint;
    p->m_pParent = &engine;
    engine.AddFloatingObject(p);
  }
  engine.GetSelection().SetSelected(others[0]);
  ASSERT_EQ(1, engine.AddToMultiSelection(others[1], TRUE));
  engine.UndoLastGroup();
  EXPECT_FALSE(InFrontList(engine, pObject));
  EXPECT_TRUE(InFrontList(engine, others[0]));
  EXPECT_TRUE(InFrontList(engine, others[1]));
  EXPECT_EQ(static_cast<CMacroDrawObject*>(engine.GetUndo().GetRecord(0))->m_bOwns, 1);
  EXPECT_MODEL_VALID(engine);
}

// Undoing typing while objects are collected in a multi-selection takes out the typed
// character, not the collection (which the Delete key would take out of the document and of
// the history, its members with it, so that nothing frees them: the sanitizer reports them).
TEST(UndoObjects, UndoingTypingLeavesCollectedObjectsAlone) {
  CUndoTestEngine engine;
  engine.Type("ab");
  geomtest::CTestPoint* others[2];
  for (auto*& p : others) {
    p = new geomtest::CTestPoint;
    p->m_pParent = &engine;
    engine.AddFloatingObject(p);
  }
  engine.GetSelection().SetSelected(others[0]);
  ASSERT_EQ(1, engine.AddToMultiSelection(others[1], TRUE));
  engine.GetSelection().SetSelected(nullptr);
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Text(), "a\r");
  EXPECT_TRUE(InFrontList(engine, others[0]));
  EXPECT_TRUE(InFrontList(engine, others[1]));
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Text(), "ab\r");
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoObjects, AnInsertionIsUndoneByRemovingTheObjectAndFreedOnce) {
  // 0: the insertion stands when the engine goes (the document frees the object);
  // 1: it is undone and then dropped by a new action (the record frees it);
  // 2: it is undone when the engine goes (the record frees it).
  for (int nCase = 0; nCase < 3; ++nCase) {
    CUndoTestEngine engine;
    auto* pObject = new geomtest::CTestPoint;
    engine.AddFloatingObject(pObject);
    tagUndoRequest request;
    request.nKind = UNDO_REQUEST_DRAW_OBJECT;
    request.pArea = &engine;
    request.pObject = pObject;
    request.nFlag = 1;  // inserted
    ASSERT_TRUE(engine.PushUndoRecord(request));
    auto* pRecord = static_cast<CMacroDrawObject*>(engine.GetUndo().GetRecord(0));
    EXPECT_EQ(pRecord->m_nKind, MACRO_KIND_ADDED);
    EXPECT_EQ(pRecord->m_bOwns, 0);
    if (nCase == 0) continue;
    engine.UndoLastGroup();
    EXPECT_FALSE(InFrontList(engine, pObject));
    EXPECT_EQ(pRecord->m_bOwns, 1);
    if (nCase == 1) {
      engine.Type("y");
      EXPECT_EQ(engine.GetUndo().GetCount(), 1);
    }
  }
}

TEST(UndoObjects, ZOrderChangesAreTakenBackAndPutAgain) {
  CUndoTestEngine engine;
  geomtest::CTestPoint* p[3];
  for (auto*& q : p) {
    q = new geomtest::CTestPoint;
    engine.AddFloatingObject(q);
  }
  // The first object goes to the top.
  engine.m_arrFrontObjects.RemoveAt(0);
  engine.m_arrFrontObjects.Add(p[0]);
  engine.PushUndoRecord(new CMacroObjectOrder(p[0], 0, 2));
  engine.UndoLastGroup();
  EXPECT_EQ(engine.m_arrFrontObjects[0], p[0]);
  EXPECT_EQ(engine.m_arrFrontObjects[2], p[2]);
  engine.RedoNextGroup();
  EXPECT_EQ(engine.m_arrFrontObjects[2], p[0]);
  EXPECT_EQ(engine.m_arrFrontObjects[0], p[1]);
  EXPECT_MODEL_VALID(engine);
}

// ---- Formats, page setup, links ----

TEST(UndoFormats, ATypingFontChangeJoinsTheGroupBeforeIt) {
  CUndoTestEngine engine;
  engine.Type("a");
  engine.GetTyping().SetTypingFont(FONT_BIG);
  auto* pRecord = new CMacroChangeFont(&engine, FONT_PLAIN, FONT_BIG);
  EXPECT_FALSE(pRecord->IsGroupStart());
  engine.PushUndoRecord(pRecord);
  engine.Type("b");
  engine.UndoLastGroup();
  engine.UndoLastGroup();  // the font change goes with the "a" before it
  EXPECT_EQ(engine.Text(), "\r");
  EXPECT_EQ(engine.GetUndo().GetPosition(), 0);
  // Each application exchanges the two fonts: two return to the start.
  CMacroChangeFont record(&engine, FONT_PLAIN, FONT_BIG);
  engine.GetTyping().SetTypingFont(FONT_BIG);
  CUndoReplayContext context = engine.GetUndoReplayContext();
  record.Remove(context);
  EXPECT_EQ(engine.GetTyping().GetTypingFont(), FONT_PLAIN);
  record.Restore(context);
  EXPECT_EQ(engine.GetTyping().GetTypingFont(), FONT_BIG);
  record.Remove(context);
  EXPECT_EQ(engine.GetTyping().GetTypingFont(), FONT_PLAIN);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoFormats, AParagraphFormatChangeIsUndoneAndRedone) {
  CUndoTestEngine engine;
  engine.GetStyles().Paras().Add(new CParaDescr);
  engine.GetStyles().Paras()[1]->m_nLineSpacing = 600;
  engine.Type("one\rtwo\rthree");
  engine.m_nCaret = 5;  // in "two"
  const std::string plain = engine.Snapshot();
  engine.ApplyParaFormat(1, TRUE);
  const std::string formatted = engine.Snapshot();
  ASSERT_NE(formatted, plain);
  ASSERT_TRUE(engine.GetUndo().GetRecord(engine.GetUndo().GetCount() - 1)->IsKindOf(RUNTIME_CLASS(CMacroChangePara)));
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), plain);
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Snapshot(), formatted);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoFormats, UndoingAPageSetupBringsBackTheOldPaper) {
  CUndoTestEngine engine;
  tagPageSetup oldSetup;
  engine.GetPageSetup(oldSetup);
  tagPageSetup newSetup;
  newSetup.nPageWidth = 14800;
  newSetup.nPageHeight = 21000;
  newSetup.nLeftMargin = 1000;
  newSetup.nRightMargin = 1100;
  newSetup.nTopMargin = 1200;
  newSetup.nBottomMargin = 1300;
  newSetup.bMirrorMargins = 1;
  newSetup.bLandscape = 0;
  newSetup.nPaperCode = PAPER_USER_SIZE;
  engine.SetPageSetup(&newSetup);
  engine.PushUndoRecord(new CMacroPageSetup(newSetup, oldSetup));
  engine.UndoLastGroup();
  tagPageSetup now;
  engine.GetPageSetup(now);
  EXPECT_EQ(now.nPageWidth, oldSetup.nPageWidth);
  EXPECT_EQ(now.nLeftMargin, oldSetup.nLeftMargin);
  EXPECT_EQ(now.nBottomMargin, oldSetup.nBottomMargin);
  EXPECT_EQ(now.bMirrorMargins, 0);
  EXPECT_EQ(now.nPaperCode, PAPER_A4);
  engine.RedoNextGroup();
  engine.GetPageSetup(now);
  EXPECT_EQ(now.nPageWidth, 14800);
  EXPECT_EQ(now.nRightMargin, 1100);
  EXPECT_EQ(now.bMirrorMargins, 1);
  EXPECT_EQ(now.nPaperCode, PAPER_USER_SIZE);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoFormats, HyperlinkRecordsAddChangeAndRemoveTheirLinkOnly) {
  CUndoTestEngine engine;
  engine.Type("abcdef");
  engine.AddPathLink(0, 2, "other");
  const std::string before = engine.Snapshot();

  // Added: a link on "cd" at index 1.
  engine.AddPathLink(2, 4, "cd");
  engine.PushUndoRecord(new CMacroTextHyperLink(&engine, 2, MACRO_KIND_LINK_ADDED, 1, 1, HYPERLINK_PATH, 2, 4, "cd", ""));
  const std::string added = engine.Snapshot();
  // Changed: the record keeps the old values.
  engine.GetHyperLink(1)->m_strPath = "new";
  engine.PushUndoRecord(new CMacroTextHyperLink(&engine, 2, MACRO_KIND_CHANGED, 1, 1, HYPERLINK_PATH, 2, 4, "cd", ""));
  const std::string changed = engine.Snapshot();

  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), added);
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), before);
  engine.RedoNextGroup();
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Snapshot(), changed);

  // A record whose index lies outside the list does nothing.
  engine.PushUndoRecord(new CMacroTextHyperLink(&engine, 0, MACRO_KIND_LINK_ADDED, 1, 7, HYPERLINK_PATH, 0, 1, "x", ""));
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), changed);
  EXPECT_MODEL_VALID(engine);
}

TEST(UndoFormats, AFontChangeOfASelectionAcrossParagraphsIsUndoneExactly) {
  CUndoTestEngine engine;
  engine.GetStyles().Paras().Add(new CParaDescr);
  engine.GetStyles().Paras()[1]->m_nLineSpacing = 600;
  engine.Type("abcd\refgh\rij");
  engine.m_nCaret = 6;
  engine.ApplyParaFormat(1, TRUE);  // the second paragraph gets format 1
  const std::string before = engine.Snapshot();
  engine.Select(2, 8);
  auto* pRecord = new CMacroModifySelection(&engine, engine.m_nCaret, engine.GetTyping().GetEditAnchor(), 1);
  pRecord->SaveBefore();
  engine.ApplyFont(engine.GetFontDescr(FONT_BIG));
  pRecord->SaveAfter();
  engine.PushUndoRecord(pRecord);
  const std::string after = engine.Snapshot();
  ASSERT_NE(after, before);
  engine.UndoLastGroup();
  EXPECT_EQ(engine.Snapshot(), before);
  engine.RedoNextGroup();
  EXPECT_EQ(engine.Snapshot(), after);
  EXPECT_MODEL_VALID(engine);
}

}  // namespace undo_test
