// A random-operation run of the whole editor: the program started headless on a document, then
// operations drawn from a seeded generator until the time or the number of operations is up:
// every command of the program's menus, toolbars and shortcut tables, clicks, double clicks,
// right clicks and drags in all four directions on the page, keys and typing, undo and redo,
// copy and paste, save → reopen → compare. Dialogs, property sheets, menus and drag loops that
// come up are answered at random (buttons, clicks anywhere in them, valid and invalid text in
// their fields, Esc), message boxes with one of their buttons, file choosers with a file or
// Cancel. After every operation every open document keeps the model's rules and is laid out as a
// whole layout of it lays it out, and no layout of the operation was stopped by an error.
//
// TAVERIX_MONKEY_SEED=N sets the seed (else the fixed seed every check runs, so that a check's
// run replays as it is), TAVERIX_MONKEY_OPS=N
// runs exactly N operations, TAVERIX_MONKEY_SECONDS=N runs that long (default 4). The seed,
// the number of operations and the line that replays the run are printed; every operation is
// written, as it starts, to test-output/monkey/seed-N.log. The run stops at the first failed
// operation; with TAVERIX_MONKEY_KEEP_GOING=1 it closes the documents and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <time.h>

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor_testapp.h"
#include "editor/mainfrm.h"
#include "editor/openfilechooser.h"
#include "editor/pelmoraprogdoc.h"
#include "editor/pelmoraprogview.h"
#include "editor/slideshow.h"
#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/drawcontext.h"
#include "model/layout.h"
#include "objects/geometry/picturedialogs.h"
#include "platform/controls/shell.h"
#include "platform/app/doctempl.h"
#include "platform/core/msgbox.h"
#include "platform/core/process.h"
#include "platform/core/resource.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/testpaths.h"

namespace monkey_test {

namespace {

using editortest::AppTest;

// ---- Commands from the resource tables -----------------------------------------------------

uint16_t Word(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }

const BYTE* ResourceBytes(LPCSTR type, LPCSTR name, DWORD& size) {
  HRSRC r = FindResourceA(nullptr, name, type);
  size = r != nullptr ? SizeofResource(nullptr, r) : 0;
  return r != nullptr ? static_cast<const BYTE*>(LockResource(LoadResource(nullptr, r))) : nullptr;
}

// The command ids of a standard menu template's items, at every depth.
void MenuItems(const BYTE* p, DWORD size, DWORD& at, std::set<UINT>& ids, int depth) {
  while (depth < 8 && at + 4 <= size) {
    const uint16_t flags = Word(p + at);
    at += 2;
    UINT id = 0;
    if (!(flags & MF_POPUP)) {
      id = Word(p + at);
      at += 2;
    }
    while (at + 2 <= size && Word(p + at) != 0) at += 2;
    at += 2;
    if (flags & MF_POPUP)
      MenuItems(p, size, at, ids, depth + 1);
    else if (id != 0)
      ids.insert(id);
    if (flags & MF_END) return;
  }
}

BOOL CALLBACK CollectNames(HMODULE, LPCSTR, LPSTR lpName, LONG_PTR lParam) {
  if (IS_INTRESOURCE(lpName)) reinterpret_cast<std::vector<LPCSTR>*>(lParam)->push_back(lpName);
  return TRUE;
}

std::vector<LPCSTR> NamesOf(LPCSTR type) {
  std::vector<LPCSTR> names;
  EnumResourceNamesA(nullptr, type, CollectNames, reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// Every command a menu, toolbar (the palettes are toolbars too) or shortcut table of the
// program carries, but ending the program, which would end the run.
std::vector<UINT> ResourceCommands() {
  std::set<UINT> ids;
  DWORD size = 0;
  for (LPCSTR name : NamesOf(RT_MENU)) {
    const BYTE* p = ResourceBytes(RT_MENU, name, size);
    if (p == nullptr || size < 4 || Word(p) != 0) continue;  // a standard template only
    DWORD at = 4 + Word(p + 2);
    MenuItems(p, size, at, ids, 0);
  }
  for (LPCSTR name : NamesOf(RT_TOOLBAR)) {
    const BYTE* p = ResourceBytes(RT_TOOLBAR, name, size);
    if (p == nullptr || size < 8) continue;
    for (DWORD i = 0; i < Word(p + 6) && 8 + 2 * i + 2 <= size; ++i)
      if (Word(p + 8 + 2 * i) != 0) ids.insert(Word(p + 8 + 2 * i));
  }
  for (LPCSTR name : NamesOf(RT_ACCELERATOR)) {
    const BYTE* p = ResourceBytes(RT_ACCELERATOR, name, size);
    for (DWORD at = 0; p != nullptr && at + 8 <= size; at += 8) ids.insert(Word(p + at + 4));
  }
  ids.erase(ID_APP_EXIT);
  return std::vector<UINT>(ids.begin(), ids.end());
}

// ---- The run's state, shared with the hooks (plain functions) -------------------------------

struct MonkeyRun {
  std::string openNext;  // the path the next open chooser gives
  std::mt19937_64 rng;
  std::string dir;
  std::ofstream log;
  std::deque<std::function<void()>> steps;  // input of the operation still to give
  bool live = false;                        // the answerer acts and stays queued
  int answers = 0;                          // modal answers in this operation
  int boxes = 0;                            // message boxes in this operation
  std::string hang;                         // a modal loop or box that would not end
  std::vector<std::string> savedFiles;

  int Below(int n) { return n <= 1 ? 0 : (int)(rng() % (uint64_t)n); }
  bool Chance(int percent) { return Below(100) < percent; }
  void Note(const std::string& what) {
    log << "  " << what << '\n';
    log.flush();
  }
};

MonkeyRun* g_run = nullptr;

HWND MainWindow() { return AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : nullptr; }

// Text for a field: numbers in and out of every range, empty, letters, Chinese, long.
std::string FieldText(MonkeyRun& r) {
  static const char* const kTexts[] = {"0",        "1",    "2",   "5",   "12",  "100",   "-1",    "-250",
                                       "99999999", "",     "1.5", "0.0", "abc", "1.2.3", "1e9",   " ",
                                       "%d%s",     "中文", "＃",  "-0",  "3,5", "7x",    "65536", "2147483648"};
  if (r.Chance(5)) return std::string(300, 'W');
  return kTexts[r.Below((int)std::size(kTexts))];
}

// The windows that take input now, topmost first: visible, enabled top-level windows.
BOOL CALLBACK CollectTop(HWND h, LPARAM lParam) {
  if (IsWindowVisible(h) && IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
  return TRUE;
}
std::vector<HWND> InputWindows() {
  std::vector<HWND> v;
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&v));
  return v;
}

BOOL CALLBACK CollectChildren(HWND h, LPARAM lParam) {
  if (IsWindowVisible(h) && IsWindowEnabled(h)) reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
  return TRUE;
}

std::string ClassOf(HWND h) {
  char buf[64] = "";
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

// One random act on a window that waits for an answer (a dialog, a property sheet, a
// modeless window, a menu): a field given text, a list or box given a line, a click anywhere
// in it, a key, or OK / Cancel.
void ActOn(MonkeyRun& r, HWND w) {
  RECT rc;
  GetWindowRect(w, &rc);
  std::vector<HWND> children;
  EnumChildWindows(w, CollectChildren, reinterpret_cast<LPARAM>(&children));
  std::vector<HWND> fields;
  for (HWND c : children)
    if (ClassOf(c) == "Edit") fields.push_back(c);
  const int pick = r.Below(100);
  if (pick < 40 && !children.empty()) {
    HWND c =
        pick < 20 && !fields.empty() ? fields[r.Below((int)fields.size())] : children[r.Below((int)children.size())];
    const std::string cls = ClassOf(c);
    if (cls == "Edit") {
      const std::string text = FieldText(r);
      r.Note("field " + std::to_string(GetDlgCtrlID(c)) + " <- \"" + text + "\"");
      SetFocus(c);
      SendMessageA(c, EM_SETSEL, 0, -1);
      if (text.empty())
        HeadlessKeyPress(VK_DELETE);
      else
        HeadlessType(text.c_str());
    } else if (cls == "ComboBox" || cls == "ListBox") {
      const bool bList = cls == "ListBox";
      const int n = (int)SendMessageA(c, bList ? LB_GETCOUNT : CB_GETCOUNT, 0, 0);
      if (n > 0) {
        const int i = r.Below(n);
        r.Note("line " + std::to_string(i) + " of " + cls + " " + std::to_string(GetDlgCtrlID(c)));
        SendMessageA(c, bList ? LB_SETCURSEL : CB_SETCURSEL, (WPARAM)i, 0);
        SendMessageA(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), bList ? LBN_SELCHANGE : CBN_SELCHANGE),
                     (LPARAM)c);
      }
    } else {
      RECT cr;
      GetWindowRect(c, &cr);
      r.Note("click on " + cls + " " + std::to_string(GetDlgCtrlID(c)));
      HeadlessClick((cr.left + cr.right) / 2, (cr.top + cr.bottom) / 2);
    }
  } else if (pick < 55) {
    const int x = rc.left + r.Below(std::max(1, (int)(rc.right - rc.left)));
    const int y = rc.top + r.Below(std::max(1, (int)(rc.bottom - rc.top)));
    r.Note("click in " + ClassOf(w) + " at " + std::to_string(x - rc.left) + "," + std::to_string(y - rc.top));
    HeadlessClick(x, y);
  } else if (pick < 70) {
    static const UINT kKeys[] = {VK_TAB, VK_RETURN, VK_SPACE, VK_DOWN, VK_UP, VK_LEFT, VK_RIGHT, VK_ESCAPE};
    const UINT vk = kKeys[r.Below((int)std::size(kKeys))];
    r.Note("key " + std::to_string(vk));
    HeadlessKeyPress(vk);
  } else if (w != MainWindow()) {
    const int id = pick < 85 ? IDOK : pick < 95 ? IDCANCEL : 0;
    if (id != 0 && GetDlgItem(w, id) != nullptr) {
      r.Note(id == IDOK ? "OK" : "Cancel");
      SendMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(w, id));
    } else {
      r.Note("Esc");
      HeadlessKeyPress(VK_ESCAPE);
    }
  } else {
    r.Note("Esc");
    HeadlessKeyPress(VK_ESCAPE);
  }
}

// Ends whatever waits, harder each time: Esc, the button up, Cancel, closing the window.
void Force(MonkeyRun& r, int n) {
  const std::vector<HWND> top = InputWindows();
  HWND w = GetActiveWindow();
  for (HWND h : top)
    if (h != MainWindow()) {
      w = h;
      break;
    }
  switch (n % 4) {
    case 0:
      r.Note("forced Esc");
      HeadlessKeyPress(VK_ESCAPE);
      break;
    case 1: {
      r.Note("forced button up");
      POINT pt;
      GetCursorPos(&pt);
      HeadlessMouseUp(pt.x, pt.y);
      ReleaseCapture();
      break;
    }
    case 2:
      if (w != nullptr && w != MainWindow()) {
        r.Note("forced Cancel");
        SendMessageA(w, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
      break;
    default:
      if (w != nullptr && w != MainWindow()) {
        r.Note("forced close");
        PostMessageA(w, WM_CLOSE, 0, 0);
      }
      break;
  }
}

// Answers one idle wait of a modal loop (dialog, sheet, menu, drag): the operation's own input
// first, then random answers, then ever harder ends; stays queued for the next wait.
void Answer(int depth) {
  MonkeyRun* r = g_run;
  if (r == nullptr || !r->live) return;
  const int n = r->answers++;
  if (!r->steps.empty()) {
    auto step = std::move(r->steps.front());
    r->steps.pop_front();
    step();
  } else if (n < 40) {
    const std::vector<HWND> top = InputWindows();
    HWND w = GetActiveWindow();
    // A menu is up without taking the activation: act on the topmost window that is not the
    // frame. Now and then another window that takes input while the dialog waits (a floating
    // palette) gets the act instead.
    if (w == MainWindow() || w == nullptr || r->Chance(15))
      for (HWND h : top)
        if (h != MainWindow()) {
          w = h;
          break;
        }
    r->Note("modal wait (depth " + std::to_string(depth) + ")");
    if (w != nullptr) ActOn(*r, w);
  } else if (n < 400) {
    Force(*r, n - 40);
  } else {
    // Nothing ends the loop: leave it to the queue's failed wait and stop the run.
    if (r->hang.empty()) r->hang = "a modal loop did not end after 400 answers";
    r->live = false;
    return;
  }
  HeadlessOnIdle(Answer);
}

int AnswerBox(HWND, LPCSTR text, LPCSTR, UINT uType) {
  MonkeyRun* r = g_run;
  if (r == nullptr) return AfxDefaultMessageBoxAnswer(uType);
  ++r->boxes;
  std::vector<int> answers;
  switch (uType & MB_TYPEMASK) {
    case MB_OKCANCEL: answers = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: answers = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: answers = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: answers = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: answers = {IDRETRY, IDCANCEL}; break;
    default: answers = {IDOK}; break;
  }
  int answer = answers[r->Below((int)answers.size())];
  // A box asked again and again is let go with its last button (Cancel, No, Ignore, OK).
  if (r->boxes > 30) answer = answers.back();
  if (r->boxes > 500 && r->hang.empty())
    r->hang = std::string("a message box came back 500 times: ") + (text ? text : "");
  r->Note(std::string("message box \"") + (text ? text : "") + "\" -> " + std::to_string(answer));
  return answer;
}

// A file in the run's folder (new or one saved before), a path that cannot be written, or
// Cancel.
BOOL AnswerSavePath(CString& strPath) {
  MonkeyRun* r = g_run;
  if (r == nullptr) return FALSE;
  const int pick = r->Below(10);
  std::string path;
  if (pick < 2) {
    r->Note("save chooser: Cancel");
    return FALSE;
  }
  if (pick < 3)
    path = "/nonexistent-folder/x.svf";
  else if (pick < 5 && !r->savedFiles.empty())
    path = r->savedFiles[r->Below((int)r->savedFiles.size())];
  else
    path = r->dir + "/chosen-" + std::to_string(r->Below(1000)) + ".svf";
  r->Note("save chooser: " + path);
  strPath = path.c_str();
  return TRUE;
}

BOOL AnswerExportPath(LPCSTR pszDefExt, LPCSTR, CString& strPath, int& nFilterIndex) {
  MonkeyRun* r = g_run;
  if (r == nullptr || r->Chance(30)) return FALSE;
  std::string ext = pszDefExt != nullptr ? pszDefExt : "out";
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  strPath = (r->dir + "/export-" + std::to_string(r->Below(100)) + "." + ext).c_str();
  nFilterIndex = 1;
  r->Note(std::string("export chooser: ") + strPath.GetString());
  return TRUE;
}

BOOL AnswerOpenPaths(LPCSTR, DWORD, LPCSTR, CStringArray& paths) {
  MonkeyRun* r = g_run;
  if (r == nullptr) return FALSE;
  if (!r->openNext.empty()) {
    paths.Add(CString(r->openNext.c_str()));
    r->openNext.clear();
    return TRUE;
  }
  const int pick = r->Below(10);
  std::string path;
  if (pick < 3) {
    r->Note("open chooser: Cancel");
    return FALSE;
  }
  if (pick < 6 && !r->savedFiles.empty())
    path = r->savedFiles[r->Below((int)r->savedFiles.size())];
  else if (pick < 7)
    path = r->dir + "/damaged.svf";
  else if (pick < 8)
    path = r->dir + "/missing.svf";
  else
    path = std::string(TAVERIX_TEST_DATA) + "/layout/mixed_text.svf";
  r->Note("open chooser: " + path);
  paths.Add(CString(path.c_str()));
  return TRUE;
}

BOOL AnswerGroupPath(CString& strPath) {
  MonkeyRun* r = g_run;
  if (r == nullptr || r->Chance(40)) return FALSE;
  strPath = (r->dir + "/group-" + std::to_string(r->Below(10)) + ".obj").c_str();
  return TRUE;
}

UINT StartNothing(LPCSTR, UINT) { return 33; }
BOOL OpenNothing(HWND, LPCSTR) { return TRUE; }
BOOL OpenNoLink(LPCSTR) { return TRUE; }

// The picture chooser gives a picture of the test data or Cancel.
class CMonkeyPictures : public CPictureDialogs {
 public:
  BOOL RunOpenPictureDialog(LPCSTR, CString& strPath) override {
    MonkeyRun* r = g_run;
    if (r == nullptr || r->Chance(40)) return FALSE;
    static const char* const kPictures[] = {"pictures/star_winding.png", "pictures/text_sample.png"};
    strPath = (std::string(TAVERIX_TEST_DATA) + "/" + kPictures[r->Below(2)]).c_str();
    return TRUE;
  }
};

// ---- The run -----------------------------------------------------------------------------------

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 10) : fallback;
}

// Seconds of the monotonic clock: how long the run has gone (the operations never read it).
double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

class EditorMonkey : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    SetOpenPathsChooser(AnswerOpenPaths);
    SetSaveAsPathChooser(AnswerSavePath);
    SetExportPathChooser(AnswerExportPath);
    SetObjectGroupSavePathChooser(AnswerGroupPath);
    SetSlideShowStarter(StartNothing);
    AfxSetShellOpenHook(OpenNothing);
    SetLinkTargetOpener(OpenNoLink);
    AfxSetDocumentOpenerForTesting("/bin/true");
    static const gdi::PrintQueues kNoQueues;
    gdi::SetPrintQueuesForTesting(&kNoQueues);
    gdi::SetPrintCommandForTesting("/bin/true");
    SetPictureDialogs(&pictures);
    // The framework's own file prompt (File Open, a document saved under a new name).
    AfxSetFilePromptHook([](CString& name, UINT, DWORD, BOOL bOpen, CDocTemplate*) -> BOOL {
      if (!bOpen) return AnswerSavePath(name);
      CStringArray paths;
      if (!AnswerOpenPaths("SVF", 0, nullptr, paths)) return FALSE;
      name = paths[0];
      return TRUE;
    });
    // The file dialogs the run answers with OK (printing to a file) start in the current
    // folder: the run's own, so that what they write stays with the run's files.
    startFolder = std::filesystem::current_path();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    if (g_run != nullptr) g_run->live = false;
    dlgtest::DrainIdleSteps();
    if (!startFolder.empty()) std::filesystem::current_path(startFolder);
    AppTest::TearDown();
    g_run = nullptr;
  }

  std::filesystem::path startFolder;

  CPelmoraProgView* ActiveView() { return Frame() != nullptr ? View() : nullptr; }

  // The state the command's update handler gives it, as a menu asks before it opens.
  bool Enabled(UINT nID) {
    CRecordingUpdate ui(nID);
    ui.DoUpdate(Frame(), TRUE);
    return ui.enabled;
  }
  class CRecordingUpdate : public CCmdUI {
   public:
    explicit CRecordingUpdate(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override {
      enabled = bOn != FALSE;
      m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    bool enabled = true;
  };

  // Gives the operation's input: the first step now, each next one when the program waits
  // (a drag loop) or, when it does not, after the queue ran; then idle processing.
  void Steps(std::vector<std::function<void()>> steps) {
    for (size_t i = 1; i < steps.size(); ++i) run.steps.push_back(steps[i]);
    steps.front()();
    apptest::RunIdle();
    while (!run.steps.empty()) {
      auto step = std::move(run.steps.front());
      run.steps.pop_front();
      step();
      apptest::RunIdle();
    }
  }

  POINT ScreenPoint(CPelmoraProgView* pView) {
    CRect rc;
    pView->GetClientRect(&rc);
    POINT pt{rc.left + run.Below(rc.Width()), rc.top + run.Below(rc.Height())};
    ::ClientToScreen(pView->m_hWnd, &pt);
    return pt;
  }

  void DoCommand(UINT nID) {
    if (!Enabled(nID)) {
      run.Note("disabled");
      return;
    }
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
    apptest::RunIdle();
  }

  void SaveReopenCompare(int nOp) {
    CPelmora* e = Engine();
    if (e == nullptr) return;
    const std::string path = Path("saved-" + std::to_string(nOp) + ".svf");
    SCOPED_TRACE("save, reopen and compare " + path);
    ASSERT_TRUE(SaveDocumentFile(*e, path.c_str())) << path;
    run.savedFiles.push_back(path);
    ExpectRoundTrip(e, "roundtrip-" + std::to_string(nOp));
    // The saved file opened by the editor saves the same bytes again.
    run.openNext = path;
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 0), 0);
    apptest::RunIdle();
    run.openNext.clear();
    CPelmoraProgDoc* pOpened = nullptr;
    std::string open;
    for (CPelmoraProgDoc* pDoc : Documents()) {
      // The document keeps its path with the backslashes of the program's file names.
      std::string name = pDoc->GetPathName().GetString();
      std::replace(name.begin(), name.end(), '\\', '/');
      open += " [" + name + "]";
      if (name == path) pOpened = pDoc;
    }
    if (pOpened == nullptr && Beside().size() > 0) {
      // A window beside the frame (the toolbars' customization) keeps the frame from taking
      // commands.
      run.Note("not opened while a window is beside the frame");
      return;
    }
    ASSERT_NE(pOpened, nullptr) << "the editor did not open " << path << "; open:" << open;
    ASSERT_NE(pOpened->m_pEngine, nullptr);
    const std::string second = Path("resaved-" + std::to_string(nOp) + ".svf");
    ASSERT_TRUE(SaveDocumentFile(*pOpened->m_pEngine, second.c_str()));
    const std::string a = editortest::ReadBytes(path);
    const std::string b = editortest::ReadBytes(second);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    if (a != b) {
      // Both files are kept beside the log, for a look at the field that changed.
      const std::string keep = std::string(TAVERIX_TEST_OUTPUT) + "/monkey/";
      std::error_code ec;
      std::filesystem::copy_file(path, keep + "saved-" + std::to_string(nOp) + ".svf",
                                 std::filesystem::copy_options::overwrite_existing, ec);
      std::filesystem::copy_file(second, keep + "resaved-" + std::to_string(nOp) + ".svf",
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    EXPECT_TRUE(a == b) << "the editor opened " << path << " and saved it as " << second << ": " << a.size() << " and "
                        << b.size() << " bytes, the first difference at byte " << at;
    // The oldest documents are closed unsaved, so that the open ones stay few.
    for (std::vector<CPelmoraProgDoc*> docs = Documents(); docs.size() > 3; docs = Documents()) {
      docs.front()->SetModifiedFlag(FALSE);
      docs.front()->OnCloseDocument();
      apptest::RunIdle();
    }
  }

  // One operation drawn from the generator, named in the log before it runs.
  void Operation(int nOp) {
    const int pick = run.Below(1000);
    CPelmoraProgView* pView = ActiveView();
    auto note = [&](const std::string& s) {
      run.log << nOp << ": " << s << '\n';
      run.log.flush();
      last.push_back(std::to_string(nOp) + ": " + s);
      if (last.size() > 40) last.pop_front();
    };
    if (pView == nullptr) {
      note("new document");
      DoCommand(ID_FILE_NEW);
      return;
    }
    if (pick < 330) {
      const UINT nID = commands[run.Below((int)commands.size())];
      note("command " + std::to_string(nID));
      DoCommand(nID);
    } else if (pick < 430) {
      const POINT pt = ScreenPoint(pView);
      const int button = run.Chance(80) ? 0 : 1;
      note(std::string(button == 0 ? "click" : "right click") + " at " + std::to_string(pt.x) + "," +
           std::to_string(pt.y));
      Steps({[=] { HeadlessClick(pt.x, pt.y, button); }});
    } else if (pick < 470) {
      const POINT pt = ScreenPoint(pView);
      note("double click at " + std::to_string(pt.x) + "," + std::to_string(pt.y));
      Steps({[=] { HeadlessClick(pt.x, pt.y); }, [=] { HeadlessClick(pt.x, pt.y); }});
    } else if (pick < 600) {
      // A drag in one of the four directions (right-down, left-down, right-up, left-up), with
      // Shift or Ctrl sometimes held.
      const POINT from = ScreenPoint(pView);
      const int dx = (run.Chance(50) ? 1 : -1) * (4 + run.Below(300));
      const int dy = (run.Chance(50) ? 1 : -1) * (4 + run.Below(300));
      const int key = run.Below(10);
      const UINT vk = key == 0 ? VK_SHIFT : key == 1 ? VK_CONTROL : 0;
      note("drag from " + std::to_string(from.x) + "," + std::to_string(from.y) + " by " + std::to_string(dx) + "," +
           std::to_string(dy) + (vk != 0 ? " with key " + std::to_string(vk) : ""));
      std::vector<std::function<void()>> steps;
      if (vk != 0) steps.push_back([=] { HeadlessKeyDown(vk); });
      steps.push_back([=] { HeadlessMouseDown(from.x, from.y); });
      for (int i = 1; i <= 4; ++i)
        steps.push_back([=] { HeadlessMouseMove(from.x + dx * i / 4, from.y + dy * i / 4); });
      steps.push_back([=] { HeadlessMouseUp(from.x + dx, from.y + dy); });
      if (vk != 0) steps.push_back([=] { HeadlessKeyUp(vk); });
      Steps(steps);
    } else if (pick < 700) {
      static const UINT kKeys[] = {VK_LEFT,   VK_RIGHT, VK_UP,     VK_DOWN, VK_HOME,   VK_END,    VK_PRIOR, VK_NEXT,
                                   VK_DELETE, VK_BACK,  VK_RETURN, VK_TAB,  VK_ESCAPE, VK_INSERT, VK_F3};
      const UINT vk = kKeys[run.Below((int)std::size(kKeys))];
      const int mod = run.Below(6);
      const UINT held = mod == 0 ? VK_SHIFT : mod == 1 ? VK_CONTROL : 0;
      note("key " + std::to_string(vk) + (held != 0 ? " with " + std::to_string(held) : ""));
      pView->SetFocus();
      std::vector<std::function<void()>> steps;
      if (held != 0) steps.push_back([=] { HeadlessKeyDown(held); });
      steps.push_back([=] { HeadlessKeyPress(vk); });
      if (held != 0) steps.push_back([=] { HeadlessKeyUp(held); });
      Steps(steps);
    } else if (pick < 780) {
      static const char* const kTexts[] = {"a", "Hello ", "x2+y2", "中文测试", "。", "1/2", "\r", "   ", "ABC\r中"};
      const std::string text = kTexts[run.Below((int)std::size(kTexts))];
      note("type \"" + text + "\"");
      pView->SetFocus();
      Steps({[=] { HeadlessType(text.c_str()); }});
    } else if (pick < 850) {
      const UINT nID = run.Chance(60) ? ID_EDIT_UNDO : ID_EDIT_REDO;
      note(nID == ID_EDIT_UNDO ? "undo" : "redo");
      DoCommand(nID);
    } else if (pick < 920) {
      static const UINT kClip[] = {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL};
      const UINT nID = kClip[run.Below((int)std::size(kClip))];
      note("clipboard command " + std::to_string(nID));
      DoCommand(nID);
    } else if (pick < 945) {
      note("save, reopen, compare");
      SaveReopenCompare(nOp);
    } else if (pick < 975 || (pick < 990 && !Beside().empty())) {
      // A window beside the frame (a modeless sheet or dialog) gets an answer.
      const std::vector<HWND> others = Beside();
      if (others.empty()) {
        note("no window beside the frame");
        return;
      }
      HWND w = others[run.Below((int)others.size())];
      note("act on " + ClassOf(w));
      Steps({[this, w] { ActOn(run, w); }});
    } else {
      const POINT pt = ScreenPoint(pView);
      const int delta = run.Chance(50) ? 120 : -120;
      note("wheel " + std::to_string(delta));
      Steps({[=] { HeadlessWheel(pt.x, pt.y, delta); }});
    }
  }

  // The classes of the objects in front of the text, for a broken rule's message.
  static std::string FrontObjects(const CPelmora& e) {
    std::string names = "objects in front of the text:";
    for (int i = 0; i < e.m_arrFrontObjects.GetSize(); ++i)
      names += std::string(" ") + e.m_arrFrontObjects[i]->GetRuntimeClass()->m_lpszClassName;
    return names;
  }

  // The windows beside the main frame that take input (modeless sheets and dialogs).
  static std::vector<HWND> Beside() {
    std::vector<HWND> others;
    for (HWND h : InputWindows())
      if (h != MainWindow()) others.push_back(h);
    return others;
  }

  // Every open document keeps the model's rules, and is laid out as a whole layout of the same
  // document lays it out (the operation's relayout left no line, row or page behind).
  void CheckDocuments() {
    for (CPelmoraProgDoc* pDoc : Documents())
      if (pDoc->m_pEngine != nullptr) {
        EXPECT_MODEL_VALID(*pDoc->m_pEngine) << FrontObjects(*pDoc->m_pEngine);
        EXPECT_LAID_OUT_AS_WHOLE(*pDoc->m_pEngine);
      }
  }

  MonkeyRun run;
  CMonkeyPictures pictures;
  std::vector<UINT> commands;
  std::deque<std::string> last;
};

TEST_F(EditorMonkey, RandomOperationsKeepTheEditorWhole) {
  const uint64_t seed = EnvNumber("TAVERIX_MONKEY_SEED", 1111);
  const uint64_t maxOps = EnvNumber("TAVERIX_MONKEY_OPS", 0);
  const uint64_t seconds = EnvNumber("TAVERIX_MONKEY_SECONDS", 4);
  run.rng.seed(seed);
  run.dir = dir;
  const std::string logDir = std::string(TAVERIX_TEST_OUTPUT) + "/monkey";
  std::filesystem::create_directories(logDir);
  const std::string logPath = logDir + "/seed-" + std::to_string(seed) + ".log";
  run.log.open(logPath);
  std::printf(
      "[monkey] seed %llu, %s; operations logged in %s\n", (unsigned long long)seed,
      maxOps != 0 ? ("operations " + std::to_string(maxOps)).c_str() : ("seconds " + std::to_string(seconds)).c_str(),
      logPath.c_str());
  std::fflush(stdout);
  g_run = &run;

  commands = ResourceCommands();
  ASSERT_GT(commands.size(), 100u);
  WriteDamaged("damaged.svf");
  // The run starts on one of the test documents, or on a new one.
  static const char* const kStarts[] = {"columns.svf",     "contents.svf", "lists.svf", "mixed_text.svf",
                                        "page_breaks.svf", "wrap.svf",     ""};
  const std::string start = kStarts[run.Below((int)std::size(kStarts))];
  std::vector<std::string> args;
  if (!start.empty()) {
    const std::string copy = Path(start);
    std::filesystem::copy_file(std::string(TAVERIX_TEST_DATA) + "/layout/" + start, copy);
    args.push_back(copy);
  }
  run.log << "start on " << (start.empty() ? "a new document" : start) << '\n';
  ASSERT_TRUE(Start(args));
  // The package files lie in the program folder (the build copies them beside the test
  // program): the run inserts the pictures and apparatus sets read from them.
  for (const char* pszFile : {"physics.dat", "chemistry.dat"}) {
    std::string path = std::string(GetProgramDirectory()) + pszFile;
    std::replace(path.begin(), path.end(), '\\', '/');
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
  }
  // After the start, which puts the harness's recorder in.
  AfxSetMessageBoxHook(AnswerBox);
  run.live = true;

  const double begin = Seconds();
  const bool bKeepGoing = EnvNumber("TAVERIX_MONKEY_KEEP_GOING", 0) != 0;
  const ::testing::TestResult* pResult = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  uint64_t n = 0;
  int nFailed = 0;
  for (; maxOps != 0 ? n < maxOps : Seconds() - begin < (double)seconds; ++n) {
    if (HeadlessPendingIdleCallbacks() == 0) HeadlessOnIdle(Answer);
    run.answers = 0;
    run.boxes = 0;
    if (Frame() == nullptr) {
      ADD_FAILURE() << "the main frame went away";
      break;
    }
    const int nPartsBefore = pResult->total_part_count();
    const long nLayoutErrorsBefore = g_nLayoutErrorStops;
    Operation((int)n);
    // A layout goes on after an error raised inside it, with the lines it had: the operation
    // that caused it failed all the same (the error's text is on the standard error).
    EXPECT_EQ(g_nLayoutErrorStops, nLayoutErrorsBefore) << "a layout was stopped by an error";
    CheckDocuments();
    if (!run.hang.empty()) ADD_FAILURE() << run.hang;
    if (pResult->total_part_count() == nPartsBefore) continue;
    // The operation failed: its replay line and the operations before it.
    ++nFailed;
    std::string tail;
    for (const std::string& line : last) tail += line + "\n";
    ADD_FAILURE() << "seed " << seed << ", operation " << n << " failed (replay: TAVERIX_MONKEY_SEED=" << seed
                  << " TAVERIX_MONKEY_OPS=" << (n + 1) << "); the last operations:\n"
                  << tail;
    run.log << "FAILED at operation " << n << '\n';
    run.log.flush();
    if (!bKeepGoing || !run.hang.empty()) {
      ++n;
      break;
    }
    // TAVERIX_MONKEY_KEEP_GOING=1: the failed documents are closed unsaved and the run goes on.
    for (CPelmoraProgDoc* pDoc : Documents()) {
      pDoc->SetModifiedFlag(FALSE);
      pDoc->OnCloseDocument();
    }
    apptest::RunIdle();
  }
  run.live = false;
  std::printf("[monkey] seed %llu: %llu operations, %d failed\n", (unsigned long long)seed, (unsigned long long)n,
              nFailed);
  std::printf(
      "[monkey] replay: TAVERIX_MONKEY_SEED=%llu TAVERIX_MONKEY_OPS=%llu test_editor "
      "--gtest_filter=EditorMonkey.*\n",
      (unsigned long long)seed, (unsigned long long)n);
}

}  // namespace

}  // namespace monkey_test
