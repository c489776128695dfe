// The format bar's font and size boxes in the running editor show the caret's font at every
// change: when the caret moves by keys into text of another format, and when the Font
// dialog's OK changes the selection's font or the caret's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor/dialogs/fontdescrdialog.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "engine/pelmora.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "model/drawobject.h"
#include "resources/resource.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/controls/dialog_script_util.h"
#include "uilib/controls/kitfontcombo.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

namespace formatboxes_test {

namespace {

using dlgtest::Script;
using editortest::AppTest;
using namespace dlgui;

class FormatBoxesTest : public AppTest {
 protected:
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    AppTest::TearDown();
  }
  static CKitToolbarComboBoxButton* Combo(UINT nID) {
    CObList buttons;
    CKitToolbarComboBoxButton::GetAllByCmd(nID, buttons);
    return buttons.IsEmpty() ? nullptr : static_cast<CKitToolbarComboBoxButton*>(buttons.GetHead());
  }
  // What the face and the size box show, as "face/size".
  static std::string Boxes() {
    CKitToolbarComboBoxButton* pFace = Combo(ID_FONT_NAME_COMBO);
    CKitToolbarComboBoxButton* pSize = Combo(ID_FONT_SIZE_COMBO);
    if (pFace == nullptr || pSize == nullptr) return "no boxes";
    return std::string((LPCSTR)pFace->GetText()) + "/" + (LPCSTR)pSize->GetText();
  }
  // Keys pressed as the user presses them: to the window that has the keyboard.
  void Key(UINT nKey, int nCount = 1) {
    for (int i = 0; i < nCount; ++i) {
      HeadlessKeyPress(nKey);
      apptest::RunIdle();
    }
  }
};

TEST_F(FormatBoxesTest, TheBoxesFollowTheCaretIntoTextOfAnotherFormat) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("ab");
  // "cd" in 18-point 黑体.
  Engine()->ApplyCharFormat(FONT_ATTR_FACE, "黑体", 0, 0, 134, 2);
  Engine()->ApplyCharFormat(FONT_ATTR_SIZE, nullptr, 18 * 20);
  Type("cd");
  EXPECT_EQ(Boxes(), "黑体/小二");
  View()->SetFocus();
  struct Step {
    UINT nKey;
    int nCount;
    const char* pszBoxes;
  };
  // The caret's font is the font of the character before it.
  const Step steps[] = {{VK_HOME, 1, "宋体/小四"},
                        {VK_RIGHT, 3, "黑体/小二"},
                        {VK_LEFT, 2, "宋体/小四"},
                        {VK_END, 1, "黑体/小二"},
                        {VK_LEFT, 2, "宋体/小四"}};
  for (const Step& step : steps) {
    Key(step.nKey, step.nCount);
    EXPECT_EQ(::GetFocus(), View()->GetSafeHwnd()) << "showing the caret's font leaves the keyboard in the document";
    EXPECT_EQ(Boxes(), step.pszBoxes) << "after key " << step.nKey << " at " << Engine()->m_nCaret;
  }
  // A selection made with Shift and the arrows: the boxes show the font at its caret end.
  Key(VK_HOME);
  HeadlessKeyDown(VK_SHIFT);
  Key(VK_RIGHT, 3);
  HeadlessKeyUp(VK_SHIFT);
  apptest::RunIdle();
  EXPECT_GE(Engine()->GetTyping().GetEditAnchor(), 0);
  EXPECT_EQ(Boxes(), "黑体/小二");
  HeadlessKeyDown(VK_SHIFT);
  Key(VK_LEFT, 2);
  HeadlessKeyUp(VK_SHIFT);
  apptest::RunIdle();
  EXPECT_EQ(Boxes(), "宋体/小四");
}

TEST_F(FormatBoxesTest, TheBoxesShowTheFontDialogsChoice) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("abcd");
  // The dialog's size list: the item of a size name.
  auto chooseSize = [](HWND d, const char* pszName) {
    const std::vector<std::string> items = Items(d, CFontDescrDialog::IDC_FONT_SIZE);
    const auto it = std::find(items.begin(), items.end(), pszName);
    ASSERT_NE(it, items.end()) << pszName;
    Choose(d, CFontDescrDialog::IDC_FONT_SIZE, (int)(it - items.begin()));
  };
  // With a selection the selected text takes the font.
  Command(ID_EDIT_SELECT_ALL);
  Script({[&](HWND d) {
    chooseSize(d, "小二");
    Click(d, IDOK);
  }});
  Command(ID_FONT_DIALOG);
  EXPECT_EQ(Engine()->GetFontDescr(Engine()->m_arrAttr[0])->m_nSize, 18 * 20);
  EXPECT_EQ(Boxes(), "宋体/小二");
  // The caret at the selection's end stays where it was: what is typed there next takes the
  // font of the text before it, as the boxes say.
  Key(VK_END);
  EXPECT_EQ(Boxes(), "宋体/小二");
  Type("e");
  EXPECT_EQ(Engine()->GetFontDescr(Engine()->m_arrAttr[4])->m_nSize, 18 * 20);
  // Without one the caret's font does.
  Script({[&](HWND d) {
    chooseSize(d, "三号");
    Click(d, IDOK);
  }});
  Command(ID_FONT_DIALOG);
  EXPECT_EQ(Boxes(), "宋体/三号");
}

// A size chosen in the size box for a selection: the text typed at the selection's end goes
// on in that size.
TEST_F(FormatBoxesTest, TextTypedAfterASelectionsNewSizeTakesIt) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("abcd");
  Command(ID_EDIT_SELECT_ALL);
  CKitToolbarComboBoxButton* pSize = Combo(ID_FONT_SIZE_COMBO);
  ASSERT_NE(pSize, nullptr);
  ASSERT_TRUE(pSize->SelectItemText("四号"));
  Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FONT_SIZE_COMBO, CBN_SELENDOK), 0);
  apptest::RunIdle();
  EXPECT_EQ(Engine()->GetFontDescr(Engine()->m_arrAttr[0])->m_nSize, 14 * 20);
  Key(VK_END);
  Type("e");
  EXPECT_EQ(Engine()->GetFontDescr(Engine()->m_arrAttr[4])->m_nSize, 14 * 20);
  EXPECT_EQ(Boxes(), "宋体/四号");
}

// The size box's drop list leaves room for its scroll bar beside the widest size name; the face
// box's rows are as tall as the faces that draw the names.
TEST_F(FormatBoxesTest, TheDropListsFitWhatTheyShow) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  CComboBox* pSize = Combo(ID_FONT_SIZE_COMBO)->GetComboBox();
  ASSERT_NE(pSize, nullptr);
  ASSERT_GT(pSize->GetCount(), 20);
  CClientDC dc(pSize);
  CFont* pOld = dc.SelectObject(pSize->GetFont());
  int nWidest = 0;
  for (int i = 0; i < pSize->GetCount(); ++i) {
    CString str;
    pSize->GetLBText(i, str);
    nWidest = std::max(nWidest, (int)dc.GetTextExtent(str).cx);
  }
  dc.SelectObject(pOld);
  EXPECT_GE(pSize->GetDroppedWidth(), nWidest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE));

  CComboBox* pFace = Combo(ID_FONT_NAME_COMBO)->GetComboBox();
  ASSERT_NE(pFace, nullptr);
  ASSERT_GT(pFace->GetCount(), 0);
  EXPECT_GE(pFace->GetItemHeight(0), CKitFontComboBox::NameTextHeight());
}

}  // namespace

}  // namespace formatboxes_test
