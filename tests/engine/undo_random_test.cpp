// Seeded random editing: typing (single bytes, GBK pairs, paragraph ends), deleting (Backspace,
// Delete, selections), typing over selections, paragraph formats, fonts of selections and
// inserted text blocks, interleaved with undo and redo. (Floating objects are left out: the
// range form carries those standing in a range, and the test's object classes have no
// type id the loader knows; the object records have tests of their own.) After every
// action the document is remembered; every undo must give back exactly the state before
// its action, every redo the state after it, and at the end undoing everything the history
// still holds gives the state where it starts and redoing everything the edited document.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/macromodifyselection.h"
#include "engine/undo.h"
#include "tests/support/engine/undo_testengine.h"
#include "tests/support/model/geom_test_objects.h"
#include "tests/support/model/model_invariants.h"

namespace undo_random_test {

namespace {

using undo_testing::CUndoTestEngine;

class CRandomEditor {
 public:
  explicit CRandomEditor(unsigned nSeed) : m_random(nSeed) {
    m_engine.GetStyles().Paras().Add(new CParaDescr);
    m_engine.GetStyles().Paras()[1]->m_nLineSpacing = 500;
    m_states.push_back(State());
  }

  // The document as compared: content, floating objects and the typing font.
  std::string State() const {
    std::string s = m_engine.Snapshot() + "|front";
    for (int i = 0; i < m_engine.m_arrFrontObjects.GetSize(); ++i)
      s += " " + std::to_string(reinterpret_cast<uintptr_t>(m_engine.m_arrFrontObjects[i]) % 100003);
    return s;
  }

  int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

  LONG RandomPosition() { return Pick(m_engine.GetTextLength()); }

  // Moves the caret onto a character start (not into a double-byte character).
  LONG CharStart(LONG nPos) {
    while (nPos > 0 && m_engine.IsTrailByte(nPos)) --nPos;
    return nPos;
  }

  void SelectRandomRange() {
    const LONG a = CharStart(RandomPosition());
    const LONG b = CharStart(RandomPosition());
    m_engine.Select(a, b);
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
    m_engine.SetCurrentArea(&m_engine);
    m_engine.GetTyping().SetEditAnchor(-1);
    m_engine.GetSelection().SetSelected(nullptr);
    m_engine.m_nCaret = CharStart(RandomPosition());
    switch (Pick(9)) {
      case 0:
      case 1:
      case 2: {
        const std::string s = RandomCharacter();
        m_engine.Type(s);
        return "type";
      }
      case 3:
        m_engine.Type(std::string(1, static_cast<char>(Pick(2) ? CHAR_BACKSPACE : CHAR_DELETE)));
        return "delete char";
      case 4:
        SelectRandomRange();
        if (Pick(2)) {
          m_engine.Type(RandomCharacter());
          return "type over selection";
        }
        m_engine.Type(std::string(1, static_cast<char>(CHAR_DELETE)));
        return "delete selection";
      case 5:
        if (Pick(2)) SelectRandomRange();
        m_engine.ApplyParaFormat(Pick(2), TRUE);
        return "paragraph format";
      case 6: {
        SelectRandomRange();
        if (m_engine.GetTyping().GetEditAnchor() == m_engine.m_nCaret) return "empty selection";
        auto* pRecord =
            new CMacroModifySelection(&m_engine, m_engine.m_nCaret, m_engine.GetTyping().GetEditAnchor(), 1);
        pRecord->SaveBefore();
        const CFontDescr* pFont = m_engine.GetFontDescr(Pick(2));
        m_engine.ApplyFont(pFont);
        pRecord->SaveAfter();
        m_engine.PushUndoRecord(pRecord);
        return "font of selection";
      }
      case 7: {
        if (m_engine.GetTextLength() < 3) return "too short";
        SelectRandomRange();
        m_engine.Type(std::string(1, static_cast<char>(CHAR_BACKSPACE)));
        return "backspace selection";
      }
      default: {
        CParaPaibanArea source(&m_engine);
        source.InitAfterInsert(nullptr);
        CParaPaibanArea* pSource = &source;
        const std::string text = Pick(2) ? "xy\rz" : "中文";
        pSource->m_strText = CString(text.c_str()) + "\r";
        pSource->m_arrAttr.RemoveAll();
        for (size_t i = 0; i <= text.size(); ++i) pSource->m_arrAttr.Add(0);
        pSource->MarkTrailBytes(0, 0);
        pSource->m_arrRunEnd[0] = pSource->GetTextLength();
        m_engine.InsertAreaText(pSource, TRUE);
        return "insert text";
      }
    }
  }

  // The newest record, to tell whether an action pushed a new group.
  CObject* Newest() const {
    const int n = m_engine.GetUndo().GetCount();
    return n > 0 && m_engine.GetUndo().GetPosition() < 0 ? m_engine.GetUndo().GetRecord(n - 1) : nullptr;
  }

  void Step(int nStep) {
    const int nDice = Pick(10);
    if (nDice < 2 && m_engine.GetUndo().GetPosition() != 0 && m_engine.GetUndo().GetCount() > 0 && m_nCurrent > 0) {
      m_engine.UndoLastGroup();
      --m_nCurrent;
      ASSERT_EQ(State(), m_states[m_nCurrent]) << "undo of " << m_labels[m_nCurrent + 1] << " at step " << nStep;
      ASSERT_MODEL_VALID(m_engine) << "undo of " << m_labels[m_nCurrent + 1] << " at step " << nStep;
      return;
    }
    if (nDice == 2 && m_engine.GetUndo().GetPosition() >= 0) {
      m_engine.RedoNextGroup();
      ++m_nCurrent;
      ASSERT_EQ(State(), m_states[m_nCurrent]) << "redo of " << m_labels[m_nCurrent] << " at step " << nStep;
      ASSERT_MODEL_VALID(m_engine) << "redo of " << m_labels[m_nCurrent] << " at step " << nStep;
      return;
    }
    CObject* pBefore = Newest();
    const LONG nPosBefore = m_engine.GetUndo().GetPosition();
    const std::string label = Act();
    ASSERT_MODEL_VALID(m_engine) << label << " at step " << nStep;
    const BOOL bNewGroup = Newest() != nullptr && (Newest() != pBefore || nPosBefore >= 0);
    if (!bNewGroup) {
      ASSERT_EQ(State(), m_states[m_nCurrent]) << label << " changed the document without a record, step " << nStep;
      return;
    }
    m_states.resize(m_nCurrent + 1);
    m_states.push_back(State());
    ++m_nCurrent;
    m_labels.resize(m_nCurrent);
    m_labels.push_back(label);
  }

  // Undoes every group the history holds; returns how many.
  int UndoAll() {
    int n = 0;
    while (m_engine.GetUndo().GetCount() > 0 && m_engine.GetUndo().GetPosition() != 0) {
      m_engine.UndoLastGroup();
      --m_nCurrent;
      ++n;
      EXPECT_EQ(State(), m_states[m_nCurrent]) << "undo of " << m_labels[m_nCurrent + 1];
      EXPECT_MODEL_VALID(m_engine) << "undo of " << m_labels[m_nCurrent + 1];
      if (State() != m_states[m_nCurrent]) break;
    }
    return n;
  }

  void RedoAll() {
    while (m_engine.GetUndo().GetPosition() >= 0) {
      m_engine.RedoNextGroup();
      ++m_nCurrent;
      EXPECT_EQ(State(), m_states[m_nCurrent]) << "redo of " << m_labels[m_nCurrent];
      EXPECT_MODEL_VALID(m_engine) << "redo of " << m_labels[m_nCurrent];
      if (State() != m_states[m_nCurrent]) break;
    }
  }

  CUndoTestEngine m_engine;
  std::mt19937 m_random;
  std::vector<std::string> m_states;  // m_states[k]: the document after action k
  std::vector<std::string> m_labels;
  int m_nCurrent = 0;
};

}  // namespace

TEST(UndoRandomEdits, EveryUndoAndRedoGivesBackTheDocumentByteForByte) {
  for (unsigned nSeed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    CRandomEditor editor(nSeed);
    for (int i = 0; i < 1200 && !::testing::Test::HasFatalFailure(); ++i) editor.Step(i);
    if (::testing::Test::HasFatalFailure()) return;
    // The edited document: the state after the newest action still held (the session may
    // end with some of them undone).
    const std::string edited = editor.m_states.back();
    // The history holds at most 128 groups of the actions.
    const int nUndone = editor.UndoAll();
    EXPECT_LE(nUndone, UNDO_HISTORY_LIMIT);
    editor.RedoAll();
    EXPECT_EQ(editor.State(), edited);
  }
}

TEST(UndoRandomEdits, ShortSessionsUndoToTheOriginalDocument) {
  for (unsigned nSeed = 10; nSeed < 40; ++nSeed) {
    SCOPED_TRACE("seed " + std::to_string(nSeed));
    CRandomEditor editor(nSeed);
    const std::string original = editor.State();
    for (int i = 0; i < 60 && !::testing::Test::HasFatalFailure(); ++i) editor.Step(i);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string edited = editor.m_states.back();
    editor.UndoAll();
    EXPECT_EQ(editor.State(), original) << "after undoing, action " << editor.m_nCurrent << ", history "
                                        << editor.m_engine.GetUndo().GetCount() << " at "
                                        << editor.m_engine.GetUndo().GetPosition();
    editor.RedoAll();
    EXPECT_EQ(editor.State(), edited);
  }
}

}  // namespace undo_random_test
