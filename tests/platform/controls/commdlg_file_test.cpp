// The file dialog driven like a user would: it lists a folder with Chinese names (UTF-8 on
// disk, GBK on screen), and returns GBK paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/afxids.h"
#include "platform/app/doctempl.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/controls.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace commdlg_file_test {

namespace fs = std::filesystem;

namespace {

using dlgtest::ClickButton;
using dlgtest::Script;

// Checks the file dialog from the folder it opens in to the paths it returns, against a small tree
// that the fixture builds anew for each test. The same folder is held twice: root in UTF-8 for
// work on disk, and dir in GBK for what the dialog is given and gives back; U8 turns a returned
// path back for a check on disk. Scripted steps find a row by its text, click at its screen
// position or type a name, and keep what they saw for checks after DoModal. Message boxes are
// recorded and answered from a queue.
std::string U8(const char* gbk) { return GbkToUtf8(std::string_view(gbk)); }

struct Box {
  std::string text;
  UINT type;
};

class FileDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!getenv("XDG_CONFIG_HOME")) {  // the settings of a test run stay out of the user's
      static char xdg[] = "/tmp/taverix_commdlg_xdg_XXXXXX";
      if (mkdtemp(xdg)) setenv("XDG_CONFIG_HOME", xdg, 1);
    }
    // The settings folder is chosen before this call, so code that looks it up from here on gets
    // the temporary one.
    HeadlessInit();
    InitCommonControls();
  }
  void SetUp() override {
    char tmpl[] = "/tmp/taverix_filedlg_XXXXXX";
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
    // empty root.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    dir = Utf8ToGbk(std::string_view(root));
    // On disk the names are UTF-8.
    Touch(u8"报告.svf");
    Touch(u8"笔记.txt");
    Touch(u8"Beta.SVF");
    // The folder has to come before the file inside it, because ofstream creates files but not
    // directories.
    fs::create_directory(root + "/" + reinterpret_cast<const char*>(u8"资料"));
    Touch(u8"资料/内部.svf");
    // The name matches *.svf, so only its leading dot can keep it out of the listings.
    Touch(u8".隐藏.svf");
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT type) {
      boxes.push_back({text, type});
      // Takes the oldest answer and removes it. With {IDNO} queued, the first box gets IDNO and a
      // second one would get IDOK.
      return answers.empty() ? IDOK : [&] {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
      }();
    });
  }
  void TearDown() override {
    // Leftover steps and messages are worked off while the folder still exists; it is removed only
    // afterwards.
    Drain();
    HeadlessRunUntilIdle();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Touch(const char8_t* rel, const char* content = "x") {
    // u8 literals are char8_t in C++20 and need the cast to join a std::string; the bytes stay the
    // same. The temporary stream closes at the end of the statement, so the file is complete when
    // Touch returns.
    std::ofstream(root + "/" + reinterpret_cast<const char*>(rel)) << content;
  }
  // Runs the steps a closed dialog left over.
  static void Drain() {
    MSG m;
    while (HeadlessPendingIdleCallbacks())
      if (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  }

  // Returns the text of column 0 in row order, so comparing the whole vector checks the sorting as
  // well as the contents.
  static std::vector<std::string> Names(HWND dlg) {
    HWND list = GetDlgItem(dlg, lst1);
    std::vector<std::string> out;
    int n = (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
      char buf[260] = "";
      LVITEMA it{};
      it.iSubItem = 0;
      it.pszText = buf;
      it.cchTextMax = sizeof(buf);
      SendMessageA(list, LVM_GETITEMTEXTA, i, (LPARAM)&it);
      out.push_back(buf);
    }
    return out;
  }
  static int Find(HWND dlg, const char* name) {
    std::vector<std::string> n = Names(dlg);
    for (size_t i = 0; i < n.size(); ++i)
      if (n[i] == name) return (int)i;
    return -1;
  }
  static POINT ItemPoint(HWND dlg, int i) {
    HWND list = GetDlgItem(dlg, lst1);
    RECT rc{};
    // LVM_GETITEMRECT reads the wanted part of the row from rc.left and then overwrites the whole
    // rectangle with the answer.
    rc.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, i, (LPARAM)&rc);
    // Four pixels inside the left edge of the label and halfway down the row, so that the click
    // lands on the text. The rectangle is in client coordinates and has to be converted for screen
    // input.
    POINT p{rc.left + 4, (rc.top + rc.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
  }
  static void ClickItem(HWND dlg, const char* name, bool ctrl = false) {
    int i = Find(dlg, name);
    // A failed ASSERT leaves only this helper, not the test: the click is dropped and the calling
    // step carries on.
    ASSERT_GE(i, 0) << name;
    POINT p = ItemPoint(dlg, i);
    if (ctrl) HeadlessKeyDown(VK_CONTROL);
    HeadlessClick(p.x, p.y);
    // Ctrl has to be released again, or later clicks and keys would count as combined with it.
    if (ctrl) HeadlessKeyUp(VK_CONTROL);
  }
  static void DoubleClickItem(HWND dlg, const char* name) {
    int i = Find(dlg, name);
    ASSERT_GE(i, 0) << name;
    POINT p = ItemPoint(dlg, i);
    HeadlessClick(p.x, p.y);
    HeadlessClick(p.x, p.y);
  }
  static void TypeName(HWND dlg, const char* text) {
    SetFocus(GetDlgItem(dlg, edt1));
    SendDlgItemMessageA(dlg, edt1, EM_SETSEL, 0, -1);
    HeadlessType(text);
  }

  std::string root;  // UTF-8
  std::string dir;   // GBK
  std::vector<Box> boxes;
  std::vector<int> answers;
};

// Pairs of description and pattern, closed by a double bar. nFilterIndex counts the pairs from 1,
// so 1 is *.SVF and 2 is *.*.
const char* kSvfFilter = "Sorvanta文档(*.SVF)|*.SVF|所有文件(*.*)|*.*||";

TEST_F(FileDialogTest, ListsChineseNamesAndReturnsTheClickedFileAsGbk) {
  CFileDialog dlg(TRUE, "SVF", nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kSvfFilter);
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  std::vector<std::string> listed;
  std::string caption, typeBox;
  Script({[&](HWND d) {
            listed = Names(d);
            char buf[64] = "";
            GetWindowTextA(d, buf, sizeof(buf));
            caption = buf;
            GetDlgItemTextA(d, cmb1, buf, sizeof(buf));
            typeBox = buf;
            ClickItem(d, "报告.svf");
          },
          [&](HWND d) { ClickButton(d, IDOK); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Folders first, then the files of the filter (case-insensitive), hidden files left out.
  EXPECT_EQ(listed, (std::vector<std::string>{"资料", "Beta.SVF", "报告.svf"}));
  EXPECT_EQ(caption, "打开");
  EXPECT_EQ(typeBox, "Sorvanta文档(*.SVF)");
  EXPECT_STREQ(dlg.GetPathName(), (dir + "/报告.svf").c_str());
  EXPECT_STREQ(dlg.GetFileName(), "报告.svf");
  EXPECT_STREQ(dlg.GetFileExt(), "svf");
  EXPECT_STREQ(dlg.GetFileTitle(), "报告");
  EXPECT_STREQ(dlg.m_ofn.lpstrFile, (dir + "/报告.svf").c_str());
  // A zero-based byte offset just past the slash: dir has 27 bytes here, so the name starts at 28.
  EXPECT_EQ(dlg.m_ofn.nFileOffset, dir.size() + 1);
  // Offsets count GBK bytes, two for each Chinese character. "报告." takes 2 * 2 + 1 = 5, so the
  // extension starts at 28 + 5 = 33, after the dot.
  EXPECT_EQ(dlg.m_ofn.nFileExtension, dir.size() + 1 + strlen("报告."));
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 1u);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogTest, FolderNavigationByDoubleClickTypingAndTheUpButton) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, kSvfFilter);
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  std::vector<std::string> inside, back, typedInto;
  std::string folderBox;
  Script({[&](HWND d) { DoubleClickItem(d, "资料"); },
          [&](HWND d) {
            inside = Names(d);
            char buf[512] = "";
            GetDlgItemTextA(d, cmb2, buf, sizeof(buf));
            folderBox = buf;
            ClickButton(d, IDC_FILEDLG_UP);
          },
          [&](HWND d) {
            back = Names(d);
            // A typed folder name followed by Enter opens that folder and leaves the dialog
            // running, just as the double click did.
            TypeName(d, "资料");
            HeadlessKeyPress(VK_RETURN);
          },
          [&](HWND d) {
            typedInto = Names(d);
            TypeName(d, "内部");  // the default extension is not set: no such file
            HeadlessKeyPress(VK_RETURN);
          },
          [&](HWND d) { ClickButton(d, IDCANCEL); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(inside, (std::vector<std::string>{"内部.svf"}));
  EXPECT_EQ(folderBox, dir + "/资料");
  EXPECT_EQ(back, (std::vector<std::string>{"资料", "Beta.SVF", "报告.svf"}));
  EXPECT_EQ(typedInto, inside);
  // A single box is expected, from the missing file; moving between folders must not raise one.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("找不到文件"), std::string::npos) << boxes[0].text;
}

TEST_F(FileDialogTest, FilterChoiceAndTypedPatternChangeTheListing) {
  CFileDialog dlg(TRUE, nullptr, nullptr, 0, kSvfFilter);
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  dlg.m_ofn.nFilterIndex = 2;
  std::vector<std::string> all, pattern;
  Script({[&](HWND d) {
            all = Names(d);
            TypeName(d, "*.txt");
            HeadlessKeyPress(VK_RETURN);
          },
          [&](HWND d) {
            pattern = Names(d);
            ClickItem(d, "笔记.txt");
          },
          [&](HWND) { HeadlessKeyPress(VK_RETURN); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // *.* adds the text file but still leaves out the hidden one.
  EXPECT_EQ(all, (std::vector<std::string>{"资料", "Beta.SVF", "报告.svf", "笔记.txt"}));
  // The typed pattern narrows the files only; the folder stays listed although it does not match
  // *.txt.
  EXPECT_EQ(pattern, (std::vector<std::string>{"资料", "笔记.txt"}));
  EXPECT_STREQ(dlg.GetPathName(), (dir + "/笔记.txt").c_str());
  EXPECT_EQ(dlg.m_ofn.nFilterIndex, 2u);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndAsksBeforeReplacing) {
  struct Case {
    const char* typed;
    std::vector<int> answers;
    INT_PTR result;
    const char* path;  // relative to the folder, GBK
    size_t boxes;
  };
  // The default extension goes only to a name without one: 报告 becomes 报告.svf and meets the
  // existing file, while 笔记.txt keeps its own ending.
  const Case cases[] = {
      {"新文件", {}, IDOK, "新文件.svf", 0},          // no such file: no question
      {"报告", {IDYES}, IDOK, "报告.svf", 1},         // exists: replace
      {"笔记.txt", {IDNO}, IDCANCEL, nullptr, 1},     // exists, not replaced: dialog stays
  };
  for (const Case& c : cases) {
    boxes.clear();
    answers = c.answers;
    CFileDialog dlg(FALSE, "svf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kSvfFilter);
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    std::string caption;
    Script({[&](HWND d) {
              char buf[64] = "";
              GetWindowTextA(d, buf, sizeof(buf));
              caption = buf;
              TypeName(d, c.typed);
              HeadlessKeyPress(VK_RETURN);
            },
            [&](HWND d) { ClickButton(d, IDCANCEL); }});
    EXPECT_EQ(dlg.DoModal(), c.result) << c.typed;
    EXPECT_EQ(caption, "另存为");
    EXPECT_EQ(boxes.size(), c.boxes) << c.typed;
    if (c.path) {
      EXPECT_STREQ(dlg.GetPathName(), (dir + "/" + c.path).c_str()) << c.typed;
    }
    // Where Enter already closed the dialog, the cancel step is still queued. It must go before
    // the next round, or it could cancel that round's dialog, and it runs here while the locals it
    // may refer to are alive.
    Drain();
  }
}

TEST_F(FileDialogTest, MultipleSelectionReturnsEveryPathInOrder) {
  CFileDialog dlg(TRUE, "SVF", nullptr, OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kSvfFilter);
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  std::string typed;
  Script({[&](HWND d) { ClickItem(d, "Beta.SVF"); },
          [&](HWND d) { ClickItem(d, "报告.svf", true); },
          [&](HWND d) {
            char buf[512] = "";
            GetDlgItemTextA(d, edt1, buf, sizeof(buf));
            typed = buf;
            ClickButton(d, IDOK);
          }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(typed, "\"Beta.SVF\" \"报告.svf\"");
  std::vector<std::string> paths;
  // GetNextPathName moves pos on to the next path and sets it to null after the last, which ends
  // the loop.
  for (POSITION pos = dlg.GetStartPosition(); pos;) paths.push_back((LPCSTR)dlg.GetNextPathName(pos));
  EXPECT_EQ(paths, (std::vector<std::string>{dir + "/Beta.SVF", dir + "/报告.svf"}));
  // The buffer holds the folder, then each name, each ended by 0, and a final 0.
  std::string expect = dir + '\0' + "Beta.SVF" + '\0' + "报告.svf" + '\0' + '\0';
  // The length is passed explicitly because the text contains zero bytes; built from the pointer
  // alone, the string would stop after the folder.
  EXPECT_EQ(std::string(dlg.m_ofn.lpstrFile, expect.size()), expect);
  EXPECT_EQ(dlg.m_ofn.nFileOffset, dir.size() + 1);
}

TEST_F(FileDialogTest, ABufferTooSmallForTheChoiceIsAFailureNotATruncatedPath) {
  char small[8] = "";
  CFileDialog dlg(TRUE, nullptr, nullptr, 0, kSvfFilter);
  dlg.m_ofn.lpstrInitialDir = dir.c_str();
  // The caller's own buffer is used here, so it has to stay alive until the last check on dlg.
  // Eight bytes cannot hold even the folder.
  dlg.m_ofn.lpstrFile = small;
  dlg.m_ofn.nMaxFile = sizeof(small);
  Script({[&](HWND d) {
    TypeName(d, "报告.svf");
    HeadlessKeyPress(VK_RETURN);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(CommDlgExtendedError(), (DWORD)FNERR_BUFFERTOOSMALL);
  // The required size comes back in the first two bytes, low byte first. The casts stop a byte
  // above 127 from being sign-extended.
  size_t needed = (unsigned char)small[0] | ((unsigned char)small[1] << 8);
  // With a folder of 27 bytes and 9 for "/报告.svf", this gives 27 + 9 + 2 = 38.
  EXPECT_EQ(needed, dir.size() + strlen("/报告.svf") + 2);
  EXPECT_EQ(dlg.GetStartPosition(), nullptr);
}

TEST_F(FileDialogTest, AnAbsoluteInitialNameStartsInItsFolderWithItsName) {
  // No file of this name exists in the folder, so OFN_OVERWRITEPROMPT has nothing to ask about
  // when OK is pressed.
  std::string initial = dir + "/资料/草稿.svf";
  CFileDialog dlg(FALSE, "svf", initial.c_str(), OFN_OVERWRITEPROMPT, kSvfFilter);
  std::string name;
  std::vector<std::string> listed;
  Script({[&](HWND d) {
    char buf[260] = "";
    GetDlgItemTextA(d, edt1, buf, sizeof(buf));
    name = buf;
    listed = Names(d);
    ClickButton(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(name, "草稿.svf");
  EXPECT_EQ(listed, (std::vector<std::string>{"内部.svf"}));
  EXPECT_STREQ(dlg.GetPathName(), initial.c_str());
  EXPECT_STREQ(dlg.GetFolderPath(), (dir + "/资料").c_str());
}

// The program names files and folders as the window system does ("\folder\资料\草稿.svf"):
// an initial name or folder in that form starts the dialog in that folder all the same.
TEST_F(FileDialogTest, AnInitialNameOrFolderInTheWindowSystemsFormIsFound) {
  std::string win = dir;
  // Replacing byte by byte cannot split a GBK character: '/' is 0x2F, and the second byte of a
  // pair starts at 0x40.
  std::replace(win.begin(), win.end(), '/', '\\');
  const std::string initial = win + "\\资料\\草稿.svf";
  {
    CFileDialog dlg(FALSE, "svf", initial.c_str(), OFN_OVERWRITEPROMPT, kSvfFilter);
    std::string name;
    std::vector<std::string> listed;
    Script({[&](HWND d) {
      char buf[260] = "";
      GetDlgItemTextA(d, edt1, buf, sizeof(buf));
      name = buf;
      listed = Names(d);
      ClickButton(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(name, "草稿.svf");
    EXPECT_EQ(listed, (std::vector<std::string>{"内部.svf"}));
    // The name went in with backslashes and comes back with forward slashes.
    EXPECT_STREQ(dlg.GetPathName(), (dir + "/资料/草稿.svf").c_str());
  }
  {
    CFileDialog dlg(TRUE, "SVF", nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, kSvfFilter);
    dlg.m_ofn.lpstrInitialDir = win.c_str();
    std::vector<std::string> listed;
    Script({[&](HWND d) {
      listed = Names(d);
      ClickButton(d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<std::string>{"资料", "Beta.SVF", "报告.svf"}));
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(FileDialogTest, TheDocumentManagerPromptsWithTheFileDialog) {
  CDocManager manager;
  CString name;
  Script({[&](HWND d) {
    char title[64] = "";
    GetWindowTextA(d, title, sizeof(title));
    EXPECT_STRNE(title, "");
    // The full path is typed, so the result does not depend on the folder in which the manager
    // opens the dialog.
    TypeName(d, (dir + "/笔记.txt").c_str());
    HeadlessKeyPress(VK_RETURN);
  }});
  EXPECT_TRUE(manager.DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr));
  EXPECT_STREQ(name, (dir + "/笔记.txt").c_str());
  // Names on disk are UTF-8, so the returned GBK path has to be converted before the lookup.
  EXPECT_TRUE(fs::exists(U8(name)));
}

}  // namespace

}  // namespace commdlg_file_test
