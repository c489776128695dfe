// Seeded random editing with objects that hold areas of their own: fractions and tables go
// into the text, typing goes into their slots and cells as often as into the body, ranges
// holding them are deleted or typed over, and undo and redo run in between. A range
// deletion frees the objects in it and undoing it brings back copies, so this is where
// records could outlive what they name. After every step the model keeps its rules; every
// undo that the history ran whole gives back the content before its action, and every redo
// the content after it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/undo.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/engine/undo_testengine.h"
#include "tests/support/model/model_invariants.h"

namespace undo_random_objects_test {

namespace {

using undo_testing::CUndoTestEngine;

constexpr UINT CMD_FRACTION = 36001;

class CObjectEditor {
 public:
  explicit CObjectEditor(unsigned nSeed) : m_random(nSeed) {
    m_dialogs.insertTable = [this](int& nColumns, int& nRows) {
      nColumns = 1 + Pick(3);
      nRows = 1 + Pick(2);
      return TRUE;
    };
    m_engine.Type("ab cd");
    m_states.push_back(State());
  }

  // The document's content: the text, attribute words and paragraph runs of the body, and the
  // text and attribute words of every object area in it, objects named by their class in
  // text order. (Where lines and objects stand is the layout's business, and which index an
  // object has in its area's list is the area's own; undo brings back what was there.)
  static std::string Content(const CPaibanArea* pArea) {
    std::string s = std::string(pArea->m_strText.str()) + ":";
    for (int i = 0; i < pArea->m_arrAttr.GetSize(); ++i) {
      const CDrawObject* pObject = pArea->GetObjectAt(i);
      s += pObject != nullptr ? pObject->GetRuntimeClass()->m_lpszClassName : std::to_string(pArea->m_arrAttr[i]);
      s += ",";
    }
    return s;
  }
  std::string State() const {
    std::string s = Content(&m_engine) + "|runs";
    for (int i = 0; i < m_engine.m_arrRunFormat.GetSize(); ++i)
      s += " " + std::to_string(m_engine.m_arrRunFormat[i]) + "@" + std::to_string(m_engine.m_arrRunEnd[i]);
    std::vector<CPaibanArea*> areas;
    CollectAreas(const_cast<CUndoTestEngine*>(&m_engine), areas);
    for (const CPaibanArea* pArea : areas) s += "|" + Content(pArea);
    return s;
  }

  int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

  LONG CharStart(CPaibanArea* pArea, LONG nPos) {
    while (nPos > 0 && pArea->IsTrailByte(nPos)) --nPos;
    return nPos;
  }

  // Every area of the objects in the body's text (slots of fractions, cells of table rows,
  // and the areas inside those).
  static void CollectAreas(CPaibanArea* pArea, std::vector<CPaibanArea*>& areas) {
    for (int p = 0; p < pArea->GetTextLength(); ++p) {
      CDrawObject* pObject = pArea->GetObjectAt(p);
      if (pObject == nullptr) continue;
      for (int k = 0; k < 64; ++k) {
        CPaibanArea* pChild = pObject->GetChildArea(k);
        if (pChild == nullptr) break;
        areas.push_back(pChild);
        CollectAreas(pChild, areas);
      }
    }
  }

  std::string RandomCharacter() {
    switch (Pick(6)) {
      case 0:
        return "中";
      case 1:
        return "\r";
      default:
        return std::string(1, static_cast<char>('a' + Pick(26)));
    }
  }

  // One user action; returns a label for failure messages.
  std::string Act() {
    m_engine.ClearTableSelection();
    m_engine.Select(-1, CharStart(&m_engine, Pick(m_engine.GetTextLength())));
    m_engine.GetSelection().SetSelected(nullptr);
    switch (Pick(8)) {
      case 0:
        OnInsertPaletteObject(&m_engine, CMD_FRACTION);
        return "fraction";
      case 1:
        m_engine.OnInsertTable();
        return "table";
      case 2:
      case 3: {
        std::vector<CPaibanArea*> areas;
        CollectAreas(&m_engine, areas);
        if (areas.empty()) return "no object areas";
        CPaibanArea* pArea = areas[static_cast<size_t>(Pick(static_cast<int>(areas.size())))];
        m_engine.SetCurrentArea(pArea);
        pArea->m_nCaret = CharStart(pArea, Pick(pArea->GetTextLength()));
        m_engine.Type(Pick(4) == 0 ? std::string(1, static_cast<char>(CHAR_BACKSPACE)) : RandomCharacter());
        return "type in an object's area";
      }
      case 4:
      case 5: {
        const LONG a = CharStart(&m_engine, Pick(m_engine.GetTextLength()));
        const LONG b = CharStart(&m_engine, Pick(m_engine.GetTextLength()));
        m_engine.Select(a, b);
        m_engine.Type(Pick(2) ? RandomCharacter() : std::string(1, static_cast<char>(CHAR_DELETE)));
        return "over a range";
      }
      default:
        m_engine.Type(RandomCharacter());
        return "type";
    }
  }

  // What the history holds: its records and how far it is undone. A replay that had to give
  // up records changes it beyond the group it replayed.
  struct History {
    int nCount;
    LONG nPosition;
  };
  History Now() const { return {m_engine.GetUndo().GetCount(), m_engine.GetUndo().GetPosition()}; }
  const CObject* Newest() const {
    const int n = m_engine.GetUndo().GetCount();
    return n > 0 ? m_engine.GetUndo().GetRecord(n - 1) : nullptr;
  }

  void Step(int nStep) {
    const int nDice = Pick(10);
    const History before = Now();
    if (nDice < 2 && before.nCount > 0 && before.nPosition != 0 && m_nCurrent > 0) {
      m_engine.UndoLastGroup();
      ASSERT_MODEL_VALID(m_engine) << "undo of " << m_labels[m_nCurrent] << " at step " << nStep;
      if (Now().nCount != before.nCount) return Forget();
      --m_nCurrent;
      ASSERT_EQ(State(), m_states[m_nCurrent]) << "undo of " << m_labels[m_nCurrent + 1] << " at step " << nStep;
      return;
    }
    if (nDice == 2 && before.nPosition >= 0 && m_nCurrent + 1 < static_cast<int>(m_states.size())) {
      m_engine.RedoNextGroup();
      ASSERT_MODEL_VALID(m_engine) << "redo of " << m_labels[m_nCurrent + 1] << " at step " << nStep;
      if (Now().nCount != before.nCount) return Forget();
      ++m_nCurrent;
      ASSERT_EQ(State(), m_states[m_nCurrent]) << "redo of " << m_labels[m_nCurrent] << " at step " << nStep;
      return;
    }
    // The newest record the action keeps (a new action drops the undone ones).
    const int nKept = before.nPosition >= 0 ? static_cast<int>(before.nPosition) : before.nCount;
    const CObject* pNewestKept = nKept > 0 ? m_engine.GetUndo().GetRecord(nKept - 1) : nullptr;
    const CObject* pNewest = Newest();
    const std::string label = Act();
    ASSERT_MODEL_VALID(m_engine) << label << " at step " << nStep;
    const History after = Now();
    // Nothing recorded. (A full history drops its oldest group for each new one, so its
    // size alone does not tell.)
    if (after.nPosition == before.nPosition && Newest() == pNewest) return;
    int nFirstNew = 0;
    if (pNewestKept != nullptr) {
      nFirstNew = -1;
      for (int i = 0; i < after.nCount; ++i)
        if (m_engine.GetUndo().GetRecord(i) == pNewestKept) nFirstNew = i + 1;
      // The history was emptied before the action's record went in.
      if (nFirstNew < 0) return Forget();
    }
    int nGroups = 0;
    for (int i = nFirstNew; i < after.nCount; ++i)
      if (m_engine.GetUndo().GetRecord(i)->IsGroupStart()) ++nGroups;
    // An action that joined the group before it, or recorded more than one step, leaves
    // states the list does not know.
    if (nGroups != 1 || !m_engine.GetUndo().GetRecord(nFirstNew)->IsGroupStart()) return Forget();
    m_states.resize(static_cast<size_t>(m_nCurrent) + 1);
    m_labels.resize(static_cast<size_t>(m_nCurrent) + 1);
    m_states.push_back(State());
    m_labels.push_back(label);
    ++m_nCurrent;
  }

  // The history gave up records: the states known so far no longer match its groups. The
  // document as it is starts them again, with nothing to redo known.
  void Forget() {
    m_states.assign(1, State());
    m_labels.assign(1, "start");
    m_nCurrent = 0;
  }

  enginetest::ScriptedDialogs m_dialogs;
  CUndoTestEngine m_engine;
  std::mt19937 m_random;
  std::vector<std::string> m_states;  // m_states[k]: the document after action k
  std::vector<std::string> m_labels{"start"};
  int m_nCurrent = 0;
};

}  // namespace

TEST(UndoRandomObjects, TypingInSlotsAndCellsUndoesAndRedoesThroughDeletionsOfTheirObjects) {
  for (unsigned nSeed = 1; nSeed <= 12; ++nSeed) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    CObjectEditor editor(nSeed);
    for (int i = 0; i < 600 && !::testing::Test::HasFatalFailure(); ++i) editor.Step(i);
    if (::testing::Test::HasFatalFailure()) return;
    // Everything the history holds undone and redone again, whatever it had to give up.
    const int nGroups = editor.m_engine.GetUndo().GetCount();
    for (int i = 0; i < nGroups; ++i) editor.m_engine.UndoLastGroup();
    EXPECT_MODEL_VALID(editor.m_engine);
    for (int i = 0; i < nGroups; ++i) editor.m_engine.RedoNextGroup();
    EXPECT_MODEL_VALID(editor.m_engine);
    enginetest::ExpectReopensIdentical(editor.m_engine, "undo_random_objects");
  }
}

}  // namespace undo_random_objects_test
