/*
 * Brings up a docking frame before each toolbar test and takes it down afterwards, resetting the
 * static toolbar settings on both sides so that one test's values do not reach the next. Bars made
 * by NewBar stay owned by the fixture until TearDown. Ids and Describe turn a bar into values a
 * test can compare. The rest records the commands a window receives and copies a stored button
 * state out of the registry as a fuzz seed.
 */
#include "toolbar_fixture.h"

#include <sstream>

#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitregistry.h"

namespace tbtest {

void ToolbarTest::ResetLibraryState() {
  CKitToolBar::SetUserImages(nullptr);
  CKitToolBar::SetLargeIcons(FALSE);
  CKitToolBar::SetSizes(CSize(23, 22), CSize(16, 15));
  CKitToolBar::ReleaseGlobalImages();
  CKitToolBar::SetNonPermittedCommands(CList<UINT, UINT>());
  CKitToolBar::SetBasicCommands(CList<UINT, UINT>());
  CKitToolBar::s_bShowTooltips = TRUE;
  CKitToolBar::s_bShowShortcutKeys = TRUE;
  CKitToolBar::s_nMenuAnimation = 0;
  CKitToolBar::s_bRecentlyUsedMenus = TRUE;
  CKitToolBar::s_bMenuShadows = TRUE;
  CKitToolBar::s_bShowAllMenusAfterDelay = TRUE;
  CKitVisualManager::GetInstance()->SetLook2000(FALSE);
}

void ToolbarTest::SetUp() {
  ResetLibraryState();
  frame = new bartest::DockingFrame;
  ASSERT_TRUE(frame->CreateForTest());
  ASSERT_TRUE(frame->dockManager.EnableDocking(CBRS_ALIGN_ANY));
}

void ToolbarTest::TearDown() {
  // The windows go while their C++ objects still exist, since TestToolBar does not delete itself
  // in PostNcDestroy; the frame, their parent, follows.
  for (auto& bar : bars)
    if (bar->GetSafeHwnd() != nullptr) bar->DestroyWindow();
  bars.clear();
  if (frame != nullptr) frame->DestroyWindow();
  frame = nullptr;
  HeadlessRunUntilIdle();
  ResetLibraryState();
}

// Only a windowed bar with nID 0 uses up an id: the first gets 0xE900, the next 0xE901. The
// returned reference survives later calls, because the vector holds pointers and not the bars
// themselves.
TestToolBar& ToolbarTest::NewBar(UINT nID, BOOL bWindow) {
  bars.push_back(std::make_unique<TestToolBar>());
  TestToolBar& bar = *bars.back();
  if (bWindow) {
    EXPECT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID != 0 ? nID : nextID++));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->dockManager.DockControlBar(&bar);
  }
  return bar;
}

std::vector<int> ToolbarTest::Ids(const CKitToolBar& bar) {
  std::vector<int> ids;
  for (int i = 0; i < bar.GetCount(); ++i) {
    CKitToolbarButton* p = bar.GetButton(i);
    // Tested before the style, so the customize button gives -1 whatever its style bits are.
    if (p == bar.GetCustomizeButton())
      ids.push_back(-1);
    else
      ids.push_back((p->m_nStyle & KIT_TBBS_SEPARATOR) ? 0 : (int)p->m_nID);
  }
  return ids;
}

std::string ToolbarTest::Describe(const CKitToolBar& bar) {
  std::ostringstream os;
  for (int i = 0; i < bar.GetCount(); ++i) {
    CKitToolbarButton* p = bar.GetButton(i);
    os << p->m_nID << " style " << std::hex << p->m_nStyle << std::dec << " image " << p->GetImage() << " text '"
       << (LPCSTR)p->m_strText << "' show " << p->m_bText << p->m_bImage << "\n";
  }
  os << "labels " << bar.AreTextLabels() << "\n";
  return os.str();
}

BOOL CommandRecorder::CreateForTest() {
  return CreateEx(0, KitGlobalData().RegisterWindowClass("KitTestCommandRecorder"), "", WS_POPUP, CRect(0, 0, 4, 4),
                  nullptr, 0);
}

LRESULT CommandRecorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The whole wParam is kept, including the notification code in its high word, and the message
    // ends here without reaching CWnd.
    commands.push_back(wParam);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void KeepStoredButtonsSeed(int nIndex, const char* lpszSeedName) {
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  CString strKey;
  strKey.Format("%sZADToolBar-%d", (LPCSTR)BuildRegistryPath("ZADToolBars", nullptr), nIndex);
  ASSERT_TRUE(r.Open(strKey));
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  ASSERT_TRUE(r.ReadBinary("Buttons", pData, nBytes));
  std::vector<BYTE> seed(1, 0);
  seed.insert(seed.end(), pData, pData + nBytes);
  // The caller owns the buffer that ReadBinary allocated; the seed already holds a copy.
  delete[] pData;
  testsupport::KeepFuzzSeed("fuzz_toolbar_state_seeds", lpszSeedName, seed.data(), seed.size());
}

}  // namespace tbtest
