// User tools: command ids, deletion with the toolbars' buttons, order, icons, launching and
// the "Tools" value.
#include <gtest/gtest.h>

#include <unistd.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "platform/core/registry.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/frames/bar_fixture.h"
#include "uilib/toolbars/toolbar/toolbar_fixture.h"

namespace kitusertools_test {

namespace {

// Drives a tools manager through two fixtures: one with a temporary registry store for the tool
// list itself, and one with live toolbars whose layout calls are counted. Both managers hand out
// command ids from kFirst to kLast inclusive, 14911 to 14920, so ten tools fill the range. Tests
// add tools through the manager, change them directly and read the result back from the list, the
// toolbars, the shared icon or a second manager that loads what the first one saved.
constexpr const char* kSection = "Software\\TaverixTest\\Layout\\";
constexpr UINT kToolsCommand = 20200;
constexpr UINT kFirst = 14911;
constexpr UINT kLast = 14920;

// The store is declared before the manager, so it is built first and destroyed last; the manager
// never outlives the registry it works on.
class KitUserToolsTest : public ::testing::Test {
 protected:
  // Index i counts in list order, not id order, and must name an existing tool, because the
  // position from FindIndex is used unchecked.
  static CKitUserTool* At(CKitUserToolsManager& m, int i) {
    return static_cast<CKitUserTool*>(m.GetUserTools().GetAt(m.GetUserTools().FindIndex(i)));
  }

  bartest::TempStore store;
  CKitUserToolsManager manager{kToolsCommand, kFirst, kLast, RUNTIME_CLASS(CKitUserTool)};
};

TEST_F(KitUserToolsTest, TenToolsAndTheLowestFreeId) {
  EXPECT_EQ(g_pUserToolsManager, &manager);
  EXPECT_EQ(manager.GetDefExt(), CString("*.exe"));
  EXPECT_EQ(manager.GetFilter().Left(18), CString("Executable (*.exe)"));
  for (UINT i = 0; i < 10; i++) {
    CKitUserTool* pTool = manager.AddNewTool();
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->GetCommandId(), kFirst + i);
  }
  EXPECT_EQ(manager.AddNewTool(), nullptr);
  CKitUserTool* pThird = manager.ToolForCommand(14913);
  ASSERT_NE(pThird, nullptr);
  // Frees an id in the middle of the full range: the next new tool must take 14913 again rather
  // than go past 14920.
  EXPECT_TRUE(manager.DeleteTool(pThird));
  EXPECT_EQ(manager.ToolForCommand(14913), nullptr);
  CKitUserTool* pNew = manager.AddNewTool();
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->GetCommandId(), 14913u);
  EXPECT_EQ(manager.ToolForCommand(kToolsCommand), nullptr);
  CKitUserTool stranger;
  // A tool missing from the manager's list is refused. This one lives on the stack, so the manager
  // must not try to free it.
  EXPECT_FALSE(manager.DeleteTool(&stranger));
}

// The toolbars' layouts after a change of their buttons, counted on the way to the toolbar.
KitToolbarServices g_real;
// Reading a toolbar that was never laid out through operator[] inserts and returns 0, which the
// test of the untouched bar relies on.
std::map<CKitToolBar*, int> g_layouts;

class UserToolsOnToolbars : public tbtest::ToolbarTest {
 protected:
  void SetUp() override {
    tbtest::ToolbarTest::SetUp();
    // The table is saved after the base SetUp and put back before the base TearDown, so the base
    // class finds its own services again. The replacement captures nothing and reaches the real
    // function through this global.
    g_real = g_KitToolbarServices;
    g_layouts.clear();
    g_KitToolbarServices.pfnAdjustLayout = [](CKitToolBar* p) {
      ++g_layouts[p];
      g_real.pfnAdjustLayout(p);
    };
  }
  void TearDown() override {
    g_KitToolbarServices = g_real;
    tbtest::ToolbarTest::TearDown();
  }
  CKitToolBar& Bar(std::initializer_list<UINT> ids) {
    CKitToolBar& bar = NewBar();
    for (UINT id : ids) bar.InsertButton(tbtest::Button(id));
    return bar;
  }
  // Built before SetUp and destroyed after TearDown, so its constructor and destructor run without
  // the counting hook.
  CKitUserToolsManager manager{kToolsCommand, kFirst, kLast, RUNTIME_CLASS(CKitUserTool)};
};

TEST_F(UserToolsOnToolbars, DeletingAToolRemovesItsButtonsFromEveryToolbar) {
  CKitUserTool* pA = manager.AddNewTool();
  CKitUserTool* pB = manager.AddNewTool();
  ASSERT_TRUE(pA && pB);
  CKitToolBar& bar1 = Bar({100, kFirst, 101, kFirst});
  CKitToolBar& bar2 = Bar({kFirst + 1, 102});
  CKitToolBar& bar3 = Bar({kFirst});
  // Forgets layouts caused by filling the bars, so the counts below belong to DeleteTool alone.
  g_layouts.clear();
  EXPECT_TRUE(manager.DeleteTool(pA));
  EXPECT_EQ(Ids(bar1), (std::vector<int>{100, 101}));
  EXPECT_EQ(Ids(bar2), (std::vector<int>{(int)kFirst + 1, 102}));
  EXPECT_TRUE(Ids(bar3).empty());
  // Two buttons left this bar, yet it is laid out once: the layout follows the whole removal, not
  // each button.
  EXPECT_EQ(g_layouts[&bar1], 1);
  EXPECT_EQ(g_layouts[&bar2], 0);
  EXPECT_EQ(g_layouts[&bar3], 1);
}

TEST_F(KitUserToolsTest, MovingTools) {
  CKitUserTool* p1 = manager.AddNewTool();
  CKitUserTool* p2 = manager.AddNewTool();
  CKitUserTool* p3 = manager.AddNewTool();
  // The ends do not wrap around. From 1, 2, 3, moving the third earlier gives 1, 3, 2; moving the
  // first later then gives 3, 1, 2.
  EXPECT_FALSE(manager.MoveToolEarlier(p1));
  EXPECT_FALSE(manager.MoveToolLater(p3));
  EXPECT_TRUE(manager.MoveToolEarlier(p3));
  EXPECT_EQ(At(manager, 0), p1);
  EXPECT_EQ(At(manager, 1), p3);
  EXPECT_EQ(At(manager, 2), p2);
  EXPECT_TRUE(manager.MoveToolLater(p1));
  EXPECT_EQ(At(manager, 0), p3);
  EXPECT_EQ(At(manager, 1), p1);
}

TEST_F(KitUserToolsTest, IconsFollowTheCommand) {
  ::HeadlessInit();
  CKitUserTool* pTool = manager.AddNewTool();
  pTool->ChangeCommand("no-such-program-anywhere");
  HICON hDefault = pTool->GetDefaultToolIcon();
  ASSERT_NE(hDefault, nullptr);
  // A command that cannot be resolved falls back to the shared default icon, the very same handle
  // and not a copy.
  EXPECT_EQ(pTool->GetIcon(), hDefault);
  EXPECT_EQ(g_KitGlobalData.iconUserTool, hDefault);

  pTool->ChangeCommand("true");  // a bare name found on the search path
  HICON hProgram = pTool->GetIcon();
  ASSERT_NE(hProgram, nullptr);
  EXPECT_NE(hProgram, hDefault);
  pTool->ChangeCommand("true");  // the same text keeps the icon
  EXPECT_EQ(pTool->GetIcon(), hProgram);
  pTool->ChangeCommand("/bin/true");  // a path is used as it is
  EXPECT_NE(pTool->GetIcon(), nullptr);
  EXPECT_NE(pTool->GetIcon(), hDefault);
  pTool->ChangeCommand("/no/such/file");
  EXPECT_EQ(pTool->GetIcon(), hDefault);
  // The exception arrives as a CException pointer that the catcher must delete, so the block frees
  // it and throws an int for EXPECT_THROW to match.
  EXPECT_THROW(
      {
        try {
          pTool->ChangeCommand(nullptr);
        } catch (CException* e) {
          e->Delete();
          throw 1;
        }
      },
      int);
  // At this point the tool holds the shared default icon, so releasing must clear only the tool's
  // own handle; other tools may still use the icon.
  pTool->ReleaseIcon();
  EXPECT_EQ(pTool->GetIcon(), nullptr);
  EXPECT_EQ(g_KitGlobalData.iconUserTool, hDefault);  // the shared icon stays
}

TEST_F(KitUserToolsTest, LaunchStartsRealProgramsOnly) {
  CKitUserTool* pTool = manager.AddNewTool();
  EXPECT_FALSE(pTool->Launch());  // no command
  pTool->ChangeCommand("/bin/true");
  pTool->m_strArguments = "--ignored \"two words\"";
  pTool->m_strInitialDirectory = "/tmp";
  EXPECT_TRUE(pTool->Launch());
  EXPECT_TRUE(manager.InvokeTool(pTool->GetCommandId()));
  pTool->ChangeCommand("true");
  EXPECT_TRUE(pTool->Launch());
  pTool->ChangeCommand("/no/such/program");
  EXPECT_FALSE(pTool->Launch());
  // Only kFirst is in use, so the last id of the range has no tool to start.
  EXPECT_FALSE(manager.InvokeTool(kLast));
}

TEST_F(KitUserToolsTest, CopiesItsIconToTheClipboard) {
  ::HeadlessInit();
  CKitUserTool* pTool = manager.AddNewTool();
  pTool->ChangeCommand("/bin/true");
  ASSERT_TRUE(pTool->CopyIconAsBitmap());
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
}

TEST_F(KitUserToolsTest, ToolsRoundTripThroughTheRegistry) {
  CKitUserTool* p1 = manager.AddNewTool();
  CKitUserTool* p2 = manager.AddNewTool();
  p1->m_strLabel = "文本编辑";
  p1->ChangeCommand("/bin/true");
  p1->m_strArguments = "$(File)";
  p1->m_strInitialDirectory = "/tmp";
  p2->m_strLabel = "Second";
  // Makes list order differ from id order, so the load must keep both: "Second" comes first but
  // still has id 14912.
  manager.MoveToolEarlier(p2);
  ASSERT_TRUE(manager.SaveState(kSection));
  RegReloadStoreForTesting();

  CKitUserToolsManager loaded(kToolsCommand, kFirst, kLast, RUNTIME_CLASS(CKitUserTool));
  loaded.AddNewTool();  // deleted by the load
  ASSERT_TRUE(loaded.LoadState(kSection));
  ASSERT_EQ(loaded.GetUserTools().GetCount(), 2);
  CKitUserTool* q2 = At(loaded, 0);
  CKitUserTool* q1 = At(loaded, 1);
  EXPECT_EQ(q2->m_strLabel, CString("Second"));
  EXPECT_EQ(q2->GetCommandId(), kFirst + 1);
  EXPECT_EQ(q1->m_strLabel, CString("文本编辑"));
  EXPECT_EQ(q1->GetCommand(), CString("/bin/true"));
  EXPECT_EQ(q1->m_strArguments, CString("$(File)"));
  EXPECT_EQ(q1->m_strInitialDirectory, CString("/tmp"));
  EXPECT_NE(q1->GetIcon(), nullptr);
}

TEST_F(KitUserToolsTest, ListsTheRangeCouldNotHaveGivenAreRefused) {
  // Eleven tools, or tools with ids outside the range or used twice.
  for (int nCase = 0; nCase < 3; nCase++) {
    // This range has 21 ids, enough to save lists that the narrower manager must refuse. Case 0
    // stores 100 to 110, eleven tools for ten ids; case 1 stores 100 twice; case 2 stores 100 and
    // 101 for a range starting at 101.
    CKitUserToolsManager wide(kToolsCommand, 100, 120, RUNTIME_CLASS(CKitUserTool));
    int nTools = nCase == 0 ? 11 : 2;
    for (int i = 0; i < nTools; i++) wide.AddNewTool();
    if (nCase == 1) At(wide, 1)->ChangeCommand("x");
    CString section = CString(kSection) + (char)('0' + nCase) + "\\";
    ASSERT_TRUE(wide.SaveState(section));
    CKitUserToolsManager narrow(kToolsCommand, nCase == 2 ? 101 : 100, 109, RUNTIME_CLASS(CKitUserTool));
    if (nCase == 1) {
      // The same id twice: patch the second tool's id in the stored bytes.
      CKitRegistryPtr reg;
      ASSERT_TRUE(reg.Create(FALSE, FALSE).Open(section));
      BYTE* p = nullptr;
      UINT n = 0;
      ASSERT_TRUE(reg->ReadBinary("Tools", p, n));
      // Checks that the low byte of the second tool's id really sits four bytes from the end, so a
      // changed storage layout stops the test instead of patching another field.
      ASSERT_EQ(p[n - 4], 101);
      p[n - 4] = 100;
      reg->WriteBinary("Tools", p, n);
      delete[] p;
    }
    EXPECT_FALSE(narrow.LoadState(section)) << nCase;
    // One bad entry rejects the whole list: in case 2 tool 101 is within the range, yet it is not
    // kept either.
    EXPECT_TRUE(narrow.GetUserTools().IsEmpty());
  }
}

}  // namespace

}  // namespace kitusertools_test
