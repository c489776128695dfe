// The font dialog and the object-group and resource choosers opened from their commands in the
// running editor (its own application object and main frame, headless): each dialog shows, and
// a chosen picture waits for the click that places it in the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor/dialogs/fontdescrdialog.h"
#include "editor/insertdiskresourcedlg.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/selectsvodialog.h"
#include "model/drawcontext.h"
#include "objects/geometry/picture.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"

namespace dialogcommands_test {

namespace {

namespace fs = std::filesystem;
using dlgtest::Script;
using editortest::AppTest;
using namespace dlgui;
using testsupport::ModelIsValid;

// Opens dialogs by command in a started editor and checks what they leave behind. Each test queues
// a script first and then sends the command: the script runs while the command is being handled,
// so the locals it fills by reference can be read once Command returns. A picture chosen in a
// dialog is held as the selection's pending object until ClickView places it, after which the
// model is validated and round-tripped. The resource tests work on a copy of the library in the
// test's own folder.
const fs::path kLibrary = fs::path(TAVERIX_TEST_DATA) / ".." / ".." / "resources" / "library";

class DialogCommandTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_NE(Engine(), nullptr);
    savedProgramDir = GetProgramDirectory();
  }
  void TearDown() override {
    // Puts back the folder saved in SetUp before the editor goes down, since UseShippedLibrary
    // points the setting into this test's folder.
    SetProgramDirectory(savedProgramDir.c_str());
    AppTest::TearDown();
  }
  // As a menu sends it: to the main frame, which routes it to the view.
  // A program folder of its own with the shipped resource library in it.
  void UseShippedLibrary() {
    const fs::path program = fs::path(dir) / "program";
    // Must exist before the copy, which creates the last folder of its target but not missing
    // parents. The recursive option is needed too, because the pictures lie in nested folders.
    fs::create_directories(program);
    fs::copy(kLibrary, program / "resource", fs::copy_options::recursive);
    SetProgramDirectory((program.string() + "/").c_str());
  }
  // A click in the view as the mouse gives it.
  void ClickView(int x, int y) {
    // x and y are client pixels of the view, not document coordinates. The button flag accompanies
    // the press and is gone at the release, as Windows reports it.
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    apptest::RunIdle();
  }
  // Compares addresses, so it holds only if the very object that was pending went into the list,
  // not a copy of it.
  bool InFront(const CDrawObject* p) {
    for (int i = 0; i < Engine()->m_arrFrontObjects.GetSize(); ++i)
      if (Engine()->m_arrFrontObjects[i] == p) return true;
    return false;
  }

  std::string savedProgramDir;
};

std::string Caption(HWND d) {
  char buf[128] = "";
  GetWindowTextA(d, buf, sizeof(buf));
  return buf;
}

TEST_F(DialogCommandTest, TheFontCommandOpensTheFontDialog) {
  std::string caption;
  Script({[&](HWND d) {
    caption = Caption(d);
    Choose(d, CFontDescrDialog::IDC_FONT_STYLE, 2);
    SavePicture(d, "command_font");
    Click(d, IDOK);
  }});
  Command(ID_FONT_DIALOG);
  EXPECT_EQ(caption, "字体");
  // The test types no text, so the choice is looked up through the typing font instead of a
  // character's attribute.
  EXPECT_EQ(Engine()->GetFontDescr(Engine()->GetTyping().GetTypingFont())->m_lf.lfWeight, FW_BOLD);
}

TEST_F(DialogCommandTest, AResourcePictureWaitsForTheClickThatPlacesIt) {
  UseShippedLibrary();
  std::string caption;
  std::vector<std::string> files;
  bool ok = false;
  Script({[&](HWND d) {
    caption = Caption(d);
    files = Items(d, CInsertDiskResourceDlg::IDC_FILE_LIST, true);
    // The script picks no file itself, so this shows that OK is available as soon as the dialog
    // opens.
    ok = Enabled(d, IDOK);
    SavePicture(d, "command_resource");
    Click(d, IDOK);
  }});
  Command(50110);  // 地理\天体星球
  EXPECT_EQ(caption, "选择分类资源");
  // The whole list is compared: another file shown for this folder of the library would fail the
  // test.
  EXPECT_EQ(files, std::vector<std::string>{"太阳系"});
  EXPECT_TRUE(ok);
  // The cast gives null both when nothing is pending and when the pending object is of another
  // kind, so the assertion covers both.
  auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(Engine()->GetSelection().GetPending());
  ASSERT_NE(pPicture, nullptr);
  EXPECT_EQ(pPicture->GetLayoutMode(), LAYOUT_IN_FRONT);
  ClickView(200, 150);
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr);
  EXPECT_TRUE(InFront(pPicture));
  EXPECT_PRED_FORMAT1(ModelIsValid, *Engine());
  ExpectRoundTrip(Engine(), "resource_picture");
}

TEST_F(DialogCommandTest, TheWholeLibraryAndTheObjectGroupChooserOpenFromTheirCommands) {
  UseShippedLibrary();
  int folders = 0;
  Script({[&](HWND d) {
    CInsertDiskResourceDlg* pDlg = DYNAMIC_DOWNCAST(CInsertDiskResourceDlg, CWnd::FromHandle(d));
    ASSERT_NE(pDlg, nullptr);
    // Walks the root's siblings without going into children, so only top-level folders are
    // counted.
    for (HTREEITEM h = pDlg->m_wndTree.GetRootItem(); h != nullptr; h = pDlg->m_wndTree.GetNextSiblingItem(h))
      ++folders;
    Click(d, IDCANCEL);
  }});
  Command(ID_INSERT_RESOURCE);
  EXPECT_EQ(folders, 2);  // 地理 and 生物
  // Cancelling must leave nothing pending; otherwise a leftover could satisfy the check after the
  // second dialog.
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr);

  const fs::path pictures = fs::path(dir) / "pictures";
  fs::create_directories(pictures);
  // The u8 literal names the file in UTF-8 as the file system does, while plain literals here are
  // GBK. The ASCII name of the copy reads the same in both.
  fs::copy_file(kLibrary / u8"生物/动物/鱼.png", pictures / "fish.png");
  std::string caption;
  Script({[&](HWND d) {
    caption = Caption(d);
    // The cast relies on the dialog having attached its own list object to the control, which
    // FromHandle then returns.
    auto* pList = static_cast<CSvoShellList*>(CWnd::FromHandle(GetDlgItem(d, CSelectSvoDialog::IDC_FILE_LIST)));
    ASSERT_TRUE(SUCCEEDED(pList->ShowFolderByPath(pictures.string().c_str())));
    pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    pList->SetSelectionMark(0);
    // Moves the clock 20 past one poll period, so that a poll falls due after the selection and
    // before OK is clicked.
    HeadlessAdvanceAndRun(CSelectSvoDialog::POLL_PERIOD + 20);
    SavePicture(d, "command_object_group_file");
    Click(d, IDOK);
  }});
  Command(ID_INSERT_OBJECT_GROUP_FILE);
  EXPECT_EQ(caption, "插入图形组合文件");
  ASSERT_NE(dynamic_cast<CDrawObject_Geometry_Picture*>(Engine()->GetSelection().GetPending()), nullptr);
  ClickView(150, 120);
  EXPECT_EQ(Engine()->GetSelection().GetPending(), nullptr);
  EXPECT_PRED_FORMAT1(ModelIsValid, *Engine());
  ExpectRoundTrip(Engine(), "object_group_file_picture");
}

}  // namespace
}  // namespace dialogcommands_test
