/*
 * Runs the planner window: it owns the appointment storage, one view for each planner type and the
 * printer, and turns window messages into calls on the current view, the input helper and the
 * drag-and-drop helper. Appointments flow from the storage through QueryAppointments into
 * m_queryAppointments, which the view lays out and OnPaint draws. Occurrences generated by a query
 * belong to whoever ran it, stored appointments to the storage, and the selection may point to
 * both. Changes are announced to the parent, which can refuse many of them, and the attached
 * calendar is then brought up to date.
 */
#include "uilib/planner/kitplannermanagerctrl.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/globalmem.h"
#include "platform/core/locale.h"
#include "platform/core/module.h"
#include "platform/win/loadimage.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/clipboard.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitlocalresource.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitappointmentstorage.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannerclipboard.h"
#include "uilib/planner/kitplannerclockicons.h"
#include "uilib/planner/kitplannerdates.h"
#include "uilib/planner/kitplannermanagerview.h"
#include "uilib/planner/kitplannerprintday.h"
#include "uilib/planner/kitplannerprintdual.h"
#include "uilib/planner/kitplannerprintmonth.h"
#include "uilib/planner/kitplannerprintweek.h"
#include "uilib/planner/kitplannerviewmonth.h"
#include "uilib/planner/kitplannerviewday.h"
#include "uilib/planner/kitplannerviewworkweek.h"
#include "uilib/planner/kitplannerviewweek.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrenceruleregistrator.h"
#include "uilib/planner/kitrecurrencerules.h"

IMPLEMENT_DYNCREATE(CKitPlannerManagerCtrl, CWnd)

namespace {

constexpr UINT kUpDownIconsBitmap = 17059;
constexpr UINT kDefaultPlannerImagesBitmap = 17062;
// A bit, not a number: the tooltip update message carries a mask of kinds in wParam, and
// WindowProc tests this one.
constexpr UINT kPlannerToolTipKind = 0x100;
constexpr UINT kPlannerScrollBarId = 1;

// Shared by the planners of the process; 0 means not registered yet, and the clipboard and drag
// code then treats no data as the planner's.
UINT g_plannerClipboardFormat = 0;
// The first day of the week plus one (0 until a control reads the locale).
int g_plannerFirstDayOfWeek = 1;

// One image strip serves the whole process. The size is that of a single image, and 0 by 0 means
// that nothing is loaded.
struct PlannerImages {
  CImageList list;
  CSize size{0, 0};
};
// The static is built at the first call, so no image list is constructed during program start.
PlannerImages& Images() {
  static PlannerImages images;
  return images;
}

CString ReadLocaleText(LCTYPE type) {
  // The zeroed buffer makes a failed or too long read come back as an empty string.
  char buffer[16] = {};
  GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, (int)sizeof(buffer));
  return CString(buffer);
}

// The four rule kinds go into the process's registry once.
void RegisterPlannerRules() {
  // A function's static is initialized exactly once, even with several threads, so later controls
  // do not register the rules again.
  static const bool registered = [] {
    CKitRecurrenceRuleRegistrator& registry = CKitRecurrenceRuleRegistrator::Get();
    registry.Register(RUNTIME_CLASS(CKitRecurrenceRuleDaily));
    registry.Register(RUNTIME_CLASS(CKitRecurrenceRuleWeekly));
    registry.Register(RUNTIME_CLASS(CKitRecurrenceRuleMonthly));
    registry.Register(RUNTIME_CLASS(CKitRecurrenceRuleYearly));
    return true;
  }();
  (void)registered;
}

// These are the appointments whose arrival or removal makes the day types redo their whole layout
// instead of only placing appointments again; the callers use this to choose between AdjustLayout
// and AdjustAppointments.
BOOL IsLongAppointment(const CKitAppointment* appointment) {
  return appointment != nullptr && (appointment->IsAllDay() || appointment->IsMultiDay());
}

}  // namespace

const KitPlannerMessages& KitPlannerMessageIds() {
  // The texts must stay in the order of the structure's members, since they fill it by position.
  // Registering the same text gives the same number in other modules and processes of the session,
  // so a parent can register it on its own and compare.
  static const KitPlannerMessages ids = {
      ::RegisterWindowMessageA("KIT_PLANNER_ADD_APPOINTMENT"),
      ::RegisterWindowMessageA("KIT_PLANNER_BEFORE_UPDATE_APPOINTMENT"),
      ::RegisterWindowMessageA("KIT_PLANNER_UPDATE_APPOINTMENT"),
      ::RegisterWindowMessageA("KIT_PLANNER_REMOVE_APPOINTMENT"),
      ::RegisterWindowMessageA("KIT_PLANNER_REMOVE_ALL_APPOINTMENTS"),
      ::RegisterWindowMessageA("KIT_PLANNER_BEFORE_SELECT_APPOINTMENT"),
      ::RegisterWindowMessageA("KIT_PLANNER_SELECT_APPOINTMENT"),
      ::RegisterWindowMessageA("KIT_PLANNER_TYPE_CHANGED"),
      ::RegisterWindowMessageA("KIT_PLANNER_DATE_CHANGED"),
      ::RegisterWindowMessageA("KIT_PLANNER_LBUTTONDBLCLK"),
      ::RegisterWindowMessageA("KIT_PLANNER_KEYDOWN"),
      ::RegisterWindowMessageA("KIT_PLANNER_ICONUPDOWN_CLICK"),
      ::RegisterWindowMessageA("KIT_PLANNER_DROP_APPOINTMENTS"),
      ::RegisterWindowMessageA("KIT_PLANNER_DRAG_APPOINTMENTS"),
      ::RegisterWindowMessageA("KIT_PLANNER_BEGIN_CHANGE_OPERATION"),
      ::RegisterWindowMessageA("KIT_PLANNER_END_CHANGE_OPERATION"),
  };
  return ids;
}

UINT KitPlannerClipboardFormat() { return g_plannerClipboardFormat; }

// ---- The planner's images ---------------------------------------------------------------------------

void ClearPlannerImages() {
  // The size goes back to zero with the list, because LoadDefaultPlannerImages takes a zero size
  // to mean that it must load.
  Images().list.DeleteImageList();
  Images().size = CSize(0, 0);
}

BOOL SetPlannerImages(LPCSTR bitmapName, int imageWidth, COLORREF transparent) {
  // The old images go before anything is checked, so a failure leaves none at all and the next
  // DrawPlannerImage loads the default ones.
  ClearPlannerImages();
  if (bitmapName == nullptr || imageWidth <= 0) return FALSE;
  [[maybe_unused]] CKitLocalResource local;
  CBitmap bitmap;
  HBITMAP handle = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), bitmapName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if (handle == nullptr || !bitmap.Attach(handle)) return FALSE;
  BITMAP bm = {};
  bitmap.GetBitmap(&bm);
  // Stays in force for the depths not listed below, such as 1 and 4 bits.
  UINT flags = ILC_COLOR4;
  switch (bm.bmBitsPixel) {
    case 8: flags = ILC_COLOR8; break;
    case 16: flags = ILC_COLOR16; break;
    case 24: flags = ILC_COLOR24; break;
    // A 32-bit strip gets a mask even when no transparent colour is given.
    case 32: flags = ILC_COLOR32 | ILC_MASK; break;
    default: break;
  }
  if (transparent != (COLORREF)-1) flags |= ILC_MASK;
  // Whole images only: a strip 100 pixels wide holds six images of 16, and one narrower than a
  // single image gives 0 and fails.
  const int count = bm.bmWidth / imageWidth;
  if (count <= 0 || !Images().list.Create(imageWidth, bm.bmHeight, flags, count, 0)) return FALSE;
  if (transparent != (COLORREF)-1)
    Images().list.Add(&bitmap, transparent);
  else
    Images().list.Add(&bitmap, (CBitmap*)nullptr);
  Images().size = CSize(imageWidth, bm.bmHeight);
  return TRUE;
}

BOOL SetPlannerImagesById(UINT bitmapId, int imageWidth, COLORREF transparent) {
  return SetPlannerImages(MAKEINTRESOURCEA(bitmapId), imageWidth, transparent);
}

void LoadDefaultPlannerImages() {
  if (Images().size.cx == 0 && Images().size.cy == 0)
    SetPlannerImagesById(kDefaultPlannerImagesBitmap, 16, RGB(255, 0, 255));
}

CSize GetPlannerImageSize() { return Images().size; }

void DrawPlannerImage(CDC* dc, const CPoint& point, int index) {
  LoadDefaultPlannerImages();
  if (dc == nullptr || Images().list.GetSafeHandle() == nullptr) return;
  // An index outside the strip draws nothing, so a caller may pass one that the current images do
  // not have.
  if (index < 0 || index >= Images().list.GetImageCount()) return;
  Images().list.Draw(dc, index, point, ILD_NORMAL);
}

// ---- Construction -------------------------------------------------------------------------------------

CKitPlannerManagerCtrl::CKitPlannerManagerCtrl(CRuntimeClass* storageClass, CRuntimeClass* clockIconsClass) {
  // Registered once for the process. Another program that registers the same name gets the same
  // number, which is how planners in different processes exchange appointments.
  if (g_plannerClipboardFormat == 0) g_plannerClipboardFormat = ::RegisterClipboardFormatA("KitPlannerManagerClpFmt");

  // A class of the wrong kind, or one that cannot create its object, is passed over and the
  // standard storage is used, so m_storage is never null from here on.
  if (storageClass != nullptr && storageClass->IsDerivedFrom(RUNTIME_CLASS(CKitAppointmentBaseStorage)))
    m_storage = static_cast<CKitAppointmentBaseStorage*>(storageClass->CreateObject());
  if (m_storage == nullptr) m_storage = new CKitAppointmentStorage;
  if (clockIconsClass != nullptr && clockIconsClass->IsDerivedFrom(RUNTIME_CLASS(CKitPlannerClockIcons)))
    m_clockIcons = static_cast<CKitPlannerClockIcons*>(clockIconsClass->CreateObject());
  if (m_clockIcons == nullptr) m_clockIcons = new CKitPlannerClockIcons;

  RegisterPlannerRules();

  // All views are made at once and kept; SetType only activates another one, so each can be
  // reached through GetView while it is not shown.
  m_views[PlannerTypeDay] = new CKitPlannerViewDay;
  m_views[PlannerTypeWorkWeek] = new CKitPlannerViewWorkWeek;
  m_views[PlannerTypeWeek] = new CKitPlannerViewWeek;
  m_views[PlannerTypeMonth] = new CKitPlannerViewMonth;

  {
    [[maybe_unused]] CKitLocalResource local;
    CBitmap bitmap;
    if (bitmap.LoadBitmap(kUpDownIconsBitmap)) {
      BITMAP bm = {};
      bitmap.GetBitmap(&bm);
      // The bitmap holds two icons of equal width side by side, hence half its width for one.
      m_upDownIconSize = CSize(bm.bmWidth / 2, bm.bmHeight);
      if (m_upDownIcons.Create(m_upDownIconSize.cx, m_upDownIconSize.cy, ILC_COLOR24 | ILC_MASK, 2, 0))
        m_upDownIcons.Add(&bitmap, RGB(255, 0, 255));
      else
        m_upDownIconSize = CSize(0, 0);
    }
  }

  UpdateFirstDayOfWeek();

  m_currentView = m_views[m_type];
  // The view is activated before the window exists, so code reached from here has to cope with a
  // null window handle.
  m_currentView->OnActivate(this, nullptr);
  m_currentView->SetCurrentDate(PlannerDateOnly(COleDateTime::GetCurrentTime()));
  m_currentView->SetDate(PlannerDateOnly(COleDateTime::GetCurrentTime()));
  const COleDateTime first = GetFirstWorkingTime(m_currentView->GetDate());
  // Start and end are the same, which makes an empty interval at the first working time of today.
  m_currentView->SetSelection(first, first, FALSE);

  m_scrollBar.m_nDrawMode = CKitScrollBar::DRAW_SYSTEM;
}

CKitPlannerManagerCtrl::~CKitPlannerManagerCtrl() {
  // After OnDestroyWindow the views are already null and this loop does nothing; it does the work
  // for a control whose window was never created.
  for (CKitPlannerView*& view : m_views) {
    if (view != nullptr && view == m_currentView) view->OnDeactivate(this);
    delete view;
    view = nullptr;
  }
  // Nulled before ClearQuery, which would otherwise call EndEditAppointment on a deleted view.
  m_currentView = nullptr;
  ClearQuery();
  delete m_storage;
  delete m_clockIcons;
  delete m_printer;
  m_printer = nullptr;
}

void CKitPlannerManagerCtrl::UpdateFirstDayOfWeek() {
  // The locale's first day counts from Monday (0) to Sunday (6); the planner counts from Sunday.
  const CString first = ReadLocaleText(LOCALE_IFIRSTDAYOFWEEK);
  // An unreadable or unexpected answer counts as Monday.
  int monday = first.IsEmpty() ? 0 : first[0] - '0';
  if (monday < 0 || monday > 6) monday = 0;
  // Monday (0) becomes 2 and Sunday (6) becomes 1, of which GetFirstDayOfWeek gives back 1 and 0.
  g_plannerFirstDayOfWeek = (monday + 1) % 7 + 1;
}

int CKitPlannerManagerCtrl::GetFirstDayOfWeek() { return g_plannerFirstDayOfWeek - 1; }

COleDateTime CKitPlannerManagerCtrl::GetFirstWorkingTime(const COleDateTime& day) const {
  const int hours = (int)m_firstWorkingHour;
  // The digits after the point are minutes, not a fraction of an hour: 8.30 means half past eight.
  // The 0.05 makes up for binary rounding, which could turn 30 into 29.99 and cut it to 29.
  int minutes = (int)((m_firstWorkingHour - hours) * 100.0 + 0.05);
  const int scale = GetTimeScaleMinutes(m_timeScale);
  // Rounded down to the time scale so that the result falls on a slot's start: 8.45 with a
  // 30-minute scale gives 8:30.
  minutes = minutes / scale * scale;
  const COleDateTime date = PlannerDateOnly(day);
  return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), hours, minutes, 0);
}

BOOL CKitPlannerManagerCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const CString className = g_KitGlobalData.RegisterWindowClass("KitPlannerManagerCtrl");
  return CWnd::Create(className, "", style, rect, parent, id);
}

CScrollBar* CKitPlannerManagerCtrl::GetScrollBarCtrl(int /*bar*/) const {
  // The bar is a member and exists without a window, so its handle decides. The cast is needed
  // because this const method has to return a changeable pointer.
  return m_scrollBar.GetSafeHwnd() != nullptr ? const_cast<CKitScrollBar*>(&m_scrollBar) : nullptr;
}

int CKitPlannerManagerCtrl::OnCreate(LPCREATESTRUCT /*createStruct*/) {
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kPlannerScrollBarId);
  m_dropTarget.Register(this);
  CreatePlannerToolTip();
  // Comes last and without drawing: by now the scroll bar that the layout has to place exists.
  AdjustLayout(FALSE);
  return 0;
}

void CKitPlannerManagerCtrl::CreatePlannerToolTip() {
  CKitToolTipManager::CreateToolTip(m_toolTip, this, kPlannerToolTipKind);
  // Without a tooltip window the control works on; the tooltip methods test m_toolTip and its
  // handle before they use them.
  if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr) return;
  m_toolTip->Activate(TRUE);
  m_toolTip->SetMaxTipWidth(150);
  m_toolTip->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKitPlannerManagerCtrl::OnDestroyWindow() {
  // A resize that the window's end interrupts is given up, not stored.
  if (m_input.IsCaptured()) {
    // Must come before StopCapture, which would let the view commit the half-done resize.
    if (m_currentView != nullptr) m_currentView->CancelCapture();
    m_input.StopCapture();
  }
  CKitToolTipManager::DeleteToolTip(m_toolTip);
  m_toolTipCount = 0;
  // Done while the view still exists, because ClearQuery asks it to end a running edit. The parent
  // hears of the removal if there was anything to remove.
  RemoveAllAppointments(FALSE);
  if (m_currentView != nullptr) m_currentView->OnDeactivate(this);
  for (CKitPlannerView*& view : m_views) {
    delete view;
    view = nullptr;
  }
  // Messages still arrive after this point, which is why the handlers test m_currentView.
  m_currentView = nullptr;
}

// ---- Messages --------------------------------------------------------------------------------------

LRESULT CKitPlannerManagerCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: with the mouse captured, a point 5 pixels left of the window
  // arrives as 65531 and has to be read as -5.
  const CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
  if (m_input.IsCaptured()) m_input.EndCaptureBefore(message, wParam);
  switch (message) {
    case WM_CREATE: {
      // The base class goes first; when it answers -1 the window's creation has failed and no
      // child windows are made.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return -1;
      return OnCreate((LPCREATESTRUCT)lParam);
    }
    case WM_DESTROY: OnDestroyWindow(); break;
    // Nothing is erased, because OnPaint covers its area in one copy and an erase before it would
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: OnPaint(); return 0;
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      AdjustLayout(TRUE);
      return result;
    }
    case WM_SETFONT:
      if (m_currentView != nullptr) m_currentView->SetFont((HFONT)wParam);
      AdjustLayout(TRUE);
      return 0;
    case WM_GETFONT:
      if (m_currentView != nullptr && m_currentView->GetFontHandle() != nullptr)
        return (LRESULT)m_currentView->GetFontHandle();
      return (LRESULT)g_KitGlobalData.fontRegular.GetSafeHandle();
    case WM_TIMECHANGE:
      if (m_currentView != nullptr && (m_type == PlannerTypeDay || m_type == PlannerTypeWorkWeek))
        m_currentView->OnTimer(kPlannerTimeLineTimerId);
      break;
    case WM_TIMER:
      if (m_currentView != nullptr && m_currentView->OnTimer((UINT_PTR)wParam)) return 0;
      break;
    case WM_KEYDOWN: {
      if (m_currentView == nullptr) break;
      const COleDateTime oldDate = m_currentView->GetDate();
      LRESULT result = 0;
      if (!m_input.OnKeyDown((UINT)wParam)) result = CWnd::WindowProc(message, wParam, lParam);
      // Handling the key can end with the view gone, hence the second test. Comparing dates
      // catches whatever key moved the view, without a list of such keys.
      if (m_currentView != nullptr && m_currentView->GetDate() != oldDate) OnDateChanged();
      // The parent is told after the key has been handled, even if the view or Tab took it, and
      // its answer is not used.
      NotifyParent(KitPlannerMessageIds().keyDown, wParam, lParam);
      return result;
    }
    case WM_MOUSEMOVE:
      if (m_input.OnMouseMove((UINT)wParam, point)) return 0;
      break;
    case WM_LBUTTONDOWN:
      if (m_input.OnLButtonDown((UINT)wParam, point)) return 0;
      break;
    case WM_RBUTTONDOWN:
      if (m_input.OnRButtonDown((UINT)wParam, point)) return 0;
      break;
    case WM_SETCURSOR:
      if (m_input.OnSetCursor()) return TRUE;
      break;
    case WM_CANCELMODE: m_input.OnCancelMode(); break;
    case WM_CAPTURECHANGED: m_input.OnCaptureChanged((HWND)lParam); break;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
      if (m_currentView == nullptr) break;
      const COleDateTime oldDate = m_currentView->GetDate();
      if (message == WM_VSCROLL) {
        m_currentView->OnVScroll(LOWORD(wParam), HIWORD(wParam));
      } else {
        m_currentView->EndEditAppointment();
        // The wheel's point arrives in screen coordinates, unlike that of the other mouse messages
        // here, and is passed on as it is. A wheel the view does not use goes to the default
        // processing.
        if (!m_currentView->OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point)) break;
      }
      // The week and month views scroll by weeks: their date moves with the scroll.
      if ((m_type == PlannerTypeWeek || m_type == PlannerTypeMonth) && m_currentView->GetDate() != oldDate)
        OnDateChanged();
      return 0;
    }
    case WM_LBUTTONUP:
      if (m_input.OnLButtonUp((UINT)wParam, point)) return 0;
      break;
    case WM_LBUTTONDBLCLK: {
      LRESULT result = 0;
      if (m_currentView == nullptr || !m_currentView->OnLButtonDblClk((UINT)wParam, point))
        result = CWnd::WindowProc(message, wParam, lParam);
      // Sent after the view has had its turn, so the parent sees the state that the double click
      // left behind.
      NotifyParent(KitPlannerMessageIds().lButtonDblClk, wParam, lParam);
      return result;
    }
    case WM_NOTIFY: {
      auto* header = (NMHDR*)lParam;
      // Tools are added with a text callback, so the tooltip asks for its text here at the moment
      // it is to be shown.
      if (header != nullptr && header->code == TTN_NEEDTEXTA && m_toolTip != nullptr &&
          header->hwndFrom == m_toolTip->GetSafeHwnd())
        return OnToolTipText(header);
      break;
    }
    default:
      // This number is known only at run time, so it cannot be a case label.
      if (message == CKitToolTipManager::GetUpdateMessage()) {
        if (wParam & kPlannerToolTipKind) {
          // The tools are removed and the count set to 0 before the tooltip is made again; the new
          // one starts empty and needs the tools of the current query added anew.
          ClearToolTips();
          CreatePlannerToolTip();
          if (GetSafeHwnd() != nullptr) UpdateToolTips();
        }
        return 0;
      }
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CKitPlannerManagerCtrl::PreTranslateMessage(MSG* msg) {
  if (m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr && m_toolTipCount > 0) m_toolTip->RelayEvent(msg);
  return CWnd::PreTranslateMessage(msg);
}

void CKitPlannerManagerCtrl::OnPaint() {
  CPaintDC paint(this);
  if (m_currentView == nullptr) return;
  CRect client;
  GetClientRect(client);
  // Drawing stops at the view's right edge, so what lies beyond it is left to others.
  client.right = std::min(client.right, m_currentView->GetRectView().right);
  if (client.IsRectEmpty()) return;
  CDC memory;
  CBitmap bitmap;
  CDC* dc = &paint;
  CBitmap* oldBitmap = nullptr;
  // If the memory bitmap cannot be made, the drawing goes straight to the window: it may flicker
  // but is complete.
  if (memory.CreateCompatibleDC(&paint) && bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height())) {
    oldBitmap = memory.SelectObject(&bitmap);
    dc = &memory;
  }
  dc->SetBkMode(TRANSPARENT);
  CFont* oldFont = m_currentView->SelectFont(dc);
  OnDraw(dc);
  dc->SelectObject(oldFont);
  if (dc == &memory) {
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before its device context, and GDI does not delete a bitmap that is
    // still selected, so the old one goes back in first.
    memory.SelectObject(oldBitmap);
  }
}

void CKitPlannerManagerCtrl::OnDraw(CDC* dc) {
  if (m_currentView == nullptr) return;
  CRect client;
  GetClientRect(client);
  client.right = m_currentView->GetRectView().right;
  m_currentView->OnPaint(dc, client);
}

LRESULT CKitPlannerManagerCtrl::NotifyParent(UINT message, WPARAM wParam, LPARAM lParam) {
  // The answer 0 stands for having nobody to ask, and for the questions sent here it means go
  // ahead. Adding, updating and removing are refused by -1, selecting by any value other than 0.
  if (!m_notifyParent || GetSafeHwnd() == nullptr) return 0;
  CWnd* parent = GetParent();
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return 0;
  return parent->SendMessage(message, wParam, lParam);
}

// ---- Forwards to the view ------------------------------------------------------------------------------

void CKitPlannerManagerCtrl::AdjustLayout(BOOL redraw) {
  if (m_currentView != nullptr) m_currentView->AdjustLayout(redraw);
}
int CKitPlannerManagerCtrl::HitTest(const CPoint& point) const {
  return m_currentView != nullptr ? m_currentView->HitTest(point) : PlannerHitNowhere;
}
int CKitPlannerManagerCtrl::HitTestArea(const CPoint& point) const {
  return m_currentView != nullptr ? m_currentView->HitTestArea(point) : PlannerHitNowhere;
}
int CKitPlannerManagerCtrl::HitTestAppointment(const CPoint& point) const {
  return m_currentView != nullptr ? m_currentView->HitTestAppointment(point) : 0;
}
CRect CKitPlannerManagerCtrl::GetAppointmentsRect() const {
  return m_currentView != nullptr ? m_currentView->GetAppointmentsRect() : CRect();
}
BOOL CKitPlannerManagerCtrl::OnScroll(UINT code, UINT pos, BOOL doScroll) {
  return m_currentView != nullptr && m_currentView->OnScroll(code, pos, doScroll);
}

void CKitPlannerManagerCtrl::SortQueryAppointments() {
  // Sorting moves the entries about, so an index kept from before the call no longer fits.
  CKitAppointment::SortAppointments(m_queryAppointments, (int)m_queryAppointments.GetSize());
}

BOOL CKitPlannerManagerCtrl::OnDrop(COleDataObject* dataObject, DROPEFFECT effect, CPoint point) {
  return m_dragAndDrop.OnDrop(dataObject, effect, point);
}

BOOL CKitPlannerManagerCtrl::OnDropToDate(COleDataObject* dataObject, DROPEFFECT effect, const COleDateTime& date) {
  return m_dragAndDrop.OnDropToDate(dataObject, effect, date);
}

DROPEFFECT CKitPlannerManagerCtrl::OnDragEnter(COleDataObject* dataObject, DWORD keyState, CPoint point) {
  // Entering is answered like moving over the control, so the effect shows from the first event
  // on.
  return OnDragOver(dataObject, keyState, point);
}

void CKitPlannerManagerCtrl::OnDragLeave() { m_dragAndDrop.OnDragLeave(); }

DROPEFFECT CKitPlannerManagerCtrl::OnDragOver(COleDataObject* dataObject, DWORD keyState, CPoint point) {
  return m_dragAndDrop.OnDragOver(dataObject, keyState, point);
}

DROPEFFECT CKitPlannerManagerCtrl::OnDragScroll(DWORD keyState, CPoint point) {
  return m_currentView != nullptr ? m_currentView->OnDragScroll(keyState, point) : DROPEFFECT_NONE;
}

CKitPlannerView* CKitPlannerManagerCtrl::GetView(int type) const {
  // Null for an unknown type; SetType relies on this to ignore one.
  return type >= 0 && type < 4 ? m_views[type] : nullptr;
}
int CKitPlannerManagerCtrl::GetViewDuration() const {
  return m_currentView != nullptr ? m_currentView->GetViewDuration() : 0;
}
CSize CKitPlannerManagerCtrl::GetClockIconSize() const {
  return m_clockIcons != nullptr ? m_clockIcons->GetIconSize() : CSize(0, 0);
}
void CKitPlannerManagerCtrl::DrawClockIcon(CDC* dc, const CPoint& point, const COleDateTime& time) const {
  if (m_clockIcons != nullptr) m_clockIcons->DrawIcon(dc, point, time);
}
HICON CKitPlannerManagerCtrl::GetUpDownIcon(int index) {
  if (m_upDownIcons.GetSafeHandle() == nullptr) return nullptr;
  // ExtractIcon makes a new icon at every call, so whoever asks for it must destroy it.
  return m_upDownIcons.ExtractIcon(index);
}
DWORD CKitPlannerManagerCtrl::GetDrawFlags() const {
  if (m_defaultDrawFlags) return CKitVisualManager::GetInstance()->GetPlannerSelectionColor(m_currentView);
  return m_drawFlags;
}
CWnd* CKitPlannerManagerCtrl::GetEditControl() const {
  return GetSafeHwnd() != nullptr ? GetDlgItem(kPlannerEditControlId) : nullptr;
}
void CKitPlannerManagerCtrl::EditAppointment(CKitAppointment* appointment) {
  if (m_currentView != nullptr) m_currentView->EditAppointment(appointment);
}
void CKitPlannerManagerCtrl::OnSelectTimeInterval(const COleDateTime& start, const COleDateTime& end) {
  // Other kinds of parent are not told of a selected interval.
  if (auto* view = dynamic_cast<CKitPlannerManagerView*>(GetParent())) view->OnSelectTimeInterval(start, end);
}

// ---- Types and dates --------------------------------------------------------------------------------------

void CKitPlannerManagerCtrl::SetType(int type, BOOL redraw) {
  if (type == m_type || GetView(type) == nullptr) return;
  const BOOL window = GetSafeHwnd() != nullptr;
  if (window) SendMessage(WM_SETREDRAW, FALSE);
  CList<CKitAppointment*, CKitAppointment*> selected;
  // Copied now, since a new query during the switch clears the selection;
  // RestoreAppointmentSelection brings it back below.
  selected.AddTail(&m_selectedAppointments);
  const COleDateTime oldStart = m_currentView->GetSelectionStart();
  const COleDateTime oldEnd = m_currentView->GetSelectionEnd();
  const int oldType = m_type;
  CKitPlannerView* previous = m_currentView;
  previous->OnDeactivate(this);
  // The type changes between the two calls: the old view is deactivated under its own type and the
  // new one finds its own type when it is activated.
  m_type = type;
  m_currentView = GetView(type);
  m_currentView->OnActivate(this, previous);
  if (type == PlannerTypeDay || type == PlannerTypeWorkWeek) {
    COleDateTime start = oldStart, end = oldEnd;
    const COleDateTime& first = m_currentView->GetDateStart();
    const COleDateTime& last = m_currentView->GetDateEnd();
    // The old interval is kept only between the day types and only if it lies wholly inside the
    // new view. Otherwise an empty interval at the first working time of the first shown day
    // replaces it.
    if (oldType == PlannerTypeWeek || oldType == PlannerTypeMonth || start < first || start > last || end < first ||
        end > last)
      start = end = GetFirstWorkingTime(first);
    m_currentView->SetSelection(start, end, FALSE);
  }
  RestoreAppointmentSelection(selected, FALSE);
  if (window) {
    // Painting is turned on again even when no redraw is asked for; a caller that passes FALSE has
    // to redraw the window itself.
    SendMessage(WM_SETREDRAW, TRUE);
    if (redraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  UpdateCalendarsSelection();
  UpdateCalendarsState();
  NotifyParent(KitPlannerMessageIds().typeChanged, (WPARAM)oldType, (LPARAM)type);
}

void CKitPlannerManagerCtrl::SetDate(const COleDateTime& date, BOOL redraw) {
  const COleDateTime day = PlannerDateOnly(date);
  CKitPlannerView* view = m_currentView;
  // Choosing the date already shown does nothing at all, and the parent gets no message either.
  if (view == nullptr || day == view->GetDate()) return;
  const COleDateTime s0 = view->GetDateStart();
  const COleDateTime e0 = view->GetDateEnd();
  const BOOL window = GetSafeHwnd() != nullptr;
  if (m_type == PlannerTypeWeek || m_type == PlannerTypeMonth) {
    // This is the first day the view would show for the new date. If it is the one shown now, the
    // view stays and only the selection goes to the day; a day that is visible but would give
    // another start still moves the view.
    const COleDateTime weekStart = view->CalculateDateStart(day);
    if (s0 <= day && day <= e0 && weekStart == s0) {
      ClearAppointmentSelection(FALSE);
      view->SetCurrentDate(day);
      view->SetSelection(day, day, TRUE);
    } else {
      view->SetDate(day);
    }
  } else {
    if (window) SendMessage(WM_SETREDRAW, FALSE);
    const COleDateTime oldDate = view->GetDate();
    const COleDateTime oldSelStart = view->GetSelectionStart();
    const COleDateTime oldSelEnd = view->GetSelectionEnd();
    // With several days shown, a date among them becomes the current one without moving the view.
    if (view->GetViewDuration() > 1 && s0 <= day && day <= e0) {
      view->SetCurrentDate(day);
    } else if (m_type == PlannerTypeWorkWeek && s0 <= day && day <= s0 + COleDateTimeSpan(6, 23, 59, 59)) {
      // The date is in the seven days from the shown start but not among the days shown, such as
      // the Saturday after a Monday to Friday week. The view stays, painting has to be turned on
      // again before leaving, and OnDateChanged puts the calendar's selection back on the shown
      // days.
      if (window) SendMessage(WM_SETREDRAW, TRUE);
      OnDateChanged();
      return;
    } else {
      view->SetDate(day);
      // A weekend date can bring up a work week that ends before it; the current date then becomes
      // the first shown day.
      if (m_type == PlannerTypeWorkWeek && view->GetDateEnd() < day) view->SetCurrentDate(view->GetDateStart());
    }
    // The selected interval moves with the date, keeping its time of day and length.
    const COleDateTime& newDate = view->GetDate();
    // With 9:00 to 10:00 selected on the 3rd, going to the 5th gives a time of day of 9 hours, a
    // start at 9:00 on the 5th and, with the old length, an end at 10:00.
    const COleDateTimeSpan timeOfDay = oldSelStart - PlannerDateOnly(oldSelStart);
    (void)oldDate;
    COleDateTime start = newDate + timeOfDay;
    COleDateTime end = start + (oldSelEnd - oldSelStart);
    const COleDateTime& first = view->GetDateStart();
    const COleDateTime& last = view->GetDateEnd();
    // An interval that would reach outside the shown days is not cut but replaced by an empty one
    // at the first working time.
    if (start < first || start > last || end < first || end > last) start = end = GetFirstWorkingTime(newDate);
    view->SetSelection(start, end, FALSE);
    if (window) {
      SendMessage(WM_SETREDRAW, TRUE);
      if (redraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
  }
  OnDateChanged();
}

void CKitPlannerManagerCtrl::OnDateChanged() {
  if (CKitCalendar* calendar = GetCalendar()) {
    // The selection goes first because it can make the calendar scroll; only then does comparing
    // the visible dates tell whether the marks need a new query.
    UpdateCalendarsSelection(nullptr);
    if (calendar->GetFirstVisibleDate() != m_calendarFirstDate ||
        calendar->GetLastVisibleDate() != m_calendarLastDate) {
      m_calendarFirstDate = calendar->GetFirstVisibleDate();
      m_calendarLastDate = calendar->GetLastVisibleDate();
      UpdateCalendarsState(nullptr);
    }
  } else {
    UpdateCalendarsState(nullptr);
  }
  NotifyParent(KitPlannerMessageIds().dateChanged, 0, 0);
}

// ---- Calendar ----------------------------------------------------------------------------------------------

CKitCalendar* CKitPlannerManagerCtrl::GetCalendar() const {
  // The calendar is kept as a handle, so one destroyed in the meantime gives null here instead of
  // a dangling pointer. The cast also turns away a handle that now belongs to another kind of
  // window.
  if (m_hCalendar == nullptr || !::IsWindow(m_hCalendar)) return nullptr;
  return dynamic_cast<CKitCalendar*>(CWnd::FromHandlePermanent(m_hCalendar));
}

void CKitPlannerManagerCtrl::SetCalendar(CKitCalendar* calendar) {
  m_hCalendar = calendar != nullptr ? calendar->GetSafeHwnd() : nullptr;
  m_calendarFirstDate = m_calendarLastDate = COleDateTime();
  if (calendar != nullptr && calendar->GetSafeHwnd() != nullptr) {
    // The range is noted right away, so the next OnDateChanged does not query for marks that are
    // already set below.
    m_calendarFirstDate = calendar->GetFirstVisibleDate();
    m_calendarLastDate = calendar->GetLastVisibleDate();
  }
  UpdateCalendarsSelection();
  UpdateCalendarsState();
}

void CKitPlannerManagerCtrl::UpdateCalendarsSelection(CKitCalendar* calendar) {
  if (calendar == nullptr) calendar = GetCalendar();
  if (calendar == nullptr || calendar->GetSafeHwnd() == nullptr || m_currentView == nullptr) return;
  COleDateTime begin = PlannerDateOnly(m_currentView->GetDateStart());
  const int days = m_currentView->GetViewDuration();
  const int first = GetFirstDayOfWeek();
  // The first weekday counts from Sunday as 0 here, while the start of the week is asked for in
  // the count from 1, hence the added one.
  if (m_type == PlannerTypeWeek && first != 1) begin = GetWeekStart(begin, first + 1);
  if (m_type == PlannerTypeMonth && IsMergeWeekend() && first == 0) begin += COleDateTimeSpan(1, 0, 0, 0);
  CList<COleDateTime, const COleDateTime&> selected;
  calendar->GetSelectedDates(selected);
  COleDateTime low, high;
  BOOL any = FALSE;
  for (POSITION pos = selected.GetHeadPosition(); pos != nullptr;) {
    const COleDateTime& d = selected.GetNext(pos);
    if (!any || d < low) low = d;
    if (!any || d > high) high = d;
    any = TRUE;
  }
  // The last day is included: five days from a Monday end on the Friday.
  const COleDateTime end = begin + COleDateTimeSpan(days - 1, 0, 0, 0);
  // Only the two ends are compared. When they already fit, the calendar is left alone, which saves
  // setting the same dates again.
  if (any && PlannerDateOnly(low) == begin && PlannerDateOnly(high) == end) return;
  CList<COleDateTime, const COleDateTime&> dates;
  for (int i = 0; i < days; i++) dates.AddTail(begin + COleDateTimeSpan(i, 0, 0, 0));
  calendar->SetSelectedDates(dates, FALSE, TRUE);
}

void CKitPlannerManagerCtrl::UpdateCalendarsState(CKitCalendar* calendar) {
  if (calendar == nullptr) calendar = GetCalendar();
  if (calendar == nullptr || calendar->GetSafeHwnd() == nullptr) return;
  // A list of its own, so the control's query and selection stay as they are. The occurrences in
  // it were made for this call and are deleted at the end.
  CArray<CKitAppointment*, CKitAppointment*> scratch;
  // The last visible date is a midnight; the added time takes in the appointments of that whole
  // day.
  QueryAppointments(scratch, calendar->GetFirstVisibleDate(),
                    calendar->GetLastVisibleDate() + COleDateTimeSpan(0, 23, 59, 59));
  CArray<COleDateTime, const COleDateTime&> marked;
  for (int i = 0; i < (int)scratch.GetSize(); i++) {
    CKitAppointment* appointment = scratch[i];
    if (appointment->IsAllDay()) continue;
    const COleDateTime& start = appointment->GetStart();
    COleDateTime last = PlannerDateOnly(appointment->GetFinish());
    // A finish at midnight belongs to the day before.
    if (appointment->GetFinish() == last && last > PlannerDateOnly(start)) last -= COleDateTimeSpan(1, 0, 0, 0);
    // The start is added with its time of day, further days as plain dates. From 22:00 on the 3rd
    // to midnight before the 5th, the last day becomes the 4th, and the 3rd and 4th are marked.
    marked.Add(start);
    for (COleDateTime day = PlannerDateOnly(start) + COleDateTimeSpan(1, 0, 0, 0); day <= last;
         day += COleDateTimeSpan(1, 0, 0, 0))
      marked.Add(day);
  }
  for (int i = 0; i < (int)scratch.GetSize(); i++)
    if (scratch[i]->IsRecurrenceClone()) delete scratch[i];
  calendar->SetMarkedDates(marked, TRUE);
}

// ---- Query --------------------------------------------------------------------------------------------------

void CKitPlannerManagerCtrl::QueryAppointments(CArray<CKitAppointment*, CKitAppointment*>& appointments,
                                               const COleDateTime& from, const COleDateTime& to) {
  // Occurrences of recurring appointments come back as new objects that the caller has to delete,
  // as UpdateCalendarsState does.
  m_storage->Query(appointments, from, to);
}

BOOL CKitPlannerManagerCtrl::QueryAppointments() {
  // Must come before ClearQuery: it calls into each selected appointment and sends it to the
  // parent, and ClearQuery deletes the occurrences among them.
  ClearAppointmentSelection(FALSE);
  ClearQuery();
  if (m_currentView == nullptr) return FALSE;
  m_storage->Query(m_queryAppointments, m_currentView->GetDateStart(), m_currentView->GetDateEnd());
  return TRUE;
}

void CKitPlannerManagerCtrl::ClearQuery() {
  // Generated occurrences belong to the query; nothing may keep one across a new query.
  if (m_currentView != nullptr) m_currentView->EndEditAppointment();
  for (int i = 0; i < (int)m_queryAppointments.GetSize(); i++) {
    CKitAppointment* appointment = m_queryAppointments[i];
    if (appointment == nullptr || !appointment->IsRecurrenceClone()) continue;
    // RemoveAllAppointments comes here without clearing the selection first, so a deleted
    // occurrence has to be taken out of it now.
    if (POSITION pos = m_selectedAppointments.Find(appointment)) m_selectedAppointments.RemoveAt(pos);
    appointment->DestroyEditControl();
    delete appointment;
  }
  m_queryAppointments.RemoveAll();
  // The tooltips belong to the appointments of the old query and would stay over places that may
  // now be empty.
  if (m_toolTipCount > 0) ClearToolTips();
}

// ---- Appointments ---------------------------------------------------------------------------------------------

BOOL CKitPlannerManagerCtrl::AddAppointment(CKitAppointment* appointment, BOOL query, BOOL redraw) {
  if (appointment == nullptr) return FALSE;
  // The answer -1 refuses. On FALSE the appointment still belongs to the caller, who has to delete
  // it as ReadAndAddAppointments does; once added it belongs to the storage.
  if (NotifyParent(KitPlannerMessageIds().addAppointment, 0, (LPARAM)appointment) == -1) return FALSE;
  if (!m_storage->Add(appointment)) return FALSE;
  if (query) QueryAppointments();
  if (redraw && GetSafeHwnd() != nullptr && m_currentView != nullptr) {
    // A long appointment in the day types can change more than its own place, so the whole layout
    // is redone.
    if ((m_type == PlannerTypeDay || m_type == PlannerTypeWorkWeek) && IsLongAppointment(appointment))
      m_currentView->AdjustLayout(FALSE);
    else
      m_currentView->AdjustAppointments();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  if (query) UpdateCalendarsState();
  return TRUE;
}

BOOL CKitPlannerManagerCtrl::UpdateAppointment(CKitAppointment* appointment, const COleDateTime& oldStart, BOOL query,
                                               BOOL redraw) {
  if (appointment == nullptr) return FALSE;
  if (NotifyParent(KitPlannerMessageIds().beforeUpdateAppointment, 0, (LPARAM)appointment) == -1) return FALSE;
  if (!m_storage->Update(appointment, oldStart, FALSE)) return FALSE;
  // The query below deletes a generated occurrence, so the parent is sent 0 rather than a pointer
  // that is about to go.
  const BOOL gone = appointment->IsRecurrenceClone() && query;
  NotifyParent(KitPlannerMessageIds().updateAppointment, 0, gone ? 0 : (LPARAM)appointment);
  if (query) {
    QueryAppointments();
  } else {
    // Without a new query the list stays but its order may be out of date, as the update can have
    // changed the start.
    CKitAppointment::SortAppointments(m_queryAppointments, (int)m_queryAppointments.GetSize());
    if (m_currentView != nullptr) m_currentView->AdjustAppointments();
  }
  if (redraw && GetSafeHwnd() != nullptr && m_currentView != nullptr) {
    m_currentView->AdjustAppointments();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  if (query) UpdateCalendarsState();
  return TRUE;
}

BOOL CKitPlannerManagerCtrl::RemoveSelectedAppointments(BOOL query, BOOL redraw) {
  const BOOL dayTypes = m_type == PlannerTypeDay || m_type == PlannerTypeWorkWeek;
  // 1 means that placing the appointments again will do, 2 that the removal of a long one calls
  // for the whole layout.
  int layout = 1;
  std::vector<DWORD> removedSeries;
  auto seriesRemoved = [&](DWORD id) {
    return std::find(removedSeries.begin(), removedSeries.end(), id) != removedSeries.end();
  };
  // The selection may hold occurrences that the removal of their series deletes: walk a copy.
  std::vector<CKitAppointment*> selected;
  for (POSITION pos = m_selectedAppointments.GetHeadPosition(); pos != nullptr;)
    selected.push_back(m_selectedAppointments.GetNext(pos));
  for (CKitAppointment* appointment : selected) {
    const BOOL occurrence = appointment->IsRecurrenceClone();
    const DWORD series = appointment->GetRecurrenceID();
    CKitAppointment* target = appointment;
    if (occurrence && seriesRemoved(series)) continue;  // went with its series
    const LRESULT answer = NotifyParent(KitPlannerMessageIds().removeAppointment, 0, (LPARAM)appointment);
    // The parent keeps this appointment; the others are still removed.
    if (answer == -1) continue;
    // For an occurrence the answer 1 removes its whole series, while other answers except -1
    // remove just the occurrence.
    if (occurrence && answer == 1) {
      if (CKitAppointment* master = m_storage->GetRecurrence(series)) {
        target = master;
        removedSeries.push_back(series);
      }
    }
    if (dayTypes && IsLongAppointment(appointment)) layout = 2;
    if (target != appointment) {
      // The series takes its shown occurrences along, so a single long one among them is enough to
      // require the whole layout.
      for (int i = 0; i < (int)m_queryAppointments.GetSize(); i++) {
        CKitAppointment* shown = m_queryAppointments[i];
        if (shown != nullptr && shown->IsRecurrenceClone() && shown->GetRecurrenceID() == series && dayTypes &&
            IsLongAppointment(shown))
          layout = 2;
      }
    }
    // The entry is set to null rather than taken out, so the query keeps its length and holds no
    // pointer to what the storage removes. Code that walks the query has to expect nulls.
    for (int i = 0; i < (int)m_queryAppointments.GetSize(); i++)
      if (m_queryAppointments[i] == target) m_queryAppointments[i] = nullptr;
    m_storage->Remove(target);
  }
  m_selectedAppointments.RemoveAll();
  if (query) QueryAppointments();
  if (redraw && GetSafeHwnd() != nullptr && m_currentView != nullptr) {
    if (layout == 2)
      m_currentView->AdjustLayout(FALSE);
    else
      m_currentView->AdjustAppointments();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  if (query) UpdateCalendarsState();
  return TRUE;
}

BOOL CKitPlannerManagerCtrl::RemoveAllAppointments(BOOL redraw) {
  // Asked before the removal, so that the parent is told only if there was something to remove.
  const BOOL wasEmpty = m_storage->IsEmpty();
  // The generated occurrences are deleted and the list emptied before the storage lets go of its
  // own appointments.
  ClearQuery();
  if (!m_storage->RemoveAll()) return FALSE;
  // The entries are dropped without a call into them, since the appointments may be gone by now.
  m_selectedAppointments.RemoveAll();
  if (redraw && GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  if (!wasEmpty) NotifyParent(KitPlannerMessageIds().removeAllAppointments, 0, 0);
  UpdateCalendarsState();
  return TRUE;
}

void CKitPlannerManagerCtrl::SelectAppointment(CKitAppointment* appointment, BOOL select, BOOL redraw) {
  if (appointment == nullptr) return;
  POSITION pos = m_selectedAppointments.Find(appointment);
  // Selecting what is selected, or the reverse, stops here, so the parent gets messages only for
  // real changes.
  if ((pos != nullptr) == (select != FALSE)) return;
  const KitPlannerMessages& ids = KitPlannerMessageIds();
  // An answer other than 0 refuses the change, and the appointment keeps its state.
  if (NotifyParent(ids.beforeSelectAppointment, select ? 1 : 0, (LPARAM)appointment) != 0) return;
  // The answer may have changed the list.
  pos = m_selectedAppointments.Find(appointment);
  appointment->SetSelected(select);
  if (select && pos == nullptr)
    m_selectedAppointments.AddTail(appointment);
  else if (!select && pos != nullptr)
    m_selectedAppointments.RemoveAt(pos);
  NotifyParent(ids.selectAppointment, select ? 1 : 0, (LPARAM)appointment);
  if (redraw && GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKitPlannerManagerCtrl::ClearAppointmentSelection(BOOL redraw) {
  const BOOL any = !m_selectedAppointments.IsEmpty();
  // The parent is not asked and cannot refuse. Each round takes the last entry off before telling
  // the parent, so the loop holds no position that a handler changing the list could spoil.
  while (!m_selectedAppointments.IsEmpty()) {
    CKitAppointment* appointment = m_selectedAppointments.RemoveTail();
    appointment->SetSelected(FALSE);
    NotifyParent(KitPlannerMessageIds().selectAppointment, 0, (LPARAM)appointment);
  }
  if (redraw && any && GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKitPlannerManagerCtrl::RestoreAppointmentSelection(const CList<CKitAppointment*, CKitAppointment*>& list,
                                                         BOOL redraw) {
  ClearAppointmentSelection(FALSE);
  // The walk goes over the current query, and the given list is only searched for equal pointers.
  // Its entries may be deleted already, so none of them is ever used; what the query no longer
  // holds is not selected.
  for (int i = 0; i < (int)m_queryAppointments.GetSize(); i++) {
    CKitAppointment* appointment = m_queryAppointments[i];
    if (appointment != nullptr && list.Find(appointment) != nullptr) SelectAppointment(appointment, TRUE, FALSE);
  }
  if (redraw && GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- Change operations -------------------------------------------------------------------------------------

BOOL CKitPlannerManagerCtrl::NotifyChangeOperation(int operation, LRESULT result) {
  const KitPlannerMessages& ids = KitPlannerMessageIds();
  CWnd* parent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
  const BOOL anyone = m_notifyParent && parent != nullptr && parent->GetSafeHwnd() != nullptr;
  // An operation begins with its own number and ends with PlannerChangeNone. One that has begun
  // must be ended on every path, or later ones are refused.
  if (operation != PlannerChangeNone) {
    if (m_changeOperation != PlannerChangeNone) return FALSE;
    // Set before asking, so that an operation begun by the parent's own handler is refused.
    m_changeOperation = operation;
    // With nobody to ask the operation goes ahead.
    if (anyone && parent->SendMessage(ids.beginChangeOperation, (WPARAM)operation, 0) != 0) {
      m_changeOperation = PlannerChangeNone;
      return FALSE;
    }
    return TRUE;
  }
  if (m_changeOperation == PlannerChangeNone) return FALSE;
  // Posted, not sent: the answer is not needed, and the parent handles the end after the current
  // work is done.
  if (anyone) parent->PostMessage(ids.endChangeOperation, (WPARAM)m_changeOperation, result);
  m_changeOperation = PlannerChangeNone;
  return TRUE;
}

// ---- Tooltips -------------------------------------------------------------------------------------------------

void CKitPlannerManagerCtrl::ClearToolTips() {
  if (m_toolTip != nullptr && m_toolTip->GetSafeHwnd() != nullptr)
    for (int id = 1; id <= m_toolTipCount; id++) m_toolTip->DelTool(this, (UINT_PTR)id);
  m_toolTipCount = 0;
}

void CKitPlannerManagerCtrl::UpdateToolTips() {
  ClearToolTips();
  if (!m_showToolTips) return;
  for (int i = 0; i < (int)m_queryAppointments.GetSize(); i++) AddToolTip(m_queryAppointments[i]);
}

void CKitPlannerManagerCtrl::AddToolTip(CKitAppointment* appointment) {
  if (appointment == nullptr || m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr) return;
  const BOOL vertical = m_type == PlannerTypeDay || m_type == PlannerTypeWorkWeek;
  auto add = [&](CRect rect) {
    appointment->AdjustToolTipRect(rect, vertical);
    // Counting up first gives the first tool the number 1, which ClearToolTips starts from.
    m_toolTip->AddTool(this, LPSTR_TEXTCALLBACKA, rect, (UINT_PTR)++m_toolTipCount);
  };
  const CKitAppointmentDSExMap& map = appointment->GetDrawMap();
  // Without pieces in the draw map the appointment is drawn once, and a null date asks for that
  // single place. Otherwise each visible piece gets a tool, so an appointment over several days
  // can have several.
  if (map.GetCount() == 0) {
    if (appointment->IsVisibleDraw(COleDateTime()) &&
        (m_toolTipsAlways || appointment->IsToolTipNeeded(COleDateTime())))
      add(appointment->GetRectToolTip(COleDateTime()));
    return;
  }
  for (int i = 0; i < map.GetCount(); i++) {
    auto* piece = static_cast<const CKitAppointmentDrawStructEx*>(map.GetInterval(i).drawStruct);
    // A piece gets a tool if the control always shows tooltips or the view found that this piece
    // needs one.
    if (piece->m_visible && (m_toolTipsAlways || piece->m_toolTipNeeded)) add(piece->m_rectToolTip);
  }
}

LRESULT CKitPlannerManagerCtrl::OnToolTipText(NMHDR* header) {
  if (!m_showToolTips || m_toolTipCount == 0 || m_currentView == nullptr) return 0;
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  // The tool's number is not used; the appointment under the pointer at this moment gives the
  // text.
  CKitAppointment* appointment = m_currentView->GetAppointmentFromPoint(point);
  if (appointment == nullptr) return 0;
  static CString text;  // lives as long as the process: the tooltip reads it after the answer
  text = appointment->GetToolTipText();
  if (text.IsEmpty()) return 0;
  auto* info = (NMTTDISPINFOA*)header;
  info->lpszText = const_cast<LPSTR>((LPCSTR)text);
  // WM_GETFONT answers with the view's font or else the general one, so the tooltip matches the
  // text in the control.
  m_toolTip->SetFont(CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)), FALSE);
  return 0;
}

// ---- Printing ----------------------------------------------------------------------------------------------------

BOOL CKitPlannerManagerCtrl::OnPreparePrinting(CPrintInfo* printInfo, CRuntimeClass* printClass) {
  CRuntimeClass* chosen = nullptr;
  // A class that is not a planner printer is ignored and the type decides instead.
  if (printClass != nullptr && printClass->IsDerivedFrom(RUNTIME_CLASS(CKitPlannerPrint))) {
    chosen = printClass;
  } else {
    switch (m_type) {
      case PlannerTypeDay:
        // One day and several days side by side have different printers; the week and work week
        // share the one below.
        chosen = GetViewDuration() == 1 ? RUNTIME_CLASS(CKitPlannerPrintDay) : RUNTIME_CLASS(CKitPlannerPrintDual);
        break;
      case PlannerTypeMonth:
        chosen = RUNTIME_CLASS(CKitPlannerPrintMonth);
        break;
      default:
        chosen = RUNTIME_CLASS(CKitPlannerPrintWeek);
        break;
    }
  }
  // A printer left from an earlier job is deleted first, so at most one exists at a time.
  delete m_printer;
  m_printer = static_cast<CKitPlannerPrint*>(chosen->CreateObject());
  if (m_printer == nullptr) return FALSE;
  return m_printer->OnPreparePrinting(printInfo);
}

void CKitPlannerManagerCtrl::OnBeginPrinting(CDC* dc, CPrintInfo* printInfo, CRuntimeClass* printClass) {
  // Covers a caller that starts printing without the preparing step; if the printer still cannot
  // be made, the print calls do nothing.
  if (m_printer == nullptr) OnPreparePrinting(printInfo, printClass);
  if (m_printer != nullptr) m_printer->OnBeginPrinting(dc, printInfo, this);
}

void CKitPlannerManagerCtrl::OnPrint(CDC* dc, CPrintInfo* printInfo) {
  if (m_printer != nullptr) m_printer->OnPrint(dc, printInfo);
}

void CKitPlannerManagerCtrl::OnEndPrinting(CDC* /*dc*/, CPrintInfo* /*printInfo*/) {
  delete m_printer;
  m_printer = nullptr;
  AdjustLayout(TRUE);
}

// ---- Clipboard ---------------------------------------------------------------------------------------------------

namespace {

void ShowPlannerInternalError() {
  [[maybe_unused]] CKitLocalResource local;
  AfxMessageBox(16008);
}

HWND ClipboardOwnerWindow(CWnd* fallback) {
  // The application's main window owns the clipboard if there is one, so the ownership does not
  // depend on this control's window.
  CWnd* main = AfxGetMainWnd();
  if (main != nullptr && main->GetSafeHwnd() != nullptr) return main->GetSafeHwnd();
  return fallback->GetSafeHwnd();
}

}  // namespace

BOOL CKitPlannerManagerCtrl::IsCopyEnabled() const {
  // While a subject is being edited the clipboard commands go to the edit control, so copying is
  // offered even with no appointment selected.
  if (GetEditControl() != nullptr) return TRUE;
  return g_plannerClipboardFormat != 0 && !m_selectedAppointments.IsEmpty();
}

BOOL CKitPlannerManagerCtrl::IsCutEnabled() const { return IsCopyEnabled() && !m_readOnly; }

BOOL CKitPlannerManagerCtrl::IsPasteEnabled() const {
  if (m_readOnly) return FALSE;
  if (GetEditControl() != nullptr) return ::IsClipboardFormatAvailable(CF_TEXT);
  return g_plannerClipboardFormat != 0 && ::IsClipboardFormatAvailable(g_plannerClipboardFormat);
}

BOOL CKitPlannerManagerCtrl::IsClipboardFormatInData(COleDataObject* dataObject) {
  return dataObject != nullptr && g_plannerClipboardFormat != 0 &&
         dataObject->IsDataAvailable((CLIPFORMAT)g_plannerClipboardFormat);
}

BOOL CKitPlannerManagerCtrl::WriteSelectedAppointments(CFile* file) {
  CArray<CKitAppointment*, CKitAppointment*> selected;
  for (POSITION pos = m_selectedAppointments.GetHeadPosition(); pos != nullptr;)
    selected.Add(m_selectedAppointments.GetNext(pos));
  // Written in the order of selection, not in the order of the query.
  return WriteAppointmentsToFile(file, selected);
}

BOOL CKitPlannerManagerCtrl::Copy() {
  if (CWnd* edit = GetEditControl()) {
    edit->SendMessage(WM_COPY);
    // FALSE says that no appointments were copied; the edit control has dealt with the command.
    return FALSE;
  }
  if (!IsCopyEnabled()) return FALSE;
  BOOL result = FALSE;
  BOOL open = FALSE;
  try {
    if (!::OpenClipboard(ClipboardOwnerWindow(this))) return FALSE;
    open = TRUE;
    ::EmptyClipboard();
    CSharedFile file(GMEM_MOVEABLE, 4096);
    CString text;
    for (POSITION pos = m_selectedAppointments.GetHeadPosition(); pos != nullptr;) {
      const CString part = m_selectedAppointments.GetNext(pos)->GetClipboardText();
      if (part.IsEmpty()) continue;
      // The line break goes between texts only, so appointments without text leave no empty lines.
      if (!text.IsEmpty()) text += "\r\n";
      text += part;
    }
    if (WriteSelectedAppointments(&file)) {
      const DWORD length = (DWORD)file.GetLength();
      // The file's memory grows in steps and can be larger than what was written, so the clipboard
      // gets a block of exactly the written length.
      HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, length);
      // After Detach the file no longer frees its memory, which is why it is released by hand
      // below.
      HGLOBAL written = file.Detach();
      if (block != nullptr && written != nullptr) {
        void* to = ::GlobalLock(block);
        const void* from = ::GlobalLock(written);
        memcpy(to, from, length);
        ::GlobalUnlock(written);
        ::GlobalUnlock(block);
        if (::SetClipboardData(g_plannerClipboardFormat, block) != nullptr) {
          result = TRUE;
          // The system owns the block once it is accepted; the null keeps it from being freed
          // below.
          block = nullptr;
          ::SetClipboardData(CF_OWNERDISPLAY, nullptr);
          if (text.IsEmpty()) {
            ::SetClipboardData(CF_TEXT, nullptr);
          } else {
            // One more byte for the closing zero, which CF_TEXT requires.
            HGLOBAL textBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, (SIZE_T)text.GetLength() + 1);
            if (textBlock != nullptr) {
              memcpy(::GlobalLock(textBlock), (LPCSTR)text, (size_t)text.GetLength() + 1);
              ::GlobalUnlock(textBlock);
              if (::SetClipboardData(CF_TEXT, textBlock) == nullptr) ::GlobalFree(textBlock);
            }
          }
        }
      }
      if (block != nullptr) ::GlobalFree(block);
      if (written != nullptr) ::GlobalFree(written);
    }
  } catch (CException* e) {
    e->Delete();
    result = FALSE;
    // Closed before the message is shown, so other programs can use the clipboard while the box is
    // open.
    if (open) ::CloseClipboard();
    ShowPlannerInternalError();
    return FALSE;
  }
  ::CloseClipboard();
  return result;
}

BOOL CKitPlannerManagerCtrl::Cut() {
  if (CWnd* edit = GetEditControl()) {
    edit->SendMessage(WM_CUT);
    return FALSE;
  }
  // The order matters: the operation is begun only if cutting is possible, because once begun it
  // has to be ended.
  if (!IsCutEnabled() || !NotifyChangeOperation(PlannerChangeCut)) return FALSE;
  const BOOL result = Copy();
  // Appointments are removed only after they have reached the clipboard, so a failed copy loses
  // nothing.
  if (result) RemoveSelectedAppointments(TRUE, TRUE);
  // Ends the operation for both outcomes and passes the result to the parent.
  NotifyChangeOperation(PlannerChangeNone, result);
  return result;
}

BOOL CKitPlannerManagerCtrl::Paste(const COleDateTime& date) {
  if (CWnd* edit = GetEditControl()) {
    edit->SendMessage(WM_PASTE);
    return FALSE;
  }
  if (!IsPasteEnabled() || !NotifyChangeOperation(PlannerChangePaste)) return FALSE;
  BOOL result = FALSE;
  if (::OpenClipboard(ClipboardOwnerWindow(this))) {
    try {
      HGLOBAL block = (HGLOBAL)::GetClipboardData(g_plannerClipboardFormat);
      if (block != nullptr) {
        CSharedFile file;
        // The block still belongs to the clipboard, so FALSE keeps the file from growing it.
        file.SetHandle(block, FALSE);
        // A null date puts the appointments at the start of the current selection.
        result = ReadAndAddAppointments(&file, IsNullPlannerDate(date) ? GetSelectionStart() : date);
        file.Close();
        // The appointments are added one by one without a query, so the calendar's marks have not
        // been renewed yet.
        if (result) UpdateCalendarsState();
      }
    } catch (CException* e) {
      e->Delete();
      result = FALSE;
      ShowPlannerInternalError();
    }
    ::CloseClipboard();
  }
  NotifyChangeOperation(PlannerChangeNone, result);
  return result;
}

BOOL CKitPlannerManagerCtrl::ReadAndAddAppointments(CFile* file, const COleDateTime& date) {
  CArray<CKitAppointment*, CKitAppointment*> read;
  if (!ReadAppointmentsFromFile(file, read, m_type, date)) return FALSE;
  BOOL longOne = FALSE;
  for (int i = 0; i < (int)read.GetSize(); i++) {
    CKitAppointment* appointment = read[i];
    // A single occurrence read from the data is cut loose from its series and added as an
    // appointment of its own.
    if (appointment->IsRecurrenceClone()) appointment->ClearRecurrence();
    const BOOL isLong = IsLongAppointment(appointment);
    // An appointment the parent or the storage refuses is not kept anywhere: it is deleted.
    if (AddAppointment(appointment, FALSE, FALSE))
      longOne = longOne || isLong;
    else
      delete appointment;
  }
  // The query, layout and drawing are done once for all appointments read. While the control's own
  // drag runs they are left out here.
  if (!IsDragDrop()) {
    ClearAppointmentSelection(FALSE);
    QueryAppointments();
    if (m_currentView != nullptr) {
      if ((m_type == PlannerTypeDay || m_type == PlannerTypeWorkWeek) && longOne)
        m_currentView->AdjustLayout(FALSE);
      else
        m_currentView->AdjustAppointments();
    }
    if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  // TRUE says that the data could be read, even if the parent or the storage refused some or all
  // of the appointments.
  return TRUE;
}
