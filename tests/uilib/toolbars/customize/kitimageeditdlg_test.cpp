// The button image editor on a 16 x 15 picture: what each tool leaves in the bitmap, picking a
// colour, silver standing for the button face, Clear, and Copy and Paste through the clipboard;
// and a picture of the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/toolbars/toolbar/toolbar_fixture.h"
#include "uilib/toolbars/customize/kitimageeditdlg.h"

namespace kitimageeditdlg_test {

using namespace tbtest;

namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

COLORREF Face() { return ::GetSysColor(COLOR_BTNFACE); }

// A picture of the size filled with one colour, as the appearance dialog makes for a new image.
void MakeBitmap(CBitmap& bitmap, int cx, int cy, COLORREF color) {
  // The bitmap is made compatible with a window DC; one made for a fresh memory DC would be
  // monochrome.
  CWindowDC dc(nullptr);
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, cx, cy));
  CDC memDC;
  memDC.CreateCompatibleDC(&dc);
  CBitmap* pOld = memDC.SelectObject(&bitmap);
  memDC.FillSolidRect(0, 0, cx, cy, color);
  // A bitmap can be selected into one DC at a time, so it is released here for the editor and for
  // Read.
  memDC.SelectObject(pOld);
}

using Pixels = std::vector<std::vector<COLORREF>>;  // [y][x]

Pixels Read(CBitmap& bitmap) {
  BITMAP bm = {};
  bitmap.GetBitmap(&bm);
  CDC memDC;
  memDC.CreateCompatibleDC(nullptr);
  CBitmap* pOld = memDC.SelectObject(&bitmap);
  Pixels pixels(bm.bmHeight, std::vector<COLORREF>(bm.bmWidth));
  for (int y = 0; y < bm.bmHeight; ++y)
    for (int x = 0; x < bm.bmWidth; ++x) pixels[y][x] = memDC.GetPixel(x, y);
  memDC.SelectObject(pOld);
  return pixels;
}

void Write(CBitmap& bitmap, int x, int y, COLORREF color) {
  CDC memDC;
  memDC.CreateCompatibleDC(nullptr);
  CBitmap* pOld = memDC.SelectObject(&bitmap);
  memDC.SetPixel(x, y, color);
  memDC.SelectObject(pOld);
}

// The pixels that differ from the colour, as "x,y" texts.
std::vector<std::string> Changed(const Pixels& pixels, COLORREF background) {
  // Filled row by row, so the expected lists have to be in reading order: the pencil path gives
  // 1,1 then 2,1 then 2,2.
  std::vector<std::string> changed;
  for (size_t y = 0; y < pixels.size(); ++y)
    for (size_t x = 0; x < pixels[y].size(); ++x)
      if (pixels[y][x] != background) changed.push_back(std::to_string(x) + "," + std::to_string(y));
  return changed;
}

// The pixels of the outline of a rectangle of pixels (inclusive bounds), in reading order.
std::vector<std::string> Outline(int l, int t, int r, int b) {
  // For (2, 2, 5, 4) this gives four pixels in row 2, the two ends 2,3 and 5,3, and four in row 4.
  std::vector<std::string> pixels;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x)
      if (x == l || x == r || y == t || y == b) pixels.push_back(std::to_string(x) + "," + std::to_string(y));
  return pixels;
}

class ImageEditTest : public ToolbarTest {
 public:
  void TearDown() override {
    ::ReleaseCapture();
    HeadlessRunUntilIdle();
    // The clipboard outlives a single test, so it is emptied for the next one; this is skipped if
    // it cannot be opened.
    if (::OpenClipboard(nullptr)) {
      ::EmptyClipboard();
      ::CloseClipboard();
    }
    ToolbarTest::TearDown();
  }

  // Runs the editor on the bitmap; the body acts once the dialog is up, then the dialog ends.
  INT_PTR Run(CBitmap& bitmap, const std::function<void(CKitImageEditDlg&)>& body, int nEnd = IDOK) {
    CKitImageEditDlg dlg(&bitmap, frame, 32);
    // Registered before DoModal, which blocks until the callback ends the dialog. With IDOK the
    // drawing is in the bitmap by the time Run returns, so the tests read it afterwards.
    HeadlessOnIdle([&dlg, body, nEnd](int) {
      if (dlg.GetSafeHwnd() == nullptr) return;
      body(dlg);
      dlg.EndDialog(nEnd);
    });
    return dlg.DoModal();
  }

  // The middle of a pixel's cell in the paint area's client coordinates.
  static CPoint Cell(CKitImageEditDlg& dlg, int x, int y) {
    const CSize cell = dlg.GetPaintArea().GetCellSize();
    // The 1 skips the border and the half cell reaches the middle. With 10 x 10 cells pixel (2, 3)
    // is at (26, 36).
    return CPoint(1 + x * cell.cx + cell.cx / 2, 1 + y * cell.cy + cell.cy / 2);
  }
  static void Mouse(CKitImageEditDlg& dlg, UINT message, CPoint point) {
    // A button-up message carries no MK_LBUTTON, as the button is already released; presses and
    // moves carry it, which makes the moves a drag.
    dlg.GetPaintArea().SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
  }
  // A press on one pixel, moves over the others and the release on the last one.
  static void Drag(CKitImageEditDlg& dlg, const std::vector<CPoint>& path) {
    Mouse(dlg, WM_LBUTTONDOWN, Cell(dlg, path.front().x, path.front().y));
    // Starts at the second point, so a path of one point is a plain click. In longer paths the
    // last point gets both a move and the release.
    for (size_t i = 1; i < path.size(); ++i) Mouse(dlg, WM_MOUSEMOVE, Cell(dlg, path[i].x, path[i].y));
    Mouse(dlg, WM_LBUTTONUP, Cell(dlg, path.back().x, path.back().y));
  }
  static void Choose(CKitImageEditDlg& dlg, UINT nTool) { dlg.SendMessage(WM_COMMAND, nTool); }
  static void ChooseColor(CKitImageEditDlg& dlg, COLORREF color) {
    // SetColor changes the colour bar, and the bar's command then tells the dialog, as a user's
    // choice would.
    dlg.GetColorBar().SetColor(color);
    dlg.SendMessage(WM_COMMAND, dlg.GetColorBar().GetCommandID());
  }
};

}  // namespace

TEST_F(ImageEditTest, EachToolChangesThePixelsItCovers) {
  struct Case {
    const char* name;
    UINT tool;
    std::vector<CPoint> path;
    std::vector<std::string> expected;
  };
  // Rectangle and line must leave nothing of the shapes passed through during the drag: the line
  // pulled to 9,6 and back ends as the single pixel 7,6. The pencil keeps each point it visits.
  const Case cases[] = {
      {"rectangle", ID_KIT_IMAGE_RECT, {{2, 2}, {4, 3}, {5, 4}}, Outline(2, 2, 5, 4)},
      // Dragged the other way it covers the same pixels.
      {"rectangle backwards", ID_KIT_IMAGE_RECT, {{5, 4}, {3, 3}, {2, 2}}, Outline(2, 2, 5, 4)},
      {"line released where it started", ID_KIT_IMAGE_LINE, {{7, 6}, {9, 6}, {7, 6}}, {"7,6"}},
      {"line", ID_KIT_IMAGE_LINE, {{1, 1}, {6, 1}}, {"1,1", "2,1", "3,1", "4,1", "5,1", "6,1"}},
      {"rectangle on one pixel", ID_KIT_IMAGE_RECT, {{9, 9}}, {"9,9"}},
      {"pencil", ID_KIT_IMAGE_PENCIL, {{1, 1}, {2, 1}, {2, 2}}, {"1,1", "2,1", "2,2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBitmap bitmap;
    MakeBitmap(bitmap, kWidth, kHeight, Face());
    Run(bitmap, [&](CKitImageEditDlg& dlg) {
      ChooseColor(dlg, kRed);
      Choose(dlg, c.tool);
      Drag(dlg, c.path);
    });
    const Pixels pixels = Read(bitmap);
    EXPECT_EQ(Changed(pixels, Face()), c.expected);
    for (const std::string& p : Changed(pixels, Face())) {
      // For "12,7" stoi stops at the comma and gives x = 12; the text after the comma gives y = 7.
      const int x = std::stoi(p), y = std::stoi(p.substr(p.find(',') + 1));
      EXPECT_EQ(pixels[y][x], kRed) << p;
    }
  }
}

TEST_F(ImageEditTest, AnEllipseStaysInTheDraggedRectangleAndTouchesItsFourSides) {
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, Face());
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    // No colour is chosen, so the editor draws in its starting colour. That is enough here, since
    // the check asks just for pixels unlike the face.
    Choose(dlg, ID_KIT_IMAGE_ELLIPSE);
    Drag(dlg, {{2, 2}, {4, 3}, {5, 4}});
  });
  const Pixels pixels = Read(bitmap);
  BOOL bLeft = FALSE, bRight = FALSE, bTop = FALSE, bBottom = FALSE;
  for (const std::string& p : Changed(pixels, Face())) {
    const int x = std::stoi(p), y = std::stoi(p.substr(p.find(',') + 1));
    // The exact curve is not pinned. Each pixel must lie within 2 to 5 across and 2 to 4 down, and
    // the four flags show that each side is reached, which rules out an ellipse one pixel too
    // small.
    EXPECT_TRUE(x >= 2 && x <= 5 && y >= 2 && y <= 4) << p;
    bLeft |= x == 2;
    bRight |= x == 5;
    bTop |= y == 2;
    bBottom |= y == 4;
  }
  EXPECT_TRUE(bLeft && bRight && bTop && bBottom);
}

TEST_F(ImageEditTest, MovingOutsideTheGridKeepsTheLastPixelInside) {
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, Face());
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    CRect rectClient;
    dlg.GetPaintArea().GetClientRect(rectClient);
    Mouse(dlg, WM_LBUTTONDOWN, Cell(dlg, 14, 7));
    // Right of the grid x is held at 15 and y stays 7, giving 15,7. Below the grid y is held at 14
    // and x is 3, giving 3,14.
    Mouse(dlg, WM_MOUSEMOVE, CPoint(rectClient.right + 40, Cell(dlg, 14, 7).y));
    Mouse(dlg, WM_MOUSEMOVE, CPoint(Cell(dlg, 3, 7).x, rectClient.bottom + 40));
    Mouse(dlg, WM_LBUTTONUP, CPoint(Cell(dlg, 3, 7).x, rectClient.bottom + 40));
    // A press outside the grid starts nothing.
    Mouse(dlg, WM_LBUTTONDOWN, CPoint(rectClient.right - 1, rectClient.bottom - 1));
    Mouse(dlg, WM_LBUTTONUP, CPoint(rectClient.right - 1, rectClient.bottom - 1));
  });
  // The pencil sets single pixels and does not join them here, so nothing appears between 15,7 and
  // 3,14. The press in the last corner of the client area adds nothing either.
  EXPECT_EQ(Changed(Read(bitmap), Face()), (std::vector<std::string>{"14,7", "15,7", "3,14"}));
}

TEST_F(ImageEditTest, FillReplacesTheConnectedAreaOnly) {
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, Face());
  // A black wall in column 8 splits the picture, leaving columns 0 to 7 on the left for the fill
  // and 9 to 15 on the right untouched.
  for (int y = 0; y < kHeight; ++y) Write(bitmap, 8, y, kBlack);
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    ChooseColor(dlg, kRed);
    Choose(dlg, ID_KIT_IMAGE_FILL);
    Drag(dlg, {{2, 3}});
  });
  const Pixels pixels = Read(bitmap);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF expected = x < 8 ? kRed : x == 8 ? kBlack : Face();
      ASSERT_EQ(pixels[y][x], expected) << x << "," << y;
    }
  }
}

TEST_F(ImageEditTest, PickingAColourSelectsItAndGoesBackToThePencil) {
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, Face());
  Write(bitmap, 3, 3, RGB(0, 128, 0));
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    Choose(dlg, ID_KIT_IMAGE_PICK_COLOR);
    EXPECT_EQ(dlg.GetPaintArea().GetMode(), CImagePaintArea::IMAGE_EDIT_MODE_COLOR);
    Drag(dlg, {{3, 3}});
    // Picking lasts for one click: it sets both the paint area and the colour bar and returns to
    // the pencil, so the next click at 10,10 draws green with no further choice.
    EXPECT_EQ(dlg.GetPaintArea().GetMode(), CImagePaintArea::IMAGE_EDIT_MODE_PEN);
    EXPECT_EQ(dlg.GetPaintArea().GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(dlg.GetColorBar().GetColor(), RGB(0, 128, 0));
    Drag(dlg, {{10, 10}});
  });
  EXPECT_EQ(Read(bitmap)[10][10], RGB(0, 128, 0));
}

TEST_F(ImageEditTest, SilverDrawsInTheButtonFaceColour) {
  // If the two colours were equal, the result could not show whether silver was replaced.
  ASSERT_NE(Face(), RGB(192, 192, 192)) << "the face must differ from silver for this test";
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, kBlack);
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    ChooseColor(dlg, RGB(192, 192, 192));
    Drag(dlg, {{4, 4}});
    // The grid shows the face as silver: picking it gives silver back.
    Choose(dlg, ID_KIT_IMAGE_PICK_COLOR);
    Drag(dlg, {{4, 4}});
    // The pixel ends up as the face in the bitmap, yet picking it returns silver, so the exchange
    // works in both directions.
    EXPECT_EQ(dlg.GetColorBar().GetColor(), RGB(192, 192, 192));
  });
  EXPECT_EQ(Read(bitmap)[4][4], Face());
  EXPECT_EQ(Read(bitmap)[4][5], kBlack);
}

TEST_F(ImageEditTest, ClearFillsThePictureWithTheFace) {
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, kRed);
  Run(bitmap, [&](CKitImageEditDlg& dlg) { Choose(dlg, ID_KIT_IMAGE_CLEAR); });
  EXPECT_TRUE(Changed(Read(bitmap), Face()).empty());
}

TEST_F(ImageEditTest, CopyThenPasteInAFreshEditorGivesTheSamePixels) {
  CBitmap original;
  MakeBitmap(original, kWidth, kHeight, Face());
  // One pixel per column on a diagonal; column 15 wraps to row 0, as 15 % 15 is 0. The colours run
  // from RGB(0, 255, 40) to RGB(240, 15, 40), and none is silver, which a paste would turn into
  // the face.
  for (int i = 0; i < kWidth; ++i) Write(original, i, i % kHeight, RGB(i * 16, 255 - i * 16, 40));
  Run(original, [&](CKitImageEditDlg& dlg) { Choose(dlg, ID_KIT_IMAGE_COPY); });
  EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
  CBitmap pasted;
  // Black at first, so a pixel that the paste missed would differ from the original.
  MakeBitmap(pasted, kWidth, kHeight, kBlack);
  Run(pasted, [&](CKitImageEditDlg& dlg) { Choose(dlg, ID_KIT_IMAGE_PASTE); });
  EXPECT_EQ(Read(pasted), Read(original));
}

TEST_F(ImageEditTest, APastedBitmapIsCutOrCentredAndItsSilverLetsTheFaceShow) {
  struct Case {
    int cx, cy;
    int dx, dy;  // where the pasted picture's top-left lands
  };
  // The 20 x 19 picture is larger than the grid: its top-left corner lands at 0,0, and four
  // columns and four rows are cut off. The 8 x 5 one is centred at ((16 - 8) / 2, (15 - 5) / 2) =
  // (4, 5).
  const Case cases[] = {{20, 19, 0, 0}, {8, 5, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    CBitmap source;
    MakeBitmap(source, c.cx, c.cy, RGB(192, 192, 192));
    for (int y = 0; y < c.cy; ++y)
      for (int x = 0; x < c.cx; ++x)
        if ((x + y) % 3 == 0) Write(source, x, y, RGB(10 * x, 10 * y, 200));
    // Read before the handle goes to the clipboard, because Detach leaves source empty.
    const Pixels src = Read(source);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // After a successful call the system owns the bitmap, so it is detached and must not be
    // deleted here.
    ASSERT_NE(::SetClipboardData(CF_BITMAP, source.Detach()), nullptr);
    ::CloseClipboard();
    CBitmap bitmap;
    MakeBitmap(bitmap, kWidth, kHeight, kBlack);
    Run(bitmap, [&](CKitImageEditDlg& dlg) { Choose(dlg, ID_KIT_IMAGE_PASTE); });
    const Pixels pixels = Read(bitmap);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Turns grid into source coordinates. In the second case grid pixel 5,7 is source pixel
        // 1,2, whose sum 3 is divisible by three, so RGB(10, 20, 200) is expected; grid pixel 5,6
        // is source pixel 1,1, which is silver and shows the face.
        const int sx = x - c.dx, sy = y - c.dy;
        const bool inside = sx >= 0 && sy >= 0 && sx < c.cx && sy < c.cy;
        const COLORREF expected = inside && src[sy][sx] != RGB(192, 192, 192) ? src[sy][sx] : Face();
        ASSERT_EQ(pixels[y][x], expected) << x << "," << y;
      }
    }
  }
}

TEST_F(ImageEditTest, PasteWithoutABitmapSaysSoAndLeavesThePicture) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, kRed);
  CMessageBoxRecorder boxes;
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    // The tool bar offers Paste only with a bitmap on the clipboard.
    dlg.SendMessage(WM_KICKIDLE, 0, 0);
    CImageEditorPaletteBar& bar = dlg.GetPaletteBar();
    // The state flags sit in the upper half of the style: 0x40000 is disabled and 0x10000 is
    // checked. The idle message above brings them up to date.
    EXPECT_NE(bar.GetButtonStyle(bar.CommandToIndex(ID_KIT_IMAGE_PASTE)) & 0x40000u, 0u) << "disabled";
    EXPECT_NE(bar.GetButtonStyle(bar.CommandToIndex(ID_KIT_IMAGE_PENCIL)) & 0x10000u, 0u) << "pencil checked";
    EXPECT_EQ(bar.GetButtonStyle(bar.CommandToIndex(ID_KIT_IMAGE_FILL)) & 0x10000u, 0u);
    // The command itself (the disabled button sends none).
    dlg.OnToolPaste();
  });
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "Can't paste bitmap image from the clipboard!");
  EXPECT_TRUE(Changed(Read(bitmap), kRed).empty());
}

TEST_F(ImageEditTest, TheToolButtonsChooseTheToolWhileTheToolbarsAreCustomized) {
  // In customize mode a click on an ordinary toolbar button works on the button itself instead of
  // running its command; the editor's own bar has to keep choosing tools.
  ASSERT_TRUE(CKitToolBar::SetCustomizeMode(frame));  // the editor runs from the open sheet
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, Face());
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    CImageEditorPaletteBar& bar = dlg.GetPaletteBar();
    for (UINT nTool : {ID_KIT_IMAGE_LINE, ID_KIT_IMAGE_FILL}) {
      CRect rect;
      bar.GetItemRect(bar.CommandToIndex(nTool), rect);
      bar.ClientToScreen(rect);
      HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
      // Lets the click's messages be handled before the mode is read.
      HeadlessRunUntilIdle();
      EXPECT_EQ(dlg.GetPaintArea().GetMode(), nTool == ID_KIT_IMAGE_LINE ? CImagePaintArea::IMAGE_EDIT_MODE_LINE
                                                                         : CImagePaintArea::IMAGE_EDIT_MODE_FILL);
    }
  });
  CKitToolBar::SetCustomizeMode(nullptr);
}

TEST_F(ImageEditTest, PictureOfTheEditor) {
  CBitmap bitmap;
  MakeBitmap(bitmap, kWidth, kHeight, Face());
  Run(bitmap, [&](CKitImageEditDlg& dlg) {
    ChooseColor(dlg, RGB(0, 0, 255));
    Choose(dlg, ID_KIT_IMAGE_RECT);
    Drag(dlg, {{1, 1}, {14, 13}});
    ChooseColor(dlg, kRed);
    Choose(dlg, ID_KIT_IMAGE_ELLIPSE);
    Drag(dlg, {{3, 3}, {12, 11}});
    ChooseColor(dlg, kBlack);
    Choose(dlg, ID_KIT_IMAGE_LINE);
    Drag(dlg, {{3, 7}, {12, 7}});
    // The rectangle tool is chosen again last, with no drag, so the picture shows it as the
    // checked button once the idle message has updated the bar.
    Choose(dlg, ID_KIT_IMAGE_RECT);
    dlg.SendMessage(WM_KICKIDLE, 0, 0);
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/button_image_editor.png";
    EXPECT_TRUE(HeadlessSaveWindowPng(dlg.m_hWnd, path.c_str())) << path;
  });
}

}  // namespace kitimageeditdlg_test
