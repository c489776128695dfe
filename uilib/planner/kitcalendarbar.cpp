// CKitCalendarBar: the calendar's bar, its reports of chosen days and its archive.
#include "uilib/planner/kitcalendarbar.h"

#include "platform/core/archive.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/planner/kitcalendarmenubutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

// Puts a month calendar inside a toolbar-like bar, so that it can stand in a popup menu or as a
// plain control, and turns a chosen day into a command. The constructors and creation calls only
// gather style bits; creating the bar's window creates the calendar from them, and a later style
// change is passed straight on to it. A changed selection goes to the owner as a message, whereas
// a chosen day is first handed to the calendar menu buttons and then sent as the bar's command.
IMPLEMENT_SERIAL(CKitCalendarBar, CKitPopupMenuBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CKitCalendarBar, CKitPopupMenuBar)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {
// The status bar's idle prompt and the message that shows a command's prompt.
constexpr UINT kCalendarIdlePrompt = 0xE001;
constexpr UINT kCalendarSetMessageString = 0x0362;
constexpr UINT kCalendarWindowId = 1;
}  // namespace

void CKitCalendarBar::CommonSetUp() {
  m_bLocked = TRUE;
  m_Tracker.SetHotIndex(-1);
  m_dwCalendarStyle = kDefaultStyle;
  m_bBordered = FALSE;
  CKitToolBar::s_bShowTooltips = TRUE;
}

CKitCalendarBar::CKitCalendarBar() { CommonSetUp(); }

// With owner notification off, NotifySelectionChanged returns at once, so the day leaves this bar
// only through OnDateSelected.
CKitCalendarBar::CKitCalendarBar(const COleDateTime& date, UINT uiCommandID)
    : m_uiCommandID(uiCommandID), m_bNotifyOwner(FALSE) {
  CommonSetUp();
  m_wndCalendar.SetDate(date);
}

CKitCalendarBar::CKitCalendarBar(const CKitCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection)
    : m_uiCommandID(uiCommandID), m_bNotifyOwner(TRUE) {
  CommonSetUp();
  // The copy keeps the source's look (a drop-down's has no week numbers).
  m_dwCalendarStyle = src.m_dwCalendarStyle;
  // Only the first selected day is carried over, even if the source has several. A null date means
  // the source has no selection, and the copy then starts without one too.
  const COleDateTime first = src.m_wndCalendar.GetFirstSelectedDate();
  if (!IsNullPlannerDate(first)) m_wndCalendar.SetDate(first);
  if (bMultipleSelection)
    m_dwCalendarStyle |= kStyleMultipleSelection;
  else
    m_dwCalendarStyle &= ~kStyleMultipleSelection;
}

CKitCalendarBar::~CKitCalendarBar() {
  // The child window goes while the bar and its calendar member are still whole.
  if (m_wndCalendar.GetSafeHwnd() != nullptr) m_wndCalendar.DestroyWindow();
}

BOOL CKitCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection) {
  // The bit must be set before the base creates the window, because OnCreate reads it during that
  // call.
  if (bMultipleSelection)
    m_dwCalendarStyle |= kStyleMultipleSelection;
  else
    m_dwCalendarStyle &= ~kStyleMultipleSelection;
  return CKitToolBar::Create(pParentWnd, dwStyle, nID);
}

BOOL CKitCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                    DWORD dwStyle) {
  // Fill mode and border are set ahead of Create, since the calendar window is created inside it.
  m_wndCalendar.SetFillWindow(TRUE);
  m_bBordered = TRUE;
  // A control stands aligned to the top whatever style it is given.
  if (!Create(pParentWnd, dwStyle | CBRS_ALIGN_TOP, nID, bMultipleSelection)) return FALSE;
  SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  SetOwner(pParentWnd);
  // The control's ID doubles as the command that OnDateSelected sends to the parent.
  m_uiCommandID = nID;
  m_bLargeIconsAreEnbaled = FALSE;
  return TRUE;
}

int CKitCalendarBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitPopupMenuBar::OnCreate(lpCreateStruct) == -1) return -1;
  m_wndCalendar.EnableMultipleSelection((m_dwCalendarStyle & kStyleMultipleSelection) != 0, FALSE);
  m_wndCalendar.EnableWeekNumbers((m_dwCalendarStyle & kStyleWeekNumbers) != 0);
  // The empty rectangle is enough here: OnSize stretches the calendar over the bar.
  if (!m_wndCalendar.Create(WS_CHILD | WS_VISIBLE | (m_bBordered ? WS_BORDER : 0), CRect(0, 0, 0, 0), this,
                            kCalendarWindowId))
    return -1;
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return 0;
}

void CKitCalendarBar::OnSize(UINT nType, int cx, int cy) {
  CKitPopupMenuBar::OnSize(nType, cx, cy);
  // A size message can arrive before the calendar window exists.
  if (m_wndCalendar.GetSafeHwnd() != nullptr)
    m_wndCalendar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CKitCalendarBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // Calls CWnd directly, which bypasses the activation handling of the bar classes in between.
  return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

int CKitCalendarBar::GetLookBarKind() { return KitBarCalendar; }

void CKitCalendarBar::SetCalendarStyle(DWORD dwValue, DWORD dwMask) {
  // Only bits in dwMask change: style 5 with mask 4 and value 0 gives 1.
  m_dwCalendarStyle = (m_dwCalendarStyle & ~dwMask) | (dwValue & dwMask);
  // Without multiple selection a selection of several days goes; a single day stays.
  if (!(m_dwCalendarStyle & kStyleMultipleSelection) && m_wndCalendar.GetSelectedCount() > 1)
    m_wndCalendar.ClearSelection(TRUE, TRUE);
  m_wndCalendar.EnableMultipleSelection((m_dwCalendarStyle & kStyleMultipleSelection) != 0, FALSE);
  m_wndCalendar.EnableWeekNumbers((m_dwCalendarStyle & kStyleWeekNumbers) != 0);
  m_wndCalendar.RecalcLayout(TRUE);
}

void CKitCalendarBar::NotifySelectionChanged() {
  if (!m_bNotifyOwner || GetSafeHwnd() == nullptr) return;
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  // lParam carries the bar's window, not the calendar's.
  if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
    pOwner->SendMessage(KitCalendarSelChangedMessage(), 0, (LPARAM)m_hWnd);
}

BOOL CKitCalendarBar::OnDateSelected(const COleDateTime& date) {
  auto* pPopup = dynamic_cast<CKitPopupMenu*>(GetParent());
  auto* pButton = pPopup != nullptr ? dynamic_cast<CKitCalendarMenuButton*>(pPopup->GetParentButton()) : nullptr;
  if (pButton != nullptr) {
    // The date is set before the command runs, so its handler can already read it from the button.
    pButton->SetDate(date, TRUE);
    InvokeMenuCommand(pButton->m_nID, pButton);
    return TRUE;
  }
  CObList listButtons;
  if (CKitToolBar::GetCommandButtons(m_uiCommandID, listButtons) > 0) {
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
      if (auto* pOther = dynamic_cast<CKitCalendarMenuButton*>(listButtons.GetNext(pos))) pOther->SetDate(date, FALSE);
    }
  }
  CKitCalendarMenuButton::SetDateByCmdID(m_uiCommandID, date);
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  // SendMessage runs the handler at once, hence the dates are stored first.
  if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr) pOwner->SendMessage(WM_COMMAND, m_uiCommandID, 0);
  return TRUE;
}

CSize CKitCalendarBar::CalcSize(BOOL /*bVertDock*/) {
  // The month size stays zero until a first layout, so one is forced without redrawing.
  if (m_wndCalendar.GetMonthSize() == CSize(0, 0)) m_wndCalendar.RecalcLayout(FALSE);
  const CSize sizeMonth = m_wndCalendar.GetMonthSize(), margins = m_wndCalendar.GetMargins();
  int nExtra = 0;
  if (m_wndCalendar.IsTodayButtonEnabled() && m_wndCalendar.GetTodayButton().GetSafeHwnd() != nullptr) {
    CRect rect;
    m_wndCalendar.GetTodayButton().GetWindowRect(&rect);
    nExtra = rect.Height() + 10;
  }
  // A 160 x 140 month with margins of 2 gives 164 x 144; a 24-high Today button adds 34, making
  // 178.
  return CSize(sizeMonth.cx + 2 * margins.cx, sizeMonth.cy + nExtra + 2 * margins.cy);
}

void CKitCalendarBar::ShowCommandMessageString(UINT uiCmdId) {
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return;
  (void)uiCmdId;
  // The ID passed in is ignored: the bar shows its own command's prompt, or the idle one when its
  // command is -1.
  pOwner->SendMessage(kCalendarSetMessageString, m_uiCommandID == (UINT)-1 ? kCalendarIdlePrompt : m_uiCommandID);
}

// Loading must read in the stored order: base data, notify flag, command. A command of -1 survives
// the trip through int. The calendar's style and selected days are not written.
void CKitCalendarBar::Serialize(CArchive& ar) {
  CKitPopupMenuBar::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (int)m_bNotifyOwner << (int)m_uiCommandID;
    return;
  }
  int nNotify = 0, nCommand = 0;
  ar >> nNotify >> nCommand;
  m_bNotifyOwner = nNotify != 0;
  m_uiCommandID = (UINT)nCommand;
  m_wndCalendar.RecalcLayout(TRUE);
}
