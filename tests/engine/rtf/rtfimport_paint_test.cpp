// An RTF text imported into a document in a view and painted: its heading in a large bold
// font, a red run, a table of two rows with its grid and an inline picture show on the page
// (the picture is written under the test output folder to be looked at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/rtf/rtfimport.h"
#include "objects/table/table.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/objects/geometry/picture_bytes.h"

namespace rtfimport_paint_test {
namespace {

using namespace painttest;

std::string Hex(const std::vector<BYTE>& data) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < data.size(); ++i) {
    s += kDigits[data[i] >> 4];
    s += kDigits[data[i] & 15];
    if (i % 64 == 63) s += "\n";
  }
  return s;
}

TEST(RtfImportPaint, ATeachersRtfShowsItsTextFontsTableAndPicture) {
  CRulerReset reset;
  CMessageBoxRecorder boxes;
  auto view = MakeView(900, 700);
  ASSERT_TRUE(view);
  auto doc = MakeDocument(view.get(), 900, 700, {{"\r", FONT_SONG}});
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset134 \xCB\xCE\xCC\xE5;}{\\f1\\froman\\fcharset0 Times New Roman;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green0\\blue0;}"
      "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440"
      "\\pard\\qc\\f0\\fs36\\b \xCA\xFD\xD1\xA7\xB2\xE2\xD1\xE9 Test\\par"
      "\\pard\\ql\\b0\\fs21 \xD2\xBB\xA1\xA2\xCC\xEE\xBF\xD5 {\\cf2\\i red words} and {\\f1 Times text}.\\par"
      "\\trowd\\trleft0\\cellx2880\\cellx5760\\pard\\intbl \xCC\xE2\xBA\xC5\\cell \xB7\xD6\xCA\xFD\\cell\\row"
      "\\trowd\\trleft0\\cellx2880\\cellx5760\\pard\\intbl 1\\cell 10\\cell\\row"
      "\\pard Picture: {\\pict\\picwgoal1440\\pichgoal720\\pngblip\n" +
      Hex(picturetest::MakePicture(80, 40)) + "} end.\\par}";
  doc->ClearText();
  ASSERT_TRUE(ImportRtf(*doc, rtf.c_str()));
  EXPECT_EQ(0u, boxes.Count());
  ASSERT_NE(nullptr, AsTable(doc->GetTableRow(1)));
  EXPECT_MODEL_VALID(*doc);
  doc->RecalcLayout();
  view->Invalidate(FALSE);
  view->UpdateWindow();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/rtf_import_page.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(view->GetSafeHwnd(), path.c_str()));
  // The picture's red half and the red words show.
  int nRed = 0;
  for (int y = 0; y < 700; y += 2)
    for (int x = 0; x < 900; x += 2) {
      const COLORREF c = HeadlessWindowPixel(view->GetSafeHwnd(), x, y);
      if (GetRValue(c) > 180 && GetGValue(c) < 60 && GetBValue(c) < 60) ++nRed;
    }
  EXPECT_GT(nRed, 100);
  view->DestroyWindow();
}

// Shapes with their arrowheads and fills: a thick green line with a stealth head at its start
// and a triangle at its end, a rectangle hatched red over yellow, an ellipse shaded from red to
// blue (filled purple).
TEST(RtfImportPaint, ShapesShowTheirArrowheadsAndFills) {
  CRulerReset reset;
  CMessageBoxRecorder boxes;
  auto view = MakeView(900, 500);
  ASSERT_TRUE(view);
  auto doc = MakeDocument(view.get(), 900, 500, {{"\r", FONT_SONG}});
  auto shape = [](int nLeft, int nRight, const std::string& props) {
    return "{\\shp{\\*\\shpinst\\shpleft" + std::to_string(nLeft) + "\\shptop200\\shpright" + std::to_string(nRight) +
           "\\shpbottom2000\\shpwr3\\shpwrk0" + props + "}}";
  };
  const std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset134 \xCB\xCE\xCC\xE5;}}"
      "\\pard Shapes:" +
      shape(
          0, 2400,
          "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn lineStartArrowhead}{\\sv 2}}{\\sp{\\sn lineEndArrowhead}{\\sv 1}}"
          "{\\sp{\\sn lineEndArrowWidth}{\\sv 2}}{\\shprslt{\\*\\do\\dpline\\dpptx0\\dppty1800\\dpptx2400\\dppty0"
          "\\dpx0\\dpy0\\dpxsize2400\\dpysize1800\\dplinecor0\\dplinecog140\\dplinecob0\\dplinew40}}") +
      shape(3000, 5400,
            "{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 255}}"
            "{\\sp{\\sn fillBackColor}{\\sv 65535}}{\\sp{\\sn fillBlipName}{\\sv Wide upward diagonal}}") +
      shape(6000, 8400,
            "{\\sp{\\sn shapeType}{\\sv 3}}{\\sp{\\sn fillType}{\\sv 4}}{\\sp{\\sn fillColor}{\\sv 255}}"
            "{\\sp{\\sn fillBackColor}{\\sv 16711680}}") +
      "\\par}";
  doc->ClearText();
  ASSERT_TRUE(ImportRtf(*doc, rtf.c_str()));
  EXPECT_EQ(0u, boxes.Count());
  EXPECT_EQ(3, doc->m_arrFrontObjects.GetSize());
  EXPECT_MODEL_VALID(*doc);
  doc->RecalcLayout();
  view->Invalidate(FALSE);
  view->UpdateWindow();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/rtf_import_shapes.png";
  ASSERT_EQ(0, system(("mkdir -p '" + std::string(TAVERIX_TEST_OUTPUT) + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(view->GetSafeHwnd(), path.c_str()));
  // The hatch's red and yellow, the shade's purple and the line's green show.
  int nRed = 0, nYellow = 0, nPurple = 0, nGreen = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 900; ++x) {
      const COLORREF c = HeadlessWindowPixel(view->GetSafeHwnd(), x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      nRed += r > 200 && g < 60 && b < 60;
      nYellow += r > 200 && g > 200 && b < 60;
      nPurple += r > 100 && r < 160 && g < 40 && b > 100 && b < 160;
      nGreen += r < 60 && g > 100 && g < 180 && b < 60;
    }
  EXPECT_GT(nRed, 200);
  EXPECT_GT(nYellow, 200);
  EXPECT_GT(nPurple, 1000);
  EXPECT_GT(nGreen, 100);
  view->DestroyWindow();
}

}  // namespace
}  // namespace rtfimport_paint_test
