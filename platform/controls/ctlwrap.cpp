// The framework's control wrappers: creation by class name, the members that need more than
// one message, owner-draw reflection to the virtual members, and the check-list box.
#include "platform/controls/ctlwrap.h"

#include <algorithm>

#include "platform/controls/wrap_reflect.h"
#include "platform/controls/ctl_internal.h"

// Creates the windows behind the control wrappers and turns awkward messages into calls with
// references, CString results and signed coordinates. The Create members end in
// CreateStandardControl, which has the window classes registered first. Owner-draw messages arrive
// in OnChildNotify and go on to the afxreflect helpers together with the object; the empty
// DrawItem family holds the defaults for classes that override nothing. The check-list box keeps
// its own check records beside the list's items, and its WindowProc must see the messages that add
// and remove items, or the two run out of step.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

BOOL CreateStandardControl(CWnd* pWnd, LPCSTR cls, LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The window class must exist before the base can create a window by its name, so registration
  // is requested ahead of each creation.
  ControlsEnsureRegistered();
  // The qualified name rules out virtual dispatch, so the call cannot come back into a wrapper's
  // own Create.
  return pWnd->CWnd::Create(cls, text, style, rect, parent, id);
}

}  // namespace

// ---- CButton ---------------------------------------------------------------------------------------------
BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateStandardControl(this, "BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return afxreflect::DrawItemOnly(this, message, wParam, lParam, pResult);
}

// ---- CEdit ---------------------------------------------------------------------------------------------------
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateStandardControl(this, "EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  // The ends are fetched through pointers because the message's return value has only 16 bits for
  // each; a selection from 70000 to 70010 fits here but not there.
  DWORD a = 0, b = 0;
  ::SendMessageA(m_hWnd, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
  nStartChar = (int)a;
  nEndChar = (int)b;
}

// EM_GETLINE reads the buffer's size from its first WORD, so the caller must store it there before
// calling; the overload with nMaxLength does this itself.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
  return (int)::SendMessageA(m_hWnd, EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  if (nMaxLength < (int)sizeof(WORD)) {
    // The size word does not fit: copy through a buffer of our own.
    char tmp[8];
    *(WORD*)tmp = (WORD)nMaxLength;
    int n = (int)::SendMessageA(m_hWnd, EM_GETLINE, (WPARAM)nIndex, (LPARAM)tmp);
    // With nMaxLength 1 at most one byte reaches the caller's buffer, whatever count the control
    // reports.
    n = std::min(n, nMaxLength);
    for (int i = 0; i < n; i++) lpszBuffer[i] = tmp[i];
    return n;
  }
  *(WORD*)lpszBuffer = (WORD)std::min(nMaxLength, 0xFFFF);
  // The size was capped at 0xFFFF because it travels in a WORD: 65536 would otherwise be stored as
  // 0 and ask for nothing.
  return (int)::SendMessageA(m_hWnd, EM_GETLINE, (WPARAM)nIndex, (LPARAM)lpszBuffer);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The casts through short keep negative ends: 0xFFFF0000 becomes (0, -1), which selects the
  // whole text, instead of (0, 65535).
  SetSel((int)(short)LOWORD(dwSelection), (int)(short)HIWORD(dwSelection), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  ::SendMessageA(m_hWnd, EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
  // EM_SETSEL does not scroll by itself, so bringing the caret into view takes a second message,
  // sent after the selection has moved.
  if (!bNoScroll) ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
}

CPoint CEdit::PosFromChar(UINT nChar) const {
  LRESULT r = ::SendMessageA(m_hWnd, EM_POSFROMCHAR, nChar, 0);
  // The halves are read as signed, since a character scrolled out to the left or top has negative
  // coordinates: 0xFFF6 is -10, not 65526.
  return CPoint((short)LOWORD(r), (short)HIWORD(r));
}

// ---- CStatic ---------------------------------------------------------------------------------------------------
BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateStandardControl(this, "STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return afxreflect::DrawItemOnly(this, message, wParam, lParam, pResult);
}

// ---- CListBox ---------------------------------------------------------------------------------------------------
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateStandardControl(this, "LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
  LRESULT r = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  // The high word is a flag and the low word the index, so a result of 0x00010004 means item 4
  // with the point outside the client area.
  bOutside = HIWORD(r) != 0;
  return LOWORD(r);
}

void CListBox::GetText(int nIndex, CString& rString) const {
  int n = GetTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  // A list without strings answers LB_GETTEXT with the item's data value, so the buffer has room
  // for a ULONG_PTR as well as the text and its NUL. Five characters give 14 bytes in a 64-bit
  // build.
  std::string buf((size_t)n + sizeof(ULONG_PTR) + 1, '\0');
  ::SendMessageA(m_hWnd, LB_GETTEXT, (WPARAM)nIndex, (LPARAM)buf.data());
  rString = buf.c_str();
}

// LB_SELITEMRANGEEX has no flag for select or deselect; the order of the ends tells which.
// SelItemRange(FALSE, 2, 5) sends 5, 2 and deselects, so callers must pass the lower index first.
int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem) {
  if (bSelect) return (int)::SendMessageA(m_hWnd, LB_SELITEMRANGEEX, (WPARAM)nFirstItem, (LPARAM)nLastItem);
  return (int)::SendMessageA(m_hWnd, LB_SELITEMRANGEEX, (WPARAM)nLastItem, (LPARAM)nFirstItem);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero ranks any two items as equal, so a sorted list without strings needs an override to get an
// order.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return afxreflect::AllOwnerDraw(this, message, wParam, lParam, pResult);
}

// ---- CCheckListBox ------------------------------------------------------------------------------------------------
BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The check boxes are painted by DrawItem, so the list has to be owner-drawn; fixed row height
  // is chosen when the caller names neither kind.
  if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) dwStyle |= LBS_OWNERDRAWFIXED;
  return CListBox::Create(dwStyle | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

// The 13-pixel box with 2 pixels of margin on either side. Drawing and the mouse hit test both use
// this width, so they agree on where the column ends.
int CCheckListBox::CheckAreaWidth() const { return 13 + 4; }

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  if (nIndex < 0 || nIndex >= (int)m_checks.size()) return;
  m_checks[(size_t)nIndex].check = nCheck;
  RECT r;
  // No background erase is needed, because DrawItem fills both the box column and the text area of
  // the row.
  if (GetItemRect(nIndex, &r) != LB_ERR) ::InvalidateRect(m_hWnd, &r, FALSE);
}

int CCheckListBox::GetCheck(int nIndex) const {
  if (nIndex < 0 || nIndex >= (int)m_checks.size()) return 0;
  return m_checks[(size_t)nIndex].check;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  if (nIndex < 0 || nIndex >= (int)m_checks.size()) return;
  m_checks[(size_t)nIndex].enabled = bEnabled;
  RECT r;
  if (GetItemRect(nIndex, &r) != LB_ERR) ::InvalidateRect(m_hWnd, &r, FALSE);
}

// An index without a record counts as disabled, which also makes Toggle ignore it.
BOOL CCheckListBox::IsEnabled(int nIndex) const {
  if (nIndex < 0 || nIndex >= (int)m_checks.size()) return FALSE;
  return m_checks[(size_t)nIndex].enabled;
}

void CCheckListBox::Toggle(int nIndex) {
  if (!IsEnabled(nIndex)) return;
  int c = GetCheck(nIndex);
  // Three-state styles cycle 0, 1, 2, 0. With other styles a nonzero check, 2 included, goes to 0.
  if (m_nStyle == BS_AUTO3STATE || m_nStyle == BS_3STATE) c = (c + 1) % 3;
  else c = c ? 0 : 1;
  SetCheck(nIndex, c);
  HWND parent = ::GetParent(m_hWnd);
  // Sent after the new check is stored, so the parent's handler can read it with GetCheck.
  // SetCheck called from outside sends no such notice.
  if (parent) ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM((WORD)GetDlgCtrlID(), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  HFONT f = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
  // The minimum of 15 leaves one pixel above and below the 13-pixel box when the font is smaller
  // than that.
  lpMeasureItemStruct->itemHeight = (UINT)std::max(ctl::FontHeight(f), 13 + 2);
}

void CCheckListBox::DrawCheckBox(HDC dc, const RECT& rc, int check, BOOL bActive) const {
  const int box = 13;
  // Centres the box vertically: in a 20-pixel row it starts (20 - 13) / 2 = 3 pixels down and ends
  // at 16.
  RECT br{rc.left + 2, rc.top + (rc.bottom - rc.top - box) / 2, rc.left + 2 + box, 0};
  br.bottom = br.top + box;
  RECT back{rc.left, rc.top, rc.left + CheckAreaWidth(), rc.bottom};
  ::FillRect(dc, &back, GetSysColorBrush(COLOR_WINDOW));
  UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
  if (check == 1) state |= DFCS_CHECKED;
  // The third state is a different button kind, so the flags are rebuilt, not added to. This must
  // come before DFCS_INACTIVE is added, or the greying would be lost.
  if (check == 2) state = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
  if (!bActive) state |= DFCS_INACTIVE;
  ::DrawFrameControl(dc, &br, DFC_BUTTON, state);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT d) {
  HDC dc = d->hDC;
  RECT rc = d->rcItem;
  int index = (int)d->itemID;
  // An empty list can ask for its focus mark with itemID -1; there is no text or check to draw
  // then.
  if (index < 0 || index >= GetCount()) {
    if (d->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rc);
    return;
  }
  // A row looks disabled if either its own record or the whole control is disabled.
  bool enabled = IsEnabled(index) && ::IsWindowEnabled(m_hWnd);
  DrawCheckBox(dc, rc, GetCheck(index), enabled);
  RECT tr = rc;
  // From here on only the text part is used, so the highlight and the focus frame leave the box
  // column alone.
  tr.left += CheckAreaWidth();
  bool sel = (d->itemState & ODS_SELECTED) != 0;
  ::FillRect(dc, &tr, GetSysColorBrush(sel ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  CString text;
  GetText(index, text);
  ::SetBkMode(dc, TRANSPARENT);
  COLORREF old = ::SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT t2 = tr;
  t2.left += 2;
  ::DrawTextA(dc, text, text.GetLength(), &t2, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  ::SetTextColor(dc, old);
  // DrawFocusRect inverts pixels, so it has to follow the fill, which wipes any earlier frame.
  if (d->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &tr);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      // The record goes in where the list reports it put the item, since a sorted list chooses the
      // place itself. Error results are negative and add no record.
      if (r >= 0 && (size_t)r <= m_checks.size()) m_checks.insert(m_checks.begin() + r, CheckData{});
      return r;
    }
    case LB_DELETESTRING: {
      LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      // The record is dropped only after the list confirms the deletion; those behind it move down
      // one, as the items do.
      if (r != LB_ERR && wParam < m_checks.size()) m_checks.erase(m_checks.begin() + (ptrdiff_t)wParam);
      return r;
    }
    case LB_RESETCONTENT:
      m_checks.clear();
      return CListBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
      // The hit is taken before the base handles the click, so that scrolling during that call
      // cannot change which item is meant.
      LRESULT hit = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
      LRESULT r = CListBox::WindowProc(message, wParam, lParam);
      // The toggle follows the base's handling, so the selection has been dealt with when the
      // parent hears of the check.
      if (!HIWORD(hit) && x < CheckAreaWidth()) Toggle((int)LOWORD(hit));
      return r;
    }
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) {
        int i = (int)::SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0);
        if (i >= 0 && i < GetCount()) Toggle(i);
        // Space is kept from the base here and in WM_CHAR, so it changes the check without also
        // acting as a list key.
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == ' ') return 0;
      break;
    default: break;
  }
  return CListBox::WindowProc(message, wParam, lParam);
}

// ---- CComboBox ---------------------------------------------------------------------------------------------------
BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateStandardControl(this, "COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  int n = GetLBTextLen(nIndex);
  if (n < 0) {
    rString.Empty();
    return;
  }
  // Sized as in CListBox::GetText: a combo box without strings copies the item's data value
  // instead of text.
  std::string buf((size_t)n + sizeof(ULONG_PTR) + 1, '\0');
  ::SendMessageA(m_hWnd, CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)buf.data());
  rString = buf.c_str();
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return afxreflect::AllOwnerDraw(this, message, wParam, lParam, pResult);
}

// ---- CScrollBar ---------------------------------------------------------------------------------------------------
BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateStandardControl(this, "SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  // Filled in here so callers need not set cbSize; fMask stays their job and decides which fields
  // are applied.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SendMessageA(m_hWnd, SBM_SETSCROLLINFO, bRedraw, (LPARAM)lpScrollInfo);
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) {
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  lpScrollInfo->fMask = nMask;
  return (BOOL)::SendMessageA(m_hWnd, SBM_GETSCROLLINFO, 0, (LPARAM)lpScrollInfo);
}

int CScrollBar::GetScrollLimit() {
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE;
  ::SendMessageA(m_hWnd, SBM_GETSCROLLINFO, 0, (LPARAM)&si);
  // The last position at which a full page still fits: range 0 to 100 with page 10 gives 91. The
  // cast to int comes before the subtraction, so page 0 yields -1, is raised to 0 and leaves the
  // limit at 100.
  return si.nMax - std::max<int>((int)si.nPage - 1, 0);
}
