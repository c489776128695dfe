// The folder-browse dialog over a temporary home folder: the callback's initial selection,
// the selection notifications, the chosen folder, a typed path, and cancelling.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/shell.h"
#include "platform/core/gbk.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace commdlg_folder_test {

namespace fs = std::filesystem;

namespace {

using dlgtest::ClickButton;
using dlgtest::Script;

// Runs SHBrowseForFolderA over a temporary home folder and checks both the item it returns and
// what it reports to its caller on the way. A test passes BrowseCallback together with the address
// of a CallbackLog in bi.lParam, so the log has to outlive the dialog. The callback records
// messages and paths there and takes its start folder and its validation answer from it, while
// scripted steps work the tree or the edit box. HOME is set before the dialog opens, so the tree
// shows known folders.
struct CallbackLog {
  std::string initial;  // GBK path to select at start
  std::vector<UINT> messages;
  std::vector<std::string> selected;  // paths of BFFM_SELCHANGED
  // Nonzero keeps the dialog open after a path that fails validation; 0 lets it close without a
  // result.
  int validateAnswer = 1;
  std::string validated;
};

int CALLBACK BrowseCallback(HWND hwnd, UINT msg, LPARAM lParam, LPARAM data) {
  auto* log = (CallbackLog*)data;
  log->messages.push_back(msg);
  // The start folder can be set only once the dialog reports that it is initialized. TRUE in the
  // message marks the argument as a path string, not an item list.
  if (msg == BFFM_INITIALIZED && !log->initial.empty())
    SendMessageA(hwnd, BFFM_SETSELECTION, TRUE, (LPARAM)log->initial.c_str());
  if (msg == BFFM_SELCHANGED) {
    // Starts empty, so an item without a file system path is logged as an empty string.
    char path[MAX_PATH] = "";
    SHGetPathFromIDListA((LPCITEMIDLIST)lParam, path);
    log->selected.push_back(path);
  }
  if (msg == BFFM_VALIDATEFAILED) {
    log->validated = (LPCSTR)lParam;
    return log->validateAnswer;
  }
  return 0;
}

class FolderBrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessInit();
    InitCommonControls();
    char tmpl[] = "/tmp/taverix_browse_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    home = tmpl;
    homeGbk = Utf8ToGbk(std::string_view(home));
    setenv("HOME", home.c_str(), 1);
    // Creates both levels at once; the nested folder makes the initial selection reach below the
    // top level of the tree.
    fs::create_directories(home + "/" + reinterpret_cast<const char*>(u8"文档/作业"));
    fs::create_directories(home + "/" + reinterpret_cast<const char*>(u8"音乐"));
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    std::error_code ec;
    fs::remove_all(home, ec);
  }
  static std::string SelectedText(HWND dlg) {
    HWND tree = GetDlgItem(dlg, 0x3741);
    HTREEITEM sel = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0);
    char buf[MAX_PATH] = "";
    TVITEMA it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = sel;
    it.pszText = buf;
    it.cchTextMax = sizeof(buf);
    SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&it);
    return buf;
  }

  std::string home, homeGbk;
  std::vector<std::string> boxes;
};

TEST_F(FolderBrowseTest, InitialSelectionFromTheCallbackAndTheChosenPath) {
  CallbackLog log;
  log.initial = homeGbk + "/文档/作业";
  char display[MAX_PATH] = "";
  BROWSEINFOA bi{};
  bi.pszDisplayName = display;
  bi.lpszTitle = "选择资源文件夹";
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = BrowseCallback;
  bi.lParam = (LPARAM)&log;
  std::string shown, caption;
  Script({[&](HWND d) {
    shown = SelectedText(d);
    char buf[64] = "";
    GetWindowTextA(d, buf, sizeof(buf));
    caption = buf;
    ClickButton(d, IDOK);
  }});
  LPITEMIDLIST pidl = SHBrowseForFolderA(&bi);
  ASSERT_NE(pidl, nullptr);
  char path[MAX_PATH];
  ASSERT_TRUE(SHGetPathFromIDListA(pidl, path));
  EXPECT_EQ(std::string(path), homeGbk + "/文档/作业");
  EXPECT_STREQ(display, "作业");
  EXPECT_EQ(bi.iImage, SHIL_INDEX_FOLDER);
  EXPECT_EQ(shown, "作业");
  EXPECT_EQ(caption, "浏览文件夹");
  ASSERT_FALSE(log.messages.empty());
  // Selection changes are reported even before BFFM_INITIALIZED, so the callback's own folder is
  // the last entry in selected and not the first.
  EXPECT_EQ(log.messages.front(), (UINT)BFFM_SELCHANGED);  // the desktop, selected at start
  EXPECT_EQ(log.selected.back(), homeGbk + "/文档/作业");
  EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), (UINT)BFFM_INITIALIZED), log.messages.end());
  ILFree(pidl);
}

TEST_F(FolderBrowseTest, ClickingAnotherFolderAndCancelling) {
  CallbackLog log;
  BROWSEINFOA bi{};
  bi.lpfn = BrowseCallback;
  bi.lParam = (LPARAM)&log;
  std::vector<std::string> topLevel;
  Script({[&](HWND d) {
            HWND tree = GetDlgItem(d, 0x3741);
            HTREEITEM root = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            // Visits the first child of the root and then its siblings until the handle is null,
            // so deeper folders are not collected.
            for (HTREEITEM c = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root); c;
                 c = (HTREEITEM)SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)c)) {
              char buf[MAX_PATH] = "";
              TVITEMA it{};
              it.mask = TVIF_TEXT | TVIF_HANDLE;
              it.hItem = c;
              it.pszText = buf;
              it.cchTextMax = sizeof(buf);
              SendMessageA(tree, TVM_GETITEMA, 0, (LPARAM)&it);
              topLevel.push_back(buf);
              if (topLevel.back() == "音乐") {
                RECT r;
                *(HTREEITEM*)&r = c;
                // On input the message expects the item handle in the first bytes of the
                // rectangle, which is why it is stored there just before. TRUE asks for the text
                // part only, so the middle of the result lies on the label.
                SendMessageA(tree, TVM_GETITEMRECT, TRUE, (LPARAM)&r);
                POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
                ClientToScreen(tree, &p);
                HeadlessClick(p.x, p.y);
              }
            }
          },
          [&](HWND d) { ClickButton(d, IDCANCEL); }});
  EXPECT_EQ(SHBrowseForFolderA(&bi), nullptr);
  EXPECT_EQ(topLevel, (std::vector<std::string>{"计算机", "文档", "音乐"}));
  ASSERT_FALSE(log.selected.empty());
  // Cancelling returns no item, yet the click had already been reported to the callback.
  EXPECT_EQ(log.selected.back(), homeGbk + "/音乐");
}

TEST_F(FolderBrowseTest, TypedPathsInTheEditBox) {
  struct Case {
    const char* typed;
    int validateAnswer;
    bool expectPidl;
    const char* expectPath;  // below home
    bool expectValidate;
  };
  const Case cases[] = {{"文档", 1, true, "/文档", false},        // relative to the selection (home)
                        {"没有", 0, false, nullptr, true},          // validation fails, callback closes
                        {"没有", 1, true, "/音乐", true}};          // callback keeps it open
  for (const Case& c : cases) {
    CallbackLog log;
    log.validateAnswer = c.validateAnswer;
    BROWSEINFOA bi{};
    // BIF_VALIDATE makes the dialog report a bad typed path to the callback, and it works only
    // along with BIF_EDITBOX.
    bi.ulFlags = BIF_EDITBOX | BIF_VALIDATE | BIF_RETURNONLYFSDIRS;
    bi.lpfn = BrowseCallback;
    bi.lParam = (LPARAM)&log;
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
      SetDlgItemTextA(d, 0x3744, c.typed);
      ClickButton(d, IDOK);
    }};
    // The third case needs this second step: 没有 fails, the dialog stays open, and an absolute path
    // is then accepted. In the first case 文档 is accepted at once, so the step is left in the
    // queue.
    if (c.validateAnswer)
      steps.push_back([&](HWND d) {
        SetDlgItemTextA(d, 0x3744, (homeGbk + "/音乐").c_str());
        ClickButton(d, IDOK);
      });
    Script(steps);
    LPITEMIDLIST pidl = SHBrowseForFolderA(&bi);
    EXPECT_EQ(pidl != nullptr, c.expectPidl) << c.typed;
    if (pidl) {
      char path[MAX_PATH];
      ASSERT_TRUE(SHGetPathFromIDListA(pidl, path));
      EXPECT_EQ(std::string(path), homeGbk + c.expectPath);
    }
    EXPECT_EQ(!log.validated.empty(), c.expectValidate) << c.typed;
    ILFree(pidl);
    MSG m;
    // Clears a step left over from this round while c and the log still exist, and before the next
    // dialog could receive it.
    while (HeadlessPendingIdleCallbacks())
      if (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  }
  // Bad paths go to the callback alone, without a message box.
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

}  // namespace commdlg_folder_test
