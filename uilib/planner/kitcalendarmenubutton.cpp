// CKitCalendarMenuButton: the date of a button and of its command, the drop-down and the
// archive.
#include "uilib/planner/kitcalendarmenubutton.h"

#include "platform/core/archive.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/planner/calendarpopup.h"
#include "uilib/planner/kitcalendarbar.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CKitCalendarMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {
// Command id → the date last set for it. Lives for the process; UI thread only.
std::map<UINT, COleDateTime>& CalendarCommandDates() {
  // A function-local static is built on first use, so a button constructed during static
  // initialisation would still find a ready map.
  static std::map<UINT, COleDateTime> dates;
  return dates;
}
}  // namespace

CKitCalendarMenuButton::CKitCalendarMenuButton() : m_date(COleDateTime::GetCurrentTime()) {}

CKitCalendarMenuButton::CKitCalendarMenuButton(UINT uiCmdID, LPCSTR lpszText)
    : CKitToolbarMenuButton(uiCmdID, nullptr, CKitToolBar::GetDefaultImage(uiCmdID), lpszText),
      m_date(COleDateTime::GetCurrentTime()) {}

CKitCalendarMenuButton::~CKitCalendarMenuButton() = default;

COleDateTime CKitCalendarMenuButton::GetDateByCmdID(UINT uiCmdID) {
  const auto& dates = CalendarCommandDates();
  auto it = dates.find(uiCmdID);
  // The lookup uses find rather than the index operator, so asking about an unknown command does
  // not add an entry for it.
  return it == dates.end() ? COleDateTime() : it->second;
}
void CKitCalendarMenuButton::SetDateByCmdID(UINT uiCmdID, const COleDateTime& date) {
  CalendarCommandDates()[uiCmdID] = date;
}
std::map<UINT, COleDateTime> CKitCalendarMenuButton::GetDatesByCmdID() { return CalendarCommandDates(); }
void CKitCalendarMenuButton::SetDatesByCmdID(const std::map<UINT, COleDateTime>& dates) {
  CalendarCommandDates() = dates;
}

// The new date is stored in the button and in the command map before anything else is told, so
// code that runs as a result already reads the new day from either place.
void CKitCalendarMenuButton::SetDate(const COleDateTime& date, BOOL bNotify) {
  m_date = date;
  SetDateByCmdID(m_nID, date);
  if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) m_pWndParent->InvalidateRect(m_rect);
  // Peers are called with bNotify FALSE and stop here. Without that, two buttons of one command
  // would keep notifying each other without end.
  if (!bNotify) return;
  CObList listButtons;
  if (CKitToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
      auto* pOther = dynamic_cast<CKitCalendarMenuButton*>(listButtons.GetNext(pos));
      if (pOther != nullptr && pOther != this) pOther->SetDate(date, FALSE);
    }
  }
  const CObList& bars = CKitToolBar::GetAllToolbars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = dynamic_cast<CKitCalendarBar*>(bars.GetNext(pos));
    // Only bars that have a window are updated, and only those whose command matches this
    // button's.
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetCommandID() == m_nID)
      pBar->GetCalendar().SetDate(date);
  }
}

CKitPopupMenu* CKitCalendarMenuButton::CreatePopupMenu() { return new CCalendarPopup(m_date, m_nID); }

// Toggles the drop-down. A non-null m_pPopupMenu means the calendar is showing and this click
// closes it; otherwise it opens now or, inside a popup menu, after a delay. Returns FALSE only
// when opening fails.
BOOL CKitCalendarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
  m_bClickedOnMenu = FALSE;
  if (m_pPopupMenu != nullptr) {
    // A second click closes the calendar (and only it, not a menu holding the button).
    OnCancelMode();
    // Index -1 leaves the menu bar with no hot button once the calendar is closed.
    if (auto* pMenuBar = dynamic_cast<CKitMenuBar*>(m_pWndParent)) pMenuBar->SetHotButton(-1);
  } else {
    auto* pParentMenuBar = dynamic_cast<CKitPopupMenuBar*>(m_pWndParent);
    // Inside a popup menu a delayed click only schedules the opening with the parent bar. In
    // customize mode, or when bDelay is FALSE, the calendar opens at once.
    if (bDelay && pParentMenuBar != nullptr && !g_bKitToolbarCustomizeMode) {
      pParentMenuBar->ScheduleSubmenuOpen(this);
    } else {
      auto* pMenuBar = dynamic_cast<CKitMenuBar*>(m_pWndParent);
      if (pMenuBar != nullptr) {
        CKitToolbarButton* pOther = pMenuBar->GetDroppedDownMenu();
        // Another menu of the same menu bar is closed first, so that two drop-downs are not open
        // side by side.
        if (pOther != nullptr && pOther != this) pOther->OnCancelMode();
      }
      if (!OpenPopupMenu(pWnd)) return FALSE;
      // The popup pointer is tested again after the opening call; if no popup is attached, the hot
      // button is cleared instead of being set to this one.
      if (pMenuBar != nullptr) pMenuBar->SetHotButton(m_pPopupMenu != nullptr ? pMenuBar->ButtonToIndex(this) : -1);
    }
  }
  if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
    CRect rect = m_rect;
    // The repaint covers four pixels around the button on each side, so border parts drawn just
    // outside m_rect are refreshed too.
    rect.InflateRect(4, 4);
    m_pWndParent->InvalidateRect(rect);
  }
  return TRUE;
}

void CKitCalendarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
  if (pDC == nullptr) return;
  // Both part rectangles are cleared on each draw, so a button that now has no arrow, or is drawn
  // as a menu item, keeps no stale arrow area.
  m_rectArrow.SetRectEmpty();
  m_rectButton.SetRectEmpty();
  if (m_bMenuMode) {
    DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
    return;
  }
  // The face of a drop-down button: the date itself is never shown on it.
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  const BOOL bDroppedDown = m_pPopupMenu != nullptr;
  const BOOL bFlat = pLook->m_bMenuFlatLook;
  const BOOL bInMenuBar = dynamic_cast<CKitMenuBar*>(m_pWndParent) != nullptr;
  // True when the click landed on the arrow part of a button that has a real command (neither 0
  // nor -1) and does not sit in a menu bar. Image and arrow are then given different borders.
  const BOOL bSplitClicked = m_bClickedOnMenu && m_nID != 0 && m_nID != (UINT)-1 && !bInMenuBar;
  // The style is saved because its pressed and checked bits are changed below just for the base
  // class's drawing. Decisions after that call use this copy, and the member is restored from it.
  const UINT nStyle = m_nStyle;
  const BOOL bPressedLook = (nStyle & (KIT_TBBS_PRESSED | KIT_TBBS_CHECKED)) != 0 || bDroppedDown;

  FillInterior(pDC, rect, bHighlight || bDroppedDown);

  const CSize sizeExtra = m_bExtraSize ? pLook->GetButtonExtraBorder() : CSize(0, 0);
  CRect rectFace = rect;
  // Half of the extra border plus one pixel comes off each side: an extra border of 4 by 4 shrinks
  // the face by 3 pixels all round.
  if (m_bExtraSize) rectFace.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
  const int nMargin = pLook->GetMenuImageMargin();
  if (bHorz)
    rectFace.DeflateRect(nMargin, 0);
  else
    rectFace.DeflateRect(0, nMargin);

  // The arrow's strip, one glyph and two pixels, off the right (or bottom) edge.
  if (m_bDrawDownArrow) {
    CSize sizeGlyph;
    GetMenuGlyphSize(sizeGlyph);
    if (CKitToolBar::IsLargeIcons()) sizeGlyph = CSize(sizeGlyph.cx * 2, sizeGlyph.cy * 2);
    m_rectArrow = rectFace;
    if (bHorz) {
      // With a glyph 7 pixels wide and a face ending at x = 100, the arrow strip runs from 91 to
      // 100 and the face now ends at 91. Only the strip is then shifted, by half the extra border.
      m_rectArrow.left = rectFace.right - (sizeGlyph.cx + 2);
      rectFace.right = m_rectArrow.left;
      m_rectArrow.OffsetRect(-sizeExtra.cx / 2, -sizeExtra.cy / 2);
    } else {
      m_rectArrow.top = rectFace.bottom - (sizeGlyph.cy + 2);
      rectFace.bottom = m_rectArrow.top;
    }
  }

  // Image and text, pressed while the calendar is down; flat menus show no pressed face.
  if (bFlat)
    m_nStyle &= ~(KIT_TBBS_PRESSED | KIT_TBBS_CHECKED);
  else if (bSplitClicked)
    m_nStyle &= ~KIT_TBBS_PRESSED;
  else if (bDroppedDown)
    m_nStyle |= KIT_TBBS_PRESSED;
  // FillInterior has already painted the background of the whole button, so the base class is kept
  // from filling its smaller face again.
  m_bDisableFill = TRUE;
  CKitToolbarButton::OnDraw(pDC, rectFace, pImages, bHorz, bCustomizeMode, bHighlight, FALSE, bGrayDisabledButtons);
  m_bDisableFill = FALSE;
  m_nStyle = nStyle;

  if (m_bDrawDownArrow) {
    CRect rectArrow = m_rectArrow;
    // The arrow moves one pixel right and down along with a pressed face; flat menus show no
    // pressed face, so there it stays put.
    if (bPressedLook && !bFlat) rectArrow.OffsetRect(1, 1);
    const int nGlyph = bHorz && !bInMenuBar ? CKitMenuGlyphs::IdArowDown : CKitMenuGlyphs::IdArowRight;
    CKitMenuGlyphs::DrawCentered(pDC, nGlyph, rectArrow,
                                 (nStyle & KIT_TBBS_DISABLED) ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
  }

  if (bCustomizeMode || !bDrawBorder) return;
  // Checked, disabled and indeterminate buttons get no hot border even when highlighted. They are
  // judged by the saved style, not by the bits altered for drawing.
  const BOOL bHot = bHighlight && !(nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_DISABLED | KIT_TBBS_INDETERMINATE));
  if (!bPressedLook && !bHot) return;
  if (bSplitClicked && !bFlat && !m_rectArrow.IsRectEmpty()) {
    // The image part looks hot and the arrow pressed.
    CRect rectImage = rect;
    if (bHorz)
      rectImage.right = m_rectArrow.left;
    else
      rectImage.bottom = m_rectArrow.top;
    pLook->OnDrawButtonBorder(pDC, this, rectImage, 2);
    CRect rectArrow = m_rectArrow;
    rectArrow.right--;
    rectArrow.bottom--;
    pLook->OnDrawButtonBorder(pDC, this, rectArrow, 1);
    return;
  }
  // State 1 draws the pressed border and 2 the hot one, the same values as in the split case
  // above.
  pLook->OnDrawButtonBorder(pDC, this, rect, bPressedLook ? 1 : 2);
}

int CKitCalendarMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const UINT uiID = m_nID;
  // The command id is zero while the base class draws the list entry, and must be put back before
  // returning because the button is looked up by it.
  m_nID = 0;
  const int nWidth = CKitToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  m_nID = uiID;
  return nWidth;
}

void CKitCalendarMenuButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  auto* p = dynamic_cast<const CKitCalendarMenuButton*>(&src);
  if (p == nullptr) return;
  m_date = p->m_date;
  // Copying also writes the process-wide date of the command, replacing the one stored there
  // before.
  SetDateByCmdID(m_nID, m_date);
  m_nReserved1 = p->m_nReserved1;
  m_nReserved2 = p->m_nReserved2;
  m_nReserved3 = p->m_nReserved3;
  m_nReserved4 = p->m_nReserved4;
}

void CKitCalendarMenuButton::Serialize(CArchive& ar) {
  CKitToolbarMenuButton::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_nReserved1 << m_nReserved2 << m_nReserved3 << m_nReserved4;
    return;
  }
  int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
  ar >> n1 >> n2 >> n3 >> n4;
  m_nReserved1 = n1;
  m_nReserved2 = n2;
  m_nReserved3 = n3;
  m_nReserved4 = n4;
  // A live button of the same command gives its date (the last one found).
  CObList listButtons;
  // If no other live button of the command exists, m_date keeps its value from before loading,
  // which for a newly constructed button is the time of its construction.
  if (CKitToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
      auto* pOther = dynamic_cast<CKitCalendarMenuButton*>(listButtons.GetNext(pos));
      if (pOther != nullptr && pOther != this) m_date = pOther->m_date;
    }
  }
}
