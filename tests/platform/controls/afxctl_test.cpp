// The control wrappers: creation, members over the control messages, owner-draw
// reflection to the virtual members, the check-list box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ctlwrap.h"
#include "platform/win/headless.h"

namespace afxctl_test {

namespace {

// A parent window object that records the notifications of its controls.
class CLogParent : public CWnd {
 public:
  std::vector<std::pair<int, int>> commands;  // (id, code)
  // Each notification is logged before the base class sees it, and the base result is returned, so
  // logging does not change routing. The control handle in lParam is not kept, so controls within
  // one test need distinct ids.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    return CWnd::OnCommand(wParam, lParam);
  }
  int CountCode(int id, int code) const {
    int n = 0;
    for (auto& c : commands) n += (c.first == id && c.second == code) ? 1 : 0;
    return n;
  }
};

// Every test gets a fresh visible parent. The controls are locals of the test body, so their
// destructors run before TearDown destroys the parent.
class AfxCtlTest : public ::testing::Test {
 protected:
  CLogParent parent;
  void SetUp() override {
    HeadlessInit();
    // A failed assertion returns from SetUp at once; gtest then skips the test body but still
    // calls TearDown.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                nullptr));
    ::SetActiveWindow(parent.m_hWnd);
  }
  void TearDown() override {
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  // Takes client coordinates of h and converts them, because the headless mouse works in screen
  // coordinates. The queue is run before returning, so callers can check the result straight away.
  static void ClickAt(HWND h, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(h, &p);
    HeadlessClick(p.x, p.y);
    HeadlessRunUntilIdle();
  }
};

class CMyOwnerList : public CListBox {
 public:
  std::vector<UINT> drawn;
  int measured = 0, compared = 0;
  std::vector<ULONG_PTR> deleted;
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    drawn.push_back(d->itemID);
    EXPECT_EQ(d->CtlType, (UINT)ODT_LISTBOX);
    // Holds only once the items are sorted: index 0 carries 10, index 1 carries 20 and index 2
    // carries 30.
    EXPECT_EQ(d->itemData, (ULONG_PTR)(d->itemID + 1) * 10);
  }
  void MeasureItem(LPMEASUREITEMSTRUCT m) override {
    measured++;
    m->itemHeight = 18;
  }
  // Supplies the order for LBS_SORT. The item data is unsigned, so the values are compared rather
  // than subtracted; 10 minus 30 would wrap to a huge number.
  int CompareItem(LPCOMPAREITEMSTRUCT c) override {
    compared++;
    return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
  }
  void DeleteItem(LPDELETEITEMSTRUCT d) override { deleted.push_back(d->itemData); }
};

TEST_F(AfxCtlTest, OwnerDrawListBoxGetsItsVirtualsThroughReflection) {
  CMyOwnerList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(10, 10, 150, 110), &parent, 7));
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CListBox)));
  // A fixed-height list asks for its item height once, during creation, so the C++ object must
  // already receive reflected messages at that point.
  EXPECT_EQ(list.measured, 1);
  EXPECT_EQ(list.GetItemHeight(0), 18);
  // Without LBS_HASSTRINGS the pointer argument itself becomes the item data, so these numbers are
  // never read as strings.
  for (ULONG_PTR d : {30, 10, 20}) list.AddString((LPCSTR)d);
  EXPECT_GT(list.compared, 0);
  EXPECT_EQ(list.GetItemData(0), 10u);
  EXPECT_EQ(list.GetItemData(2), 30u);
  list.Invalidate();
  list.UpdateWindow();
  std::vector<UINT> expected = {0, 1, 2};
  // The comparison is exact: one paint draws each item once from the top. Pumping messages before
  // UpdateWindow could add entries.
  EXPECT_EQ(list.drawn, expected);
  list.ResetContent();
  std::vector<ULONG_PTR> del = {10, 20, 30};
  // Each removed item is reported with its own data, in index order.
  EXPECT_EQ(list.deleted, del);
}

class CMyOwnerCombo : public CComboBox {
 public:
  int drawn = 0;
  std::vector<UINT> measuredIds;
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    drawn++;
    EXPECT_EQ(d->CtlType, (UINT)ODT_COMBOBOX);
    // The owner is given the combo box's handle, not that of its drop-down list.
    EXPECT_EQ(d->hwndItem, m_hWnd);
  }
  void MeasureItem(LPMEASUREITEMSTRUCT m) override {
    measuredIds.push_back(m->itemID);
    m->itemHeight = 24;
  }
};

TEST_F(AfxCtlTest, OwnerDrawComboMeasuresAndDraws) {
  CMyOwnerCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL,
                           CRect(10, 10, 150, 200), &parent, 8));
  // Index -1 means the selection field and 0 the list items. The two heights are measured
  // separately, hence the two recorded requests below.
  EXPECT_EQ(combo.GetItemHeight(-1), 24);
  EXPECT_EQ(combo.GetItemHeight(0), 24);
  ASSERT_EQ(combo.measuredIds.size(), 2u);
  // The combo is unsorted, so AddString returns i and item i holds the value i. There are no
  // strings, so a null pointer is enough.
  for (int i = 0; i < 3; i++) combo.SetItemData(combo.AddString(nullptr), (DWORD_PTR)i);
  EXPECT_EQ(combo.GetCount(), 3);
  combo.SetCurSel(1);
  combo.Invalidate();
  combo.UpdateWindow();
  // The list is closed, so this drawing comes from the selection field showing item 1.
  EXPECT_GT(combo.drawn, 0);
  EXPECT_EQ(combo.GetItemData(1), 1u);
}

class CMyOwnerButton : public CButton {
 public:
  std::vector<UINT> actions;
  void DrawItem(LPDRAWITEMSTRUCT d) override { actions.push_back(d->itemAction); }
};

TEST_F(AfxCtlTest, ButtonMembersAndOwnerDraw) {
  CButton check;
  ASSERT_TRUE(check.Create("选项", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 120, 30), &parent, 9));
  EXPECT_EQ(check.GetButtonStyle(), (UINT)BS_AUTOCHECKBOX);
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  ClickAt(check.m_hWnd, 5, 5);
  EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
  // The total of one also shows that SetCheck above sent no notification.
  EXPECT_EQ(parent.CountCode(9, BN_CLICKED), 1);
  check.SetState(TRUE);
  // The state word combines check, focus and pushed bits, so only the one bit is tested.
  EXPECT_TRUE(check.GetState() & BST_PUSHED);
  check.SetButtonStyle(BS_AUTORADIOBUTTON);
  EXPECT_EQ(check.GetButtonStyle(), (UINT)BS_AUTORADIOBUTTON);

  CMyOwnerButton od;
  ASSERT_TRUE(od.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 40, 120, 70), &parent, 10));
  od.UpdateWindow();
  ASSERT_FALSE(od.actions.empty());
  EXPECT_EQ(od.actions[0], (UINT)ODA_DRAWENTIRE);
  od.SetFocus();
  // No messages are pumped after SetFocus, so the focus drawing has to happen inside that call.
  EXPECT_EQ(od.actions.back(), (UINT)ODA_FOCUS);
}

TEST_F(AfxCtlTest, EditMembers) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, CRect(10, 10, 200, 100), &parent, 11));
  EXPECT_TRUE(edit.IsKindOf(RUNTIME_CLASS(CEdit)));
  edit.SetWindowText("第一行\r\nsecond");
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_EQ(edit.LineIndex(1), 8);
  EXPECT_EQ(edit.LineLength(8), 6);
  char buf[4];
  int n = edit.GetLine(1, buf, 3);
  // GetLine adds no terminating null, so the string is built from the returned length.
  EXPECT_EQ(std::string(buf, (size_t)n), "sec");
  // Two bytes cover exactly the first double-byte character.
  edit.SetSel(0, 2);
  int a = -1, b = -1;
  edit.GetSel(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  // TRUE makes the replacement undoable, which the Undo call below depends on.
  edit.ReplaceSel("首", TRUE);
  CString text;
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "首一行\r\nsecond");
  EXPECT_TRUE(edit.GetModify());
  EXPECT_TRUE(edit.CanUndo());
  edit.Undo();
  edit.GetWindowText(text);
  EXPECT_STREQ(text, "第一行\r\nsecond");
  edit.SetModify(FALSE);
  EXPECT_FALSE(edit.GetModify());
  edit.SetLimitText(5);
  EXPECT_EQ(edit.GetLimitText(), 5u);
  edit.SetMargins(4, 6);
  EXPECT_EQ(edit.GetMargins(), (DWORD)MAKELONG(4, 6));
  edit.SetReadOnly(TRUE);
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
  CPoint p = edit.PosFromChar(8);
  // The low word is the character index and the high word the line, so the line number is masked
  // off. The small offset moves the point inside the character.
  EXPECT_EQ(edit.CharFromPos(CPoint(p.x + 1, p.y + 2)) & 0xFFFF, 8);

  CEdit pw;
  ASSERT_TRUE(pw.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 110, 200, 130), &parent, 12));
  pw.SetPasswordChar('#');
  EXPECT_EQ(pw.GetPasswordChar(), '#');
  // The style was not given at creation; setting the character turns it on.
  EXPECT_TRUE(pw.GetStyle() & ES_PASSWORD);
}

TEST_F(AfxCtlTest, CheckListBoxChecksByClickAndSpace) {
  CCheckListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_SORT,
                          CRect(10, 10, 200, 150), &parent, 13));
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CListBox)));
  for (LPCSTR s : {"乙", "甲", "丙"}) list.AddString(s);
  list.SetCheck(1, 1);
  // Sorted insertion keeps the check with its item.
  CString t;
  list.GetText(1, t);
  // This text sorts to the front and pushes the checked item from index 1 to 2. Comparing the
  // texts proves it is the same item.
  list.AddString("a first");
  EXPECT_EQ(list.GetCheck(2), 1);
  CString t2;
  list.GetText(2, t2);
  EXPECT_EQ(t, t2);
  RECT r;
  list.GetItemRect(0, &r);
  ClickAt(list.m_hWnd, 5, r.top + 3);  // on the box
  EXPECT_EQ(list.GetCheck(0), 1);
  EXPECT_EQ(parent.CountCode(13, CLBN_CHKCHANGE), 1);
  // Time passes so that the next click is not taken as the second half of a double-click.
  HeadlessAdvanceClock(1000);
  ClickAt(list.m_hWnd, 100, r.top + 3);  // on the text: selects only
  EXPECT_EQ(list.GetCheck(0), 1);
  EXPECT_EQ(list.GetCurSel(), 0);
  // Space toggles the selected item, which the previous click chose, so item 0 goes from 1 back to
  // 0.
  HeadlessKeyPress(VK_SPACE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetCheck(0), 0);
  EXPECT_EQ(parent.CountCode(13, CLBN_CHKCHANGE), 2);
  // A disabled item does not change.
  list.Enable(0, FALSE);
  EXPECT_FALSE(list.IsEnabled(0));
  HeadlessKeyPress(VK_SPACE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(list.GetCheck(0), 0);
  // Deleting keeps the others aligned.
  list.DeleteString(0);
  // The checked item moves back from index 2 to 1 once the item in front of it is gone.
  EXPECT_EQ(list.GetCheck(1), 1);
  list.SetCheckStyle(BS_AUTO3STATE);
  list.SetCheck(0, 2);
  EXPECT_EQ(list.GetCheck(0), 2);
  // Nothing is asserted about this paint; it runs the drawing code with items in states 2, 1 and
  // 0.
  list.Invalidate();
  list.UpdateWindow();
}

TEST_F(AfxCtlTest, ScrollBarAndStaticMembers) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 200, 27), &parent, 14));
  bar.SetScrollRange(0, 50);
  int mn = -1, mx = -1;
  bar.GetScrollRange(&mn, &mx);
  EXPECT_EQ(mn, 0);
  EXPECT_EQ(mx, 50);
  SCROLLINFO si{};
  si.fMask = SIF_PAGE | SIF_POS;
  si.nPage = 11;
  si.nPos = 45;
  bar.SetScrollInfo(&si);
  // The last reachable position is max - page + 1, here 50 - 11 + 1 = 40, so the requested 45 is
  // clamped to 40.
  EXPECT_EQ(bar.GetScrollLimit(), 40);
  EXPECT_EQ(bar.GetScrollPos(), 40);
  bar.SetScrollPos(3);
  SCROLLINFO out{};
  ASSERT_TRUE(bar.GetScrollInfo(&out));
  EXPECT_EQ(out.nPos, 3);
  EXPECT_EQ(out.nPage, 11u);

  CStatic label;
  ASSERT_TRUE(label.Create("标签", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 40, 100, 60), &parent));
  // Create was called without an id, and this is the default for static controls.
  EXPECT_EQ(label.GetDlgCtrlID(), 0xffff);
  CString s;
  label.GetWindowText(s);
  EXPECT_STREQ(s, "标签");
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 70, 150, 200), &parent, 15));
  combo.AddString("一");
  combo.AddString("二");
  combo.SetCurSel(1);
  CString lb;
  combo.GetLBText(1, lb);
  EXPECT_STREQ(lb, "二");
  // Selecting an item also copies its text into the edit field, which is what the window text
  // returns.
  combo.GetWindowText(s);
  EXPECT_STREQ(s, "二");
  combo.ShowDropDown(TRUE);
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  EXPECT_FALSE(combo.GetDroppedState());
}

}  // namespace

}  // namespace afxctl_test
