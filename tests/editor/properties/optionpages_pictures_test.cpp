// Pictures of every chart, bond, chemistry, physics and apparatus page in the property sheet,
// in one picture: the sheet on each page in turn, six to a row, in the order of
// AddEveryOptionPage (the three chart pages, the bond, the chemistry, physics and apparatus
// pages).
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "option_page_objects.h"
#include "sheet_test_util.h"

namespace optionpages_pictures_test {

namespace {

using namespace proptest;
using OptionPagesPicturesTest = SheetTest;

constexpr int kColumns = 6;

TEST_F(OptionPagesPicturesTest, EveryPageInTheSheet) {
  CPageGallery object;
  AddEveryOptionPage(object);
  CDlgProperty sheet(&object);
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  std::vector<cairo_surface_t*> shots;
  std::vector<std::function<void()>> steps;
  const int nPages = (int)(sizeof kOptionPageNames / sizeof kOptionPageNames[0]);
  for (int i = 0; i < nPages; ++i) {
    steps.push_back([&sheet, i] { sheet.SetActivePage(i); });
    steps.push_back([&sheet, &shots, &dir, i] {
      sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
      const std::string path = dir + "/option_page_" + kOptionPageNames[i] + ".tmp.png";
      ASSERT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), path.c_str()));
      shots.push_back(cairo_image_surface_create_from_png(path.c_str()));
      std::filesystem::remove(path);
    });
  }
  steps.push_back([&] { ClickCancel(sheet); });
  Steps(steps);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ((int)shots.size(), nPages);
  const int w = cairo_image_surface_get_width(shots[0]), h = cairo_image_surface_get_height(shots[0]);
  const int nRows = (nPages + kColumns - 1) / kColumns;
  cairo_surface_t* all = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * w, nRows * h);
  cairo_t* cr = cairo_create(all);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (int i = 0; i < nPages; ++i) {
    cairo_set_source_surface(cr, shots[(size_t)i], (i % kColumns) * w, (i / kColumns) * h);
    cairo_paint(cr);
    cairo_surface_destroy(shots[(size_t)i]);
  }
  cairo_destroy(cr);
  EXPECT_EQ(cairo_surface_write_to_png(all, (dir + "/option_pages.png").c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(all);
  // Nothing was handed back.
  EXPECT_EQ(boxes->Count(), 0u);
}

}  // namespace

}  // namespace optionpages_pictures_test
