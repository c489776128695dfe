// The engine's one-time set-up and its process-wide data.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/setup.h"
#include "model/drawcontext.h"
#include "objects/formula/strokeoutlinefile.h"
#include "objects/table/exprhost.h"
#include "platform/core/time.h"
#include "platform/core/winfile.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/clipboard.h"

namespace setup_test {

namespace {

// The program names its folder from its module's path, as the window system does
// ("\...\"): the stroke outline file beside the program is found there, so that every
// character is drawn in its own strokes.
TEST(EngineSetup, TheStrokeOutlineFileIsFoundInTheFolderTheProgramNames) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(TAVERIX_TEST_OUTPUT).parent_path() / "strokeoutline.dat";
  ASSERT_TRUE(fs::exists(built));
  const fs::path folder = fs::path(TAVERIX_TEST_OUTPUT) / "setup-program-folder";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::create_symlink(built, folder / "strokeoutline.dat");
  AfxSetProgramFolderOverride(folder.string().c_str());
  InitEngineGlobals();
  const std::string strProgram = GetProgramDirectory();
  const BOOL bFound = CStrokeOutlineFile::Installed().HasCharacter(0xB0A1);  // 啊
  AfxSetProgramFolderOverride(nullptr);
  InitEngineGlobals();
  fs::remove_all(folder);
  EXPECT_EQ(strProgram.substr(0, 1), "\\");
  EXPECT_EQ(strProgram.substr(strProgram.size() - 1), "\\");
  EXPECT_TRUE(bFound);
}

TEST(EngineSetup, InitEngineGlobalsSetsEveryProcessWideValue) {
  SYSTEMTIME fixed = {};
  fixed.wYear = 2026;
  fixed.wMonth = 12;
  fixed.wDay = 12;
  fixed.wHour = 12;
  AfxSetFixedTimeForTesting(&fixed);
  InitEngineGlobals();
  SYSTEMTIME local = {};
  GetLocalTime(&local);
  AfxSetFixedTimeForTesting(nullptr);

  // 1. Clipboard format.
  EXPECT_NE(g_cfExchangeFormat, 0u);
  EXPECT_EQ(g_cfExchangeFormat, RegisterClipboardFormatA("Sorvanta Exchange Format"));
  char szName[64] = {};
  GetClipboardFormatNameA(g_cfExchangeFormat, szName, sizeof(szName));
  EXPECT_STREQ(szName, "Sorvanta Exchange Format");
  // 2. Today's date, which the expression language reads with the version.
  EXPECT_EQ(g_nTodayDate, local.wYear * 10000 + local.wMonth * 100 + local.wDay);
  ASSERT_NE(GetExprProgramInfo(), nullptr);
  EXPECT_EQ(GetExprProgramInfo()->GetTodayDate(), g_nTodayDate);
  EXPECT_EQ(GetExprProgramInfo()->GetProgramVersion(), 5450902);
  // 3. Palette.
  ASSERT_NE(g_StandardPalette.GetSafeHandle(), nullptr);
  EXPECT_EQ(g_StandardPalette.GetEntryCount(), 40);
  PALETTEENTRY entries[40] = {};
  ASSERT_EQ(g_StandardPalette.GetPaletteEntries(0, 40, entries), 40u);
  for (int i = 0; i < 40; ++i) {
    const COLORREF cr = g_StandardColors[i].crColor;
    EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), cr) << i;
    EXPECT_EQ(entries[i].peFlags, 0) << i;
  }
  // 4. Program folder: the module path cut after its last separator.
  char szModule[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, szModule, MAX_PATH);
  ASSERT_GT(g_strProgramDir.GetLength(), 0);
  const char cLast = g_strProgramDir[g_strProgramDir.GetLength() - 1];
  EXPECT_TRUE(cLast == '\\' || cLast == '/');
  EXPECT_EQ(std::strncmp(szModule, g_strProgramDir, g_strProgramDir.GetLength()), 0);
  EXPECT_EQ(std::strchr(szModule + g_strProgramDir.GetLength(), '\\'), nullptr);
  EXPECT_STREQ(GetProgramDirectory(), g_strProgramDir);
  // 5. Version text.
  EXPECT_EQ(g_szVersionText, CString("1.4.5092"));
  EXPECT_EQ(g_nProgramVersion, 5450902);

  // A second run keeps the one palette.
  const HGDIOBJ hPalette = g_StandardPalette.GetSafeHandle();
  InitStandardColors();
  EXPECT_EQ(g_StandardPalette.GetSafeHandle(), hPalette);
}

TEST(EngineSetup, StandardColorTable) {
  // Spot checks across the table: first, last and both columns of the printed order.
  const struct {
    int i;
    COLORREF cr;
    const char* pszName;
  } cases[] = {
      {0, RGB(0, 0, 0), "黑色"},         {7, RGB(40, 40, 40), "灰色-80%"},
      {19, RGB(60, 179, 113), "海绿"},   {20, RGB(51, 204, 204), "水绿"},
      {23, RGB(127, 127, 127), "灰色-40%"}, {33, RGB(255, 254, 153), "茶色"},
      {39, RGB(255, 255, 255), "白色"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(g_StandardColors[c.i].crColor, c.cr) << c.i;
    EXPECT_STREQ(g_StandardColors[c.i].pszName, c.pszName) << c.i;
  }
  // 40 distinct colours.
  for (int i = 0; i < STANDARD_COLOR_COUNT; ++i)
    for (int k = i + 1; k < STANDARD_COLOR_COUNT; ++k)
      EXPECT_NE(g_StandardColors[i].crColor, g_StandardColors[k].crColor) << i << " " << k;
}

TEST(EngineSetup, ProgramFolderRule) {
  const struct {
    const char* pszPath;
    const char* pszFolder;
  } cases[] = {
      {"C:\\Program Files\\taverix\\taverix.exe", "C:\\Program Files\\taverix\\"},
      {"/opt/taverix/bin/taverix", "/opt/taverix/bin/"},
      {"\\a/b\\c/d", "\\a/b\\"},  // the last backslash wins over a later slash
      {"taverix.exe", "taverix.exe"},
      // 0x95 0x5C is one double-byte character: its trail byte is no separator.
      {"\\a\\\x95\\b.exe", "\\a\\"},
      {"x\x95\\", "x\x95\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetFolderOfProgramPath(c.pszPath), CString(c.pszFolder)) << c.pszPath;
}

TEST(EngineSetup, RegistryNames) {
  EXPECT_STREQ(GetRegistryKeyPath(), "SOFTWARE\\Sorvanta\\Sorvanta Tolvex");
  EXPECT_STREQ(GetRegistrySuffix(), "_d");
}

}  // namespace

}  // namespace setup_test
