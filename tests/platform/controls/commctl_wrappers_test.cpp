// The C++ wrappers of the common controls and image lists, and a picture of every control
// kind (written to the test output folder to be looked at).
#include <string>

#include "platform/controls/cmnwrap.h"
#include "platform/gdi/afxgdi.h"
#include "tests/support/platform/controls/tracked_tip_util.h"
#include "tests/support/platform/controls/commctl_test_util.h"

namespace commctl_wrappers_test {

using namespace cctest;

namespace {

// Wraps the test's existing parent window in a CWnd, because the Create calls of the wrappers take
// a CWnd pointer and not a window handle.
class WrappersTest : public CommctlTest {
 protected:
  CWnd parentWnd;  // a permanent wrapper of the test's parent window
  void SetUp() override {
    CommctlTest::SetUp();
    parentWnd.Attach(parent);
  }
  void TearDown() override {
    // Lets go of the handle before the base class cleans up. The wrapper only borrows the window
    // and must not still hold it when parentWnd is destroyed.
    parentWnd.Detach();
    CommctlTest::TearDown();
  }
  CWnd* Parent() { return &parentWnd; }
};

// Sorts by item data from high to low: for a = 1 and b = 3 it returns 1, so the row with 3 comes
// first.
int CALLBACK ByDataDesc(LPARAM a, LPARAM b, LPARAM) { return a < b ? 1 : a > b ? -1 : 0; }

TEST_F(WrappersTest, ListCtrlMembers) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(5, 5, 300, 200), Parent(), 1000));
  EXPECT_EQ(list.InsertColumn(0, "名称", LVCFMT_LEFT, 120), 0);
  EXPECT_EQ(list.InsertColumn(1, "类型", LVCFMT_LEFT, 100), 1);
  for (int i = 0; i < 3; ++i) {
    // Uses the index that InsertItem returns for the calls that follow. The rows are 甲, 乙, 丙 with
    // data 1, 2, 3.
    int at = list.InsertItem(i, i == 1 ? "乙" : i == 0 ? "甲" : "丙");
    list.SetItemData(at, (DWORD_PTR)(i + 1));
    list.SetItemText(at, 1, "文件");
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 0), CString("乙"));
  EXPECT_EQ(list.GetItemText(2, 1), CString("文件"));
  EXPECT_TRUE(list.SortItems(ByDataDesc, 0));
  // Data and text must move together: after the sort the row with data 3 is on top and still reads
  // 丙.
  EXPECT_EQ(list.GetItemData(0), 3u);
  EXPECT_EQ(list.GetItemText(0, 0), CString("丙"));
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  // The position works as a cursor: GetNextSelectedItem returns the current index and advances
  // pos, which becomes null after the last selected row and ends the loop.
  POSITION pos = list.GetFirstSelectedItemPosition();
  std::vector<int> sel;
  while (pos) sel.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(sel, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  ASSERT_NE(list.GetHeaderCtrl(), nullptr);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  // Check marks are kept in the state images that LVS_EX_CHECKBOXES brings, so the style is set
  // before GetCheck and SetCheck are used.
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  EXPECT_FALSE(list.GetCheck(0));
  list.SetCheck(0);
  EXPECT_TRUE(list.GetCheck(0));
}

TEST_F(WrappersTest, TreeCtrlMembers) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(5, 5, 200, 200), Parent(), 1001));
  // Without a parent argument the item becomes a root; the next call passes that root to create a
  // child.
  HTREEITEM root = tree.InsertItem("根");
  HTREEITEM kid = tree.InsertItem("叶", root);
  tree.SetItemData(kid, 42);
  EXPECT_EQ(tree.GetRootItem(), root);
  EXPECT_EQ(tree.GetChildItem(root), kid);
  EXPECT_EQ(tree.GetParentItem(kid), root);
  EXPECT_EQ(tree.GetItemData(kid), 42u);
  EXPECT_EQ(tree.GetItemText(kid), CString("叶"));
  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_FALSE(tree.ItemHasChildren(kid));
  EXPECT_TRUE(tree.SelectItem(kid));
  EXPECT_EQ(tree.GetSelectedItem(), kid);
  // root was never expanded explicitly. Selecting its child had to open it, which also covers
  // GetItemState.
  EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(WrappersTest, ImageListWrapperOwnsItsHandle) {
  // Declared outside the block so that the raw handle outlives the wrapper and can be probed
  // afterwards.
  HIMAGELIST h = nullptr;
  {
    CImageList il;
    ASSERT_TRUE(il.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
    h = il.GetSafeHandle();
    // The handle maps back to the very object that created it, not to a temporary wrapper.
    EXPECT_EQ(CImageList::FromHandle(h), &il);
    CBitmap bmp;
    HDC dc = GetDC(nullptr);
    // 32 by 16 pixels hold two 16 by 16 images, so Add returns index 0 for the first one and the
    // count becomes 2.
    bmp.Attach(CreateCompatibleBitmap(dc, 32, 16));
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(il.Add(&bmp, RGB(255, 0, 255)), 0);
    EXPECT_EQ(il.GetImageCount(), 2);
    HICON icon = il.ExtractIcon(1);
    EXPECT_NE(icon, nullptr);
    // The icon is appended as a third image at index 2. The list keeps its own copy, so the icon
    // still has to be destroyed here.
    EXPECT_EQ(il.Add(icon), 2);
    DestroyIcon(icon);
    CImageList copy;
    // Creates a second list with the same images, so it starts with all three.
    EXPECT_TRUE(copy.Create(&il));
    EXPECT_EQ(copy.GetImageCount(), 3);
    // Detach hands ownership to the caller: copy no longer destroys the list, so the test does it.
    HIMAGELIST detached = copy.Detach();
    EXPECT_EQ(copy.GetSafeHandle(), nullptr);
    ImageList_Destroy(detached);
  }
  // The wrapper destroyed its list.
  EXPECT_EQ(ImageList_GetImageCount(h), 0);
  // The handle is stale by now, so destroying it again must be refused.
  EXPECT_FALSE(ImageList_Destroy(h));
}

TEST_F(WrappersTest, SpinTooltipTabAndBars) {
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 21, 30), Parent(), 1002));
  // A range that does not start at 0 shows that both ends are passed through, in the right order.
  spin.SetRange32(1, 24);
  int lo = 0, hi = 0;
  spin.GetRange32(lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 24);
  spin.SetPos32(7);
  EXPECT_EQ(spin.GetPos32(), 7);

  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(Parent(), TTS_ALWAYSTIP | TTS_NOPREFIX));
  // The tool is identified by its window, so the same &spin has to be passed to read, change and
  // remove the tip.
  EXPECT_TRUE(tip.AddTool(&spin, "微调"));
  CString text;
  tip.GetText(text, &spin);
  EXPECT_EQ(text, CString("微调"));
  tip.UpdateTipText("新", &spin);
  tip.GetText(text, &spin);
  EXPECT_EQ(text, CString("新"));
  // UpdateTipText replaced the text in place and did not register a second tool.
  EXPECT_EQ(tip.GetToolCount(), 1);
  tip.SetMaxTipWidth(200);
  EXPECT_EQ(tip.GetMaxTipWidth(), 200);
  tip.DelTool(&spin);
  EXPECT_EQ(tip.GetToolCount(), 0);

  CTabCtrl tab;
  ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(40, 5, 300, 150), Parent(), 1003));
  tab.InsertItem(0, "一");
  tab.InsertItem(1, "二");
  EXPECT_EQ(tab.GetItemCount(), 2);
  // SetCurSel returns the previous selection. That is 0, because the first tab inserted became the
  // current one.
  EXPECT_EQ(tab.SetCurSel(1), 0);
  EXPECT_EQ(tab.GetCurSel(), 1);

  CProgressCtrl pb;
  ASSERT_TRUE(pb.Create(WS_CHILD | WS_VISIBLE, CRect(5, 160, 200, 175), Parent(), 1004));
  pb.SetRange32(0, 10);
  pb.SetPos(4);
  EXPECT_EQ(pb.GetPos(), 4);
  CSliderCtrl sl;
  ASSERT_TRUE(sl.Create(WS_CHILD | WS_VISIBLE, CRect(5, 180, 200, 210), Parent(), 1005));
  sl.SetRange(0, 8, TRUE);
  sl.SetPos(3);
  EXPECT_EQ(sl.GetPos(), 3);
  CRichEditCtrl re;
  ASSERT_TRUE(re.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 215, 200, 240), Parent(), 1006));
  // The text mode can only be changed while the control is empty, so this comes before
  // SetWindowText.
  EXPECT_TRUE(re.SetTextMode(TM_PLAINTEXT));
  re.SetWindowText("中文abc");
  // Positions here count bytes of the double-byte text: 中 takes 0 to 2 and 文 takes 2 to 4. Counted
  // in characters, the same range would select "ab".
  re.SetSel(2, 4);
  EXPECT_EQ(re.GetSelText(), CString("文"));
  CReBarCtrl rb;
  ASSERT_TRUE(rb.Create(WS_CHILD | WS_VISIBLE | CCS_NORESIZE, CRect(0, 250, 400, 280), Parent(), 1007));
  EXPECT_EQ(rb.GetBandCount(), 0u);
}

// Every control kind in one window, for a look.
TEST_F(WrappersTest, PictureOfEveryControlKind) {
  // Enlarges the parent so that the fixed positions used below all fit inside it.
  SetWindowPos(parent, nullptr, 20, 20, 760, 520, SWP_NOZORDER);
  // Image list: coloured squares with a transparent corner.
  HIMAGELIST il = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 1);
  {
    DWORD* bits = nullptr;
    // One strip of 64 by 16 pixels carries the four 16 by 16 images side by side.
    HBITMAP b = MakeDib32(64, 16, &bits);
    // DIB pixels are 0x00RRGGBB while RGB() puts red in the low byte. The magenta used as mask
    // colour has the same value either way.
    const DWORD colours[4] = {0x003070C0, 0x00E0B020, 0x0040A040, 0x00C04040};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) {
        // Splits x into image number and column within that image: x = 37 is column 5 of image 2.
        int k = x / 16, lx = x % 16;
        // Cuts a triangle from the top left: six pixels in row 0, down to one in row 5. It is
        // tested before the dark frame, so the frame is missing there too.
        bool corner = lx + y < 6;
        bits[y * 64 + x] = corner ? 0x00FF00FF : (lx == 0 || y == 0 || lx == 15 || y == 15) ? 0x00202020 : colours[k];
      }
    // Magenta pixels become transparent. The list copies the image data, which is why the bitmap
    // can be deleted right away.
    ImageList_AddMasked(il, b, RGB(255, 0, 255));
    DeleteObject(b);
  }
  // LVS_SHAREIMAGELISTS keeps the list view from destroying the image list with itself; the tree
  // and the tab control use the same list, and the test destroys it at the end.
  HWND lv = Make(WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_BORDER, 1, 10, 10, 300, 150);
  SendMessageA(lv, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)il);
  SendMessageA(lv, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  const char* cols[] = {"名称", "大小", "类型"};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = const_cast<LPSTR>(cols[c]);
    // One column of 120 and two of 80 add up to 280, which fits the control's width of 300.
    col.cx = c ? 80 : 120;
    col.fmt = c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    SendMessageA(lv, LVM_INSERTCOLUMNA, (WPARAM)c, (LPARAM)&col);
  }
  const char* names[] = {"课件.tvx", "教案.doc", "图片.png", "试卷.pdf"};
  for (int i = 0; i < 4; ++i) {
    LVITEMA it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = i;
    it.pszText = const_cast<LPSTR>(names[i]);
    it.iImage = i;
    SendMessageA(lv, LVM_INSERTITEMA, 0, (LPARAM)&it);
    LVITEMA sub{};
    sub.iSubItem = 1;
    // Gives 12, 24, 36 and 48 KB. The string is a named variable so that its buffer lives through
    // the message that reads it.
    std::string size = std::to_string((i + 1) * 12) + " KB";
    sub.pszText = size.data();
    SendMessageA(lv, LVM_SETITEMTEXTA, (WPARAM)i, (LPARAM)&sub);
    sub.iSubItem = 2;
    sub.pszText = const_cast<LPSTR>("文件");
    SendMessageA(lv, LVM_SETITEMTEXTA, (WPARAM)i, (LPARAM)&sub);
  }
  LVITEMA st{};
  // stateMask says which bits to change and state gives their new values, so the same flags go
  // into both.
  st.stateMask = st.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(lv, LVM_SETITEMSTATE, 1, (LPARAM)&st);

  HWND tv = Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER, 2, 320,
                 10, 200, 150);
  SendMessageA(tv, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)il);
  auto ins = [&](HTREEITEM p, const char* t, int img) {
    TVINSERTSTRUCTA is{};
    is.hParent = p;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    is.item.pszText = const_cast<LPSTR>(t);
    // With the same image for both states, an item's icon does not change when it is selected.
    is.item.iImage = is.item.iSelectedImage = img;
    return (HTREEITEM)SendMessageA(tv, TVM_INSERTITEMA, 0, (LPARAM)&is);
  };
  HTREEITEM r1 = ins(TVI_ROOT, "我的课件", 0);
  ins(r1, "语文", 1);
  HTREEITEM m = ins(r1, "数学", 2);
  ins(m, "几何", 3);
  HTREEITEM r2 = ins(TVI_ROOT, "模板", 1);
  ins(r2, "空白", 0);
  // Only the first root is opened and its child 数学 selected, so the picture shows open and closed
  // branches together.
  SendMessageA(tv, TVM_EXPAND, TVE_EXPAND, (LPARAM)r1);
  SendMessageA(tv, TVM_SELECTITEM, TVGN_CARET, (LPARAM)m);

  HWND tab = Make(WC_TABCONTROLA, 0, 3, 530, 10, 210, 150);
  SendMessageA(tab, TCM_SETIMAGELIST, 0, (LPARAM)il);
  const char* tabs[] = {"常规", "布局", "颜色"};
  for (int i = 0; i < 3; ++i) {
    TCITEMA it{};
    it.mask = TCIF_TEXT | TCIF_IMAGE;
    it.pszText = const_cast<LPSTR>(tabs[i]);
    it.iImage = i;
    SendMessageA(tab, TCM_INSERTITEMA, (WPARAM)i, (LPARAM)&it);
  }
  SendMessageA(tab, TCM_SETCURSEL, 1, 0);

  HWND edit = Make("Edit", WS_BORDER | ES_AUTOHSCROLL, 4, 10, 175, 80, 22, "12");
  // The zero position does not matter, because UDS_ALIGNRIGHT places the control at the edit once
  // the buddy is set.
  HWND spin = Make(UPDOWN_CLASSA, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 5, 0, 0, 16, 22);
  SendMessageA(spin, UDM_SETBUDDY, (WPARAM)edit, 0);
  SendMessageA(spin, UDM_SETRANGE32, 1, 24);
  SendMessageA(spin, UDM_SETPOS32, 0, 12);

  HWND pb = Make(PROGRESS_CLASSA, 0, 6, 110, 175, 200, 18);
  // No range is set, so the default of 0 to 100 applies and the bar is 60 percent full.
  SendMessageA(pb, PBM_SETPOS, 60, 0);
  HWND pbs = Make(PROGRESS_CLASSA, PBS_SMOOTH, 7, 110, 200, 200, 18);
  SendMessageA(pbs, PBM_SETPOS, 35, 0);
  HWND tb = Make(TRACKBAR_CLASSA, TBS_AUTOTICKS, 8, 320, 175, 200, 32);
  // The range is packed into one value, with the minimum in the low word and the maximum in the
  // high word.
  SendMessageA(tb, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageA(tb, TBM_SETPOS, TRUE, 4);
  HWND tbv = Make(TRACKBAR_CLASSA, TBS_VERT | TBS_BOTH | TBS_AUTOTICKS, 9, 530, 175, 40, 120);
  SendMessageA(tbv, TBM_SETRANGE, TRUE, MAKELPARAM(0, 5));
  SendMessageA(tbv, TBM_SETPOS, TRUE, 2);

  HWND hdr = Make(WC_HEADERA, HDS_BUTTONS, 10, 10, 240, 300, 22);
  const char* hn[] = {"左对齐", "居中", "右对齐"};
  for (int i = 0; i < 3; ++i) {
    HDITEMA it{};
    it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    it.pszText = const_cast<LPSTR>(hn[i]);
    it.cxy = 100;
    // Shows all three alignments, with a sort arrow on the centred item.
    it.fmt = HDF_STRING | (i == 0 ? HDF_LEFT : i == 1 ? HDF_CENTER | HDF_SORTUP : HDF_RIGHT);
    SendMessageA(hdr, HDM_INSERTITEMA, (WPARAM)i, (LPARAM)&it);
  }

  HWND rb = Make(REBARCLASSNAMEA, RBS_BANDBORDERS | CCS_NORESIZE, 11, 10, 275, 500, 34);
  // The tiny 10 by 10 size is only a start: the rebar lays out its band children, using the
  // minimum sizes given below.
  HWND b1 = Make("Button", BS_PUSHBUTTON, 12, 0, 0, 10, 10, "按钮");
  HWND b2 = Make("Edit", WS_BORDER, 13, 0, 0, 10, 10, "地址");
  const char* bandText[] = {"工具", "地址"};
  HWND kids[] = {b1, b2};
  for (int i = 0; i < 2; ++i) {
    REBARBANDINFOA bi{};
    bi.cbSize = sizeof bi;
    bi.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_TEXT | RBBIM_STYLE;
    bi.fStyle = RBBS_CHILDEDGE;
    bi.lpText = const_cast<LPSTR>(bandText[i]);
    bi.hwndChild = kids[i];
    bi.cxMinChild = 60;
    bi.cyMinChild = 22;
    bi.cx = 200;
    // Index -1 appends the band, so the bands keep the order of the arrays.
    SendMessageA(rb, RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&bi);
  }

  HWND re = Make(RICHEDIT_CLASSA, WS_BORDER | ES_AUTOHSCROLL, 14, 320, 240, 200, 24, "富文本框");
  (void)re;

  // Tooltips: a classic one and a balloon with a title, both tracking at fixed places.
  HWND tip = tiptest::MakeTip(parent, 0);
  HWND balloon = tiptest::MakeTip(parent, TTS_BALLOON);
  TOOLINFOA ti = tiptest::AddTrackedTool(tip, parent, 1, "普通提示：保存课件");
  tiptest::TrackTipAt(tip, ti, 60, 360);
  // A maximum width switches the tooltip to multi-line text; without it the line break in the text
  // below would not start a new line.
  SendMessageA(balloon, TTM_SETMAXTIPWIDTH, 0, 300);
  TOOLINFOA bi = tiptest::AddTrackedTool(balloon, parent, 1, "第一行说明\n第二行说明");
  SendMessageA(balloon, TTM_SETTITLEA, TTI_INFO, (LPARAM)"气球标题");
  tiptest::TrackTipAt(balloon, bi, 340, 370);

  // The image list itself, drawn with several styles on the parent.
  HeadlessRunUntilIdle();
  // Pending painting has been run first, because a later repaint of the parent would cover what is
  // drawn here directly.
  HDC dc = GetDC(parent);
  for (int i = 0; i < 4; ++i) {
    // Gives three rows with the images 20 pixels apart: transparent, mask only, and blended as
    // selected.
    ImageList_Draw(il, i, dc, 560 + i * 20, 320, ILD_TRANSPARENT);
    ImageList_Draw(il, i, dc, 560 + i * 20, 340, ILD_MASK);
    ImageList_DrawEx(il, i, dc, 560 + i * 20, 360, 0, 0, CLR_NONE, CLR_DEFAULT, ILD_SELECTED);
  }
  ReleaseDC(parent, dc);
  std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/commctl_all_controls.png";
  // Only the saving is checked. The picture is meant to be looked at and is not compared with
  // anything.
  EXPECT_TRUE(HeadlessSaveScreenPng(path.c_str()));
  DestroyWindow(tip);
  DestroyWindow(balloon);
  ImageList_Destroy(il);
}

}  // namespace

}  // namespace commctl_wrappers_test
