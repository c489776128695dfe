// The ribbon element base: labels and key-tip keys, tooltips (quick-access copies, shortcuts,
// the string table), size modes, reserved commands, customisation rows, command execution
// through the frame (sent or posted, window-list items) and drop-down announcements.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/ctlwrap.h"
#include "fake_ribbon_element.h"
#include "ribbon_fixture.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonseparator.h"

namespace kitbaseribbonelement_test {

using namespace ribbontest;

// An element whose modes are what the test says.
class ModeElement : public CKitBaseRibbonElement {
 public:
  // The overrides below read these fields on each call, so a test can change the modes of an
  // existing element.
  BOOL large = FALSE, intermediate = TRUE, compact = FALSE;
  CSize GetRegularSize(CDC*) override { return CSize(40, 60); }
  void OnDraw(CDC*) override {}
  BOOL HasLargeMode() const override { return large; }
  BOOL HasIntermediateMode() const override { return intermediate; }
  BOOL HasCompactMode() const override { return compact; }
};

// Compact is asked first, so an element with both flags set counts as 'C'.
char Mode(const CKitBaseRibbonElement& e) { return e.IsCompactMode() ? 'C' : e.IsIntermediateMode() ? 'I' : 'R'; }

// The first line break divides the text: what stands before it becomes the label, without outer
// blanks, and what follows becomes the keys. "  Cut  " gives "Cut" and no keys, "\nFX" gives only
// keys, and a null text empties both.
TEST(RibbonElement, TextSplitsLabelAndKeysAndTrimsBlanks) {
  struct Case {
    const char* text;
    const char* label;
    const char* keys;
  } cases[] = {
      {"Paste\nV", "Paste", "V"}, {"  Cut  ", "Cut", ""}, {" 粘贴 \nP", "粘贴", "P"},
      {"Copy\n", "Copy", ""},     {nullptr, "", ""},      {"\nFX", "", "FX"},
  };
  for (const Case& c : cases) {
    CKitRibbonButton button;
    button.SetText(c.text);
    EXPECT_STREQ(button.GetLabel(), c.label) << (c.text ? c.text : "(null)");
    EXPECT_STREQ((LPCSTR)button.GetKeys(), c.keys) << (c.text ? c.text : "(null)");
  }
}

TEST(RibbonElement, SizeModesFollowWhatTheItemHas) {
  // Shrinking as a container does (only while CanBeCompacted answers true), growing from
  // compact, and the initial mode for a regular and a small preference.
  struct Case {
    BOOL large, intermediate, compact, alwaysLarge;
    BOOL canBeCompacted;
    const char* shrinks;  // the mode after each of two container shrinks
    // 'I' in the rows with an intermediate mode and 'R' in the others; being always large makes no
    // difference here.
    char grownFromCompact;
    char initial;
    // TRUE only in the row without a large mode but with an intermediate one, where the item
    // starts as 'I' although small was not preferred.
    BOOL initialResult;
    char initialSmall;
  } cases[] = {
      {TRUE, TRUE, TRUE, FALSE, TRUE, "IC", 'I', 'R', FALSE, 'C'},
      {TRUE, FALSE, TRUE, FALSE, FALSE, "RR", 'R', 'R', FALSE, 'C'},
      {FALSE, TRUE, TRUE, FALSE, TRUE, "IC", 'I', 'I', TRUE, 'C'},
      {TRUE, TRUE, FALSE, FALSE, TRUE, "II", 'I', 'R', FALSE, 'I'},
      {TRUE, TRUE, TRUE, TRUE, FALSE, "RR", 'I', 'R', FALSE, 'C'},
      {FALSE, FALSE, TRUE, FALSE, FALSE, "RR", 'R', 'R', FALSE, 'C'},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    ModeElement e;
    e.large = c.large;
    e.intermediate = c.intermediate;
    e.compact = c.compact;
    e.SetAlwaysLarge(c.alwaysLarge);
    EXPECT_EQ(e.CanBeCompacted(), c.canBeCompacted);
    std::string shrinks;
    // Two steps are enough to get from regular to compact. The mode is noted even when a step is
    // skipped, which is how "RR" comes about.
    for (int step = 0; step < 2; ++step) {
      if (e.CanBeCompacted()) e.SetCompactMode(TRUE);
      shrinks += Mode(e);
    }
    EXPECT_EQ(shrinks, c.shrinks);
    // A compact item has to refuse further shrinking, or a loop that shrinks while the answer is
    // TRUE would not end.
    EXPECT_FALSE(e.IsCompactMode() && e.CanBeCompacted());

    // The flags are set directly so that even an item without a compact mode starts from there;
    // SetCompactMode(FALSE) then grows it by one step.
    e.m_bCompactMode = TRUE;
    e.m_bIntermediateMode = FALSE;
    e.SetCompactMode(FALSE);
    EXPECT_EQ(Mode(e), c.grownFromCompact);

    EXPECT_EQ(e.SetInitialMode(FALSE), c.initialResult);
    EXPECT_EQ(Mode(e), c.initial);
    // The result tells whether the item left its regular mode. No row has 'R' here, so TRUE is
    // expected each time.
    EXPECT_EQ(e.SetInitialMode(TRUE), c.initialSmall != 'R');
    EXPECT_EQ(Mode(e), c.initialSmall);
  }
}

TEST(RibbonElement, ReservedCommandsAreNeverValid) {
  CKitRibbonButton button;
  // The ids sit on and inside the edges of the refused ranges, and the next list holds their
  // neighbours: 0xE110 and 0xE11F are refused while 0xE10F and 0xE120 are valid.
  for (UINT id : {0u, (UINT)-1, 0xE110u, 0xE115u, 0xE11Fu, 0xE210u, 0xE21Fu, 0xF000u, 0xF060u, 0xF1EFu, 0xFF00u,
                  0xFF05u, 0xFFFEu}) {
    button.SetID(id);
    EXPECT_FALSE(button.HasValidCommand()) << std::hex << id;
  }
  for (UINT id : {1u, 0xE10Fu, 0xE120u, 0xE20Fu, 0xE220u, 0xEFFFu, 0xF1F0u, 0xFEFFu}) {
    button.SetID(id);
    EXPECT_TRUE(button.HasValidCommand()) << std::hex << id;
  }
  // The user tools' command while the manager lives.
  CKitUserToolsManager tools(32900, 32901, 32910);
  button.SetID(tools.GetToolsCommand());
  EXPECT_FALSE(button.HasValidCommand());
}

TEST(RibbonElement, CopiesPointAtTheRootOfTheirChain) {
  CKitRibbonButton root(101, "Root"), first, second;
  first.CopyFrom(root);
  first.SetOriginal(&root);
  second.CopyFrom(first);
  // The argument is itself a copy, so its original, root, is stored instead of first. This works
  // only because first was linked to root beforehand.
  second.SetOriginal(&first);
  EXPECT_EQ(second.GetOriginal(), &root);
  EXPECT_EQ(second.GetID(), 101u);
  second.SetOriginal(nullptr);
  EXPECT_EQ(second.GetOriginal(), nullptr);
}

// The menu receives a new element of the same class, id and text, not the item itself. Its
// original is the item, or the root if the item is already a copy, so copies do not form longer
// chains.
TEST(RibbonElement, AnItemGoesIntoACustomizeMenuAsACopyAnsweringForIt) {
  CKitRibbonButton root(102, "&Bold"), copy;
  copy.CopyFrom(root);
  copy.SetOriginal(&root);
  CKitRibbonSeparator separator;
  CKitRibbonButton menu(103, "Customize");
  struct Case {
    const char* name;
    CKitBaseRibbonElement* item;
    CKitBaseRibbonElement* original;
  } cases[] = {
      {"a button", &root, &root},
      {"a copy answers for the root of its chain", &copy, &root},
      {"a separator", &separator, &separator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu is shared by all rows and grows by one each time, so the new element is found at
    // the old count.
    const int nBefore = menu.GetSubItemCount();
    EXPECT_TRUE(c.item->AddToCustomizeMenu(&menu));
    ASSERT_EQ(menu.GetSubItemCount(), nBefore + 1);
    CKitBaseRibbonElement* pAdded = menu.GetSubItem(nBefore);
    EXPECT_NE(pAdded, c.item);
    EXPECT_EQ(pAdded->GetRuntimeClass(), c.item->GetRuntimeClass());
    EXPECT_EQ(pAdded->GetOriginal(), c.original);
    EXPECT_EQ(pAdded->GetID(), c.item->GetID());
    EXPECT_STREQ(pAdded->GetText(), c.item->GetText());
  }
  EXPECT_TRUE(menu.HasMenu());
}

TEST_F(RibbonTest, TooltipsOfItems) {
  // Binds Ctrl+S to 47001 only, so the rows with 47002 show tooltips without a shortcut.
  ACCEL accel{FVIRTKEY | FCONTROL, 'S', 47001};
  frame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1);
  // A tooltip of its own wins. Without one, a quick-access item falls back to its label, so "Save
  // && &Close" gives "Save & Close", while an ordinary item shows nothing. The shortcut is
  // appended in brackets, and a dropped-down item has no tooltip at all.
  struct Case {
    UINT id;
    const char* label;
    const char* tooltip;
    BOOL quickAccess;
    BOOL droppedDown;
    const char* expected;
  } cases[] = {
      {47002, "Save && &Close", "", TRUE, FALSE, "Save & Close"},
      {47002, "&Open", "", FALSE, FALSE, ""},
      {47002, "&Open", "Opens", TRUE, FALSE, "Opens"},
      {47001, "&Save", "", TRUE, FALSE, "Save (Ctrl+S)"},
      {47001, "&Save", "Saves", FALSE, FALSE, "Saves (Ctrl+S)"},
      {47001, "&Save", "Saves", TRUE, TRUE, ""},
  };
  for (const Case& c : cases) {
    auto* p = Add(new CKitRibbonButton(c.id, c.label));
    p->SetToolTipText(c.tooltip);
    p->SetQuickAccessMode(c.quickAccess);
    p->m_bIsDroppedDown = c.droppedDown;
    EXPECT_STREQ((LPCSTR)p->GetToolTipText(), c.expected) << c.label << " / " << c.tooltip;
  }
  ::DestroyAcceleratorTable(frame->m_hAccelTable);
  // The table was just destroyed, so the frame must not keep its handle for later key translation.
  frame->m_hAccelTable = nullptr;
}

TEST(RibbonElement, TooltipAndDescriptionComeFromTheCommandsString) {
  // 58116 "打印文档\n打印[&P]": the description, then the tooltip without its ampersand.
  CKitRibbonButton button(58116, "Print");
  // The test sets neither text itself, and the label "Print" turns up in neither, so both come
  // from the string.
  button.UpdateTooltipInfo();
  EXPECT_STREQ((LPCSTR)button.GetDescription(), "打印文档");
  EXPECT_STREQ((LPCSTR)button.m_strToolTip, "打印[P]");
  // A command without a string keeps what it has.
  CKitRibbonButton other(47999, "Other");
  other.SetToolTipText("kept");
  other.UpdateTooltipInfo();
  EXPECT_STREQ((LPCSTR)other.m_strToolTip, "kept");
}

// AddToListBox returns the index of the new row, or -1 when the element gets no row. Reserved ids,
// id 0 and labels are refused; separators and ordinary commands are accepted.
TEST_F(RibbonTest, CustomisationRows) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 200, 200, 400), frame, 77));
  CKitRibbonButton recent(0xE115, "Recent");
  EXPECT_EQ(recent.AddToListBox(&list, TRUE), -1);
  CKitRibbonButton none(0, "None");
  EXPECT_EQ(none.AddToListBox(&list, TRUE), -1);
  CKitRibbonLabel label("Label");
  // An ordinary id, so the refusal comes from the element being a label and not from its command.
  label.SetID(47010);
  EXPECT_EQ(label.AddToListBox(&list, TRUE), -1);
  EXPECT_EQ(list.GetCount(), 0);

  CKitRibbonSeparator separator;
  EXPECT_EQ(separator.AddToListBox(&list, TRUE), 0);
  CKitRibbonButton save(47011, "&Save && Close");
  EXPECT_EQ(save.AddToListBox(&list, TRUE), 1);
  CString text;
  list.GetText(0, text);
  EXPECT_STREQ((LPCSTR)text, " <Separator>");
  // A row carries the address of the element itself, so the element has to live as long as the row
  // is used.
  EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)&separator);
  list.GetText(1, text);
  EXPECT_STREQ((LPCSTR)text, "Save & Close");
  EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)&save);
  // The list is declared before the elements and would be destroyed after them, so its window goes
  // now, while the rows still point at living objects.
  list.DestroyWindow();
}

TEST_F(RibbonTest, ACommandGoesToTheFrameSentOrPosted) {
  auto* pRoot = Add(new CKitRibbonButton(47020, "Bold"));
  // Both flags are set so that the check after the command can see them cleared.
  pRoot->m_bIsHighlighted = pRoot->m_bIsPressed = TRUE;
  EXPECT_TRUE(pRoot->NotifyCommand(FALSE));
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].message, (UINT)WM_COMMAND);
  EXPECT_EQ(Records()[0].wParam, 47020u);
  EXPECT_EQ(Records()[0].lParam, 0);
  EXPECT_FALSE(Records()[0].posted);
  EXPECT_FALSE(pRoot->IsHighlighted() || pRoot->IsPressed());

  // Posted: nothing arrives before the queue runs.
  EXPECT_TRUE(pRoot->NotifyCommand(TRUE));
  EXPECT_EQ(Records().size(), 1u);
  // Runs the message queue, which delivers the posted command as the second record.
  CDemoRecorder::Pump();
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[1].wParam, 47020u);
  EXPECT_TRUE(Records()[1].posted);

  // A highlighted quick-access copy runs its root's command and loses its highlight; the copy's
  // own id does not count.
  CKitRibbonButton copy;
  copy.CopyFrom(*pRoot);
  // An id different from the root's shows which one is sent: the record below has 47020, not
  // 47999.
  copy.SetID(47999);
  copy.SetOriginal(pRoot);
  copy.SetQuickAccessMode(TRUE);
  copy.m_bIsHighlighted = copy.m_bIsFocused = TRUE;
  EXPECT_TRUE(copy.NotifyCommand(FALSE));
  ASSERT_EQ(Records().size(), 3u);
  EXPECT_EQ(Records()[2].wParam, 47020u);
  EXPECT_FALSE(copy.IsHighlighted() || copy.IsFocused());

  // No command, or no bar: nothing runs.
  CKitRibbonButton idle(0, "Idle");
  // This button has a bar but no command, and the next one has a command but no bar, so each
  // failure has a single cause.
  idle.SetParentRibbonBar(&bar);
  EXPECT_FALSE(idle.NotifyCommand(FALSE));
  CKitRibbonButton loose(47021, "Loose");
  EXPECT_FALSE(loose.NotifyCommand(FALSE));
  EXPECT_EQ(Records().size(), 3u);
}

TEST_F(RibbonTest, AWindowListItemRestoresAMinimisedChildThenActivatesIt) {
  auto* pFirst = new CKitMDIChildWnd;
  ASSERT_TRUE(
      pFirst->Create(nullptr, "Doc 1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
  auto* pSecond = new CKitMDIChildWnd;
  ASSERT_TRUE(
      pSecond->Create(nullptr, "Doc 2", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, frame));
  // The second child is activated before the first is minimised, which leaves the first one
  // minimised and inactive. The two fatal checks below confirm this, since otherwise the item's
  // work could not be told from the starting state.
  pSecond->ActivateFrame();
  pFirst->ShowWindow(SW_MINIMIZE);
  HeadlessRunUntilIdle();
  ASSERT_TRUE(pFirst->IsIconic());
  ASSERT_EQ(frame->MDIGetActive(), pSecond);

  auto* pItem = Add(new CKitRibbonButton(KIT_RIBBON_WINDOWLIST_COMMAND, "&1 Doc 1"));
  // The item finds its window by the handle in its data; the label is only text.
  pItem->SetData((DWORD_PTR)pFirst->GetSafeHwnd());
  EXPECT_TRUE(pItem->NotifyCommand(FALSE));
  EXPECT_FALSE(pFirst->IsIconic());
  EXPECT_EQ(frame->MDIGetActive(), pFirst);
  // The frame received no command.
  EXPECT_TRUE(Records().empty());
}

TEST_F(RibbonTest, TheFrameHearsOfADropDownOnceAndOfListHighlights) {
  auto* pButton = Add(new CKitRibbonButton(47030, "Menu"));
  pButton->OnShowPopupMenu();
  // The second call adds no record, because the drop-down has already been announced and not yet
  // detached.
  pButton->OnShowPopupMenu();
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].message, KitRibbonBeforeShowItemMenuMessage());
  EXPECT_EQ(Records()[0].wParam, 0u);
  EXPECT_EQ(Records()[0].lParam, (LPARAM)pButton);
  // Detaching the drop-down clears the announcement and tells the frame nothing is highlighted.
  pButton->SetDroppedDownMenu(nullptr);
  ASSERT_EQ(Records().size(), 2u);
  EXPECT_EQ(Records()[1].message, KitRibbonHighlightListItemMessage());
  EXPECT_EQ(Records()[1].wParam, (WPARAM)-1);
  pButton->OnShowPopupMenu();
  // The third record shows that a detached drop-down is announced afresh.
  EXPECT_EQ(Records().size(), 3u);
}

namespace {

// An element that is dropped down while told so and counts the closes it is asked for.
class CDroppedElement : public ribbontest::FakeElement {
 public:
  BOOL IsDroppedDown() const override { return bDown; }
  // Only counts and clears the flag, since there is no real popup. Once closed, the element
  // answers that it is no longer dropped down, so a second look during the same press would not
  // count again.
  void ClosePopupMenu() override {
    ++nClosed;
    bDown = FALSE;
  }
  BOOL bDown = FALSE;
  int nClosed = 0;
};

}  // namespace

// A press on an item closes the open drop-down of another item of its panel, or of another panel
// of its category; the pressed item's own drop-down stays.
TEST_F(RibbonTest, APressClosesTheOpenDropDownsOfItsPanelAndItsCategory) {
  const struct Case {
    const char* what;
    bool bSamePanel;
    bool bItself;
    int nClosed;
  } cases[] = {
      {"another item of its panel", true, false, 1},
      {"an item of another panel of its category", false, false, 1},
      {"the pressed item itself", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row adds its own two panels, and those of earlier rows stay in the category.
    CKitRibbonPanel* pFirst = category->AddPanel("first");
    CKitRibbonPanel* pSecond = category->AddPanel("second");
    auto* pPressed = new CDroppedElement;
    auto* pOpen = c.bItself ? pPressed : new CDroppedElement;
    pFirst->Add(pPressed);
    // In the last row both pointers name the same element, which must not be added to a panel
    // twice.
    if (!c.bItself) (c.bSamePanel ? pFirst : pSecond)->Add(pOpen);
    pOpen->bDown = TRUE;
    // Called on the element directly, so the point plays no part in choosing which item is
    // pressed.
    pPressed->OnLButtonDown(CPoint(0, 0));
    EXPECT_EQ(pOpen->nClosed, c.nClosed);
    // Elements of earlier rows stay in the category, so none may be left open for a later press to
    // find.
    pOpen->bDown = FALSE;
  }
}

}  // namespace kitbaseribbonelement_test
