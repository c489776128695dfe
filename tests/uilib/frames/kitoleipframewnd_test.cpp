// The in-place frames, driven by a test that plays the container: the current in-place frame
// handed back on deactivation and destruction, commands refused during customisation, no
// bars menu over their bars, and the container's frame wrapped once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "uilib/frames/kitolecntrframewnd.h"
#include "uilib/frames/kitoledocipframewnd.h"
#include "uilib/frames/kitoleipframewnd.h"

namespace kitoleipframewnd_test {

using namespace bartest;

namespace {

// An in-place frame of either kind that records the commands 40000 to 40009 reaching it.
template <class Base>
class RecordingIPFrame : public Base {
 public:
  std::vector<UINT> commands;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nCode == CN_COMMAND && pExtra == nullptr && pHandlerInfo == nullptr && nID >= 40000 && nID < 40010) {
      commands.push_back(nID);
      return TRUE;
    }
    return Base::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
};

// The container: its main frame window is a plain window of another program as far as the
// in-place frames know (no frame object of ours holds it).
class OleFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hContainer = ::CreateWindowEx(0, "STATIC", "Container", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hContainer, nullptr);
    CKitOleIPFrameWnd::CurrentInPlaceFrame = nullptr;
  }
  void TearDown() override {
    for (HWND h : frames)
      if (::IsWindow(h)) ::DestroyWindow(h);
    ::DestroyWindow(hContainer);
    HeadlessRunUntilIdle();
    CKitOleIPFrameWnd::CurrentInPlaceFrame = nullptr;
  }
  // An in-place frame (it deletes itself with its window) over the container.
  template <class Frame>
  Frame* NewFrame(const char* title) {
    auto* pFrame = new Frame;
    // A child of the container's window, as in-place frames are: only the container
    // activates it.
    if (!pFrame->Create(nullptr, title, WS_CHILD | WS_VISIBLE, CRect(100, 100, 500, 400), CWnd::FromHandle(hContainer)))
      return nullptr;
    frames.push_back(pFrame->GetSafeHwnd());
    return pFrame;
  }
  static void Activate(CWnd* pFrame, UINT nState) { pFrame->SendMessage(WM_ACTIVATE, MAKEWPARAM(nState, 0), 0); }

  TempStore store;
  CWinApp app{"TAVERIX"};
  HWND hContainer = nullptr;
  std::vector<HWND> frames;
};

}  // namespace

TEST_F(OleFrameTest, TheFrameActivatedBeforeIsCurrentAgainWhenTheSecondGoes) {
  struct Case {
    const char* name;
    bool bDestroy;  // destroy the second frame instead of deactivating it
  };
  for (const Case& c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    auto* pFirst = NewFrame<CKitOleIPFrameWnd>("First");
    auto* pSecond = NewFrame<CKitOleDocIPFrameWnd>("Second");
    ASSERT_TRUE(pFirst && pSecond);
    Activate(pFirst, WA_ACTIVE);
    EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, pFirst);
    Activate(pSecond, WA_CLICKACTIVE);
    EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, pSecond);
    // Activated again while current: the frame before it is still remembered.
    Activate(pSecond, WA_ACTIVE);
    if (c.bDestroy)
      pSecond->DestroyWindow();
    else
      Activate(pSecond, WA_INACTIVE);
    EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, pFirst);
    // A frame that is not the current one leaves the registration alone.
    if (!c.bDestroy) {
      Activate(pSecond, WA_INACTIVE);
      EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, pFirst);
      pSecond->DestroyWindow();
    }
    // The first frame goes too: none is current, the destroyed one is never handed back.
    Activate(pFirst, WA_INACTIVE);
    EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, nullptr);
    pFirst->DestroyWindow();
  }
}

TEST_F(OleFrameTest, AFrameRegisteredBeforeButDestroyedMeanwhileIsNotHandedBack) {
  auto* pFirst = NewFrame<CKitOleIPFrameWnd>("First");
  auto* pSecond = NewFrame<CKitOleIPFrameWnd>("Second");
  ASSERT_TRUE(pFirst && pSecond);
  Activate(pFirst, WA_ACTIVE);
  Activate(pSecond, WA_ACTIVE);
  pFirst->DestroyWindow();
  EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, pSecond);
  Activate(pSecond, WA_INACTIVE);
  EXPECT_EQ(CKitOleIPFrameWnd::CurrentInPlaceFrame, nullptr);
}

TEST_F(OleFrameTest, DuringCustomisationMenuAndAcceleratorCommandsReachNeitherFrame) {
  auto* pServer = NewFrame<RecordingIPFrame<CKitOleIPFrameWnd>>("Server");
  auto* pDocServer = NewFrame<RecordingIPFrame<CKitOleDocIPFrameWnd>>("Document server");
  ASSERT_TRUE(pServer && pDocServer);
  struct Case {
    const char* name;
    WORD wCode;  // 0: menu, 1: accelerator
  };
  for (BOOL bCustomizing : {TRUE, FALSE}) {
    for (const Case& c : {Case{"menu", 0}, Case{"accelerator", 1}}) {
      SCOPED_TRACE(std::string(c.name) + (bCustomizing ? " while customising" : ""));
      pServer->commands.clear();
      pDocServer->commands.clear();
      g_bKitToolbarCustomizeMode = bCustomizing;
      pServer->SendMessage(WM_COMMAND, MAKEWPARAM(40003, c.wCode), 0);
      pDocServer->SendMessage(WM_COMMAND, MAKEWPARAM(40004, c.wCode), 0);
      g_bKitToolbarCustomizeMode = FALSE;
      EXPECT_EQ(pServer->commands, bCustomizing ? std::vector<UINT>{} : std::vector<UINT>{40003});
      EXPECT_EQ(pDocServer->commands, bCustomizing ? std::vector<UINT>{} : std::vector<UINT>{40004});
    }
  }
}

TEST_F(OleFrameTest, ARightClickOnABarOfAnInPlaceFrameAsksForNoBarsMenu) {
  auto* pServer = NewFrame<CKitOleIPFrameWnd>("Server");
  auto* pDocServer = NewFrame<CKitOleDocIPFrameWnd>("Document server");
  ASSERT_TRUE(pServer && pDocServer);
  for (CKitOleIPFrameWnd* pFrame : {pServer, static_cast<CKitOleIPFrameWnd*>(pDocServer)}) {
    TestBar bar;
    ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 200, 24), pFrame,
                             0xE880, KIT_CBRS_FLOAT));
    EXPECT_FALSE(bar.RequestBarMenu(pFrame, 120, 130));
    bar.DestroyWindow();
  }
}

TEST_F(OleFrameTest, TheContainersFrameIsWrappedOnceAndOutlivesTheInPlaceFrame) {
  auto* pFrame = NewFrame<CKitOleIPFrameWnd>("Server");
  ASSERT_NE(pFrame, nullptr);
  ASSERT_TRUE(pFrame->SetContainerFrame(hContainer));
  CFrameWnd* pWrapper = pFrame->m_pMainFrame;
  ASSERT_NE(pWrapper, nullptr);
  ASSERT_TRUE(pWrapper->IsKindOf(RUNTIME_CLASS(CKitOleCntrFrameWnd)));
  EXPECT_EQ(pWrapper->GetSafeHwnd(), hContainer);
  auto* pKitWrapper = static_cast<CKitOleCntrFrameWnd*>(pWrapper);
  EXPECT_EQ(pKitWrapper->GetInPlaceFrame(), pFrame);
  EXPECT_EQ(CKitBaseControlBar::FrameDocking(pWrapper), pKitWrapper);

  // The second request for the same container keeps the first wrapper.
  EXPECT_TRUE(pFrame->OnCreateControlBars(pWrapper, nullptr));
  ASSERT_TRUE(pFrame->SetContainerFrame(hContainer));
  EXPECT_EQ(pFrame->m_pMainFrame, pWrapper);

  pFrame->DestroyWindow();
  EXPECT_TRUE(::IsWindow(hContainer));
  EXPECT_EQ(CWnd::FromHandlePermanent(hContainer), nullptr);
}

}  // namespace kitoleipframewnd_test
