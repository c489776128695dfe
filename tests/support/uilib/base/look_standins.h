// Stand-ins for the library's controls that the looks' tests and reference sheets hand to a
// visual manager: each answers the look's queries from plain fields the test sets.
#pragma once

#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_xp.h"

namespace uitest {

struct FakeCaptionBar : CKitLookCaptionBar {
  BOOL message = FALSE;
  COLORREF bk = (COLORREF)-1;
  BOOL IsMessageBarMode() override { return message; }
  COLORREF GetCaptionBarBkColor() override { return bk; }
};

// A close button.
struct FakeCaptionButton : CKitLookCaptionButton {
  CRect rect;
  BOOL pushed = FALSE, highlighted = FALSE, focused = FALSE;
  COLORREF fore = (COLORREF)-1;
  CRect GetRect() override { return rect; }
  // Both arguments are ignored, so the glyph is the close one whatever state the caller passes.
  int GetIconID(BOOL, BOOL) override { return CKitMenuGlyphs::IdClose; }
  BOOL IsPushed() override { return pushed; }
  BOOL IsHighlighted() override { return highlighted; }
  BOOL IsFocused() override { return focused; }
  COLORREF GetForegroundColor() override { return fore; }
};

// Three tabs labelled One, Two, Three.
struct FakeTabWnd : CKitLookTabWnd, CKitLookTabWndXP {
  // One number drives the style queries, so at most one of IsFlatTab, IsOneNoteStyle,
  // IsOneNoteSharedScroll and IsVS2005Style is TRUE. With kind 4, IsVS2005Style and Is3DStyle are
  // both TRUE; with kind 0 only Is3DStyle is.
  int kind = 0;  // 0 3D, 1 trapezoid, 2 OneNote, 3 OneNote shared scroll, 4 VS2005, 5 flat XP strip
  BOOL bottom = FALSE;
  int active = 0;
  COLORREF colors[3] = {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1};
  CRect area;
  BOOL closeButton = FALSE;
  int GetTabsNum() override { return 3; }
  int GetActiveTab() override { return active; }
  // The index is not range checked: anything but 0 and 1 gets Three. A fourth tab needs a label
  // here, a larger colors array, and a new count in GetTabsNum and GetTabBkColor.
  CString GetTabLabel(int i) override { return i == 0 ? CString("One") : i == 1 ? CString("Two") : CString("Three"); }
  // An index outside 0 to 2 gives (COLORREF)-1 instead of reading past the array.
  COLORREF GetTabBkColor(int i) override { return i >= 0 && i < 3 ? colors[i] : (COLORREF)-1; }
  CRect GetTabsArea() override { return area; }
  BOOL IsActiveTabCloseButton() override { return closeButton; }
  // A fixed square of 12 by 12 pixels that does not follow area or active, and is returned even
  // while closeButton is FALSE.
  CRect GetTabCloseButtonRect() override { return CRect(44, 4, 56, 16); }
  int GetTabsHeight() override { return 20; }
  BOOL IsLocationBottom() override { return bottom; }
  BOOL IsFlatTab() override { return kind == 1; }
  BOOL IsOneNoteStyle() override { return kind == 2; }
  BOOL IsOneNoteSharedScroll() override { return kind == 3; }
  BOOL IsVS2005Style() override { return kind == 4; }
  // Only kind 5 is not 3D, so kind 1 answers TRUE both here and in IsFlatTab.
  BOOL Is3DStyle() override { return kind != 5; }
};

struct FakeTasksGroup : CKitLookTasksGroup {
  CRect rect;
  BOOL special = FALSE, toolbox = FALSE, collapsed = FALSE;
  CRect GetCaptionRect() override { return rect; }
  CString GetName() override { return CString("Group"); }
  BOOL IsSpecial() override { return special; }
  BOOL IsInToolBox() override { return toolbox; }
  BOOL IsCollapsed() override { return collapsed; }
};

struct FakeTask : CKitLookTask {
  CRect rect;
  // The defaults describe an enabled command. Setting separator does not clear command or enabled,
  // so a test that needs them off must do so itself.
  BOOL separator = FALSE, command = TRUE, enabled = TRUE;
  CRect GetRect() override { return rect; }
  BOOL IsSeparator() override { return separator; }
  CString GetName() override { return CString("Task"); }
  BOOL HasCommand() override { return command; }
  BOOL IsCommandEnabled() override { return enabled; }
};

// A docking slider: only its bar style matters.
struct FakeSlider : CKitLookBar {
  DWORD style = 0;
  DWORD GetBarStyle() override { return style; }
};

struct FakeMiniFrame : CKitLookMiniFrame {
  int tracking = 0;
  int GetTrackingState() override { return tracking; }
};

struct FakeHeader : CKitLookHeader {
  BOOL dialog = FALSE;
  BOOL IsDialogControl() override { return dialog; }
};

// A ribbon element in the states its fields give; what it draws as its image is left to the
// test or sheet deriving from it.
struct FakeRibbonElement : CKitLookRibbonElement {
  // menuRect is not derived from rect; a split button needs both set, in the same coordinates.
  CRect rect, menuRect;
  BOOL highlighted = FALSE, pressed = FALSE, focused = FALSE, disabled = FALSE, checked = FALSE;
  BOOL edit = FALSE, menuMode = FALSE, qat = FALSE;
  CString text;
  // The handle is only held here and never destroyed, so whoever created it must release it.
  HICON icon = nullptr;
  CRect GetRect() override { return rect; }
  BOOL IsHighlighted() override { return highlighted; }
  BOOL IsPressed() override { return pressed; }
  BOOL IsFocused() override { return focused; }
  BOOL IsDisabled() override { return disabled; }
  BOOL IsChecked() override { return checked; }
  BOOL IsEditElement() override { return edit; }
  BOOL IsMenuMode() override { return menuMode; }
  BOOL IsQuickAccessMode() override { return qat; }
  CRect GetMenuRect() override { return menuRect; }
  CString GetText() override { return text; }
  HICON GetIcon() override { return icon; }
};

struct FakeRibbonCategory : CKitLookRibbonCategory {
  int color = 0;
  int GetTabColor() override { return color; }
};

struct FakeRibbonPanel : CKitLookRibbonPanel {
  // A borrowed pointer: the element must outlive its use through the panel. Until it is set,
  // GetLaunchButton returns null.
  CKitLookRibbonElement* launch = nullptr;
  COLORREF caption = (COLORREF)-1;
  CKitLookRibbonElement* GetLaunchButton() override { return launch; }
  COLORREF GetCaptionTextColor() override { return caption; }
};

struct FakePlannerView : CKitLookPlannerView {
  COLORREF color = KIT_PLANNER_NO_COLOR;
  BOOL month = FALSE;
  int columns = 0;
  COLORREF GetBackgroundColor() override { return color; }
  BOOL IsMonthView() override { return month; }
  int GetDayColumns() override { return columns; }
};

struct FakeGrid : CKitLookGridCtrl {
  BOOL barColors = FALSE, focused = FALSE, highlightHeader = FALSE, readOnly = FALSE;
  COLORREF color = (COLORREF)-1;
  BOOL IsControlBarColors() override { return barColors; }
  BOOL IsFocused() override { return focused; }
  BOOL IsHighlightRowHeader() override { return highlightHeader; }
  BOOL IsReadOnly() override { return readOnly; }
  COLORREF GetBackgroundColor() override { return color; }
};

}  // namespace uitest
