// The colour button: the default palette's colours in 22 x 22 cells, five to a row of its
// drop-down, the document colours under their caption, a colour picked with the mouse shared by
// the ribbon's colour buttons of one command (sent once when it changed, then posted by the
// click), the automatic row checked exactly while the colour is automatic, the colour dialog of
// the other-colours row (cancelled: nothing changes or is sent), the colour bar under the image,
// and the cells' tooltips (a colour's name or its hexadecimal components).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/ribbon/kitribboncolorbutton.h"
#include "uilib/ribbon/kitribbonfloaty.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonquickaccesstoolbar.h"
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
  CKitRibbonPanel* PopupPanel(CKitRibbonPaletteButton* pButton) {
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
    return pMenu != nullptr && ::IsWindow(pMenu->GetSafeHwnd()) ? pMenu->GetPanelMenuBar().GetPanel() : nullptr;
  }
  // The colour cells of the open drop-down, by index.
  std::vector<CKitRibbonPaletteIcon*> PopupCells(CKitRibbonPaletteButton* pButton) {
    std::vector<CKitRibbonPaletteIcon*> cells;
    if (CKitRibbonPanel* pPanel = PopupPanel(pButton))
      for (int i = 0; i < pPanel->GetCount(); ++i)
        if (auto* pCell = dynamic_cast<CKitRibbonPaletteIcon*>(pPanel->GetElement(i)); pCell != nullptr && pCell->IsItem())
          cells.push_back(pCell);
    return cells;
  }
  // A click with the mouse on an element of the open drop-down.
  void ClickInPopup(CKitRibbonPaletteButton* pButton, CKitBaseRibbonElement* pElement) {
    auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(pButton->GetPopupMenu());
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NE(pElement, nullptr);
    CPoint pt = pElement->m_rect.CenterPoint();
    pMenu->GetPanelMenuBar().ClientToScreen(&pt);
    // Dispatched as the program's loop does: a posted command is told from a sent one.
    HeadlessMouseMove(pt.x, pt.y);
    CDemoRecorder::Pump();
    HeadlessMouseDown(pt.x, pt.y);
    CDemoRecorder::Pump();
    HeadlessMouseUp(pt.x, pt.y);
    CDemoRecorder::Pump();
    HeadlessRunUntilIdle();
  }
  // Opens the drop-down and clicks the cell of colour index nIndex in it.
  void PickCell(CKitRibbonColorButton* pButton, int nIndex) {
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    const std::vector<CKitRibbonPaletteIcon*> cells = PopupCells(pButton);
    ASSERT_GT((int)cells.size(), nIndex);
    ClickInPopup(pButton, cells[nIndex]);
  }
  // Whether each command of the id reached the frame sent (false) or posted (true), in order.
  std::vector<bool> HowSent(UINT nID) {
    std::vector<bool> v;
    for (const DemoRecord& r : CommandsOf(nID)) v.push_back(r.posted);
    return v;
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
  // The drop-down: the 20 colours as cells of 22 x 22 in 5 columns and 4 rows, nothing else.
  const std::vector<CKitRibbonPaletteIcon*> cells = PopupCells(pButton);
  ASSERT_EQ(cells.size(), 20u);
  std::set<int> lefts, tops;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(cells[i]->m_nIndex, i);
    EXPECT_EQ(cells[i]->m_rect.Size(), CSize(22, 22)) << i;
    lefts.insert(cells[i]->m_rect.left);
    tops.insert(cells[i]->m_rect.top);
  }
  EXPECT_EQ(lefts.size(), 5u);
  EXPECT_EQ(tops.size(), 4u);
  EXPECT_EQ(cells[4]->m_rect.top, cells[0]->m_rect.top) << "five to a row";
  EXPECT_GT(cells[5]->m_rect.top, cells[0]->m_rect.top);
  CKitRibbonPanel* pPanel = PopupPanel(pButton);
  ASSERT_NE(pPanel, nullptr);
  for (int i = 0; i < pPanel->GetCount(); ++i)
    EXPECT_EQ(dynamic_cast<CKitRibbonColorMenuButton*>(pPanel->GetElement(i)), nullptr) << "no row " << i;
  pButton->ClosePopupMenu();
  HeadlessRunUntilIdle();
  // Document colours follow the main ones.
  pButton->m_DocumentColors.Add(RGB(1, 2, 3));
  EXPECT_EQ(pButton->GetColorByIndex(20), RGB(1, 2, 3));
}

// The document colours come after the main ones under their caption, built again from the
// colours at each drop-down.
TEST_F(ColorButtonTest, DocumentColoursFollowTheMainOnesUnderTheirCaptionAtEachDropDown) {
  auto* pButton = Add(new CKitRibbonColorButton(47977, "Colour", 0));
  pButton->m_strDocumentColorsLabel = "Document";
  for (const int nDocument : {2, 5, 0}) {
    pButton->m_DocumentColors.RemoveAll();
    for (int i = 0; i < nDocument; ++i) pButton->m_DocumentColors.Add(RGB(10 * i, 1, 2));
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    const std::vector<CKitRibbonPaletteIcon*> cells = PopupCells(pButton);
    ASSERT_EQ((int)cells.size(), 20 + nDocument) << nDocument;
    CKitRibbonPanel* pPanel = PopupPanel(pButton);
    int nCaptions = 0;
    for (int i = 0; i < pPanel->GetCount(); ++i) {
      // The main colours' group has an empty caption.
      auto* pLabel = dynamic_cast<CKitRibbonLabel*>(pPanel->GetElement(i));
      if (pLabel == nullptr || CString(pLabel->GetLabel()).IsEmpty()) continue;
      ++nCaptions;
      EXPECT_STREQ(pLabel->GetLabel(), "   Document");
    }
    EXPECT_EQ(nCaptions, nDocument > 0 ? 1 : 0);
    if (nDocument > 0) {
      EXPECT_GT(cells[20]->m_rect.top, cells[19]->m_rect.bottom) << "below the caption";
      EXPECT_EQ(cells[20]->GetToolTipText(), pButton->GetIconToolTip(cells[20]));
    }
    // The group is the drop-down's alone: the gallery keeps the main colours only.
    EXPECT_EQ(pButton->m_nItemCount, 20);
    EXPECT_EQ(pButton->m_arGroupNames.GetSize(), 1);
    pButton->ClosePopupMenu();
    HeadlessRunUntilIdle();
  }
}

// An owner that arranges the cells itself keeps its groups at each drop-down, and its colours
// are not replaced by a palette.
TEST_F(ColorButtonTest, AnOwnerArrangedPaletteKeepsItsGroupsAndColours) {
  auto* pButton = Add(new CKitRibbonColorButton(47982, "Colour", 0));
  pButton->m_bIsCustomPalette = TRUE;
  pButton->SetPalette(nullptr);
  EXPECT_EQ(pButton->GetColors().GetSize(), 20) << "refused: the colours stay";
  pButton->Clear();
  pButton->AddGroup("Theme", 10);
  pButton->AddGroup("Standard", 5);
  for (int nDropDown = 0; nDropDown < 2; ++nDropDown) {
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    EXPECT_EQ(PopupCells(pButton).size(), 15u) << nDropDown;
    int nCaptions = 0;
    CKitRibbonPanel* pPanel = PopupPanel(pButton);
    ASSERT_NE(pPanel, nullptr);
    for (int i = 0; i < pPanel->GetCount(); ++i)
      nCaptions += dynamic_cast<CKitRibbonLabel*>(pPanel->GetElement(i)) != nullptr;
    EXPECT_EQ(nCaptions, 2) << nDropDown;
    pButton->ClosePopupMenu();
    HeadlessRunUntilIdle();
  }
}

// Picking a cell with the mouse: a changed colour is sent at once and then posted by the click;
// the colour already current is only posted. Two buttons of one command, on the ribbon and on
// the quick access toolbar, show the colour whichever was used.
TEST_F(ColorButtonTest, PickingACellSharesTheColourAndTheCurrentOneIsOnlyPosted) {
  auto* pInPanel = new CKitRibbonColorButton(47978, "Colour", 0);
  category->AddPanel("Font")->Add(pInPanel);
  bar.GetQuickAccessToolbar()->Add(pInPanel);
  bar.RecalcLayout();
  HeadlessRunUntilIdle();
  CObList lst;
  bar.GetElementsByID(47978, lst);
  CKitRibbonColorButton* pOnToolbar = nullptr;
  for (POSITION pos = lst.GetHeadPosition(); pos != nullptr;)
    if (auto* p = dynamic_cast<CKitRibbonColorButton*>(lst.GetNext(pos)); p != nullptr && p != pInPanel) pOnToolbar = p;
  ASSERT_NE(pOnToolbar, nullptr);
  CArray<COLORREF, COLORREF> stock;
  CKitColorNames::ColorsFromPalette(nullptr, stock);
  const struct {
    bool onToolbar;
    int cell;
    std::vector<bool> commands;  // sent (false) or posted (true)
  } cases[] = {{false, 5, {false, true}}, {true, 5, {true}}, {true, 9, {false, true}}, {false, 9, {true}},
               {false, 0, {false, true}}};
  for (const auto& c : cases) {
    Records().clear();
    PickCell(c.onToolbar ? pOnToolbar : pInPanel, c.cell);
    EXPECT_EQ(HowSent(47978), c.commands) << c.cell;
    EXPECT_EQ(pInPanel->GetColor(), stock[c.cell]) << c.cell;
    EXPECT_EQ(pOnToolbar->GetColor(), stock[c.cell]) << c.cell;
    EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr) << "the click closed the drop-down";
  }
}

// The rows clicked in the open drop-down: the automatic row sets the automatic colour; the
// other-colours row runs the colour dialog, whose OK gives its colour (sent once, then nothing
// posted for the row) and whose cancel changes and sends nothing.
TEST_F(ColorButtonTest, TheRowsClickedInTheDropDownSetTheAutomaticOrTheDialogsColour) {
  auto* pButton = Add(new CKitRibbonColorButton(47979, "Colour", 0, RGB(0, 128, 0)));
  pButton->m_bHasAutomaticButton = TRUE;
  pButton->m_strAutomaticButtonLabel = "Automatic";
  pButton->m_bHasOtherButton = TRUE;
  pButton->m_strOtherButtonLabel = "More Colours...";
  enum Row { kAutomatic, kOtherOK, kOtherCancel };
  const struct {
    COLORREF before;
    Row row;
    COLORREF after;
    std::vector<bool> commands;
  } cases[] = {{RGB(0, 128, 0), kAutomatic, (COLORREF)-1, {false}},
               {(COLORREF)-1, kOtherCancel, (COLORREF)-1, {}},
               {(COLORREF)-1, kOtherOK, RGB(12, 34, 56), {false}},
               {RGB(12, 34, 56), kOtherCancel, RGB(12, 34, 56), {}}};
  for (const auto& c : cases) {
    pButton->SetColor(c.before);
    HeadlessRunUntilIdle();
    Records().clear();
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    CKitBaseRibbonElement* pRow =
        CopyOf(pButton, c.row == kAutomatic ? pButton->GetAutomaticButton() : pButton->GetOtherButton());
    ASSERT_NE(pRow, nullptr);
    if (c.row != kAutomatic) AnswerDialog(c.row == kOtherOK, RGB(12, 34, 56));
    ClickInPopup(pButton, pRow);
    EXPECT_EQ(pButton->GetColor(), c.after) << c.row;
    EXPECT_EQ(HowSent(47979), c.commands) << c.row;
    EXPECT_EQ(CKitPopupMenu::GetActiveMenu(), nullptr);
    // The automatic row shows checked at the next drop-down exactly when the colour is automatic.
    pButton->OnShowPopupMenu();
    HeadlessRunUntilIdle();
    ASSERT_NE(pButton->GetAutomaticButton(), nullptr);
    EXPECT_EQ(pButton->GetAutomaticButton()->IsChecked(), c.after == (COLORREF)-1);
    pButton->ClosePopupMenu();
    HeadlessRunUntilIdle();
  }
}

// A colour set on the button's copy in a floaty closes the floaty only when it came with a
// context menu; the colour reaches the button on the ribbon either way.
TEST_F(ColorButtonTest, AColourSetInAFloatyClosesItOnlyWithAContextMenu) {
  auto* pOnBar = Add(new CKitRibbonColorButton(47981, "Colour", 0));
  for (const BOOL bContextMenu : {FALSE, TRUE}) {
    CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> sources;
    sources.Add(pOnBar);
    HeadlessMouseMove(295, 295);
    CKitRibbonFloaty* pFloaty = bar.ShowFloaty(sources, CPoint(300, 300), bContextMenu);
    ASSERT_NE(pFloaty, nullptr);
    HeadlessRunUntilIdle();
    const HWND hFloaty = pFloaty->GetSafeHwnd();
    CKitRibbonColorButton* pCopy = nullptr;
    CKitRibbonPanel* pPanel = pFloaty->GetPanelMenuBar().GetPanel();
    for (int i = 0; i < pPanel->GetCount() && pCopy == nullptr; ++i)
      pCopy = dynamic_cast<CKitRibbonColorButton*>(pPanel->GetElement(i));
    ASSERT_NE(pCopy, nullptr);
    const COLORREF color = bContextMenu ? RGB(0, 0, 200) : RGB(200, 0, 0);
    pCopy->SetColor(color);
    HeadlessRunUntilIdle();
    EXPECT_EQ(pOnBar->GetColor(), color);
    EXPECT_EQ(::IsWindow(hFloaty), !bContextMenu) << bContextMenu;
    if (::IsWindow(hFloaty)) ::SendMessage(hFloaty, WM_CLOSE, 0, 0);
    HeadlessRunUntilIdle();
  }
}

// The bar under the image: the colour, the automatic colour while it is automatic, the shadow
// colour while disabled.
TEST_F(ColorButtonTest, TheBarUnderTheImageShowsTheColourOrTheAutomaticOne) {
  auto* pButton = Add(new CKitRibbonColorButton(47980, "Colour", 0));
  pButton->m_ColorAutomatic = RGB(10, 200, 30);
  const struct {
    COLORREF color;
    BOOL disabled;
    COLORREF bar;
  } cases[] = {{(COLORREF)-1, FALSE, RGB(10, 200, 30)},
               {RGB(200, 0, 0), FALSE, RGB(200, 0, 0)},
               {RGB(200, 0, 0), TRUE, g_KitGlobalData.colorBtnShadow}};
  for (const auto& c : cases) {
    pButton->SetColor(c.color);
    pButton->m_bIsDisabled = c.disabled;
    CWindowDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 40, 40);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 40, 40, RGB(255, 255, 255));
    pButton->DrawImage(&dc, TRUE, CRect(4, 4, 20, 20));
    // The bar is the image rectangle's bottom strip, 5 pixels high.
    EXPECT_EQ(dc.GetPixel(12, 17) & 0xFFFFFF, c.bar) << c.color << " " << c.disabled;
    EXPECT_EQ(dc.GetPixel(12, 22) & 0xFFFFFF, RGB(255, 255, 255)) << "nothing below the image";
    dc.SelectObject(pOld);
  }
  pButton->m_bIsDisabled = FALSE;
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
  } cases[] = {{nMain, "Hex={FF,80,00}"}, {nMain + 1, "Ink"}, {-3, "More"}, {nMain + 2, ""}};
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
