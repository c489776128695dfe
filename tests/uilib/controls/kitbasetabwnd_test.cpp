// The tab list of the tab windows: which tab becomes active when tabs are removed, hidden or
// inserted, the notifications the parent sees, automatic colours, renaming in place, and the
// tab set's archive form with its damaged variants.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tab_fixture.h"
#include "tests/support/seedcorpus.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kittabwnd.h"

namespace kitbasetabwnd_test {
namespace {

using tabtest::TabSet;

// Drives tab windows through TabSet, a fixture whose parent window records the notices it gets and
// can refuse a switch or a rename. A test makes a set of named pages, acts through methods or
// through mouse and key messages, then compares labels, the active label and the notices. Notices
// add up, so parent.Clear comes just before a step whose notices are counted. The archive tests
// pass bytes between sets with Store and Load, and the docking tests swap the hook table for
// DockingStandIn and restore it afterwards. SuccessorCase is one row of the first test's table.
struct SuccessorCase {
  const char* what;
  int active;  // active before
  char op;     // 'r' remove, 'h' hide, 'i' insert "N" at the index
  int index;
  const char* labelsAfter;
  const char* activeAfter;  // "-" none
  int changedNotices;       // "changed" notices sent
};

TEST(KitBaseTabWnd, SuccessorRules) {
  // Each row starts from a fresh A B C D. Labels lists hidden tabs too, so the hiding rows keep
  // all four. The active tab is named by label because its index can shift: inserting N at 0 moves
  // C from 2 to 3.
  const SuccessorCase cases[] = {
      {"removing B keeps C", 2, 'r', 1, "A C D", "C", 2},
      {"removing C activates D", 2, 'r', 2, "A B D", "D", 2},
      {"removing the last active activates C", 3, 'r', 3, "A B C", "C", 2},
      {"removing a tab after the active one changes nothing", 0, 'r', 2, "A B D", "A", 0},
      {"hiding C activates D", 2, 'h', 2, "A B C D", "D", 2},
      {"hiding D activates C", 3, 'h', 3, "A B C D", "C", 2},
      {"inserting at the active index shows the new tab", 2, 'i', 2, "A B N C D", "N", 0},
      {"inserting before the active tab keeps it", 2, 'i', 0, "N A B C D", "C", 0},
  };
  for (const SuccessorCase& c : cases) {
    SCOPED_TRACE(c.what);
    TabSet set;
    ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B", "C", "D"}));
    ASSERT_TRUE(set.tabs.SetActiveTab(c.active));
    // Clear has to follow SetActiveTab, or a notice from this preparatory switch could be counted
    // with those of the step under test.
    set.parent.Clear();
    if (c.op == 'r') {
      EXPECT_TRUE(set.tabs.RemoveTab(c.index));
    }
    if (c.op == 'h') {
      EXPECT_TRUE(set.tabs.ShowTab(c.index, FALSE));
    }
    if (c.op == 'i') set.AddPage("N", c.index);
    EXPECT_EQ(set.Labels(), c.labelsAfter);
    EXPECT_EQ(set.ActiveLabel(), c.activeAfter);
    // Removing or hiding the active tab gives two notices, and so does removing B in front of it,
    // although C stays active. Removing a tab behind the active one gives none, and neither does
    // an insertion, even the one that makes N active.
    EXPECT_EQ((int)set.parent.Of("changed").size(), c.changedNotices);
    // Only the active tab's window is shown.
    for (int i = 0; i < set.tabs.GetTabsNum(); i++)
      EXPECT_EQ(set.tabs.GetTabWnd(i)->IsWindowVisible() != FALSE, i == set.tabs.GetActiveTabIndex()) << i;
  }
}

TEST(KitBaseTabWnd, RemovingTheOnlyTabRestartsIdsAndNotifiesNone) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  set.tabs.RemoveTab(1);
  EXPECT_EQ(set.tabs.GetTabInfo(0)->m_iTabID, 1);
  set.parent.Clear();
  ASSERT_TRUE(set.tabs.RemoveTab(0));
  EXPECT_EQ(set.tabs.GetTabsNum(), 0);
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), -1);
  auto changed = set.parent.Of("changed");
  ASSERT_EQ(changed.size(), 1u);
  // A wParam of -1 tells the parent that no tab is active any more.
  EXPECT_EQ(changed[0].wParam, -1);
  set.AddPage("C");
  // C gets id 1, which A had before: emptying the set restarts the numbering, so an id does not
  // identify a tab beyond that point.
  EXPECT_EQ(set.tabs.GetTabInfo(0)->m_iTabID, 1);
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), 0);
}

TEST(KitBaseTabWnd, HidingTheLastVisibleTabLeavesNoneActive) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  // A is active after Make, so hiding B moves nothing. Hiding A next finds no visible successor,
  // and the active index becomes -1.
  set.tabs.ShowTab(1, FALSE);
  EXPECT_EQ(set.ActiveLabel(), "A");
  set.tabs.ShowTab(0, FALSE);
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), -1);
  // Showing a tab again while none is visible activates it.
  set.tabs.ShowTab(1, TRUE);
  EXPECT_EQ(set.ActiveLabel(), "B");
}

TEST(KitBaseTabWnd, RemoveWithoutLayoutLeavesNoActiveTab) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B", "C"}));
  set.tabs.SetActiveTab(1);
  // With FALSE the removal picks no successor: the index stays at -1 although A and C are still
  // there, so a caller that uses this form has to activate a tab itself.
  set.tabs.RemoveTab(1, FALSE);
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), -1);
}

TEST(KitBaseTabWnd, RefusedSwitchKeepsTheActiveTabAndSendsNoChange) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B", "C"}));
  set.parent.refuseSwitchTo = 2;
  EXPECT_FALSE(set.tabs.SetActiveTab(2));
  EXPECT_EQ(set.ActiveLabel(), "A");
  EXPECT_TRUE(set.parent.Of("changed").empty());
  // A click on the refused tab changes nothing either and starts no tracking.
  CRect rect;
  set.tabs.GetTabRect(2, rect);
  // The centre of the rectangle goes into lParam unconverted, because GetTabRect and mouse
  // messages both use the tab window's client coordinates. SendMessage returns after the handler
  // has run, so the state can be checked at once.
  set.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  EXPECT_EQ(set.ActiveLabel(), "A");
  EXPECT_FALSE(set.tabs.IsTracking());
  EXPECT_TRUE(set.parent.Of("changed").empty());
  // A click on another tab switches with exactly one change notice.
  set.tabs.GetTabRect(1, rect);
  set.tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  set.tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  EXPECT_EQ(set.ActiveLabel(), "B");
  EXPECT_EQ(set.parent.Of("changed").size(), 1u);
}

TEST(KitBaseTabWnd, SwapAndMoveKeepWhatTheyShould) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B", "C"}));
  set.tabs.SetActiveTab(1);
  // A swap keeps the active index and not the active tab: B was active at 1, and C, which now
  // stands there, becomes active. MoveTab and ReorderTabs below follow the tab instead.
  set.tabs.SwapTabs(1, 2);
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), 1);
  EXPECT_EQ(set.ActiveLabel(), "C");
  set.tabs.MoveTab(1, 0);  // C to the front: C stays active at its new place
  EXPECT_EQ(set.Labels(), "C A B");
  EXPECT_EQ(set.tabs.GetActiveTabIndex(), 0);
  // Each entry is the old index of the tab that goes to that position: from C A B, {2, 0, 1} picks
  // B, C and A. C stays active and is now at index 1.
  EXPECT_TRUE(set.tabs.ReorderTabs({2, 0, 1}));
  EXPECT_EQ(set.Labels(), "B C A");
  EXPECT_EQ(set.ActiveLabel(), "C");
  // Index 0 appears twice and 2 is missing, so this is no permutation and is refused.
  EXPECT_FALSE(set.tabs.ReorderTabs({0, 0, 1}));
}

TEST(KitBaseTabWnd, AutomaticColoursWrapAndSwitchingOffClearsAll) {
  TabSet set;
  std::vector<std::string> labels;
  for (int i = 0; i < 17; i++) labels.push_back("T" + std::to_string(i));
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, labels));
  set.tabs.SetTabBkColor(3, RGB(1, 2, 3));
  set.tabs.EnableAutoColor(TRUE);
  const auto& colours = set.tabs.GetAutoColorList();
  ASSERT_FALSE(colours.empty());
  // Tab i takes entry i modulo the size of the list; with a list of 10 colours, for example, tab
  // 16 would take entry 6. The check for an empty list above also keeps this remainder from
  // dividing by zero.
  EXPECT_EQ(set.tabs.GetTabBkColor(16), colours[16 % colours.size()]);
  EXPECT_EQ(set.tabs.GetTabBkColor(3), RGB(1, 2, 3));
  EXPECT_TRUE(set.tabs.IsColored());
  set.tabs.EnableAutoColor(FALSE);
  // The colour set by hand survived switching automatic colours on, but switching them off wipes
  // it too and leaves -1, which means no colour. A caller that wants it back has to set it again.
  EXPECT_EQ(set.tabs.GetTabBkColor(3), (COLORREF)-1);
  EXPECT_FALSE(set.tabs.IsColored());
}

TEST(KitBaseTabWnd, PerTabAccessorsRefuseBadIndexes) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A"}));
  CString str;
  CRect rect;
  // The only valid index is 0, so 1 is the first one past the end, while -5 and 99 lie further out
  // on either side.
  for (int i : {-5, 1, 99}) {
    EXPECT_FALSE(set.tabs.GetTabLabel(i, str));
    EXPECT_FALSE(set.tabs.SetTabLabel(i, "X"));
    EXPECT_EQ(set.tabs.GetTabWnd(i), nullptr);
    EXPECT_FALSE(set.tabs.GetTabRect(i, rect));
    EXPECT_FALSE(set.tabs.RemoveTab(i));
    EXPECT_FALSE(set.tabs.ShowTab(i, FALSE));
  }
  // The index is valid here; the empty text alone is the reason for the refusal.
  EXPECT_FALSE(set.tabs.SetTabLabel(0, ""));
  // An icon-only tab answers an empty label but keeps its own.
  set.tabs.SetTabIconOnly(0, TRUE);
  EXPECT_TRUE(set.tabs.GetTabLabel(0, str));
  EXPECT_TRUE(str.IsEmpty());
  EXPECT_EQ(std::string(set.tabs.GetTabInfo(0)->m_strText), "A");
  // A window whose control id is -1 is refused.
  tabtest::CTabPage page;
  page.CreatePage(&set.tabs, (UINT)-1, 0);
  EXPECT_EQ(set.tabs.AddTab(&page, "bad"), -1);
}

// ---- Renaming -----------------------------------------------------------------------------------

void Key(CKitTabWnd& tabs, UINT vk) {
  MSG msg = {};
  // The key is addressed to the edit while one is open, otherwise to the tab window. It is handed
  // straight to PreTranslateMessage, which deals with Enter and Escape before normal dispatch. The
  // result must be TRUE, so this helper suits only keys that the tab window consumes.
  msg.hwnd = tabs.GetInPlaceEdit() ? tabs.GetInPlaceEdit()->GetSafeHwnd() : tabs.GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = vk;
  EXPECT_TRUE(tabs.PreTranslateMessage(&msg));
}

TEST(KitBaseTabWnd, RenameInPlace) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_FLAT, {"Alpha", "Beta"}));
  set.tabs.EnableInPlaceEdit(TRUE);
  CRect rect;
  set.tabs.GetTabRect(0, rect);
  const LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);

  // Enter with an empty text beeps and stays open.
  set.tabs.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ASSERT_NE(set.tabs.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(set.tabs.GetRenamedTab(), 0);
  set.tabs.GetInPlaceEdit()->SetWindowText("");
  // The beep counter is not reset between steps, so only the difference counts.
  const int beeps = HeadlessBeepCount();
  Key(set.tabs, VK_RETURN);
  EXPECT_EQ(HeadlessBeepCount(), beeps + 1);
  ASSERT_NE(set.tabs.GetInPlaceEdit(), nullptr);

  // Escape closes it and keeps the old label.
  set.tabs.GetInPlaceEdit()->SetWindowText("Gamma");
  Key(set.tabs, VK_ESCAPE);
  EXPECT_EQ(set.tabs.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(set.Labels(), "Alpha Beta");

  // The parent may refuse the new label: a beep, the edit stays.
  set.parent.refuseRename = true;
  set.tabs.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ASSERT_NE(set.tabs.GetInPlaceEdit(), nullptr);
  set.tabs.GetInPlaceEdit()->SetWindowText("Gamma");
  Key(set.tabs, VK_RETURN);
  EXPECT_NE(set.tabs.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(set.Labels(), "Alpha Beta");

  // Accepted: the label and the window text change.
  set.parent.refuseRename = false;
  // The edit is still open with "Gamma" in it from the refused attempt, so Enter alone offers the
  // same label again.
  Key(set.tabs, VK_RETURN);
  EXPECT_EQ(set.tabs.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(set.Labels(), "Gamma Beta");
  CString strText;
  set.tabs.GetTabWnd(0)->GetWindowText(strText);
  EXPECT_EQ(std::string(strText), "Gamma");
  ASSERT_FALSE(set.parent.Of("rename").empty());
  // wParam is the index of the renamed tab. The last notice is the one to look at, since the
  // refused attempt also asked the parent.
  EXPECT_EQ(set.parent.Of("rename").back().wParam, 0);
}

TEST(KitBaseTabWnd, RenameOnlyInFlatStylesAndOnTheActiveTab) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  set.tabs.EnableInPlaceEdit(TRUE);
  // Enabling the feature is not enough: in a 3D style IsInPlaceEdit still answers false and
  // StartRenameTab refuses, even for the active tab 0.
  EXPECT_FALSE(set.tabs.IsInPlaceEdit());
  EXPECT_FALSE(set.tabs.StartRenameTab(0));
}

// ---- The archive --------------------------------------------------------------------------------

std::vector<BYTE> Store(CKitBaseTabWnd& tabs) {
  CMemFile file;
  {
    // The archive lives in its own block because its destructor flushes the buffer into the file.
    // Taking the file's length while it is still open could miss bytes that have not been written
    // yet.
    CArchive ar(&file, CArchive::store);
    tabs.Serialize(ar);
  }
  const UINT n = (UINT)file.GetLength();
  std::vector<BYTE> bytes(n);
  file.SeekToBegin();
  file.Read(bytes.data(), n);
  return bytes;
}

// Loads bytes; true when the load went through without an archive exception.
bool Load(CKitBaseTabWnd& tabs, std::vector<BYTE> bytes) {
  // CMemFile works on the buffer it is given instead of copying it. The by-value parameter is that
  // buffer, and it outlives both the file and the archive.
  CMemFile file(bytes.data(), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  try {
    tabs.Serialize(ar);
  } catch (CArchiveException* e) {
    // MFC exceptions are thrown as pointers, and whoever catches one releases it with Delete. Only
    // archive exceptions count as a failed load; another type would leave this function and fail
    // the test.
    e->Delete();
    return false;
  }
  return true;
}

TEST(KitBaseTabWnd, ArchiveRoundTripAppliesOnlyOnRequest) {
  TabSet source;
  ASSERT_TRUE(source.Make(CKitTabWnd::STYLE_3D, {"A", "B", "C"}));
  source.tabs.SetTabTextColor(0, RGB(10, 20, 30));
  source.tabs.SetTabBkColor(2, RGB(200, 100, 0));
  source.tabs.EnableTabDetach(1, TRUE);
  source.tabs.SetTabLabel(1, "Bee");
  source.tabs.SetActiveTab(2);
  // C is already active at this point, so hiding A does not move the active tab and index 2 is
  // what gets stored.
  source.tabs.ShowTab(0, FALSE);
  const std::vector<BYTE> bytes = Store(source.tabs);
  testsupport::KeepFuzzSeed("fuzz_tab_archive_seeds", "three-tabs.bin", bytes);

  TabSet target;
  ASSERT_TRUE(target.Make(CKitTabWnd::STYLE_3D, {"x", "y", "z"}));
  ASSERT_TRUE(Load(target.tabs, bytes));
  // Nothing applied yet.
  EXPECT_EQ(target.Labels(), "x y z");
  EXPECT_EQ(target.tabs.GetActiveTabIndex(), 0);
  ASSERT_EQ(target.tabs.GetRestoredTabs().size(), 3u);
  EXPECT_EQ(target.tabs.GetRestoredActiveTab(), 2);
  EXPECT_EQ(target.tabs.GetRestoredLocation(), CKitBaseTabWnd::LOCATION_TOP);

  // Entries are matched to the present tabs by control id. Both sets were made the same way and
  // their ids agree, so x, y and z become A, Bee and C.
  target.tabs.ApplyRestoredTabInfo();
  EXPECT_EQ(target.Labels(), "A Bee C");
  EXPECT_FALSE(target.tabs.IsTabVisible(0));
  EXPECT_TRUE(target.tabs.IsTabVisible(1));
  EXPECT_EQ(target.tabs.GetTabTextColor(0), RGB(10, 20, 30));
  EXPECT_EQ(target.tabs.GetTabBkColor(2), RGB(200, 100, 0));
  EXPECT_EQ(target.tabs.GetActiveTabIndex(), 2);
  // The detachable flag is kept by the archive (only docking panes keep it when inserted).
  EXPECT_EQ(target.tabs.GetRestoredTabs()[1].m_bDetachable, source.tabs.IsTabDetachable(1));
  // Storing the target again must give identical bytes, which also covers archived values that
  // have no expectation of their own above.
  EXPECT_EQ(Store(target.tabs), bytes);
}

TEST(KitBaseTabWnd, ArchiveOfUnknownBarsChangesNothing) {
  TabSet source;
  ASSERT_TRUE(source.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  std::vector<BYTE> bytes = Store(source.tabs);

  TabSet target;
  ASSERT_TRUE(target.Make(CKitTabWnd::STYLE_3D, {"x", "y"}));
  // Other control ids.
  for (int i = 0; i < 2; i++) target.tabs.GetTabWnd(i)->SetDlgCtrlID(900 + i);
  // The bytes themselves are well formed, so loading succeeds. The mismatch shows only on
  // applying, where entries whose control id belongs to no present tab are passed over.
  ASSERT_TRUE(Load(target.tabs, bytes));
  target.parent.Clear();
  target.tabs.ApplyRestoredTabInfo();
  EXPECT_EQ(target.Labels(), "x y");
  EXPECT_EQ(target.tabs.GetActiveTabIndex(), 0);
  EXPECT_TRUE(target.parent.Of("changed").empty());
}

TEST(KitBaseTabWnd, DamagedArchivesApplyNothing) {
  TabSet source;
  ASSERT_TRUE(source.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  const std::vector<BYTE> good = Store(source.tabs);
  std::vector<BYTE> huge = good;
  // The archive begins with the tab count, low byte first, so these four bytes read as 0x7FFFFFFF,
  // or 2147483647, where the good archive has 2.
  huge[0] = 0xFF, huge[1] = 0xFF, huge[2] = 0xFF, huge[3] = 0x7F;  // a count far beyond the data
  std::vector<BYTE> negative = good;
  // Only the top byte changes: the count 2 becomes 0x80000002, which is -2147483646 as a signed
  // number.
  negative[3] = 0x80;
  // The count is intact here and the data ends three bytes early, so the load fails late, after
  // entries have been read.
  const std::vector<BYTE> truncated(good.begin(), good.end() - 3);
  const std::vector<BYTE> empty;
  testsupport::KeepFuzzSeed("fuzz_tab_archive_seeds", "huge-count.bin", huge);
  const std::vector<const std::vector<BYTE>*> bads = {&huge, &negative, &truncated, &empty};
  for (const std::vector<BYTE>* bad : bads) {
    TabSet target;
    ASSERT_TRUE(target.Make(CKitTabWnd::STYLE_3D, {"x", "y"}));
    ASSERT_TRUE(Load(target.tabs, good));  // an earlier good load is forgotten too
    EXPECT_FALSE(Load(target.tabs, *bad));
    // After a failed load the restored list holds neither the earlier good entries nor part of the
    // bad ones, so applying it has nothing to work with and the labels stay.
    EXPECT_TRUE(target.tabs.GetRestoredTabs().empty());
    target.tabs.ApplyRestoredTabInfo();
    EXPECT_EQ(target.Labels(), "x y");
  }
}

// A set found by the fuzz harness: reordered onto the active position, a hidden tab must not
// stay active.
TEST(KitBaseTabWnd, ReorderedSetNeverLeavesAHiddenTabActive) {
  const std::vector<BYTE> bytes = {
      0x03, 0x00, 0x00, 0x00, 0x01, 0x41, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x9C, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x0A, 0x14, 0x1E, 0x03, 0x00, 0x00, 0x00, 0x01, 0x41, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x0A, 0x14, 0x1E, 0x00, 0xFF, 0x8B, 0x01, 0x00, 0x00, 0x00, 0xC9, 0x00, 0x00, 0x00,
      0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x43, 0x01, 0x00, 0x00, 0x00,
      0xCA, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x43, 0x01, 0x00, 0x00, 0x00, 0xCA, 0x00, 0x15, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC9, 0x00, 0x00, 0x00, 0xFF, 0x1E, 0x00, 0x00, 0xFF, 0xFF, 0xFF};
  for (BOOL bReorder : {FALSE, TRUE}) {
    SCOPED_TRACE(bReorder);
    TabSet set;
    ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D_SCROLLED, {"x", "y", "z"}));
    // These bytes load without an archive exception, so it is the applying step that has to keep
    // the active tab visible.
    ASSERT_TRUE(Load(set.tabs, bytes));
    set.tabs.ApplyRestoredTabInfo(bReorder);
    ASSERT_EQ(set.tabs.GetTabsNum(), 3);
    // The check on the active tab needs at least one visible tab; with none, an active index of -1
    // would be correct.
    ASSERT_GT(set.tabs.GetVisibleTabsNum(), 0);
    ASSERT_NE(set.tabs.GetActiveTabIndex(), -1);
    EXPECT_TRUE(set.tabs.IsTabVisible(set.tabs.GetActiveTabIndex()));
  }
}

// ---- The docking part's stand-ins ----------------------------------------------------------------

// Records what the tab window asks of the docking part: its pages stand for docking panes,
// wrappers are plain windows of their own.
struct DockingStandIn {
  static std::vector<std::string> calls;
  static std::vector<std::unique_ptr<tabtest::CTabPage>> wrappers;
  static std::vector<CWnd*> wrapped;  // the window each wrapper wraps
  static CWnd* pane;                  // a window that counts as a docking pane, as every wrapper does
  static BOOL IsDockingBar(CWnd* pWnd) {
    // The null test matters because pane is itself null in tests that do not set it; without it a
    // null window would count as a docking pane.
    if (pWnd != nullptr && pWnd == pane) return TRUE;
    for (auto& w : wrappers)
      if (w.get() == pWnd) return TRUE;
    return FALSE;
  }
  static CWnd* Wrap(CKitBaseTabWnd* pTabWnd, CWnd* pWnd, const CString& strLabel, CRuntimeClass*) {
    calls.push_back("wrap " + std::string(strLabel));
    auto wrapper = std::make_unique<tabtest::CTabPage>();
    wrapper->CreatePage(pTabWnd, (UINT)pWnd->GetDlgCtrlID(), RGB(0, 0, 0));
    wrappers.push_back(std::move(wrapper));
    wrapped.push_back(pWnd);
    return wrappers.back().get();
  }
  static CWnd* Wrapped(CWnd* pWnd) {
    for (size_t i = 0; i < wrappers.size(); i++)
      if (wrappers[i].get() == pWnd) return wrapped[i];
    // Null means that the window is not one of the wrappers.
    return nullptr;
  }
  static BOOL Detach(CKitBaseTabWnd*, int nMethod, int iTab, BOOL) {
    // The log keeps the method number first and the tab index second, so "detach 2 2" is method 2
    // on tab 2.
    calls.push_back("detach " + std::to_string(nMethod) + " " + std::to_string(iTab));
    return TRUE;
  }
};
std::vector<std::string> DockingStandIn::calls;
std::vector<std::unique_ptr<tabtest::CTabPage>> DockingStandIn::wrappers;
std::vector<CWnd*> DockingStandIn::wrapped;
CWnd* DockingStandIn::pane = nullptr;

class KitBaseTabWndDocking : public testing::Test {
 protected:
  void SetUp() override {
    saved = g_KitTabWndHooks;
    g_KitTabWndHooks.pfnIsDockingControlBar = DockingStandIn::IsDockingBar;
    g_KitTabWndHooks.pfnCreateWrapper = DockingStandIn::Wrap;
    g_KitTabWndHooks.pfnGetWrappedWnd = DockingStandIn::Wrapped;
    g_KitTabWndHooks.pfnDetachTab = DockingStandIn::Detach;
    // Only the log is reset here. The test that fills the wrapper lists empties them itself,
    // because they must outlast its tab window.
    DockingStandIn::calls.clear();
  }
  void TearDown() override {
    g_KitTabWndHooks = saved;
    // pane pointed at a local of the test body, which no longer exists.
    DockingStandIn::pane = nullptr;
  }
  KitTabWndHooks saved;
};

TEST_F(KitBaseTabWndDocking, DetachableWindowsAreWrappedOnlyWithADockSite) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A"}));
  tabtest::CTabPage plain, pane;
  plain.CreatePage(&set.tabs, 300, 0);
  pane.CreatePage(&set.tabs, 301, 0);
  DockingStandIn::pane = &pane;
  set.tabs.AddTab(&plain, "plain", (UINT)-1, TRUE);  // no dock site: not wrapped
  EXPECT_TRUE(DockingStandIn::calls.empty());
  EXPECT_EQ(set.tabs.GetTabWnd(1), &plain);
  EXPECT_FALSE(set.tabs.IsTabDetachable(1));  // only docking panes keep the flag

  // From here on the set has a dock site, so AddTab with a detachable window wraps it unless it
  // already counts as a docking pane.
  set.tabs.SetDockSiteFrame(&set.parent);
  set.tabs.AddTab(&pane, "pane", (UINT)-1, TRUE);  // a docking pane is never wrapped
  EXPECT_TRUE(DockingStandIn::calls.empty());
  EXPECT_TRUE(set.tabs.IsTabDetachable(2));
  tabtest::CTabPage other;
  other.CreatePage(&set.tabs, 302, 0);
  set.tabs.AddTab(&other, "other", (UINT)-1, TRUE);
  ASSERT_EQ(DockingStandIn::calls.size(), 1u);
  EXPECT_EQ(DockingStandIn::calls[0], "wrap other");
  EXPECT_EQ(set.tabs.GetTabWnd(3), DockingStandIn::wrappers.back().get());
  EXPECT_TRUE(set.tabs.IsTabDetachable(3));
  // The wrapped window is found through its wrapper.
  EXPECT_EQ(set.tabs.GetTabWndNoWrapper(3), &other);
  EXPECT_EQ(set.tabs.GetTabFromHwnd(other.GetSafeHwnd()), 3);
  EXPECT_EQ(set.tabs.GetTabFromHwnd(pane.GetSafeHwnd()), 2);

  // A double click on a strip without renaming detaches the active tab, when it may.
  set.tabs.SetActiveTab(1);
  CRect rect;
  set.tabs.GetTabRect(1, rect);
  set.tabs.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  EXPECT_EQ(DockingStandIn::calls.size(), 1u);  // the plain tab is not detachable
  set.tabs.SetActiveTab(2);
  set.tabs.GetTabRect(2, rect);
  set.tabs.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  ASSERT_EQ(DockingStandIn::calls.size(), 2u);
  EXPECT_EQ(DockingStandIn::calls[1], "detach 2 2");
  // The tab window goes first, while its pages and wrappers still exist. Clearing the wrappers
  // before this would leave it holding pointers to deleted objects.
  set.tabs.DestroyWindow();
  DockingStandIn::wrappers.clear();
  DockingStandIn::wrapped.clear();
}

TEST(KitBaseTabWnd, DraggingOverATabSwitchesToItAndDropsNothing) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  CKitTabDropTarget target;
  target.Register(&set.tabs);
  COleDataObject data;
  CRect rect;
  set.tabs.GetTabRect(1, rect);
  // Moving over tab B activates it as a side effect, yet the answer remains DROPEFFECT_NONE, so
  // the strip itself is not offered as a place to drop.
  EXPECT_EQ(target.OnDragOver(&set.tabs, &data, 0, rect.CenterPoint()), DROPEFFECT_NONE);
  EXPECT_EQ(set.ActiveLabel(), "B");
  EXPECT_EQ(target.OnDropEx(&set.tabs, &data, DROPEFFECT_COPY, DROPEFFECT_COPY, rect.CenterPoint()), DROPEFFECT_NONE);
  // Ends the registration while both objects are alive; target is declared after set and is
  // therefore destroyed first.
  target.Revoke();
}

TEST(KitBaseTabWnd, TooltipTextComesFromTheParent) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  ASSERT_NE(set.tabs.GetTabToolTip(), nullptr);
  CRect rect;
  set.tabs.GetTabRect(1, rect);
  CPoint pt = rect.CenterPoint();
  set.tabs.ClientToScreen(&pt);
  // The notification built below names no tab, so the mouse has to be over tab B beforehand. The
  // position is in screen coordinates, hence the conversion, and running until idle lets the move
  // be processed first.
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessRunUntilIdle();
  NMTTDISPINFOA info = {};
  info.hdr.hwndFrom = set.tabs.GetTabToolTip()->GetSafeHwnd();
  info.hdr.code = TTN_NEEDTEXT;
  set.parent.tooltipText = "the second tab";
  set.tabs.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
  ASSERT_NE(info.lpszText, nullptr);
  EXPECT_EQ(std::string(info.lpszText), "the second tab");
  auto asked = set.parent.Of("tooltip");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(CKitBaseTabWnd::GetToolTipInfo().m_nTabIndex, 1);
  // No answer leaves the request unanswered.
  set.parent.tooltipText.clear();
  // The structure still holds the pointer from the first answer, so it is cleared; null afterwards
  // then shows that nothing was written.
  info.lpszText = nullptr;
  set.tabs.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
  EXPECT_EQ(info.lpszText, nullptr);
}

TEST(KitBaseTabWnd, MaxWindowSizeOverAllTabs) {
  TabSet set;
  ASSERT_TRUE(set.Make(CKitTabWnd::STYLE_3D, {"A", "B"}));
  // Resizing is switched off so that the tab window does not fit the pages to its own area and
  // overwrite the sizes set below.
  set.tabs.SetResizeWindows(FALSE);
  set.tabs.GetTabWnd(0)->SetWindowPos(nullptr, 0, 0, 120, 40, SWP_NOZORDER | SWP_NOMOVE);
  set.tabs.GetTabWnd(1)->SetWindowPos(nullptr, 0, 0, 60, 90, SWP_NOZORDER | SWP_NOMOVE);
  CSize size;
  // Width and height are maximised separately: 120 comes from A and 90 from B, so the result
  // matches neither page.
  set.tabs.GetMaxWndSize(size);
  EXPECT_EQ(size, CSize(120, 90));
}

}  // namespace
}  // namespace kitbasetabwnd_test
