// The colour picker control: the geometry of its hexagon and grey kinds, what a click reports,
// the selection frame, the arrow keys' limits and the spectrum's Ctrl and Shift constraints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitcolorpickerctrl.h"

namespace kitcolorpickerctrl_test {
namespace {

class CRecordingParent : public CWnd {
 public:
  // Filled by OnCommand() in order of arrival, so tests can check how often the picker notified as
  // well as what it shows.
  std::vector<std::pair<UINT, UINT>> commands;  // (id, code)
  int Count(UINT code) const {
    int n = 0;
    for (const auto& c : commands) n += c.second == code;
    return n;
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
};

class KitColorPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    // The button-face background matters to the pixel checks: a white pixel near a cell then comes
    // from the picker's own drawing.
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "颜色",
                                WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr));
  }
  void TearDown() override {
    ::ReleaseCapture();
    parent.DestroyWindow();
    HeadlessRunUntilIdle();
    // Keeps the last click of this test from pairing with the first click of the next one as a
    // double click.
    HeadlessAdvanceClock(1000);
  }
  void Make(CKitColorPickerCtrl& picker, int kind, CRect rect) {
    // The kind is set before the window is created and painted, so the tests can read the cells as
    // soon as Make() returns.
    picker.SetKind(kind);
    ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE, rect, &parent, 16974));
    picker.UpdateWindow();
    HeadlessRunUntilIdle();
  }
  CPoint Screen(CWnd& w, CPoint pt) {
    w.ClientToScreen(&pt);
    return pt;
  }
  void Click(CWnd& w, CPoint pt) {
    const CPoint s = Screen(w, pt);
    HeadlessClick(s.x, s.y);
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);  // the next click is no double click
  }
  CRecordingParent parent;
};

TEST_F(KitColorPickerTest, GreySnapping) {
  struct Case {
    int tolerance, v, want;
  };
  // A value snaps to 0, 128, 192 or 255 when it lies less than the tolerance away, and stays when
  // the distance equals it. With tolerance 16, 113 is 15 from 128 and becomes 128, while 112 is 16
  // away and stays. Likewise 240 becomes 255 but 239 stays. With tolerance 0 the value 3 is left
  // alone.
  const Case cases[] = {{0, 3, 3},     {16, 15, 0},    {16, 16, 16},   {16, 239, 239}, {16, 240, 255},
                        {7, 195, 192}, {7, 199, 199},  {16, 140, 128}, {16, 144, 144}, {7, 135, 135},
                        {7, 30, 30},   {16, 112, 112}, {16, 113, 128}};
  for (const Case& c : cases)
    EXPECT_EQ(CCellObj::SnapToGreyStep(c.tolerance, c.v), c.want) << c.tolerance << " " << c.v;
}

TEST_F(KitColorPickerTest, HexagonPickerGeometry) {
  CKitColorPickerCtrl picker;
  Make(picker, CKitColorPickerCtrl::HEX, CRect(10, 10, 140, 140));
  const auto& cells = picker.GetCells();
  ASSERT_EQ(cells.GetSize(), 127);
  for (int i = 0; i < cells.GetSize(); ++i) EXPECT_EQ(cells[i]->m_nSize, 11);
  // The first cell is the centre one: the control is 130 by 130, so its middle is (65, 65).
  EXPECT_EQ(cells[0]->m_x, 65);
  EXPECT_EQ(cells[0]->m_y, 65);
  // No two cells share a centre.
  for (int i = 0; i < cells.GetSize(); ++i) {
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(cells[i]->m_x == cells[j]->m_x && cells[i]->m_y == cells[j]->m_y) << i << " " << j;
  }

  // Starts from a colour other than white, so that the white read below must come from the click.
  // The count of 1 after it also shows that SetColor() itself does not notify.
  picker.SetColor(RGB(1, 2, 3));
  Click(picker, CPoint(65, 65));
  EXPECT_EQ(picker.GetColor(), RGB(255, 255, 255));
  EXPECT_EQ(parent.Count(BN_CLICKED), 1);
  EXPECT_EQ(picker.GetSelectedCell(), cells[0]);
  // The middle of a ring cell reports that cell's snapped colour.
  Click(picker, CPoint(cells[40]->m_x, cells[40]->m_y));
  EXPECT_EQ(picker.GetColor(), cells[40]->m_color);
  EXPECT_EQ(parent.Count(BN_CLICKED), 2);
  // A corner of the control lies in no cell: nothing changes, nothing is reported.
  Click(picker, CPoint(1, 1));
  EXPECT_EQ(picker.GetColor(), cells[40]->m_color);
  EXPECT_EQ(parent.Count(BN_CLICKED), 2);
}

TEST_F(KitColorPickerTest, GreyPickerReportsTheGreys) {
  CKitColorPickerCtrl picker;
  Make(picker, CKitColorPickerCtrl::HEX_GREYSCALE, CRect(10, 150, 290, 190));
  const auto& cells = picker.GetCells();
  ASSERT_EQ(cells.GetSize(), 17);
  // The greys go down from 255 in steps of 15. The fifth would be 255 - 4 * 15 = 195 but is
  // reported as 192, as SnapToGreyStep(7, 195) gives; 135 is exactly 7 from 128 and stays. The
  // last cell is black.
  std::vector<int> greys = {255, 240, 225, 210, 192, 180, 165, 150, 135, 120, 105, 90, 75, 60, 45, 30, 0};
  for (int i = 0; i < 17; ++i) {
    Click(picker, CPoint(cells[i]->m_x, cells[i]->m_y));
    const int g = greys[i];
    EXPECT_EQ(picker.GetColor(), RGB(g, g, g)) << i;
  }
  EXPECT_EQ(parent.Count(BN_CLICKED), 17);
}

TEST_F(KitColorPickerTest, SelectionFrameOnlyOnACarriedColour) {
  CKitColorPickerCtrl picker;
  Make(picker, CKitColorPickerCtrl::HEX, CRect(10, 10, 140, 140));
  const auto& cells = picker.GetCells();
  const COLORREF carried = cells[20]->m_color;
  picker.SetColor(carried);
  ASSERT_NE(picker.GetSelectedCell(), nullptr);
  EXPECT_EQ(picker.GetSelectedCell()->m_color, carried);
  picker.UpdateWindow();
  // The white outer frame is drawn just outside the cell's top corner.
  const CCellObj* sel = picker.GetSelectedCell();
  // With a cell size of 11 this is 11 / 2 + 2 = 7 pixels above the centre, just past the cell's
  // own half height of 5.
  CPoint top(sel->m_x, sel->m_y - sel->m_nSize / 2 - 2);
  // Converted in place to screen coordinates; the same point is read again below, after the
  // selection is gone.
  picker.ClientToScreen(&top);
  EXPECT_EQ(HeadlessScreenPixel(top.x, top.y), RGB(255, 255, 255));

  // No cell carries this colour, so the selection is dropped and the frame has to disappear from
  // the screen as well.
  picker.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(picker.GetSelectedCell(), nullptr);
  // Carries out the pending repaint at once, since the pixel is read from the screen.
  picker.UpdateWindow();
  EXPECT_NE(HeadlessScreenPixel(top.x, top.y), RGB(255, 255, 255));
}

TEST_F(KitColorPickerTest, KeysKeepValuesInRange) {
  struct Case {
    int kind;
    UINT vk;
    double start;
    double want;
    // The getter names the component under test: it decides which HLS value starts at start, and
    // it reads the result.
    double (CKitColorPickerCtrl::*get)() const;
  };
  // Each start lies within one key step of its limit, so the first press would overshoot and has
  // to stop exactly at 0 or 1.
  const Case cases[] = {
      {CKitColorPickerCtrl::LUMINANCE, VK_UP, 0.97, 1.0, &CKitColorPickerCtrl::GetLuminance},
      {CKitColorPickerCtrl::LUMINANCE, VK_DOWN, 0.03, 0.0, &CKitColorPickerCtrl::GetLuminance},
      {CKitColorPickerCtrl::PICKER, VK_RIGHT, 0.97, 1.0, &CKitColorPickerCtrl::GetHue},
      {CKitColorPickerCtrl::PICKER, VK_LEFT, 0.02, 0.0, &CKitColorPickerCtrl::GetHue},
      {CKitColorPickerCtrl::PICKER, VK_UP, 0.99, 1.0, &CKitColorPickerCtrl::GetSaturation},
      {CKitColorPickerCtrl::PICKER, VK_DOWN, 0.01, 0.0, &CKitColorPickerCtrl::GetSaturation},
  };
  for (const Case& c : cases) {
    CKitColorPickerCtrl picker;
    Make(picker, c.kind, CRect(10, 10, 140, 140));
    // The arguments are hue, lightness, saturation. The two components not under test stay at 0.5,
    // away from both limits.
    picker.SetHLS(c.get == &CKitColorPickerCtrl::GetHue ? c.start : 0.5,
                  c.get == &CKitColorPickerCtrl::GetLuminance ? c.start : 0.5,
                  c.get == &CKitColorPickerCtrl::GetSaturation ? c.start : 0.5);
    picker.SetFocus();
    parent.commands.clear();
    for (int i = 0; i < 4; ++i) {
      HeadlessKeyPress(c.vk);
      HeadlessRunUntilIdle();
    }
    EXPECT_DOUBLE_EQ((picker.*c.get)(), c.want) << c.kind << " " << c.vk;
    // The first key reached the limit; the others changed nothing and reported nothing.
    EXPECT_EQ(parent.Count(BN_CLICKED), 1) << c.kind << " " << c.vk;
    // Hue, lightness and saturation are changed by the keys, and the RGB colour has to be kept in
    // step with them.
    EXPECT_EQ(picker.GetColor(),
              CKitDrawManager::HLStoRGB(picker.GetHue(), picker.GetLuminance(), picker.GetSaturation()));
    picker.DestroyWindow();
  }
}

TEST_F(KitColorPickerTest, SpectrumDragConstraints) {
  struct Case {
    UINT vk;  // 0: no modifier
    bool hueMoves, satMoves;
  };
  const Case cases[] = {{0, true, true}, {VK_CONTROL, false, true}, {VK_SHIFT, true, false}};
  for (const Case& c : cases) {
    CKitColorPickerCtrl picker;
    // In this 200 by 100 control hue runs from left to right and saturation from bottom to top.
    // The press at (50, 50) gives hue 50 / 200 = 0.25 and saturation 1 - 50 / 100 = 0.5; the drag
    // to (150, 20) gives 0.75 and 0.8.
    Make(picker, CKitColorPickerCtrl::PICKER, CRect(10, 10, 210, 110));
    const CPoint from = Screen(picker, CPoint(50, 50));
    const CPoint to = Screen(picker, CPoint(150, 20));
    HeadlessMouseDown(from.x, from.y);
    HeadlessRunUntilIdle();
    const double hue = picker.GetHue(), sat = picker.GetSaturation();
    EXPECT_NEAR(hue, 0.25, 1e-9);
    EXPECT_NEAR(sat, 0.5, 1e-9);
    // The modifier goes down after the press, so both values are first set freely and only the
    // drag is constrained: Control holds the hue and Shift the saturation.
    if (c.vk) HeadlessKeyDown(c.vk);
    HeadlessMouseMove(to.x, to.y);
    // The move has to be handled while the modifier is still down, so the queue is drained before
    // the key is released.
    HeadlessRunUntilIdle();
    if (c.vk) HeadlessKeyUp(c.vk);
    HeadlessMouseUp(to.x, to.y);
    HeadlessRunUntilIdle();
    EXPECT_EQ(picker.GetHue() != hue, c.hueMoves) << c.vk;
    EXPECT_EQ(picker.GetSaturation() != sat, c.satMoves) << c.vk;
    EXPECT_NEAR(picker.GetHue(), c.hueMoves ? 0.75 : 0.25, 1e-9) << c.vk;
    EXPECT_NEAR(picker.GetSaturation(), c.satMoves ? 0.8 : 0.5, 1e-9) << c.vk;
    EXPECT_EQ(::GetCapture(), nullptr);
    picker.DestroyWindow();
    // The next pass presses at the same point, which without this could count as a double click.
    HeadlessAdvanceClock(1000);
  }
}

TEST_F(KitColorPickerTest, LuminanceBarFollowsTheMouse) {
  CKitColorPickerCtrl picker;
  Make(picker, CKitColorPickerCtrl::LUMINANCE, CRect(10, 10, 40, 120));  // scale rows 5..105
  picker.SetHLS(0.0, 0.5, 1.0);
  picker.SetLuminanceBarWidth(100);
  // The requested 100 is limited to three quarters of the control's width of 30, in whole pixels:
  // 30 * 3 / 4 = 22.
  EXPECT_EQ(picker.GetLuminanceBarWidth(), 30 * 3 / 4);
  struct Case {
    int y;
    double lum;
  };
  // Lightness falls from 1 at row 5 to 0 at row 105, so row 55 gives (105 - 55) / 100 = 0.5. Rows
  // 0 and 109 lie beyond the scale and take the value of the nearer end.
  for (const Case& c : {Case{5, 1.0}, Case{55, 0.5}, Case{105, 0.0}, Case{0, 1.0}, Case{109, 0.0}}) {
    Click(picker, CPoint(5, c.y));
    EXPECT_DOUBLE_EQ(picker.GetLuminance(), c.lum) << c.y;
    // Hue 0 and saturation 1 must survive the clicks on white and black; otherwise the middle of
    // the scale would not give red again.
    EXPECT_EQ(picker.GetColor(), CKitDrawManager::HLStoRGB(0.0, c.lum, 1.0)) << c.y;
  }
}

TEST_F(KitColorPickerTest, DoubleClickIsReported) {
  CKitColorPickerCtrl picker;
  Make(picker, CKitColorPickerCtrl::HEX, CRect(10, 10, 140, 140));
  const CPoint pt = Screen(picker, CPoint(65, 65));
  // Clicks directly instead of through Click(), which advances the clock and would split the pair
  // into two single clicks.
  HeadlessClick(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_EQ(parent.Count(BN_DOUBLECLICKED), 1);
  EXPECT_EQ(picker.GetColor(), RGB(255, 255, 255));
}

TEST_F(KitColorPickerTest, PictureOfTheKinds) {
  CKitColorPickerCtrl preview, lum, spectrum, hex, grey;
  Make(hex, CKitColorPickerCtrl::HEX, CRect(10, 10, 140, 140));
  Make(spectrum, CKitColorPickerCtrl::PICKER, CRect(150, 10, 300, 110));
  Make(lum, CKitColorPickerCtrl::LUMINANCE, CRect(310, 10, 340, 140));
  Make(preview, CKitColorPickerCtrl::CURRENT, CRect(350, 10, 390, 90));
  Make(grey, CKitColorPickerCtrl::HEX_GREYSCALE, CRect(10, 150, 290, 190));
  const COLORREF chosen = hex.GetCells()[100]->m_color;
  hex.SetColor(chosen);
  // 120 is one of the greys the row carries, so this picker has a selected cell in the picture.
  grey.SetColor(RGB(120, 120, 120));
  spectrum.SetColor(chosen);
  lum.SetColor(chosen);
  // 14 is below the limit of 22 for a control 30 wide, so it is not reduced.
  lum.SetLuminanceBarWidth(14);
  // The preview holds two colours, the initial one and the new one, so they are set apart here to
  // tell them from each other in the picture.
  preview.SetInitialColor(RGB(0, 0, 255));
  preview.SetColor(chosen);
  // Erases and paints the parent and its pickers at once, so that the saved picture shows the
  // settings made above.
  parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/colour_pickers.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(parent.m_hWnd, path.c_str()));
}

}  // namespace
}  // namespace kitcolorpickerctrl_test
