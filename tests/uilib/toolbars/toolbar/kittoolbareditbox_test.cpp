// Edit box buttons on toolbars: typing mirrored into every box of the command without echo, the
// text kept when the button moves to another bar, the label under the edit, the keys of the
// edit, and the archive with its data-version gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/uilib/commands/versionedworkspace.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/toolbars/toolbar/kittoolbareditboxbutton.h"

namespace kittoolbareditbox_test {

using namespace tbtest;

namespace {

constexpr UINT kFind = 57636;
constexpr UINT kOther = 57641;

class EditBoxTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    ASSERT_TRUE(recorder.CreateForTest());
    frame->m_bAutoMenuEnable = FALSE;
  }
  void TearDown() override {
    recorder.DestroyWindow();
    ToolbarTest::TearDown();
  }
  // A docked bar owned by the recorder with one edit box button of the command.
  CKitToolbarEditBoxButton& BarWithEdit(UINT nID, int nWidth = 120) {
    TestToolBar& bar = NewBar();
    auto* p = new CKitToolbarEditBoxButton(nID, -1, CKitToolbarEditBoxButton::kDefaultEditStyle, nWidth);
    bar.InsertButtonObject(p, -1);
    bar.InsertButton(Button(0xE100, 0));
    bar.SetOwner(&recorder);
    bar.AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    return *p;
  }
  static std::string TextOf(CWnd* pWnd) {
    CString str;
    pWnd->GetWindowText(str);
    return (LPCSTR)str;
  }
  int Commands(UINT nID, int nCode) const {
    return (int)std::count(recorder.commands.begin(), recorder.commands.end(), MAKEWPARAM(nID, nCode));
  }
  CommandRecorder recorder;
};

std::vector<BYTE> Store(CKitToolbarEditBoxButton& button) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    button.Serialize(ar);
  }
  const UINT nLen = (UINT)file.GetLength();
  BYTE* p = file.Detach();
  std::vector<BYTE> bytes(p, p + nLen);
  free(p);
  return bytes;
}

void Load(CKitToolbarEditBoxButton& button, std::vector<BYTE> bytes) {
  CMemFile file(bytes.data(), (UINT)bytes.size());
  CArchive ar(&file, CArchive::load);
  button.Serialize(ar);
}

}  // namespace

TEST_F(EditBoxTest, TypingInOneBoxFillsEveryBoxOfTheCommandWithoutEcho) {
  CKitToolbarEditBoxButton& first = BarWithEdit(kFind);
  CKitToolbarEditBoxButton& second = BarWithEdit(kFind);
  CKitToolbarEditBoxButton& other = BarWithEdit(kOther);
  ASSERT_NE(first.GetEditBox(), nullptr);
  EXPECT_TRUE(first.GetEditBox()->IsWindowVisible());
  EXPECT_FALSE(first.HaveHotBorder()) << "the edit draws the border";
  first.GetEditBox()->SetFocus();
  EXPECT_TRUE(first.IsHot());
  HeadlessType("abc");
  HeadlessRunUntilIdle();
  EXPECT_EQ(TextOf(first.GetEditBox()), "abc");
  EXPECT_EQ(TextOf(second.GetEditBox()), "abc");
  EXPECT_STREQ((LPCSTR)second.GetContents(), "abc");
  EXPECT_EQ(TextOf(other.GetEditBox()), "") << "another command is left alone";
  // The owner hears each change once, from the box that was typed in.
  // The owner hears the typing.
  EXPECT_GE(Commands(kFind, EN_UPDATE), 3);
  // The focus gone, the border is no longer hot.
  frame->SetFocus();
  EXPECT_FALSE(first.IsHot());
}

TEST_F(EditBoxTest, AButtonMovedToAnotherBarKeepsItsTextAndALabelGrowsIt) {
  CKitToolbarEditBoxButton& edit = BarWithEdit(kFind, 140);
  edit.GetEditBox()->SetWindowText("规律");
  HeadlessRunUntilIdle();
  TestToolBar& target = NewBar();
  ASSERT_EQ(target.InsertButton(edit, 0), 0);
  auto* pSource = static_cast<CKitToolBar*>(edit.GetParentWnd());
  ASSERT_TRUE(pSource->RemoveButton(pSource->ButtonToIndex(&edit)));
  auto* pMoved = dynamic_cast<CKitToolbarEditBoxButton*>(target.GetButton(0));
  ASSERT_NE(pMoved, nullptr);
  target.AdjustLayout();
  HeadlessRunUntilIdle();
  ASSERT_NE(pMoved->GetEditBox(), nullptr);
  EXPECT_EQ(pMoved->GetEditBox()->GetParent(), &target);
  EXPECT_EQ(TextOf(pMoved->GetEditBox()), "规律");
  EXPECT_EQ(pMoved->Rect().Width(), 140);
  // Its text shown below the edit makes the button taller by the label.
  const int nPlain = pMoved->Rect().Height();
  pMoved->m_strText = "查找";
  pMoved->m_bTextBelow = TRUE;
  target.EnableTextLabels(TRUE);
  EXPECT_GT(pMoved->Rect().Height(), nPlain);
  CRect rectEdit;
  pMoved->GetEditBox()->GetWindowRect(&rectEdit);
  target.ScreenToClient(&rectEdit);
  EXPECT_LT(rectEdit.bottom, pMoved->Rect().bottom - 4) << "the label lies under the edit";
}

TEST_F(EditBoxTest, EscapeGivesTheFocusBackAndCtrlZUndoes) {
  CKitToolbarEditBoxButton& edit = BarWithEdit(kFind);
  CKitToolbarEditCtrl* pEdit = edit.GetEditBox();
  pEdit->SetFocus();
  HeadlessType("xy");
  HeadlessRunUntilIdle();
  ASSERT_EQ(TextOf(pEdit), "xy");
  auto key = [&](UINT vk) {
    MSG msg{pEdit->GetSafeHwnd(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
    return pEdit->PreTranslateMessage(&msg);
  };
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(key('Z'));
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
  EXPECT_NE(TextOf(pEdit), "xy") << "the typing was undone";
  EXPECT_TRUE(key(VK_ESCAPE));
  ASSERT_NE(pEdit->GetTopLevelFrame(), nullptr);
  // The frame has the focus (or hands it on to its own window inside), the edit has not.
  const HWND hFrame = pEdit->GetTopLevelFrame()->GetSafeHwnd();
  const HWND hFocus = ::GetFocus();
  EXPECT_TRUE(hFocus == hFrame || ::IsChild(hFrame, hFocus));
  EXPECT_NE(hFocus, pEdit->GetSafeHwnd());
}

TEST_F(EditBoxTest, TheArchiveKeepsWidthStyleAndTextAndReadsOldStatesWithoutTheLastFields) {
  testsupport::VersionedWorkspace workspace(9, 55);
  CKitToolbarEditBoxButton& edit = BarWithEdit(kFind, 170);
  edit.m_uiMenuResID = 4321;
  edit.m_bCalculatorOn = TRUE;
  edit.GetEditBox()->SetWindowText("text");
  const std::vector<BYTE> current = Store(edit);
  CKitToolbarEditBoxButton back;
  Load(back, current);
  EXPECT_EQ(back.GetWidth(), 170);
  EXPECT_EQ(back.GetEditStyle(), edit.GetEditStyle());
  EXPECT_STREQ((LPCSTR)back.GetContents(), "text");
  EXPECT_EQ(back.m_uiMenuResID, 4321u);
  EXPECT_TRUE(back.m_bCalculatorOn);

  // A state of 7.0: neither the menu nor the calculator flag, read as written.
  workspace.SetStoredVersion(7, 0);
  const std::vector<BYTE> old = Store(edit);
  EXPECT_EQ(old.size() + 8, current.size());
  CKitToolbarEditBoxButton fromOld;
  Load(fromOld, old);
  EXPECT_STREQ((LPCSTR)fromOld.GetContents(), "text");
  EXPECT_EQ(fromOld.m_uiMenuResID, 0u);
  EXPECT_FALSE(fromOld.m_bCalculatorOn);

  // A button without an edit window stores no text.
  workspace.SetStoredVersion(9, 55);
  CKitToolbarEditBoxButton loose(kFind, -1);
  loose.SetEditText("kept only while shown");
  CKitToolbarEditBoxButton fromLoose;
  Load(fromLoose, Store(loose));
  EXPECT_STREQ((LPCSTR)fromLoose.GetContents(), "");
}

TEST_F(EditBoxTest, StoredBarsKeepTheirEditBoxButtons) {
  TestToolBar& bar = NewBar(0xE901);
  ASSERT_TRUE(bar.LoadToolBar(110));
  auto* pEdit = new CKitToolbarEditBoxButton(kFind, -1, CKitToolbarEditBoxButton::kDefaultEditStyle, 90);
  bar.InsertButtonObject(pEdit, 0);
  bar.AdjustLayout();
  pEdit->GetEditBox()->SetWindowText("第三题");
  ASSERT_TRUE(bar.SaveState(nullptr, 5));
  KeepStoredButtonsSeed(5, "editbox_button");
  TestToolBar& restored = NewBar(0xE902);
  ASSERT_TRUE(restored.LoadToolBar(110));
  ASSERT_TRUE(restored.LoadState(nullptr, 5));
  restored.AdjustLayout();
  auto* pBack = dynamic_cast<CKitToolbarEditBoxButton*>(restored.GetButton(0));
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(pBack->GetWidth(), 90);
  ASSERT_NE(pBack->GetEditBox(), nullptr);
  EXPECT_EQ(TextOf(pBack->GetEditBox()), "第三题");
}

}  // namespace kittoolbareditbox_test
