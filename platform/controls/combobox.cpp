// The "ComboBox" class: simple (edit over a list), drop-down (edit and a dropping list) and
// drop-down list (a selection field and a dropping list) combo boxes. The items live in the
// list window (class "ComboLBox"); the dropped list is a popup placed below the combo (above
// when the work area has no room) and the combo holds the mouse capture while it is shown.
//
// Notification order of a keyboard choice in a dropped list: CBN_DROPDOWN when it opens,
// CBN_SELCHANGE for each arrow step, then on Enter CBN_SELENDOK and CBN_CLOSEUP (Escape sends
// CBN_SELENDCANCEL instead of CBN_SELENDOK).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls/ctl_internal.h"
#include "platform/controls/listbox_internal.h"

namespace {

// Runs a combo box as a thin shell around a list window and, except in a drop-down list, a
// subclassed edit. ComboProc looks up the ComboState made at WM_NCCREATE and passes most CB_
// messages on as LB_ messages. Keys go to the list, whose LBN_SELCHANGE comes back through
// OnCommand to refresh the field and notify the parent. Drop and CloseUp bracket the time the list
// is shown, with the capture held and committedSel as the row to fall back to. Notifications run
// the parent's code, which may destroy the combo, so both recheck the window after them.
constexpr int kComboEditId = 1001;
constexpr int kListId = 1000;

// One per combo window, removed at WM_NCDESTROY. A null edit marks a drop-down list, and many
// handlers branch on that rather than on the style.
struct ComboState {
  HWND edit = nullptr;
  HWND list = nullptr;
  HFONT font = nullptr;
  bool dropped = false;
  bool focus = false;
  bool extendedUI = false;
  int fieldHeight = 0;   // height of the edit / selection field (CB_SETITEMHEIGHT -1)
  int dropHeight = 0;    // height of the list when dropped, from the creation height
  // A minimum only: the list is never narrower than the combo, and 0 leaves it at the combo's
  // width.
  int droppedWidth = 0;
  int committedSel = -1;  // selection to return to when a drop is cancelled
  // Set around the combo's own writes to the edit, so that OnCommand does not report them as
  // CBN_EDITCHANGE or CBN_EDITUPDATE.
  bool settingText = false;
  bool pressedButton = false;
  bool listTracking = false;
  // The edit's procedure from before subclassing; EditSubclassProc forwards to it.
  WNDPROC editProc = nullptr;
  HWND focusTo = nullptr;  // where the focus goes while the edit loses it
  bool scrolling = false;  // the dropped list's scroll bar tracks the mouse (capture lent)
};

ctl::StateTable<ComboState> g_combos;

DWORD StyleOfCombo(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }
// The low two bits are a number, not separate flags: simple is 1, drop-down 2, drop-down list 3.
// Compare the result, do not test single bits.
DWORD KindOf(HWND h) { return StyleOfCombo(h) & 3; }
bool HasDropList(HWND h) { return KindOf(h) != CBS_SIMPLE; }

LRESULT ToList(ComboState* st, UINT msg, WPARAM wp, LPARAM lp) {
  // CB_ERR and LB_ERR are both -1, so list results can be returned to CB_ callers unchanged, and a
  // missing list looks like a failed request.
  return st->list ? SendMessageA(st->list, msg, wp, lp) : CB_ERR;
}

int CurSel(ComboState* st) { return (int)ToList(st, LB_GETCURSEL, 0, 0); }

std::string ItemTextCombo(ComboState* st, int i) {
  LRESULT n = ToList(st, LB_GETTEXTLEN, (WPARAM)i, 0);
  if (n < 0) return std::string();
  // The spare bytes hold the terminator and also a pointer-sized value, which LB_GETTEXT writes
  // instead of text when the list keeps no strings.
  std::string s((size_t)n + sizeof(ULONG_PTR) + 1, '\0');
  ToList(st, LB_GETTEXT, (WPARAM)i, (LPARAM)s.data());
  // Cuts the padding off at the first NUL.
  s.resize(strlen(s.c_str()));
  return s;
}

bool HasStringsCombo(HWND h) {
  DWORD s = StyleOfCombo(h);
  // Owner-draw combos without CBS_HASSTRINGS hold only item data, so their items must not be read
  // as text.
  return !(s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (s & CBS_HASSTRINGS);
}

// Rectangles: the drop button and the text field (client coordinates).
RECT ButtonRect(HWND h) {
  RECT rc;
  GetClientRect(h, &rc);
  ComboState* st = g_combos.Get(h);
  int fh = st ? st->fieldHeight : rc.bottom;
  int bw = GetSystemMetrics(SM_CXVSCROLL);
  // The button hugs the right edge inside the 2-pixel border: with a client width of 100, a scroll
  // bar width of 17 and a field height of 20 it spans x 81 to 98 and y 2 to 18.
  RECT b{rc.right - 2 - bw, 2, rc.right - 2, fh - 2};
  return b;
}

RECT FieldRect(HWND h, ComboState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  RECT f{2, 2, rc.right - 2, st->fieldHeight - 2};
  if (HasDropList(h)) f.right = ButtonRect(h).left;
  return f;
}

// Brings the field in line with the list's selection. Without an edit there is no text to copy: a
// repaint is enough, because PaintField reads the selection from the list.
void UpdateFieldText(HWND h, ComboState* st) {
  int sel = CurSel(st);
  if (st->edit) {
    // No selection, or items without strings, gives an empty edit.
    std::string t = sel >= 0 && HasStringsCombo(h) ? ItemTextCombo(st, sel) : std::string();
    st->settingText = true;
    SetWindowTextA(st->edit, t.c_str());
    SendMessageA(st->edit, EM_SETSEL, 0, -1);
    st->settingText = false;
  } else {
    InvalidateRect(h, nullptr, FALSE);
  }
}

void LayoutCombo(HWND h, ComboState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  if (st->edit) {
    RECT f = FieldRect(h, st);
    // In a simple combo the edit fills the whole field and has its own client edge; otherwise it
    // sits 3 pixels inside the border that PaintField draws.
    if (KindOf(h) == CBS_SIMPLE) SetRect(&f, 0, 0, rc.right, st->fieldHeight);
    else InflateRect(&f, -1, -1);
    MoveWindow(st->edit, f.left, f.top, f.right - f.left, f.bottom - f.top, TRUE);
  }
  if (KindOf(h) == CBS_SIMPLE && st->list) {
    // The list takes what is left below the field; the clamp avoids a negative height when the
    // window is shorter than the field.
    MoveWindow(st->list, 0, st->fieldHeight, rc.right, std::max(0, (int)rc.bottom - st->fieldHeight), TRUE);
  }
}

// The list's rectangle on the screen when dropped.
RECT DropRect(HWND h, ComboState* st) {
  RECT wr;
  GetWindowRect(h, &wr);
  int width = std::max((int)(wr.right - wr.left), st->droppedWidth);
  int items = (int)ToList(st, LB_GETCOUNT, 0, 0);
  // An empty list is measured as one row, so that something is still shown.
  int rows = CtlListTotalHeight(st->list, std::max(items, 1));
  int height = std::max(st->dropHeight, (int)ToList(st, LB_GETITEMHEIGHT, 0, 0));
  // Shrinks the list to its rows unless CBS_NOINTEGRALHEIGHT is set. With a dropHeight of 100 and
  // rows totalling 48 the height becomes 48, then 50 with the 2 pixels added for the border.
  if (!(StyleOfCombo(h) & CBS_NOINTEGRALHEIGHT)) height = std::min(height, rows);
  height = std::max(height, 1) + 2;
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  GetMonitorInfoA(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &mi);
  RECT r{wr.left, wr.top + st->fieldHeight, wr.left + width, wr.top + st->fieldHeight + height};
  // Goes above only if it fits there completely; otherwise it stays below even when it runs past
  // the work area.
  if (r.bottom > mi.rcWork.bottom && wr.top - height >= mi.rcWork.top) {
    r.top = wr.top - height;
    r.bottom = wr.top;
  }
  if (r.right > mi.rcWork.right) OffsetRect(&r, mi.rcWork.right - r.right, 0);
  // The left edge is corrected last, so a list wider than the work area keeps its left side
  // visible.
  if (r.left < mi.rcWork.left) OffsetRect(&r, mi.rcWork.left - r.left, 0);
  return r;
}

void Drop(HWND h, ComboState* st) {
  if (st->dropped || !HasDropList(h) || !st->list) return;
  // Sent before the list is searched or measured, so rows the parent adds in its handler are
  // counted.
  ctl::Notify(h, CBN_DROPDOWN);
  // The handler may have destroyed the combo or dropped the list itself.
  if (!IsWindow(h) || st->dropped) return;
  // The edit's text chooses the highlighted row of a drop-down combo.
  if (st->edit && HasStringsCombo(h)) {
    char buf[1024] = {};
    GetWindowTextA(st->edit, buf, (int)sizeof(buf));
    // An exact match wins over a prefix match; empty text, or text that matches nothing, clears
    // the highlight.
    int i = buf[0] ? (int)ToList(st, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)buf) : -1;
    if (i < 0 && buf[0]) i = (int)ToList(st, LB_FINDSTRING, (WPARAM)-1, (LPARAM)buf);
    ToList(st, LB_SETCURSEL, (WPARAM)i, 0);
  }
  // Taken after the edit's text has chosen the row, so a cancel returns to that row and not to an
  // older selection.
  st->committedSel = CurSel(st);
  RECT r = DropRect(h, st);
  SetWindowPos(st->list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  int sel = CurSel(st);
  // Scrolls the chosen row into view at the top.
  if (sel >= 0) ToList(st, LB_SETTOPINDEX, (WPARAM)sel, 0);
  CtlListSetFocusLook(st->list, true);
  st->dropped = true;
  // The keyboard stays where it is: a click on the combo gave it the focus already, and a
  // program that drops the list (CB_SHOWDROPDOWN) keeps the focus where it put it.
  SetCapture(h);
  InvalidateRect(h, nullptr, FALSE);
}

// Hides the dropped list. `end`: 1 sends CBN_SELENDOK, -1 CBN_SELENDCANCEL, 0 neither.
void CloseUp(HWND h, ComboState* st, int end) {
  if (!st->dropped) return;
  // Cleared first, because ReleaseCapture below sends WM_CAPTURECHANGED, and with dropped still
  // set that would start a second close as a cancel.
  st->dropped = false;
  st->listTracking = false;
  if (end < 0) {
    // The highlight the mouse moved over is not a choice.
    if (CurSel(st) != st->committedSel) {
      ToList(st, LB_SETCURSEL, (WPARAM)st->committedSel, 0);
      // With no committed row the edit keeps what the user typed.
      if (st->edit && st->committedSel >= 0) UpdateFieldText(h, st);
    }
  }
  if (end > 0) ctl::Notify(h, CBN_SELENDOK);
  else if (end < 0) ctl::Notify(h, CBN_SELENDCANCEL);
  // The parent may destroy the combo while handling the notification, and st goes with it.
  if (!IsWindow(h)) return;
  ShowWindow(st->list, SW_HIDE);
  CtlListSetFocusLook(st->list, false);
  if (GetCapture() == h) ReleaseCapture();
  InvalidateRect(h, nullptr, FALSE);
  // Sent last, when the list is hidden and the capture given up, so the parent sees a closed combo
  // and st is not used afterwards.
  ctl::Notify(h, CBN_CLOSEUP);
}

// The selection changed through the list (keyboard, type-ahead or click).
void SelectionFromList(HWND h, ComboState* st) {
  // The field is updated first, so a CBN_SELCHANGE handler that asks for the text gets the new
  // item.
  UpdateFieldText(h, st);
  ctl::Notify(h, CBN_SELCHANGE);
}

void MoveSelection(ComboState* st, UINT vk) {
  // The list applies its own keyboard rules and reports LBN_SELCHANGE.
  SendMessageA(st->list, WM_KEYDOWN, vk, 0);
  // An arrow step counts as a choice, unlike mouse hovering: a later Escape finds the selection
  // equal to committedSel and leaves it there.
  if (st->dropped) st->committedSel = CurSel(st);
}

// Keys shared by the combo itself and its edit. Returns true when handled.
bool ComboKey(HWND h, ComboState* st, UINT msg, UINT vk) {
  bool alt = msg == WM_SYSKEYDOWN;
  if (alt) {
    // Alt+Up and Alt+Down both toggle the list. Other Alt combinations, Alt+F4 among them, return
    // false and get default handling.
    if ((vk == VK_DOWN || vk == VK_UP) && HasDropList(h)) {
      if (st->dropped) CloseUp(h, st, 1);
      else Drop(h, st);
      return true;
    }
    return false;
  }
  switch (vk) {
    case VK_F4:
      if (!HasDropList(h)) return false;
      if (st->dropped) CloseUp(h, st, 1);
      else Drop(h, st);
      return true;
    case VK_RETURN:
      // Enter and Escape are consumed only while the list is down; otherwise the caller passes
      // them on.
      if (st->dropped) {
        CloseUp(h, st, 1);
        return true;
      }
      return false;
    case VK_ESCAPE:
      if (st->dropped) {
        CloseUp(h, st, -1);
        return true;
      }
      return false;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // With the extended interface, Down on a closed combo opens the list instead of moving the
      // selection.
      if (!st->dropped && st->extendedUI && vk == VK_DOWN && HasDropList(h)) {
        Drop(h, st);
        return true;
      }
      MoveSelection(st, vk);
      return true;
    case VK_HOME:
    case VK_END:
      if (st->edit) return false;  // the edit moves its caret
      MoveSelection(st, vk);
      return true;
    default: return false;
  }
}

LRESULT CALLBACK EditSubclassProc(HWND e, UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = GetParent(e);
  ComboState* st = g_combos.Get(h);
  // Messages can arrive when the combo's state is gone; the saved procedure is then out of reach,
  // so the default one answers.
  if (!st || !st->editProc) return DefWindowProcA(e, msg, wp, lp);
  WNDPROC orig = st->editProc;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(h, st, msg, (UINT)wp)) return 0;
      break;
    case WM_CHAR:
      // The key press has already been handled, but its character still follows. By then CloseUp
      // has cleared dropped, so the single-line test is what keeps the edit from receiving it.
      if ((wp == '\r' || wp == 0x1B) && (st->dropped || !(StyleOfCombo(e) & ES_MULTILINE))) return 0;
      break;
    case WM_KILLFOCUS:
      // EN_KILLFOCUS does not say where the focus goes, so it is noted here before the edit sends
      // that notification.
      st->focusTo = (HWND)wp;
      break;
    case WM_GETDLGCODE: {
      LRESULT code = CallWindowProcA(orig, e, msg, wp, lp);
      const MSG* m = (const MSG*)lp;
      // Inside a dialog Enter and Escape would press the default or cancel button; claiming them
      // while the list is down lets ComboKey close it instead.
      if (st->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        code |= DLGC_WANTALLKEYS;
      return code;
    }
    default: break;
  }
  return CallWindowProcA(orig, e, msg, wp, lp);
}

void PaintField(HWND h, HDC dc, ComboState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  HGDIOBJ oldFont = SelectObject(dc, ctl::FontOr(st->font));
  bool enabled = IsWindowEnabled(h);
  HBRUSH parentBr = ctl::CtlColor(h, dc, WM_CTLCOLORSTATIC);
  // The edit and list children draw themselves, so only the background behind them is painted. The
  // old font goes back on this early exit too.
  if (KindOf(h) == CBS_SIMPLE) {
    FillRect(dc, &rc, parentBr);
    SelectObject(dc, oldFont);
    return;
  }
  RECT frame{0, 0, rc.right, st->fieldHeight};
  HBRUSH br = ctl::CtlColor(h, dc, st->edit ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
  if (!enabled) br = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(dc, &frame, br);
  DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
  RECT b = ButtonRect(h);
  UINT state = DFCS_SCROLLCOMBOBOX;
  if (st->pressedButton) state |= DFCS_PUSHED | DFCS_FLAT;
  if (!enabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &b, DFC_SCROLL, state);
  if (!st->edit) {
    RECT f = FieldRect(h, st);
    InflateRect(&f, -1, -1);
    // The field looks selected only while the list is closed; once dropped, the highlight is shown
    // in the list.
    bool selLook = st->focus && !st->dropped;
    int sel = CurSel(st);
    CtlListDrawItemInto(st->list, dc, sel, f, selLook, false, true);
    // With the focus but no selected item the field is still filled with the highlight colour;
    // owner-draw combos are left out.
    if (selLook && sel < 0 && !(StyleOfCombo(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
      FillRect(dc, &f, GetSysColorBrush(COLOR_HIGHLIGHT));
    if (selLook && !(StyleOfCombo(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) DrawFocusRect(dc, &f);
  }
  SelectObject(dc, oldFont);
}

void SetFieldHeight(HWND h, ComboState* st, int height) {
  st->fieldHeight = height;
  // A window with a drop list is only as tall as its field, so it is resized along with it. A
  // simple combo keeps its size, and LayoutCombo moves the boundary between edit and list.
  if (HasDropList(h)) {
    RECT wr;
    GetWindowRect(h, &wr);
    SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, st->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  LayoutCombo(h, st);
  InvalidateRect(h, nullptr, TRUE);
}

int DefaultFieldHeight(HWND h, ComboState* st) {
  DWORD s = StyleOfCombo(h);
  int ih = ctl::FontHeight(st->font);
  if (s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = (UINT)GetDlgCtrlID(h);
    // An itemID of -1 asks the parent about the selection field rather than a list row. The height
    // is preset from the font, so it stands if the parent does not answer.
    mis.itemID = (UINT)-1;
    mis.itemHeight = (UINT)ih;
    HWND p = ctl::NotifyTarget(h);
    if (p) SendMessageA(p, WM_MEASUREITEM, mis.CtlID, (LPARAM)&mis);
    ih = (int)mis.itemHeight;
  }
  // The extra 6 pixels are 3 above and 3 below the text, matching FieldRect's 2 plus the inset of
  // 1. CB_GETITEMHEIGHT subtracts the same 6 and OnSetItemHeight adds it, so the three must change
  // together.
  return ih + 6;
}

// Message handlers, each with the window, its state and the message.
LRESULT OnCreate(HWND h, ComboState* st, UINT, WPARAM, LPARAM lp) {
  auto* cs = (LPCREATESTRUCTA)lp;
  DWORD s = StyleOfCombo(h);
  DWORD kind = s & 3;
  // A combo created without a kind becomes simple, and the style is written back because later
  // code reads the kind from the window each time.
  if (kind == 0) {
    kind = CBS_SIMPLE;
    SetWindowLongA(h, GWL_STYLE, (LONG)(s | CBS_SIMPLE));
    s |= CBS_SIMPLE;
  }
  st->fieldHeight = ctl::FontHeight(nullptr) + 6;
  // The list: owner-draw, sort and string styles follow the combo's.
  DWORD ls = LBS_NOTIFY | LBS_COMBOBOX | WS_VSCROLL | WS_BORDER;
  if (s & CBS_OWNERDRAWFIXED) ls |= LBS_OWNERDRAWFIXED;
  if (s & CBS_OWNERDRAWVARIABLE) ls |= LBS_OWNERDRAWVARIABLE;
  if (s & CBS_HASSTRINGS) ls |= LBS_HASSTRINGS;
  if (s & CBS_SORT) ls |= LBS_SORT;
  if (s & CBS_NOINTEGRALHEIGHT) ls |= LBS_NOINTEGRALHEIGHT;
  if (s & CBS_DISABLENOSCROLL) ls |= LBS_DISABLENOSCROLL;
  HINSTANCE inst = cs ? cs->hInstance : nullptr;
  // A simple combo's list is a child. The dropping list is a popup, so it can reach beyond the
  // parent's client area, but it is then not destroyed with the combo's children and WM_DESTROY
  // has to do it.
  if (kind == CBS_SIMPLE) {
    st->list = CreateWindowExA(0, "ComboLBox", "", ls | WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, h,
                               (HMENU)(INT_PTR)kListId, inst, (LPVOID)h);
  } else {
    st->list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", ls | WS_POPUP, 0, 0, 10, 10, h,
                               nullptr, inst, (LPVOID)h);
  }
  if (kind != CBS_DROPDOWNLIST) {
    DWORD es = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (s & CBS_AUTOHSCROLL) es |= ES_AUTOHSCROLL;
    if (s & CBS_UPPERCASE) es |= ES_UPPERCASE;
    if (s & CBS_LOWERCASE) es |= ES_LOWERCASE;
    DWORD ex = kind == CBS_SIMPLE ? WS_EX_CLIENTEDGE : 0;
    // The creation text goes into the edit; a resource ordinal in its place is not a string
    // pointer and is ignored.
    st->edit = CreateWindowExA(ex, "Edit", cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "", es,
                               0, 0, 10, 10, h, (HMENU)(INT_PTR)kComboEditId, inst, nullptr);
    if (st->edit) {
      // Must be saved before the swap, since EditSubclassProc relies on it.
      st->editProc = (WNDPROC)GetWindowLongPtrA(st->edit, GWLP_WNDPROC);
      SetWindowLongPtrA(st->edit, GWLP_WNDPROC, (LONG_PTR)EditSubclassProc);
    }
  }
  int total = cs ? cs->cy : 0;
  st->fieldHeight = DefaultFieldHeight(h, st);
  // The creation height covers field and list together: cy = 120 with a font height of 13 gives a
  // field of 19 and a dropHeight of 101. SetFieldHeight then shrinks a dropping combo to its 19
  // pixels.
  st->dropHeight = std::max(0, total - st->fieldHeight);
  if (HasDropList(h)) SetFieldHeight(h, st, st->fieldHeight);
  LayoutCombo(h, st);
  return 0;
}

LRESULT OnGetDlgCode(HWND, ComboState* st, UINT, WPARAM, LPARAM lp) {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  const MSG* m = (const MSG*)lp;
  // The same claim on Enter and Escape as in the edit's procedure, for combos that hold the focus
  // themselves.
  if (st->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
    code |= DLGC_WANTALLKEYS;
  return code;
}

LRESULT OnSetFont(HWND h, ComboState* st, UINT, WPARAM wp, LPARAM lp) {
  st->font = (HFONT)wp;
  if (st->edit) SendMessageA(st->edit, WM_SETFONT, wp, lp);
  if (st->list) SendMessageA(st->list, WM_SETFONT, wp, lp);
  if (!(StyleOfCombo(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
    // The sum of field and list is kept while the split moves: 19 + 101 with a new font height of
    // 20 becomes 26 + 94. Owner-draw combos keep their heights.
    int total = st->fieldHeight + st->dropHeight;
    int fh = DefaultFieldHeight(h, st);
    st->dropHeight = std::max(0, total - fh);
    SetFieldHeight(h, st, fh);
  }
  if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
  return 0;
}

LRESULT OnSetText(HWND h, ComboState* st, UINT msg, WPARAM wp, LPARAM lp) {
  if (st->edit) {
    st->settingText = true;
    SetWindowTextA(st->edit, lp ? (LPCSTR)lp : "");
    st->settingText = false;
    // Stores the text in the combo window as well; reads through OnGetText still come from the
    // edit.
    DefWindowProcA(h, msg, wp, lp);
    return TRUE;
  }
  // A drop-down list can only show one of its items: the text must match one completely, otherwise
  // the selection is cleared and CB_ERR returned.
  int i = lp ? (int)ToList(st, LB_FINDSTRINGEXACT, (WPARAM)-1, lp) : -1;
  ToList(st, LB_SETCURSEL, (WPARAM)i, 0);
  InvalidateRect(h, nullptr, FALSE);
  return i >= 0 ? TRUE : CB_ERR;
}

LRESULT OnGetText(HWND h, ComboState* st, UINT msg, WPARAM wp, LPARAM lp) {
  if (st->edit) return SendMessageA(st->edit, msg, wp, lp);
  int sel = CurSel(st);
  std::string t = sel >= 0 && HasStringsCombo(h) ? ItemTextCombo(st, sel) : std::string();
  if (msg == WM_GETTEXTLENGTH) return (LRESULT)t.size();
  if (!lp || wp == 0) return 0;
  // The buffer size includes the terminator: wp = 4 with "hello" copies "hel" and returns 3.
  size_t n = std::min(t.size(), (size_t)wp - 1);
  memcpy((char*)lp, t.data(), n);
  ((char*)lp)[n] = 0;
  return (LRESULT)n;
}

LRESULT OnSetFocus(HWND h, ComboState* st, UINT, WPARAM, LPARAM) {
  if (st->edit) {
    // The edit takes the focus, and its EN_SETFOCUS then makes OnCommand send CBN_SETFOCUS, so
    // none is sent here.
    SetFocus(st->edit);
    SendMessageA(st->edit, EM_SETSEL, 0, -1);
    return 0;
  }
  if (!st->focus) {
    st->focus = true;
    InvalidateRect(h, nullptr, FALSE);
    ctl::Notify(h, CBN_SETFOCUS);
  }
  return 0;
}

LRESULT OnKillFocus(HWND h, ComboState* st, UINT, WPARAM wp, LPARAM) {
  HWND to = (HWND)wp;
  // Moving between the combo and its own edit does not count as leaving.
  if (to == st->edit || to == h) return 0;
  // The list closes as a cancel before CBN_KILLFOCUS, so the parent never sees a combo without
  // focus that is still dropped.
  if (st->dropped) CloseUp(h, st, -1);
  if (st->focus) {
    st->focus = false;
    InvalidateRect(h, nullptr, FALSE);
    ctl::Notify(h, CBN_KILLFOCUS);
  }
  return 0;
}

LRESULT OnCommand(HWND h, ComboState* st, UINT, WPARAM wp, LPARAM lp) {
  HWND from = (HWND)lp;
  int code = HIWORD(wp);
  if (from && from == st->list) {
    if (code == LBN_SELCHANGE) SelectionFromList(h, st);
    else if (code == LBN_DBLCLK) ctl::Notify(h, CBN_DBLCLK);
    return 0;
  }
  if (from && from == st->edit) {
    switch (code) {
      case EN_CHANGE:
        // Text the combo set itself is not an edit by the user.
        if (st->settingText) break;
        if (st->dropped && HasStringsCombo(h)) {
          // Typing while the list is down highlights the first item the text begins.
          char buf[1024] = {};
          GetWindowTextA(st->edit, buf, (int)sizeof(buf));
          int i = buf[0] ? (int)ToList(st, LB_FINDSTRING, (WPARAM)-1, (LPARAM)buf) : -1;
          ToList(st, LB_SETCURSEL, (WPARAM)i, 0);
          // The typed match becomes the row to return to, so a cancel does not replace the typed
          // text unless the mouse has since moved the highlight.
          st->committedSel = i;
        }
        ctl::Notify(h, CBN_EDITCHANGE);
        break;
      case EN_UPDATE:
        if (!st->settingText) ctl::Notify(h, CBN_EDITUPDATE);
        break;
      case EN_SETFOCUS:
        if (!st->focus) {
          st->focus = true;
          ctl::Notify(h, CBN_SETFOCUS);
        }
        break;
      case EN_KILLFOCUS: {
        // Recorded by EditSubclassProc just before; a move to the combo itself is not a loss of
        // focus.
        HWND to = st->focusTo;
        if (to == h || to == st->edit) break;
        if (st->dropped) CloseUp(h, st, -1);
        if (st->focus) {
          st->focus = false;
          ctl::Notify(h, CBN_KILLFOCUS);
        }
        break;
      }
      default: break;
    }
    return 0;
  }
  return 0;
}

LRESULT OnLButtonDown(HWND h, ComboState* st, UINT, WPARAM, LPARAM lp) {
  POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  // With the capture held, presses outside the combo arrive here too, in the combo's client
  // coordinates, hence the conversion to the screen before testing the list.
  if (st->dropped) {
    POINT sp = pt;
    ClientToScreen(h, &sp);
    RECT lr;
    GetWindowRect(st->list, &lr);
    if (PtInRect(&lr, sp)) {
      // The list's scroll bar: lend it the capture while it tracks the mouse.
      LRESULT hit = SendMessageA(st->list, WM_NCHITTEST, 0, MAKELPARAM(sp.x, sp.y));
      if (hit == HTVSCROLL || hit == HTHSCROLL) {
        // ReleaseCapture below raises WM_CAPTURECHANGED; this flag stops ComboProc from taking
        // that as a reason to close the list.
        st->scrolling = true;
        ReleaseCapture();
        SendMessageA(st->list, WM_NCLBUTTONDOWN, (WPARAM)hit, MAKELPARAM(sp.x, sp.y));
        if (!IsWindow(h)) return 0;
        st->scrolling = false;
        // Taken back only if the list is still down after the scrolling, since the parent may have
        // closed it meanwhile.
        if (st->dropped) SetCapture(h);
        return 0;
      }
      st->listTracking = true;
      bool inside = false;
      int i = CtlListItemFromScreen(st->list, sp, &inside);
      // Only moves the highlight: LB_SETCURSEL sends no notification, and the choice is made when
      // the button is released.
      if (inside) ToList(st, LB_SETCURSEL, (WPARAM)i, 0);
      return 0;
    }
    // A press anywhere else closes the list without a choice.
    CloseUp(h, st, -1);
    return 0;
  }
  if (KindOf(h) == CBS_SIMPLE) return 0;
  RECT b = ButtonRect(h);
  // The focus moves before the list drops, so CBN_SETFOCUS reaches the parent ahead of
  // CBN_DROPDOWN.
  if (GetFocus() != h && GetFocus() != st->edit) SetFocus(st->edit ? st->edit : h);
  // A drop-down list opens from anywhere on the field; a combo with an edit opens only from its
  // button.
  if (KindOf(h) == CBS_DROPDOWNLIST || PtInRect(&b, pt)) {
    st->pressedButton = true;
    Drop(h, st);
  }
  return 0;
}

LRESULT OnMouseMoveCombo(HWND h, ComboState* st, UINT, WPARAM, LPARAM lp) {
  if (st->dropped) {
    POINT sp{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(h, &sp);
    bool inside = false;
    int i = CtlListItemFromScreen(st->list, sp, &inside);
    // Hovering moves the highlight but not committedSel, so a cancel can undo it. The comparison
    // skips needless updates within one row.
    if (inside && i != CurSel(st)) ToList(st, LB_SETCURSEL, (WPARAM)i, 0);
  }
  return 0;
}

LRESULT OnLButtonUpCombo(HWND h, ComboState* st, UINT, WPARAM, LPARAM lp) {
  if (st->pressedButton) {
    st->pressedButton = false;
    InvalidateRect(h, nullptr, FALSE);
  }
  if (st->dropped) {
    POINT sp{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(h, &sp);
    bool inside = false;
    int i = CtlListItemFromScreen(st->list, sp, &inside);
    // A release outside the rows, such as the one ending the click that opened the list, leaves it
    // down.
    if (inside) {
      // A click on a row chooses it.
      ToList(st, LB_SETCURSEL, (WPARAM)i, 0);
      // Compared with the committed row, not the highlight, which has already followed the mouse.
      // With row 2 committed, a click on row 4 sends CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP;
      // a click on row 2 skips the first.
      bool changed = i != st->committedSel;
      st->committedSel = i;
      if (changed) SelectionFromList(h, st);
      else UpdateFieldText(h, st);
      CloseUp(h, st, 1);
    }
    st->listTracking = false;
  }
  return 0;
}

LRESULT OnResetContent(HWND h, ComboState* st, UINT, WPARAM, LPARAM) {
  ToList(st, LB_RESETCONTENT, 0, 0);
  if (st->edit) {
    st->settingText = true;
    SetWindowTextA(st->edit, "");
    st->settingText = false;
  }
  InvalidateRect(h, nullptr, FALSE);
  return CB_OKAY;
}

LRESULT OnSetCurSel(HWND h, ComboState* st, UINT, WPARAM wp, LPARAM) {
  LRESULT r = ToList(st, LB_SETCURSEL, wp, 0);
  // Read back from the list rather than taken from wp, because an index out of range does not
  // become the selection. The parent gets no CBN_SELCHANGE for a change made by the program.
  st->committedSel = CurSel(st);
  UpdateFieldText(h, st);
  InvalidateRect(h, nullptr, FALSE);
  return r;
}

LRESULT OnSelectString(HWND h, ComboState* st, UINT, WPARAM wp, LPARAM lp) {
  LRESULT r = ToList(st, LB_SELECTSTRING, wp, lp);
  // When nothing matches, selection and field stay as they were.
  if (r != CB_ERR) {
    st->committedSel = (int)r;
    UpdateFieldText(h, st);
    InvalidateRect(h, nullptr, FALSE);
  }
  return r;
}

LRESULT OnGetDroppedControlRect(HWND h, ComboState* st, UINT, WPARAM, LPARAM lp) {
  if (!lp) return CB_ERR;
  RECT wr;
  GetWindowRect(h, &wr);
  // The window itself is only as tall as the field, so the stored drop height is added. This is
  // the nominal size; DropRect may choose a shorter list or place it above.
  if (HasDropList(h)) wr.bottom = wr.top + st->fieldHeight + st->dropHeight;
  *(RECT*)lp = wr;
  return TRUE;
}

LRESULT OnSetItemHeight(HWND h, ComboState* st, UINT, WPARAM wp, LPARAM lp) {
  int hh = (int)lp;
  if (hh <= 0 || hh > 255) return CB_ERR;
  if ((int)wp == -1) {
    // Index -1 means the field, and the given height excludes the padding: setting 20 makes a
    // field of 26, and CB_GETITEMHEIGHT returns 20 again.
    SetFieldHeight(h, st, hh + 6);
    return 0;
  }
  return ToList(st, LB_SETITEMHEIGHT, wp, lp);
}

LRESULT OnGetComboBoxInfo(HWND h, ComboState* st, UINT, WPARAM, LPARAM lp) {
  auto* info = (COMBOBOXINFO*)lp;
  if (!info) return FALSE;
  info->rcItem = FieldRect(h, st);
  info->rcButton = HasDropList(h) ? ButtonRect(h) : RECT{0, 0, 0, 0};
  info->stateButton = st->dropped ? 0x00000008 /* STATE_SYSTEM_PRESSED */ : 0;
  info->hwndCombo = h;
  // Null for a drop-down list, which has no edit.
  info->hwndItem = st->edit;
  info->hwndList = st->list;
  return TRUE;
}

LRESULT CALLBACK ComboProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ComboState* st = g_combos.Get(h);
  // State exists from WM_NCCREATE to WM_NCDESTROY; messages outside that span get default
  // handling.
  if (!st) {
    if (msg == WM_NCCREATE) {
      g_combos.Create(h);
      // WS_VSCROLL / WS_HSCROLL are meant for the list; the combo itself shows no bars.
      LONG s = GetWindowLongA(h, GWL_STYLE);
      if (s & (WS_VSCROLL | WS_HSCROLL)) SetWindowLongA(h, GWL_STYLE, s & ~(WS_VSCROLL | WS_HSCROLL));
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  switch (msg) {
    case WM_CREATE:
      return OnCreate(h, st, msg, wp, lp);
    case WM_DESTROY:
      if (st->dropped && GetCapture() == h) ReleaseCapture();
      st->dropped = false;
      // Only the popup needs this; a simple combo's list is a child and is destroyed along with
      // it.
      if (st->list && HasDropList(h)) DestroyWindow(st->list);
      // From here ToList answers CB_ERR, so late messages do not reach a destroyed window.
      st->list = nullptr;
      return 0;
    case WM_NCDESTROY:
      g_combos.Remove(h);
      return DefWindowProcA(h, msg, wp, lp);
    case WM_SIZE:
      LayoutCombo(h, st);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    // PaintField fills the background itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return ctl::PaintMessage(h, msg, wp, [&](HDC dc) { PaintField(h, dc, st); });
    case WM_GETDLGCODE:
      return OnGetDlgCode(h, st, msg, wp, lp);
    case WM_SETFONT:
      return OnSetFont(h, st, msg, wp, lp);
    case WM_GETFONT: return (LRESULT)st->font;
    case WM_ENABLE:
      if (st->edit) EnableWindow(st->edit, (BOOL)wp);
      // The popup is left alone because a disabled combo does not get the input that would open
      // it.
      if (st->list && KindOf(h) == CBS_SIMPLE) EnableWindow(st->list, (BOOL)wp);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETTEXT:
      return OnSetText(h, st, msg, wp, lp);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return OnGetText(h, st, msg, wp, lp);
    case WM_SETFOCUS:
      return OnSetFocus(h, st, msg, wp, lp);
    case WM_KILLFOCUS:
      return OnKillFocus(h, st, msg, wp, lp);
    case WM_COMMAND:
      return OnCommand(h, st, msg, wp, lp);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      // Colour requests from the edit and list go on to the combo's parent, so it can colour them
      // like its own controls.
      HWND p = ctl::NotifyTarget(h);
      return p ? SendMessageA(p, msg, wp, lp) : DefWindowProcA(h, msg, wp, lp);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ComboKey(h, st, msg, (UINT)wp)) return 0;
      return DefWindowProcA(h, msg, wp, lp);
    case WM_CHAR:
      // Printable characters drive the list's type-ahead in a drop-down list; control characters
      // such as Enter are dropped.
      if (!st->edit && wp >= 0x20) SendMessageA(st->list, WM_CHAR, wp, lp);
      return 0;
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so a fast second press arrives as this message and must
    // act like a normal one.
    case WM_LBUTTONDBLCLK:
      return OnLButtonDown(h, st, msg, wp, lp);
    case WM_MOUSEMOVE: return OnMouseMoveCombo(h, st, msg, wp, lp);
    case WM_LBUTTONUP: return OnLButtonUpCombo(h, st, msg, wp, lp);
    case WM_CAPTURECHANGED:
      // If another window takes the capture, clicks outside would go unnoticed, so the list closes
      // as a cancel. Lending the capture to the scroll bar is exempt.
      if (st->dropped && !st->scrolling && (HWND)lp != h) CloseUp(h, st, -1);
      return 0;
    case WM_MOUSEWHEEL:
      if (st->dropped) return SendMessageA(st->list, msg, wp, lp);
      // The delta is signed: 120 moves up and 0xFF88, which is -120, moves down. Each message
      // moves one step whatever its size.
      MoveSelection(st, (short)HIWORD(wp) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
      // Clipboard commands act on the edit part.
      return st->edit ? SendMessageA(st->edit, msg, wp, lp) : 0;
    // ---- CB_ messages ----
    case CB_ADDSTRING: return ToList(st, LB_ADDSTRING, wp, lp);
    case CB_INSERTSTRING: return ToList(st, LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: {
      LRESULT r = ToList(st, LB_DELETESTRING, wp, lp);
      // The deleted row may be the one the field shows.
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case CB_RESETCONTENT:
      return OnResetContent(h, st, msg, wp, lp);
    case CB_GETCOUNT: return ToList(st, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return CurSel(st);
    case CB_SETCURSEL:
      return OnSetCurSel(h, st, msg, wp, lp);
    case CB_SELECTSTRING:
      return OnSelectString(h, st, msg, wp, lp);
    case CB_GETLBTEXT: return ToList(st, LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return ToList(st, LB_GETTEXTLEN, wp, lp);
    case CB_FINDSTRING: return ToList(st, LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return ToList(st, LB_FINDSTRINGEXACT, wp, lp);
    case CB_GETITEMDATA: return ToList(st, LB_GETITEMDATA, wp, lp);
    case CB_SETITEMDATA: return ToList(st, LB_SETITEMDATA, wp, lp);
    case CB_GETTOPINDEX: return ToList(st, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return ToList(st, LB_SETTOPINDEX, wp, 0);
    case CB_SETHORIZONTALEXTENT: return ToList(st, LB_SETHORIZONTALEXTENT, wp, 0);
    case CB_GETHORIZONTALEXTENT: return ToList(st, LB_GETHORIZONTALEXTENT, 0, 0);
    case CB_INITSTORAGE: return ToList(st, LB_INITSTORAGE, wp, lp);
    case CB_SHOWDROPDOWN:
      if (wp) Drop(h, st);
      else CloseUp(h, st, 0);
      return TRUE;
    case CB_GETDROPPEDSTATE: return st->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      return OnGetDroppedControlRect(h, st, msg, wp, lp);
    case CB_SETITEMHEIGHT:
      return OnSetItemHeight(h, st, msg, wp, lp);
    case CB_GETITEMHEIGHT:
      if ((int)wp == -1) return st->fieldHeight - 6;
      return ToList(st, LB_GETITEMHEIGHT, wp, 0);
    case CB_LIMITTEXT:
      if (!st->edit) return CB_ERR;
      SendMessageA(st->edit, EM_LIMITTEXT, wp, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (!st->edit) return CB_ERR;
      // The casts through short keep the sign: 0xFFFF has to reach the edit as -1, which EM_SETSEL
      // treats specially, and not as 65535.
      SendMessageA(st->edit, EM_SETSEL, (WPARAM)(int)(short)LOWORD(lp), (LPARAM)(int)(short)HIWORD(lp));
      return TRUE;
    case CB_GETEDITSEL:
      if (!st->edit) return CB_ERR;
      return SendMessageA(st->edit, EM_GETSEL, wp, lp);
    case CB_SETDROPPEDWIDTH:
      st->droppedWidth = (int)wp;
      // Returns the width in effect: asking for 50 on a combo 120 wide returns 120.
      return std::max(st->droppedWidth, [&] {
        RECT wr;
        GetWindowRect(h, &wr);
        return (int)(wr.right - wr.left);
      }());
    case CB_GETDROPPEDWIDTH: {
      RECT wr;
      GetWindowRect(h, &wr);
      return std::max((int)(wr.right - wr.left), st->droppedWidth);
    }
    case CB_SETEXTENDEDUI: st->extendedUI = wp != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return st->extendedUI ? TRUE : FALSE;
    case CB_GETCOMBOBOXINFO:
      return OnGetComboBoxInfo(h, st, msg, wp, lp);
    case CB_SETLOCALE:
    case CB_GETLOCALE: return 0x0804;
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}

}  // namespace

BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
  // Goes through the window's own procedure, so it fills the structure from the live state; a null
  // pcbi returns FALSE.
  return (BOOL)SendMessageA(hwndCombo, CB_GETCOMBOBOXINFO, 0, (LPARAM)pcbi);
}

void CtlRegisterComboBox() {
  WNDCLASSA wc{};
  // Full redraws on resizing are needed because the drop button moves with the right edge.
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ComboProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "ComboBox";
  RegisterClassA(&wc);
}
