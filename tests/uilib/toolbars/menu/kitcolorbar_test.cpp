// The colour bar, its popup and the colour menu button: grid and size, the current-colour cell,
// the per-command colour shared by buttons, the dialog colour button's popup, tooltips and the
// archives (damaged counts included).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "menu_fixture.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "tests/support/seedcorpus.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/toolbars/menu/colorbutton.h"
#include "uilib/toolbars/menu/colorpopup.h"
#include "uilib/toolbars/menu/kitcolorbar.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"

namespace kitcolorbar_test {

using namespace menutest;

namespace {

// The command id under which the tests store a shared colour; kTextColor + 1 serves as a command
// for which no colour was chosen.
constexpr UINT kTextColor = 20132;

// Index 3 gives RGB(30, 240, 111). Colours stay distinct for the 40 entries used here because
// green drops by 5 a step, even though red passes 255 from index 26 on and keeps just its low
// byte.
COLORREF PaletteColor(int i) { return RGB(10 * i, 255 - 5 * i, (i * 37) & 0xFF); }

void Palette(int n, CArray<COLORREF, COLORREF>& colors) {
  colors.RemoveAll();
  for (int i = 0; i < n; ++i) colors.Add(PaletteColor(i));
}

// A colour bar in popup mode (as a popup builds it), created as a child of the parent.
class TestColorBar : public CKitColorBar {
 public:
  // The tests vary these five arguments; the rest of the base constructor's arguments are fixed,
  // the COLORREF list being empty.
  TestColorBar(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCSTR lpszAuto, LPCSTR lpszOther,
               int nColumns)
      : CKitColorBar(colors, color, lpszAuto, lpszOther, nullptr, CList<COLORREF, COLORREF>(), nColumns, -1, -1,
                     RGB(0, 0, 0), 0, nullptr) {}
  // Does nothing, so destroying the window leaves the object to the unique_ptr from MakeBar.
  // Deleting it here would free it twice.
  void PostNcDestroy() override {}
  // Null for a button of another class, which is why the searches below test the pointer before
  // reading its flags.
  CColorButton* Cell(int i) { return dynamic_cast<CColorButton*>(GetButton(i)); }
  CColorButton* CurrentColorCell() {
    for (int i = 0; i < GetCount(); ++i)
      if (CColorButton* p = Cell(i); p != nullptr && p->m_bIsOtherColor) return p;
    return nullptr;
  }
  // Skips the current-colour cell and the other-colours entry, whose m_Color could equal the
  // colour searched for. The result is therefore a palette cell, and null means the palette lacks
  // the colour.
  CColorButton* CellOf(COLORREF color) {
    for (int i = 0; i < GetCount(); ++i)
      if (CColorButton* p = Cell(i); p != nullptr && !p->m_bIsOtherColor && !p->m_bIsOther && p->m_Color == color)
        return p;
    return nullptr;
  }
  CColorButton* OtherCell() {
    for (int i = 0; i < GetCount(); ++i)
      if (CColorButton* p = Cell(i); p != nullptr && p->m_bIsOther) return p;
    return nullptr;
  }
};

// Copies the whole file whatever its position, and leaves the position at the end. Close a storing
// archive first, since it buffers, and seek back to the start before loading from the same file.
std::vector<BYTE> Bytes(CMemFile& file) {
  const UINT n = (UINT)file.GetLength();
  std::vector<BYTE> bytes(n);
  file.SeekToBegin();
  file.Read(bytes.data(), n);
  return bytes;
}

// Whether the call raised the archive's exception (which is deleted).
template <typename F>
bool RaisesArchiveException(F f) {
  // An exception of another type is not caught here and fails the calling test, so true stands for
  // an archive error and nothing else.
  try {
    f();
  } catch (CArchiveException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// Cancels the modal dialog that the next idle moment finds active.
void CancelNextDialog(int* pSeen) {
  // Register this before the command that opens the dialog: a modal call does not return until the
  // dialog ends, so the cancelling has to happen from inside its loop. pSeen must outlive the
  // callback, and a count of 0 afterwards means no colour dialog was active.
  HeadlessOnIdle([pSeen](int) {
    if (auto* pDlg = dynamic_cast<CKitColorDialog*>(CWnd::FromHandle(::GetActiveWindow()))) {
      ++*pSeen;
      pDlg->EndDialog(IDCANCEL);
    }
  });
}

// Colour names and per-command colours are static and outlive a test. The fixture copies both maps
// first and puts them back last, so a colour chosen in one test does not become the starting
// colour of the next test's buttons.
class ColorBarTest : public MenuTest {
 public:
  void SetUp() override {
    names_ = CKitColorNames::GetColorNames();
    colors_ = CKitColorMenuButton::GetColorsByCmdID();
    MenuTest::SetUp();
  }
  void TearDown() override {
    // The base fixture goes first, so the maps are restored after its teardown has run and nothing
    // done there can alter them again.
    MenuTest::TearDown();
    CKitColorNames::SetColorNames(names_);
    CKitColorMenuButton::SetColorsByCmdID(colors_);
  }
  // Returns a created, sized and laid-out bar; the caller destroys its window. Null texts leave
  // out the labelled entries, and the default colour of -1 means automatic.
  std::unique_ptr<TestColorBar> MakeBar(int nColors, int nColumns, LPCSTR lpszAuto = nullptr,
                                        LPCSTR lpszOther = nullptr, COLORREF color = (COLORREF)-1) {
    CArray<COLORREF, COLORREF> colors;
    Palette(nColors, colors);
    auto pBar = std::make_unique<TestColorBar>(colors, color, lpszAuto, lpszOther, nColumns);
    EXPECT_TRUE(pBar->Create(frame, WS_CHILD | WS_VISIBLE, 0xE950));
    // The window gets its computed size before AdjustLocations runs, so cell rectangles can be
    // compared with the client area.
    const CSize size = pBar->CalcSize(FALSE);
    pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    pBar->AdjustLocations();
    return pBar;
  }
  // The local button is just a pattern for the bar's own one. The pointer returned is looked up in
  // the bar after insertion, and is null if the button there is not a colour menu button.
  CKitColorMenuButton* AddColorButton(UINT uiCmd) {
    CKitColorMenuButton button(uiCmd, "文字颜色...");
    button.EnableAutomaticButton("自动", RGB(0, 0, 0));
    button.EnableOtherButton("更多颜色...", TRUE);
    button.m_nColumns = 8;
    button.SetMessageWnd(&sink);
    const int nIndex = bar->InsertButton(button);
    bar->AdjustLayout();
    HeadlessRunUntilIdle();
    return dynamic_cast<CKitColorMenuButton*>(bar->GetButton(nIndex));
  }

 private:
  std::map<COLORREF, CString> names_;
  std::map<UINT, COLORREF> colors_;
};

}  // namespace

TEST_F(ColorBarTest, GridAndSizeWithoutTexts) {
  struct Case {
    int nColors, nColumns, nExpectedColumns, nExpectedRows;
  } cases[] = {
      {20, 0, 5, 4},   // automatic columns: (int)sqrt(20) + 1
      {40, 8, 8, 5},   // the format bar's palette
      {7, 3, 3, 3},    // a last row partly filled
      {1, -1, 2, 1},   // one colour
  };
  for (const Case& c : cases) {
    auto pBar = MakeBar(c.nColors, c.nColumns);
    // Rows are the colours divided by the columns, rounded up: 7 colours in 3 columns need 3 rows,
    // the last holding one cell. A column count of 0 or -1 selects the automatic number, so a
    // single colour gets 1 + 1 = 2 columns.
    const CSize grid = pBar->GetGridSize(FALSE);
    EXPECT_EQ(grid, CSize(c.nExpectedColumns, c.nExpectedRows)) << c.nColors;
    const CSize cell = pBar->GetCellSize();
    EXPECT_EQ(cell, CSize(CKitToolBar::MenuImageSize().cx + 1, CKitToolBar::MenuImageSize().cy + 1));
    // The grid has a 4-pixel margin on both sides: 40 colours in 8 columns are 8 cell widths plus
    // 8 pixels wide.
    EXPECT_EQ(pBar->CalcSize(FALSE), CSize(grid.cx * cell.cx + 2 * 4, grid.cy * cell.cy + 2 * 4)) << c.nColors;
    // Every cell lies inside the bar, none overlaps the next.
    CRect rectClient;
    pBar->GetClientRect(&rectClient);
    for (int i = 0; i < pBar->GetCount(); ++i) {
      const CRect r = pBar->GetButton(i)->Rect();
      // Without texts there is no hidden current-colour cell, so an empty rectangle here means
      // that a palette cell was not placed.
      EXPECT_FALSE(r.IsRectEmpty()) << i;
      EXPECT_TRUE(r.left >= 4 && r.top >= 4 && r.right <= rectClient.right - 4 && r.bottom <= rectClient.bottom - 4)
          << c.nColors << " cell " << i;
    }
    pBar->DestroyWindow();
  }
}

TEST_F(ColorBarTest, CurrentColourCellShowsOnlyForAColourOutsideThePalette) {
  const COLORREF palette[] = {PaletteColor(0), PaletteColor(1), PaletteColor(2), PaletteColor(3), PaletteColor(4),
                               PaletteColor(5), PaletteColor(6), PaletteColor(7)};
  auto pBar = MakeBar(20, 5, "Automatic", "More colours...", palette[3]);
  ASSERT_NE(pBar->CurrentColorCell(), nullptr);
  // For a palette colour the cell stays in the button list but takes no room; an empty rectangle
  // is how it is hidden.
  EXPECT_TRUE(pBar->CurrentColorCell()->Rect().IsRectEmpty());
  EXPECT_TRUE(pBar->CellOf(palette[3])->m_bHighlight);

  // No layout call follows: SetColor itself has to show the cell and move the highlight.
  pBar->SetColor(RGB(1, 2, 3));
  EXPECT_FALSE(pBar->CurrentColorCell()->Rect().IsRectEmpty());
  EXPECT_EQ(pBar->CurrentColorCell()->m_Color, RGB(1, 2, 3));
  EXPECT_TRUE(pBar->CurrentColorCell()->m_bHighlight);
  EXPECT_FALSE(pBar->CellOf(palette[3])->m_bHighlight);
  // The other-colours entry gives the current-colour cell room on its line.
  EXPECT_EQ(pBar->CurrentColorCell()->Rect().left, pBar->OtherCell()->Rect().right + 2);

  pBar->SetColor(palette[7]);
  EXPECT_TRUE(pBar->CurrentColorCell()->Rect().IsRectEmpty());
  EXPECT_TRUE(pBar->CellOf(palette[7])->m_bHighlight);
  pBar->DestroyWindow();
}

TEST_F(ColorBarTest, TooltipsNameTheColour) {
  // The two setters feed one table: the name stored through the button is read back through
  // CKitColorNames, and the cells' tips below find both. A colour without a name falls back to its
  // red, green and blue as two-digit hex.
  CKitColorMenuButton::StoreColorName(RGB(255, 0, 0), "红色");
  CKitColorBar::SetColorName(RGB(0, 0, 255), "蓝色");
  CString str;
  EXPECT_TRUE(CKitColorNames::GetColorName(RGB(255, 0, 0), str));
  EXPECT_EQ(str, "红色");
  struct Case {
    COLORREF color;
    const char* expected;
  } cases[] = {{RGB(255, 0, 0), "红色"}, {RGB(0, 0, 255), "蓝色"}, {RGB(1, 0xA2, 3), "Hex={01,A2,03}"}};
  for (const Case& c : cases) {
    CColorButton cell(c.color, FALSE, FALSE, nullptr);
    CString strTip;
    ASSERT_TRUE(cell.GetTipText(strTip));
    EXPECT_EQ(strTip, c.expected);
    cell.m_nStyle |= KIT_TBBS_DISABLED;
    EXPECT_FALSE(cell.GetTipText(strTip));
  }
  // On a bar the cell under the cursor gives its tip, the automatic entry its label.
  CKitColorBar::SetColorName(PaletteColor(2), "浅绿");
  // The ampersand marks the mnemonic in the label and must not show up in the tip. With an
  // automatic text given, that entry is button 0.
  auto pBar = MakeBar(8, 4, "自&动");
  struct BarCase {
    CKitToolbarButton* pCell;
    const char* expected;
  } barCases[] = {{pBar->CellOf(PaletteColor(2)), "浅绿"}, {pBar->GetButton(0), "自动"}};
  for (const BarCase& c : barCases) {
    ASSERT_NE(c.pCell, nullptr);
    TOOLINFOA ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_NE(pBar->OnToolHitTest(c.pCell->Rect().CenterPoint(), &ti), -1);
    ASSERT_NE(ti.lpszText, nullptr) << c.expected;
    EXPECT_STREQ(ti.lpszText, c.expected);
    // The hit test hands over a heap copy of the text, which the caller must free.
    std::free(ti.lpszText);
  }
  pBar->DestroyWindow();
}

TEST_F(ColorBarTest, AColourChosenInOneButtonShowsOnEveryButtonOfTheCommand) {
  CKitColorMenuButton* pFirst = AddColorButton(kTextColor);
  CKitColorMenuButton* pSecond = AddColorButton(kTextColor);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pFirst->GetColor(), (COLORREF)-1);
  EXPECT_EQ(CKitColorMenuButton::GetColorByCmdID(kTextColor), (COLORREF)-1);

  CKitPopupMenu* pMenu = Open(pFirst);
  auto* pPopup = dynamic_cast<CColorPopup*>(pMenu);
  ASSERT_NE(pPopup, nullptr);
  CKitColorBar* pColorBar = pPopup->GetColorBar();
  ASSERT_NE(pColorBar->GetSafeHwnd(), nullptr);
  // "自动", the 20 stock colours, a separator, "更多颜色..." and the current-colour cell.
  EXPECT_EQ(pColorBar->GetCount(), 1 + 20 + 1 + 2);
  CRect rectPopup;
  pPopup->GetWindowRect(&rectPopup);
  EXPECT_GE(rectPopup.Width(), pColorBar->CalcSize(FALSE).cx);

  // Button 0 is the automatic entry and the stock colours follow from 1 to 20, so index 5 is the
  // fifth colour.
  auto* pCell = dynamic_cast<CColorButton*>(pColorBar->GetButton(5));
  ASSERT_NE(pCell, nullptr);
  // The colour and the click point are copied now because the choice closes the popup, after which
  // pCell must not be used.
  const COLORREF chosen = pCell->m_Color;
  CPoint pt = pCell->Rect().CenterPoint();
  // The choice goes through the bar's mouse handling, press then release, where other tests call
  // OnSendCommand directly.
  pColorBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
  pColorBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  HeadlessRunUntilIdle();

  EXPECT_EQ(pFirst->GetPopupMenu(), nullptr);
  EXPECT_EQ(pFirst->GetColor(), chosen);
  EXPECT_EQ(pSecond->GetColor(), chosen);
  EXPECT_EQ(CKitColorMenuButton::GetColorByCmdID(kTextColor), chosen);
  ASSERT_FALSE(sink.received.empty());
  EXPECT_EQ(sink.received.back(), std::make_pair((UINT)WM_COMMAND, kTextColor));

  // A new button of the command starts with it; one of a command never chosen is automatic.
  EXPECT_EQ(CKitColorMenuButton(kTextColor, "x").GetColor(), chosen);
  EXPECT_EQ(CKitColorMenuButton(kTextColor + 1, "y").GetColor(), (COLORREF)-1);
}

TEST_F(ColorBarTest, ArchivesKeepTheButtonAndTakeALiveTwinsColour) {
  CKitColorMenuButton* pLive = AddColorButton(kTextColor);
  pLive->SetColor(RGB(200, 10, 10), TRUE);

  CKitColorMenuButton saved(kTextColor, "文字颜色...");
  saved.EnableAutomaticButton("自动", RGB(0, 0, 0));
  saved.EnableOtherButton("更多颜色...", FALSE);
  saved.m_nColumns = 8;
  // A new button of the command takes over the live button's colour, so it is set back to
  // automatic before saving. FALSE keeps that change from spreading to the live button, whose
  // colour the loaded one must pick up.
  saved.SetColor((COLORREF)-1, FALSE);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    saved.Serialize(ar);
    // Closing flushes the archive's buffer; without it the bytes read below could be incomplete.
    ar.Close();
  }
  // The menu button harness's seed: first byte 4 picks the colour menu button, no workspace.
  {
    std::vector<BYTE> seed{4};
    const std::vector<BYTE> bytes = Bytes(file);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    testsupport::KeepFuzzSeed("fuzz_menu_button_seeds", "colour-menu-button", seed);
  }
  // Bytes left the position at the end of the file, and loading has to start at 0.
  file.SeekToBegin();
  CKitColorMenuButton loaded;
  {
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
  }
  EXPECT_EQ(loaded.m_nID, kTextColor);
  EXPECT_EQ(loaded.m_nColumns, 8);
  // No palette was given to the saved button, so these are the 20 stock colours.
  EXPECT_EQ(loaded.GetColors().GetSize(), 20);
  EXPECT_EQ(loaded.GetAutomaticColor(), RGB(0, 0, 0));
  // The saved automatic colour gives way to the live button's.
  EXPECT_EQ(loaded.GetColor(), RGB(200, 10, 10));
}

TEST_F(ColorBarTest, AColourCountLargerThanTheStreamFailsTheRead) {
  // The menu button: its colour count follows the menu button's own data.
  CKitColorMenuButton button(kTextColor, "t");
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // The qualified call writes the base class's part alone, so a made-up count can follow exactly
    // where the derived class reads its own. The count promises over two thousand million colours
    // and a single one follows.
    button.CKitToolbarMenuButton::Serialize(ar);
    ar << (int)0x7FFFFFF0 << (DWORD)RGB(1, 2, 3);
    ar.Close();
  }
  std::vector<BYTE> bytes = Bytes(file);
  {
    // The memory file reads straight from the vector's buffer, so the vector must outlive it and
    // stay unchanged while it is open.
    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    CKitColorMenuButton loaded;
    EXPECT_TRUE(RaisesArchiveException([&] { loaded.Serialize(ar); }));
  }
  // The bar: a stored bar whose count is made larger than what follows.
  auto pBar = MakeBar(3, 3, "A", "O");
  CMemFile barFile;
  {
    CArchive ar(&barFile, CArchive::store);
    pBar->Serialize(ar);
    ar.Close();
  }
  bytes = Bytes(barFile);
  // Keeps the unsigned subtraction below from wrapping round on a short stream.
  ASSERT_GE(bytes.size(), 16u);
  // The count sits before the three colours at the end.
  const size_t at = bytes.size() - 4 * 4;
  bytes[at] = 0xF0;
  bytes[at + 1] = 0xFF;
  bytes[at + 2] = 0xFF;
  bytes[at + 3] = 0x7F;
  {
    CMemFile in(bytes.data(), (UINT)bytes.size());
    CArchive ar(&in, CArchive::load);
    EXPECT_TRUE(RaisesArchiveException([&] { pBar->Serialize(ar); }));
  }
  // The failed read leaves the bar's earlier three colours in place instead of a half-read
  // palette.
  EXPECT_EQ(pBar->GetColors().GetSize(), 3);
  pBar->DestroyWindow();
}

TEST_F(ColorBarTest, DialogColourButtonOpensChoosesAndCloses) {
  CKitColorButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 32), frame, 0x4321));
  button.EnableAutomaticButton("自动", RGB(0, 0, 0));
  button.EnableOtherButton("更多颜色...");
  button.m_nColumns = 8;
  button.SetColor(RGB(255, 0, 0));

  // A click while open closes the popup without a change.
  button.TogglePopup();
  HeadlessRunUntilIdle();
  auto* pPopup = dynamic_cast<CColorPopup*>(button.GetPopup());
  ASSERT_NE(pPopup, nullptr);
  EXPECT_EQ(pPopup->GetColorBar()->GetCount(), 1 + 20 + 1 + 2);
  button.TogglePopup();
  HeadlessRunUntilIdle();
  EXPECT_EQ(button.GetPopup(), nullptr);
  EXPECT_EQ(button.GetColor(), RGB(255, 0, 0));

  // The other-colours entry cancelled: no change, the popup goes.
  button.TogglePopup();
  HeadlessRunUntilIdle();
  pPopup = dynamic_cast<CColorPopup*>(button.GetPopup());
  ASSERT_NE(pPopup, nullptr);
  CKitColorBar* pBar = pPopup->GetColorBar();
  CColorButton* pOther = nullptr;
  for (int i = 0; i < pBar->GetCount(); ++i)
    if (auto* p = dynamic_cast<CColorButton*>(pBar->GetButton(i)); p != nullptr && p->m_bIsOther) pOther = p;
  ASSERT_NE(pOther, nullptr);
  int nSeen = 0;
  // Has to come before OnSendCommand, which runs the modal colour dialog and returns after it has
  // been cancelled.
  CancelNextDialog(&nSeen);
  pBar->OnSendCommand(pOther);
  HeadlessRunUntilIdle();
  EXPECT_EQ(nSeen, 1);
  EXPECT_EQ(button.GetPopup(), nullptr);
  EXPECT_EQ(button.GetColor(), RGB(255, 0, 0));

  // The automatic entry chosen: the button's colour is -1.
  button.TogglePopup();
  HeadlessRunUntilIdle();
  pPopup = dynamic_cast<CColorPopup*>(button.GetPopup());
  ASSERT_NE(pPopup, nullptr);
  pPopup->GetColorBar()->OnSendCommand(pPopup->GetColorBar()->GetButton(0));
  HeadlessRunUntilIdle();
  EXPECT_EQ(button.GetPopup(), nullptr);
  EXPECT_EQ(button.GetColor(), (COLORREF)-1);
  button.DestroyWindow();
}

TEST_F(ColorBarTest, ATornOffBarKeepsThePaletteAndSharesTheCommandsColour) {
  CKitColorMenuButton* pButton = AddColorButton(kTextColor);
  auto* pPopup = dynamic_cast<CColorPopup*>(Open(pButton));
  ASSERT_NE(pPopup, nullptr);
  auto* pTorn = dynamic_cast<CKitColorBar*>(pPopup->CreateTearOffBar(frame, 0xE960, "文字颜色"));
  ASSERT_NE(pTorn, nullptr);
  // The popup goes before the checks, so the torn-off bar must hold its own palette, command and
  // entries.
  pPopup->DestroyWindow();
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTorn->GetCommandID(), kTextColor);
  EXPECT_TRUE(pTorn->IsTearOff());
  EXPECT_EQ(pTorn->GetColors().GetSize(), 20);
  EXPECT_EQ(pTorn->GetCount(), 1 + 20 + 1 + 2);
  CString strTitle;
  pTorn->GetWindowText(strTitle);
  EXPECT_EQ(strTitle, "文字颜色");

  // A choice in the torn-off bar reaches the button; one in the button reaches the bar.
  auto* pCell = dynamic_cast<CColorButton*>(pTorn->GetButton(3));
  ASSERT_NE(pCell, nullptr);
  const COLORREF chosen = pCell->m_Color;
  pTorn->OnSendCommand(pCell);
  HeadlessRunUntilIdle();
  EXPECT_EQ(pTorn->GetColor(), chosen);
  EXPECT_EQ(pButton->GetColor(), chosen);
  EXPECT_EQ(CKitColorMenuButton::GetColorByCmdID(kTextColor), chosen);
  // TRUE spreads the colour to the command's other holders, here the torn-off bar.
  pButton->SetColor(RGB(9, 9, 9), TRUE);
  EXPECT_EQ(pTorn->GetColor(), RGB(9, 9, 9));
  // The bar belongs to whoever asked for it (a frame's list of torn-off bars).
  pTorn->DestroyWindow();
  delete pTorn;
  HeadlessRunUntilIdle();
}

TEST_F(ColorBarTest, TheStripShowsTheColourAndTheShadowWhenDisabled) {
  ASSERT_TRUE(bar->LoadToolBar(110));
  ASSERT_GT(bar->GetCount(), 0);
  // Borrowing the id of a button on the loaded toolbar gives the colour button an image, below
  // which the strip is drawn.
  const UINT uiCmd = bar->GetButton(0)->m_nID;
  CKitColorMenuButton button(uiCmd, "颜色");
  ASSERT_GE(button.GetImage(), 0);
  button.SetColor(RGB(0, 200, 0), FALSE);
  const COLORREF shadow = KitGlobalData().colorBarShadow;
  // Draws the button on a white 40 by 40 bitmap and counts the pixels that match the colour
  // exactly. The style is set anew in each call, so the order of the counts does not matter.
  auto count = [&](BOOL bDisabled, COLORREF color) {
    CClientDC screen(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // The bitmap is made from the screen's DC because a new memory DC holds a monochrome bitmap,
    // and one compatible with that would lose the colours.
    bitmap.CreateCompatibleBitmap(&screen, 40, 40);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(255, 255, 255));
    button.m_nStyle = bDisabled ? KIT_TBBS_DISABLED : 0;
    button.OnDraw(&dc, CRect(0, 0, 40, 40), CKitToolBar::GetImages(), TRUE, FALSE, FALSE, TRUE, TRUE);
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) n += dc.GetPixel(x, y) == color;
    // The old bitmap goes back in first, since a GDI bitmap must not be deleted while it is
    // selected into a DC.
    dc.SelectObject(pOld);
    return n;
  };
  const int nGreen = count(FALSE, RGB(0, 200, 0));
  EXPECT_GE(nGreen, 3 * 10);  // a strip a few pixels high under the image
  EXPECT_EQ(count(TRUE, RGB(0, 200, 0)), 0);
  // The image may contain shadow-coloured pixels of its own, so the enabled count is subtracted.
  // What remains has to cover at least half the green strip's area.
  EXPECT_GE(count(TRUE, shadow) - count(FALSE, shadow), nGreen / 2);
  // The automatic colour (black) for -1.
  button.SetColor((COLORREF)-1, FALSE);
  EXPECT_EQ(count(FALSE, RGB(0, 200, 0)), 0);
}

}  // namespace kitcolorbar_test
