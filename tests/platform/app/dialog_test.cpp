// Dialog templates and the dialog manager: parsing both layouts, dialog units from the
// template font, creation, modal loops, default buttons, Enter / Esc / close, focus,
// dialog initialisation data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ddx.h"
#include "platform/app/dialog.h"
#include "platform/app/dlgtemplate.h"
#include "platform/core/resource.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/app/dlg_test_controls.h"

namespace dialog_test {

using namespace dlgtest;

namespace {

// These ids are used by the templates in all the tests here. The CDialog tests add 10 and 11 to
// kIdOther, giving 112 and 113, and the selection test takes 103 and 104, so a new control placed
// in one of those templates needs a different number.
constexpr int kIdEdit = 100, kIdCombo = 101, kIdOther = 102;

// Carries everything between TestDlgProc and the tests, since a plain dialog procedure has no
// object to hold state. Some fields are filled by the procedure, others are switches that a test
// sets. The switches read in WM_INITDIALOG have to be set before the dialog is created, because
// that message arrives during creation. Assigning Log{} puts both kinds back to their defaults.
struct Log {
  std::vector<UINT> msgs;
  std::vector<int> commands;
  HWND initFocusParam = nullptr;
  LPARAM initParam = 0;
  BOOL initResult = TRUE;
  // When false, the three buttons' commands are still recorded but the dialog stays open, so a
  // test can send a second command to the same window.
  bool endOnCommand = true;
  bool destroyAfterEnd = false;
  int initFocusId = 0;  // a control the procedure gives the focus itself, answering FALSE
  HWND dialog = nullptr;
} g_log;

// Serves both modal and modeless dialogs. TRUE means the message was handled, FALSE leaves it to
// the dialog manager's own handling; for WM_INITDIALOG the value says instead whether the manager
// may set the default focus.
INT_PTR CALLBACK TestDlgProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Logged before any branch, so messages that arrive earlier than WM_INITDIALOG, such as
  // WM_SETFONT, are in the list too and their order can be compared.
  g_log.msgs.push_back(m);
  if (m == WM_INITDIALOG) {
    g_log.dialog = h;
    g_log.initFocusParam = (HWND)wp;
    g_log.initParam = lp;
    // Takes precedence over initResult. FALSE is needed here, otherwise the dialog manager would
    // move the focus on to the first tab stop.
    if (g_log.initFocusId != 0) {
      SetFocus(GetDlgItem(h, g_log.initFocusId));
      return FALSE;
    }
    // A procedure that refuses the default focus places it itself.
    if (!g_log.initResult) SendMessageA(h, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(h, kIdCombo), TRUE);
    return g_log.initResult;
  }
  // The TRUE below only says that the message was handled; the caller of SendMessage gets the 77
  // stored in the window, not the procedure's return value.
  if (m == WM_USER + 5) {  // answers through DWLP_MSGRESULT
    SetWindowLongPtrA(h, DWLP_MSGRESULT, 77);
    return TRUE;
  }
  if (m == WM_COMMAND) {
    // The notification code in the high word is not looked at, so a menu-style command with code 0
    // and a button click with the same id are logged alike.
    int id = LOWORD(wp);
    g_log.commands.push_back(id);
    if (g_log.endOnCommand && (id == IDOK || id == IDCANCEL || id == kIdOther)) EndDialog(h, id);
    // Runs for any command once the switch is set, and after EndDialog, so the modal result is
    // already stored when the window disappears in the middle of its own command.
    if (g_log.destroyAfterEnd) DestroyWindow(h);
    return TRUE;
  }
  return FALSE;
}

// A dialog with an edit, a combo box, OK (default) and Cancel, and a third push button.
std::vector<BYTE> StandardTemplate(bool extended, DWORD extraStyle = 0, LPCSTR face = "MS Shell Dlg",
                                   WORD points = 8) {
  // Returns the raw template bytes. Callers cast data() to LPCDLGTEMPLATE, so the vector has to
  // stay alive while the dialog is being created from it.
  CDialogTemplateWriter w(extended);
  // Position and size are in dialog units, not pixels: the dialog lies at 10,10 and is 200 by 100
  // units. The layout checks further down repeat these numbers, so both have to change together.
  w.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle, 0, 10, 10, 200, 100,
              "测试对话框", face, points);
  // The order of the items is the tab order. The edit comes first and is therefore the control
  // offered as default focus; the combo box follows it, which the WM_NEXTDLGCTL steps rely on.
  w.AddItem("TestEdit", kIdEdit, "", WS_TABSTOP | WS_VISIBLE | WS_GROUP, 7, 7, 100, 14);
  w.AddItem("TestCombo", kIdCombo, "", WS_TABSTOP | WS_VISIBLE, 7, 25, 100, 60);
  // WS_GROUP starts a second group here, so the three buttons form one group apart from the edit
  // and the combo box.
  w.AddItem("TestButton", IDOK, "确定", WS_TABSTOP | WS_VISIBLE | WS_GROUP | kBsDefPush, 140, 7, 50, 14);
  w.AddItem("TestButton", IDCANCEL, "取消", WS_TABSTOP | WS_VISIBLE | kBsPush, 140, 25, 50, 14);
  w.AddItem("TestButton", kIdOther, "其他(&X)", WS_TABSTOP | WS_VISIBLE | kBsPush, 140, 43, 50, 14);
  return w.Build();
}

// Gives each test a running headless window system, the control classes, a fresh log and a
// visible, enabled owner window, and afterwards clears away the window, pending messages and idle
// callbacks.
class DialogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    RegisterTestControls();
    g_log = Log{};
    // Handles messages still queued from earlier work before the owner exists, so that they do not
    // mix with the messages of this test.
    HeadlessRunUntilIdle();
    // The result of the registration is not checked: the class is registered anew for each test,
    // and one already there does as well. If no class existed, the assertion on the owner window
    // would catch it.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DlgTestOwner";
    RegisterClassA(&wc);
    owner = CreateWindowExA(0, "DlgTestOwner", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 600, 400, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    // A test may already have destroyed the owner, so the handle is tested first.
    if (IsWindow(owner)) DestroyWindow(owner);
    // The loop that follows repeats until no idle callback is pending. The callbacks capture
    // locals of a test by reference, so one left over, for example after a dialog that ended
    // early, must not run in a later test.
    HeadlessRunUntilIdle();
    while (HeadlessPendingIdleCallbacks()) HeadlessOnIdle(nullptr), HeadlessRunUntilIdle();
  }
  HWND owner = nullptr;
};

}  // namespace

// Writes one template in the classic and one in the extended layout and expects the parser to
// return the same values. The prefix check at the end stops five bytes short of the full size, so
// it says nothing about a template that lacks just its last one to four bytes.
TEST(DialogTemplate, BothLayoutsRoundTripThroughTheParser) {
  for (bool ex : {false, true}) {
    CDialogTemplateWriter w(ex);
    // Weight, italic and character set exist only in the extended layout, so they are varied with
    // ex; the classic pass expects 0 for weight and italic below.
    w.SetDialog(WS_POPUP | DS_CENTER, WS_EX_TOOLWINDOW, 3, 4, 150, 90, "标题", "宋体", 9, ex ? 700 : 0, ex ? 1 : 0,
                ex ? 134 : 1);
    w.SetMenu(WORD(77));
    BYTE data[3] = {1, 2, 3};
    // The class is given as an ordinal atom instead of a name. The classic layout stores a 16-bit
    // id, so 70000 is cut to 4464 there, while the extended layout keeps all 32 bits.
    w.AddItem((WORD)0x0080, 70000 & (ex ? 0xFFFFFFFF : 0xFFFF), "按钮", WS_TABSTOP, 1, 2, 30, 12);
    // The negative x shows that coordinates are read as signed 16-bit values, and the three data
    // bytes give the creation data an odd length.
    w.AddItem("MyClass", 5, "x", 0, -5, 6, 7, 8, WS_EX_CLIENTEDGE, data, 3);
    std::vector<BYTE> bytes = w.Build();
    DialogTemplateInfo info;
    ASSERT_TRUE(AfxParseDialogTemplate(bytes.data(), bytes.size(), &info)) << ex;
    EXPECT_EQ(info.extended, ex);
    // DS_SETFONT was not passed to SetDialog but is expected here: a template with a face name has
    // to carry this bit, since it tells a reader that font fields follow the caption.
    EXPECT_EQ(info.style, (DWORD)(WS_POPUP | DS_CENTER | DS_SETFONT));
    EXPECT_EQ(info.exStyle, (DWORD)WS_EX_TOOLWINDOW);
    EXPECT_EQ(info.cx, 150);
    EXPECT_EQ(info.cy, 90);
    EXPECT_TRUE(info.menu.isOrdinal);
    EXPECT_EQ(info.menu.ordinal, 77);
    EXPECT_EQ(info.caption, "标题");
    EXPECT_EQ(info.faceName, "宋体");
    EXPECT_EQ(info.pointSize, 9);
    EXPECT_EQ(info.weight, ex ? 700 : 0);
    EXPECT_EQ(info.italic, ex ? 1 : 0);
    ASSERT_EQ(info.items.size(), 2u);
    EXPECT_EQ(info.items[0].ClassName(), "Button");
    EXPECT_EQ(info.items[0].title.text, "按钮");
    EXPECT_EQ(info.items[0].id, ex ? 70000u : (70000u & 0xFFFF));
    EXPECT_EQ(info.items[1].ClassName(), "MyClass");
    EXPECT_EQ(info.items[1].x, -5);
    EXPECT_EQ(info.items[1].exStyle, (DWORD)WS_EX_CLIENTEDGE);
    EXPECT_EQ(info.items[1].creationData, std::vector<BYTE>({1, 2, 3}));
    // Every shorter prefix is refused rather than read past its end.
    for (size_t n = 1; n + 4 < bytes.size(); n++)
      EXPECT_FALSE(AfxParseDialogTemplate(bytes.data(), n, &info)) << "ex=" << ex << " n=" << n;
  }
}

// The predefined control classes have the atoms 0x0080 to 0x0085, so 0x0086 is the first value
// beyond them and yields a null pointer, not a name.
TEST(DialogTemplate, PredefinedAtomsAndStandardLayoutOffsets) {
  EXPECT_STREQ(AfxDialogClassFromAtom(0x0081), "Edit");
  EXPECT_STREQ(AfxDialogClassFromAtom(0x0085), "ComboBox");
  EXPECT_EQ(AfxDialogClassFromAtom(0x0086), nullptr);
  // A hand-written classic template: no menu, no class, caption "A", no font, one static
  // item (atom 0x0082, text "B", id 9) aligned on 4 bytes.
  const WORD t[] = {0x0000, 0x8000 /* WS_POPUP */, 0, 0, 1, 1, 2, 30, 40, 0, 0, 'A', 0,
                    /* pad to 4 */ 0,
                    0, 0x5000 /* WS_CHILD|WS_VISIBLE */, 0, 0, 5, 6, 20, 10, 9, 0xFFFF, 0x0082, 'B', 0, 0};
  DialogTemplateInfo info;
  // The header takes 13 words, 26 bytes, and the pad word brings the item to offset 28. A parser
  // that skipped this alignment would take the pad as the low half of the item's style and read 0
  // instead of 0x50000000.
  ASSERT_TRUE(AfxParseDialogTemplate(t, sizeof t, &info));
  EXPECT_EQ(info.style, 0x80000000u);
  EXPECT_EQ(info.caption, "A");
  // The style has no DS_SETFONT bit, so the words after the caption belong to the item and must
  // not be taken for a point size and a face name.
  EXPECT_FALSE(info.hasFont);
  ASSERT_EQ(info.items.size(), 1u);
  EXPECT_EQ(info.items[0].style, 0x50000000u);
  EXPECT_EQ(info.items[0].id, 9u);
  EXPECT_EQ(info.items[0].ClassName(), "Static");
  EXPECT_EQ(info.items[0].title.text, "B");
}

// Creates the same dialog with an 8 and a 16 point font, then compares the base units,
// MapDialogRect and the real window rectangles. The expected pixels are computed from the measured
// units, so the test does not depend on which font is installed.
TEST_F(DialogManagerTest, DialogUnitsFollowTheTemplateFont) {
  // One template is classic and the other extended, so the point size is read from both layouts.
  std::vector<BYTE> small = StandardTemplate(false, 0, "MS Shell Dlg", 8);
  std::vector<BYTE> big = StandardTemplate(true, 0, "MS Shell Dlg", 16);
  HWND a = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)small.data(), owner, TestDlgProc, 0);
  HWND b = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)big.data(), owner, TestDlgProc, 0);
  ASSERT_TRUE(a && b);
  SIZE ua = AfxGetDialogBaseUnits(a), ub = AfxGetDialogBaseUnits(b);
  // The units are the font's: its average letter width and its height.
  HFONT fa = (HFONT)SendMessageA(a, WM_GETFONT, 0, 0);
  ASSERT_TRUE(fa);
  SIZE direct = AfxGetFontDialogBaseUnits(fa);
  EXPECT_EQ(ua.cx, direct.cx);
  EXPECT_EQ(ua.cy, direct.cy);
  EXPECT_GT(ua.cx, 2);
  EXPECT_GT(ub.cx, ua.cx);
  EXPECT_GT(ub.cy, ua.cy);
  // MapDialogRect: x * baseX / 4, y * baseY / 8.
  RECT r{4, 8, 200, 100};
  ASSERT_TRUE(MapDialogRect(a, &r));
  EXPECT_EQ(r.left, ua.cx);
  EXPECT_EQ(r.top, ua.cy);
  // MulDiv rounds to the nearest integer, where a plain division would cut off. With a base height
  // of 13, 100 vertical units are 162.5 pixels and become 163.
  EXPECT_EQ(r.right, MulDiv(200, ua.cx, 4));
  EXPECT_EQ(r.bottom, MulDiv(100, ua.cy, 8));
  // The client area and the controls are laid out in those units.
  RECT client;
  GetClientRect(a, &client);
  // The size is the distance between two mapped edges, not a mapped length. With a base height of
  // 15, 110 units map to 206 and 10 units to 19, which gives 187, whereas mapping the height of
  // 100 alone would give 188.
  EXPECT_EQ(client.right, MulDiv(210, ua.cx, 4) - MulDiv(10, ua.cx, 4));
  EXPECT_EQ(client.bottom, MulDiv(110, ua.cy, 8) - MulDiv(10, ua.cy, 8));
  HWND okA = GetDlgItem(a, IDOK);
  RECT rb;
  GetWindowRect(okA, &rb);
  // GetWindowRect gives screen coordinates, and the null source window stands for the screen. The
  // RECT is passed as two points, so both corners are converted to the dialog's client area.
  MapWindowPoints(nullptr, a, (LPPOINT)&rb, 2);
  EXPECT_EQ(rb.left, MulDiv(140, ua.cx, 4));
  EXPECT_EQ(rb.top, MulDiv(7, ua.cy, 8));
  // The button starts at 7 units and is 14 high, so its lower edge is the mapped value of 21.
  EXPECT_EQ(rb.bottom, MulDiv(21, ua.cy, 8));
  // Every control got the dialog's font.
  EXPECT_EQ((HFONT)SendMessageA(okA, WM_GETFONT, 0, 0), fa);
  // The owner is an ordinary window without dialog units, so the call has to report failure.
  RECT bad{0, 0, 1, 1};
  EXPECT_FALSE(MapDialogRect(owner, &bad));
  // The system's base units come packed in one value, width in the low word and height in the high
  // word.
  LONG sys = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(sys), 0);
  EXPECT_GT(HIWORD(sys), 0);
  DestroyWindow(a);
  DestroyWindow(b);
}

// Opens the same dialog twice, with the procedure accepting the default focus and then refusing
// it. Both times wParam has to name the first tab stop; what differs is who sets the focus
// afterwards.
TEST_F(DialogManagerTest, InitDialogGetsTheFirstTabStopAndSetsFocusUnlessRefused) {
  std::vector<BYTE> t = StandardTemplate(false, WS_VISIBLE);
  for (BOOL ret : {TRUE, FALSE}) {
    g_log = Log{};
    g_log.initResult = ret;
    // Starts with the focus outside the dialog, so that a control holding it later must have got
    // it during this creation.
    SetFocus(owner);
    HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 1234);
    ASSERT_TRUE(h);
    HWND edit = GetDlgItem(h, kIdEdit);
    EXPECT_EQ(g_log.initFocusParam, edit);
    EXPECT_EQ(g_log.initParam, 1234);
    // WM_SETFONT reached the dialog procedure before WM_INITDIALOG.
    auto font = std::find(g_log.msgs.begin(), g_log.msgs.end(), (UINT)WM_SETFONT);
    auto init = std::find(g_log.msgs.begin(), g_log.msgs.end(), (UINT)WM_INITDIALOG);
    // If WM_SETFONT never came, its iterator would be the end of the list and lie behind
    // WM_INITDIALOG, so the comparison fails in that case too.
    EXPECT_LT(font - g_log.msgs.begin(), init - g_log.msgs.begin());
    HeadlessRunUntilIdle();
    if (ret) {
      EXPECT_EQ(GetFocus(), edit);
      EXPECT_EQ(EditOf(edit)->selStart, 0);  // text selected
      // A start of 0 with an end of -1 is the usual way to ask an edit control to select its whole
      // text.
      EXPECT_EQ(EditOf(edit)->selEnd, -1);
    } else {
      // TestDlgProc moved the focus to the combo box itself before it answered FALSE, and the
      // dialog manager must leave it there.
      EXPECT_EQ(GetFocus(), GetDlgItem(h, kIdCombo));
    }
    EXPECT_TRUE(IsWindowVisible(h));
    DestroyWindow(h);
  }
}

// DialogBoxIndirectParamA does not return until the dialog has ended, so the user's actions are
// queued beforehand as an idle callback, which the modal loop calls when it has no messages left.
TEST_F(DialogManagerTest, ModalDialogRunsItsOwnLoopAndReturnsTheScriptedClick) {
  std::vector<BYTE> t = StandardTemplate(true);
  bool ownerDisabledDuringLoop = false;
  HeadlessOnIdle([&](int depth) {
    EXPECT_GE(depth, 1);
    HWND dlg = GetActiveWindow();
    // Has to be recorded inside the callback, since the owner is enabled again by the time the
    // call returns.
    ownerDisabledDuringLoop = !IsWindowEnabled(owner);
    POINT p = CentreOf(GetDlgItem(dlg, IDOK));
    HeadlessClick(p.x, p.y);
  });
  INT_PTR r = DialogBoxIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(ownerDisabledDuringLoop);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
  // Exactly one command: the scripted click must not be delivered twice or be followed by a cancel
  // while the dialog closes.
  EXPECT_EQ(g_log.commands, std::vector<int>({IDOK}));
}

// The procedure ends the dialog and destroys its window within the same WM_COMMAND. The loop must
// therefore keep the result somewhere that outlives the window, and it still has to enable the
// owner again.
TEST_F(DialogManagerTest, ModalResultSurvivesTheDialogBeingDestroyedAtOnce) {
  std::vector<BYTE> t = StandardTemplate(false);
  g_log.destroyAfterEnd = true;
  HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_ESCAPE); });
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// No idle callback is queued and no input waits, so the dialog could never end. The headless loop
// gives up with -1 and must still enable the owner. A callback left over from another test would
// spoil this, which is one reason for the draining in TearDown.
TEST_F(DialogManagerTest, ModalLoopWithNothingToDoFailsInsteadOfHanging) {
  std::vector<BYTE> t = StandardTemplate(false);
  INT_PTR r = DialogBoxIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  EXPECT_EQ(r, -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// Runs the dialog once for each way a user can finish it. The value returned by the modal call is
// the id of the command that reached TestDlgProc, so it shows which button the input was turned
// into.
TEST_F(DialogManagerTest, EnterEscapeAndCloseBecomeCommands) {
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
    int expected;
  };
  std::vector<Case> cases = {
      {"enter in the edit clicks the default button", [](HWND) { HeadlessKeyPress(VK_RETURN); }, IDOK},
      {"escape cancels", [](HWND) { HeadlessKeyPress(VK_ESCAPE); }, IDCANCEL},
      {"closing the window cancels", [](HWND d) { HeadlessCloseRequest(d); }, IDCANCEL},
      {"enter on a focused push button clicks that button",
       [](HWND d) {
         // With the focus on a push button, Enter belongs to that button and not to the default
         // one, so the result is kIdOther although OK is the template's default.
         SetFocus(GetDlgItem(d, kIdOther));
         HeadlessKeyPress(VK_RETURN);
       },
       kIdOther},
      {"alt+mnemonic clicks the button",
       [](HWND) {
         // Alt is held down around the letter, so the key is handled as a mnemonic although the
         // focus is still in the edit.
         HeadlessKeyDown(VK_MENU);
         HeadlessKeyPress('X');
         HeadlessKeyUp(VK_MENU);
       },
       kIdOther},
      {"the mnemonic letter alone when the focus does not take characters",
       [](HWND d) {
         // The focus has to leave the edit first, which would otherwise take the x as typed text.
         // A push button wants no characters, so the letter alone can act as a mnemonic.
         SetFocus(GetDlgItem(d, IDCANCEL));
         HeadlessType("x");
       },
       kIdOther},
      {"a changed default id is what enter clicks",
       [](HWND d) {
         // The focus remains in the edit, so Enter goes to the dialog's default id, which is now
         // kIdOther instead of IDOK.
         SendMessageA(d, DM_SETDEFID, kIdOther, 0);
         HeadlessKeyPress(VK_RETURN);
       },
       kIdOther},
  };
  std::vector<BYTE> t = StandardTemplate(false);
  for (const Case& c : cases) {
    g_log = Log{};
    // The lambda refers to the current case by reference. This holds because the modal call below
    // runs it before the loop moves on.
    HeadlessOnIdle([&](int) { c.act(GetActiveWindow()); });
    INT_PTR r = DialogBoxIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
    EXPECT_EQ(r, c.expected) << c.what;
    while (HeadlessPendingIdleCallbacks()) HeadlessOnIdle(nullptr), HeadlessRunUntilIdle();
  }
}

// An edit that gets the focus from the dialog's opening or from the keyboard's navigation (Tab,
// a label's mnemonic) has its whole text selected, so that typing replaces it; a click leaves
// the selection to the edit.
TEST_F(DialogManagerTest, AnEditReachedByTheKeyboardHasItsTextSelected) {
  constexpr int kIdLabel = 103, kIdName = 104;
  CDialogTemplateWriter w(false);
  w.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 10, 10, 200, 100, "查找", "MS Shell Dlg", 8);
  // Both edits contain text, and the name edit follows its label directly, because a label's
  // mnemonic passes the focus on to the next control that can take it.
  w.AddItem("TestEdit", kIdEdit, "last", WS_TABSTOP | WS_VISIBLE | WS_GROUP, 7, 7, 100, 14);
  w.AddItem("TestStatic", kIdLabel, "名称(&N)", WS_VISIBLE | WS_GROUP, 7, 25, 30, 14);
  w.AddItem("TestEdit", kIdName, "name", WS_TABSTOP | WS_VISIBLE | WS_GROUP, 40, 25, 60, 14);
  w.AddItem("TestButton", IDOK, "确定", WS_TABSTOP | WS_VISIBLE | WS_GROUP | kBsDefPush, 140, 7, 50, 14);
  w.AddItem("TestButton", IDCANCEL, "取消", WS_TABSTOP | WS_VISIBLE | kBsPush, 140, 25, 50, 14);
  const std::vector<BYTE> t = w.Build();
  // One way of reaching an edit: what the procedure focuses itself (0 for nothing), the input, the
  // control expected to hold the focus, and whether its whole text should then be selected.
  struct Case {
    const char* what;
    int initFocusId;
    std::function<void(HWND)> act;
    int focused;
    bool selected;
  };
  // The first two cases are about the opening of the dialog. They press just Shift, which moves no
  // focus, so what is seen afterwards is what the opening left.
  const std::vector<Case> cases = {
      {"the dialog's first control", 0, [](HWND) { HeadlessKeyPress(VK_SHIFT); }, kIdEdit, true},
      {"the control the dialog gives the focus itself", kIdName, [](HWND) { HeadlessKeyPress(VK_SHIFT); }, kIdName,
       true},
      {"tab", 0, [](HWND) { HeadlessKeyPress(VK_TAB); }, kIdName, true},
      {"the label's mnemonic with alt", 0,
       [](HWND) {
         HeadlessKeyDown(VK_MENU);
         HeadlessKeyPress('N');
         HeadlessKeyUp(VK_MENU);
       },
       kIdName, true},
      {"a click", 0,
       [](HWND d) { HeadlessClick(CentreOf(GetDlgItem(d, kIdName)).x, CentreOf(GetDlgItem(d, kIdName)).y); }, kIdName,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_log = Log{};
    // Set after the reset, which would clear it, and before the dialog opens, since WM_INITDIALOG
    // reads it.
    g_log.initFocusId = c.initFocusId;
    // Stays at -1 if the second callback never runs. That callback stores 0 when the focus is
    // outside the dialog, so the two failures can be told apart.
    int focused = -1;
    EditState state;
    // The input is scripted in one callback and the outcome read in the next, so the dialog's loop
    // gets to process the keys or the click in between.
    HeadlessOnIdle([&](int) { c.act(g_log.dialog); });
    // The keys and the click taken by the dialog's loop, what holds the focus is looked at.
    HeadlessOnIdle([&](int) {
      focused = GetFocus() != nullptr && IsChild(g_log.dialog, GetFocus()) ? GetDlgCtrlID(GetFocus()) : 0;
      // Copied by value while the control still exists, because the dialog and its edits are gone
      // when the checks below run.
      state = *EditOf(GetDlgItem(g_log.dialog, c.focused));
      // None of the inputs closes this dialog, so the callback has to end it, otherwise the modal
      // call would not return IDOK.
      EndDialog(g_log.dialog, IDOK);
    });
    EXPECT_EQ(DialogBoxIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0), IDOK);
    while (HeadlessPendingIdleCallbacks()) HeadlessOnIdle(nullptr), HeadlessRunUntilIdle();
    EXPECT_EQ(focused, c.focused);
    if (c.selected) {
      EXPECT_EQ(state.selStart, 0);
      EXPECT_EQ(state.selEnd, -1);
    } else {
      // -2 marks a selection that no one has set, which differs from both 0 and the -1 of a full
      // selection.
      EXPECT_EQ(state.selStart, -2) << "the selection is left as it was";
    }
  }
}

// Keeps apart two things that are easily confused: the button drawn as default, which follows the
// focus among push buttons, and the default id stored in the dialog, which here stays IDOK
// throughout.
TEST_F(DialogManagerTest, DefaultButtonFollowsTheFocusAmongPushButtons) {
  std::vector<BYTE> t = StandardTemplate(false, WS_VISIBLE);
  HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  ASSERT_TRUE(h);
  HeadlessRunUntilIdle();
  HWND ok = GetDlgItem(h, IDOK), cancel = GetDlgItem(h, IDCANCEL);
  // The low four bits of a button's style hold its kind, so they are masked out and compared as a
  // number; testing a single bit would also match other kinds.
  auto isDef = [](HWND b) { return (GetWindowLongA(b, GWL_STYLE) & 0xF) == kBsDefPush; };
  // The reply carries the id in the low word and DC_HASDEFID in the high word, which tells a real
  // default id from a plain 0.
  EXPECT_EQ(SendMessageA(h, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_TRUE(isDef(ok));
  // Focus to Cancel: Cancel looks default, OK does not; the default id stays OK.
  SendMessageA(h, WM_NEXTDLGCTL, (WPARAM)cancel, TRUE);
  EXPECT_EQ(GetFocus(), cancel);
  EXPECT_TRUE(isDef(cancel));
  EXPECT_FALSE(isDef(ok));
  EXPECT_EQ(LOWORD(SendMessageA(h, DM_GETDEFID, 0, 0)), IDOK);
  // Back to the edit: OK is the default again.
  SendMessageA(h, WM_NEXTDLGCTL, (WPARAM)GetDlgItem(h, kIdEdit), TRUE);
  EXPECT_TRUE(isDef(ok));
  EXPECT_FALSE(isDef(cancel));
  // WM_NEXTDLGCTL without a handle steps through the tab order, backwards with wParam.
  SendMessageA(h, WM_NEXTDLGCTL, 0, FALSE);
  // With lParam FALSE, wParam is a direction and not a window handle: 0 goes from the edit on to
  // the combo box, and the 1 sent next goes back to the edit.
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kIdCombo));
  SendMessageA(h, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kIdEdit));
  DestroyWindow(h);
}

// Checks what a dialog answers when its procedure handles a message through DWLP_MSGRESULT, when
// it handles nothing, and when it is asked for the colours of its background and labels.
TEST_F(DialogManagerTest, ResultsColoursAndBackground) {
  std::vector<BYTE> t = StandardTemplate(false, WS_VISIBLE);
  HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  ASSERT_TRUE(h);
  HeadlessRunUntilIdle();
  // A dialog procedure answers through DWLP_MSGRESULT; unhandled messages give 0.
  EXPECT_EQ(SendMessageA(h, WM_USER + 5, 0, 0), 77);
  EXPECT_EQ(SendMessageA(h, WM_USER + 6, 0, 0), 0);
  // Dialogs and labels sit on the face colour.
  HDC dc = GetDC(h);
  for (UINT m : {(UINT)WM_CTLCOLORDLG, (UINT)WM_CTLCOLORSTATIC, (UINT)WM_CTLCOLORBTN}) {
    // The answer has two parts: the brush is the return value, and the text background is set as a
    // side effect on the device context that was passed in. Without the second, label text would
    // stand in boxes of another colour.
    EXPECT_EQ((HBRUSH)SendMessageA(h, m, (WPARAM)dc, (LPARAM)h), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
  }
  ReleaseDC(h, dc);
  RECT c;
  GetClientRect(h, &c);
  // Three pixels in from the lower right corner is free of controls: the buttons end at 190 of 200
  // units across, and the combo box at 85 of 100 down.
  POINT p{c.right - 3, c.bottom - 3};
  ClientToScreen(h, &p);
  EXPECT_EQ(HeadlessScreenPixel(p.x, p.y), GetSysColor(COLOR_BTNFACE));
  DestroyWindow(h);
}

TEST_F(DialogManagerTest, CloseWithDisabledCancelDoesNothing) {
  std::vector<BYTE> t = StandardTemplate(false, WS_VISIBLE);
  // Keeps the dialog open after a command, so that the same window can be closed once with Cancel
  // disabled and once with it enabled.
  g_log.endOnCommand = false;
  HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  ASSERT_TRUE(h);
  EnableWindow(GetDlgItem(h, IDCANCEL), FALSE);
  SendMessageA(h, WM_CLOSE, 0, 0);
  // Lets a posted command arrive before the list is looked at; without this, an empty list would
  // prove nothing.
  HeadlessRunUntilIdle();
  EXPECT_TRUE(g_log.commands.empty());
  EnableWindow(GetDlgItem(h, IDCANCEL), TRUE);
  SendMessageA(h, WM_CLOSE, 0, 0);
  HeadlessRunUntilIdle();
  EXPECT_EQ(g_log.commands, std::vector<int>({IDCANCEL}));
  DestroyWindow(h);
}

TEST_F(DialogManagerTest, FocusComesBackToTheLastControlOnReactivation) {
  std::vector<BYTE> t = StandardTemplate(false, WS_VISIBLE);
  // Created without an owner, so the dialog and the fixture's window are independent and can be
  // activated in turn.
  HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), nullptr, TestDlgProc, 0);
  ASSERT_TRUE(h);
  HWND combo = GetDlgItem(h, kIdCombo);
  SetFocus(combo);
  SetActiveWindow(owner);
  EXPECT_NE(GetFocus(), combo);
  // Activation alone has to bring the focus back to the combo box. Going to the first tab stop
  // would put it in the edit and fail the check.
  SetActiveWindow(h);
  EXPECT_EQ(GetFocus(), combo);
  DestroyWindow(h);
}

// DS_CENTER refers to the work area of the screen, although an owner is passed. The allowed
// difference of 1 covers the halving of odd sums in integer arithmetic.
TEST_F(DialogManagerTest, CenteredDialogSitsInTheMiddleOfTheWorkArea) {
  std::vector<BYTE> t = StandardTemplate(false, DS_CENTER);
  HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  ASSERT_TRUE(h);
  RECT r, work;
  GetWindowRect(h, &r);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
  DestroyWindow(h);
}

TEST_F(DialogManagerTest, ControlDialogIsAChildWithoutCaption) {
  CDialogTemplateWriter w;
  // Asks for a caption and a system menu on purpose, to see that a DS_CONTROL child loses both.
  w.SetDialog(WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_CONTROL | WS_VISIBLE, 0, 0, 0, 50, 30, "页", "MS Shell Dlg", 8);
  w.AddItem("TestEdit", kIdEdit, "", WS_TABSTOP | WS_VISIBLE, 2, 2, 40, 12);
  HWND page = CreateDialogIndirectParamA(nullptr, w.Template(), owner, TestDlgProc, 0);
  ASSERT_TRUE(page);
  EXPECT_EQ(GetParent(page), owner);
  DWORD style = (DWORD)GetWindowLongA(page, GWL_STYLE);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_SYSMENU);
  // Lets keyboard navigation in the surrounding dialog go into the page's controls instead of
  // treating the page as one control.
  EXPECT_TRUE(GetWindowLongA(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  DestroyWindow(page);
}

// An unknown window class normally makes the whole dialog fail. With DS_NOFAILCREATE the control
// is left out and those after it are still created, hence the edit is placed second.
TEST_F(DialogManagerTest, MissingControlClassFailsTheDialogUnlessNoFailCreate) {
  for (DWORD extra : {0ul, (unsigned long)DS_NOFAILCREATE}) {
    CDialogTemplateWriter w;
    w.SetDialog(WS_POPUP | (DWORD)extra, 0, 0, 0, 50, 30, "x", "MS Shell Dlg", 8);
    w.AddItem("NoSuchClassAnywhere", 5, "", WS_VISIBLE, 2, 2, 40, 12);
    w.AddItem("TestEdit", kIdEdit, "", WS_VISIBLE, 2, 16, 40, 12);
    HWND h = CreateDialogIndirectParamA(nullptr, w.Template(), owner, TestDlgProc, 0);
    if (extra) {
      ASSERT_TRUE(h);
      EXPECT_TRUE(GetDlgItem(h, kIdEdit));
      DestroyWindow(h);
    } else {
      EXPECT_FALSE(h);
    }
  }
  // A malformed template creates nothing.
  BYTE junk[6] = {1, 0, 0xFF, 0xFF, 0, 0};
  // The six bytes begin like an extended template, version 1 and signature 0xFFFF, and then break
  // off. The size is passed along, so the parser can refuse them without reading on.
  EXPECT_FALSE(AfxCreateDialogIndirect(nullptr, (LPCDLGTEMPLATE)junk, sizeof junk, owner, TestDlgProc, 0, false));
}

TEST_F(DialogManagerTest, DlgInitDataFillsComboAndListBoxes) {
  CDialogTemplateWriter w;
  w.SetDialog(WS_POPUP, 0, 0, 0, 100, 60, "x", "MS Shell Dlg", 8);
  w.AddItem("TestCombo", kIdCombo, "", WS_VISIBLE, 2, 2, 40, 40);
  w.AddItem("TestList", kIdOther, "", WS_VISIBLE, 50, 2, 40, 40);
  HWND h = CreateDialogIndirectParamA(nullptr, w.Template(), owner, TestDlgProc, 0);
  ASSERT_TRUE(h);
  // Records: id, message, length, GBK text with its NUL; an OLE record is skipped.
  std::vector<BYTE> data;
  // Writes a 16-bit value with the low byte first, as the records store it.
  auto word = [&](WORD v) { data.push_back((BYTE)v), data.push_back((BYTE)(v >> 8)); };
  // Appends one record: control id, message, 32-bit length with the low word first, then the text.
  // The length counts the NUL only if one is written, so nul = false gives a consistent record
  // without a terminator.
  auto rec = [&](WORD id, WORD msg, const std::string& s, bool nul = true) {
    word(id);
    word(msg);
    DWORD n = (DWORD)s.size() + (nul ? 1 : 0);
    word((WORD)n), word((WORD)(n >> 16));
    for (char c : s) data.push_back((BYTE)c);
    if (nul) data.push_back(0);
  };
  rec(kIdCombo, DLGINIT_CB_ADDSTRING, "红色");
  rec(kIdCombo, DLGINIT_OLE_CONTROL, "opaque");
  rec(kIdCombo, DLGINIT_CB_ADDSTRING, "绿色");
  rec(kIdOther, DLGINIT_LB_ADDSTRING, "甲", false);  // text without its NUL still reads right
  // An id of 0 ends the list.
  word(0);
  EXPECT_TRUE(AfxExecuteDlgInitData(h, data.data(), data.size()));
  // Both colours arriving in order shows that the OLE record between them was passed over by its
  // full length, since otherwise the third record would be read from the wrong place.
  EXPECT_EQ(ListOf(GetDlgItem(h, kIdCombo))->items, std::vector<std::string>({"红色", "绿色"}));
  EXPECT_EQ(ListOf(GetDlgItem(h, kIdOther))->items, std::vector<std::string>({"甲"}));
  // A record for a control that is not there is a failure; a length past the end is refused.
  std::vector<BYTE> missing;
  // The helpers hold data by reference, so exchanging its contents for an empty vector lets them
  // build the next block.
  data.swap(missing);
  rec(999, DLGINIT_CB_ADDSTRING, "x");
  word(0);
  EXPECT_FALSE(AfxExecuteDlgInitData(h, data.data(), data.size()));
  data.clear();
  rec(kIdCombo, DLGINIT_CB_ADDSTRING, "long text");
  // The record has 8 bytes of header and 10 of text with its NUL. With the last 4 cut off, 6 text
  // bytes remain against a stated length of 10.
  EXPECT_FALSE(AfxExecuteDlgInitData(h, data.data(), data.size() - 4));
  DestroyWindow(h);
}

TEST_F(DialogManagerTest, ItemHelpers) {
  std::vector<BYTE> t = StandardTemplate(false);
  HWND h = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)t.data(), owner, TestDlgProc, 0);
  ASSERT_TRUE(h);
  // The limits lie on both sides of the 32-bit range: 4294967295 fits unsigned and 4294967296 does
  // not; signed, -2147483648 fits and 2147483648 does not. Blanks around a number are accepted,
  // trailing letters are not, and a failed conversion gives 0.
  struct {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  } cases[] = {{"42", FALSE, TRUE, 42},       {" -7 ", TRUE, TRUE, (UINT)-7},    {"-7", FALSE, FALSE, 0},
               {"12a", TRUE, FALSE, 0},       {"", TRUE, FALSE, 0},              {"4294967295", FALSE, TRUE, 4294967295u},
               {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0}, {"-2147483648", TRUE, TRUE, 0x80000000u}};
  for (auto& c : cases) {
    SetDlgItemTextA(h, kIdEdit, c.text);
    // Starts as neither TRUE nor FALSE, so a call that leaves the flag untouched is noticed.
    BOOL ok = 2;
    UINT v = GetDlgItemInt(h, kIdEdit, &ok, c.isSigned);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  SetDlgItemInt(h, kIdEdit, (UINT)-5, TRUE);
  EXPECT_EQ(Text(GetDlgItem(h, kIdEdit)), "-5");
  // The range runs from id 1 to 102 and so takes in all three buttons. One of them is checked and
  // the others in the range are cleared.
  CheckRadioButton(h, IDOK, kIdOther, IDCANCEL);
  EXPECT_EQ(IsDlgButtonChecked(h, IDOK), 0u);
  EXPECT_EQ(IsDlgButtonChecked(h, IDCANCEL), 1u);
  EXPECT_EQ(IsDlgButtonChecked(h, kIdOther), 0u);
  DestroyWindow(h);
}

// ==== CDialog ==========================================================================================


namespace {

// A dialog with one integer, one floating-point and one text field that notes the order in which
// its virtual functions are called. Tests read the members after DoModal, when the window no
// longer exists but the object does.
class CValuesDialog : public CDialog {
 public:
  int m_count = 7;
  double m_length = 12.5;
  CString m_name = "初始";
  std::vector<std::string> calls;
  HFONT m_fontSeen = nullptr;
  BOOL m_initResult = TRUE;

  // The same lines serve both directions: loading fills the controls from the members, saving
  // reads them back. The range check has to follow the exchange of its own field directly, since
  // the control exchanged last is the one that gets the focus when the check fails.
  void DoDataExchange(CDataExchange* pDX) override {
    calls.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
    DDX_Text(pDX, kIdEdit, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 16);
    DDX_Text(pDX, kIdOther + 10, m_length);
    DDX_Text(pDX, kIdOther + 11, m_name);
  }
  BOOL OnInitDialog() override {
    // Noted before the base class call, which performs the first exchange, so the list reads init
    // and then load.
    calls.push_back("init");
    CDialog::OnInitDialog();
    return m_initResult;
  }
  void OnSetFont(CFont* pFont) override { m_fontSeen = pFont ? (HFONT)pFont->GetSafeHandle() : nullptr; }
  void OnCancel() override {
    // Noted before the base class call, because that call ends the dialog.
    calls.push_back("cancel");
    CDialog::OnCancel();
  }
};

std::vector<BYTE> ValuesTemplate(DWORD extraStyle = 0) {
  CDialogTemplateWriter w(true);
  w.SetDialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle, 0, 0, 0, 200, 100, "数值",
              "MS Shell Dlg", 9);
  // The three edits have the ids 100, 112 and 113 that DoDataExchange uses, so a change to an id
  // has to be made in both places.
  w.AddItem("TestEdit", kIdEdit, "", WS_TABSTOP | WS_VISIBLE | WS_GROUP, 7, 7, 60, 14);
  w.AddItem("TestEdit", kIdOther + 10, "", WS_TABSTOP | WS_VISIBLE, 7, 25, 60, 14);
  w.AddItem("TestEdit", kIdOther + 11, "", WS_TABSTOP | WS_VISIBLE, 7, 43, 60, 14);
  w.AddItem("TestCombo", kIdCombo, "", WS_TABSTOP | WS_VISIBLE, 7, 61, 60, 40);
  w.AddItem("TestButton", IDOK, "确定", WS_TABSTOP | WS_VISIBLE | WS_GROUP | kBsDefPush, 140, 7, 50, 14);
  w.AddItem("TestButton", IDCANCEL, "取消", WS_TABSTOP | WS_VISIBLE | kBsPush, 140, 25, 50, 14);
  return w.Build();
}

// Adds what the class-based dialogs need: a CWnd around the owner, and a recorder through which
// message boxes can be examined by a test.
class CDialogTest : public DialogManagerTest {
 protected:
  void SetUp() override {
    DialogManagerTest::SetUp();
    recorder = std::make_unique<CMessageBoxRecorder>();
    // The wrapper just borrows the window that the base fixture created, so the base SetUp has to
    // run first.
    ownerWnd.Attach(owner);
  }
  void TearDown() override {
    // Detached before the base class destroys the owner, so that the window is not also in the
    // hands of the wrapper when that one is destructed.
    ownerWnd.Detach();
    recorder.reset();
    DialogManagerTest::TearDown();
  }
  std::unique_ptr<CMessageBoxRecorder> recorder;
  CWnd ownerWnd;
};

}  // namespace

TEST_F(CDialogTest, DoModalRunsItsLoopFillsTheControlsAndTakesThemBackOnOK) {
  std::vector<BYTE> t = ValuesTemplate();
  CValuesDialog dlg;
  // The window is not built until DoModal, so the template has to live until then and not just for
  // this call.
  ASSERT_TRUE(dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd));
  std::string shownCount, shownLength, shownName;
  bool ownerDisabled = false;
  HeadlessOnIdle([&](int) {
    ownerDisabled = !IsWindowEnabled(owner);
    HWND h = dlg.GetSafeHwnd();
    shownCount = Text(GetDlgItem(h, kIdEdit));
    shownLength = Text(GetDlgItem(h, kIdOther + 10));
    shownName = Text(GetDlgItem(h, kIdOther + 11));
    // The old texts have been read by now; the new ones must travel back into the members when the
    // click on OK triggers the saving exchange.
    SetWindowTextA(GetDlgItem(h, kIdEdit), "12");
    SetWindowTextA(GetDlgItem(h, kIdOther + 10), "0.1");
    SetWindowTextA(GetDlgItem(h, kIdOther + 11), "新名字");
    POINT p = CentreOf(GetDlgItem(h, IDOK));
    HeadlessClick(p.x, p.y);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);  // the window is gone, the object stays
  EXPECT_EQ(shownCount, "7");
  EXPECT_EQ(shownLength, "12.5");
  EXPECT_EQ(shownName, "初始");
  EXPECT_EQ(dlg.m_count, 12);
  EXPECT_DOUBLE_EQ(dlg.m_length, 0.1);
  EXPECT_EQ(dlg.m_name, CString("新名字"));
  // One load and one save: OK must not exchange twice, and cancel must not appear.
  EXPECT_EQ(dlg.calls, std::vector<std::string>({"init", "load", "save"}));
  EXPECT_TRUE(dlg.m_fontSeen);  // OnSetFont saw the template font
  EXPECT_EQ(recorder->Count(), 0u);
}

TEST_F(CDialogTest, OKWithABadValueStaysOpenWithTheMessageAndFocusOnTheField) {
  std::vector<BYTE> t = ValuesTemplate();
  CValuesDialog dlg;
  dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd);
  bool stillOpen = false;
  bool focusOnField = false;
  // 17 lies just above the permitted range of 1 to 16. SendMessageA returns after OnOK has
  // finished, so the refusal is complete when this callback ends.
  HeadlessOnIdle([&](int) {
    SetWindowTextA(GetDlgItem(dlg.GetSafeHwnd(), kIdEdit), "17");
    SendMessageA(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  // A second callback, so that the loop has a chance to close the dialog if OK had wrongly been
  // accepted. Escape then ends it, and cancelling does not check the fields.
  HeadlessOnIdle([&](int) {
    stillOpen = IsWindowVisible(dlg.GetSafeHwnd());
    focusOnField = GetFocus() == GetDlgItem(dlg.GetSafeHwnd(), kIdEdit);
    HeadlessKeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(recorder->Count(), 1u);
  EXPECT_EQ(recorder->Last().text, "请输入一个在 1 和 16 之间的整数。");
  EXPECT_EQ(recorder->Last().type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
  EXPECT_TRUE(focusOnField);
  EXPECT_EQ(dlg.m_count, 17);  // exchanged before its check refused it
  EXPECT_EQ(dlg.calls.back(), "cancel");
}

TEST_F(CDialogTest, EnterAndEscapeReachOnOKAndOnCancelThroughPreTranslateMessage) {
  std::vector<BYTE> t = ValuesTemplate();
  // Enter goes through the saving exchange as well and succeeds because the initial count of 7 is
  // within 1 to 16.
  for (UINT key : {(UINT)VK_RETURN, (UINT)VK_ESCAPE}) {
    CValuesDialog dlg;
    dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd);
    HeadlessOnIdle([&](int) { HeadlessKeyPress(key); });
    EXPECT_EQ(dlg.DoModal(), key == VK_RETURN ? IDOK : IDCANCEL);
  }
}

TEST_F(CDialogTest, ModalDialogIsCentredOverItsOwnerUnlessItPlacedItself) {
  std::vector<BYTE> t = ValuesTemplate();
  struct CPlaced : CValuesDialog {
    bool place = false;
    BOOL OnInitDialog() override {
      // Moves the window away from where it was created before the dialog is shown. DoModal has to
      // notice this and leave out its own centring.
      if (place) SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return CValuesDialog::OnInitDialog();
    }
  };
  for (bool place : {false, true}) {
    CPlaced dlg;
    dlg.place = place;
    dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd);
    // Filled in the callback, since the dialog's rectangle cannot be asked for once DoModal has
    // returned.
    RECT rd{}, ro{};
    HeadlessOnIdle([&](int) {
      GetWindowRect(dlg.GetSafeHwnd(), &rd);
      HeadlessKeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    GetWindowRect(owner, &ro);
    if (place) {
      EXPECT_EQ(rd.left, 5);
      EXPECT_EQ(rd.top, 6);
    } else {
      EXPECT_NEAR((rd.left + rd.right) / 2, (ro.left + ro.right) / 2, 1);
      EXPECT_NEAR((rd.top + rd.bottom) / 2, (ro.top + ro.bottom) / 2, 1);
    }
  }
}

// No template is registered under 4711, and the second dialog has neither a template nor an id.
// Both fail with -1, and the owner must not stay disabled after the failure.
TEST_F(CDialogTest, MissingTemplateMakesDoModalFail) {
  CDialog byId(4711, &ownerWnd);
  EXPECT_EQ(byId.DoModal(), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
  CDialog empty;
  EXPECT_EQ(empty.DoModal(), -1);
}

TEST_F(CDialogTest, ModelessDialogAndItsHelpers) {
  std::vector<BYTE> t = ValuesTemplate(WS_VISIBLE);
  CValuesDialog dlg;
  // Dialog init data fills the combo box before OnInitDialog's exchange.
  std::vector<BYTE> init;
  auto word = [&](WORD v) { init.push_back((BYTE)v), init.push_back((BYTE)(v >> 8)); };
  // In GBK the two characters take four bytes, and the NUL makes it 5. The high word of the length
  // is 0.
  word(kIdCombo), word(DLGINIT_CB_ADDSTRING), word(5), word(0);
  for (char c : std::string("一二")) init.push_back((BYTE)c);
  init.push_back(0);
  word(0);
  // No size is passed for the initialisation data, so the zero word at its end is what stops the
  // reading.
  ASSERT_TRUE(dlg.CreateIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd, init.data()));
  HWND h = dlg.GetSafeHwnd();
  ASSERT_TRUE(h);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), &dlg);
  EXPECT_EQ(ListOf(GetDlgItem(h, kIdCombo))->items, std::vector<std::string>({"一二"}));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kIdEdit));
  dlg.NextDlgCtrl();
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kIdOther + 10));
  dlg.PrevDlgCtrl();
  EXPECT_EQ(GetFocus(), GetDlgItem(h, kIdEdit));
  // A temporary wrapper around a button that belongs to the dialog. It is detached again below, so
  // that its destruction leaves the button alone.
  CWnd cancel;
  cancel.Attach(GetDlgItem(h, IDCANCEL));
  dlg.GotoDlgCtrl(&cancel);
  EXPECT_EQ(GetFocus(), cancel.GetSafeHwnd());
  cancel.Detach();
  dlg.SetDefID(IDCANCEL);
  EXPECT_EQ(LOWORD(dlg.GetDefID()), IDCANCEL);
  RECT r{0, 0, 4, 8};
  dlg.MapDialogRect(&r);
  SIZE u = AfxGetDialogBaseUnits(h);
  EXPECT_EQ(r.right, u.cx);
  EXPECT_EQ(r.bottom, u.cy);
  // A command nobody handles is not an error.
  EXPECT_EQ(SendMessageA(h, WM_COMMAND, MAKEWPARAM(999, 0), 0), 0);
  dlg.DestroyWindow();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// Ends the dialog before its loop has started. No idle callback is queued, so entering the loop
// anyway would give -1 instead of 42.
TEST_F(CDialogTest, EndDialogDuringInitDialogEndsTheModalRunAtOnce) {
  struct CQuick : CValuesDialog {
    BOOL OnInitDialog() override {
      CValuesDialog::OnInitDialog();
      EndDialog(42);
      return TRUE;
    }
  } dlg;
  std::vector<BYTE> t = ValuesTemplate();
  dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd);
  EXPECT_EQ(dlg.DoModal(), 42);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(HeadlessPendingIdleCallbacks(), 0);
}

// A dialog asked for a window that a modal window of its own holds disabled (a page of a
// property sheet opening a dialog for the main window) belongs to that modal window: it stands
// above it, the modal window takes no input while it is open and gets it back afterwards, and
// the window it was asked for stays held. It was owned by the held window, beneath the modal
// window that still took clicks. The modal window is found also while a window outside them is
// active, passing over a palette of the held window that stands above it.
TEST_F(CDialogTest, DialogForAWindowThatAModalWindowHoldsBelongsToThatModalWindow) {
  for (bool bElsewhere : {false, true}) {
    SCOPED_TRACE(bElsewhere ? "another window active" : "the modal window active");
    std::vector<BYTE> holderTemplate = ValuesTemplate();
    // Plays the part of a running modal dialog. It is created modeless, and its owner is disabled
    // by hand, which leaves the test free to open the real modal dialog in the same function.
    HWND holder = CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)holderTemplate.data(), owner, nullptr, 0);
    ASSERT_TRUE(holder);
    ShowWindow(holder, SW_SHOW);
    EnableWindow(owner, FALSE);
    HWND palette = nullptr, other = nullptr;
    if (bElsewhere) {
      // Created after the holder and owned by the same disabled window, so it is a false
      // candidate: looking for the topmost window owned by the held one would find it first.
      palette = CreateWindowExA(0, "DlgTestOwner", "", WS_POPUP | WS_VISIBLE, 60, 60, 50, 50, owner, nullptr, nullptr,
                                nullptr);
      other = CreateWindowExA(0, "DlgTestOwner", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 50, 200, 200, nullptr,
                              nullptr, nullptr, nullptr);
      SetActiveWindow(other);
    }
    HeadlessRunUntilIdle();
    std::vector<BYTE> t = ValuesTemplate();
    CValuesDialog dlg;
    dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd);
    HWND dlgOwner = nullptr;
    // This and the flag below start with the opposite of what is expected, so a callback that
    // never ran makes the test fail.
    BOOL holderEnabled = TRUE;
    bool above = false;
    HeadlessOnIdle([&](int) {
      const HWND h = dlg.GetSafeHwnd();
      dlgOwner = GetWindow(h, GW_OWNER);
      holderEnabled = IsWindowEnabled(holder);
      // Walks down the stacking order from the top and stops at the holder, so the flag is set
      // only if the dialog is met before it.
      for (HWND w = GetTopWindow(nullptr); w && w != holder; w = GetWindow(w, GW_HWNDNEXT)) above = above || w == h;
      HeadlessKeyPress(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlgOwner, holder);
    EXPECT_FALSE(holderEnabled);
    EXPECT_TRUE(above);
    EXPECT_TRUE(IsWindowEnabled(holder));
    // The owner was disabled before DoModal, so ending the dialog must not enable it. The test
    // does that itself at the end of the pass.
    EXPECT_FALSE(IsWindowEnabled(owner));
    if (other) DestroyWindow(other);
    if (palette) DestroyWindow(palette);
    DestroyWindow(holder);
    EnableWindow(owner, TRUE);
    HeadlessRunUntilIdle();
  }
}

// While a modal dialog runs, no other window of the program takes input: besides its owner, a
// floating palette of the owner (a popup it owns) and another frame are disabled, and all get
// their input back when it ends; a window that was disabled before stays so. The palette took
// clicks during the dialog and ran commands on the document under it.
TEST_F(CDialogTest, ModalDialogDisablesEveryOtherWindowOfTheProgramWhileItRuns) {
  HWND palette = CreateWindowExA(WS_EX_TOOLWINDOW, "DlgTestOwner", "palette", WS_POPUP | WS_CAPTION | WS_VISIBLE, 60,
                                 60, 80, 80, owner, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExA(0, "DlgTestOwner", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 50, 200, 200, nullptr,
                               nullptr, nullptr, nullptr);
  HWND held = CreateWindowExA(0, "DlgTestOwner", "held", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 300, 200, 200, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_TRUE(palette && other && held);
  // Disabled before the dialog opens. The modal run has to remember which windows it disabled
  // itself, otherwise this one would wrongly be enabled at the end.
  EnableWindow(held, FALSE);
  HeadlessRunUntilIdle();
  std::vector<BYTE> t = ValuesTemplate();
  CValuesDialog dlg;
  dlg.InitModalIndirect((LPCDLGTEMPLATE)t.data(), &ownerWnd);
  // Each flag starts with the opposite of the expected value, so the checks cannot pass if the
  // callback was never called.
  BOOL ownerEnabled = TRUE, paletteEnabled = TRUE, otherEnabled = TRUE, dialogEnabled = FALSE;
  HeadlessOnIdle([&](int) {
    ownerEnabled = IsWindowEnabled(owner);
    paletteEnabled = IsWindowEnabled(palette);
    otherEnabled = IsWindowEnabled(other);
    dialogEnabled = IsWindowEnabled(dlg.GetSafeHwnd());
    HeadlessKeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_FALSE(paletteEnabled);
  EXPECT_FALSE(otherEnabled);
  EXPECT_TRUE(dialogEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(palette));
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowEnabled(held));
  DestroyWindow(held);
  DestroyWindow(other);
  DestroyWindow(palette);
  HeadlessRunUntilIdle();
}

TEST_F(CDialogTest, TemplateAndInitDataComeFromTheResources) {
  constexpr WORD kDialogId = 31001;
  // Static, because the registered entries point into these vectors rather than holding the bytes
  // themselves.
  static std::vector<BYTE> tmpl = ValuesTemplate();
  static std::vector<BYTE> init;
  // A static vector keeps its contents when the test is run again in the same process, and the
  // records would pile up.
  init.clear();
  auto word = [&](WORD v) { init.push_back((BYTE)v), init.push_back((BYTE)(v >> 8)); };
  for (const char* s : {"甲", "乙"}) {
    // One GBK character is two bytes, and with the NUL the length is 3; the loop below copies the
    // terminator along with the text.
    word(kIdCombo), word(DLGINIT_CB_ADDSTRING), word(3), word(0);
    for (int i = 0; i < 3; i++) init.push_back((BYTE)s[i]);
  }
  word(0);
  static ResourceEntry entries[2];
  // Both entries have the same id and differ in type. This is how the initialisation data is found
  // for a dialog that is known just by its template name.
  entries[0] = {5 /* RT_DIALOG */, nullptr, kDialogId, nullptr, tmpl.data(), (DWORD)tmpl.size()};
  entries[1] = {240 /* RT_DLGINIT */, nullptr, kDialogId, nullptr, init.data(), (DWORD)init.size()};
  AfxRegisterResources(entries, 2);

  CValuesDialog dlg;
  // Sets by hand what the constructor with an id and a parent would set, so the default
  // constructor is covered as well.
  dlg.m_pParentWnd = &ownerWnd;
  dlg.m_lpszTemplateName = MAKEINTRESOURCE(kDialogId);
  std::vector<std::string> items;
  HeadlessOnIdle([&](int) {
    items = ListOf(GetDlgItem(dlg.GetSafeHwnd(), kIdCombo))->items;
    HeadlessKeyPress(VK_RETURN);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(items, std::vector<std::string>({"甲", "乙"}));
  EXPECT_EQ(CDialog(kDialogId).m_nIDHelp, kDialogId);

  // The plain dialog-box call finds the same template by id and by "#id".
  g_log = Log{};
  HeadlessOnIdle([&](int) { HeadlessKeyPress(VK_ESCAPE); });
  EXPECT_EQ(DialogBoxParamA(nullptr, "#31001", owner, TestDlgProc, 0), IDCANCEL);
  HWND modeless = CreateDialogParamA(nullptr, MAKEINTRESOURCE(kDialogId), owner, TestDlgProc, 0);
  EXPECT_TRUE(modeless);
  DestroyWindow(modeless);
  // There is no template with this id, so the plain call fails with -1 like DoModal does.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCE(4712), owner, TestDlgProc, 0), -1);
  // Takes the entries out again, so that later tests do not find the template.
  AfxUnregisterResources(entries);
}

}  // namespace dialog_test
