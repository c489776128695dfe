// Pictures of the property sheet on each of its pages: line, fill (both tabs) and font; a
// rectangle's size and rotation pages; a point's page for a round point and an arrow.
#include <filesystem>
#include <string>

#include "editor/properties/propertyuserdefinepoint.h"
#include "objects/shapes/rect.h"
#include "page_test_object.h"
#include "sheet_test_util.h"

namespace sheet_pictures_test {

namespace {

using namespace proptest;
using SheetPicturesTest = SheetTest;

// Opens property sheets on sample objects and saves a PNG of the window for the pages and states
// of interest. The steps run while DoModal is active: one step switches the page, tab or kind as
// its last action, and the next takes the picture. Capture repaints the window and writes it to
// the path that OutputPath builds. The tests check that the pictures were written and that Cancel
// closed the sheet; they do not compare the images with anything.
std::string OutputPath(const char* pszName) {
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  return dir + "/" + pszName;
}

void Capture(CDlgProperty& sheet, const char* pszName) {
  // Repaints the sheet and its child controls at once instead of leaving the painting to later
  // messages, so the picture shows the current state.
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  // The temporary path string lives until the end of the full expression, so the pointer from
  // c_str() stays valid during the save.
  EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), OutputPath(pszName).c_str()));
}

// Walks through page 0 (line), page 1 (fill, on both of its tabs) and page 2 (font), giving four
// pictures.
TEST_F(SheetPicturesTest, TheSheetOnEachPage) {
  CPageTestObject object;
  object.line.m_nDash = 0x32120000;
  // Widths are in hundredths of a millimetre, so this is 1.50 mm.
  object.line.m_nWidth = 150;
  object.line.m_crColor = 0xFF0000C0;
  object.line.m_nJoin = 2;
  object.fill.m_nKind = FILL_KIND_SOLID;
  // The top byte is the opacity, followed by red, green and blue: an orange at 0x80 of 0xFF, about
  // half transparent.
  object.fill.m_crColor = 0x80FF9900;
  // The hatch and back colour are set although the kind is solid, as the pattern tab is pictured
  // too.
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
           // The tab is switched through the page's member and not by a click; the sheet stays on
           // page 1.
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

// Uses a real rectangle of 12.34 by 20 mm, so the size page is pictured with a length that it has
// to round.
TEST_F(SheetPicturesTest, TheRectangleSheetOnItsSizeAndRotationPages) {
  CDrawObject_Basic_Rect rect(4, 1234, 2000);
  rect.m_nLayoutMode = LAYOUT_IN_FRONT;
  CDlgProperty sheet(&rect);
  Steps({[&] { sheet.SetActivePage(RECT_PAGE_SIZE); },
         [&] {
           Capture(sheet, "sheet_rect_size.png");
           sheet.SetActivePage(RECT_PAGE_ROTATE);
         },
         [&] {
           Capture(sheet, "sheet_rotation.png");
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// A point's page (its object stands in here): the kind list and size, and the height and
// direction rows once an arrow form is chosen.
class CPointPageObject : public CDrawObject {
 public:
  CPointPageObject() : CDrawObject(1000, 500) {}
  int GetObjectType() const override { return 31996; }
  BOOL HasProperties() const override { return TRUE; }
  // Fills the first slot of both of the caller's arrays and returns the number of pages, here one.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    ppPages[0] = RUNTIME_CLASS(CPropertyUserDefinePoint);
    pCaptionIds[0] = 9846;
    return 1;
  }
  // Runs when a page asks for its values; if the helper yields no point record, nothing is
  // written.
  void GetPropertyData(int, void* pPage) override {
    if (auto* p = PropertyPageRecord<CPointSizePageRecord>(pPage)) {
      p->m_nKind = 1;
      p->m_dSize = 1.5;
      p->m_dHeight = 1;
      p->m_dDirection = 90;
    }
  }
  // Reports success and drops the data, so the object cannot be changed through its sheet.
  int SetPropertyData(int, void*) override { return 1; }
};

TEST_F(SheetPicturesTest, ThePointPageForARoundPointAndAnArrow) {
  CPointPageObject object;
  CDlgProperty sheet(&object);
  Steps({[&] {
           Capture(sheet, "sheet_point_round.png");
           // Index 6 is an arrow kind, while the object opens with kind 1, a round point; the next
           // step pictures the page with its height and direction rows.
           ChooseItem(sheet.GetPage(0), CPropertyUserDefinePoint::IDC_POINT_KIND, 6);
         },
         [&] {
           Capture(sheet, "sheet_point_arrow.png");
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace

}  // namespace sheet_pictures_test
