// Pictures of the property sheet on each of its pages: line, fill (both tabs) and font.
#include <filesystem>
#include <string>

#include "page_test_object.h"
#include "sheet_test_util.h"

namespace sheet_pictures_test {

namespace {

using namespace proptest;
using SheetPicturesTest = SheetTest;

std::string OutputPath(const char* pszName) {
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  return dir + "/" + pszName;
}

void Capture(CDlgProperty& sheet, const char* pszName) {
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), OutputPath(pszName).c_str()));
}

TEST_F(SheetPicturesTest, TheSheetOnEachPage) {
  CPageTestObject object;
  object.line.m_nDash = 0x32120000;
  object.line.m_nWidth = 150;
  object.line.m_crColor = 0xFF0000C0;
  object.line.m_nJoin = 2;
  object.fill.m_nKind = FILL_KIND_SOLID;
  object.fill.m_crColor = 0x80FF9900;
  object.fill.m_nHatch = 12;
  object.fill.m_crBackColor = 0xFFFFFFE0;
  object.font.m_lf.lfWeight = FW_BOLD;
  object.font.m_nSize = 280;
  object.font.m_crColor = 0xFFC00000;
  object.font.m_lf.lfUnderline = 1;
  CDlgProperty sheet(&object);
  Steps({[&] {
           Capture(sheet, "sheet_line.png");
           sheet.SetActivePage(1);
         },
         [&] {
           Capture(sheet, "sheet_fill_solid.png");
           static_cast<CPropertyFill*>(sheet.GetPage(1))->m_tabs.SetActiveTab(CPropertyFill::TAB_PATTERN);
         },
         [&] {
           Capture(sheet, "sheet_fill_pattern.png");
           sheet.SetActivePage(2);
         },
         [&] {
           Capture(sheet, "sheet_font.png");
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace

}  // namespace sheet_pictures_test
