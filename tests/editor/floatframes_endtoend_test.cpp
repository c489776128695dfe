// Frames in the editor end to end, headless, through the main frame's commands and the view's
// mouse and keyboard messages: a text box with Chinese text and a pasted picture, a vertical
// text frame, a label on a rectangle and a header box shown on odd pages only in a three-page
// document; saved, started again on the file, and printed to PDF.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/propertyheaderfooter.h"
#include "engine/paint.h"
#include "model/propertypagerecords.h"
#include "objects/geometry/floatbox.h"
#include "objects/geometry/floattext.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/geometry/picture.h"
#include "platform/app/afxids.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace floatframes_endtoend_test {

namespace {

using editortest::AppTest;

constexpr UINT ID_INSERT_TEXTBOX = 40900;
constexpr UINT ID_INSERT_VERTICAL_TEXT = 40904;
constexpr UINT ID_INSERT_HEADER_FOOTER = 40905;
constexpr UINT ID_INSERT_LABEL = 40920;
constexpr UINT ID_INSERT_RECTANGLE = 40012;
constexpr DWORD BOX_FILL = 0xFFFFE080;

struct CFillPage : CObject, CFillPageRecord {};

class FloatFramesEndToEndTest : public AppTest {
 protected:
  void Key(UINT vk) {
    View()->SendMessage(WM_KEYDOWN, vk, 1);
    apptest::RunIdle();
  }
  // The view's client point where a document point shows.
  CPoint ClientOf(int x, int y) {
    const CPoint c = Engine()->DocToCanvas(CPoint(x, y));
    return CPoint(c.x - Engine()->GetView().GetHScroll(), c.y - Engine()->GetView().GetVScroll());
  }
  void Press(CPoint pt) { View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Move(CPoint pt) { View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
  void Release(CPoint pt) {
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    apptest::RunIdle();
  }
  void Click(CPoint pt) {
    Press(pt);
    Release(pt);
  }
  // The newest object of the body's front list, as a T.
  template <class T>
  T* Newest() {
    CObArray& list = Engine()->m_arrFrontObjects;
    return list.GetSize() > 0 ? dynamic_cast<T*>(list[list.GetSize() - 1]) : nullptr;
  }
  template <class T>
  T* FindFront(CPelmora& engine) {
    for (int i = 0; i < engine.m_arrFrontObjects.GetSize(); ++i)
      if (T* p = dynamic_cast<T*>(engine.m_arrFrontObjects[i])) return p;
    return nullptr;
  }
};

// A small bitmap on the clipboard, as a screenshot program leaves it.
void PutBitmapOnClipboard() {
  HDC hdcScreen = GetDC(nullptr);
  HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 48, 32);
  HDC hdc = CreateCompatibleDC(hdcScreen);
  HGDIOBJ hOld = SelectObject(hdc, hbm);
  HBRUSH hBlue = CreateSolidBrush(RGB(40, 90, 200));
  RECT rc = {0, 0, 48, 32};
  FillRect(hdc, &rc, hBlue);
  DeleteObject(hBlue);
  SelectObject(hdc, hOld);
  DeleteDC(hdc);
  ReleaseDC(nullptr, hdcScreen);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  ASSERT_NE(SetClipboardData(CF_BITMAP, hbm), nullptr);
  CloseClipboard();
}

// Prints the document's pages to the PDF printer as the print command does.
void PrintToPdf(CPelmora* pEngine, const std::string& path) {
  HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, nullptr, false);
  ASSERT_NE(hdc, nullptr);
  CDC dc;
  dc.Attach(hdc);
  dc.m_bPrinting = TRUE;
  CPrintInfo info;
  SetPrintPageRange(pEngine, &dc, &info);
  DOCINFOA di{sizeof(DOCINFOA), "frames", path.c_str(), nullptr, 0};
  EXPECT_GT(StartDocA(hdc, &di), 0);
  for (UINT nPage = info.GetMinPage(); nPage <= info.GetMaxPage(); ++nPage) {
    info.m_nCurPage = nPage;
    EXPECT_GT(StartPage(hdc), 0);
    pEngine->DrawDocument(&dc, &info);
    EXPECT_GT(EndPage(hdc), 0);
  }
  EXPECT_GT(EndDoc(hdc), 0);
  dc.Detach();
  DeleteDC(hdc);
}

TEST_F(FloatFramesEndToEndTest, FramesAndAHeaderBoxAreMadeSavedReopenedAndPrinted) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  // Three pages: a title and enough empty paragraphs.
  Type("第一次月考");
  for (int i = 0; i < 110; ++i) Type("\r");
  ASSERT_GE(Engine()->GetPageCount(), 3);
  Engine()->GetView().SetVScroll(0);
  Key(VK_HOME);
  Engine()->GetView().SetVScroll(0);
  const int nTop = 3000;  // 30 mm below the first line

  // 1. A picture pasted (it lands at the top left of the visible page), then a text box
  //    placed over it by a click: the box takes the picture in; the caret goes into the box
  //    and Chinese text is typed there.
  PutBitmapOnClipboard();
  Command(ID_EDIT_PASTE);
  auto* pPasted = Newest<CDrawObject_Geometry_Picture>();
  ASSERT_NE(pPasted, nullptr);
  CRect rcPicture;
  pPasted->GetRect(rcPicture);
  Command(ID_INSERT_TEXTBOX);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
  Click(ClientOf(rcPicture.left - 300, rcPicture.top - 300));
  auto* pBox = Newest<CDrawObject_Geometry_Textbox>();
  ASSERT_NE(pBox, nullptr);
  ASSERT_EQ(pBox->GetArea()->m_arrFrontObjects.GetSize(), 1) << "the picture went into the box";
  EXPECT_EQ(pBox->GetArea()->m_arrFrontObjects[0], pPasted);
  EXPECT_EQ(pPasted->m_pParent, pBox->GetArea());
  ASSERT_EQ(Engine()->GetCurrentArea(), pBox->GetArea());
  Type("图文框里的中文");
  Key(VK_ESCAPE);

  // 2. A vertical text frame.
  Command(ID_INSERT_VERTICAL_TEXT);
  Click(ClientOf(7000, nTop + 3000));
  auto* pVert = Newest<CDrawObject_Geometry_FloatTextVert>();
  ASSERT_NE(pVert, nullptr);
  Type("纵向文字");
  Key(VK_ESCAPE);

  // 3. A rectangle dragged out, then a label on it (offered only with the shape selected).
  Command(ID_INSERT_RECTANGLE);
  const CPoint from = ClientOf(10000, nTop);
  const CPoint to = ClientOf(13000, nTop + 2000);
  Press(from);
  Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
  Move(to);
  Release(to);
  CGeometryObject* pRect = Newest<CGeometryObject>();
  ASSERT_NE(pRect, nullptr);
  ASSERT_EQ(pRect->GetObjectType(), 100);
  Engine()->GetSelection().SetSelected(pRect);
  Command(ID_INSERT_LABEL);
  ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr) << "a label for the selected rectangle";
  Click(ClientOf(13500, nTop + 2500));
  auto* pLabel = Newest<CDrawObject_Geometry_Label>();
  ASSERT_NE(pLabel, nullptr);
  Type("标注");
  Key(VK_ESCAPE);
  ASSERT_EQ(pLabel->GetParentCount(), 1);
  EXPECT_EQ(pLabel->GetParent(0), pRect);

  // 4. A header box in the top margin of page 1, filled, shown on odd pages only.
  Command(ID_INSERT_HEADER_FOOTER);
  Click(ClientOf(9000, 300));
  auto* pHeader = Newest<CDrawObject_Geometry_HeaderFooterBox>();
  ASSERT_NE(pHeader, nullptr);
  CRect rcHeader;
  pHeader->GetRect(rcHeader);
  EXPECT_EQ(rcHeader.top / Engine()->GetPageHeight(), 0) << "its home is page 1";
  Type("页眉：第一次月考");
  Key(VK_ESCAPE);
  CPropertyHeaderFooter flags;  // the box's own first page, not shown
  pHeader->GetPropertyData(0, &flags);
  flags.m_bEvenPages = 0;
  EXPECT_TRUE(pHeader->SetPropertyData(0, &flags));
  CFillPage fill;
  pHeader->GetPropertyData(2, &fill);
  fill.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  fill.m_FillStyle.m_crColor = BOX_FILL;
  EXPECT_TRUE(pHeader->SetPropertyData(2, &fill));
  Engine()->GetSelection().SetSelected(nullptr);
  View()->InvalidateRect(nullptr, FALSE);
  View()->UpdateWindow();
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_frames.png").c_str());

  // Saved, and the editor started again on the file.
  const std::string path = Path("frames.svf");
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  auto* pBox2 = FindFront<CDrawObject_Geometry_Textbox>(e);
  ASSERT_NE(pBox2, nullptr);
  EXPECT_EQ(pBox2->GetObjectType(), TEXTBOX_TYPE_ID);
  EXPECT_NE(pBox2->GetArea()->m_strText.str().find("图文框里的中文"), std::string::npos);
  ASSERT_EQ(pBox2->GetArea()->m_arrFrontObjects.GetSize(), 1);
  auto* pPicture = dynamic_cast<CDrawObject_Geometry_Picture*>(pBox2->GetArea()->m_arrFrontObjects[0]);
  ASSERT_NE(pPicture, nullptr);
  EXPECT_NE(pPicture->GetImage(), nullptr);
  auto* pVert2 = FindFront<CDrawObject_Geometry_FloatTextVert>(e);
  ASSERT_NE(pVert2, nullptr);
  EXPECT_EQ(pVert2->m_nRotation, FLOAT_TEXT_VERT_ROTATION);
  auto* pLabel2 = FindFront<CDrawObject_Geometry_Label>(e);
  ASSERT_NE(pLabel2, nullptr);
  ASSERT_EQ(pLabel2->GetParentCount(), 1);
  EXPECT_EQ(pLabel2->GetParent(0)->GetObjectType(), 100);
  auto* pHeader2 = FindFront<CDrawObject_Geometry_HeaderFooterBox>(e);
  ASSERT_NE(pHeader2, nullptr);
  EXPECT_EQ(pHeader2->m_bEvenPages, 0);
  EXPECT_EQ(pHeader2->m_bOddPages, 1);

  // Printed to PDF: the header's fill on sheets 1 and 3, not on sheet 2.
  const std::string pdf = std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_frames.pdf";
  PrintToPdf(&e, pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  const std::string base = std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_frames_sheet";
  ASSERT_EQ(0, system(("pdftoppm -png -r 48 -f 1 -l 3 '" + pdf + "' '" + base + "'").c_str()));
  for (int nSheet = 1; nSheet <= 3; ++nSheet) {
    const std::string png = base + "-" + std::to_string(nSheet) + ".png";
    DecodedImage img;
    ASSERT_EQ(DecodeImageFile(png.c_str(), img), ImageStatus::Ok) << png;
    int nFill = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = img.Row(y) + x * 4;
        nFill += uitest::Near(RGB(p[2], p[1], p[0]), RGB(0xFF, 0xE0, 0x80), 16);
      }
    if (nSheet == 2)
      EXPECT_EQ(nFill, 0) << "sheet 2";
    else
      EXPECT_GT(nFill, 200) << "sheet " << nSheet;
  }
}

}  // namespace

// Text pasted while the caret is in a text box goes into the box, where the caret is.
TEST_F(FloatFramesEndToEndTest, TextPastedWithTheCaretInABoxGoesIntoTheBox) {
  ASSERT_TRUE(Start());
  Type("正文");
  Command(ID_INSERT_TEXTBOX);
  Click(ClientOf(3000, 3000));
  auto* pBox = Newest<CDrawObject_Geometry_Textbox>();
  ASSERT_NE(pBox, nullptr);
  ASSERT_EQ(Engine()->GetCurrentArea(), pBox->GetArea());
  Type("甲丁");
  Key(VK_LEFT);
  const std::string pasted = "乙丙";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, pasted.size() + 1);
  memcpy(GlobalLock(hText), pasted.c_str(), pasted.size() + 1);
  GlobalUnlock(hText);
  ASSERT_NE(SetClipboardData(CF_TEXT, hText), nullptr);
  CloseClipboard();
  Command(ID_EDIT_PASTE);
  EXPECT_EQ(pBox->GetArea()->m_strText.str(), "甲乙丙丁\r");
  EXPECT_EQ(editortest::BodyOf(Engine()), "正文");
}

}  // namespace floatframes_endtoend_test
