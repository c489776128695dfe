// The editable list: entries inserted, deleted and moved with the selection where a user
// expects it, the new button's entry and its in-place editor (kept, renamed or dropped), the
// keys of the buttons only while the list has the focus, the delete hook, the caption's height
// and a picture of the control with its caption buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kiteditlistbox.h"

namespace kiteditlistbox_test {
namespace {

class CTestList : public CKitEditListBox {
 public:
  std::vector<std::string> log;
  BOOL bAllowDelete = TRUE;
  BOOL CanDeleteEntry(int i) override {
    log.push_back("candelete " + std::to_string(i));
    return bAllowDelete;
  }
  void OnEntryAdded(int i) override { log.push_back("added " + std::to_string(i)); }
  void OnEntryRenamed(int i) override { log.push_back("renamed " + std::to_string(i)); }
  void OnEntryMovedUp(int i) override { log.push_back("up " + std::to_string(i)); }
  void OnEntryMovedDown(int i) override { log.push_back("down " + std::to_string(i)); }
  void OnEntryBrowse() override { log.push_back("browse"); }
};

class KitEditListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    InitCommonControls();
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "列表", WS_POPUP | WS_VISIBLE, 100, 100, 300, 260, nullptr,
                                nullptr));
    ASSERT_TRUE(list.Create("命令(&C):", WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 200), &parent, 1000));
    ASSERT_TRUE(list.AddStandardButtons());
    for (const char* s : {"甲", "乙", "丙"}) list.InsertEntry(s, (DWORD_PTR)s[0]);
  }
  void TearDown() override {
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> v;
    for (int i = 0; i < list.GetEntryCount(); ++i) v.emplace_back((LPCSTR)list.GetEntryText(i));
    return v;
  }
  // The index of the caption button with the command.
  int ButtonOf(int nCommand) {
    for (int i = 0; i < list.GetCaptionButtonCount(); ++i)
      if (list.GetCaptionButtonCommand(i) == nCommand) return i;
    return -1;
  }
  void Press(int nCommand) {
    CKitButton* p = list.GetCaptionButton(ButtonOf(nCommand));
    ASSERT_NE(p, nullptr);
    list.SendMessage(WM_COMMAND, MAKEWPARAM(p->GetDlgCtrlID(), BN_CLICKED), (LPARAM)p->GetSafeHwnd());
    HeadlessRunUntilIdle();
  }
  // A key in the focused window, as the keyboard gives it.
  void Key(UINT vk) {
    HeadlessKeyPress(vk);
    HeadlessRunUntilIdle();
  }
  HWND Editor() { return list.GetInPlaceEdit().GetSafeHwnd(); }
  BOOL ButtonsEnabled() {
    for (int i = 0; i < list.GetCaptionButtonCount(); ++i)
      if (!list.GetCaptionButton(i)->IsWindowEnabled()) return FALSE;
    return TRUE;
  }
  CWnd parent;
  CTestList list;
};

TEST_F(KitEditListTest, InsertingAndDeletingKeepASensibleSelection) {
  // The entry inserted at the top was selected; the later ones were not.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "乙", "丙"}));
  EXPECT_EQ(list.GetSelectedEntry(), 0);
  list.InsertEntry("丁", 0, 2);
  EXPECT_EQ(list.GetSelectedEntry(), 0);
  list.InsertEntry("戊", 0, 0);
  EXPECT_EQ(list.GetSelectedEntry(), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"戊", "甲", "乙", "丁", "丙"}));

  // The selected last entry deleted: the new last is selected.
  list.SelectEntry(4);
  EXPECT_TRUE(list.DeleteEntry(4));
  EXPECT_EQ(list.GetSelectedEntry(), 3);
  // A selected middle entry: the one now at its place.
  list.SelectEntry(1);
  EXPECT_TRUE(list.DeleteEntry(1));
  EXPECT_EQ(list.GetSelectedEntry(), 1);
  EXPECT_STREQ(list.GetEntryText(1), "乙");
  // An entry that is not selected: the selection stays.
  EXPECT_FALSE(list.DeleteEntry(2));
  EXPECT_EQ(list.GetSelectedEntry(), 1);
  EXPECT_FALSE(list.DeleteEntry(0));
  list.SelectEntry(0);
  EXPECT_FALSE(list.DeleteEntry(0));  // the only entry: nothing left to select
  EXPECT_EQ(list.GetEntryCount(), 0);
  EXPECT_EQ(list.GetSelectedEntry(), -1);
}

TEST_F(KitEditListTest, MovingKeepsTextDataAndSelection) {
  struct Case {
    int selected;
    int command;
    std::vector<std::string> after;
    int selectedAfter;
    const char* hook;
  };
  const std::vector<Case> cases = {
      {0, CKitEditListBase::kCmdMoveUp, {"甲", "乙", "丙"}, 0, nullptr},
      {2, CKitEditListBase::kCmdMoveDown, {"甲", "乙", "丙"}, 2, nullptr},
      {1, CKitEditListBase::kCmdMoveUp, {"乙", "甲", "丙"}, 0, "up 0"},
      {0, CKitEditListBase::kCmdMoveDown, {"甲", "乙", "丙"}, 1, "down 1"},
      {1, CKitEditListBase::kCmdMoveDown, {"甲", "丙", "乙"}, 2, "down 2"},
  };
  for (const Case& c : cases) {
    list.SelectEntry(c.selected);
    list.log.clear();
    Press(c.command);
    EXPECT_EQ(Texts(), c.after) << c.selected << " " << c.command;
    EXPECT_EQ(list.GetSelectedEntry(), c.selectedAfter) << c.selected << " " << c.command;
    EXPECT_EQ(list.log, c.hook != nullptr ? std::vector<std::string>{c.hook} : std::vector<std::string>{});
    for (int i = 0; i < list.GetEntryCount(); ++i)
      EXPECT_EQ(list.GetEntryData(i), (DWORD_PTR)((LPCSTR)list.GetEntryText(i))[0]) << i;
  }
}

TEST_F(KitEditListTest, TheNewButtonsEntryIsKeptOnlyWithAText) {
  // Escape: the new entry goes again.
  Press(CKitEditListBase::kCmdNew);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(list.GetEntryCount(), 4);
  EXPECT_EQ(list.GetSelectedEntry(), 3);
  EXPECT_TRUE(list.GetInPlaceEdit().IsInPlaceEdit());
  EXPECT_FALSE(ButtonsEnabled());
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "乙", "丙"}));
  EXPECT_TRUE(ButtonsEnabled());
  // An empty text: the same.
  Press(CKitEditListBase::kCmdNew);
  ASSERT_NE(Editor(), nullptr);
  Key(VK_RETURN);
  EXPECT_EQ(list.GetEntryCount(), 3);
  EXPECT_TRUE(list.log.empty());
  // A typed text: the entry stays and the added hook hears of it.
  Press(CKitEditListBase::kCmdNew);
  ASSERT_NE(Editor(), nullptr);
  HeadlessType("丁");
  Key(VK_RETURN);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "乙", "丙", "丁"}));
  EXPECT_EQ(list.log, (std::vector<std::string>{"added 3"}));
  EXPECT_EQ(list.GetSelectedEntry(), 3);
}

TEST_F(KitEditListTest, F2AndSpaceEditAndARenameKeepsTheEntry) {
  CWnd* pList = CWnd::FromHandle(list.GetListWindow());
  pList->SetFocus();
  list.SelectEntry(1);
  for (UINT vk : {(UINT)VK_F2, (UINT)VK_SPACE}) {
    Key(vk);
    ASSERT_NE(Editor(), nullptr) << vk;
    Key(VK_ESCAPE);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "乙", "丙"}));
  }
  Key(VK_F2);
  ASSERT_NE(Editor(), nullptr);
  ::SetWindowTextA(Editor(), "");
  HeadlessType("己");
  Key(VK_RETURN);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "己", "丙"}));
  EXPECT_EQ(list.log, (std::vector<std::string>{"renamed 1"}));
  // An emptied text renames nothing.
  Key(VK_F2);
  ::SetWindowTextA(Editor(), "");
  Key(VK_RETURN);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "己", "丙"}));
}

TEST_F(KitEditListTest, TheEditorsBrowseButtonCallsTheBrowseHook) {
  list.EnableBrowseButton();
  CWnd::FromHandle(list.GetListWindow())->SetFocus();
  Key(VK_F2);
  ASSERT_NE(Editor(), nullptr);
  CKitEditListEdit& edit = list.GetInPlaceEdit();
  EXPECT_EQ(edit.GetBrowseMode(), CKitEdit::BrowseMode_Custom);
  EXPECT_STREQ(edit.GetButtonText(), "...");
  // The list view cannot resize its editor while the list holds it.
  CRect before, after;
  edit.GetWindowRect(before);
  edit.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER);
  edit.GetWindowRect(after);
  EXPECT_EQ(before.Size(), after.Size());
  MSG msg = {Editor(), WM_SYSKEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_TRUE(edit.PreTranslateMessage(&msg));
  EXPECT_EQ(list.log, (std::vector<std::string>{"browse"}));
  EXPECT_EQ(::GetFocus(), Editor());
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor(), nullptr);
}

TEST_F(KitEditListTest, InsertAndDeleteWorkOnlyWhileTheListHasTheFocus) {
  parent.SetFocus();
  Key(VK_INSERT);
  EXPECT_EQ(Editor(), nullptr);
  Key(VK_DELETE);
  EXPECT_EQ(list.GetEntryCount(), 3);

  CWnd::FromHandle(list.GetListWindow())->SetFocus();
  Key(VK_INSERT);
  ASSERT_NE(Editor(), nullptr);
  Key(VK_ESCAPE);
  list.SelectEntry(1);
  CWnd::FromHandle(list.GetListWindow())->SetFocus();
  // The delete hook is asked first, by the key as by the button.
  list.bAllowDelete = FALSE;
  Key(VK_DELETE);
  Press(CKitEditListBase::kCmdDelete);
  EXPECT_EQ(list.GetEntryCount(), 3);
  EXPECT_EQ(list.log, (std::vector<std::string>{"candelete 1", "candelete 1"}));
  list.bAllowDelete = TRUE;
  CWnd::FromHandle(list.GetListWindow())->SetFocus();
  Key(VK_DELETE);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "丙"}));
  EXPECT_EQ(list.GetSelectedEntry(), 1);
}

TEST_F(KitEditListTest, AltUpAndAltDownMoveTheSelectedEntry) {
  CWnd* pList = CWnd::FromHandle(list.GetListWindow());
  pList->SetFocus();
  list.SelectEntry(2);
  MSG up = {pList->GetSafeHwnd(), WM_SYSKEYDOWN, VK_UP, 0, 0, {0, 0}};
  EXPECT_TRUE(list.PreTranslateMessage(&up));
  EXPECT_TRUE(list.PreTranslateMessage(&up));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"丙", "甲", "乙"}));
  EXPECT_EQ(list.GetSelectedEntry(), 0);
  MSG down = {pList->GetSafeHwnd(), WM_SYSKEYDOWN, VK_DOWN, 0, 0, {0, 0}};
  EXPECT_TRUE(list.PreTranslateMessage(&down));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"甲", "丙", "乙"}));
  EXPECT_EQ(list.GetSelectedEntry(), 1);
  // Other Alt keys are not the list's.
  MSG other = {pList->GetSafeHwnd(), WM_SYSKEYDOWN, VK_LEFT, 0, 0, {0, 0}};
  EXPECT_FALSE(list.PreTranslateMessage(&other));
}

TEST_F(KitEditListTest, TheCaptionGrowsWithALargeFontAndThePictureShowsTheButtons) {
  ASSERT_EQ(list.GetCaptionButtonCount(), 4);
  const int nSmall = list.GetCaptionRect().Height();
  CFont font;
  font.CreatePointFont(240, "SimSun");
  list.SetFont(&font);
  LOGFONT lf = {};
  font.GetLogFont(&lf);
  CClientDC dc(&list);
  CFont* pOld = dc.SelectObject(&font);
  TEXTMETRIC tm = {};
  dc.GetTextMetrics(&tm);
  dc.SelectObject(pOld);
  EXPECT_EQ(list.GetCaptionRect().Height(), std::max<int>(nSmall, tm.tmHeight * 4 / 3));
  EXPECT_GT(list.GetCaptionRect().Height(), nSmall);
  // The list lies under the caption; the buttons right-aligned in it, the first added rightmost.
  CRect rectList;
  ::GetWindowRect(list.GetListWindow(), rectList);
  list.ScreenToClient(rectList);
  EXPECT_EQ(rectList.top, list.GetCaptionRect().bottom);
  CRect rectFirst, rectSecond, rectClient;
  list.GetClientRect(rectClient);
  list.GetCaptionButton(0)->GetWindowRect(rectFirst);
  list.GetCaptionButton(1)->GetWindowRect(rectSecond);
  list.ScreenToClient(rectFirst);
  list.ScreenToClient(rectSecond);
  EXPECT_EQ(rectFirst.right, rectClient.right - 1);
  EXPECT_EQ(rectSecond.right, rectFirst.left);

  list.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
  list.SelectEntry(1);
  parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/uilib/edit_list_box.png";
  std::filesystem::create_directories(std::string(TAVERIX_TEST_OUTPUT) + "/uilib");
  EXPECT_TRUE(HeadlessSaveWindowPng(parent.m_hWnd, path.c_str())) << path;
}

}  // namespace
}  // namespace kiteditlistbox_test
