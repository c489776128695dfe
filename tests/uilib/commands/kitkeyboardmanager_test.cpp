// Shortcut texts, key questions and the accelerator tables of templates and the main frame
// in the registry.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitkeyhelper.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/toolbar_fixture.h"

namespace kitkeyboardmanager_test {

namespace {

// Checks how an accelerator entry becomes text, how keys are classified, and how accelerator
// tables travel between a template or frame, the manager and the registry. The fixture sets up a
// template on table 111 and a main frame on table 110. Its tests swap tables through the manager
// and read them back with the Win32 copy call. Save, reset and load handle the template and the
// frame in one call, so the round-trip test compares both after each step.
constexpr const char* kSection = "Software\\TaverixTest\\Layout\\";
constexpr UINT kIdMainFrame = 110;  // accelerator resources of the program
constexpr UINT kIdDocType = 111;

// Builds one ACCEL per row and compares the whole string. Modifiers come out in the order Ctrl,
// Shift, Alt, and FNOINVERT adds nothing. Key 27 without FVIRTKEY is a control character, so only
// the modifiers and their trailing plus remain.
TEST(KitKeyHelper, ShortcutTexts) {
  ::HeadlessInit();
  struct Case {
    BYTE fVirt;
    WORD key;
    const char* text;
  };
  const Case cases[] = {
      {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, "Ctrl+Shift+F5"},
      {FVIRTKEY | FALT | FSHIFT | FCONTROL, VK_PRIOR, "Ctrl+Shift+Alt+Page up"},
      {FVIRTKEY | FALT | FCONTROL | FNOINVERT, 'K', "Ctrl+Alt+K"},
      {FVIRTKEY | FALT, VK_HOME, "Alt+Home"},  // an extended key, not keypad 7
      {FVIRTKEY, VK_NUMPAD7, "Num 7"},
      {FVIRTKEY | FCONTROL, VK_RETURN, "Ctrl+Enter"},
      {FVIRTKEY | FSHIFT, VK_DELETE, "Shift+Delete"},
      {FVIRTKEY, VK_CAPITAL, "Caps lock"},
      {FVIRTKEY, VK_PAUSE, "Pause"},
      {FCONTROL, 'a', "Ctrl+a"},
      {0, '?', "?"},
      {FSHIFT | FCONTROL, 27, "Ctrl+Shift+"},
  };
  for (const Case& c : cases) {
    ACCEL accel{c.fVirt, c.key, 100};
    // Starting from a non-empty string shows that ToText replaces the text and does not append to
    // it.
    CString str = "old";
    CKitKeyHelper(&accel).ToText(str);
    EXPECT_EQ(str, CString(c.text)) << c.text;
  }
  CString str = "old";
  // A helper without an accelerator also clears the string, so the previous text does not survive.
  CKitKeyHelper().ToText(str);
  EXPECT_TRUE(str.IsEmpty());
}

TEST(KitKeyboardManager, KeyCharacters) {
  ::HeadlessInit();
  BYTE state[256];
  ASSERT_TRUE(::GetKeyboardState(state));
  BYTE saved[256];
  // The state is put back at the end; otherwise the Num Lock change below would carry over into
  // later tests in the process.
  memcpy(saved, state, sizeof(state));
  state[VK_NUMLOCK] |= 0x01;  // the keypad gives digits
  ::SetKeyboardState(state);
  EXPECT_EQ(CKitKeyboardManager::TranslateCharToUpper(VK_NUMPAD5), (UINT)'5');
  EXPECT_EQ(CKitKeyboardManager::TranslateCharToUpper('K'), (UINT)'K');
  EXPECT_EQ(CKitKeyboardManager::TranslateCharToUpper('1'), (UINT)'1');
  // VK_OEM_PLUS comes back as its own key code, not as a character. So does 0x1234, which lies
  // outside the one-byte range of virtual keys.
  EXPECT_EQ(CKitKeyboardManager::TranslateCharToUpper(VK_OEM_PLUS), (UINT)VK_OEM_PLUS);
  EXPECT_EQ(CKitKeyboardManager::TranslateCharToUpper(0x1234), 0x1234u);
  EXPECT_TRUE(CKitKeyboardManager::IsKeyPrintable('A'));
  EXPECT_TRUE(CKitKeyboardManager::IsKeyPrintable(VK_OEM_COMMA));
  EXPECT_FALSE(CKitKeyboardManager::IsKeyPrintable(VK_F5));
  ::SetKeyboardState(saved);
}

// An application with one multi-document template (table 111) and a main frame (table 110)
// that is one of the library's frames.
class KitKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pTemplate = new CMultiDocTemplate(kIdDocType, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CMDIChildWnd),
                                      RUNTIME_CLASS(CView));
    app.AddDocTemplate(pTemplate);
    ASSERT_NE(pTemplate->m_hAccelTable, nullptr);
    frame.m_hAccelTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(kIdMainFrame));
    frame.m_bOwnAccelTable = TRUE;
    ASSERT_NE(frame.m_hAccelTable, nullptr);
    app.m_pMainWnd = &frame;
    // The same id as the table loaded above, so that after a reset the frame can be compared with
    // the entries it started with.
    frame.GetFrameImpl().m_nIDDefaultResource = kIdMainFrame;
  }
  // Destroys whichever table the frame holds by now, which may be one the test installed, or none.
  // The handle and the application's main window pointer are then cleared, because the members are
  // destroyed after this and must not find stale values.
  void TearDown() override {
    if (frame.m_hAccelTable) ::DestroyAcceleratorTable(frame.m_hAccelTable);
    frame.m_hAccelTable = nullptr;
    app.m_pMainWnd = nullptr;
    tbtest::ToolbarTest::ResetLibraryState();
  }

  // The first call, without a buffer, only returns the number of entries; the second copies them.
  // A null handle gives no entries and therefore an empty vector.
  static std::vector<ACCEL> Entries(HACCEL h) {
    int n = ::CopyAcceleratorTableA(h, nullptr, 0);
    std::vector<ACCEL> v((size_t)(n > 0 ? n : 0));
    if (n > 0) ::CopyAcceleratorTableA(h, v.data(), n);
    return v;
  }
  // Compares field by field and in order. ACCEL has a padding byte after fVirt, so a memcmp could
  // report a difference between equal entries.
  static bool Same(const std::vector<ACCEL>& a, const std::vector<ACCEL>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
      if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd) return false;
    return true;
  }
  // For number 111 this looks for the key ZADKeyboard-111 under the section. The registry object
  // is read-only, so the question cannot create the key.
  static bool KeyExists(int nNumber) {
    CKitRegistryPtr reg;
    CString str;
    str.Format("%sZADKeyboard-%d", kSection, nNumber);
    return reg.Create(FALSE, TRUE).VerifyKey(str);
  }

  // Members are destroyed in reverse order: the manager first, then the frame and the application,
  // and the registry store last.
  bartest::TempStore store;
  CWinApp app{"TaverixKeyboardTest"};
  CMultiDocTemplate* pTemplate = nullptr;
  CKitMDIFrameWnd frame;
  CKitKeyboardManager manager;
};

TEST_F(KitKeyboardTest, PublishesItself) {
  EXPECT_EQ(g_pKeyboardManager, &manager);
  EXPECT_NE(g_KitLibraryHooks.pfnCleanUpKeyboardManager, nullptr);
  {
    CKitKeyboardManager* p = new CKitKeyboardManager;
    // The newest manager takes over the global pointer from the fixture's manager.
    EXPECT_EQ(g_pKeyboardManager, p);
    delete p;
  }
  // Deleting the newest manager clears the pointer; it does not go back to the fixture's manager,
  // although that one still exists.
  EXPECT_EQ(g_pKeyboardManager, nullptr);
}

// Replaces both tables, saves them, resets to the resource tables, and loads the saved ones again.
// The reset in between matters: without it the last comparison would pass even if LoadState did
// nothing.
TEST_F(KitKeyboardTest, TablesRoundTripAndResetToResources) {
  const std::vector<ACCEL> resourceDoc = Entries(pTemplate->m_hAccelTable);
  const std::vector<ACCEL> resourceFrame = Entries(frame.m_hAccelTable);
  ACCEL docEntries[] = {{FVIRTKEY | FCONTROL, 'Q', 300}, {FVIRTKEY | FALT | FNOINVERT, VK_F7, 301}};
  ACCEL frameEntries[] = {{FVIRTKEY | FSHIFT, VK_F2, 400}};
  ASSERT_TRUE(manager.ReplaceAccelTable(pTemplate, docEntries, 2));
  ASSERT_TRUE(manager.ReplaceAccelTable(nullptr, frameEntries, 1, &frame));
  EXPECT_TRUE(manager.SaveState(kSection, &frame));
  // A template is stored under its resource id, the main frame under 0.
  EXPECT_TRUE(KeyExists((int)kIdDocType));
  EXPECT_TRUE(KeyExists(0));
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, TRUE).Open(CString(kSection) + "ZADKeyboard-111"));
    BYTE* p = nullptr;
    UINT n = 0;
    ASSERT_TRUE(reg->ReadBinary("Accelerators", p, n));
    // Six bytes per entry: flags, a zero, then key and command as 16-bit values, low byte first.
    // Command 300 is stored as 44, 1 because 44 + 1 * 256 = 300.
    const BYTE expected[] = {FVIRTKEY | FCONTROL, 0, 'Q', 0, 44, 1, FVIRTKEY | FALT | FNOINVERT, 0, VK_F7, 0, 45, 1};
    ASSERT_EQ(n, sizeof(expected));
    EXPECT_EQ(memcmp(p, expected, n), 0);
    delete[] p;
  }

  manager.ResetAllAccelTables();
  EXPECT_TRUE(Same(Entries(pTemplate->m_hAccelTable), resourceDoc));
  EXPECT_TRUE(Same(Entries(frame.m_hAccelTable), resourceFrame));

  RegReloadStoreForTesting();
  EXPECT_TRUE(manager.LoadState(kSection, &frame));
  EXPECT_TRUE(Same(Entries(pTemplate->m_hAccelTable), std::vector<ACCEL>(docEntries, docEntries + 2)));
  EXPECT_TRUE(Same(Entries(frame.m_hAccelTable), std::vector<ACCEL>(frameEntries, frameEntries + 1)));
}

TEST_F(KitKeyboardTest, ResetLeavesAFrameThatIsNotTheLibrarys) {
  CFrameWnd plain;
  plain.m_hAccelTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(kIdMainFrame));
  plain.m_bOwnAccelTable = TRUE;
  app.m_pMainWnd = &plain;
  ACCEL frameEntries[] = {{FVIRTKEY | FSHIFT, VK_F2, 400}};
  // No frame is passed here, so the table goes to the application's main window, which is the
  // plain frame.
  ASSERT_TRUE(manager.ReplaceAccelTable(nullptr, frameEntries, 1));
  manager.ResetAllAccelTables();
  EXPECT_TRUE(Same(Entries(plain.m_hAccelTable), std::vector<ACCEL>(frameEntries, frameEntries + 1)));
  ::DestroyAcceleratorTable(plain.m_hAccelTable);
  plain.m_hAccelTable = nullptr;
  // The local frame is about to go out of scope, so the application must stop pointing at it.
  app.m_pMainWnd = &frame;
}

TEST_F(KitKeyboardTest, FrameWithoutTableWritesNothingForIt) {
  ::DestroyAcceleratorTable(frame.m_hAccelTable);
  frame.m_hAccelTable = nullptr;
  EXPECT_TRUE(manager.SaveState(kSection, &frame));
  EXPECT_TRUE(KeyExists((int)kIdDocType));
  // Save succeeds although the frame had nothing to store, and it leaves no empty key 0 behind.
  EXPECT_FALSE(KeyExists(0));
  // Installing for a target without a table installs and destroys nothing.
  HACCEL h = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(kIdMainFrame));
  EXPECT_FALSE(manager.InstallAccelTable(nullptr, h, &frame));
  EXPECT_EQ(frame.m_hAccelTable, nullptr);
  // A live entry count proves that the refused handle was not destroyed. It still belongs to the
  // caller, who frees it next.
  EXPECT_GT(::CopyAcceleratorTableA(h, nullptr, 0), 0);
  ::DestroyAcceleratorTable(h);
  ACCEL entry{FVIRTKEY, VK_F3, 1};
  EXPECT_FALSE(manager.ReplaceAccelTable(nullptr, &entry, 1, &frame));
  EXPECT_EQ(frame.m_hAccelTable, nullptr);
}

TEST_F(KitKeyboardTest, LoadedTablesDropLockedCommandsAndTrailingBytes) {
  // A command that may not appear on a toolbar may not keep a shortcut of the user's either.
  CList<UINT, UINT> locked;
  locked.AddTail(501);
  CKitToolBar::SetNonPermittedCommands(locked);
  // Fifteen bytes hold two whole entries of six and three left over. The commands are low byte
  // first: 0xF4, 1 is 244 + 256 = 500.
  const BYTE stored[] = {FVIRTKEY | FCONTROL, 0, 'A', 0, 0xF4, 1,  // command 500
                         FVIRTKEY, 0, VK_F9, 0, 0xF5, 1,           // command 501: locked
                         FVIRTKEY, 0, VK_F3};                      // half an entry
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(CString(kSection) + "ZADKeyboard-0"));
    ASSERT_TRUE(reg->WriteBinary("Accelerators", stored, sizeof(stored)));
  }
  HACCEL h = nullptr;
  ASSERT_TRUE(manager.LoadAccelTable(kSection, 0, h));
  std::vector<ACCEL> entries = Entries(h);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].cmd, 500);
  EXPECT_EQ(entries[1].key, VK_F9);
  EXPECT_EQ(entries[1].cmd, 0);  // the entry stays, without its command
  ::DestroyAcceleratorTable(h);

  // Nothing whole to build a table from: the resource table stays.
  const BYTE tooShort[] = {FVIRTKEY, 0, VK_F3, 0, 1};
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(CString(kSection) + "ZADKeyboard-0"));
    ASSERT_TRUE(reg->WriteBinary("Accelerators", tooShort, sizeof(tooShort)));
  }
  const std::vector<ACCEL> before = Entries(frame.m_hAccelTable);
  // Loading still reports success, although the five stored bytes are less than one entry and this
  // test wrote no key for the template.
  EXPECT_TRUE(manager.LoadState(kSection, &frame));
  EXPECT_TRUE(Same(Entries(frame.m_hAccelTable), before));
}

TEST_F(KitKeyboardTest, KeyQuestionsAskTheFramesCurrentTable) {
  // Command 700 has two entries, Ctrl+S and F12, to show which one the text lookup picks.
  ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 700}, {FVIRTKEY | FSHIFT | FCONTROL, VK_F12, 701},
                     {FVIRTKEY, VK_F12, 700}};
  ASSERT_TRUE(manager.ReplaceAccelTable(nullptr, entries, 3, &frame));
  CString str;
  EXPECT_TRUE(CKitKeyboardManager::FindDefaultAccelerator(700, str, &frame, TRUE));
  EXPECT_EQ(str, CString("Ctrl+S"));  // the first shortcut only
  EXPECT_TRUE(CKitKeyboardManager::FindDefaultAccelerator(701, str, &frame, FALSE));
  EXPECT_EQ(str, CString("Ctrl+Shift+F12"));
  EXPECT_FALSE(CKitKeyboardManager::FindDefaultAccelerator(999, str, &frame, TRUE));
  // A failed lookup empties the string, which still held the text for command 701.
  EXPECT_TRUE(str.IsEmpty());
  EXPECT_FALSE(CKitKeyboardManager::FindDefaultAccelerator(700, str, nullptr, TRUE));

  EXPECT_TRUE(CKitKeyboardManager::IsAcceleratorKey('S', FVIRTKEY | FCONTROL, &frame, TRUE));
  // The modifiers must match exactly: an additional Shift makes it a different shortcut.
  EXPECT_FALSE(CKitKeyboardManager::IsAcceleratorKey('S', FVIRTKEY | FCONTROL | FSHIFT, &frame, TRUE));
  EXPECT_FALSE(CKitKeyboardManager::IsAcceleratorKey('S', FVIRTKEY | FCONTROL, nullptr, TRUE));

  // A newly installed table answers at once, even through a cache filled from the old one.
  ACCEL other[] = {{FVIRTKEY | FALT, 'S', 702}};
  ASSERT_TRUE(manager.ReplaceAccelTable(nullptr, other, 1, &frame));
  // Ctrl+S was answered with yes a few lines above. If replacing the table did not invalidate the
  // cached entries, it would still be found here.
  EXPECT_FALSE(CKitKeyboardManager::IsAcceleratorKey('S', FVIRTKEY | FCONTROL, &frame, TRUE));
  EXPECT_TRUE(CKitKeyboardManager::IsAcceleratorKey('S', FVIRTKEY | FALT, &frame, TRUE));
}

}  // namespace

}  // namespace kitkeyboardmanager_test
