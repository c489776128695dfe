// The programs' one-time set-up: the engine's process-wide data and the UI library's
// settings.
#include <gtest/gtest.h>

#include "editor/startup.h"
#include "engine/setup.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/controls/kitfontcombo.h"

namespace startup_test {

namespace {

TEST(ProgramStartup, InitProgramMakesTheEngineDataAndTheUiLibrarySettings) {
  InitProgram();

  // The engine's data.
  EXPECT_NE(g_cfExchangeFormat, 0u);
  ASSERT_NE(g_StandardPalette.GetSafeHandle(), nullptr);
  EXPECT_EQ(g_szVersionText, CString("1.4.5092"));
  // The VS2005 look (linked into the programs).
  ASSERT_NE(CRuntimeClass::FromName("CKitVisualManagerVS2005"), nullptr);
  ASSERT_NE(CKitVisualManager::GetDefaultManagerClass(), nullptr);
  EXPECT_STREQ(CKitVisualManager::GetDefaultManagerClass()->m_lpszClassName, "CKitVisualManagerVS2005");
  // Control switches.
  EXPECT_TRUE(CKitButton::GetThemeFlag());
  EXPECT_TRUE(g_bFontComboOwnFaces);
  // Colour names.
  CString strName;
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(255, 0, 0), strName));
  EXPECT_EQ(strName, CString("红色"));
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(255, 104, 32), strName));
  EXPECT_EQ(strName, CString("橙色"));
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(255, 255, 255), strName));
  EXPECT_EQ(strName, CString("白色"));
  for (int i = 0; i < STANDARD_COLOR_COUNT; ++i) {
    ASSERT_TRUE(CKitColorNames::GetColorName(g_StandardColors[i].crColor, strName)) << i;
    EXPECT_EQ(strName, CString(g_StandardColors[i].pszName)) << i;
  }
}

}  // namespace

}  // namespace startup_test
