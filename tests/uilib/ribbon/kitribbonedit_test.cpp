// The ribbon's edit box: its sizes with and without label, image, spin buttons and scaling;
// where its text box and spin buttons sit; Enter, Escape, spin steps, Tab and the clipboard
// keys in the box, driven through a program's message loop (pre-translation first); its text
// kept in step with the other boxes of its command, quick-access copies included; the hover
// highlight; its key tip; copies; the label left out in compact mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonedit.h"
#include "uilib/ribbon/kitribboneditctrl.h"
#include "uilib/ribbon/kitribbonpanel.h"
#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/ribbon/kitribbonquickaccesstoolbar.h"
#include "uilib/ribbon/kitribbonspinbuttonctrl.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

namespace kitribbonedit_test {

using namespace ribbontest;

constexpr UINT kSize = 47800;
constexpr UINT kBold = 47801;
constexpr UINT kCopy = 47802;

// A program's message loop: each message goes through the pre-translation of its window and
// of that window's parents before it is dispatched.
void Pump() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      break;
    }
    CDemoRecorder::NoteQueueMessage(msg);
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    CDemoRecorder::NoteQueueMessage(MSG{});
  }
}

// The virtual clock moves on by ms, the loop running every 10 ms.
void RunFor(DWORD ms) {
  for (DWORD t = 0; t < ms; t += 10) {
    HeadlessAdvanceClock(10);
    Pump();
  }
}

void Key(UINT vk) {
  HeadlessKeyPress(vk);
  Pump();
}

// A key pressed while a modifier is held.
void ChordKey(UINT modifier, UINT vk) {
  HeadlessKeyDown(modifier);
  HeadlessKeyPress(vk);
  HeadlessKeyUp(modifier);
  Pump();
}

CString WindowText(CWnd* pWnd) {
  CString str;
  pWnd->GetWindowText(str);
  return str;
}

class EditTest : public RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    panel = category->AddPanel("Font");
    size = new CKitRibbonEdit(kSize, 40, "Size");
    size->m_bHasSpinButtons = TRUE;
    size->m_nMin = 1;
    size->m_nMax = 72;
    panel->Add(size);
    second = new CKitRibbonEdit(kSize, 40);
    panel->Add(second);
    bold = new CKitRibbonButton(kBold, "Bold", 0);
    panel->Add(bold);
    bar.GetQuickAccessToolbar()->Add(size);
    bar.RecalcLayout();
    Pump();
    copy = dynamic_cast<CKitRibbonEdit*>(bar.GetQuickAccessToolbar()->GetButton(0));
  }
  void TearDown() override {
    frame->SetFocus();
    Pump();
    RibbonTest::TearDown();
  }
  // The size box's commands the frame received (not its box's notifications), posted ones and
  // sent ones.
  int Commands(bool bPosted) {
    int n = 0;
    for (const DemoRecord& r : Records())
      n += r.message == WM_COMMAND && r.wParam == kSize && r.lParam == 0 && r.posted == bPosted;
    return n;
  }
  int Posted() { return Commands(true); }
  int Sent() { return Commands(false); }
  // The focus is back in the frame (which hands it on to its client), off the ribbon.
  bool FocusInFrame() {
    const HWND hFocus = ::GetFocus();
    return hFocus == hFrame || (::IsChild(hFrame, hFocus) && hFocus != bar.GetSafeHwnd() &&
                                !::IsChild(bar.GetSafeHwnd(), hFocus));
  }
  // The box of an item in the bar's client coordinates.
  CRect ClientRect(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    bar.ScreenToClient(&rect);
    return rect;
  }
  CPoint ScreenCenter(CWnd* pWnd) {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect.CenterPoint();
  }
  // The box focused with its text selected, as a click and a drag over it leave it.
  void FocusAndSelect(CKitRibbonEdit* pEdit) {
    pEdit->GetEditCtrl()->SetFocus();
    pEdit->GetEditCtrl()->SetSel(0, -1);
    Pump();
  }

  CKitRibbonPanel* panel = nullptr;
  CKitRibbonEdit* size = nullptr;
  CKitRibbonEdit* second = nullptr;
  CKitRibbonButton* bold = nullptr;
  CKitRibbonEdit* copy = nullptr;
};

TEST_F(EditTest, SizesFollowLabelImageModeAndScale) {
  CClientDC dc(&bar);
  HGDIOBJ hOld = ::SelectObject(dc.m_hDC, (HFONT)bar.SendMessage(WM_GETFONT));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  const int nEven = tm.tmHeight + tm.tmHeight % 2;
  // The box keeps the height of a row of the category's small images (16 high, 24 scaled).
  const int nBoxHeight = nEven + 2 * std::max(2, (16 - nEven + 6) / 2);
  const int nScaledHeight = nEven + 2 * std::max(2, (24 - nEven + 6) / 2);
  const CSize sizeLabel = dc.GetTextExtent("Size");

  const struct {
    const char* name;
    const char* label;
    int image;
    int mode;  // 0 intermediate, 1 compact, 2 quick access, 3 popup toolbar
    double scale;
    int cx, cy;
  } cases[] = {
      {"box alone", nullptr, -1, 0, 1.0, 40, nBoxHeight},
      {"label", "Size", -1, 0, 1.0, 40 + sizeLabel.cx + 4, std::max(nBoxHeight, (int)sizeLabel.cy)},
      {"image and label", "Size", 0, 0, 1.0, 40 + 16 + 4 + sizeLabel.cx + 4, std::max(nBoxHeight, 16)},
      {"compact: no label", "Size", -1, 1, 1.0, 40, nBoxHeight},
      {"compact keeps the image", "Size", 0, 1, 1.0, 40 + 16 + 4, std::max(nBoxHeight, 16)},
      {"quick access: box only", "Size", 0, 2, 1.0, 40, nBoxHeight},
      {"popup toolbar: its own width", "Size", 0, 3, 1.0, 30, nBoxHeight},
      {"scaled box", nullptr, -1, 0, 1.5, 60, nScaledHeight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_KitGlobalData.imageScale = c.scale;
    CKitRibbonEdit edit(kSize, 40, c.label, c.image);
    edit.m_nWidthFloaty = 30;
    edit.SetParentCategory(category);
    edit.OnCalcTextSize(&dc);
    edit.m_bCompactMode = c.mode == 1;
    edit.m_bIntermediateMode = c.mode == 0 && c.label != nullptr;
    edit.m_bQuickAccessMode = c.mode == 2;
    edit.m_bFloatyMode = c.mode == 3;
    EXPECT_EQ(edit.GetSize(&dc), CSize(c.cx, c.cy));
    EXPECT_EQ(edit.GetSize(&dc), CSize(c.cx, c.cy)) << "measured again";
  }
  ::SelectObject(dc.m_hDC, hOld);
}

TEST_F(EditTest, ModesOfALabelledBox) {
  // No large mode: a labelled box starts intermediate and can shrink to compact.
  size->SetInitialMode();
  EXPECT_TRUE(size->IsIntermediateMode());
  size->SetCompactMode(TRUE);
  EXPECT_TRUE(size->IsCompactMode());
  EXPECT_FALSE(size->CanBeStretched());
  EXPECT_TRUE(size->IsHighlighted() == FALSE);
  size->m_bEditFocused = TRUE;
  EXPECT_TRUE(size->IsHighlighted()) << "a focused box counts as highlighted";
  size->m_bEditFocused = FALSE;
}

// The label is drawn in front of the box, but not in compact mode.
TEST_F(EditTest, CompactModeDrawsNoLabel) {
  for (BOOL bCompact : {FALSE, TRUE}) {
    SCOPED_TRACE(bCompact ? "compact" : "intermediate");
    CKitRibbonEdit edit(kSize, 40, "Size");
    edit.SetParentCategory(category);
    edit.SetEditText("88");
    CClientDC screen(&bar);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 120, 30);
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, (HFONT)bar.SendMessage(WM_GETFONT));
    dc.FillSolidRect(CRect(0, 0, 120, 30), RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    edit.OnCalcTextSize(&dc);
    edit.m_bCompactMode = bCompact;
    edit.m_bIntermediateMode = !bCompact;
    edit.m_rect = CRect(0, 0, 100, 24);
    edit.OnDraw(&dc);
    int nInk = 0;
    for (int x = 0; x < 100 - 40; ++x)
      for (int y = 0; y < 24; ++y) nInk += dc.GetPixel(x, y) != RGB(255, 255, 255);
    if (bCompact)
      EXPECT_EQ(nInk, 0);
    else
      EXPECT_GT(nInk, 0);
    // Without its window the item draws its text in the box itself.
    int nBoxInk = 0;
    for (int x = 100 - 40; x < 100; ++x)
      for (int y = 0; y < 24; ++y) nBoxInk += dc.GetPixel(x, y) != RGB(255, 255, 255);
    EXPECT_GT(nBoxInk, 0);
    ::SelectObject(dc.m_hDC, hOldFont);
    dc.SelectObject(pOldBitmap);
  }
}

TEST_F(EditTest, BoxAndSpinButtonsSitAtTheRightEnd) {
  ASSERT_NE(size->GetEditCtrl(), nullptr);
  ASSERT_NE(size->GetSpinCtrl(), nullptr);
  ASSERT_FALSE(size->m_rect.IsRectEmpty());
  EXPECT_EQ(size->GetCommandRect(), size->m_rect);
  const CRect rect = size->m_rect;
  const CSize margin = size->GetMargin();
  const CRect box = ClientRect(size->GetEditCtrl()), spin = ClientRect(size->GetSpinCtrl());
  EXPECT_TRUE(size->GetEditCtrl()->IsWindowVisible());
  EXPECT_TRUE(size->GetSpinCtrl()->IsWindowVisible());
  EXPECT_EQ(size->GetSpinCtrl()->GetBuddy(), size->GetEditCtrl());
  EXPECT_EQ(box.left, rect.right + margin.cx - 40);
  EXPECT_EQ(box.top, rect.top + margin.cy);
  EXPECT_EQ(box.bottom, rect.bottom - margin.cy);
  // The spin buttons take the box's right end.
  EXPECT_EQ(box.right, spin.left);
  EXPECT_EQ(spin.right, rect.right - 2);
  EXPECT_EQ(spin.top, box.top);
  EXPECT_EQ(spin.bottom, box.bottom);

  // Without spin buttons the box is the item's right end less the margins.
  ASSERT_NE(second->GetEditCtrl(), nullptr);
  EXPECT_EQ(second->GetSpinCtrl(), nullptr);
  const CRect rect2 = second->m_rect;
  const CSize margin2 = second->GetMargin();
  EXPECT_EQ(ClientRect(second->GetEditCtrl()),
            CRect(rect2.right - 40 + margin2.cx, rect2.top + margin2.cy, rect2.right - margin2.cx,
                  rect2.bottom - margin2.cy));

  // The quick-access copy has its own box, made on the bar too.
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetEditCtrl(), nullptr);
  EXPECT_EQ(copy->GetEditCtrl()->GetParent(), &bar);
  EXPECT_NE(copy->GetEditCtrl(), size->GetEditCtrl());

  // Laid out again at the same place the box stays where it is; an empty rectangle hides both.
  CClientDC dc(&bar);
  size->OnAfterChangeRect(&dc);
  EXPECT_EQ(ClientRect(size->GetEditCtrl()), box);
  size->m_rect.SetRectEmpty();
  size->OnAfterChangeRect(&dc);
  EXPECT_FALSE(size->GetEditCtrl()->IsWindowVisible());
  EXPECT_FALSE(size->GetSpinCtrl()->IsWindowVisible());

  // Shown again, the box is placed and given to its spin buttons again; it keeps its text,
  // which need not be a number of their range.
  for (const char* text : {"12", "Auto"}) {
    size->SetEditText(text);
    size->m_rect.SetRectEmpty();
    size->OnAfterChangeRect(&dc);
    size->m_rect = rect;
    size->OnAfterChangeRect(&dc);
    EXPECT_TRUE(size->GetEditCtrl()->IsWindowVisible());
    EXPECT_EQ(ClientRect(size->GetEditCtrl()), box);
    EXPECT_EQ(WindowText(size->GetEditCtrl()), text);
    EXPECT_EQ(CString(size->GetEditText()), text);
  }
}

TEST_F(EditTest, EnterStoresCopiesAndPostsAndTheFocusLossPostsAgain) {
  size->SetEditText("11");
  FocusAndSelect(size);
  ASSERT_TRUE(size->IsEditFocused());
  Records().clear();
  HeadlessType("14");
  Pump();
  EXPECT_EQ(CString(size->GetEditText()), "14") << "the item follows the typing";
  EXPECT_EQ(WindowText(second->GetEditCtrl()), "11") << "the others wait for the text to be confirmed";
  Key(VK_RETURN);
  for (CKitRibbonEdit* pEdit : {size, second, copy}) {
    EXPECT_EQ(CString(pEdit->GetEditText()), "14");
    EXPECT_EQ(WindowText(pEdit->GetEditCtrl()), "14");
  }
  // Enter posts the command and hands the focus back to the frame; losing the focus posts it
  // once more.
  EXPECT_TRUE(FocusInFrame());
  EXPECT_FALSE(size->IsEditFocused());
  EXPECT_EQ(Posted(), 2);
  EXPECT_EQ(Sent(), 0);
}

TEST_F(EditTest, EscapeRestoresTheTextOfTheFocusAndTheFocusLossCommitsIt) {
  size->SetEditText("12");
  FocusAndSelect(size);
  Records().clear();
  HeadlessType("99");
  Pump();
  ASSERT_EQ(CString(size->GetEditText()), "99");
  Key(VK_ESCAPE);
  EXPECT_EQ(WindowText(size->GetEditCtrl()), "12");
  EXPECT_EQ(CString(size->GetEditText()), "12");
  EXPECT_TRUE(FocusInFrame());
  EXPECT_EQ(Posted(), 1) << "the focus loss commits the restored text";
}

TEST_F(EditTest, LeavingTheBoxCommitsCopiesAndPosts) {
  FocusAndSelect(second);
  Records().clear();
  HeadlessType("20");
  Pump();
  frame->SetFocus();
  Pump();
  EXPECT_EQ(Posted(), 1);
  // Committed, the text is in every box of the command.
  for (CKitRibbonEdit* pEdit : {size, second, copy}) {
    EXPECT_EQ(CString(pEdit->GetEditText()), "20");
    EXPECT_EQ(WindowText(pEdit->GetEditCtrl()), "20");
  }
}

TEST_F(EditTest, EachSpinStepPostsAndEveryBoxShowsTheNewNumber) {
  CKitRibbonSpinButtonCtrl* pSpin = size->GetSpinCtrl();
  ASSERT_NE(pSpin, nullptr);
  CRect rectSpin;
  pSpin->GetWindowRect(&rectSpin);
  const struct {
    const char* name;
    std::function<void()> step;
    const char* text;
  } cases[] = {
      {"upper button", [&] { HeadlessClick(rectSpin.CenterPoint().x, rectSpin.top + 2); }, "13"},
      {"lower button", [&] { HeadlessClick(rectSpin.CenterPoint().x, rectSpin.bottom - 3); }, "11"},
      {"Up key in the box", [&] { HeadlessKeyPress(VK_UP); }, "13"},
      {"Down key in the box", [&] { HeadlessKeyPress(VK_DOWN); }, "11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    size->SetEditText("12");
    size->GetEditCtrl()->SetFocus();
    Pump();
    Records().clear();
    c.step();
    Pump();
    EXPECT_EQ(Posted(), 1);
    for (CKitRibbonEdit* pEdit : {size, second, copy}) {
      EXPECT_EQ(CString(pEdit->GetEditText()), c.text);
      EXPECT_EQ(WindowText(pEdit->GetEditCtrl()), c.text);
    }
  }
}

TEST_F(EditTest, TabMovesThePanelsKeyboardFocus) {
  HeadlessMouseMove(ScreenCenter(size->GetEditCtrl()).x, ScreenCenter(size->GetEditCtrl()).y);
  Pump();
  ASSERT_EQ(panel->GetHighlighted(), size);
  size->SetEditText("12");
  FocusAndSelect(size);
  // The box below is the next; Shift+Tab goes back up.
  Key(VK_TAB);
  EXPECT_EQ(panel->GetHighlighted(), second);
  EXPECT_TRUE(second->IsFocused());
  EXPECT_FALSE(size->IsFocused());
  ChordKey(VK_SHIFT, VK_TAB);
  EXPECT_EQ(panel->GetHighlighted(), size);
  EXPECT_TRUE(size->IsFocused());
  EXPECT_EQ(WindowText(size->GetEditCtrl()), "12") << "Tab types nothing";
}

// The clipboard keys are the box's: the frame's shortcuts for the same keys do not run.
TEST_F(EditTest, ClipboardKeysStayInTheBox) {
  ACCEL accels[] = {{FCONTROL | FVIRTKEY, 'C', kCopy},      {FCONTROL | FVIRTKEY, 'V', kCopy},
                    {FCONTROL | FVIRTKEY, 'X', kCopy},      {FCONTROL | FVIRTKEY, VK_INSERT, kCopy},
                    {FSHIFT | FVIRTKEY, VK_INSERT, kCopy}, {FSHIFT | FVIRTKEY, VK_DELETE, kCopy}};
  HACCEL hAccel = ::CreateAcceleratorTableA(accels, (int)(sizeof(accels) / sizeof(accels[0])));
  frame->m_hAccelTable = hAccel;
  const struct {
    const char* name;
    UINT cutModifier, cutKey, pasteModifier, pasteKey;
  } cases[] = {
      {"Ctrl+X and Ctrl+V", VK_CONTROL, 'X', VK_CONTROL, 'V'},
      {"Shift+Delete and Shift+Insert", VK_SHIFT, VK_DELETE, VK_SHIFT, VK_INSERT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    size->SetEditText("16");
    FocusAndSelect(size);
    Records().clear();
    ChordKey(c.cutModifier, c.cutKey);
    EXPECT_EQ(WindowText(size->GetEditCtrl()), "");
    ChordKey(c.pasteModifier, c.pasteKey);
    ChordKey(c.pasteModifier, c.pasteKey);
    EXPECT_EQ(WindowText(size->GetEditCtrl()), "1616");
    for (const DemoRecord& r : Records()) EXPECT_FALSE(r.message == WM_COMMAND && LOWORD(r.wParam) == kCopy);
  }
  // Ctrl+C and Ctrl+Insert copy.
  for (UINT vk : {(UINT)'C', (UINT)VK_INSERT}) {
    size->SetEditText("8");
    FocusAndSelect(size);
    Records().clear();
    ChordKey(VK_CONTROL, vk);
    size->GetEditCtrl()->SetSel(-1, -1);
    ChordKey(VK_CONTROL, 'V');
    EXPECT_EQ(WindowText(size->GetEditCtrl()), "88") << vk;
    for (const DemoRecord& r : Records()) EXPECT_FALSE(r.message == WM_COMMAND && LOWORD(r.wParam) == kCopy);
  }
  frame->m_hAccelTable = nullptr;
  ::DestroyAcceleratorTable(hAccel);
}

// The mouse over the box highlights its item on the ribbon, also while it rests there; the
// highlight ends when it leaves and comes back when it returns.
TEST_F(EditTest, HoverHighlightComesBackAfterTheMouseLeavesAndReturns) {
  const CPoint ptBox = ScreenCenter(second->GetEditCtrl());
  CRect rectBar;
  bar.GetWindowRect(&rectBar);
  const CPoint ptAway(rectBar.right + 5, rectBar.bottom + 40);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first visit" : "back again");
    HeadlessMouseMove(ptBox.x - 1, ptBox.y);
    HeadlessMouseMove(ptBox.x, ptBox.y);
    Pump();
    RunFor(400);
    EXPECT_TRUE(second->IsHighlighted());
    EXPECT_TRUE(second->GetEditCtrl()->IsHover());
    EXPECT_EQ(panel->GetHighlighted(), second);
    HeadlessMouseMove(ptAway.x, ptAway.y);
    Pump();
    RunFor(400);
    EXPECT_FALSE(second->IsHighlighted());
    EXPECT_FALSE(second->GetEditCtrl()->IsHover());
  }
}

TEST_F(EditTest, KeyTipFocusesTheBoxAndSelectsItsText) {
  size->SetEditText("10");
  frame->SetFocus();
  Pump();
  EXPECT_TRUE(size->OnKey(FALSE));
  Pump();
  EXPECT_EQ(::GetFocus(), size->GetEditCtrl()->GetSafeHwnd());
  long nStart = -1, nEnd = -1;
  size->GetEditCtrl()->GetSel(nStart, nEnd);
  EXPECT_EQ(nStart, 0);
  EXPECT_EQ(nEnd, 2);

  // The menu key of a box without a list does nothing; a disabled box takes no key.
  frame->SetFocus();
  Pump();
  EXPECT_TRUE(second->OnKey(TRUE));
  EXPECT_TRUE(FocusInFrame());
  second->m_bIsDisabled = TRUE;
  EXPECT_FALSE(second->OnKey(FALSE));
  EXPECT_TRUE(FocusInFrame());
}

TEST_F(EditTest, CopiesTakeTheSettingsButNotTheWindows) {
  size->SetEditText("9");
  size->m_nWidthFloaty = 33;
  size->m_nAlign = 2;
  CKitRibbonEdit other(kSize, 10);
  other.CopyFrom(*size);
  EXPECT_EQ(CString(other.GetEditText()), "9");
  EXPECT_EQ(other.m_nWidth, 40);
  EXPECT_EQ(other.m_nWidthFloaty, 33);
  EXPECT_TRUE(other.m_bHasSpinButtons);
  EXPECT_EQ(other.m_nMin, 1);
  EXPECT_EQ(other.m_nMax, 72);
  EXPECT_EQ(other.m_nAlign, 2);
  EXPECT_EQ(other.GetEditCtrl(), nullptr);
  EXPECT_EQ(other.GetSpinCtrl(), nullptr);
  EXPECT_TRUE(size->GetEditCtrl()->GetSafeHwnd() != nullptr) << "the source keeps its box";

  // Copying into an item with windows destroys them.
  const HWND hBox = second->GetEditCtrl()->GetSafeHwnd();
  second->CopyFrom(other);
  EXPECT_EQ(second->GetEditCtrl(), nullptr);
  EXPECT_FALSE(::IsWindow(hBox));
}

// The customisation list's row: the box's place at the row's right end shows a text cursor,
// or the drop-down button of a box with a list.
TEST_F(EditTest, CustomisationRowShowsATextCursorOrTheDropButton) {
  for (BOOL bList : {FALSE, TRUE}) {
    SCOPED_TRACE(bList ? "with a list" : "plain");
    CKitRibbonEdit edit(kSize, 40, "Size");
    edit.m_bHasDropDownList = bList;
    edit.m_bIsDisabled = TRUE;
    CClientDC screen(&bar);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 20);
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(CRect(0, 0, 200, 20), RGB(255, 255, 255));
    edit.OnDrawOnList(&dc, "Size", 20, CRect(0, 0, 200, 20), FALSE, FALSE);
    EXPECT_TRUE(edit.IsDisabled()) << "the row is drawn enabled, the item stays as it was";
    // The box: 40 pixels at the right end, less a pixel all round; the cursor 3 more inside.
    const int xBox = 200 - 40 + 1, yTop = 1 + 3, yBottom = 20 - 1 - 3 - 1;
    const bool bCursor = dc.GetPixel(xBox + 3, yTop) == RGB(0, 0, 0) && dc.GetPixel(xBox + 3 + 6, yTop) == RGB(0, 0, 0) &&
                         dc.GetPixel(xBox + 3 + 3, (yTop + yBottom) / 2) == RGB(0, 0, 0) &&
                         dc.GetPixel(xBox + 3, yBottom) == RGB(0, 0, 0);
    EXPECT_EQ(bCursor, !bList);
    int nDrop = 0;
    for (int x = 200 - 15; x < 200; ++x)
      for (int y = 0; y < 20; ++y) nDrop += dc.GetPixel(x, y) != RGB(255, 255, 255);
    if (bList)
      EXPECT_GT(nDrop, 0);
    else
      EXPECT_EQ(nDrop, 0);
    dc.SelectObject(pOldBitmap);
  }
}

// Another category's page hides the boxes; back on the page they show again.
TEST_F(EditTest, BoxesFollowTheirCategorysPage) {
  CKitRibbonCategory* pOther = bar.AddCategory("Insert");
  pOther->AddPanel("Tables")->Add(new CKitRibbonButton(kBold + 10, "Table", 0));
  ASSERT_TRUE(bar.SetActiveCategory(pOther));
  Pump();
  EXPECT_FALSE(size->GetEditCtrl()->IsWindowVisible());
  EXPECT_FALSE(size->GetSpinCtrl()->IsWindowVisible());
  EXPECT_FALSE(second->GetEditCtrl()->IsWindowVisible());
  EXPECT_TRUE(copy->GetEditCtrl()->IsWindowVisible()) << "the quick access toolbar stays";
  ASSERT_TRUE(bar.SetActiveCategory(category));
  Pump();
  EXPECT_TRUE(size->GetEditCtrl()->IsWindowVisible());
  EXPECT_TRUE(size->GetSpinCtrl()->IsWindowVisible());
}

// The copy of the box in a panel's popup has its own box there; Enter in it gives the text to
// the boxes on the ribbon, posts the command and closes the popup.
TEST_F(EditTest, EnterInAPopupClosesThePopup) {
  size->SetEditText("10");
  auto* pMenu = dynamic_cast<CKitRibbonPanelMenu*>(panel->ShowPopup());
  ASSERT_NE(pMenu, nullptr);
  Pump();
  const HWND hMenu = pMenu->GetSafeHwnd();
  auto* pCopy = dynamic_cast<CKitRibbonEdit*>(pMenu->GetPanelMenuBar().FindByOriginal(size));
  ASSERT_NE(pCopy, nullptr);
  ASSERT_NE(pCopy->GetEditCtrl(), nullptr);
  EXPECT_EQ(pCopy->GetEditCtrl()->GetParent(), &pMenu->GetPanelMenuBar());
  EXPECT_EQ(WindowText(pCopy->GetEditCtrl()), "10");
  FocusAndSelect(pCopy);
  Records().clear();
  HeadlessType("24");
  Pump();
  Key(VK_RETURN);
  EXPECT_FALSE(::IsWindow(hMenu));
  for (CKitRibbonEdit* pEdit : {size, second, copy}) EXPECT_EQ(WindowText(pEdit->GetEditCtrl()), "24");
  EXPECT_GE(Posted(), 1);
}

// A bar that notes the context menus it is asked for over a text box.
class ContextMenuBar : public CKitRibbonBar {
 public:
  std::vector<CPoint> points;
  bool wasInContextMenu = false, keyPassed = false;
  void PostNcDestroy() override {}
  void OnShowEditContextMenu(CWnd* pEdit, CPoint ptScreen) override {
    auto* pBox = dynamic_cast<CKitRibbonEditCtrl*>(pEdit);
    points.push_back(ptScreen);
    wasInContextMenu = pBox != nullptr && pBox->IsInContextMenu();
    // While the menu is up the box filters no key: Enter is left to the menu.
    if (pBox != nullptr) {
      MSG msg{pBox->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
      keyPassed = !pBox->PreTranslateMessage(&msg);
    }
  }
};

// A right click in the box asks the bar for its context menu at the point, with the box in its
// context-menu state meanwhile; not while a popup menu is open.
TEST_F(EditTest, ContextMenuComesFromTheBar) {
  ContextMenuBar menuBar;
  ASSERT_TRUE(menuBar.CreateBar(frame, CRect(0, 300, 600, 440)));
  CKitRibbonCategory* pCategory = menuBar.AddCategory("Home");
  auto* pBox = new CKitRibbonEdit(kSize + 20, 40, "Size");
  pCategory->AddPanel("Font")->Add(pBox);
  menuBar.RecalcLayout();
  Pump();
  ASSERT_NE(pBox->GetEditCtrl(), nullptr);
  CKitRibbonEditCtrl* pEdit = pBox->GetEditCtrl();
  pEdit->SendMessage(WM_CONTEXTMENU, (WPARAM)pEdit->GetSafeHwnd(), MAKELPARAM(123, 234));
  ASSERT_EQ(menuBar.points.size(), 1u);
  EXPECT_EQ(menuBar.points[0], CPoint(123, 234));
  EXPECT_TRUE(menuBar.wasInContextMenu);
  EXPECT_TRUE(menuBar.keyPassed);
  EXPECT_FALSE(pEdit->IsInContextMenu());

  auto* pPopup = new CKitPopupMenu;
  HMENU hMenu = ::CreatePopupMenu();
  ::AppendMenuA(hMenu, MF_STRING, 1, "Item");
  ASSERT_TRUE(pPopup->Create(frame, 10, 10, hMenu, FALSE, TRUE));
  Pump();
  ASSERT_NE(CKitPopupMenu::GetActiveMenu(), nullptr);
  pEdit->SendMessage(WM_CONTEXTMENU, (WPARAM)pEdit->GetSafeHwnd(), MAKELPARAM(5, 6));
  EXPECT_EQ(menuBar.points.size(), 1u) << "an open popup menu keeps the bar's menu away";
  pPopup->SendMessage(WM_CLOSE);
  Pump();
  ::DestroyMenu(hMenu);
  menuBar.DestroyWindow();
  Pump();
}

TEST_F(EditTest, DisablingDisablesBothWindows) {
  size->OnEnable(FALSE);
  EXPECT_FALSE(size->GetEditCtrl()->IsWindowEnabled());
  EXPECT_FALSE(size->GetSpinCtrl()->IsWindowEnabled());
  size->OnEnable(TRUE);
  EXPECT_TRUE(size->GetEditCtrl()->IsWindowEnabled());
  EXPECT_TRUE(size->GetSpinCtrl()->IsWindowEnabled());
}

}  // namespace kitribbonedit_test
