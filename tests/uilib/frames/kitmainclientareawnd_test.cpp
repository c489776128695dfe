// The MDI client area with document tabs on a library MDI frame, set up as the editor sets it
// (images, tabs at the top, close button, one-note style): tabs follow the documents as they
// come, get renamed, change icons, hide and go; clicks and the MDI-next walk activate
// documents; the documents fill the client below the strip; the Window menu goes through the
// frame; and the stored "MDITabsState" comes back, or is refused whole when damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/afxids.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/uilib/commands/versionedworkspace.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace kitmainclientareawnd_test {

// The editor's document style: caption, sizing border, minimise and maximise boxes, no
// system menu.
constexpr DWORD kDocStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// A document window whose document name is given (the tabs store and reopen documents by it).
class DocChild : public CKitMDIChildWnd {
 public:
  CString m_strDoc;
  BOOL m_bOnTabs = TRUE;
  LPCSTR GetDocumentName(CObject** ppObj) override {
    if (ppObj != nullptr) *ppObj = nullptr;
    return m_strDoc;
  }
  BOOL CanShowOnMDITabs() override { return m_bOnTabs; }
};

class TabsFrame : public CKitMDIFrameWnd {
 public:
  std::vector<std::string> reopened;
  std::vector<HMENU> menus;
  BOOL bMenuBarShowsMenu = FALSE;

  DocChild* NewDocument(const char* name, DWORD dwStyle = kDocStyle) {
    auto* pChild = new DocChild;
    pChild->m_strDoc = name;
    if (!pChild->Create(nullptr, name, dwStyle, CFrameWnd::rectDefault, this)) return nullptr;
    pChild->ActivateFrame();
    HeadlessRunUntilIdle();
    return pChild;
  }
  CMDIChildWnd* CreateDocumentWindow(LPCSTR lpszDocName, CObject*) override {
    reopened.emplace_back(lpszDocName);
    return NewDocument(lpszDocName);
  }
  // A further window of a document: here a document window of its own, with the system menu.
  std::vector<std::string> newWindows;
  CMDIChildWnd* CreateNewWindow(LPCSTR lpszDocName, CObject*) override {
    newWindows.emplace_back(lpszDocName);
    return NewDocument(lpszDocName, kDocStyle | WS_SYSMENU);
  }
  int nErased = 0;
  BOOL bFrameErases = FALSE;
  BOOL OnEraseMDIClientBackground(CDC*) override {
    nErased++;
    return bFrameErases;
  }
  BOOL OnSetMenu(HMENU hmenu) override {
    menus.push_back(hmenu);
    return bMenuBarShowsMenu;
  }
};

using testsupport::VersionedWorkspace;

HICON MakeIcon(COLORREF colour) {
  std::vector<BYTE> maskBits(16 * 16 / 8, 0);
  HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, maskBits.data());
  std::vector<DWORD> pixels(16 * 16,
                            0xFF000000 | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
  HBITMAP color = ::CreateBitmap(16, 16, 1, 32, pixels.data());
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON icon = ::CreateIconIndirect(&ii);
  ::DeleteObject(mask);
  ::DeleteObject(color);
  return icon;
}

class MDITabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new TabsFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    hFrame = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    frame->EnableMDITabs(TRUE, TRUE, CKitBaseTabWnd::LOCATION_TOP, TRUE, CKitTabWnd::STYLE_3D_ONENOTE, FALSE, FALSE);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
    for (HICON h : icons) ::DestroyIcon(h);
  }
  CKitMainClientAreaWnd& Client() { return frame->GetClientAreaWnd(); }
  CKitTabWnd& Tabs() { return Client().GetMDITabs(); }
  std::string Label(int i) {
    CString s;
    Tabs().GetTabLabel(i, s);
    return (LPCSTR)s;
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int i = 0; i < Tabs().GetTabsNum(); i++) labels.push_back(Label(i));
    return labels;
  }
  HWND Active() { return (HWND)::SendMessage(frame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0); }
  HICON Icon(COLORREF colour) {
    icons.push_back(MakeIcon(colour));
    return icons.back();
  }
  CRect WindowIn(HWND hWnd, HWND hParent) {
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::ScreenToClient(hParent, (LPPOINT)&rect.left);
    ::ScreenToClient(hParent, (LPPOINT)&rect.right);
    return rect;
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  TabsFrame* frame = nullptr;
  HWND hFrame = nullptr;
  std::vector<HICON> icons;
};

TEST_F(MDITabsTest, ANewDocumentAppendsAnActiveTabThatFollowsTitleAndIcon) {
  ASSERT_TRUE(Client().AreMDITabs());
  ASSERT_EQ(Tabs().GetTabsNum(), 0);
  DocChild* a = frame->NewDocument("Report");
  DocChild* b = frame->NewDocument("Notes");
  DocChild* c = frame->NewDocument("Plan");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Report", "Notes", "Plan"}));
  EXPECT_EQ(Tabs().GetActiveTab(), 2);
  EXPECT_EQ(Active(), c->GetSafeHwnd());
  EXPECT_TRUE(Tabs().HasOneNoteTabs());

  b->SetWindowText("Notes (2)");
  EXPECT_EQ(Label(1), "Notes (2)");

  // A new icon goes into the image list once; a window showing the same icon shares it.
  HICON red = Icon(RGB(200, 0, 0));
  a->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)red);
  c->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)red);
  b->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)Icon(RGB(0, 0, 200)));
  EXPECT_EQ((int)Tabs().GetTabIcon(0), 0);
  EXPECT_EQ((int)Tabs().GetTabIcon(2), 0);
  EXPECT_EQ((int)Tabs().GetTabIcon(1), 1);
  EXPECT_EQ(Client().GetTabImages().GetImageCount(), 2);
  EXPECT_EQ(Tabs().GetImageList()->GetSafeHandle(), Client().GetTabImages().GetSafeHandle());

  // Switching images off clears the list and every tab's icon.
  MDITabsParams params = Client().GetMDITabsParams();
  params.m_bTabIcons = FALSE;
  Client().SetMDITabsOptions(TRUE, params);
  for (int i = 0; i < 3; i++) EXPECT_EQ((int)Tabs().GetTabIcon(i), -1) << i;
  EXPECT_EQ(Client().GetTabImages().GetImageCount(), 0);
  EXPECT_EQ(Tabs().GetImageList(), nullptr);
}

TEST_F(MDITabsTest, MDINextWalksTheTabsAndWrapsBothWays) {
  std::vector<HWND> docs;
  for (const char* name : {"A", "B", "C"}) docs.push_back(frame->NewDocument(name)->GetSafeHwnd());
  struct Step {
    int start;
    BOOL previous;
    int expected;
  };
  const Step steps[] = {{0, FALSE, 1}, {2, FALSE, 0}, {0, TRUE, 2}, {1, TRUE, 0}};
  for (const Step& step : steps) {
    ::SendMessage(frame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)docs[(size_t)step.start], 0);
    ASSERT_EQ(Tabs().GetActiveTab(), step.start);
    ::SendMessage(frame->m_hWndMDIClient, WM_MDINEXT, 0, step.previous);
    EXPECT_EQ(Tabs().GetActiveTab(), step.expected) << step.start << (step.previous ? " back" : " on");
    EXPECT_EQ(Active(), docs[(size_t)step.expected]) << step.start;
  }
  // The tab order stays as it was.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(MDITabsTest, HidingADocumentRemovesItsTabAndShowingItAppendsANewOne) {
  DocChild* a = frame->NewDocument("A");
  frame->NewDocument("B");
  frame->NewDocument("C");
  a->ShowWindow(SW_HIDE);
  Client().UpdateMDITabs(FALSE);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C"}));
  a->ShowWindow(SW_SHOW);
  Client().UpdateMDITabs(FALSE);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(Tabs().GetActiveTab(), 2);

  // A document that stays off the tabs never gets one.
  DocChild* pHidden = new DocChild;
  pHidden->m_bOnTabs = FALSE;
  ASSERT_TRUE(pHidden->Create(nullptr, "Off", kDocStyle, CFrameWnd::rectDefault, frame));
  pHidden->ActivateFrame();
  HeadlessRunUntilIdle();
  EXPECT_EQ(Tabs().GetTabsNum(), 3);
}

TEST_F(MDITabsTest, DocumentsFillTheClientBelowTheStripAndClosingTheLastEmptiesIt) {
  const CRect rectBefore = frame->GetDockManager()->GetClientAreaBounds();
  DocChild* a = frame->NewDocument("A");
  DocChild* b = frame->NewDocument("B");
  const CRect rectStrip = WindowIn(Tabs().GetSafeHwnd(), hFrame);
  const CRect rectClient = WindowIn(frame->m_hWndMDIClient, hFrame);
  EXPECT_TRUE(Tabs().IsWindowVisible());
  EXPECT_GT(Tabs().GetTabsHeight(), 0);
  // The strip takes the top; the MDI client lies inside the strip's document area.
  EXPECT_EQ(rectStrip, rectBefore);
  EXPECT_GE(rectClient.top, rectStrip.top + Tabs().GetTabsHeight());
  EXPECT_TRUE(rectStrip.PtInRect(rectClient.TopLeft()) && rectClient.bottom <= rectStrip.bottom);
  // Each document's client area is the MDI client's client area.
  for (CWnd* pDoc : {(CWnd*)a, (CWnd*)b}) {
    CRect rectDoc;
    pDoc->GetClientRect(&rectDoc);
    pDoc->ClientToScreen(&rectDoc);
    CRect rectMDI;
    ::GetClientRect(frame->m_hWndMDIClient, &rectMDI);
    ::ClientToScreen(frame->m_hWndMDIClient, (LPPOINT)&rectMDI.left);
    ::ClientToScreen(frame->m_hWndMDIClient, (LPPOINT)&rectMDI.right);
    EXPECT_EQ(rectDoc, rectMDI);
  }
  // The frame grows: strip and client follow.
  frame->SetWindowPos(nullptr, 0, 0, 1000, 760, SWP_NOMOVE | SWP_NOZORDER);
  HeadlessRunUntilIdle();
  EXPECT_EQ(WindowIn(Tabs().GetSafeHwnd(), hFrame).Width(), rectStrip.Width() + 100);

  a->SendMessage(WM_CLOSE);
  b->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(Tabs().GetTabsNum(), 0);
  EXPECT_EQ(Tabs().GetTabsHeight(), 0);
  // Without a tab the strip has no height and the client takes the area up to the top again.
  const CRect rectArea = frame->GetDockManager()->GetClientAreaBounds();
  const CRect rectAfter = WindowIn(frame->m_hWndMDIClient, hFrame);
  EXPECT_EQ(rectArea.Width(), rectBefore.Width() + 100);
  EXPECT_LE(rectAfter.top - rectArea.top, 4);
  EXPECT_LT(rectAfter.top, rectClient.top);
}

// Every place the MDI client takes while the frame is sized.
std::vector<CRect> g_clientPlaces;
WNDPROC g_pfnClientProc = nullptr;
LRESULT CALLBACK ClientSpy(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGED) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if ((pos->flags & SWP_NOSIZE) == 0) g_clientPlaces.emplace_back(pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy);
  }
  return ::CallWindowProcA(g_pfnClientProc, hWnd, message, wParam, lParam);
}

TEST_F(MDITabsTest, SizingTheFrameNeverPutsTheClientOverTheStrip) {
  frame->NewDocument("A");
  frame->NewDocument("B");
  const int nStripBottom = WindowIn(frame->m_hWndMDIClient, hFrame).top;
  ASSERT_GT(nStripBottom, Tabs().GetTabsHeight() - 1);
  g_clientPlaces.clear();
  g_pfnClientProc = (WNDPROC)::SetWindowLongPtrA(frame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)&ClientSpy);
  for (int cx : {700, 950, 820}) {
    frame->SetWindowPos(nullptr, 0, 0, cx, 600, SWP_NOMOVE | SWP_NOZORDER);
    HeadlessRunUntilIdle();
  }
  ::SetWindowLongPtrA(frame->m_hWndMDIClient, GWLP_WNDPROC, (LONG_PTR)g_pfnClientProc);
  ASSERT_FALSE(g_clientPlaces.empty());
  // The client moves straight to its place below the strip, never first over the whole frame.
  for (const CRect& rect : g_clientPlaces) EXPECT_EQ(rect.top, nStripBottom) << rect.left << "," << rect.top;
  EXPECT_EQ(WindowIn(frame->m_hWndMDIClient, hFrame).top, nStripBottom);
}

TEST_F(MDITabsTest, ClickingATabActivatesItsDocumentAndARightClickOnlyActivates) {
  DocChild* a = frame->NewDocument("First");
  DocChild* b = frame->NewDocument("Second");
  frame->NewDocument("Third");
  for (int iTab : {0, 1}) {
    CRect rect;
    Tabs().GetTabRect(iTab, rect);
    Tabs().ClientToScreen(&rect);
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y, iTab == 0 ? 0 : 1);
    HeadlessRunUntilIdle();
    EXPECT_EQ(Tabs().GetActiveTab(), iTab);
    EXPECT_EQ(Active(), (iTab == 0 ? a : b)->GetSafeHwnd());
  }
  EXPECT_EQ(Client().GetTabGroupMenuItems(), 0u);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"First", "Second", "Third"}));
}

TEST_F(MDITabsTest, TheWindowMenuGoesThroughTheFrame) {
  CMenu bar;
  ASSERT_TRUE(bar.CreateMenu());
  bar.AppendMenu(MF_STRING, ID_FILE_NEW, "&New");
  ::SetMenu(hFrame, nullptr);
  // Without a menu bar the window shows the menu itself.
  ::SendMessage(frame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)bar.GetSafeHmenu(), 0);
  ASSERT_EQ(frame->menus.size(), 1u);
  EXPECT_EQ(frame->menus[0], bar.GetSafeHmenu());
  EXPECT_EQ(::GetMenu(hFrame), bar.GetSafeHmenu());
  // A menu bar that shows the menu keeps the window without one.
  ::SetMenu(hFrame, nullptr);
  frame->bMenuBarShowsMenu = TRUE;
  ::SendMessage(frame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)bar.GetSafeHmenu(), 0);
  EXPECT_EQ(frame->menus.size(), 2u);
  EXPECT_EQ(::GetMenu(hFrame), nullptr);
}

TEST_F(MDITabsTest, TheFrameErasesTheClientFirstAndTheClientKeepsNoEdgeUnderTheTabs) {
  frame->NewDocument("A");
  const HWND hClient = frame->m_hWndMDIClient;
  // The frame is asked first; when it erases, the client does not.
  frame->bFrameErases = TRUE;
  frame->nErased = 0;
  ::RedrawWindow(hClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
  EXPECT_EQ(frame->nErased, 1);
  // Documents without the system menu fill the client: it takes no sunken edge back.
  EXPECT_FALSE(Client().IsClientEdgeAllowed());
  ::SetWindowLongPtrA(hClient, GWL_EXSTYLE, ::GetWindowLongPtrA(hClient, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  EXPECT_EQ(::GetWindowLongPtrA(hClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  // A document with the system menu allows it.
  frame->NewDocument("B", kDocStyle | WS_SYSMENU);
  EXPECT_TRUE(Client().IsClientEdgeAllowed());
  ::SetWindowLongPtrA(hClient, GWL_EXSTYLE, ::GetWindowLongPtrA(hClient, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  EXPECT_NE(::GetWindowLongPtrA(hClient, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

// ---- The stored state ----

std::vector<BYTE> ReadStoredState() {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  std::vector<BYTE> bytes;
  if (!registry.Open(BuildRegistryPath("MDIClientArea", nullptr) + "MDIClientArea-0")) return bytes;
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  if (!registry.ReadBinary("MDITabsState", pData, nBytes)) return bytes;
  bytes.assign(pData, pData + nBytes);
  delete[] pData;
  return bytes;
}

void WriteStoredState(const std::vector<BYTE>& bytes) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  ASSERT_TRUE(registry.CreateKey(BuildRegistryPath("MDIClientArea", nullptr) + "MDIClientArea-0"));
  ASSERT_TRUE(registry.WriteBinary("MDITabsState", bytes.data(), (UINT)bytes.size()));
}

TEST_F(MDITabsTest, TheTabsStateBringsTheDocumentsBackInTheirOrder) {
  frame->NewDocument("c:\\docs\\exam.svf");
  DocChild* pNotes = frame->NewDocument("c:\\docs\\notes.svf");
  frame->NewDocument("c:\\docs\\plan.svf");
  pNotes->SetWindowText("Notes!");
  ::SendMessage(frame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)pNotes->GetSafeHwnd(), 0);
  HeadlessRunUntilIdle();
  // The strip's own buttons (scrolling, closing) as the screen shows them.
  auto buttonPixels = [&] {
    std::vector<COLORREF> pixels;
    for (HWND h = ::GetWindow(Tabs().GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
      CRect r;
      ::GetWindowRect(h, &r);
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) pixels.push_back(HeadlessScreenPixel(x, y));
    }
    return pixels;
  };
  const std::vector<COLORREF> buttonsBefore = buttonPixels();
  ASSERT_FALSE(buttonsBefore.empty());
  ASSERT_TRUE(frame->SaveMDITabsState());
  const std::vector<BYTE> stored = ReadStoredState();
  ASSERT_FALSE(stored.empty());
  testsupport::KeepFuzzSeed("fuzz_mdi_tabs_state_seeds", "three-tabs.bin", stored);

  ASSERT_TRUE(frame->LoadMDITabsState());
  HeadlessRunUntilIdle();
  // Every document was closed and opened again, in the stored order, with its stored label.
  EXPECT_EQ(frame->reopened,
            (std::vector<std::string>{"c:\\docs\\exam.svf", "c:\\docs\\notes.svf", "c:\\docs\\plan.svf"}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"c:\\docs\\exam.svf", "c:\\docs\\notes.svf", "c:\\docs\\plan.svf"}));
  EXPECT_EQ(Tabs().GetActiveTab(), 1);
  // The active tab's document is the active document, and the strip's buttons are drawn again.
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(dynamic_cast<DocChild*>(CWnd::FromHandlePermanent(Active()))->m_strDoc, "c:\\docs\\notes.svf");
  EXPECT_EQ(buttonPixels(), buttonsBefore);
  int nChildren = 0;
  for (HWND h = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) nChildren++;
  EXPECT_EQ(nChildren, 3);
  EXPECT_TRUE(Client().AreMDITabs());
  EXPECT_FALSE(Client().IsRestoring());
}

TEST_F(MDITabsTest, WithoutTabsTheOpenDocumentsComeBackWithTheirPlacement) {
  frame->EnableMDITabs(FALSE);
  DocChild* a = frame->NewDocument("one.svf", kDocStyle | WS_SYSMENU);
  DocChild* b = frame->NewDocument("two.svf", kDocStyle | WS_SYSMENU);
  a->ShowWindow(SW_RESTORE);
  b->ShowWindow(SW_RESTORE);
  a->MoveWindow(10, 20, 300, 200);
  b->MoveWindow(40, 50, 320, 210);
  ::SendMessage(frame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)a->GetSafeHwnd(), 0);
  ASSERT_TRUE(frame->SaveMDITabsState());
  testsupport::KeepFuzzSeed("fuzz_mdi_tabs_state_seeds", "open-children.bin", ReadStoredState());

  ASSERT_TRUE(frame->LoadMDITabsState());
  HeadlessRunUntilIdle();
  // Reopened in the reverse of the window order (the active one last), each in its place.
  EXPECT_EQ(frame->newWindows, (std::vector<std::string>{"two.svf", "one.svf"}));
  ASSERT_NE(Active(), nullptr);
  auto* pActive = dynamic_cast<DocChild*>(CWnd::FromHandlePermanent(Active()));
  ASSERT_NE(pActive, nullptr);
  EXPECT_EQ(pActive->m_strDoc, "one.svf");
  for (HWND h = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    auto* pDoc = dynamic_cast<DocChild*>(CWnd::FromHandlePermanent(h));
    ASSERT_NE(pDoc, nullptr);
    const CRect rect = WindowIn(h, frame->m_hWndMDIClient);
    EXPECT_EQ(rect, pDoc->m_strDoc == "one.svf" ? CRect(10, 20, 310, 220) : CRect(40, 50, 360, 260));
  }
  EXPECT_EQ(Tabs().GetTabsNum(), 0);
}

TEST_F(MDITabsTest, ADamagedStateClosesTheDocumentsAndIsRefused) {
  frame->NewDocument("a.svf");
  frame->NewDocument("b.svf");
  ASSERT_TRUE(frame->SaveMDITabsState());
  const std::vector<BYTE> good = ReadStoredState();
  ASSERT_GT(good.size(), 60u);

  auto withInt = [&](size_t offset, int value) {
    std::vector<BYTE> bytes = good;
    for (int i = 0; i < 4; i++) bytes[offset + (size_t)i] = (BYTE)(value >> (8 * i));
    return bytes;
  };
  struct Damage {
    const char* what;
    std::vector<BYTE> bytes;
  };
  // Offsets: 8 options, 6 mode numbers, then the strip's tab count at 56.
  const std::vector<Damage> damages = {
      {"cut in the options", std::vector<BYTE>(good.begin(), good.begin() + 20)},
      {"cut near the end", std::vector<BYTE>(good.begin(), good.end() - 40)},
      {"cut in the rectangle", std::vector<BYTE>(good.begin(), good.end() - 2)},
      {"location 7", withInt(0, 7)},
      {"style 99", withInt(4, 99)},
      {"border 100000", withInt(28, 100000)},
      {"a billion tabs", withInt(56, 1000000000)},
      {"negative tabs", withInt(56, -5)},
  };
  for (const Damage& damage : damages) {
    frame->reopened.clear();
    frame->NewDocument("open.svf");
    WriteStoredState(damage.bytes);
    EXPECT_FALSE(frame->LoadMDITabsState()) << damage.what;
    HeadlessRunUntilIdle();
    EXPECT_EQ(::GetWindow(frame->m_hWndMDIClient, GW_CHILD), nullptr) << damage.what;
    EXPECT_EQ(Tabs().GetTabsNum(), 0) << damage.what;
    EXPECT_FALSE(Client().IsRestoring()) << damage.what;
    testsupport::KeepFuzzSeed("fuzz_mdi_tabs_state_seeds",
                              std::string("damaged-") + std::to_string(&damage - &damages[0]), damage.bytes);
  }
  // Without a stored value nothing changes.
  frame->NewDocument("kept.svf");
  CKitRegistryPtr reg;
  reg.Create(FALSE, FALSE).DeleteKey(BuildRegistryPath("MDIClientArea", nullptr) + "MDIClientArea-0");
  EXPECT_FALSE(frame->LoadMDITabsState());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"kept.svf"}));
}

TEST_F(MDITabsTest, AStateOfAnOlderVersionHasNoBarIds) {
  frame->NewDocument("x.svf");
  frame->NewDocument("y.svf");
  ASSERT_TRUE(frame->SaveMDITabsState());
  std::vector<BYTE> stored = ReadStoredState();
  // The same state as an older version wrote it: each tab without its last number.
  CMemFile file(stored.data(), (UINT)stored.size());
  std::vector<BYTE> old;
  {
    CArchive in(&file, CArchive::load);
    CMemFile outFile;
    CArchive out(&outFile, CArchive::store);
    int n = 0;
    for (int i = 0; i < 14; i++) {
      in >> n;
      out << n;
    }
    int nTabs = 0;
    in >> nTabs;
    out << nTabs;
    for (int i = 0; i < 2; i++) {
      in >> n;
      out << n;
    }
    for (int t = 0; t < nTabs; t++) {
      CString s;
      in >> s;
      out << s;
      in >> n;
      out << n;
      in >> s;
      out << s;
      for (int i = 0; i < 2; i++) {
        in >> n;
        out << n;
      }
      in >> n;  // the bar id, left out
      EXPECT_EQ(n, -1);
    }
    BYTE b = 0;
    while (in.Read(&b, 1) == 1) out << b;
    out.Close();
    const UINT nLen = (UINT)outFile.GetLength();
    BYTE* p = outFile.Detach();
    old.assign(p, p + nLen);
    free(p);
  }
  VersionedWorkspace workspace;
  workspace.SetStoredVersion(9, 1);
  ASSERT_LT(workspace.GetDataVersion(), CKitMainClientAreaWnd::kBarIdVersion);
  WriteStoredState(old);
  frame->reopened.clear();
  ASSERT_TRUE(frame->LoadMDITabsState());
  EXPECT_EQ(frame->reopened, (std::vector<std::string>{"x.svf", "y.svf"}));
  // Read as the current version the same bytes are damaged.
  workspace.SetStoredVersion(9, 55);
  EXPECT_FALSE(frame->LoadMDITabsState());
}

}  // namespace kitmainclientareawnd_test
