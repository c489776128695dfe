// CPelmoraWnd: the child window that shows an engine inside a dialog passes the wheel and the
// scroll bar to its engine and takes the focus on a click; without an engine it only does the
// default handling.
#include <gtest/gtest.h>

#include <memory>

#include "engine/pelmora.h"
#include "engine/pelmorawnd.h"
#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace pelmorawnd_test {

namespace {

class PelmoraWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    m_wnd = std::make_unique<CPelmoraWnd>();
    ASSERT_TRUE(m_wnd->CreateEx(0, AfxRegisterWndClass(0), "engine", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr));
  }
  void TearDown() override {
    m_wnd->DestroyWindow();
  }
  std::unique_ptr<CPelmoraWnd> m_wnd;
};

TEST_F(PelmoraWndTest, WithoutAnEngineMessagesOnlyGetTheDefault) {
  m_wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(10, 10));
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  m_wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  m_wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  m_wnd->UpdateWindow();
  SUCCEED();
}

TEST_F(PelmoraWndTest, WheelAndScrollBarReachTheEngine) {
  CPelmora engine(m_wnd.get(), 0, 0, 400, 300);
  engine.InitAfterInsert(nullptr);
  m_wnd->SetEngine(&engine);
  engine.RecalcLayout();
  const LONG nStart = engine.GetView().GetVScroll();
  m_wnd->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), MAKELPARAM(10, 10));
  EXPECT_EQ(engine.GetView().GetVScroll(), nStart + 48);
  m_wnd->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(engine.GetView().GetVScroll(), nStart + 64);
  m_wnd->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(CWnd::GetFocus(), m_wnd.get());
  m_wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  m_wnd->SetEngine(nullptr);
}

}  // namespace

}  // namespace pelmorawnd_test
