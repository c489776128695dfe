// Combo box buttons on toolbars: one selection and text for every button of a command, Enter in
// the edit, items kept by the button across moves, copies and archives, and the font boxes over
// their shared list of the machine's faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/controls/cmnwrap.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "tests/support/seedcorpus.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/controls/kitfontcombo.h"
#include "uilib/toolbars/toolbar/kitcomboedit.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"
#include "uilib/toolbars/toolbar/kittoolbarfontcombo.h"

namespace kittoolbarcombo_test {

using namespace tbtest;

namespace {

constexpr UINT kStyles = 5905;
constexpr UINT kZoom = 51270;
constexpr UINT kFont = 5903;

class ComboTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    ASSERT_TRUE(recorder.CreateForTest());
    // No update handlers in the docking frame: presses are not refused for the lack of one.
    frame->m_bAutoMenuEnable = FALSE;
  }
  void TearDown() override {
    recorder.DestroyWindow();
    ToolbarTest::TearDown();
  }
  // A docked bar owned by the recorder with one combo button of the command, holding the items.
  CKitToolbarComboBoxButton& BarWithCombo(UINT nID, DWORD dwStyle, const std::vector<const char*>& items) {
    TestToolBar& bar = NewBar();
    auto* p = new CKitToolbarComboBoxButton(nID, -1, dwStyle, 120);
    for (size_t i = 0; i < items.size(); ++i) p->AddItem(items[i], 100 + i);
    bar.InsertButtonObject(p, -1);
    bar.InsertButton(Button(0xE100, 0));
    bar.SetOwner(&recorder);
    bar.AdjustLayout();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
    return *p;
  }
  static std::vector<std::string> Items(const CKitToolbarComboBoxButton& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i) items.push_back(combo.GetItem(i));
    return items;
  }
  CommandRecorder recorder;
};

}  // namespace

TEST_F(ComboTest, ChoosingAnItemOnOneBarSelectsItOnEveryButtonOfTheCommand) {
  CKitToolbarComboBoxButton& first = BarWithCombo(kStyles, CBS_DROPDOWNLIST, {"Body", "Heading", "Quote"});
  CKitToolbarComboBoxButton& second = BarWithCombo(kStyles, CBS_DROPDOWNLIST, {"Body", "Heading", "Quote"});
  CKitToolbarComboBoxButton& other = BarWithCombo(kZoom, CBS_DROPDOWNLIST, {"50%", "100%", "200%"});
  other.SelectItem(0, FALSE);
  ASSERT_NE(first.GetComboBox(), nullptr);
  EXPECT_FALSE(first.GetComboBox()->IsWindowVisible()) << "drawn flat: the control stays hidden";

  // A click on the box drops the list; the keyboard picks the third item.
  CPoint pt = first.Rect().CenterPoint();
  first.GetParentWnd()->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(first.GetComboBox()->GetDroppedState());
  EXPECT_TRUE(first.HasFocus());
  first.GetComboBox()->SetCurSel(2);
  first.GetParentWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(kStyles, CBN_SELENDOK),
                                    (LPARAM)first.GetComboBox()->GetSafeHwnd());
  HeadlessRunUntilIdle();

  EXPECT_STREQ(first.GetItem(-1), "Quote");
  EXPECT_EQ(second.GetCurSel(), 2);
  EXPECT_STREQ(second.GetItem(-1), "Quote");
  EXPECT_EQ(second.GetItemData(-1), 102u);
  EXPECT_EQ(other.GetCurSel(), 0) << "another command is left alone";
  EXPECT_EQ(std::count(recorder.commands.begin(), recorder.commands.end(), MAKEWPARAM(kStyles, CBN_SELENDOK)), 1);
  EXPECT_EQ(CKitToolbarComboBoxButton::GetByCmd(kStyles), &first);
  CObList all;
  EXPECT_EQ(CKitToolbarComboBoxButton::GetAllByCmd(kStyles, all), 2);
}

// A list box told a text that is none of its items (the zoom box told "45%" after the zoom
// dialog set it) shows that text at once and keeps showing it when the bar is drawn again: the
// item chosen before is no longer selected.
TEST_F(ComboTest, ADropDownListToldATextThatIsNoItemShowsIt) {
  CKitToolbarComboBoxButton& zoom = BarWithCombo(kZoom, CBS_DROPDOWNLIST, {"50%", "100%", "200%"});
  CWnd* pBar = zoom.GetParentWnd();
  const CRect rc = zoom.Rect();
  auto box = [&]() {
    std::vector<COLORREF> pixels;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) pixels.push_back(HeadlessWindowPixel(pBar->GetSafeHwnd(), x, y));
    return pixels;
  };
  auto redraw = [&]() {
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    HeadlessRunUntilIdle();
  };
  zoom.SelectItem(1, FALSE);
  redraw();
  const std::vector<COLORREF> at100 = box();

  zoom.SetText("45%");
  HeadlessRunUntilIdle();
  EXPECT_STREQ(zoom.GetText(), "45%");
  EXPECT_NE(box(), at100) << "shown at once";
  const std::vector<COLORREF> at45 = box();
  EXPECT_EQ(zoom.GetCurSel(), -1);
  EXPECT_EQ(zoom.GetItem(-1), nullptr);
  pBar->SendMessage(WM_SIZE, 0, 0);
  static_cast<CKitToolBar*>(pBar)->AdjustLayout();
  redraw();
  EXPECT_EQ(box(), at45) << "and still shown when drawn again";
  EXPECT_STREQ(zoom.GetText(), "45%");

  // An item's text selects the item again.
  zoom.SetText("200%");
  HeadlessRunUntilIdle();
  EXPECT_EQ(zoom.GetCurSel(), 2);
  EXPECT_STREQ(zoom.GetItem(-1), "200%");
}

TEST_F(ComboTest, EnterInTheEditPostsTheCommandEvenForTextThatIsNoItem) {
  CKitToolbarComboBoxButton& combo = BarWithCombo(kZoom, CBS_DROPDOWN, {"50%", "100%"});
  CKitToolbarComboBoxButton& twin = BarWithCombo(kZoom, CBS_DROPDOWN, {"50%", "100%"});
  CEdit* pEdit = combo.GetEditCtrl();
  ASSERT_NE(pEdit, nullptr);
  EXPECT_TRUE(pEdit->IsWindowVisible());
  // The edit is its own tooltip tool, once, however often the bar is laid out.
  auto* pBar = static_cast<CKitToolBar*>(combo.GetParentWnd());
  const int nTools = pBar->GetToolTip()->GetToolCount();
  pBar->AdjustLayout();
  pBar->AdjustLayout();
  EXPECT_EQ(pBar->GetToolTip()->GetToolCount(), nTools);
  pEdit->SetFocus();
  pEdit->SetSel(0, -1);
  HeadlessType("137");
  HeadlessRunUntilIdle();
  CString strTyped;
  pEdit->GetWindowText(strTyped);
  ASSERT_STREQ((LPCSTR)strTyped, "137");
  EXPECT_STREQ(twin.GetText(), "137") << "typing reaches every button of the command";

  MSG msg{};
  msg.hwnd = pEdit->GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_RETURN;
  EXPECT_TRUE(pEdit->PreTranslateMessage(&msg));
  HeadlessRunUntilIdle();
  // The edit's own notifications pass through the bar to its owner; commands have code 0.
  std::vector<WPARAM> commands;
  for (WPARAM w : recorder.commands)
    if (HIWORD(w) == 0) commands.push_back(w);
  EXPECT_EQ(commands, std::vector<WPARAM>{kZoom});
  EXPECT_STREQ(CKitToolbarComboBoxButton::GetByCmd(kZoom, TRUE)->GetText(), "137");
}

// Enter in a box too narrow for the typed text with the caret after it: the text taken shows
// from its first character at once, not only the end that typing scrolled into view.
TEST_F(ComboTest, EnterShowsTheTypedTextFromItsStartInANarrowBox) {
  TestToolBar& bar = NewBar();
  auto* p = new CKitToolbarComboBoxButton(kZoom, -1, CBS_DROPDOWN, 44);
  for (const char* item : {"五号", "小二"}) p->AddItem(item, 0);
  bar.InsertButtonObject(p, -1);
  bar.SetOwner(&recorder);
  bar.AdjustLayout();
  frame->RecalcLayout();
  HeadlessRunUntilIdle();
  CEdit* pEdit = p->GetEditCtrl();
  ASSERT_NE(pEdit, nullptr);
  pEdit->SetFocus();
  pEdit->SetSel(0, -1);
  HeadlessType("小二");
  HeadlessRunUntilIdle();
  CRect rectEdit;
  pEdit->GetClientRect(&rectEdit);
  const auto firstCharX = [pEdit] { return (short)LOWORD(pEdit->SendMessage(EM_POSFROMCHAR, 0)); };
  ASSERT_LT(firstCharX(), 0) << "the box is narrow enough that typing scrolls its text";
  MSG msg{pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_TRUE(pEdit->PreTranslateMessage(&msg));
  HeadlessRunUntilIdle();
  EXPECT_STREQ(p->GetText(), "小二");
  EXPECT_GE(firstCharX(), rectEdit.left);
  CString strShown;
  pEdit->GetWindowText(strShown);
  EXPECT_STREQ((LPCSTR)strShown, "小二");
}

// An editable box: a click on its arrow drops the list and it stays dropped, the keyboard in
// the box's edit; a choice from it closes it. Text typed that names an item selects that item.
TEST_F(ComboTest, TheArrowOfAnEditableBoxDropsTheListAndTypingSelectsTheNamedItem) {
  CKitToolbarComboBoxButton& combo = BarWithCombo(kZoom, CBS_DROPDOWN, {"50%", "100%", "200%"});
  CEdit* pEdit = combo.GetEditCtrl();
  ASSERT_NE(pEdit, nullptr);
  CPoint pt(combo.Rect().right - 5, combo.Rect().CenterPoint().y);
  combo.GetParentWnd()->ClientToScreen(&pt);
  HeadlessMouseMove(pt.x, pt.y);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(combo.GetComboBox()->GetDroppedState());
  EXPECT_EQ(::GetFocus(), pEdit->GetSafeHwnd()) << "the box's edit keeps the keyboard";
  combo.GetComboBox()->SetCurSel(2);
  MSG msg{pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
  EXPECT_TRUE(pEdit->PreTranslateMessage(&msg));
  HeadlessRunUntilIdle();
  EXPECT_FALSE(combo.GetComboBox()->GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_STREQ(combo.GetText(), "200%");

  pEdit->SetFocus();
  pEdit->SetSel(0, -1);
  HeadlessType("50%");
  HeadlessRunUntilIdle();
  EXPECT_EQ(combo.GetCurSel(), 0);
  pEdit->SetSel(0, -1);
  HeadlessType("75%");  // no item: the earlier choice stays, the text is what was typed
  HeadlessRunUntilIdle();
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_STREQ(combo.GetText(), "75%");
}

// Escape with the list of a box on the bar dropped is the list's: it closes the list and keeps
// the choice, as in a dialog. The bar used to take every Escape to give the focus back, which
// the box never had from it: the list stayed open and the next click only closed it.
TEST_F(ComboTest, EscapeClosesTheDroppedListOfABoxOnTheBar) {
  for (const DWORD dwStyle : {DWORD{CBS_DROPDOWNLIST}, DWORD{CBS_DROPDOWN}}) {
    SCOPED_TRACE(dwStyle);
    CKitToolbarComboBoxButton& combo = BarWithCombo(kZoom, dwStyle, {"50%", "100%", "200%"});
    combo.SelectItem(1, FALSE);
    CPoint pt(combo.Rect().right - 5, combo.Rect().CenterPoint().y);
    combo.GetParentWnd()->ClientToScreen(&pt);
    HeadlessMouseMove(pt.x, pt.y);
    HeadlessClick(pt.x, pt.y);
    HeadlessRunUntilIdle();
    ASSERT_TRUE(combo.GetComboBox()->GetDroppedState());
    // The key goes where the thread's message loop sends it: through the pre-translation of
    // the focused window and its parents, then to the focused window.
    MSG msg{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1, 0, {0, 0}};
    ASSERT_TRUE(msg.hwnd != nullptr);
    if (!CWnd::WalkPreTranslateTree(frame->GetSafeHwnd(), &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    HeadlessRunUntilIdle();
    EXPECT_FALSE(combo.GetComboBox()->GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
  }
}

TEST_F(ComboTest, AddingAnItemInAnotherCaseSelectsTheOneThereIs) {
  CKitToolbarComboBoxButton& combo = BarWithCombo(kStyles, CBS_DROPDOWNLIST, {"Alpha", "Beta", "Gamma"});
  EXPECT_EQ(combo.AddItem("BETA", 7), 2) << "the last item's index";
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(combo.GetComboBox()->GetCount(), 3);
  EXPECT_STREQ(combo.GetItem(-1), "Beta");
  EXPECT_EQ(combo.AddSortedItem("Delta", 9), 2);
  EXPECT_EQ(combo.AddSortedItem("Aardvark", 9), 0);
  EXPECT_EQ(combo.AddSortedItem("gamma", 9), 4) << "present already";
  EXPECT_EQ(Items(combo), (std::vector<std::string>{"Aardvark", "Alpha", "Beta", "Delta", "Gamma"}));
  CString strText;
  combo.GetComboBox()->GetLBText(0, strText);
  EXPECT_STREQ((LPCSTR)strText, "Aardvark");
}

// Both ways of adding answer the number of items − 1 for a text already there (whichever item
// matched it), and a new text's own index; the lists keep one item per text.
TEST_F(ComboTest, AddingATextAlreadyThereAnswersTheLastIndex) {
  struct Case {
    const char* name;
    BOOL sorted;
    const char* text;
    int result;
  } cases[] = {
      {"AddItem, the first item again", FALSE, "alpha", 2},
      {"AddItem, the middle item again", FALSE, "Beta", 2},
      {"AddItem, a new text", FALSE, "Delta", 3},
      {"AddSortedItem, the first item again", TRUE, "ALPHA", 2},
      {"AddSortedItem, the middle item again", TRUE, "Beta", 2},
      {"AddSortedItem, a new text inside", TRUE, "Anna", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitToolbarComboBoxButton& combo = BarWithCombo(kStyles, CBS_DROPDOWNLIST, {"Alpha", "Beta", "Gamma"});
    const int result = c.sorted ? combo.AddSortedItem(c.text, 5) : combo.AddItem(c.text, 5);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(combo.GetCount(), combo.GetComboBox()->GetCount());
  }
}

TEST_F(ComboTest, NothingSelectedGivesNoItemAndNoData) {
  CKitToolbarComboBoxButton loose(kStyles, -1);
  loose.AddItem("One", 1);
  CKitToolbarComboBoxButton& placed = BarWithCombo(kStyles, CBS_DROPDOWNLIST, {"One"});
  placed.SelectItem(-1, FALSE);
  for (CKitToolbarComboBoxButton* p : {&loose, &placed}) {
    EXPECT_EQ(p->GetItem(-1), nullptr);
    EXPECT_EQ(p->GetItemData(-1), 0u);
    EXPECT_EQ(p->GetItem(5), nullptr);
  }
  EXPECT_FALSE(placed.SelectItem(1));
  placed.RemoveAllItems();
  EXPECT_EQ(placed.GetCount(), 0);
  EXPECT_EQ(placed.GetItem(-1), nullptr);
}

TEST_F(ComboTest, ItemsSurviveMovingToAnotherBarAndAnArchive) {
  CKitToolbarComboBoxButton& combo = BarWithCombo(kStyles, CBS_DROPDOWNLIST, {"Body", "Heading", "Quote"});
  combo.SelectItem(1, FALSE);
  combo.SetDropDownHeight(240);
  TestToolBar& target = NewBar();
  ASSERT_EQ(target.InsertButton(combo, 0), 0);
  auto* pMoved = dynamic_cast<CKitToolbarComboBoxButton*>(target.GetButton(0));
  ASSERT_NE(pMoved, nullptr);
  auto* pSource = static_cast<CKitToolBar*>(combo.GetParentWnd());
  ASSERT_TRUE(pSource->RemoveButton(pSource->ButtonToIndex(&combo)));
  target.AdjustLayout();
  EXPECT_EQ(Items(*pMoved), (std::vector<std::string>{"Body", "Heading", "Quote"}));
  ASSERT_NE(pMoved->GetComboBox(), nullptr);
  EXPECT_EQ(pMoved->GetComboBox()->GetParent(), &target);
  EXPECT_EQ(pMoved->GetComboBox()->GetCount(), 3);
  EXPECT_STREQ(pMoved->GetItem(-1), "Heading");
  EXPECT_EQ(pMoved->GetItemData(2), 102u);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.WriteObject(pMoved);
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> pLoaded(ar.ReadObject(RUNTIME_CLASS(CKitToolbarComboBoxButton)));
  auto* pCopy = dynamic_cast<CKitToolbarComboBoxButton*>(pLoaded.get());
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(Items(*pCopy), Items(*pMoved));
  EXPECT_EQ(pCopy->GetCurSel(), 1);
  EXPECT_STREQ(pCopy->GetText(), "Heading");
  EXPECT_EQ(pCopy->GetItemData(0), 100u);
  EXPECT_EQ(pCopy->GetWidth(), 120);
  EXPECT_EQ(pCopy->GetComboStyle(), pMoved->GetComboStyle());
}

TEST_F(ComboTest, AVerticalBarShowsNoBoxAndMeasuresLikeAPlainButton) {
  CKitToolbarComboBoxButton& combo = BarWithCombo(kZoom, CBS_DROPDOWN, {"50%"});
  auto* pBar = static_cast<CKitToolBar*>(combo.GetParentWnd());
  EXPECT_EQ(combo.Rect().Width(), 120);
  frame->dockManager.DockControlBar(pBar, AFX_IDW_DOCKBAR_LEFT);
  pBar->AdjustLayout();
  HeadlessRunUntilIdle();
  ASSERT_FALSE(pBar->IsHorizontal());
  EXPECT_FALSE(combo.GetEditCtrl()->IsWindowVisible());
  EXPECT_LT(combo.Rect().Height(), 60);
  EXPECT_FALSE(combo.OnClick(pBar, FALSE)) << "no list to drop";
}

TEST_F(ComboTest, StoredBarsKeepTheirComboButtons) {
  TestToolBar& bar = NewBar(0xE901);
  ASSERT_TRUE(bar.LoadToolBar(110));
  auto* pCombo = new CKitToolbarComboBoxButton(kStyles, -1, CBS_DROPDOWNLIST, 90);
  pCombo->AddItem("Body", 1);
  pCombo->AddItem("Quote", 2);
  pCombo->SelectItem(1, FALSE);
  bar.InsertButtonObject(pCombo, 0);
  bar.InsertButtonObject(new CKitToolbarFontCombo(kFont, -1, DEVICE_FONTTYPE | TRUETYPE_FONTTYPE), 1);
  ASSERT_TRUE(bar.SaveState(nullptr, 4));
  KeepStoredButtonsSeed(4, "combo_buttons");
  TestToolBar& restored = NewBar(0xE902);
  ASSERT_TRUE(restored.LoadToolBar(110));
  ASSERT_TRUE(restored.LoadState(nullptr, 4));
  auto* pBack = dynamic_cast<CKitToolbarComboBoxButton*>(restored.GetButton(0));
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(Items(*pBack), (std::vector<std::string>{"Body", "Quote"}));
  EXPECT_STREQ(pBack->GetItem(-1), "Quote");
  auto* pFontBack = dynamic_cast<CKitToolbarFontCombo*>(restored.GetButton(1));
  ASSERT_NE(pFontBack, nullptr);
  EXPECT_GT(pFontBack->GetCount(), 0) << "the fonts of this machine";
}

// ---- Font boxes ----

class FontComboTest : public ComboTest {};

namespace {

LOGFONTA Face(const char* lpszName, BYTE nCharSet, BYTE nPitch = 0) {
  LOGFONTA lf{};
  strncpy(lf.lfFaceName, lpszName, LF_FACESIZE - 1);
  lf.lfCharSet = nCharSet;
  lf.lfPitchAndFamily = nPitch;
  return lf;
}

std::vector<std::string> ListNames() {
  std::vector<std::string> names;
  const CObList& list = CKitToolbarFontCombo::GetFontList();
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    names.push_back((LPCSTR) static_cast<CKitFontDesc*>(list.GetNext(pos))->m_strName);
  return names;
}

}  // namespace

TEST_F(FontComboTest, TheListHoldsEveryFaceOnceWithTheAliasesAndNoVerticalFaces) {
  auto first = std::make_unique<CKitToolbarFontCombo>(kFont, -1);
  const std::vector<std::string> names = ListNames();
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  for (const char* face : {"宋体", "黑体", "Times New Roman"}) EXPECT_TRUE(unique.count(face)) << face;
  EXPECT_EQ(first->GetCount(), (int)names.size());

  // A face met again in another character set keeps the first; "@" faces stay out.
  const LOGFONTA twice1 = Face("Zq Twice", ANSI_CHARSET);
  const LOGFONTA twice2 = Face("Zq Twice", GB2312_CHARSET);
  const LOGFONTA vertical = Face("@Zq Vertical", GB2312_CHARSET);
  const LOGFONTA mac = Face("Zq Mac", 77);
  EXPECT_TRUE(first->AddFont(&twice1, TRUETYPE_FONTTYPE, "Western"));
  EXPECT_FALSE(first->AddFont(&twice2, TRUETYPE_FONTTYPE, "CHINESE_GB2312"));
  EXPECT_FALSE(first->AddFont(&vertical, TRUETYPE_FONTTYPE, ""));
  EXPECT_FALSE(first->AddFont(&mac, TRUETYPE_FONTTYPE, ""));
  const CObList& list = CKitToolbarFontCombo::GetFontList();
  int nTwice = 0;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitFontDesc*>(list.GetNext(pos));
    if (p->m_strName == "Zq Twice") {
      ++nTwice;
      EXPECT_EQ(p->m_nCharSet, ANSI_CHARSET);
    }
  }
  EXPECT_EQ(nTwice, 1);
}

TEST_F(FontComboTest, ARasterExcludingMaskKeepsRasterFacesInTheListButNotInTheBox) {
  auto first = std::make_unique<CKitToolbarFontCombo>(kFont, -1);
  const LOGFONTA raster = Face("Zq Raster", ANSI_CHARSET);
  ASSERT_TRUE(first->AddFont(&raster, RASTER_FONTTYPE, ""));
  CKitToolbarFontCombo noRaster(kFont, -1, DEVICE_FONTTYPE | TRUETYPE_FONTTYPE);
  CKitToolbarFontCombo all(kFont, -1, 7);
  EXPECT_EQ(noRaster.FindItem("Zq Raster"), -1);
  EXPECT_GE(all.FindItem("Zq Raster"), 0);
  EXPECT_EQ(all.GetCount(), noRaster.GetCount() + 1);
}

TEST_F(FontComboTest, SetFontByPrefixTakesTheFirstSortedFaceAndExactNeedsTheWholeName) {
  auto first = std::make_unique<CKitToolbarFontCombo>(kFont, -1);
  const LOGFONTA b = Face("Zq Face B", ANSI_CHARSET);
  const LOGFONTA a = Face("Zq Face A", ANSI_CHARSET);
  ASSERT_TRUE(first->AddFont(&b, TRUETYPE_FONTTYPE, "Western"));
  ASSERT_TRUE(first->AddFont(&a, TRUETYPE_FONTTYPE, ""));
  CKitToolbarFontCombo box(kFont, -1, 7);
  struct Case {
    const char* name;
    BYTE nCharSet;
    BOOL bExact;
    const char* selected;  // null: FALSE and nothing selected
  };
  const std::vector<Case> cases = {
      {"zq face", DEFAULT_CHARSET, FALSE, "Zq Face A"},  {"zq face", DEFAULT_CHARSET, TRUE, nullptr},
      {"ZQ FACE B (western)", DEFAULT_CHARSET, TRUE, "Zq Face B"}, {"Zq Face B", GB2312_CHARSET, TRUE, nullptr},
      {"Zq Face B", ANSI_CHARSET, FALSE, "Zq Face B"},   {"Nothing like it", DEFAULT_CHARSET, FALSE, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box.SelectItem(-1, FALSE);
    EXPECT_EQ(box.SetFont(c.name, c.nCharSet, c.bExact), c.selected != nullptr);
    if (c.selected != nullptr)
      EXPECT_STREQ(box.GetItem(-1), c.selected);
    else
      EXPECT_EQ(box.GetCurSel(), -1);
  }
}

TEST_F(FontComboTest, TheLastFontBoxFreesTheList) {
  ASSERT_EQ(CKitToolbarFontCombo::GetFontComboCount(), 0);
  auto first = std::make_unique<CKitToolbarFontCombo>(kFont, -1);
  auto second = std::make_unique<CKitToolbarFontCombo>(kFont, -1);
  EXPECT_FALSE(CKitToolbarFontCombo::GetFontList().IsEmpty());
  first.reset();
  EXPECT_FALSE(CKitToolbarFontCombo::GetFontList().IsEmpty());
  EXPECT_GT(second->GetCount(), 0);
  second.reset();
  EXPECT_TRUE(CKitToolbarFontCombo::GetFontList().IsEmpty());
}

TEST_F(FontComboTest, AFontBoxOnABarChoosesAChineseFace) {
  TestToolBar& bar = NewBar();
  auto* pFont = new CKitToolbarFontCombo(kFont, -1, DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, DEFAULT_CHARSET, 0x10210253,
                                          160);
  bar.InsertButtonObject(pFont, -1);
  bar.SetOwner(&recorder);
  bar.AdjustLayout();
  HeadlessRunUntilIdle();
  ASSERT_NE(pFont->GetComboBox(), nullptr);
  EXPECT_TRUE(pFont->GetComboBox()->IsKindOf(RUNTIME_CLASS(CKitFontComboBox)));
  EXPECT_EQ(pFont->GetComboBox()->GetCount(), pFont->GetCount());
  ASSERT_TRUE(pFont->SetFont("黑体", DEFAULT_CHARSET, TRUE));
  EXPECT_STREQ(pFont->GetItem(-1), "黑体");
  EXPECT_STREQ(pFont->GetText(), "黑体");
  auto* pDesc = reinterpret_cast<CKitFontDesc*>(pFont->GetItemData(-1));
  ASSERT_NE(pDesc, nullptr);
  EXPECT_STREQ((LPCSTR)pDesc->m_strName, "黑体");
}

}  // namespace kittoolbarcombo_test
