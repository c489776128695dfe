// The MDI frame and its client: activation of the children, the Window menu's list of
// children, maximised children merged into the frame's caption and menu bar, the document
// menus, next/previous, tiling and cascading, and what happens when children close.
#include "tests/support/platform/app/docview_testapp.h"

namespace mdi_test {
using namespace dvtest;
namespace {

class MdiTest : public DocViewTest {
 protected:
  HMENU WindowMenu() {
    HMENU bar = ::GetMenu(app.m_pMainWnd->m_hWnd);
    return app.Main()->GetWindowMenuPopup(bar);
  }
  // The child-list items at the end of the Window menu: text and checked state.
  std::vector<std::pair<std::string, bool>> ChildList() {
    std::vector<std::pair<std::string, bool>> out;
    HMENU m = WindowMenu();
    for (int i = 0; i < ::GetMenuItemCount(m); i++) {
      UINT id = ::GetMenuItemID(m, i);
      if (id < AFX_IDM_FIRST_MDICHILD || id == (UINT)-1) continue;
      char text[128] = {};
      ::GetMenuStringA(m, (UINT)i, text, sizeof text, MF_BYPOSITION);
      out.emplace_back(text, (::GetMenuState(m, (UINT)i, MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    return out;
  }
  std::string FrameTitle() {
    char t[256] = {};
    ::GetWindowTextA(app.m_pMainWnd->m_hWnd, t, sizeof t);
    return t;
  }
};

using Items = std::vector<std::pair<std::string, bool>>;

TEST_F(MdiTest, ChildrenActivateAndTheWindowMenuListsThem) {
  // Without documents the frame shows its own menu, without a list.
  EXPECT_EQ(::GetMenuItemCount(::GetMenu(app.m_pMainWnd->m_hWnd)), 2);
  EXPECT_TRUE(ChildList().empty());
  CTestDoc* d1 = NewDoc();
  CMDIChildWnd* c1 = Active();
  CTestDoc* d2 = NewDoc();
  CMDIChildWnd* c2 = Active();
  ASSERT_TRUE(d1 && d2 && c1 && c2);
  EXPECT_NE(c1, c2);
  // The document's menu (template resource) replaced the frame's.
  HMENU bar = ::GetMenu(app.m_pMainWnd->m_hWnd);
  EXPECT_EQ(bar, app.pTemplate->m_hMenuShared);
  EXPECT_EQ(ChildList(), (Items{{"&1 文档1", false}, {"&2 文档2", true}}));
  EXPECT_EQ(FrameTitle(), "TAVERIX - 文档2");
  EXPECT_EQ(app.Main()->GetActiveFrame(), c2);

  // Choosing the first item activates the first child.
  apptest::SendCommand(AFX_IDM_FIRST_MDICHILD);
  EXPECT_EQ(Active(), c1);
  EXPECT_EQ(ChildList(), (Items{{"&1 文档1", true}, {"&2 文档2", false}}));
  EXPECT_EQ(FrameTitle(), "TAVERIX - 文档1");
  // The active child's view has the focus and is the frame's active view.
  EXPECT_EQ(::GetFocus(), c1->GetActiveView()->m_hWnd);

  // MDIActivate and MDINext go the same way.
  app.Main()->MDIActivate(c2);
  EXPECT_EQ(Active(), c2);
  app.Main()->MDINext();
  apptest::RunIdle();
  EXPECT_EQ(Active(), c1);

  // A renamed document renames its item.
  d1->SetTitle("讲义");
  EXPECT_EQ(ChildList(), (Items{{"&1 讲义", true}, {"&2 文档2", false}}));
}

TEST_F(MdiTest, ClickingAChildActivatesIt) {
  NewDoc();
  CMDIChildWnd* c1 = Active();
  NewDoc();
  CMDIChildWnd* c2 = Active();
  app.Main()->MDICascade();
  apptest::RunIdle();
  // c1 lies under c2 at the top left; its caption is visible above c2.
  CRect r1;
  c1->GetWindowRect(&r1);
  HeadlessClick(r1.left + 40, r1.top + ::GetSystemMetrics(SM_CYSIZEFRAME) + 4);  // on its caption
  apptest::RunIdle();
  EXPECT_EQ(Active(), c1);
  (void)c2;
}

TEST_F(MdiTest, ClosingTheActiveChildActivatesAnotherAndUpdatesTheList) {
  NewDoc();
  NewDoc();
  NewDoc();
  CMDIChildWnd* c3 = Active();
  c3->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  ASSERT_NE(Active(), nullptr);
  EXPECT_NE(Active(), c3);
  EXPECT_EQ(ChildList().size(), 2u);
  int checked = 0;
  for (auto& it : ChildList()) checked += it.second;
  EXPECT_EQ(checked, 1);
  apptest::SendCommand(ID_FILE_CLOSE);
  apptest::SendCommand(ID_FILE_CLOSE);
  EXPECT_EQ(Active(), nullptr);
  // The frame's own menu and title come back.
  EXPECT_EQ(::GetMenuItemCount(::GetMenu(app.m_pMainWnd->m_hWnd)), 2);
  EXPECT_EQ(FrameTitle(), "TAVERIX");
}

// The children the MDI client was asked to destroy.
std::vector<HWND> g_destroyed;
WNDPROC g_pfnClient = nullptr;
LRESULT CALLBACK ClientSpy(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MDIDESTROY) g_destroyed.push_back((HWND)wParam);
  return ::CallWindowProcA(g_pfnClient, hWnd, message, wParam, lParam);
}

TEST_F(MdiTest, AClosedChildGoesThroughTheClient) {
  NewDoc();
  NewDoc();
  HWND hClient = app.Main()->m_hWndMDIClient;
  g_destroyed.clear();
  g_pfnClient = (WNDPROC)::SetWindowLongPtrA(hClient, GWLP_WNDPROC, (LONG_PTR)&ClientSpy);
  HWND hFirst = Active()->GetSafeHwnd();
  // Closing the document (its frame's DestroyWindow) and the Close command alike.
  Active()->SendMessage(WM_CLOSE);
  apptest::RunIdle();
  HWND hSecond = Active()->GetSafeHwnd();
  apptest::SendCommand(ID_FILE_CLOSE);
  ::SetWindowLongPtrA(hClient, GWLP_WNDPROC, (LONG_PTR)g_pfnClient);
  EXPECT_EQ(g_destroyed, (std::vector<HWND>{hFirst, hSecond}));
  EXPECT_FALSE(::IsWindow(hFirst) || ::IsWindow(hSecond));
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(MdiTest, MaximisedChildMergesIntoTheFrame) {
  NewDoc();
  CMDIChildWnd* c1 = Active();
  c1->MDIMaximize();
  apptest::RunIdle();
  BOOL bMax = FALSE;
  EXPECT_EQ(app.Main()->MDIGetActive(&bMax), c1);
  EXPECT_TRUE(bMax);
  EXPECT_TRUE(c1->IsZoomed());
  EXPECT_EQ(FrameTitle(), "TAVERIX - [文档1]");
  // The child's system menu is the first item of the menu bar, its buttons the last ones.
  HMENU bar = ::GetMenu(app.m_pMainWnd->m_hWnd);
  MENUITEMINFOA mi{};
  mi.cbSize = sizeof mi;
  mi.fMask = MIIM_BITMAP | MIIM_DATA | MIIM_FTYPE;
  ASSERT_TRUE(::GetMenuItemInfoA(bar, 0, TRUE, &mi));
  EXPECT_EQ(mi.hbmpItem, HBMMENU_SYSTEM);
  EXPECT_EQ((HWND)mi.dwItemData, c1->m_hWnd);
  int n = ::GetMenuItemCount(bar);
  EXPECT_EQ(::GetMenuItemID(bar, n - 1), (UINT)SC_CLOSE);

  // A new document opens maximised too, and the merge moves to it.
  NewDoc();
  CMDIChildWnd* c2 = Active();
  EXPECT_TRUE(c2->IsZoomed());
  EXPECT_FALSE(c1->IsZoomed());
  EXPECT_EQ(FrameTitle(), "TAVERIX - [文档2]");
  bar = ::GetMenu(app.m_pMainWnd->m_hWnd);
  int systemItems = 0;
  for (int i = 0; i < ::GetMenuItemCount(bar); i++) {
    MENUITEMINFOA m2{};
    m2.cbSize = sizeof m2;
    m2.fMask = MIIM_BITMAP | MIIM_DATA;
    ::GetMenuItemInfoA(bar, (UINT)i, TRUE, &m2);
    if (m2.hbmpItem == HBMMENU_SYSTEM) {
      systemItems++;
      EXPECT_EQ((HWND)m2.dwItemData, c2->m_hWnd);
    }
  }
  EXPECT_EQ(systemItems, 1);

  // The restore button of the menu bar restores the child and takes the buttons away.
  apptest::SendCommand(SC_RESTORE);
  EXPECT_FALSE(c2->IsZoomed());
  EXPECT_EQ(FrameTitle(), "TAVERIX - 文档2");
  bar = ::GetMenu(app.m_pMainWnd->m_hWnd);
  mi.fMask = MIIM_BITMAP;
  ::GetMenuItemInfoA(bar, 0, TRUE, &mi);
  EXPECT_NE(mi.hbmpItem, HBMMENU_SYSTEM);
  EXPECT_EQ(::GetMenuItemCount(bar), 2);
}

TEST_F(MdiTest, TileLeavesNoOverlapAndCascadeSteps) {
  for (int i = 0; i < 3; i++) NewDoc();
  app.Main()->MDITile(MDITILE_HORIZONTAL);
  std::vector<CRect> rects;
  CRect client;
  ::GetClientRect(app.Main()->m_hWndMDIClient, &client);
  POSITION pos = app.pTemplate->GetFirstDocPosition();
  while (pos) {
    CDocument* d = app.pTemplate->GetNextDoc(pos);
    POSITION vp = d->GetFirstViewPosition();
    CWnd* frame = d->GetNextView(vp)->GetParentFrame();
    CRect r;
    frame->GetWindowRect(&r);
    ::ScreenToClient(app.Main()->m_hWndMDIClient, (LPPOINT)&r.left);
    ::ScreenToClient(app.Main()->m_hWndMDIClient, (LPPOINT)&r.right);
    rects.push_back(r);
  }
  ASSERT_EQ(rects.size(), 3u);
  int area = 0;
  for (size_t i = 0; i < rects.size(); i++) {
    area += rects[i].Width() * rects[i].Height();
    EXPECT_TRUE(client.left <= rects[i].left && rects[i].right <= client.right && client.top <= rects[i].top &&
                rects[i].bottom <= client.bottom);
    for (size_t j = i + 1; j < rects.size(); j++) {
      CRect x;
      EXPECT_FALSE(x.IntersectRect(&rects[i], &rects[j])) << i << "," << j;
    }
  }
  EXPECT_EQ(area, client.Width() * client.Height());

  app.Main()->MDICascade();
  CRect a, b;
  CMDIChildWnd* active = Active();
  active->GetWindowRect(&a);
  app.Main()->MDINext();
  Active()->GetWindowRect(&b);
  EXPECT_NE(a.TopLeft(), b.TopLeft());
  EXPECT_EQ(a.Size(), b.Size());
}

TEST_F(MdiTest, WindowCommandsAreDisabledWithoutChildren) {
  // The update handler of the frame disables tile/cascade without a document.
  HMENU bar = ::GetMenu(app.m_pMainWnd->m_hWnd);
  HMENU win = ::GetSubMenu(bar, 1);
  app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, (WPARAM)win, 1);
  EXPECT_TRUE(::GetMenuState(win, ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED);
  NewDoc();
  win = WindowMenu();
  app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, (WPARAM)win, 1);
  EXPECT_FALSE(::GetMenuState(win, ID_WINDOW_CASCADE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MdiTest, ManyChildrenListNineAndAMoreItem) {
  for (int i = 0; i < 11; i++) NewDoc();
  Items list = ChildList();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list[9].first, "更多窗口(&M)...");
  // The active (eleventh) child is listed, checked, even beyond the ninth place.
  int checked = 0;
  for (auto& it : list) checked += it.second;
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(list[8].second);
  EXPECT_EQ(list[8].first, "&9 文档11");
}

}  // namespace
}  // namespace mdi_test

