// The MDI client area in tab-groups mode on a library MDI frame: the layout arithmetic of the
// groups with the remainder carried between layouts, a document tab dragged with the headless
// mouse into a group's new-group zone or onto another group's strip (the feedback drawn by XOR
// and leaving no trace), the splitter between two groups held 40 pixels from the outer edges,
// a group whose window cannot be made, and the groups' saved state coming back as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bar_fixture.h"
#include "platform/app/winapp.h"
#include "platform/core/module.h"
#include "platform/win/headless.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace kitmainclientareawnd_groups_test {

constexpr DWORD kDocStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

class DocChild : public CKitMDIChildWnd {
 public:
  CString m_strDoc;
  LPCSTR GetDocumentName(CObject** ppObj) override {
    if (ppObj != nullptr) *ppObj = nullptr;
    return m_strDoc;
  }
};

class GroupsFrame : public CKitMDIFrameWnd {
 public:
  std::vector<std::pair<HWND, HWND>> moves;  // "KITM_ON_MOVETOTABGROUP": source, target

  DocChild* NewDocument(const char* name) {
    auto* pChild = new DocChild;
    pChild->m_strDoc = name;
    if (!pChild->Create(nullptr, name, kDocStyle, CFrameWnd::rectDefault, this)) return nullptr;
    pChild->ActivateFrame();
    HeadlessRunUntilIdle();
    return pChild;
  }
  CMDIChildWnd* CreateDocumentWindow(LPCSTR lpszDocName, CObject*) override { return NewDocument(lpszDocName); }
  CMDIChildWnd* CreateNewWindow(LPCSTR lpszDocName, CObject*) override { return NewDocument(lpszDocName); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitMainClientAreaWnd::MsgMoveToTabGroup()) moves.emplace_back((HWND)wParam, (HWND)lParam);
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// A client area whose new groups can be made to fail, subclassing the frame's MDI client in
// place of the frame's own.
class FailingClient : public CKitMainClientAreaWnd {
 public:
  BOOL bFail = FALSE;
  CKitTabWnd* CreateTabGroup(CKitTabWnd* pWndTab) override {
    return bFail && pWndTab == nullptr ? nullptr : CKitMainClientAreaWnd::CreateTabGroup(pWndTab);
  }
};

class FailingFrame : public GroupsFrame {
 public:
  FailingClient client;
  FailingFrame() { m_bDoSubclass = FALSE; }

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override {
    return CKitMDIFrameWnd::OnCreateClient(lpcs, pContext) && client.SubclassWindow(m_hWndMDIClient);
  }
};

std::vector<BYTE> ScreenBytes() {
  const std::string path = ::testing::TempDir() + "groups-screen.png";
  EXPECT_TRUE(HeadlessSaveScreenPng(path.c_str()));
  std::ifstream in(path, std::ios::binary);
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  return bytes;
}

CRect ScreenRect(CWnd* pWnd) {
  CRect rect;
  pWnd->GetWindowRect(&rect);
  return rect;
}

CRect DocumentArea(CKitTabWnd* pGroup) {
  CRect rect;
  pGroup->GetWndArea(rect);
  pGroup->ClientToScreen(&rect);
  return rect;
}

std::string Label(CKitTabWnd* pGroup, int i) {
  CString s;
  pGroup->GetTabLabel(i, s);
  return (LPCSTR)s;
}

std::vector<std::string> Labels(CKitTabWnd* pGroup) {
  std::vector<std::string> labels;
  for (int i = 0; i < pGroup->GetTabsNum(); i++) labels.push_back(Label(pGroup, i));
  return labels;
}

class TabGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(new GroupsFrame); }
  void TearDown() override { Stop(); }

  void Start(GroupsFrame* pFrame) {
    frame = pFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    hFrame = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    HeadlessRunUntilIdle();
  }
  void Stop() {
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    // The main window's end asked the program to quit; the next frame goes on.
    HeadlessClearQueue();
    app.m_pMainWnd = nullptr;
  }
  void Restart() {
    Stop();
    Start(new GroupsFrame);
  }

  virtual CKitMainClientAreaWnd& Client() { return frame->GetClientAreaWnd(); }
  const std::vector<CKitTabWnd*>& Groups() { return Client().GetTabGroups(); }
  CKitTabWnd* Group(size_t i) { return Groups().at(i); }
  CRect ClientScreen() {
    CRect rect;
    Client().GetClientRect(&rect);
    Client().ClientToScreen(&rect);
    return rect;
  }

  // Opens the documents and switches the groups on: one group holding every document.
  void OpenInGroups(const std::vector<const char*>& names) {
    // The groups take the documents in window order, the last opened first: opened from the
    // last name to the first, the tabs come in the order given.
    for (auto it = names.rbegin(); it != names.rend(); ++it) ASSERT_NE(frame->NewDocument(*it), nullptr);
    Client().EnableMDITabGroups(TRUE, MDITabsParams());
    HeadlessRunUntilIdle();
    ASSERT_TRUE(Client().IsMDITabbedGroup());
  }
  // Splits the last group: a new group after it (side by side for orientation 1, below for 2)
  // takes its last nMove documents.
  void SplitLast(int nOrientation, int nMove) {
    CKitTabWnd* pLast = Groups().back();
    CRect rect = ScreenRect(pLast);
    if (nOrientation == 1)
      rect.left = rect.right - rect.Width() / 2;
    else
      rect.top = rect.bottom - rect.Height() / 2;
    CKitTabWnd* pNew = Client().CreateNewTabGroup(pLast, rect, nOrientation == 1);
    ASSERT_NE(pNew, nullptr);
    for (int i = 0; i < nMove; i++) ASSERT_TRUE(Client().MoveChildToTabGroup(pLast, pNew, pLast->GetTabsNum() - 1));
    HeadlessRunUntilIdle();
  }

  // What must hold of the groups at every step.
  void CheckGroups() {
    const std::vector<CKitTabWnd*>& groups = Groups();
    const int nOrientation = Client().GetGroupAlignment();
    if (groups.size() >= 2)
      EXPECT_TRUE(nOrientation == 1 || nOrientation == 2) << nOrientation;
    else
      EXPECT_EQ(nOrientation, 0);
    const CRect rectClient = ClientScreen();
    int nActive = 0;
    int nEdge = nOrientation == 2 ? rectClient.top : rectClient.left;
    for (size_t i = 0; i < groups.size(); i++) {
      CKitTabWnd* pGroup = groups[i];
      EXPECT_EQ(::GetParent(pGroup->GetSafeHwnd()), Client().GetSafeHwnd());
      EXPECT_EQ(pGroup->GetResizeMode(), i + 1 == groups.size() ? 0 : nOrientation) << "group " << i;
      if (pGroup->IsActiveInMDITabGroup()) nActive++;
      EXPECT_GT(pGroup->GetTabsNum(), 0) << "group " << i;
      // The groups tile the client in list order.
      const CRect rect = ScreenRect(pGroup);
      if (groups.size() == 1) {
        EXPECT_EQ(rect, rectClient);
      }
      if (nOrientation == 1) {
        EXPECT_EQ(rect.left, nEdge) << "group " << i;
        EXPECT_EQ(rect.top, rectClient.top);
        EXPECT_EQ(rect.bottom, rectClient.bottom);
        nEdge = rect.right;
      } else if (nOrientation == 2) {
        EXPECT_EQ(rect.top, nEdge) << "group " << i;
        EXPECT_EQ(rect.left, rectClient.left);
        EXPECT_EQ(rect.right, rectClient.right);
        nEdge = rect.bottom;
      }
      for (int t = 0; t < pGroup->GetTabsNum(); t++) {
        auto* pChild = dynamic_cast<DocChild*>(pGroup->GetTabWnd(t));
        ASSERT_NE(pChild, nullptr);
        EXPECT_EQ(pChild->GetRelatedTabGroup(), pGroup);
        EXPECT_EQ(pChild->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
        EXPECT_EQ(ScreenRect(pChild), DocumentArea(pGroup)) << Label(pGroup, t);
      }
    }
    if (nOrientation != 0) {
      EXPECT_EQ(nEdge, nOrientation == 1 ? rectClient.right : rectClient.bottom);
    }
    EXPECT_LE(nActive, 1);
    // Every document is in exactly one group.
    for (HWND h = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
      if (dynamic_cast<DocChild*>(CWnd::FromHandlePermanent(h)) == nullptr) continue;
      int nTabs = 0;
      for (CKitTabWnd* pGroup : groups) nTabs += pGroup->GetTabFromHwnd(h) >= 0 ? 1 : 0;
      EXPECT_EQ(nTabs, 1);
    }
  }

  // The groups' state saved and loaded again: the same groups with the same documents, the
  // same places and the same active group.
  void CheckRoundTrip() {
    struct Seen {
      std::vector<std::string> labels;
      CRect rect;
      int iActive;
      BOOL bActiveGroup;
    };
    auto seen = [&] {
      std::vector<Seen> groups;
      for (CKitTabWnd* pGroup : Groups())
        groups.push_back({Labels(pGroup), ScreenRect(pGroup), pGroup->GetActiveTab(), pGroup->IsActiveInMDITabGroup()});
      return groups;
    };
    const std::vector<Seen> before = seen();
    const int nOrientation = Client().GetGroupAlignment();
    ASSERT_TRUE(frame->SaveMDITabsState());
    ASSERT_TRUE(frame->LoadMDITabsState());
    HeadlessRunUntilIdle();
    const std::vector<Seen> after = seen();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); i++) {
      EXPECT_EQ(after[i].labels, before[i].labels) << "group " << i;
      EXPECT_EQ(after[i].rect, before[i].rect) << "group " << i;
      EXPECT_EQ(after[i].iActive, before[i].iActive) << "group " << i;
      EXPECT_EQ(after[i].bActiveGroup, before[i].bActiveGroup) << "group " << i;
    }
    EXPECT_EQ(Client().GetGroupAlignment(), nOrientation);
    EXPECT_TRUE(Client().IsMDITabbedGroup());
    CheckGroups();
  }

  CPoint TabCentre(CKitTabWnd* pGroup, int iTab) {
    CRect rect;
    pGroup->GetTabRect(iTab, rect);
    pGroup->ClientToScreen(&rect);
    return rect.CenterPoint();
  }

  struct Dragged {
    CRect feedback;
    BOOL bVertical;
    std::vector<BYTE> screenWithFeedback;
    HCURSOR hCursor;
  };
  // Drags a tab with the mouse to the point; then drops it there, or cancels the drag and lets
  // the button go where it was pressed.
  Dragged DragTab(CKitTabWnd* pGroup, int iTab, CPoint to, bool bDrop) {
    const CPoint from = TabCentre(pGroup, iTab);
    // The program sees the cursor where the last event put it: each event is taken in turn;
    // the press comes long after any click before it.
    HeadlessAdvanceClock(1000);
    HeadlessMouseDown(from.x, from.y);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(from.x, from.y + 30);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(to.x, to.y);
    HeadlessRunUntilIdle();
    Dragged result{Client().GetNewGroupRect(), Client().IsNewGroupVertical(), ScreenBytes(), HeadlessShownCursor()};
    if (bDrop) {
      HeadlessMouseUp(to.x, to.y);
    } else {
      if (HWND hCapture = ::GetCapture()) ::SendMessage(hCapture, WM_CANCELMODE, 0, 0);
      HeadlessMouseMove(from.x, from.y);
      HeadlessRunUntilIdle();
      HeadlessMouseUp(from.x, from.y);
    }
    HeadlessRunUntilIdle();
    return result;
  }
  // Makes the tab's document the active one, as a click on the tab does.
  void ClickTab(CKitTabWnd* pGroup, int iTab) {
    const CPoint pt = TabCentre(pGroup, iTab);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
    // The next press is no double click.
    HeadlessAdvanceClock(1000);
  }

  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  GroupsFrame* frame = nullptr;
  HWND hFrame = nullptr;
};

TEST_F(TabGroupsTest, GroupsShareTheChangeOfTheClientAndCarryTheRemainder) {
  struct Case {
    const char* what;
    std::vector<int> start;
    std::vector<int> clients;  // the client widths laid out one after another
    std::vector<std::vector<int>> widths;
    std::vector<int> remainders;
  };
  const std::vector<Case> cases = {
      {"a share of -1 among three is 0; the last group takes the rest",
       {100, 100, 101},
       {300},
       {{100, 100, 100}},
       {-1}},
      {"growing by 10: 3 each, the last takes the rest", {100, 100, 100}, {310}, {{103, 103, 104}}, {1}},
      {"the third growth in a row gets the carried pixel",
       {100, 100, 100},
       {310, 320, 330},
       {{103, 103, 104}, {106, 106, 108}, {110, 110, 110}},
       {1, 2, 0}},
      {"shrinking carries a negative remainder",
       {100, 100, 100},
       {290, 280, 270},
       {{97, 97, 96}, {94, 94, 92}, {90, 90, 90}},
       {-1, -2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    OpenInGroups({"a.svf", "b.svf", "c.svf"});
    SplitLast(1, 2);
    SplitLast(1, 1);
    ASSERT_EQ(Groups().size(), 3u);
    ASSERT_EQ(Client().GetSizeRemainder(), 0);
    // The groups at their starting widths side by side.
    int x = 0;
    for (size_t i = 0; i < 3; i++) {
      Group(i)->SetWindowPos(nullptr, x, 0, c.start[i], 400, SWP_NOZORDER | SWP_NOACTIVATE);
      x += c.start[i];
    }
    for (size_t step = 0; step < c.clients.size(); step++) {
      CRect rect(0, 0, c.clients[step], 400);
      Client().AdjustTabGroups(rect);
      std::vector<int> widths;
      for (CKitTabWnd* pGroup : Groups()) widths.push_back(ScreenRect(pGroup).Width());
      EXPECT_EQ(widths, c.widths[step]) << "step " << step;
      EXPECT_EQ(Client().GetSizeRemainder(), c.remainders[step]) << "step " << step;
      for (CKitTabWnd* pGroup : Groups()) EXPECT_EQ(ScreenRect(pGroup).Height(), 400);
    }
  }
  // Laid out by the frame again, the groups tile its client.
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CheckGroups();
  CheckRoundTrip();
}

TEST_F(TabGroupsTest, DraggingATabShowsWhereItGoesAndTheDropFollowsIt) {
  enum Target { kRightZone, kBottomZone, kCorner, kOtherStrip, kOwnDocument };
  struct Case {
    const char* what;
    std::vector<const char*> docs;
    std::vector<int> split;  // documents moved into each further group
    int nOrientation;        // of the splits
    size_t iFrom;            // the group the tab is dragged from (its active tab)
    size_t iOver;            // the group under the drop point
    Target target;
    bool bFeedback;        // some feedback is shown
    BOOL bVertical;        // the feedback's direction
    const char* feedback;  // "right", "bottom" or "strip": the right or bottom half, or the document area
    std::vector<std::vector<std::string>> after;  // the groups' documents after the drop
    int nOrientationAfter;
  };
  const std::vector<Case> cases = {
      {"one group with one tab: no feedback, the drop does nothing",
       {"a.svf"},
       {},
       0,
       0,
       0,
       kRightZone,
       false,
       FALSE,
       "",
       {{"a.svf"}},
       0},
      {"a group's only tab into its own right zone",
       {"a.svf", "b.svf"},
       {1},
       1,
       1,
       1,
       kRightZone,
       false,
       TRUE,
       "",
       {{"a.svf"}, {"b.svf"}},
       1},
      {"a group's only tab into its own bottom zone",
       {"a.svf", "b.svf"},
       {1},
       2,
       1,
       1,
       kBottomZone,
       false,
       FALSE,
       "",
       {{"a.svf"}, {"b.svf"}},
       2},
      {"two tabs, right zone: the right half, a new group to the right",
       {"a.svf", "b.svf"},
       {},
       0,
       0,
       0,
       kRightZone,
       true,
       TRUE,
       "right",
       {{"a.svf"}, {"b.svf"}},
       1},
      {"two tabs, bottom zone: the bottom half, a new group below",
       {"a.svf", "b.svf"},
       {},
       0,
       0,
       0,
       kBottomZone,
       true,
       FALSE,
       "bottom",
       {{"a.svf"}, {"b.svf"}},
       2},
      {"at equal distance from both edges a group below",
       {"a.svf", "b.svf"},
       {},
       0,
       0,
       0,
       kCorner,
       true,
       FALSE,
       "bottom",
       {{"a.svf"}, {"b.svf"}},
       2},
      {"the second group's last document onto the first's strip: the first takes all",
       {"a.svf", "b.svf"},
       {1},
       1,
       1,
       0,
       kOtherStrip,
       true,
       TRUE,
       "strip",
       {{"a.svf", "b.svf"}},
       0},
      {"the first group's last document onto the second's strip: the second takes all",
       {"a.svf", "b.svf", "c.svf"},
       {2},
       2,
       0,
       1,
       kOtherStrip,
       true,
       FALSE,
       "strip",
       {{"c.svf", "b.svf", "a.svf"}},
       0},
      {"dropped on its own document area without feedback: the menu shows nothing and the group splits",
       {"a.svf", "b.svf"},
       {},
       0,
       0,
       0,
       kOwnDocument,
       false,
       FALSE,
       "",
       {{"a.svf"}, {"b.svf"}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    OpenInGroups(c.docs);
    for (int nMove : c.split) SplitLast(c.nOrientation, nMove);
    CKitTabWnd* pFrom = Group(c.iFrom);
    const int iTab = pFrom->GetTabsNum() - 1;
    ClickTab(pFrom, iTab);
    CheckGroups();

    CKitTabWnd* pOver = Group(c.iOver);
    const CRect rectOver = ScreenRect(pOver);
    CPoint to;
    switch (c.target) {
      case kRightZone: to = CPoint(rectOver.right - 10, rectOver.CenterPoint().y); break;
      case kBottomZone: to = CPoint(rectOver.CenterPoint().x, rectOver.bottom - 10); break;
      case kCorner: to = CPoint(rectOver.right - 20, rectOver.bottom - 20); break;
      case kOtherStrip: to = TabCentre(pOver, 0); break;
      case kOwnDocument: to = DocumentArea(pOver).CenterPoint(); break;
    }
    CRect expected;
    if (std::string(c.feedback) == "right")
      expected.SetRect(rectOver.right - rectOver.Width() / 2, rectOver.top, rectOver.right, rectOver.bottom);
    else if (std::string(c.feedback) == "bottom")
      expected.SetRect(rectOver.left, rectOver.bottom - rectOver.Height() / 2, rectOver.right, rectOver.bottom);
    else if (std::string(c.feedback) == "strip")
      expected = DocumentArea(pOver);

    std::vector<std::vector<std::string>> docsBefore;
    for (CKitTabWnd* pGroup : Groups()) docsBefore.push_back(Labels(pGroup));
    // First the drag is cancelled: the feedback goes and leaves the screen as it was.
    const std::vector<BYTE> before = ScreenBytes();
    const Dragged cancelled = DragTab(pFrom, iTab, to, false);
    EXPECT_EQ(cancelled.feedback, expected);
    if (c.bFeedback) {
      EXPECT_EQ(cancelled.bVertical, c.bVertical);
      EXPECT_NE(cancelled.screenWithFeedback, before) << "the feedback is drawn";
      EXPECT_EQ(cancelled.hCursor, ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(17047)));
    }
    EXPECT_TRUE(Client().GetNewGroupRect().IsRectEmpty());
    EXPECT_EQ(ScreenBytes(), before) << "the cancelled drag left a trace";
    ASSERT_EQ(Groups().size(), c.split.size() + 1);

    // Then it is dropped.
    frame->moves.clear();
    const Dragged dropped = DragTab(pFrom, iTab, to, true);
    EXPECT_EQ(dropped.feedback, expected);
    EXPECT_TRUE(Client().GetNewGroupRect().IsRectEmpty());
    std::vector<std::vector<std::string>> docs;
    for (CKitTabWnd* pGroup : Groups()) docs.push_back(Labels(pGroup));
    EXPECT_EQ(docs, c.after);
    EXPECT_EQ(Client().GetGroupAlignment(), c.nOrientationAfter);
    if (docs == docsBefore && Client().GetGroupAlignment() == c.nOrientation) {
      EXPECT_EQ(ScreenBytes(), before) << "a drop that does nothing changes nothing";
    }
    if (!frame->moves.empty()) {
      // The frame heard of the move; the moved document is the active one.
      auto* pActive = dynamic_cast<DocChild*>(frame->MDIGetActive());
      ASSERT_NE(pActive, nullptr);
      EXPECT_EQ(frame->moves.size(), 1u);
      EXPECT_EQ(pActive->GetRelatedTabGroup()->GetSafeHwnd(), frame->moves[0].second);
      EXPECT_TRUE(pActive->GetRelatedTabGroup()->IsActiveInMDITabGroup());
    }
    CheckGroups();
    CheckRoundTrip();
  }
}

TEST_F(TabGroupsTest, TheSplitterStaysFortyPixelsFromTheOuterEdges) {
  struct Case {
    const char* what;
    int nOrientation;
    int nTowards;  // -1 far to the left (or top), +1 far to the right (or bottom)
  };
  const std::vector<Case> cases = {
      {"side by side, dragged far left", 1, -1},
      {"side by side, dragged far right", 1, +1},
      {"one above the other, dragged far up", 2, -1},
      {"one above the other, dragged far down", 2, +1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    OpenInGroups({"a.svf", "b.svf"});
    SplitLast(c.nOrientation, 1);
    CKitTabWnd* pFirst = Group(0);
    CKitTabWnd* pSecond = Group(1);
    const CRect rectBoth = ScreenRect(pFirst) | ScreenRect(pSecond);
    CRect rectEdge = pFirst->GetResizeEdgeRect();
    ASSERT_FALSE(rectEdge.IsRectEmpty());
    pFirst->ClientToScreen(&rectEdge);
    const CPoint from = rectEdge.CenterPoint();
    const CPoint to =
        c.nOrientation == 1 ? CPoint(c.nTowards < 0 ? 1 : 899, from.y) : CPoint(from.x, c.nTowards < 0 ? 1 : 699);
    HeadlessMouseDown(from.x, from.y);
    HeadlessRunUntilIdle();
    HeadlessMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
    HeadlessRunUntilIdle();
    HeadlessMouseMove(to.x, to.y);
    HeadlessRunUntilIdle();
    HeadlessMouseUp(to.x, to.y);
    HeadlessRunUntilIdle();
    const CRect rectFirst = ScreenRect(pFirst);
    const CRect rectSecond = ScreenRect(pSecond);
    const int nEdge = c.nOrientation == 1 ? rectEdge.Width() : rectEdge.Height();
    if (c.nOrientation == 1) {
      if (c.nTowards < 0) {  // the splitter strip starts 40 in
        EXPECT_EQ(rectFirst.Width(), 40 + nEdge);
      }
      if (c.nTowards > 0) {
        EXPECT_EQ(rectSecond.Width(), 40);
      }
      EXPECT_EQ(rectFirst.left, rectBoth.left);
      EXPECT_EQ(rectSecond.right, rectBoth.right);
    } else {
      if (c.nTowards < 0) {
        EXPECT_EQ(rectFirst.Height(), 40 + nEdge);
      }
      if (c.nTowards > 0) {
        EXPECT_EQ(rectSecond.Height(), 40);
      }
      EXPECT_EQ(rectFirst.top, rectBoth.top);
      EXPECT_EQ(rectSecond.bottom, rectBoth.bottom);
    }
    CheckGroups();
    CheckRoundTrip();
  }
}

TEST_F(TabGroupsTest, MovingDocumentsWalkingAndClosingKeepTheGroupsWhole) {
  OpenInGroups({"a.svf", "b.svf", "c.svf"});
  SplitLast(2, 1);
  ASSERT_EQ(Groups().size(), 2u);
  // The next-window walk goes on into the next group and round to the first.
  ClickTab(Group(0), 0);
  std::vector<std::string> walk;
  for (int i = 0; i < 3; i++) {
    frame->MDINext();
    HeadlessRunUntilIdle();
    walk.emplace_back(dynamic_cast<DocChild*>(frame->MDIGetActive())->m_strDoc);
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"b.svf", "c.svf", "a.svf"}));
  EXPECT_EQ(Client().FindActiveTabGroup(), Group(0));
  EXPECT_EQ(Client().FindTabGroupOfActiveChild(), Group(0));
  // Closing the second group's only document removes the group; the first takes its area.
  ClickTab(Group(1), 0);
  frame->MDIGetActive()->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(ScreenRect(Group(0)), ClientScreen());
  EXPECT_TRUE(Group(0)->IsActiveInMDITabGroup());
  EXPECT_EQ(Client().GetNextTabGroup(Group(0)), nullptr);
  EXPECT_EQ(Client().GetNextTabGroup(frame), nullptr);
  CheckGroups();
  // A hidden document leaves its group; shown again it gets a tab again.
  CWnd* pHidden = Group(0)->GetTabWnd(0);
  pHidden->ShowWindow(SW_HIDE);
  Client().UpdateMDITabGroups(FALSE);
  EXPECT_LT(Group(0)->GetTabFromHwnd(pHidden->GetSafeHwnd()), 0);
  pHidden->ShowWindow(SW_SHOWNA);
  Client().UpdateMDITabGroups(FALSE);
  EXPECT_GE(Group(0)->GetTabFromHwnd(pHidden->GetSafeHwnd()), 0);
  CheckGroups();
  // Switched off, the documents get their frames back and the groups hide.
  CKitTabWnd* pGroup = Group(0);
  Client().EnableMDITabGroups(FALSE, MDITabsParams());
  HeadlessRunUntilIdle();
  EXPECT_FALSE(Client().IsMDITabbedGroup());
  EXPECT_FALSE(pGroup->IsWindowVisible());
  for (int t = 0; t < pGroup->GetTabsNum(); t++)
    EXPECT_EQ(pGroup->GetTabWnd(t)->GetStyle() & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU),
              (DWORD)(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
}

TEST_F(TabGroupsTest, TheTabMenuFlagsFollowTheActiveDocumentsGroupAndARightClickActivates) {
  struct Case {
    const char* what;
    std::vector<int> split;  // documents moved into each further group
    int nOrientation;
    size_t iGroup;  // the active document's group (its last tab)
    DWORD flags;
  };
  const std::vector<Case> cases = {
      {"one group of two: a new group either way", {}, 0, 0, 3},
      {"the first of two side by side, two tabs: a vertical group, the next group", {1}, 1, 0, 1 | 8},
      {"the second of two side by side, one tab: the previous group only", {1}, 1, 1, 4},
      {"the middle of three one above the other, two tabs", {3, 1}, 2, 1, 2 | 4 | 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    OpenInGroups({"a.svf", "b.svf", "c.svf", "d.svf"});
    for (int nMove : c.split) SplitLast(c.nOrientation, nMove);
    CKitTabWnd* pGroup = Group(c.iGroup);
    const int iTab = pGroup->GetTabsNum() - 1;
    // A right click on the tab activates its document; the frame has no menu to show for it.
    const CPoint pt = TabCentre(pGroup, iTab);
    HeadlessClick(pt.x, pt.y, 1);
    HeadlessRunUntilIdle();
    EXPECT_EQ(frame->MDIGetActive(), pGroup->GetTabWnd(iTab));
    EXPECT_EQ(Client().FindTabGroupOfActiveChild(), pGroup);
    EXPECT_EQ(Client().GetTabGroupMenuItems(), c.flags);
    EXPECT_FALSE(frame->ShowTabbedDocumentMenu(pt, c.flags));
    CheckGroups();
  }
}

TEST_F(TabGroupsTest, ADamagedGroupsStateIsRefusedWithoutCrashing) {
  OpenInGroups({"a.svf", "b.svf", "c.svf"});
  SplitLast(1, 1);
  ASSERT_TRUE(frame->SaveMDITabsState());
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  const CString strKey = BuildRegistryPath("MDIClientArea", nullptr) + "MDIClientArea-0";
  ASSERT_TRUE(registry.Open(strKey));
  BYTE* pData = nullptr;
  UINT nBytes = 0;
  ASSERT_TRUE(registry.ReadBinary("MDITabsState", pData, nBytes));
  const std::vector<BYTE> good(pData, pData + nBytes);
  delete[] pData;
  auto withInt = [&](size_t offset, int value) {
    std::vector<BYTE> bytes = good;
    for (int i = 0; i < 4; i++) bytes[offset + (size_t)i] = (BYTE)(value >> (8 * i));
    return bytes;
  };
  // Offsets: 8 options, 6 mode numbers, the number of groups at 56, the first group's tab count
  // at 60.
  const std::vector<std::pair<const char*, std::vector<BYTE>>> damages = {
      {"cut in the second group", std::vector<BYTE>(good.begin(), good.begin() + (long)good.size() * 3 / 4)},
      {"cut in the first group", std::vector<BYTE>(good.begin(), good.begin() + 70)},
      {"a billion groups", withInt(56, 1000000000)},
      {"negative tabs in the first group", withInt(60, -1)},
      {"orientation 5", withInt(44, 5)},
  };
  for (const auto& [what, bytes] : damages) {
    SCOPED_TRACE(what);
    CKitRegistryPtr write;
    CKitRegistry& out = write.Create(FALSE, FALSE);
    ASSERT_TRUE(out.CreateKey(strKey));
    ASSERT_TRUE(out.WriteBinary("MDITabsState", bytes.data(), (UINT)bytes.size()));
    EXPECT_FALSE(frame->LoadMDITabsState());
    HeadlessRunUntilIdle();
    EXPECT_EQ(::GetWindow(frame->m_hWndMDIClient, GW_CHILD) == nullptr ||
                  dynamic_cast<DocChild*>(CWnd::FromHandlePermanent(::GetWindow(frame->m_hWndMDIClient, GW_CHILD))) ==
                      nullptr,
              true);
    EXPECT_TRUE(Groups().empty());
    EXPECT_FALSE(Client().IsRestoring());
  }
  // A good state after the damaged ones brings the groups back.
  CKitRegistryPtr write;
  CKitRegistry& out = write.Create(FALSE, FALSE);
  ASSERT_TRUE(out.CreateKey(strKey));
  ASSERT_TRUE(out.WriteBinary("MDITabsState", good.data(), (UINT)good.size()));
  ASSERT_TRUE(frame->LoadMDITabsState());
  HeadlessRunUntilIdle();
  ASSERT_EQ(Groups().size(), 2u);
  EXPECT_EQ(Labels(Group(0)), (std::vector<std::string>{"a.svf", "b.svf"}));
  EXPECT_EQ(Labels(Group(1)), (std::vector<std::string>{"c.svf"}));
  CheckGroups();
}

class FailingGroupTest : public TabGroupsTest {
 protected:
  void SetUp() override { Start(failing = new FailingFrame); }
  CKitMainClientAreaWnd& Client() override { return failing->client; }
  FailingFrame* failing = nullptr;
};

TEST_F(FailingGroupTest, ADropWhoseGroupCannotBeMadeLeavesTheDocumentInItsGroup) {
  for (const char* name : {"b.svf", "a.svf"}) ASSERT_NE(frame->NewDocument(name), nullptr);
  Client().EnableMDITabGroups(TRUE, MDITabsParams());
  // The frame lays out only its own client area: this one is laid out here.
  CRect rectClient;
  ::GetWindowRect(frame->m_hWndMDIClient, &rectClient);
  frame->ScreenToClient(&rectClient);
  Client().AdjustTabGroups(rectClient);
  HeadlessRunUntilIdle();
  ASSERT_EQ(Groups().size(), 1u);
  ClickTab(Group(0), 1);
  const CRect rect = ScreenRect(Group(0));
  const CPoint to(rect.right - 10, rect.CenterPoint().y);

  failing->client.bFail = TRUE;
  const Dragged dropped = DragTab(Group(0), 1, to, true);
  EXPECT_FALSE(dropped.feedback.IsRectEmpty());
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Labels(Group(0)), (std::vector<std::string>{"a.svf", "b.svf"}));
  EXPECT_EQ(Client().GetGroupAlignment(), 0);
  EXPECT_EQ(Client().CreateNewTabGroup(Group(0), rect, TRUE), nullptr);
  EXPECT_EQ(Group(0)->GetResizeMode(), 0);

  // Made again, the same drop opens the group.
  failing->client.bFail = FALSE;
  DragTab(Group(0), 1, to, true);
  ASSERT_EQ(Groups().size(), 2u);
  EXPECT_EQ(Labels(Group(1)), (std::vector<std::string>{"b.svf"}));
}

}  // namespace kitmainclientareawnd_groups_test
