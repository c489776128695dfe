// The "Button" class: push buttons (default ones with a thick frame), check boxes, 3-state
// boxes, radio buttons (auto ones keep one checked per group), group boxes and owner-drawn
// buttons; mouse and space-bar pressing with capture; notifications to the parent.
#include <algorithm>

#include "platform/controls/ctl_internal.h"

namespace {

// Per-window state, created by ButtonProc on WM_NCCREATE and dropped on WM_NCDESTROY. The button
// type is not kept here: it is read from the window style on each use, so BM_SETSTYLE takes effect
// at once. The font and image are handles the caller still owns; the code here stores and uses
// them but does not delete them.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  // Differs from mouseDown: dragging off the button with the mouse held clears pushed while
  // mouseDown stays set, so dragging back presses it again.
  bool pushed = false;   // drawn pressed (BST_PUSHED)
  bool focus = false;
  bool mouseDown = false;  // left button pressed on the button, capture held
  bool spaceDown = false;
  HFONT font = nullptr;
  HANDLE image = nullptr;  // BS_BITMAP / BS_ICON
};

ctl::StateTable<ButtonState> g_buttons;

// The type is a number in the low style bits, not a set of flags, so it has to be masked out and
// compared whole.
UINT TypeOf(HWND h) { return (UINT)(GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK); }

bool IsCheckType(UINT t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool IsRadioType(UINT t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsPushType(UINT t) { return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_PUSHBOX; }

// ---- Drawing ---------------------------------------------------------------------------------------
UINT TextFormat(DWORD style, UINT type, bool pushLook) {
  UINT fmt = 0;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the masked value is compared whole; testing
  // single bits would take a centred label for a left one. With neither bit set, push-style faces
  // centre the text and labels beside a box start at the left.
  DWORD h = style & BS_CENTER;
  if (h == BS_LEFT) fmt |= DT_LEFT;
  else if (h == BS_RIGHT) fmt |= DT_RIGHT;
  else if (h == BS_CENTER) fmt |= DT_CENTER;
  else fmt |= (pushLook ? DT_CENTER : DT_LEFT);
  (void)type;
  // No vertical flag is set here because DrawLabel works out the top and bottom of the text
  // itself, which also serves wrapped labels.
  if (!(style & BS_MULTILINE)) fmt |= DT_SINGLELINE;
  else fmt |= DT_WORDBREAK;
  return fmt;
}

// Draws the label (or image) into rc with the alignment of the style; returns the rectangle
// the label occupies (for the focus rectangle).
RECT DrawLabel(HWND h, HDC dc, const RECT& rc, DWORD style, bool pushLook, bool enabled, ButtonState* st) {
  RECT out = rc;
  if ((style & (BS_BITMAP | BS_ICON)) && st->image) {
    int w = 0, hh = 0;
    if (style & BS_BITMAP) {
      BITMAP bm{};
      if (GetObjectA(st->image, sizeof(bm), &bm)) {
        w = bm.bmWidth;
        hh = bm.bmHeight;
      }
    } else {
      w = GetSystemMetrics(SM_CXICON);
      hh = GetSystemMetrics(SM_CYICON);
    }
    // Both axes start centred and an explicit alignment then overrides them. A 32-wide image in a
    // 100-wide rc starts 34 from the left.
    int x = rc.left + (rc.right - rc.left - w) / 2, y = rc.top + (rc.bottom - rc.top - hh) / 2;
    DWORD ha = style & BS_CENTER;
    if (ha == BS_LEFT) x = rc.left;
    else if (ha == BS_RIGHT) x = rc.right - w;
    DWORD va = style & BS_VCENTER;
    if (va == BS_TOP) y = rc.top;
    else if (va == BS_BOTTOM) y = rc.bottom - hh;
    if (style & BS_BITMAP) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, st->image);
      BitBlt(dc, x, y, w, hh, mem, 0, 0, SRCCOPY);
      // The caller's bitmap must leave the memory DC before the DC is deleted, since a bitmap can
      // be selected into just one DC at a time.
      SelectObject(mem, old);
      DeleteDC(mem);
    } else {
      DrawIconEx(dc, x, y, (HICON)st->image, w, hh, 0, nullptr, DI_NORMAL);
    }
    SetRect(&out, x - 1, y - 1, x + w + 1, y + hh + 1);
    return out;
  }
  char buf[1024];
  int n = GetWindowTextA(h, buf, (int)sizeof(buf));
  // An empty rectangle tells PaintButton that there is no label, so a check box or radio button
  // without text gets no focus rectangle.
  if (n <= 0) {
    SetRect(&out, rc.left, rc.top, rc.left, rc.top);
    return out;
  }
  UINT fmt = TextFormat(style, 0, pushLook);
  RECT calc = rc;
  // Measures without drawing: calc receives the text size, and with DT_WORDBREAK the height covers
  // the lines that result from wrapping at rc's width.
  DrawTextA(dc, buf, n, &calc, fmt | DT_CALCRECT);
  int th = calc.bottom - calc.top, tw = calc.right - calc.left;
  RECT tr = rc;
  DWORD va = style & BS_VCENTER;
  if (va == BS_TOP) tr.bottom = tr.top + th;
  else if (va == BS_BOTTOM) tr.top = tr.bottom - th;
  else {
    // A 13-high text in a 20-high rc gets (20 - 13) / 2 = 3 above it and runs from 3 to 16.
    tr.top = rc.top + (rc.bottom - rc.top - th) / 2;
    tr.bottom = tr.top + th;
  }
  SetBkMode(dc, TRANSPARENT);
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextA(dc, buf, n, &tr, fmt);
  // The label's own extent.
  int left = tr.left;
  // DrawTextA aligned the text inside tr, so the same alignment is repeated here to find where it
  // landed. With tr from 0 to 100 and a text width of 40, left is 30 and the result spans 29 to 71
  // with its one-pixel margin.
  if (fmt & DT_CENTER) left = tr.left + (tr.right - tr.left - tw) / 2;
  else if (fmt & DT_RIGHT) left = tr.right - tw;
  SetRect(&out, left - 1, tr.top, left + tw + 1, tr.top + th);
  return out;
}

// Hands the drawing to the parent through WM_DRAWITEM. The item state is built afresh from st and
// the window on each call, and action says why the drawing is needed: whole button, selection or
// focus. Without a parent to notify, nothing is drawn and the result is 0.
LRESULT SendDrawItem(HWND h, HDC dc, UINT action, ButtonState* st) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = (UINT)GetDlgCtrlID(h);
  dis.itemID = 0;
  dis.itemAction = action;
  if (st->pushed) dis.itemState |= ODS_SELECTED;
  if (st->focus) dis.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(h)) dis.itemState |= ODS_DISABLED;
  HWND parent = ctl::NotifyTarget(h);
  if (parent) {
    // A parent that does not handle DM_GETDEFID answers 0, which lacks DC_HASDEFID in its high
    // word, so the button is then not reported as the default.
    LRESULT def = SendMessageA(parent, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID && LOWORD(def) == dis.CtlID) dis.itemState |= ODS_DEFAULT;
  }
  dis.hwndItem = h;
  dis.hDC = dc;
  GetClientRect(h, &dis.rcItem);
  dis.itemData = 0;
  HGDIOBJ old = SelectObject(dc, ctl::FontOr(st->font));
  // The parent gets the colour message first, as for any button, so that its brush and
  // colours are set on the DC the owner draws with.
  ctl::CtlColor(h, dc, WM_CTLCOLORBTN);
  LRESULT r = parent ? SendMessageA(parent, WM_DRAWITEM, dis.CtlID, (LPARAM)&dis) : 0;
  SelectObject(dc, old);
  return r;
}

// Draws the whole button from its style and st, in one of four ways: by the owner, as a push face,
// as a group box, or as a box with a label. WM_ERASEBKGND erases nothing, so the push and box
// branches fill the client area themselves.
void PaintButton(HWND h, HDC dc, ButtonState* st) {
  DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
  UINT type = style & BS_TYPEMASK;
  bool enabled = IsWindowEnabled(h);
  RECT rc;
  GetClientRect(h, &rc);
  if (type == BS_OWNERDRAW) {
    SendDrawItem(h, dc, ODA_DRAWENTIRE, st);
    return;
  }
  HGDIOBJ oldFont = SelectObject(dc, ctl::FontOr(st->font));
  // BS_PUSHLIKE counts only for check boxes and radio buttons, which then take the push-face
  // branch instead of drawing a box.
  bool pushLike = (style & BS_PUSHLIKE) && (IsCheckType(type) || IsRadioType(type));
  if (IsPushType(type) || pushLike || type == BS_USERBUTTON) {
    HBRUSH br = ctl::CtlColor(h, dc, WM_CTLCOLORBTN);
    FillRect(dc, &rc, br);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT fr = rc;
    bool isDefault = type == BS_DEFPUSHBUTTON;
    // The default frame takes one pixel on each side and the face is drawn inside it: a 75 by 23
    // button keeps a 73 by 21 face.
    if (isDefault) {
      FrameRect(dc, &fr, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&fr, -1, -1);
    }
    // A push-like check box or radio button stays down while its check is anything but unchecked,
    // so the face shows the check even after the mouse is released.
    bool down = st->pushed || (pushLike && st->check != BST_UNCHECKED);
    UINT state = DFCS_BUTTONPUSH;
    if (down) state |= DFCS_PUSHED;
    if (style & BS_FLAT) state |= DFCS_FLAT;
    if (!enabled) state |= DFCS_INACTIVE;
    if (isDefault && st->pushed) {
      // A pressed default button shows a flat shadow frame.
      FrameRect(dc, &fr, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      DrawFrameControl(dc, &fr, DFC_BUTTON, state);
    }
    RECT tr = fr;
    InflateRect(&tr, -4, -3);
    // Moving the label one pixel right and down along with the pressed face makes it look pushed
    // in.
    if (down) OffsetRect(&tr, 1, 1);
    RECT lab = DrawLabel(h, dc, tr, style, true, enabled, st);
    (void)lab;
    if (st->focus) {
      RECT f = fr;
      InflateRect(&f, -3, -3);
      DrawFocusRect(dc, &f);
    }
  } else if (type == BS_GROUPBOX) {
    HBRUSH br = ctl::CtlColor(h, dc, WM_CTLCOLORSTATIC);
    char buf[512];
    int n = GetWindowTextA(h, buf, (int)sizeof(buf));
    int fh = ctl::FontHeight(st->font);
    RECT fr = rc;
    // Lowering the frame by half the font height makes its top line run through the middle of the
    // caption: a height of 16 puts it 8 down. The caption's fill then breaks the line behind the
    // text. The interior is left unpainted, so controls inside the frame are not covered.
    fr.top += fh / 2;
    DrawEdge(dc, &fr, EDGE_ETCHED, BF_RECT);
    if (n > 0) {
      SIZE sz{};
      GetTextExtentPoint32A(dc, buf, n, &sz);
      RECT tr{rc.left + 8, rc.top, rc.left + 8 + sz.cx + 4, rc.top + fh};
      FillRect(dc, &tr, br);
      SetBkMode(dc, TRANSPARENT);
      if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      RECT t2 = tr;
      t2.left += 2;
      DrawTextA(dc, buf, n, &t2, DT_LEFT | DT_SINGLELINE | DT_TOP);
    }
  } else {
    // Check boxes and radio buttons: the box and the label beside it.
    HBRUSH br = ctl::CtlColor(h, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &rc, br);
    int box = 13;
    RECT br2 = rc;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    // The 13-pixel box is centred unless the style asks for top or bottom: in a height of 20 it
    // starts 3 down.
    int top = rc.top + (rc.bottom - rc.top - box) / 2;
    DWORD va = style & BS_VCENTER;
    if (va == BS_TOP) top = rc.top;
    else if (va == BS_BOTTOM) top = rc.bottom - box;
    if (leftText) SetRect(&br2, rc.right - box, top, rc.right, top + box);
    else SetRect(&br2, rc.left, top, rc.left + box, top + box);
    UINT state = IsRadioType(type) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (st->check == BST_CHECKED) state |= DFCS_CHECKED;
    // Assigned rather than added, because the third state needs a different button kind in place
    // of the one chosen above. The flags below must follow this line or they would be lost.
    if (st->check == BST_INDETERMINATE) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (st->pushed) state |= DFCS_PUSHED;
    if (!enabled) state |= DFCS_INACTIVE;
    if (style & BS_FLAT) state |= DFCS_FLAT;
    DrawFrameControl(dc, &br2, DFC_BUTTON, state);
    RECT tr = rc;
    if (leftText) tr.right = br2.left - 4;
    else tr.left = br2.right + 4;
    RECT lab = DrawLabel(h, dc, tr, style, false, enabled, st);
    // The focus rectangle surrounds the label rather than the whole control. It is widened by one
    // pixel and then clipped to the client area, so it cannot be drawn outside the button.
    if (st->focus && lab.right > lab.left) {
      InflateRect(&lab, 1, 1);
      IntersectRect(&lab, &lab, &rc);
      DrawFocusRect(dc, &lab);
    }
  }
  SelectObject(dc, oldFont);
}

// Owner-drawn buttons are drawn at once, because the owner must be told which action caused it and
// a later WM_PAINT reports just ODA_DRAWENTIRE. Other types are invalidated and painted later, so
// several changes in a row can end in one paint. odAction matters only to the owner-drawn case.
void RedrawButton(HWND h, ButtonState* st, UINT odAction) {
  if (TypeOf(h) == BS_OWNERDRAW) {
    if (!IsWindowVisible(h)) return;
    HDC dc = GetDC(h);
    SendDrawItem(h, dc, odAction, st);
    ReleaseDC(h, dc);
    return;
  }
  InvalidateRect(h, nullptr, FALSE);
}

// ---- Behaviour -------------------------------------------------------------------------------------
bool IsRadioButton(HWND h) {
  // The class is checked first because the low style bits mean something else in windows of other
  // classes.
  if (!ctl::IsClass(h, "Button")) return false;
  return IsRadioType(TypeOf(h));
}

// Unchecks the other auto radio buttons of h's group (siblings from the WS_GROUP leader up
// to the next WS_GROUP).
void UncheckGroupOthers(HWND h) {
  HWND parent = GetParent(h);
  if (!parent) return;
  // Walks back from h to the nearest sibling with WS_GROUP, h itself included, or to the first
  // sibling when none has it.
  HWND leader = h;
  while (!(GetWindowLongA(leader, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(leader, GW_HWNDPREV);
    if (!prev) break;
    leader = prev;
  }
  for (HWND c = leader; c; c = GetWindow(c, GW_HWNDNEXT)) {
    // The leader carries WS_GROUP itself, so it is exempt from the test; otherwise the loop would
    // end before its first button. For siblings A(group), B, C, D(group) and h = C, A and B are
    // unchecked and the loop stops at D.
    if (c != leader && (GetWindowLongA(c, GWL_STYLE) & WS_GROUP)) break;
    if (c != h && IsRadioButton(c) && TypeOf(c) == BS_AUTORADIOBUTTON)
      SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Common path for clicks, keys and BM_SETCHECK. It ignores types that have no check and sends no
// notification; callers that act for the user send BN_CLICKED themselves. The value is brought
// into range first: indeterminate becomes checked unless the type has three states, and anything
// above it becomes checked too. The tab stop is updated even when the check is unchanged.
void SetCheck(HWND h, ButtonState* st, UINT check) {
  UINT type = TypeOf(h);
  if (!IsCheckType(type) && !IsRadioType(type)) return;
  if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (IsRadioType(type)) {
    // A checked radio button is the tab stop of its group.
    LONG s = GetWindowLongA(h, GWL_STYLE);
    if (check) SetWindowLongA(h, GWL_STYLE, s | WS_TABSTOP);
    else SetWindowLongA(h, GWL_STYLE, s & ~WS_TABSTOP);
  }
  if (st->check != check) {
    st->check = check;
    InvalidateRect(h, nullptr, FALSE);
  }
}

// The effect of a completed click: auto styles change their check, then BN_CLICKED.
void Click(HWND h, ButtonState* st) {
  UINT type = TypeOf(h);
  switch (type) {
    case BS_AUTOCHECKBOX: SetCheck(h, st, st->check ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked 0, checked 1, indeterminate 2, then (2 + 1) % 3 = 0 again.
    case BS_AUTO3STATE: SetCheck(h, st, (st->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      // The button is checked before its siblings are cleared and the parent hears of it last, so
      // a BN_CLICKED handler already finds the group in its final state.
      SetCheck(h, st, BST_CHECKED);
      UncheckGroupOthers(h);
      break;
    default: break;
  }
  ctl::Notify(h, BN_CLICKED);
}

// Returns early when nothing changes, so repeated mouse moves inside the button cause no redraw
// and the release paths can call it freely.
void SetPushed(HWND h, ButtonState* st, bool pushed) {
  if (st->pushed == pushed) return;
  st->pushed = pushed;
  RedrawButton(h, st, ODA_SELECT);
}

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ButtonState* st = g_buttons.Get(h);
  // Messages sent before WM_NCCREATE find no state and get default handling. WM_NCCREATE itself
  // also goes on to DefWindowProcA, whose result lets the creation continue.
  if (!st) {
    if (msg == WM_NCCREATE) st = g_buttons.Create(h);
    return DefWindowProcA(h, msg, wp, lp);
  }
  switch (msg) {
    case WM_NCDESTROY:
      g_buttons.Remove(h);
      return DefWindowProcA(h, msg, wp, lp);
    case WM_CREATE:
      if (IsRadioType(TypeOf(h))) {
        // Unchecked radio buttons are not tab stops until checked (the group leader stays).
      }
      return 0;
    // Reports the background as erased so that the system does not clear it first, which would
    // flicker before PaintButton draws over it.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return ctl::PaintMessage(h, msg, wp, [&](HDC dc) { PaintButton(h, dc, st); });
    case WM_NCHITTEST:
      // A group box frames other controls: clicks inside it belong to them.
      if (TypeOf(h) == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(h, msg, wp, lp);
    // Tells the dialog manager how to treat the button: which one is the default, which can become
    // it, and which are radio buttons for the arrow keys.
    case WM_GETDLGCODE: {
      UINT type = TypeOf(h);
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_PUSHBOX) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_SETFONT:
      st->font = (HFONT)wp;
      if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return (LRESULT)st->font;
    case WM_SETTEXT: {
      // The default handler stores the text that painting later reads back with GetWindowTextA, so
      // it must run before the repaint.
      LRESULT r = DefWindowProcA(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_SETFOCUS:
      st->focus = true;
      RedrawButton(h, st, ODA_FOCUS);
      if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) ctl::Notify(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Losing the focus cancels a press in progress without a click. With spaceDown cleared, a
      // later release of the space bar does nothing here.
      st->focus = false;
      st->spaceDown = false;
      if (st->mouseDown && GetCapture() == h) ReleaseCapture();
      st->mouseDown = false;
      SetPushed(h, st, false);
      RedrawButton(h, st, ODA_FOCUS);
      if (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY) ctl::Notify(h, BN_KILLFOCUS);
      return 0;
    // The second press of a quick pair arrives as this message instead of WM_LBUTTONDOWN. Types
    // that report double clicks notify and stop, so the release that follows finds mouseDown false
    // and does not click. Plain push buttons and check boxes fall through, so each of two fast
    // clicks counts.
    case WM_LBUTTONDBLCLK: {
      UINT type = TypeOf(h);
      if (type == BS_GROUPBOX) return 0;
      if (IsRadioType(type) || type == BS_OWNERDRAW || (GetWindowLongA(h, GWL_STYLE) & BS_NOTIFY)) {
        ctl::Notify(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    }
    case WM_LBUTTONDOWN:
      if (TypeOf(h) == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      SetCapture(h);
      st->mouseDown = true;
      SetPushed(h, st, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging out of the button raises it and dragging back presses it again; capture keeps
      // these moves coming while the mouse is outside.
      if (st->mouseDown && GetCapture() == h) {
        RECT rc;
        GetClientRect(h, &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        SetPushed(h, st, PtInRect(&rc, pt) != 0);
      }
      return 0;
    case WM_LBUTTONUP:
      if (st->mouseDown) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this procedure;
        // that handler then has nothing to cancel. The pushed state is saved first because
        // SetPushed resets it, and Click comes last because the parent may react to BN_CLICKED by
        // destroying the button.
        st->mouseDown = false;
        bool wasPushed = st->pushed;
        SetPushed(h, st, false);
        if (GetCapture() == h) ReleaseCapture();
        RECT rc;
        GetClientRect(h, &rc);
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        if (wasPushed && PtInRect(&rc, pt)) Click(h, st);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, or it was released early: the press is dropped without a
      // click.
      if (st->mouseDown && (HWND)lp != h) {
        st->mouseDown = false;
        SetPushed(h, st, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && TypeOf(h) != BS_GROUPBOX) {
        // This bit is set when the key was already down, so auto-repeat does not start a new
        // press.
        if (!(lp & 0x40000000)) {
          st->spaceDown = true;
          SetPushed(h, st, true);
        }
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_KEYUP:
      if (wp == VK_SPACE && st->spaceDown) {
        st->spaceDown = false;
        bool wasPushed = st->pushed;
        SetPushed(h, st, false);
        if (wasPushed) Click(h, st);
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_CHAR: {
      // '+' / '=' check and '-' unchecks a check box, as the platform does.
      UINT type = TypeOf(h);
      if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE) {
        if (wp == '+' || wp == '=') {
          // A key that matches the current check is swallowed without a notification. An
          // indeterminate box counts as different from both, so '+' checks it and '-' unchecks it,
          // each with BN_CLICKED.
          if (st->check != BST_CHECKED) {
            SetCheck(h, st, BST_CHECKED);
            ctl::Notify(h, BN_CLICKED);
          }
          return 0;
        }
        if (wp == '-') {
          if (st->check != BST_UNCHECKED) {
            SetCheck(h, st, BST_UNCHECKED);
            ctl::Notify(h, BN_CLICKED);
          }
          return 0;
        }
      }
      return DefWindowProcA(h, msg, wp, lp);
    }
    case BM_GETCHECK: {
      UINT type = TypeOf(h);
      return (IsCheckType(type) || IsRadioType(type)) ? st->check : 0;
    }
    case BM_SETCHECK: SetCheck(h, st, (UINT)wp); return 0;
    // The check sits in the low bits and the flags are added to it: checked 1, pushed 4 and
    // focused 8 give 13.
    case BM_GETSTATE: {
      UINT type = TypeOf(h);
      LRESULT r = (IsCheckType(type) || IsRadioType(type)) ? st->check : 0;
      if (st->pushed) r |= BST_PUSHED;
      if (st->focus) r |= BST_FOCUS;
      return r;
    }
    case BM_SETSTATE: SetPushed(h, st, wp != 0); return 0;
    case BM_SETSTYLE: {
      LONG s = GetWindowLongA(h, GWL_STYLE);
      // Replaces just the low 16 bits, where the button styles are, and keeps the general window
      // styles above them: 0x50010000 with wp = 1 becomes 0x50010001.
      s = (s & ~(LONG)0xFFFF) | (LONG)(wp & 0xFFFF);
      SetWindowLongA(h, GWL_STYLE, s);
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK: {
      if (!IsWindowEnabled(h)) return 0;
      // As a press and release of the mouse on the button.
      SetPushed(h, st, true);
      SetPushed(h, st, false);
      Click(h, st);
      return 0;
    }
    case BM_GETIMAGE: {
      DWORD style = (DWORD)GetWindowLongA(h, GWL_STYLE);
      if (wp == IMAGE_BITMAP && (style & BS_BITMAP)) return (LRESULT)st->image;
      if (wp == IMAGE_ICON && (style & BS_ICON)) return (LRESULT)st->image;
      return 0;
    }
    case BM_SETIMAGE: {
      if (wp != IMAGE_BITMAP && wp != IMAGE_ICON) return 0;
      // The previous handle goes back to the caller, who remains responsible for freeing it.
      HANDLE old = st->image;
      st->image = (HANDLE)lp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}

}  // namespace

void CtlRegisterButton() {
  WNDCLASSA wc{};
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive at all. The redraw styles repaint the whole
  // button on resizing, since centred labels and frames move with the size, and CS_GLOBALCLASS
  // lets other modules in the process create the class by name.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = ButtonProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "Button";
  RegisterClassA(&wc);
}
