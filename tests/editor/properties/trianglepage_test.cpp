// The triangle page on the triangle: what it measures, the rows the box and the modes enable,
// the three ways of solving with their refusals and the focus they leave, the check button, the
// triangle rebuilt from what it hands back in its own top-left corner with the box on,
// untouched with it off even when it has collapsed to a line; a picture of the page.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "editor/properties/propertyuserdefinetriangle.h"
#include "objects/shapes/triangle.h"
#include "platform/core/file.h"
#include "sheet_test_util.h"

namespace trianglepage_test {

namespace {

using testsupport::SavedBody;

using namespace proptest;
using TrianglePageTest = SheetTest;
using Page = CPropertyUserDefineTriangle;

constexpr int kPage = TRIANGLE_PAGE_USER_DEFINE;

// A triangle in front of the text with its vertices A, B, C at the points given (0.01 mm).
void SetVertices(CDrawObject_Basic_Triangle& triangle, const std::vector<POINT>& vertices) {
  triangle.m_nLayoutMode = LAYOUT_IN_FRONT;
  for (int i = 0; i < 3; ++i) triangle.m_pPoints[i] = vertices[(size_t)i];
}

// The sides a, b, c (mm) and the angles A, B, C (degrees) of the triangle's vertices.
std::vector<double> Measured(const CDrawObject_Basic_Triangle& triangle) {
  const POINT* p = triangle.m_pPoints;
  auto side = [p](int i, int j) { return std::hypot(p[i].x - p[j].x, p[i].y - p[j].y) / 100.0; };
  const double a = side(1, 2), b = side(0, 2), c = side(0, 1);
  auto angle = [](double opposite, double s1, double s2) {
    return std::acos((s1 * s1 + s2 * s2 - opposite * opposite) / (2 * s1 * s2)) * 180.0 / std::numbers::pi;
  };
  return {a, b, c, angle(a, b, c), angle(b, a, c), angle(c, a, b)};
}

std::string Text(CWnd* pPage, int nId) {
  char sz[64] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

void Click(CWnd* pPage, int nId) { dlgtest::ClickButton(pPage->GetSafeHwnd(), nId); }

// A right triangle with a = 3 mm, b = 5 mm, c = 4 mm and its right angle at B.
const std::vector<POINT> kRightAtB = {{0, 400}, {0, 0}, {300, 0}};

TEST_F(TrianglePageTest, MeasuresTheTriangleAndEnablesRowsByBoxAndMode) {
  CDrawObject_Basic_Triangle object;
  SetVertices(object, kRightAtB);
  CDlgProperty sheet(&object);
  std::vector<std::string> shown;
  std::vector<std::string> enabled;
  auto enabledRows = [&] {
    std::string s;
    for (int id : {Page::IDC_SIDE_A, Page::IDC_SIDE_B, Page::IDC_SIDE_C, Page::IDC_ANGLE_A, Page::IDC_ANGLE_B,
                   Page::IDC_ANGLE_C, Page::IDC_MODE_TWO_SIDES_ANGLE})
      s += IsWindowEnabled(Item(sheet.GetPage(kPage), id)) ? '1' : '0';
    enabled.push_back(s);
  };
  Steps({[&] { sheet.SetActivePage(kPage); },
         [&] {
           for (int id : {Page::IDC_SIDE_A, Page::IDC_SIDE_B, Page::IDC_SIDE_C, Page::IDC_ANGLE_A, Page::IDC_ANGLE_B,
                          Page::IDC_ANGLE_C})
             shown.push_back(Text(sheet.GetPage(kPage), id));
           enabledRows();
           Click(sheet.GetPage(kPage), Page::IDC_REBUILD);
         },
         [&] {
           enabledRows();
           Click(sheet.GetPage(kPage), Page::IDC_MODE_TWO_SIDES_ANGLE);
         },
         [&] {
           enabledRows();
           Click(sheet.GetPage(kPage), Page::IDC_MODE_SIDE_TWO_ANGLES);
         },
         [&] {
           enabledRows();
           ClickCancel(sheet);
         }});
  sheet.DoModal();
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "5", "4", "36.87", "90", "53.13"}));
  // Rows a, b, c, A, B, C and the mode buttons: nothing without the box; then three sides;
  // two sides and B; one side with B and C. A is never typed.
  EXPECT_EQ(enabled, (std::vector<std::string>{"0000000", "1110001", "1010101", "1000111"}));
}

struct SolveCase {
  const char* name;
  int nModeButton;
  std::vector<std::pair<int, const char*>> typed;
  bool bCheckButton;   // the check button instead of OK
  const char* pszBox;  // the message shown, null none
  int nFocus;          // the control focused after a refusal, 0 when accepted
  // Values taken back (OK) or shown again (check button), in a, b, c, A, B, C order; null
  // leaves a value unchecked.
  const char* values[6];
};

const char* const kRefused = "您输入的条件不能构成三角形！";
const char* const kFormed = "您输入的条件可以构成三角形！";

const SolveCase kSolves[] = {
    {"sides 5, 12, 13",
     Page::IDC_MODE_THREE_SIDES,
     {{Page::IDC_SIDE_A, "5"}, {Page::IDC_SIDE_B, "12"}, {Page::IDC_SIDE_C, "13"}},
     false,
     nullptr,
     0,
     {"5", "12", "13", "22.62", "67.38", "90"}},
    {"sides 2, 2, 5 form none: the longest side is at fault",
     Page::IDC_MODE_THREE_SIDES,
     {{Page::IDC_SIDE_A, "2"}, {Page::IDC_SIDE_B, "2"}, {Page::IDC_SIDE_C, "5"}},
     false,
     kRefused,
     Page::IDC_SIDE_C,
     {}},
    {"sides 1, 2, 3 lie on a line",
     Page::IDC_MODE_THREE_SIDES,
     {{Page::IDC_SIDE_A, "1"}, {Page::IDC_SIDE_B, "2"}, {Page::IDC_SIDE_C, "3"}},
     false,
     kRefused,
     Page::IDC_SIDE_C,
     {}},
    {"a side of 0", Page::IDC_MODE_THREE_SIDES, {{Page::IDC_SIDE_B, "0"}}, false, kRefused, Page::IDC_SIDE_B, {}},
    {"mode 1 fills in b on the check button",
     Page::IDC_MODE_TWO_SIDES_ANGLE,
     {{Page::IDC_SIDE_A, "3"}, {Page::IDC_SIDE_C, "4"}, {Page::IDC_ANGLE_B, "90"}},
     true,
     kFormed,
     0,
     {"3", "5", "4", "36.87", "90", "53.13"}},
    {"mode 1 with B of 180",
     Page::IDC_MODE_TWO_SIDES_ANGLE,
     {{Page::IDC_ANGLE_B, "180"}},
     false,
     kRefused,
     Page::IDC_ANGLE_B,
     {}},
    {"mode 2 with B + C of 180 is refused on the first mode button",
     Page::IDC_MODE_SIDE_TWO_ANGLES,
     {{Page::IDC_SIDE_A, "3"}, {Page::IDC_ANGLE_B, "100"}, {Page::IDC_ANGLE_C, "80"}},
     false,
     kRefused,
     Page::IDC_MODE_THREE_SIDES,
     {}},
    {"mode 2 with B and C of 45",
     Page::IDC_MODE_SIDE_TWO_ANGLES,
     {{Page::IDC_SIDE_A, "10"}, {Page::IDC_ANGLE_B, "45"}, {Page::IDC_ANGLE_C, "45"}},
     false,
     nullptr,
     0,
     {"10", "7.0710678118654", "7.0710678118654", "90", "45", "45"}},
    {"a text that is no number",
     Page::IDC_MODE_THREE_SIDES,
     {{Page::IDC_SIDE_A, "abc"}},
     false,
     "请输入一个数。",
     Page::IDC_SIDE_A,
     {}},
};

std::string Shown(double d) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "%.15g", d);
  return sz;
}

TEST_F(TrianglePageTest, SolvesAndRefusesByMode) {
  const int kIds[6] = {Page::IDC_SIDE_A,  Page::IDC_SIDE_B,  Page::IDC_SIDE_C,
                       Page::IDC_ANGLE_A, Page::IDC_ANGLE_B, Page::IDC_ANGLE_C};
  for (const SolveCase& c : kSolves) {
    SCOPED_TRACE(c.name);
    boxes->Clear();
    CDrawObject_Basic_Triangle object;
    SetVertices(object, kRightAtB);
    const std::vector<BYTE> before = SavedBody(object);
    CDlgProperty sheet(&object);
    bool bFocusRight = false;
    std::vector<std::string> shownAfterCheck;
    std::vector<std::function<void()>> steps = {[&] { sheet.SetActivePage(kPage); },
                                                [&] { Click(sheet.GetPage(kPage), Page::IDC_REBUILD); },
                                                [&] { Click(sheet.GetPage(kPage), c.nModeButton); },
                                                [&] {
                                                  for (const auto& [id, text] : c.typed)
                                                    TypeText(sheet.GetPage(kPage), id, text);
                                                  if (c.bCheckButton)
                                                    Click(sheet.GetPage(kPage), Page::IDC_CHECK_PARAMETERS);
                                                }};
    if (c.bCheckButton) {
      steps.push_back([&] {
        for (int id : kIds) shownAfterCheck.push_back(Text(sheet.GetPage(kPage), id));
      });
    }
    if (!c.bCheckButton) steps.push_back([&] { ClickOk(sheet); });
    if (c.nFocus != 0 || c.bCheckButton) {
      steps.push_back([&] {
        bFocusRight = c.nFocus != 0 && GetFocus() == Item(sheet.GetPage(kPage), c.nFocus);
        ClickCancel(sheet);
      });
    }
    Steps(steps);
    const INT_PTR nResult = sheet.DoModal();
    if (c.pszBox == nullptr) {
      EXPECT_EQ(boxes->Count(), 0u);
    } else {
      ASSERT_EQ(boxes->Count(), 1u);
      EXPECT_EQ(boxes->Last().text, c.pszBox);
    }
    if (c.nFocus != 0) {
      EXPECT_EQ(nResult, IDCANCEL);
      EXPECT_TRUE(bFocusRight);
      EXPECT_FALSE(sheet.HasAppliedPages());
      EXPECT_EQ(SavedBody(object), before);
      if (c.pszBox == kRefused) {
        EXPECT_EQ(boxes->Last().caption, "错误");
        EXPECT_EQ(boxes->Last().type & MB_ICONMASK, (UINT)MB_ICONSTOP);
      }
      continue;
    }
    if (c.bCheckButton) {
      // The sheet stays open, the derived values shown.
      EXPECT_FALSE(sheet.HasAppliedPages());
      EXPECT_EQ(SavedBody(object), before);
      EXPECT_EQ(boxes->Last().caption, "正确");
      EXPECT_EQ(boxes->Last().type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
      ASSERT_EQ(shownAfterCheck.size(), 6u);
      for (int i = 0; i < 6; ++i) {
        if (c.values[i] == nullptr) continue;
        EXPECT_EQ(shownAfterCheck[i], c.values[i]) << i;
      }
      continue;
    }
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(sheet.HasAppliedPages());
    // The record the page handed back, and the triangle rebuilt from it (its points are whole
    // hundredths of a millimetre).
    const auto* pTaken = dynamic_cast<const CTrianglePageRecord*>(sheet.GetPropertyPage(kPage));
    ASSERT_NE(pTaken, nullptr);
    EXPECT_EQ(pTaken->m_bRebuild, 1);
    const double taken[6] = {pTaken->m_dSideA,  pTaken->m_dSideB,  pTaken->m_dSideC,
                             pTaken->m_dAngleA, pTaken->m_dAngleB, pTaken->m_dAngleC};
    const std::vector<double> measured = Measured(object);
    for (int i = 0; i < 6; ++i) {
      if (c.values[i] == nullptr) continue;
      EXPECT_EQ(Shown(taken[i]).substr(0, std::string(c.values[i]).size()), c.values[i]) << i;
      EXPECT_NEAR(measured[(size_t)i], std::atof(c.values[i]), i < 3 ? 0.015 : 0.25) << i;
    }
  }
}

TEST_F(TrianglePageTest, ARealTriangleIsRebuiltInItsCornerOrLeftAsItWas) {
  CDrawObject_Basic_Triangle triangle;
  triangle.m_nLayoutMode = LAYOUT_IN_FRONT;
  triangle.m_x = 2000;
  triangle.m_y = 3000;
  {
    // Collapsed to a line: it opens with angles of 180, and with the box off OK passes and
    // leaves it exactly as it was.
    triangle.m_pPoints[0] = POINT{0, 0};
    triangle.m_pPoints[1] = POINT{1000, 0};
    triangle.m_pPoints[2] = POINT{4000, 0};
    const std::vector<BYTE> before = SavedBody(triangle);
    CDlgProperty sheet(&triangle);
    ASSERT_EQ(sheet.GetPageCount(), 4);
    std::string strAngleB;
    Steps({[&] { sheet.SetActivePage(TRIANGLE_PAGE_USER_DEFINE); },
           [&] {
             CWnd* pPage = sheet.GetPage(TRIANGLE_PAGE_USER_DEFINE);
             strAngleB = Text(pPage, Page::IDC_ANGLE_B);
             Click(pPage, Page::IDC_REBUILD);
           },
           [&] { Click(sheet.GetPage(TRIANGLE_PAGE_USER_DEFINE), Page::IDC_REBUILD); }, [&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(boxes->Count(), 0u);
    EXPECT_EQ(strAngleB, "180");
    EXPECT_EQ(SavedBody(triangle), before);
  }
  // The box on, sides 3, 4, 5: rebuilt with a = 3 mm along the bottom, in the same corner.
  CDlgProperty sheet(&triangle);
  Steps({[&] { sheet.SetActivePage(TRIANGLE_PAGE_USER_DEFINE); },
         [&] { Click(sheet.GetPage(TRIANGLE_PAGE_USER_DEFINE), Page::IDC_REBUILD); },
         [&] {
           CWnd* pPage = sheet.GetPage(TRIANGLE_PAGE_USER_DEFINE);
           TypeText(pPage, Page::IDC_SIDE_A, "3");
           TypeText(pPage, Page::IDC_SIDE_B, "4");
           TypeText(pPage, Page::IDC_SIDE_C, "5");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  CRect rc;
  triangle.GetRect(rc);
  EXPECT_EQ(rc.left, 2000);
  EXPECT_EQ(rc.top, 3000);
  const POINT* p = triangle.m_pPoints;
  EXPECT_EQ(p[1].y, p[2].y);
  EXPECT_EQ(p[2].x - p[1].x, 300);
  EXPECT_NEAR(std::hypot(p[0].x - p[1].x, p[0].y - p[1].y), 500, 1.0);
  EXPECT_NEAR(std::hypot(p[0].x - p[2].x, p[0].y - p[2].y), 400, 1.0);
  // The rebuilt triangle saves and loads back the same.
  const std::vector<BYTE> saved = SavedBody(triangle);
  CDrawObject_Basic_Triangle copy;
  CMemFile f;
  f.Write(saved.data(), (UINT)saved.size());
  f.SeekToBegin();
  copy.Load(&f);
  EXPECT_EQ(SavedBody(copy), saved);
}

TEST_F(TrianglePageTest, PictureOfThePageWithItsBoxOn) {
  CDrawObject_Basic_Triangle_RightAngled triangle;
  triangle.m_nLayoutMode = LAYOUT_IN_FRONT;
  CDlgProperty sheet(&triangle);
  Steps({[&] { sheet.SetActivePage(TRIANGLE_PAGE_USER_DEFINE); },
         [&] { Click(sheet.GetPage(TRIANGLE_PAGE_USER_DEFINE), Page::IDC_REBUILD); },
         [&] { Click(sheet.GetPage(TRIANGLE_PAGE_USER_DEFINE), Page::IDC_MODE_TWO_SIDES_ANGLE); },
         [&] {
           const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
           std::filesystem::create_directories(dir);
           sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
           EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), (dir + "/sheet_triangle.png").c_str()));
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace

}  // namespace trianglepage_test
