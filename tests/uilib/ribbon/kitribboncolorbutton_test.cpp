// The colour button: the default palette's colours in 22 x 22 cells, a colour shared by the
// ribbon's colour buttons of one command and sent once, the automatic row checked exactly while
// the colour is automatic, the colour dialog of the other-colours row (cancelled: nothing
// changes or is sent), and the cells' tooltips (a colour's name or its hexadecimal components).
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/ribbon/kitribboncolorbutton.h"
#include "uilib/ribbon/kitribbonpaletteicon.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitcolorbar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribboncolorbutton_test {

using namespace ribbontest;

class ColorButtonTest : public RibbonTest {
 protected:
  void TearDown() override {
    if (CKitPopupMenu* pMenu = CKitPopupMenu::GetActiveMenu())
      if (::IsWindow(pMenu->GetSafeHwnd())) pMenu->SendMessage(WM_CLOSE);
    HeadlessRunUntilIdle();
    RibbonTest::TearDown();
  }
  std::vector<DemoRecord> CommandsOf(UINT nID) {
    std::vector<DemoRecord> v;
    for (const DemoRecord& r : Records())
      if (r.message == WM_COMMAND && LOWORD(r.wParam) == nID) v.push_back(r);
    return v;
  }
  // The popup's copy of a row of the button.
  CKitBaseRibbonElement* CopyOf(CKitRibbonColorButton* pButton, CKitBaseRibbonElement* pRow) {
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
    return pMenu != nullptr ? pMenu->GetPanelMenuBar().FindByOriginal(pRow) : nullptr;
  }
  // Ends the next modal dialog when its loop is idle: OK with a colour, or cancelled.
  void AnswerDialog(bool bOK, COLORREF color = 0) {
    HeadlessOnIdle([bOK, color](int) {
      auto* pDlg = dynamic_cast<CKitColorDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
      if (pDlg == nullptr) return;
      if (bOK) pDlg->ShowNewColor(color);
      pDlg->EndDialog(bOK ? IDOK : IDCANCEL);
    });
  }
};

TEST_F(ColorButtonTest, ANewButtonOffersTheDefaultPalettesColoursIn22PixelCellsWithoutRows) {
  auto* pButton = Add(new CKitRibbonColorButton(47970, "Colour", 0));
  CArray<COLORREF, COLORREF> stock;
  CKitColorNames::ColorsFromPalette(nullptr, stock);
  ASSERT_EQ(stock.GetSize(), 20);
  ASSERT_EQ(pButton->GetColors().GetSize(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pButton->GetColorByIndex(i), stock[i]) << i;
  EXPECT_EQ(pButton->GetColorByIndex(20), (COLORREF)-1);
  EXPECT_EQ(pButton->GetColorByIndex(-1), (COLORREF)-1) << "navigation cells have no colour";
  EXPECT_EQ(pButton->GetIconSize(), CSize(22, 22));
  EXPECT_EQ(pButton->GetColor(), (COLORREF)-1);
  EXPECT_TRUE(pButton->HasMenu());
  pButton->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  EXPECT_EQ(pButton->GetSubItemCount(), 0);
  EXPECT_EQ(pButton->GetAutomaticButton(), nullptr);
  EXPECT_EQ(pButton->GetOtherButton(), nullptr);
  // Document colours follow the main ones.
  pButton->m_DocumentColors.Add(RGB(1, 2, 3));
  EXPECT_EQ(pButton->GetColorByIndex(20), RGB(1, 2, 3));
}

TEST_F(ColorButtonTest, ButtonsOfOneCommandShareTheColourAndAChangeIsSentOnce) {
  auto* pOnBar = Add(new CKitRibbonColorButton(47971, "Colour", 0));
  auto* pInPanel = new CKitRibbonColorButton(47971, "Colour", 0);
  category->AddPanel("Font")->Add(pInPanel);
  auto* pOther = Add(new CKitRibbonColorButton(47972, "Fill", 0), CPoint(200, 4));
  bar.RecalcLayout();
  HeadlessRunUntilIdle();

  pInPanel->SetColor(RGB(255, 0, 0));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pOnBar->GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(pOther->GetColor(), (COLORREF)-1) << "another command keeps its colour";
  auto commands = CommandsOf(47971);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_FALSE(commands[0].posted) << "sent at once";

  pOnBar->SetColor(RGB(0, 0, 255));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pInPanel->GetColor(), RGB(0, 0, 255));
  pOnBar->SetColor(RGB(0, 0, 255));
  HeadlessRunUntilIdle();
  EXPECT_EQ(CommandsOf(47971).size(), 2u) << "the current colour again sends nothing";
}

TEST_F(ColorButtonTest, TheAutomaticRowIsCheckedExactlyWhileTheColourIsAutomatic) {
  auto* pButton = Add(new CKitRibbonColorButton(47973, "Colour", 0));
  pButton->m_bHasAutomaticButton = TRUE;
  pButton->m_strAutomaticButtonLabel = "Automatic";
  pButton->m_bHasOtherButton = TRUE;
  pButton->m_strOtherButtonLabel = "More Colours...";
  pButton->m_ColorAutomatic = RGB(10, 20, 30);
  const struct {
    COLORREF color;
    BOOL checked;
  } cases[] = {{(COLORREF)-1, TRUE}, {RGB(255, 0, 0), FALSE}, {RGB(0, 0, 0), FALSE}};
  for (const auto& c : cases) {
    pButton->SetColor(c.color);
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    ASSERT_NE(pButton->GetAutomaticButton(), nullptr);
    EXPECT_EQ(pButton->GetAutomaticButton()->IsChecked(), c.checked) << c.color;
    // The rows are made again at each drop-down: the automatic row first, then the other one.
    ASSERT_EQ(pButton->GetSubItemCount(), 2);
    EXPECT_EQ(pButton->GetSubItem(0), pButton->GetAutomaticButton());
    EXPECT_EQ(pButton->GetSubItem(1), pButton->GetOtherButton());
    CKitBaseRibbonElement* pCopy = CopyOf(pButton, pButton->GetAutomaticButton());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->IsChecked(), c.checked);
    pButton->ClosePopupMenu();
    HeadlessRunUntilIdle();
  }
  // Choosing the automatic row sets the automatic colour and leaves the row its own command.
  pButton->OnShowPopupMenu();
  HeadlessRunUntilIdle();
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
  ASSERT_NE(pMenu, nullptr);
  EXPECT_FALSE(pButton->OnClickPaletteSubItem(CopyOf(pButton, pButton->GetAutomaticButton()),
                                              &pMenu->GetPanelMenuBar()));
  EXPECT_EQ(pButton->GetColor(), (COLORREF)-1);
}

TEST_F(ColorButtonTest, TheOtherColoursRowRunsTheDialogAndACancelChangesNothing) {
  auto* pButton = Add(new CKitRibbonColorButton(47974, "Colour", 0, RGB(0, 128, 0)));
  pButton->m_bHasOtherButton = TRUE;
  pButton->m_strOtherButtonLabel = "More Colours...";
  for (const bool bOK : {false, true}) {
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
    ASSERT_NE(pMenu, nullptr);
    const HWND hMenu = pMenu->GetSafeHwnd();
    CKitBaseRibbonElement* pRow = CopyOf(pButton, pButton->GetOtherButton());
    ASSERT_NE(pRow, nullptr);
    AnswerDialog(bOK, RGB(12, 34, 56));
    EXPECT_TRUE(pButton->OnClickPaletteSubItem(pRow, &pMenu->GetPanelMenuBar()));
    HeadlessRunUntilIdle();
    EXPECT_FALSE(::IsWindow(hMenu));
    EXPECT_EQ(pButton->GetColor(), bOK ? RGB(12, 34, 56) : RGB(0, 128, 0));
    EXPECT_EQ(CommandsOf(47974).size(), bOK ? 1u : 0u);
  }
}

TEST_F(ColorButtonTest, ACellsTooltipIsItsColoursNameOrItsHexComponents) {
  auto* pButton = Add(new CKitRibbonColorButton(47975, "Colour", 0));
  pButton->m_DocumentColors.Add(RGB(255, 128, 0));
  pButton->m_DocumentColors.Add(RGB(1, 2, 3));
  const std::map<COLORREF, CString> names = CKitColorNames::GetColorNames();
  CKitColorNames::SetColorName(RGB(1, 2, 3), "Ink");
  const int nMain = (int)pButton->GetColors().GetSize();
  const struct {
    int index;
    const char* tip;
  } cases[] = {{nMain, "Hex={FF,80,00}"}, {nMain + 1, "Ink"}, {-1, ""}, {nMain + 2, ""}};
  for (const auto& c : cases) {
    CKitRibbonPaletteIcon cell(pButton, c.index);
    EXPECT_STREQ(pButton->GetIconToolTip(&cell), c.tip) << c.index;
  }
  CKitColorNames::SetColorNames(names);
  CKitRibbonPaletteIcon cell(pButton, nMain);
  pButton->OnClickPaletteIcon(&cell);
  EXPECT_EQ(pButton->GetColor(), RGB(255, 128, 0));
}

// A colour bar picking for a colour button gives it the colour (sent as its command) and closes
// the window it sits in.
TEST_F(ColorButtonTest, AColourBarMadeForTheButtonGivesItThePickedColour) {
  auto* pButton = Add(new CKitRibbonColorButton(47976, "Colour", 0));
  // The window standing for the bar's popup records its close.
  struct Holder : CWnd {
    int closes = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_CLOSE) {
        ++closes;
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } holder;
  ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(300, 300, 500, 500), frame, 0));
  CArray<COLORREF, COLORREF> colors;
  colors.Add(RGB(200, 10, 10));
  colors.Add(RGB(10, 200, 10));
  CKitColorBar colorBar(colors, (COLORREF)-1, nullptr, nullptr, nullptr, CList<COLORREF, COLORREF>(), 2, -1, -1,
                        RGB(0, 0, 0), 0, nullptr);
  colorBar.SetParentRibbonButton(pButton);
  ASSERT_TRUE(colorBar.Create(&holder, WS_CHILD | WS_VISIBLE, 0xE951));
  colorBar.AdjustLocations();
  EXPECT_EQ(colorBar.GetCount(), 2);
  if (colorBar.GetCount() >= 2) colorBar.OnSendCommand(colorBar.GetButton(1));
  HeadlessRunUntilIdle();
  EXPECT_EQ(pButton->GetColor(), RGB(10, 200, 10));
  EXPECT_EQ(CommandsOf(47976).size(), 1u);
  EXPECT_EQ(holder.closes, 1);
  colorBar.DestroyWindow();
  holder.DestroyWindow();
}

}  // namespace kitribboncolorbutton_test
