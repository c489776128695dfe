// A document engine shown in a headless window: the editor's engine with one font and one
// empty laid-out paragraph, in an 800 x 600 window, counting how often the document was
// marked modified. The process-wide mouse and selection modes are reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/areaedit.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/model/model_invariants.h"

namespace enginetest {

class CCountingEngine : public CTolvex {
 public:
  CCountingEngine(CWnd* pOwner, int w, int h) : CTolvex(pOwner, 0, 0, w, h) {}
  void SetModifiedFlag(BOOL b) override {
    if (b) ++nModified;
  }
  int nModified = 0;
  // With recordLinks set, the links the mouse asked to follow are only recorded; otherwise the
  // engine follows them.
  BOOL OpenLinkTarget(tagHyperLink* pLink) override {
    if (!recordLinks) return CTolvex::OpenLinkTarget(pLink);
    followed.push_back(pLink);
    return TRUE;
  }
  bool recordLinks = false;
  std::vector<tagHyperLink*> followed;
};

class WindowEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_wnd = std::make_unique<CWnd>();
    ASSERT_TRUE(m_wnd->CreateEx(0, AfxRegisterWndClass(0), "doc", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                nullptr, nullptr));
    m_engine = std::make_unique<CCountingEngine>(m_wnd.get(), kWidth, kHeight);
    CCountingEngine* p = m_engine.get();
    auto* pFont = new CFontDescr;
    pFont->m_lf.lfCharSet = 134;
    pFont->m_lf.lfWeight = 400;
    pFont->m_nSize = 210;
    p->GetStyles().Fonts().Add(pFont);
    p->GetStyles().Paras().Add(new CParaDescr);
    p->InitAfterInsert(nullptr);
    p->LayoutLines(-1000000, 0);
    p->RecalcLayout();
    p->nModified = 0;
  }
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    m_engine.reset();
    if (m_wnd) m_wnd->DestroyWindow();
  }

  CCountingEngine& E() { return *m_engine; }

  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  std::unique_ptr<CWnd> m_wnd;
  std::unique_ptr<CCountingEngine> m_engine;
};

}  // namespace enginetest
