// The document engine as the areas' editing services: typing through the document window's
// character messages edits the body, shares the engine's editing state and leaves undo
// records in the engine's own history; GBK pairs arrive as two messages; the selection and
// view services work on the engine's fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/macrochar.h"
#include "engine/pelmorawnd.h"
#include "engine/tolvex.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace editservices_test {

namespace {

using painttest::MakeFont;

class EditServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_wnd = std::make_unique<CPelmoraWnd>();
    ASSERT_TRUE(m_wnd->CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                nullptr));
  }
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    m_wnd->SetEngine(nullptr);
    if (m_engine) m_engine->GetFiles().DeleteTempFiles();
    m_engine.reset();
    m_wnd->DestroyWindow();
  }

  // An editor engine shown in the window: one font, one paragraph format, an empty body laid
  // out, the caret at 0.
  CTolvex* Make() {
    m_engine = std::make_unique<CTolvex>(m_wnd.get(), 0, 0, 800, 600);
    CTolvex* p = m_engine.get();
    p->GetStyles().Fonts().Add(new CFontDescr(MakeFont("宋体", 134, 210)));
    p->GetStyles().Paras().Add(new CParaDescr);
    p->InitAfterInsert(nullptr);
    p->LayoutLines(-1000000, 0);
    p->SetCurrentArea(p);
    p->m_nCaret = 0;
    p->RecalcLayout();
    m_wnd->SetEngine(p);
    return p;
  }

  void Char(BYTE c) { m_wnd->SendMessage(WM_CHAR, c, 1); }
  std::string Text() const { return m_engine->m_strText.str(); }

  std::unique_ptr<CPelmoraWnd> m_wnd;
  std::unique_ptr<CTolvex> m_engine;
};

TEST_F(EditServicesTest, AnAreaOfARealDocumentFindsTheEngine) {
  CTolvex* p = Make();
  EXPECT_EQ(GetAreaEditServices(p->FindHostEngine()).pTyping, static_cast<CAreaTypingServices*>(&p->GetTyping()));
  // The shared state is the engine's own.
  AreaSetAnchor(p, 0);
  EXPECT_EQ(p->GetTyping().GetEditAnchor(), 0);
  AreaSetAnchor(p, -1);
  AreaSetAtLineEnd(p, 0);
  EXPECT_EQ(p->GetCaret().GetAtLineEnd(), 0);
}

TEST_F(EditServicesTest, TypingThroughTheWindowRecordsEachCharacterAndUndoTakesTheLastBack) {
  CTolvex* p = Make();
  Char('a');
  Char('b');
  EXPECT_EQ(Text(), "ab\r");
  EXPECT_EQ(p->m_nCaret, 2);
  ASSERT_EQ(p->GetUndo().GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* pRecord = dynamic_cast<CMacroChar*>(p->GetUndo().GetRecord(i));
    ASSERT_NE(pRecord, nullptr) << i;
    EXPECT_EQ(pRecord->m_pArea, p);
    EXPECT_EQ(pRecord->m_nLead, i == 0 ? 'a' : 'b');
    EXPECT_EQ(pRecord->m_nTrail, 0);
    EXPECT_FALSE(pRecord->IsRemoval());
  }
  p->UndoLastGroup();
  EXPECT_EQ(Text(), "a\r");
  p->RedoNextGroup();
  EXPECT_EQ(Text(), "ab\r");
}

TEST_F(EditServicesTest, AGbkPairTypedAsTwoMessagesIsOneCharacter) {
  CTolvex* p = Make();
  const std::string zhong = "中";  // GBK: two bytes
  ASSERT_EQ(zhong.size(), 2u);
  Char((BYTE)zhong[0]);
  // The lead byte waits in the engine's field; nothing is stored yet.
  EXPECT_EQ(p->GetTyping().GetPendingLeadByte(), (BYTE)zhong[0]);
  EXPECT_EQ(Text(), "\r");
  Char((BYTE)zhong[1]);
  EXPECT_EQ(Text(), zhong + "\r");
  EXPECT_EQ(p->GetTyping().GetPendingLeadByte(), PENDING_LEAD_NONE);
  EXPECT_EQ(p->m_nCaret, 2);
  ASSERT_EQ(p->GetUndo().GetCount(), 1);
  auto* pRecord = dynamic_cast<CMacroChar*>(p->GetUndo().GetRecord(0));
  ASSERT_NE(pRecord, nullptr);
  EXPECT_EQ(pRecord->m_nLead, (BYTE)zhong[0]);
  EXPECT_EQ(pRecord->m_nTrail, (BYTE)zhong[1]);
  // Backspace takes the whole pair.
  Char(CHAR_BACKSPACE);
  EXPECT_EQ(Text(), "\r");
  p->UndoLastGroup();
  EXPECT_EQ(Text(), zhong + "\r");
}

TEST_F(EditServicesTest, InputOffKeepsCharactersFromTheEngine) {
  CTolvex* p = Make();
  m_wnd->SetInputOff(1);
  Char('a');
  EXPECT_EQ(Text(), "\r");
  EXPECT_EQ(p->GetUndo().GetCount(), 0);
}

TEST_F(EditServicesTest, KeysReachTheEngine) {
  CTolvex* p = Make();
  Char('a');
  Char('b');
  m_wnd->SendMessage(WM_KEYDOWN, VK_LEFT, 1);
  EXPECT_EQ(p->m_nCaret, 1);
  m_wnd->SendMessage(WM_KEYDOWN, VK_HOME, 1);
  EXPECT_EQ(p->m_nCaret, 0);
}

TEST_F(EditServicesTest, ScrollViewToMovesTheViewAndReportsWhetherItMoved) {
  CTolvex* p = Make();
  CAreaViewServices* s = GetAreaEditServices(p).pView;
  ASSERT_NE(s, nullptr);
  const int nTop = s->GetScrollY();
  EXPECT_TRUE(s->ScrollViewTo(nTop + 40));
  EXPECT_EQ(s->GetScrollY(), nTop + 40);
  EXPECT_FALSE(s->ScrollViewTo(nTop + 40));
  // Above the ruler the view does not go.
  s->ScrollViewTo(-100000);
  EXPECT_EQ(s->GetScrollY(), -p->GetHorzRulerHeight());
  EXPECT_EQ(s->GetClientHeight(), 600);
  EXPECT_EQ(s->GetPageHeight(), p->GetPageSetup().GetPageHeight());
  EXPECT_EQ(s->GetPageOfDocY(p->GetPageSetup().GetPageHeight() + 5), 0);  // one page only
}

}  // namespace

}  // namespace editservices_test
