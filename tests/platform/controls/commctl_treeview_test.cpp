// Tree view: building the hierarchy, TVGN_* navigation, expansion and selection with their
// notifications (and refusals), mouse and keyboard, hit testing, callbacks, deletion and
// label editing.
#include <string>
#include <vector>

#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_treeview_test {

using namespace cctest;

namespace {

// Control id passed to Make when the fixture creates the tree.
constexpr int kId = 400;

// Gives each test the same small tree: root a with children a1 and a2, root b with child b1, both
// roots collapsed. The lParam values 1, 11, 12, 2 and 21 identify the items inside notifications,
// so tests can check data as well as handles. Changing the shape or the values breaks counts and
// orders expected further down.
class TreeViewTest : public CommctlTest {
 protected:
  HWND tv = nullptr;
  HTREEITEM a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr, b1 = nullptr;
  void SetUp() override {
    CommctlTest::SetUp();
    tv = Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER, kId, 10,
              10, 250, 220);
    // A parent must be inserted before its children, because its returned handle is their hParent.
    // With the default TVI_LAST, sibling order equals the order of these calls.
    a = Insert(TVI_ROOT, "文件夹甲", 1);
    a1 = Insert(a, "子项一", 11);
    a2 = Insert(a, "子项二", 12);
    b = Insert(TVI_ROOT, "文件夹乙", 2);
    b1 = Insert(b, "子项三", 21);
  }
  // Goes through the raw TVM_INSERTITEMA message and returns the new handle. The mask names only
  // text and lParam, so an item that needs other fields, such as a child count callback, has to be
  // inserted by hand.
  HTREEITEM Insert(HTREEITEM parent, const char* text, LPARAM data, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<LPSTR>(text);
    is.item.lParam = data;
    return (HTREEITEM)SendMessageA(tv, TVM_INSERTITEMA, 0, (LPARAM)&is);
  }
  HTREEITEM Next(UINT code, HTREEITEM from = nullptr) {
    return (HTREEITEM)SendMessageA(tv, TVM_GETNEXTITEM, code, (LPARAM)from);
  }
  std::string TextOf(HTREEITEM h) {
    // The buffer starts zeroed, so a query that writes nothing yields an empty string.
    char buf[64] = {};
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = h;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    SendMessageA(tv, TVM_GETITEMA, 0, (LPARAM)&it);
    return buf;
  }
  // The reply is masked once more so that other state bits cannot be taken for expansion.
  bool Expanded(HTREEITEM h) { return (SendMessageA(tv, TVM_GETITEMSTATE, (WPARAM)h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; }
  RECT ItemRect(HTREEITEM h, bool textOnly = true) {
    // TVM_GETITEMRECT reads the item handle from the start of the same RECT it then fills, so the
    // handle goes in before the call. It fails for an item that is not visible, such as a child of
    // a collapsed parent, and the expectation reports that.
    RECT r{};
    *(HTREEITEM*)&r = h;
    EXPECT_TRUE(SendMessageA(tv, TVM_GETITEMRECT, textOnly, (LPARAM)&r));
    return r;
  }
};

TEST_F(TreeViewTest, NavigationFollowsTheHierarchy) {
  // Collapsed children count too: two roots plus three children.
  EXPECT_EQ(SendMessageA(tv, TVM_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(Next(TVGN_ROOT), a);
  EXPECT_EQ(Next(TVGN_NEXT, a), b);
  EXPECT_EQ(Next(TVGN_PREVIOUS, b), a);
  EXPECT_EQ(Next(TVGN_CHILD, a), a1);
  EXPECT_EQ(Next(TVGN_NEXT, a1), a2);
  EXPECT_EQ(Next(TVGN_NEXT, a2), nullptr);
  EXPECT_EQ(Next(TVGN_PARENT, a2), a);
  EXPECT_EQ(Next(TVGN_PARENT, a), nullptr);
  EXPECT_EQ(Next(TVGN_FIRSTVISIBLE), a);
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), b);  // collapsed: children are not visible
  SendMessageA(tv, TVM_EXPAND, TVE_EXPAND, (LPARAM)a);
  EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), a1);
  // With a open the visible order is a, a1, a2, b, so the row before b is a2 and not its sibling
  // a.
  EXPECT_EQ(Next(TVGN_PREVIOUSVISIBLE, b), a2);
  // b is still collapsed, so b1 does not count as the last visible item.
  EXPECT_EQ(Next(TVGN_LASTVISIBLE), b);
  // Expanding an item does not select anything.
  EXPECT_EQ(Next(TVGN_CARET), nullptr);
}

TEST_F(TreeViewTest, InsertPositionsFirstAfterAndSorted) {
  HTREEITEM first = Insert(a, "零", 0, TVI_FIRST);
  // A sibling handle as hInsertAfter places the item right behind it, which leaves the children as
  // first, a1, mid, a2.
  HTREEITEM mid = Insert(a, "中", 0, a1);
  EXPECT_EQ(Next(TVGN_CHILD, a), first);
  EXPECT_EQ(Next(TVGN_NEXT, a1), mid);
  // TVI_SORT places the item by its text among its siblings; "aaa" comes before the Chinese root
  // names and so becomes the first root.
  HTREEITEM s = Insert(TVI_ROOT, "aaa", 0, TVI_SORT);
  EXPECT_EQ(Next(TVGN_ROOT), s);
  EXPECT_EQ(TextOf(mid), "中");
}

TEST_F(TreeViewTest, ExpandNotifiesAndMayBeRefused) {
  std::vector<std::pair<UINT, UINT>> seq;
  // One recorder serves both notifications, so seq also proves their order. Returning 0 lets the
  // expansion go ahead.
  auto rec = [&](NMHDR* h) {
    seq.push_back({h->code, ((NMTREEVIEWA*)h)->action});
    return 0;
  };
  Rec().answer[TVN_ITEMEXPANDINGA] = rec;
  Rec().answer[TVN_ITEMEXPANDEDA] = rec;
  EXPECT_TRUE(SendMessageA(tv, TVM_EXPAND, TVE_EXPAND, (LPARAM)a));
  EXPECT_TRUE(Expanded(a));
  ASSERT_EQ(seq.size(), 2u);
  EXPECT_EQ(seq[0], std::make_pair((UINT)TVN_ITEMEXPANDINGA, (UINT)TVE_EXPAND));
  EXPECT_EQ(seq[1], std::make_pair((UINT)TVN_ITEMEXPANDEDA, (UINT)TVE_EXPAND));
  // An item without children cannot expand.
  EXPECT_FALSE(SendMessageA(tv, TVM_EXPAND, TVE_EXPAND, (LPARAM)a1));
  // A refusal keeps the item collapsed (a user expansion always asks).
  Rec().answer[TVN_ITEMEXPANDINGA] = [](NMHDR*) { return (LRESULT)TRUE; };
  // The right arrow acts on the selected item, so b is selected first. b has a child, which means
  // only the refusal can keep it closed.
  SetFocus(tv);
  SendMessageA(tv, TVM_SELECTITEM, TVGN_CARET, (LPARAM)b);
  Key(VK_RIGHT);
  EXPECT_FALSE(Expanded(b));
}

TEST_F(TreeViewTest, ButtonClickTogglesExpansion) {
  RECT r = ItemRect(a);
  int indent = (int)SendMessageA(tv, TVM_GETINDENT, 0, 0);
  TVHITTESTINFO ht{};
  // Aims at the button column: half an indent plus one pixel left of the label, at mid height.
  // With an indent of 19, for example, that is r.left - 10.
  ht.pt = POINT{r.left - indent / 2 - 1, (r.top + r.bottom) / 2};
  ASSERT_EQ((HTREEITEM)SendMessageA(tv, TVM_HITTEST, 0, (LPARAM)&ht), a);
  // The button sits left of the item's image/label.
  Click(tv, ht.pt.x, ht.pt.y);
  // The flags come from the hit test made before the click. If the point was not on the button,
  // the remaining expectations would mean nothing, so the test fails with the flags and stops.
  if (!(ht.flags & TVHT_ONITEMBUTTON)) {
    ADD_FAILURE() << "hit flags " << ht.flags;
    return;
  }
  EXPECT_TRUE(Expanded(a));
  Click(tv, ht.pt.x, ht.pt.y);
  EXPECT_FALSE(Expanded(a));
  EXPECT_EQ(Next(TVGN_CARET), nullptr);  // the button does not select
}

TEST_F(TreeViewTest, SelectionNotifiesOldAndNewItems) {
  // Keeps copies of the notification fields, since the structure itself is only good while the
  // handler runs.
  struct Sel {
    UINT code, action;
    HTREEITEM from, to;
    LPARAM newData;
  };
  std::vector<Sel> seq;
  auto rec = [&](NMHDR* h) {
    auto* nm = (NMTREEVIEWA*)h;
    seq.push_back({h->code, nm->action, nm->itemOld.hItem, nm->itemNew.hItem, nm->itemNew.lParam});
    return 0;
  };
  Rec().answer[TVN_SELCHANGINGA] = rec;
  Rec().answer[TVN_SELCHANGEDA] = rec;
  RECT r = ItemRect(b);
  Click(tv, r.left + 3, (r.top + r.bottom) / 2);
  ASSERT_EQ(seq.size(), 2u);
  EXPECT_EQ(seq[0].code, (UINT)TVN_SELCHANGINGA);
  EXPECT_EQ(seq[0].action, (UINT)TVC_BYMOUSE);
  // Nothing was selected before the click, so the old item is null.
  EXPECT_EQ(seq[0].from, nullptr);
  EXPECT_EQ(seq[0].to, b);
  EXPECT_EQ(seq[1].code, (UINT)TVN_SELCHANGEDA);
  // The new item's lParam travels with the notification: 2 is the value b was inserted with.
  EXPECT_EQ(seq[1].newData, 2);
  EXPECT_EQ(Next(TVGN_CARET), b);
  seq.clear();
  // Both roots are collapsed, so one step up from b skips a1 and a2 and lands on a.
  Key(VK_UP);
  ASSERT_EQ(seq.size(), 2u);
  EXPECT_EQ(seq[1].action, (UINT)TVC_BYKEYBOARD);
  EXPECT_EQ(seq[1].from, b);
  EXPECT_EQ(seq[1].to, a);
  // Refused: stays.
  Rec().answer[TVN_SELCHANGINGA] = [](NMHDR*) { return (LRESULT)TRUE; };
  // A refused change also shows in the return value of TVM_SELECTITEM, not just in the unchanged
  // caret.
  EXPECT_FALSE(SendMessageA(tv, TVM_SELECTITEM, TVGN_CARET, (LPARAM)b));
  EXPECT_EQ(Next(TVGN_CARET), a);
}

TEST_F(TreeViewTest, KeyboardExpandsCollapsesAndWalks) {
  SetFocus(tv);
  SendMessageA(tv, TVM_SELECTITEM, TVGN_CARET, (LPARAM)a);
  // The right arrow has two meanings: on a closed item it expands, on an open one it moves to the
  // first child.
  Key(VK_RIGHT);
  EXPECT_TRUE(Expanded(a));
  Key(VK_RIGHT);
  EXPECT_EQ(Next(TVGN_CARET), a1);
  Key(VK_DOWN);
  EXPECT_EQ(Next(TVGN_CARET), a2);
  // The left arrow mirrors this: from the childless a2 it goes to the parent, and on the open a it
  // collapses.
  Key(VK_LEFT);
  EXPECT_EQ(Next(TVGN_CARET), a);
  Key(VK_LEFT);
  EXPECT_FALSE(Expanded(a));
  Key(VK_MULTIPLY);
  EXPECT_TRUE(Expanded(a));
  // End goes to the last visible item. b is collapsed, so that is b and not b1.
  Key(VK_END);
  EXPECT_EQ(Next(TVGN_CARET), b);
}

TEST_F(TreeViewTest, CollapsingMovesASelectionInsideUp) {
  // a2 starts out hidden under the collapsed a, so selecting it has to open the parent.
  SendMessageA(tv, TVM_SELECTITEM, TVGN_CARET, (LPARAM)a2);
  EXPECT_TRUE(Expanded(a));  // selecting made it visible
  SendMessageA(tv, TVM_EXPAND, TVE_COLLAPSE, (LPARAM)a);
  EXPECT_EQ(Next(TVGN_CARET), a);
}

TEST_F(TreeViewTest, DeleteNotifiesEveryItemAndMovesTheSelection) {
  // The selection is put inside the branch about to be deleted, so that the control has to find a
  // new place for it.
  SendMessageA(tv, TVM_SELECTITEM, TVGN_CARET, (LPARAM)a1);
  std::vector<LPARAM> gone;
  Rec().answer[TVN_DELETEITEMA] = [&](NMHDR* h) {
    gone.push_back(((NMTREEVIEWA*)h)->itemOld.lParam);
    return 0;
  };
  EXPECT_TRUE(SendMessageA(tv, TVM_DELETEITEM, 0, (LPARAM)a));
  // Children are reported before their parent and the last child first: a2, a1, then a.
  EXPECT_EQ(gone, (std::vector<LPARAM>{12, 11, 1}));
  EXPECT_EQ(Next(TVGN_CARET), b);
  EXPECT_EQ(SendMessageA(tv, TVM_GETCOUNT, 0, 0), 2);
  EXPECT_FALSE(SendMessageA(tv, TVM_DELETEITEM, 0, (LPARAM)a1));  // a stale handle is refused
  // TVI_ROOT stands for the whole tree, so the two items left, b and b1, go together.
  SendMessageA(tv, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
  EXPECT_EQ(SendMessageA(tv, TVM_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Next(TVGN_CARET), nullptr);
}

TEST_F(TreeViewTest, CallbackTextAndChildren) {
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
  is.item.pszText = LPSTR_TEXTCALLBACKA;
  // Makes the control ask through TVN_GETDISPINFO whether the item has children instead of storing
  // a count.
  is.item.cChildren = I_CHILDRENCALLBACK;
  is.item.lParam = 99;
  HTREEITEM c = (HTREEITEM)SendMessageA(tv, TVM_INSERTITEMA, 0, (LPARAM)&is);
  bool inserted = false;
  Rec().answer[TVN_GETDISPINFOA] = [&](NMHDR* h) {
    auto* di = (NMTVDISPINFOA*)h;
    // The mask tells which fields are wanted. The text is written into the control's own buffer
    // within cchTextMax; lParam 99 yields "动态99".
    if (di->item.mask & TVIF_TEXT) snprintf(di->item.pszText, (size_t)di->item.cchTextMax, "动态%d", (int)di->item.lParam);
    // Claims a child before one exists, so the item counts as expandable and the expanding
    // notification gets its chance to add the real one.
    if (di->item.mask & TVIF_CHILDREN) di->item.cChildren = 1;
    return 0;
  };
  // Children are filled in when the item expands.
  Rec().answer[TVN_ITEMEXPANDINGA] = [&](NMHDR* h) {
    auto* nm = (NMTREEVIEWA*)h;
    // The flag keeps a later expansion from adding the child again, and the handle check leaves
    // other items alone.
    if (!inserted && nm->itemNew.hItem == c) {
      inserted = true;
      Insert(c, "后来", 5);
    }
    return 0;
  };
  EXPECT_EQ(TextOf(c), "动态99");
  EXPECT_TRUE(SendMessageA(tv, TVM_EXPAND, TVE_EXPAND, (LPARAM)c));
  EXPECT_TRUE(inserted);
  EXPECT_EQ(TextOf(Next(TVGN_CHILD, c)), "后来");
}

TEST_F(TreeViewTest, SortChildrenWithCallback) {
  // Starts the children in ascending data order 5, 11, 12, so the descending sort has to reverse
  // all of them.
  HTREEITEM z = Insert(a, "z", 5, TVI_FIRST);
  TVSORTCB sc{};
  sc.hParent = a;
  // Receives the lParam values of two items, not their handles. For x = 5 and y = 12 it returns 1,
  // which puts 5 behind 12.
  sc.lpfnCompare = [](LPARAM x, LPARAM y, LPARAM) -> int { return x < y ? 1 : x > y ? -1 : 0; };
  EXPECT_TRUE(SendMessageA(tv, TVM_SORTCHILDRENCB, 0, (LPARAM)&sc));
  EXPECT_EQ(Next(TVGN_CHILD, a), a2);  // data 12, 11, 5 in descending order
  EXPECT_EQ(Next(TVGN_NEXT, a2), a1);
  EXPECT_EQ(Next(TVGN_NEXT, a1), z);
  SendMessageA(tv, TVM_SORTCHILDREN, 0, (LPARAM)a);
  EXPECT_EQ(Next(TVGN_CHILD, a), z);  // "z" sorts before the Chinese names
}

TEST_F(TreeViewTest, DoubleClickTogglesUnlessHandled) {
  RECT r = ItemRect(a);
  POINT s = Screen(tv, r.left + 3, (r.top + r.bottom) / 2);
  // Two clicks at one point with no clock advance between them form a double click; the single
  // NM_DBLCLK below confirms it.
  HeadlessClick(s.x, s.y);
  HeadlessClick(s.x, s.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Expanded(a));
  EXPECT_EQ(Rec().Of(NM_DBLCLK).size(), 1u);
  // A nonzero answer claims the double click for the parent, so the item stays open instead of
  // toggling shut.
  Rec().answer[NM_DBLCLK] = [](NMHDR*) { return (LRESULT)TRUE; };
  // Moves past the double click time so that the next click starts a new pair.
  HeadlessAdvanceClock(1000);
  HeadlessClick(s.x, s.y);
  HeadlessClick(s.x, s.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Expanded(a));
}

TEST_F(TreeViewTest, LabelEditEndsWithTheNewText) {
  // The fixture creates the tree without label editing, so the style is added here.
  SetWindowLongA(tv, GWL_STYLE, GetWindowLongA(tv, GWL_STYLE) | TVS_EDITLABELS);
  WNDCLASSA wc{};
  if (!GetClassInfoA(nullptr, "Edit", &wc)) GTEST_SKIP() << "no edit class";
  // The answer decides whether the text is kept: TRUE accepts it. A null pszText means the edit
  // was cancelled, and then there is nothing to accept.
  Rec().answer[TVN_ENDLABELEDITA] = [](NMHDR* h) { return (LRESULT)(((NMTVDISPINFOA*)h)->item.pszText != nullptr); };
  HWND e = (HWND)SendMessageA(tv, TVM_EDITLABELA, 0, (LPARAM)b);
  ASSERT_NE(e, nullptr);
  SetWindowTextA(e, "新名字");
  Key(VK_RETURN);
  EXPECT_EQ(TextOf(b), "新名字");
  // Return closes the edit as well as committing it, so no edit control is left.
  EXPECT_EQ(SendMessageA(tv, TVM_GETEDITCONTROL, 0, 0), 0);
}

TEST_F(TreeViewTest, EnsureVisibleExpandsAndScrolls) {
  // Together with b1 and the last item this gives b 32 children, too many for a window 220 pixels
  // high, so expanding alone would not bring the last one into view.
  for (int i = 0; i < 30; ++i) Insert(b, "多", 100 + i);
  HTREEITEM last = Insert(b, "最后", 999);
  EXPECT_TRUE(SendMessageA(tv, TVM_ENSUREVISIBLE, 0, (LPARAM)last));
  EXPECT_TRUE(Expanded(b));
  RECT r = ItemRect(last);
  RECT c;
  GetClientRect(tv, &c);
  // The whole row must lie inside the client area, not just part of it.
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, c.bottom);
  EXPECT_NE(Next(TVGN_FIRSTVISIBLE), a);
}

}  // namespace

}  // namespace commctl_treeview_test
