// Input: the raw input queue the backend fills, its translation into mouse and keyboard
// messages at retrieval (hit testing, capture, double clicks, non-client forms, hooks,
// WM_MOUSEACTIVATE and WM_SETCURSOR), focus and activation, capture, mouse tracking (leave
// and hover), key state, the keyboard layout (US) and key names, and the modal move/size loop.
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/gbk.h"
#include "platform/win/modalowner.h"
#include "platform/win/wm_internal.h"

// The Inject functions run when an event is reported: they update the pointer position and the
// physical key table at once and queue a RawInput. ProcessInput runs when a message loop asks for
// input: it has TranslateRaw choose the window and build the message, brings g_keys up to that
// event, calls the hooks and may activate a window before it hands the message out. Because the
// target is chosen that late, a focus, capture or activation change made while one message is
// handled already steers the next queued event. Messages sent on the way can destroy windows or
// re-enter these functions, so much of the code changes its state first and looks handles up again
// afterwards.
#define ERROR_INVALID_WINDOW_HANDLE 1400L

using namespace win;

namespace win {
// Kept as handles, not Wnd pointers, so that FromHandle can tell when the window has been
// destroyed meanwhile. GetFocus, GetActiveWindow and GetCapture answer null for such a stale
// handle.
HWND g_focus = nullptr, g_active = nullptr, g_capture = nullptr;
}

namespace {

// Events in the order of arrival, not yet tied to a window. ProcessInput may take one from the
// middle when a filter skips those before it.
std::deque<RawInput> g_input;
// The texts of the WM_UNICODETEXT messages retrieved last.
std::deque<std::shared_ptr<const std::string>> g_retrievedTexts;
// Key presses are numbered; the last one retrieved, and the last one whose message was
// translated.
unsigned g_keySerials = 0;
// The letters the latest key presses type, newest last, each until text claims it: the
// desktop may report a key's letter after the key's release, or after the next key (an input
// method that answered late).
struct PressedLetter {
  // Matches RawInput::keySerial of the press. InjectKey counts up before use, so 0 stays free to
  // mean text tied to no press.
  unsigned serial;
  BYTE ch;
  // Tick of the press; InjectText passes over presses more than 3000 ms old.
  DWORD time;
  bool chord;  // pressed with Alt held: the desktop may type nothing for it
};
// InjectKey keeps at most 16 and drops the oldest. A mouse button event and ReleaseAllKeys empty
// the list.
std::deque<PressedLetter> g_pressedLetters;
// The latest presses whose messages were translated.
std::deque<unsigned> g_translatedKeys;
// 0 until the first key press has been retrieved; RetrievedKeyTypesText then falls back to asking
// the backend.
unsigned g_retrievedKeySerial = 0;
bool g_retrievedKeyTypesText = false;
// Set at injection, so it can be ahead of the mouse messages still queued. Key messages carry the
// pointer position of their retrieval, mouse messages that of their own event.
POINT g_cursor{0, 0};
// Changed by the Inject functions the moment an event is reported. GetAsyncKeyState and the key
// flags stored with new mouse events read it.
BYTE g_async[256];     // physical state now (bit 0x80 down, 0x01 toggled)
// Follows g_async with a delay: ProcessInput applies each button or key event as it takes it from
// the queue, so GetKeyState answers for the message being handled, not for keys pressed since.
BYTE g_keys[256];      // state as of the last retrieved message
bool g_appActive = false;

// The last retrieved press that can become the first half of a double click. ProcessInput writes
// it only when the event is removed, so peeking at a press and then getting it gives the same
// answer both times.
struct ClickInfo {
  HWND hwnd = nullptr;
  UINT msg = 0;  // button-down message (client or non-client form)
  DWORD time = 0;
  POINT pt{0, 0};
  bool valid = false;
};
ClickInfo g_lastClick;

// The single tracking request of the program; a request for another window, or for the other area
// of the same window, replaces it. Leave and hover are each reported once and must then be asked
// for again.
struct Tracking {
  HWND hwnd = nullptr;
  DWORD flags = 0;  // TME_LEAVE / TME_HOVER / TME_NONCLIENT
  DWORD hoverTime = 400;
  ULONGLONG hoverStart = 0;
  POINT hoverPt{0, 0};
};
Tracking g_track;

// The 4 stands as the answer if the system parameter call leaves the value alone.
int HoverW() {
  UINT v = 4;
  SystemParametersInfoA(SPI_GETMOUSEHOVERWIDTH, 0, &v, 0);
  return (int)v;
}
int HoverH() {
  UINT v = 4;
  SystemParametersInfoA(SPI_GETMOUSEHOVERHEIGHT, 0, &v, 0);
  return (int)v;
}

UINT ButtonVk(int b) {
  switch (b) {
    case kButtonLeft: return VK_LBUTTON;
    case kButtonRight: return VK_RBUTTON;
    case kButtonMiddle: return VK_MBUTTON;
    case kButtonX1: return VK_XBUTTON1;
    case kButtonX2: return VK_XBUTTON2;
  }
  return 0;
}

// Works on either key table: with g_async it gives the flags at the time of the event, with g_keys
// those at the last retrieved message.
UINT FlagsFrom(const BYTE* k) {
  UINT f = 0;
  if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (k[VK_XBUTTON1] & 0x80) f |= MK_XBUTTON1;
  if (k[VK_XBUTTON2] & 0x80) f |= MK_XBUTTON2;
  if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

// Generic key (VK_SHIFT...) of a side-specific one.
UINT GenericVk(UINT vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
  }
  return vk;
}
// Turns a generic modifier into its left or right key. For example VK_CONTROL with the extended
// flag gives VK_RCONTROL and without it VK_LCONTROL; other codes come back unchanged.
UINT SideVk(UINT vk, bool extended) {
  switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;  // the right shift is told apart by its scan code only
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
  }
  return vk;
}

// The toggle bit flips only on the change from up to down, so auto-repeat does not switch Caps
// Lock back and forth. Starting at 0x00, a press gives 0x81, a repeat leaves 0x81, the release
// gives 0x01 and the next press 0x80.
void SetKey(BYTE* k, UINT vk, bool down) {
  if (vk > 255) return;
  if (down) {
    if (!(k[vk] & 0x80)) k[vk] ^= 0x01;
    k[vk] |= 0x80;
  } else {
    k[vk] &= (BYTE)~0x80;
  }
}

// Records a modifier under its side code and its generic code together. A caller may pass either
// form: a side code is used as it is, a generic one gets its side from the extended flag.
void SetKeyWithSides(BYTE* k, UINT vk, bool extended, bool down) {
  UINT g = GenericVk(vk);
  UINT side = vk != g ? vk : SideVk(vk, extended);
  SetKey(k, side, down);
  if (g != side) {
    // The generic key is down while either side is.
    bool any = down;
    // Letting one side go must not release the generic key while the other side is held. With both
    // Ctrl keys down, releasing the right one clears VK_RCONTROL, but VK_CONTROL stays down
    // because VK_LCONTROL still has bit 0x80.
    if (!down) {
      if (g == VK_SHIFT) any = (k[VK_LSHIFT] | k[VK_RSHIFT]) & 0x80;
      if (g == VK_CONTROL) any = (k[VK_LCONTROL] | k[VK_RCONTROL]) & 0x80;
      if (g == VK_MENU) any = (k[VK_LMENU] | k[VK_RMENU]) & 0x80;
    }
    SetKey(k, g, any);
  }
}

// The window's outer rectangle cut by its window region, if it has one. Both start at the window's
// own corner and are shifted together at the end, so `at` decides the coordinates: the screen
// origin in ContainsScreen, the position within the parent in the child searches.
gdi::Region ShapeAt(const Wnd* c, POINT at) {
  gdi::Region r(RECT{0, 0, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top});
  if (c->windowRgn) r.IntersectWith(*c->windowRgn);
  r.Offset(at.x, at.y);
  return r;
}

bool ContainsScreen(const Wnd* w, POINT p) {
  POINT o = WindowOrigin(w);
  return ShapeAt(w, o).Contains(p.x, p.y);
}

// The deepest enabled, visible child of w under p (screen) that does not answer HTTRANSPARENT.
Wnd* DeepHit(Wnd* w, POINT p, UINT* hit) {
  // Children count only inside the parent's client area, so a part of a child that sticks out over
  // the frame cannot be hit.
  POINT co = ClientOrigin(w);
  RECT cr{co.x, co.y, co.x + w->client.right - w->client.left, co.y + w->client.bottom - w->client.top};
  if (!PtInRect(&cr, p)) return nullptr;
  for (Wnd* c : std::vector<Wnd*>(w->children)) {
    if (!(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
    if (!ContainsScreen(c, p)) continue;
    if (c->exStyle & WS_EX_TRANSPARENT) continue;
    // The handle is taken before any message goes out, because a WM_NCHITTEST handler may destroy
    // the child; FromHandle then tells whether c can still be used.
    HWND ch = c->hwnd;
    if (Wnd* d = DeepHit(c, p, hit)) return d;
    if (!FromHandle(ch)) continue;
    LRESULT ht = SendMessageA(ch, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    if (!FromHandle(ch)) continue;
    // HTTRANSPARENT is -1, so the low word has to be read as a signed value to compare equal. The
    // search then goes on with the siblings behind this child.
    if ((short)ht == HTTRANSPARENT) continue;
    *hit = (UINT)(short)ht;
    return c;
  }
  return nullptr;
}

bool SameOrChild(HWND parent, HWND h) { return parent == h || IsChild(parent, h); }

void PostLeave(HWND h, bool nc) { PostMessageA(h, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0); }

// Mouse moved (retrieved): leave detection and hover restart.
void TrackMove(HWND under, UINT hit, POINT screen) {
  // Called for moves that are taken from the queue, with the window really under the pointer
  // rather than the capture window.
  if (!g_track.hwnd || !g_track.flags) return;
  if (!FromHandle(g_track.hwnd)) {
    g_track = Tracking{};
    return;
  }
  bool nc = (g_track.flags & TME_NONCLIENT) != 0;
  // Only the tracked window itself counts: moving onto one of its children is a leave, and so is
  // crossing between its client area and its frame.
  bool inside = under == g_track.hwnd && (nc ? hit != HTCLIENT : hit == HTCLIENT);
  if (!inside) {
    // Leaving ends the whole request, a pending hover included, even when only TME_HOVER was asked
    // for; in that case nothing is posted.
    if (g_track.flags & TME_LEAVE) PostLeave(g_track.hwnd, nc);
    g_track.flags = 0;
    g_track.hwnd = nullptr;
    return;
  }
  // Small movements do not restart the hover time. With a hover width of 4, a move of 2 pixels
  // from the hover point keeps the clock running and one of 3 restarts it from the new point.
  if ((g_track.flags & TME_HOVER) &&
      (std::abs(screen.x - g_track.hoverPt.x) > HoverW() / 2 || std::abs(screen.y - g_track.hoverPt.y) > HoverH() / 2)) {
    g_track.hoverPt = screen;
    g_track.hoverStart = Now();
  }
}

// Translation of one raw event. Returns false when the event produces no message (drop it).
struct Translated {
  MSG msg{};
  Wnd* target = nullptr;
  HWND under = nullptr;  // window under the pointer (capture aside)
  // HTCLIENT while the mouse is captured, whatever lies under the pointer; underHit keeps the real
  // answer for WM_SETCURSOR and leave detection.
  UINT hit = HTNOWHERE;
  UINT underHit = HTNOWHERE;
  bool click = false;    // button down
  bool dblclk = false;
  // Set for a button press on a disabled window. TranslateRaw then returns true with msg left
  // empty, so ProcessInput must test this flag before it looks at msg.
  bool disabledClick = false;
};

// Relies on the order of the message numbers: down, up and double click follow one another, and
// the non-client block has the same layout as the client one. A left press is 0x201; its
// non-client form is 0x201 - 0x200 + 0xA0 = 0xA1. Both X buttons share one message and are told
// apart in wParam.
UINT ButtonMessage(int button, bool down, bool dbl, bool nc) {
  UINT base;
  switch (button) {
    case kButtonLeft: base = WM_LBUTTONDOWN; break;
    case kButtonRight: base = WM_RBUTTONDOWN; break;
    case kButtonMiddle: base = WM_MBUTTONDOWN; break;
    default: base = WM_XBUTTONDOWN; break;
  }
  UINT m = down ? (dbl ? base + 2 : base) : base + 1;
  if (nc) m = m - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
  return m;
}

// Changes neither the queue nor the key tables or g_lastClick, because an event that is only
// peeked at or does not pass the filter stays queued and is translated again later. Hit testing
// does send WM_NCHITTEST to windows, though.
bool TranslateRaw(const RawInput& in, Translated& t) {
  if (in.kind == RawInput::Key || in.kind == RawInput::Char || in.kind == RawInput::Text) {
    Wnd* target = FromHandle(g_focus);
    // With nothing focused the active window gets the keys, and then as system key messages. With
    // neither window the event is dropped.
    bool noFocus = !target;
    if (!target) target = FromHandle(g_active);
    if (!target) return false;
    t.target = target;
    UINT vk = GenericVk(in.vk);
    if (in.kind == RawInput::Char) {
      t.msg = MSG{target->hwnd, WM_CHAR, in.ch, 1, in.time, g_cursor};
      return true;
    }
    if (in.kind == RawInput::Text) {
      t.msg = MSG{target->hwnd, WM_UNICODETEXT, 0, (LPARAM)in.text.get(), in.time, g_cursor};
      return true;
    }
    // Ctrl as it was at the key, not when the program comes to it: Alt with Ctrl is no system key.
    const bool ctrl = in.ctrlDown;
    bool sys = (in.altDown && !ctrl) || vk == VK_F10 || noFocus;
    // Needed above all for the release of Alt: InjectKey notes altDown after applying the key, so
    // it is already false then and the release would otherwise become WM_KEYUP.
    if (vk == VK_MENU) sys = true;
    UINT m = in.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // Bits 0-15 hold the repeat count, 16-23 the scan code, 24 the extended flag, 29 Alt, 30 the
    // previous state and 31 the release. Pressing A (scan code 0x1E) gives 0x001E0001, and
    // releasing it gives 0xC01E0001, since a release sets both bit 30 and bit 31.
    LPARAM lp = 1 | ((LPARAM)(in.scan & 0xFF) << 16) | (in.extended ? (1 << 24) : 0);
    if (in.altDown && !ctrl) lp |= 1 << 29;
    if (in.prevDown || !in.down) lp |= 1 << 30;
    if (!in.down) lp |= (LPARAM)1u << 31;
    t.msg = MSG{target->hwnd, m, vk, (LPARAM)(DWORD)lp, in.time, g_cursor};
    return true;
  }
  // Mouse.
  UINT hit = HTNOWHERE;
  // Done even while the mouse is captured, because leave detection needs the window really under
  // the pointer.
  Wnd* under = WindowAtPoint(in.pt, &hit);
  t.under = under ? under->hwnd : nullptr;
  t.underHit = hit;
  Wnd* target = under;
  bool nc = hit != HTCLIENT;
  Wnd* cap = FromHandle(g_capture);
  // The capture window gets the event as a client message wherever the pointer is, so its client
  // coordinates may be negative or beyond its size.
  if (cap) {
    target = cap;
    nc = false;
    hit = HTCLIENT;
  }
  // The wheel follows the keyboard: the focus window first, then the active one, and only then the
  // window chosen by the pointer or the capture. lParam stays in screen coordinates, and the
  // signed delta fills the high word of wParam: -120 is stored as 0xFF88.
  if (in.kind == RawInput::Wheel) {
    Wnd* f = FromHandle(g_focus);
    if (!f) f = FromHandle(g_active);
    if (!f) f = target;
    if (!f || (f->style & WS_DISABLED)) return false;
    WPARAM wp = MAKEWPARAM(in.keyFlags, (WORD)(short)in.delta);
    t.target = f;
    t.msg = MSG{f->hwnd, in.horizontal ? (UINT)WM_MOUSEHWHEEL : (UINT)WM_MOUSEWHEEL, wp, MAKELPARAM(in.pt.x, in.pt.y),
                in.time, in.pt};
    return true;
  }
  if (!target) return false;
  t.target = target;
  t.hit = hit;
  // Of the events for a disabled window only the button press goes on, so that ProcessInput can
  // beep and bring a modal popup forward. Moves and releases return false and are dropped there.
  if ((target->style & WS_DISABLED) || !IsWindowEnabled(target->hwnd)) {
    if (in.kind == RawInput::MouseButton && in.down) t.disabledClick = true;
    return !t.disabledClick ? false : true;
  }
  UINT m;
  if (in.kind == RawInput::MouseMove) {
    m = nc ? WM_NCMOUSEMOVE : WM_MOUSEMOVE;
  } else {
    bool dbl = false;
    if (in.down) {
      t.click = true;
      UINT downMsg = ButtonMessage(in.button, true, false, nc);
      // On the frame a double click does not depend on the class style; in the client area the
      // class must have CS_DBLCLKS.
      bool classOk = nc || (target->cls->style & CS_DBLCLKS);
      if (classOk && g_lastClick.valid && g_lastClick.hwnd == target->hwnd && g_lastClick.msg == downMsg &&
          in.time - g_lastClick.time <= GetDoubleClickTime() &&
          std::abs(in.pt.x - g_lastClick.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
          std::abs(in.pt.y - g_lastClick.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        dbl = true;
      t.dblclk = dbl;
    }
    m = ButtonMessage(in.button, in.down, dbl, nc);
  }
  WPARAM wp;
  LPARAM lp;
  // Non-client messages carry the hit-test code in wParam and screen coordinates in lParam. Client
  // messages carry the key flags stored with the event and coordinates relative to the target's
  // client area.
  if (nc) {
    wp = hit;
    lp = MAKELPARAM(in.pt.x, in.pt.y);
  } else {
    POINT c = in.pt;
    POINT o = ClientOrigin(target);
    c.x -= o.x;
    c.y -= o.y;
    wp = in.keyFlags;
    if (in.kind == RawInput::MouseButton && in.button >= kButtonX1)
      wp = MAKEWPARAM(in.keyFlags, in.button == kButtonX1 ? XBUTTON1 : XBUTTON2);
    lp = MAKELPARAM(c.x, c.y);
  }
  if (nc && in.kind == RawInput::MouseButton && in.button >= kButtonX1)
    wp = MAKEWPARAM(hit, in.button == kButtonX1 ? XBUTTON1 : XBUTTON2);
  t.msg = MSG{target->hwnd, m, wp, lp, in.time, in.pt};
  return true;
}

bool Matches(const MSG& m, HWND filter, UINT minMsg, UINT maxMsg) {
  // A range of 0 to 0 means no limit on the message number.
  if (minMsg || maxMsg) {
    if (m.message < minMsg || m.message > maxMsg) return false;
  }
  // The filter -1 asks for messages that belong to no window. Input translated here has a target
  // window, so none of it matches.
  if (filter == (HWND)-1) return false;
  if (!filter) return true;
  return m.hwnd == filter || IsChild(filter, m.hwnd);
}

}  // namespace

// ---- Queue of raw input -------------------------------------------------------------------------------------
namespace win {

void PushInput(const RawInput& in) {
  // Only a move directly behind another move is replaced. Moves to (10,10) and (20,20) followed by
  // a click leave one move to (20,20) and then the click, while a move queued after the click
  // remains separate, so the order of moves and clicks is kept.
  if (in.kind == RawInput::MouseMove && !g_input.empty() && g_input.back().kind == RawInput::MouseMove) {
    g_input.back() = in;  // moves coalesce
    return;
  }
  // A click ends what the presses before it may still type.
  if (in.kind == RawInput::MouseButton) g_pressedLetters.clear();
  g_input.push_back(in);
}

// Marks the key press retrieved last as translated. ProcessInput passes a character tied to a
// press only if the press's serial is in this list, so this has to happen before that character is
// retrieved. The list holds the last 32 presses.
void NoteKeyTranslated() {
  g_translatedKeys.push_back(g_retrievedKeySerial);
  if (g_translatedKeys.size() > 32) g_translatedKeys.pop_front();
}

bool HasPendingInput() { return !g_input.empty(); }

// Uses the answer stored with the press when it was injected, so a later change in the backend
// does not affect a key already on its way.
bool RetrievedKeyTypesText() {
  return g_retrievedKeySerial != 0 ? g_retrievedKeyTypesText : Backend() && Backend()->TypesText();
}

// Searches the top-level windows from the front. An enabled window is searched for its deepest
// child first; a disabled one answers for itself, so that a click on it can be treated as a
// disabled click. Invisible windows, those that are both layered and transparent, and those
// answering HTTRANSPARENT let the search go on behind them.
Wnd* WindowAtPoint(POINT p, UINT* hitOut) {
  UINT hit = HTNOWHERE;
  Wnd* d = Desktop();
  for (Wnd* top : std::vector<Wnd*>(d->children)) {
    if (!(top->style & WS_VISIBLE)) continue;
    if (!ContainsScreen(top, p)) continue;
    if ((top->exStyle & WS_EX_LAYERED) && (top->exStyle & WS_EX_TRANSPARENT)) continue;
    HWND th = top->hwnd;
    if (!(top->style & WS_DISABLED))
      if (Wnd* c = DeepHit(top, p, &hit)) {
        if (hitOut) *hitOut = hit;
        return c;
      }
    if (!FromHandle(th)) continue;
    LRESULT ht = SendMessageA(th, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    if (!FromHandle(th) || (short)ht == HTTRANSPARENT) continue;
    if (hitOut) *hitOut = (UINT)(short)ht;
    return top;
  }
  if (hitOut) *hitOut = HTNOWHERE;
  return nullptr;
}

UINT MouseKeyFlags() { return FlagsFrom(g_keys); }

// Walks the queue until one event yields a message that passes the filter. Events that are dropped
// or swallowed are erased and the loop goes on at the same index; events that do not match stay
// and are stepped over. Returns false when nothing fits.
bool ProcessInput(MSG* out, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  for (size_t i = 0; i < g_input.size();) {
    RawInput in = g_input[i];
    Translated t;
    if (!TranslateRaw(in, t)) {
      // Nothing takes it (no window there, disabled window): the event still happened.
      if (in.kind == RawInput::MouseButton) SetKey(g_keys, ButtonVk(in.button), in.down);
      if (in.kind == RawInput::Key) SetKeyWithSides(g_keys, in.vk, in.extended, in.down);
      // A move to a place without a window, or over a disabled one, gives no message but must
      // still end the tracking of the window the pointer left.
      if (in.kind == RawInput::MouseMove) TrackMove(t.under, t.underHit, in.pt);
      g_input.erase(g_input.begin() + (ptrdiff_t)i);
      continue;
    }
    // The event is erased before the popup is activated, because activation sends messages and a
    // handler that retrieves input must not find this click again.
    if (t.disabledClick) {
      g_input.erase(g_input.begin() + (ptrdiff_t)i);
      SetKey(g_keys, ButtonVk(in.button), in.down);
      // A click on a window disabled by a modal popup brings that popup forward (the one the
      // user answers, when that popup is itself held by a box of its own).
      Wnd* top = TopLevelOf(t.target);
      if (top) {
        Wnd* pw = FromHandle(AfxGetModalOwner(top->hwnd));
        if (pw && pw != top && !(pw->style & WS_DISABLED)) ActivateWindow(pw, WA_CLICKACTIVE, true);
      }
      MessageBeep(0);
      continue;
    }
    if (!Matches(t.msg, filter, minMsg, maxMsg)) {
      // Input stays in order: a message of another kind further on may still match.
      i++;
      continue;
    }
    // Peeking leaves the event queued and changes neither the key state nor the click record. The
    // hook is told HC_NOREMOVE, and its answer is ignored.
    if (!remove) {
      *out = t.msg;
      // The client and non-client mouse messages form two separate number blocks with the keyboard
      // messages between them, hence the second condition.
      if (HasHooks(WH_MOUSE) && t.msg.message >= WM_NCMOUSEMOVE && t.msg.message <= WM_MOUSELAST &&
          (t.msg.message <= WM_NCXBUTTONDBLCLK || t.msg.message >= WM_MOUSEFIRST)) {
        MOUSEHOOKSTRUCTEX mh{};
        mh.pt = t.msg.pt;
        mh.hwnd = t.msg.hwnd;
        mh.wHitTestCode = t.hit;
        CallHooks(WH_MOUSE, HC_NOREMOVE, t.msg.message, (LPARAM)&mh);
      }
      return true;
    }
    // Taken out before any hook or window is called: a handler that runs a loop of its own then
    // gets the events behind this one, not this one again.
    g_input.erase(g_input.begin() + (ptrdiff_t)i);
    MSG m = t.msg;
    HWND h = m.hwnd;
    if (in.kind == RawInput::Key || in.kind == RawInput::Char || in.kind == RawInput::Text) {
      // The message points to the text: it stays alive while the last few are handled.
      if (in.kind == RawInput::Text) {
        g_retrievedTexts.push_back(in.text);
        if (g_retrievedTexts.size() > 8) g_retrievedTexts.pop_front();
      }
      if (in.kind == RawInput::Key) SetKeyWithSides(g_keys, in.vk, in.extended, in.down);
      if (in.kind == RawInput::Key && in.down) {
        g_retrievedKeySerial = in.keySerial;
        g_retrievedKeyTypesText = in.typesText;
      }
      // The character of a key that nobody translated (a menu took the key) is not typed.
      if (in.kind == RawInput::Char && in.keySerial != 0 &&
          std::find(g_translatedKeys.begin(), g_translatedKeys.end(), in.keySerial) == g_translatedKeys.end())
        continue;
      // A hook that answers nonzero swallows the key, but g_keys already shows it, so GetKeyState
      // stays right for the keys that follow.
      if (HasHooks(WH_KEYBOARD) && in.kind == RawInput::Key &&
          CallHooks(WH_KEYBOARD, HC_ACTION, m.wParam, m.lParam))
        continue;
      if (!FromHandle(h)) continue;
      *out = m;
      return true;
    }
    // Mouse.
    if (in.kind == RawInput::MouseButton) SetKey(g_keys, ButtonVk(in.button), in.down);
    if (t.click) {
      // A double click uses up the record, so a third quick press is an ordinary one: down, double
      // click, down. Otherwise the press is stored in its plain down form, which is what
      // TranslateRaw compares the next one with.
      if (t.dblclk)
        g_lastClick.valid = false;
      else
        g_lastClick = ClickInfo{h, ButtonMessage(in.button, true, false, m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCXBUTTONDBLCLK),
                                in.time, in.pt, true};
    }
    if (HasHooks(WH_MOUSE) && in.kind != RawInput::Wheel) {
      MOUSEHOOKSTRUCTEX mh{};
      mh.pt = m.pt;
      mh.hwnd = h;
      mh.wHitTestCode = t.hit;
      if (CallHooks(WH_MOUSE, HC_ACTION, m.message, (LPARAM)&mh)) continue;
    }
    // The wheel has no hit-test code of its own here; the hook gets HTCLIENT and finds the delta
    // in the high word of mouseData.
    if (HasHooks(WH_MOUSE) && in.kind == RawInput::Wheel) {
      MOUSEHOOKSTRUCTEX mh{};
      mh.pt = m.pt;
      mh.hwnd = h;
      mh.wHitTestCode = HTCLIENT;
      mh.mouseData = (DWORD)(in.delta << 16);
      if (CallHooks(WH_MOUSE, HC_ACTION, m.message, (LPARAM)&mh)) continue;
    }
    if (!FromHandle(h)) continue;
    if (in.kind == RawInput::MouseMove) TrackMove(t.under, t.underHit, in.pt);
    // Clicks into an inactive top-level ask the window whether to activate.
    if (t.click && !g_capture) {
      Wnd* target = FromHandle(h);
      Wnd* top = TopLevelOf(target);
      if (top && top->hwnd != g_active) {
        UINT hitMsg = m.message;
        LRESULT r = SendMessageA(h, WM_MOUSEACTIVATE, (WPARAM)top->hwnd, MAKELPARAM(t.hit, hitMsg));
        if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && FromHandle(top->hwnd) &&
            !(top->exStyle & WS_EX_NOACTIVATE))
          ActivateWindow(top, WA_CLICKACTIVE, true);
        // The two "eat" answers drop the click after the activation question is settled. With
        // MA_NOACTIVATE the click is still delivered, but its window stays inactive.
        if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT) continue;
      }
      if (!FromHandle(h)) continue;
    }
    // WM_SETCURSOR expects the client form of the mouse message, so 0xA1 becomes 0x201 again. It
    // goes to the window under the pointer, and not at all during capture, when the capturing
    // window keeps charge of the cursor.
    if (!g_capture && in.kind != RawInput::Wheel && t.under) {
      UINT mouseMsg = m.message;
      if (mouseMsg >= WM_NCMOUSEMOVE && mouseMsg <= WM_NCXBUTTONDBLCLK) mouseMsg = mouseMsg - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
      SendMessageA(t.under, WM_SETCURSOR, (WPARAM)t.under, MAKELPARAM(t.underHit, mouseMsg));
    }
    // The WM_SETCURSOR handler may have destroyed the target, and a message for a window that is
    // gone must not be handed out.
    if (!FromHandle(h)) continue;
    *out = m;
    return true;
  }
  return false;
}

void UpdateKeyStateFromMessage(const MSG&) {}

void CheckHover() {
  if (!g_track.hwnd || !(g_track.flags & TME_HOVER)) return;
  Wnd* w = FromHandle(g_track.hwnd);
  if (!w) {
    g_track = Tracking{};
    return;
  }
  if (Now() - g_track.hoverStart < g_track.hoverTime) return;
  // Hover is reported once per request; a leave request made with it stays active.
  g_track.flags &= ~(DWORD)TME_HOVER;
  bool nc = (g_track.flags & TME_NONCLIENT) != 0;
  // The frame form carries the hit-test code and screen coordinates, the client form the key flags
  // and client coordinates.
  if (nc) {
    UINT hit = HitTest(w, g_cursor);
    PostMessageA(w->hwnd, WM_NCMOUSEHOVER, hit, MAKELPARAM(g_cursor.x, g_cursor.y));
  } else {
    POINT c = g_cursor;
    ScreenToClient(w->hwnd, &c);
    PostMessageA(w->hwnd, WM_MOUSEHOVER, FlagsFrom(g_async), MAKELPARAM(c.x, c.y));
  }
}

// Milliseconds until CheckHover has something to report: a hover started at 1000 with a time of
// 400 gives 150 at 1250, 0 once it is due and INFINITE when no hover is tracked.
DWORD NextHoverDue() {
  if (!g_track.hwnd || !(g_track.flags & TME_HOVER)) return INFINITE;
  ULONGLONG due = g_track.hoverStart + g_track.hoverTime, now = Now();
  return due <= now ? 0 : (DWORD)(due - now);
}

}  // namespace win

// ---- Activation and focus -------------------------------------------------------------------------------------
namespace win {

// Moves activation from one top-level window to another, or to none when top is null. The old
// window is told first, then WM_ACTIVATEAPP goes out if the program as a whole changed state, then
// the new window is raised and told. It does not give the new window the focus; it only takes away
// a focus left outside it. Disabled windows are refused.
void ActivateWindow(Wnd* top, int how, bool setFocus) {
  (void)setFocus;
  HWND newH = top ? top->hwnd : nullptr;
  if (newH == g_active) return;
  if (top && (top->style & WS_DISABLED)) return;
  if (HasHooks(WH_CBT)) {
    CBTACTIVATESTRUCT cs{how == WA_CLICKACTIVE, g_active};
    // A hook that answers nonzero forbids the activation before anything has changed. Deactivation
    // to no window is not put to the hook.
    if (newH && CallHooks(WH_CBT, HCBT_ACTIVATE, (WPARAM)newH, (LPARAM)&cs)) return;
  }
  HWND oldH = g_active;
  Wnd* old = FromHandle(oldH);
  // Set before the messages, so handlers that ask for the active window get the new one and a
  // nested call for the same window returns at once.
  g_active = newH;
  if (old) {
    SendMessageA(oldH, WM_NCACTIVATE, FALSE, 0);
    if (FromHandle(oldH)) SendMessageA(oldH, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(oldH)), (LPARAM)newH);
  }
  // A handler activated yet another window. That nested call has sent its own messages, and
  // carrying on would announce an activation that no longer holds.
  if (g_active != newH) return;  // changed meanwhile
  bool appNow = newH != nullptr;
  // Only a change between some active window and none concerns the whole program; switching
  // between two of its windows sends no WM_ACTIVATEAPP.
  if (appNow != g_appActive) {
    g_appActive = appNow;
    for (HWND t : TopLevelsInZOrder())
      if (FromHandle(t)) SendMessageA(t, WM_ACTIVATEAPP, appNow, (LPARAM)GetCurrentThreadId());
  }
  if (!newH) {
    if (HWND f = g_focus) {
      g_focus = nullptr;
      if (FromHandle(f)) SendMessageA(f, WM_KILLFOCUS, 0, 0);
    }
    return;
  }
  // The messages above may have destroyed the window, so the pointer is fetched again.
  if (!(top = FromHandle(newH))) return;
  // The activated window comes to the top of its band.
  if (top->parent && !top->parent->children.empty() && top->parent->children.front() != top)
    SetWindowPos(newH, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!FromHandle(newH)) return;
  if (Backend()) Backend()->TopLevelActivated(newH);
  SendMessageA(newH, WM_NCACTIVATE, TRUE, 0);
  if (FromHandle(newH)) SendMessageA(newH, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(newH)), (LPARAM)oldH);
  // Focus left in another top-level is lost.
  if (g_focus && g_active == newH && !SameOrChild(newH, g_focus)) {
    HWND f = g_focus;
    g_focus = nullptr;
    if (FromHandle(f)) SendMessageA(f, WM_KILLFOCUS, 0, 0);
  }
}

// Frees the input state from a window and its descendants. Capture, tracking and the click record
// go first, then the focus, then activation, whose messages could otherwise reach handlers while
// the state still named the window.
void WindowGoingAway(Wnd* w) {
  HWND h = w->hwnd;
  if (g_capture && SameOrChild(h, g_capture)) ReleaseCapture();
  if (g_track.hwnd && SameOrChild(h, g_track.hwnd)) g_track = Tracking{};
  if (g_lastClick.hwnd && SameOrChild(h, g_lastClick.hwnd)) g_lastClick.valid = false;
  if (g_focus && SameOrChild(h, g_focus)) {
    // A child hands the focus to its parent unless the parent is being destroyed as well; in other
    // cases the focus is simply given up.
    Wnd* p = (w->style & WS_CHILD) ? w->parent : nullptr;
    if (p && p != Desktop() && FromHandle(p->hwnd) && !p->destroying) {
      SetFocus(p->hwnd);
    } else {
      HWND f = g_focus;
      g_focus = nullptr;
      if (FromHandle(f)) SendMessageA(f, WM_KILLFOCUS, 0, 0);
    }
  }
  if (g_active && SameOrChild(h, g_active)) {
    Wnd* next = nullptr;
    // The owner is the first choice, as when a dialog closes. Failing that, the frontmost visible,
    // enabled window with a full caption is taken. WS_CAPTION consists of two bits, so the whole
    // mask is compared: a window with just a border does not qualify.
    if (w->owner && !w->owner->destroying && (w->owner->style & WS_VISIBLE) && !(w->owner->style & WS_DISABLED))
      next = w->owner;
    if (!next)
      for (Wnd* c : Desktop()->children)
        if (c != w && !c->destroying && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) &&
            !(c->exStyle & WS_EX_NOACTIVATE) && (c->style & WS_CAPTION) == WS_CAPTION) {
          next = c;
          break;
        }
    ActivateWindow(next, WA_ACTIVE, true);
    // ActivateWindow may have been refused by a hook, which leaves the old handle in place.
    if (g_active == h) g_active = nullptr;
  }
}

}  // namespace win

// Returns the window that had the focus before, or null when the handle is invalid, a parent is
// minimized, a hook refuses or the window disappears on the way.
HWND SetFocus(HWND h) {
  EnsureInit();
  HWND old = g_focus;
  if (!h) {
    if (old) {
      g_focus = nullptr;
      if (FromHandle(old)) SendMessageA(old, WM_KILLFOCUS, 0, 0);
    }
    return old;
  }
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (h == g_focus) return h;
  for (Wnd* a = w; a && a != Desktop(); a = a->parent)
    if ((a->style & WS_MINIMIZE) && a != w) return nullptr;
  if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_SETFOCUS, (WPARAM)h, (LPARAM)old)) return nullptr;
  Wnd* top = TopLevelOf(w);
  // The top-level window must be active before one of its children gets the focus. Its activation
  // handlers may destroy h or already focus it, and both cases end the call here.
  if (top && top->hwnd != g_active) {
    ActivateWindow(top, WA_ACTIVE, false);
    if (!FromHandle(h)) return nullptr;
    if (g_focus == h) return old;
  }
  // Read again, because the activation may have taken the focus away or moved it.
  old = g_focus;
  if (old && FromHandle(old)) {
    // Sent while g_focus still names the old window; only then can the check below see whether the
    // handler moved the focus.
    SendMessageA(old, WM_KILLFOCUS, (WPARAM)h, 0);
    if (!FromHandle(h)) return nullptr;
    if (g_focus != old) return old;  // the handler moved the focus elsewhere
  }
  g_focus = h;
  SendMessageA(h, WM_SETFOCUS, (WPARAM)old, 0);
  return old;
}

HWND GetFocus() { return FromHandle(g_focus) ? g_focus : nullptr; }

// Returns the window that was active before the call. A child stands for its top-level window, and
// null deactivates the program.
HWND SetActiveWindow(HWND h) {
  EnsureInit();
  HWND old = g_active;
  Wnd* w = h ? FromHandle(h) : nullptr;
  if (h && !w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (w && (w->style & WS_CHILD)) w = TopLevelOf(w);
  ActivateWindow(w, WA_ACTIVE, true);
  return old;
}
HWND GetActiveWindow() { return FromHandle(g_active) ? g_active : nullptr; }
BOOL SetForegroundWindow(HWND h) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  ActivateWindow(TopLevelOf(w), WA_ACTIVE, true);
  return TRUE;
}
HWND GetForegroundWindow() { return GetActiveWindow(); }

// Returns whether the window was disabled before the call, not whether the call succeeded. No
// message is sent when the state does not change.
BOOL EnableWindow(HWND h, BOOL enable) {
  Wnd* w = FromHandle(h);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    w->style &= ~(DWORD)WS_DISABLED;
    SendMessageA(h, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    // Sent while the window is still enabled, so that it can end what it is doing with the mouse.
    // The handler may destroy it, hence the second lookup.
    SendMessageA(h, WM_CANCELMODE, 0, 0);
    if (!(w = FromHandle(h))) return wasDisabled;
    w->style |= WS_DISABLED;
    // TranslateRaw does not test key targets for WS_DISABLED, so a focus left inside the window
    // would go on receiving keys.
    if (g_focus && SameOrChild(h, g_focus)) SetFocus(nullptr);
    if (g_capture && SameOrChild(h, g_capture)) ReleaseCapture();
    SendMessageA(h, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled;
}

// ---- Capture ------------------------------------------------------------------------------------------------------
HWND SetCapture(HWND h) {
  EnsureInit();
  HWND old = g_capture;
  if (h && !FromHandle(h)) return old;
  if (old == h) return old;
  // Set before WM_CAPTURECHANGED, so the old window's handler sees the new owner. The backend is
  // then told from g_capture as it stands, since that handler may have changed it.
  g_capture = h;
  if (old && FromHandle(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, (LPARAM)h);
  if (Backend()) Backend()->CaptureChanged(g_capture != nullptr);
  return old;
}
BOOL ReleaseCapture() {
  HWND old = g_capture;
  if (!old) return TRUE;
  // Cleared before the message: a handler that releases the capture again returns at once instead
  // of recursing.
  g_capture = nullptr;
  if (FromHandle(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  if (Backend()) Backend()->CaptureChanged(false);
  return TRUE;
}
HWND GetCapture() { return FromHandle(g_capture) ? g_capture : nullptr; }

// ---- Mouse tracking ---------------------------------------------------------------------------------------------------
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT t) {
  EnsureInit();
  if (!t || t->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (t->dwFlags & TME_QUERY) {
    t->dwFlags = g_track.hwnd ? g_track.flags : 0;
    t->hwndTrack = g_track.hwnd;
    t->dwHoverTime = g_track.hoverTime;
    return TRUE;
  }
  Wnd* w = FromHandle(t->hwndTrack);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DWORD kinds = t->dwFlags & (TME_LEAVE | TME_HOVER);
  bool nc = (t->dwFlags & TME_NONCLIENT) != 0;
  // Cancels only the given kinds, and only for the same window and the same area. When neither
  // leave nor hover remains, the request is reset.
  if (t->dwFlags & TME_CANCEL) {
    if (g_track.hwnd == t->hwndTrack && ((g_track.flags & TME_NONCLIENT) != 0) == nc) {
      g_track.flags &= ~kinds;
      if (!(g_track.flags & (TME_LEAVE | TME_HOVER))) g_track = Tracking{};
    }
    return TRUE;
  }
  // The pointer must be over the window (the right part of it) now, or the leave comes at once.
  UINT hit = HTNOWHERE;
  Wnd* under = WindowAtPoint(g_cursor, &hit);
  HWND cap = GetCapture();
  bool inside = under == w && (nc ? hit != HTCLIENT : hit == HTCLIENT);
  if (cap == t->hwndTrack && !under) inside = false;
  if (!inside) {
    if (kinds & TME_LEAVE) PostLeave(t->hwndTrack, nc);
    return TRUE;
  }
  // For the same window and area a second request adds to the first: asking for leave and later
  // for hover keeps both.
  if (g_track.hwnd != t->hwndTrack || ((g_track.flags & TME_NONCLIENT) != 0) != nc) {
    g_track = Tracking{};
    g_track.hwnd = t->hwndTrack;
  }
  g_track.flags |= kinds | (nc ? TME_NONCLIENT : 0);
  if (kinds & TME_HOVER) {
    UINT ht = 400;
    SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &ht, 0);
    g_track.hoverTime = t->dwHoverTime == HOVER_DEFAULT ? ht : t->dwHoverTime;
    g_track.hoverStart = Now();
    g_track.hoverPt = g_cursor;
  }
  return TRUE;
}
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT t) { return TrackMouseEvent(t); }

// ---- Pointer ------------------------------------------------------------------------------------------------------------
BOOL GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  *p = g_cursor;
  return TRUE;
}
// Keeps the point on the screen: with a width of 1280, x = 2000 becomes 1279. The move is queued
// here as well, and if the backend reports the same point in answer to the warp, InjectMouseMove
// finds no movement and drops it.
BOOL SetCursorPos(int x, int y) {
  EnsureInit();
  SIZE s = Backend()->ScreenSize();
  x = std::clamp(x, 0, (int)s.cx - 1);
  y = std::clamp(y, 0, (int)s.cy - 1);
  Backend()->WarpPointer(POINT{x, y});
  InjectMouseMove(POINT{x, y});
  return TRUE;
}
BOOL ClipCursor(const RECT*) { return TRUE; }
BOOL GetClipCursor(LPRECT rc) {
  if (!rc) return FALSE;
  SIZE s = CurrentBackend()->ScreenSize();
  *rc = {0, 0, s.cx, s.cy};
  return TRUE;
}
BOOL SwapMouseButton(BOOL) { return FALSE; }

HWND WindowFromPoint(POINT p) {
  EnsureInit();
  Wnd* w = WindowAtPoint(p, nullptr);
  return w ? w->hwnd : nullptr;
}

// Purely geometric: it sends no messages and looks at direct children only, in the parent's client
// coordinates. A point outside the client area gives null, one that hits no child gives the
// parent.
HWND ChildWindowFromPointEx(HWND hp, POINT pt, UINT flags) {
  Wnd* p = FromHandle(hp);
  if (!p) return nullptr;
  RECT cl{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!PtInRect(&cl, pt)) return nullptr;
  for (Wnd* c : p->children) {
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT)) continue;
    if (ShapeAt(c, POINT{c->rect.left, c->rect.top}).Contains(pt.x, pt.y)) return c->hwnd;
  }
  return hp;
}
HWND ChildWindowFromPoint(HWND hp, POINT pt) { return ChildWindowFromPointEx(hp, pt, CWP_ALL); }

HWND RealChildWindowFromPoint(HWND hp, POINT pt) {
  Wnd* p = FromHandle(hp);
  if (!p) return nullptr;
  // The shapes are compared in the parent's client coordinates, but WM_NCHITTEST needs screen
  // coordinates, so both forms are kept.
  POINT screen = pt;
  ClientToScreen(hp, &screen);
  for (Wnd* c : std::vector<Wnd*>(p->children)) {
    if (!(c->style & WS_VISIBLE)) continue;
    if (!ShapeAt(c, POINT{c->rect.left, c->rect.top}).Contains(pt.x, pt.y)) continue;
    LRESULT ht = SendMessageA(c->hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    // Group boxes answer HTTRANSPARENT and are looked through.
    if ((short)ht == HTTRANSPARENT) continue;
    return c->hwnd;
  }
  return hp;
}

// Runs a message loop of its own with the mouse captured until the pointer leaves a small
// rectangle (TRUE), or until a button release, Escape, WM_QUIT or loss of the capture (FALSE). The
// release that ends it is not passed on.
BOOL DragDetect(HWND h, POINT pt) {
  Wnd* w = FromHandle(h);
  if (!w) return FALSE;
  int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
  // PtInRect leaves out the right and bottom edges, hence the + 1. With a drag width of 4, the
  // pointer may be up to 4 pixels to either side, and the fifth starts the drag.
  RECT r{pt.x - cx, pt.y - cy, pt.x + cx + 1, pt.y + cy + 1};
  ClientToScreen(h, (POINT*)&r.left);
  ClientToScreen(h, (POINT*)&r.right);
  SetCapture(h);
  MSG m;
  BOOL result = FALSE;
  for (;;) {
    BOOL g = GetMessageA(&m, nullptr, 0, 0);
    if (g <= 0) {
      // The loop took WM_QUIT out of the queue; it is posted again so that the outer loop ends as
      // well.
      if (g == 0) PostQuitMessage((int)m.wParam);
      break;
    }
    if (GetCapture() != h) break;
    if (m.message == WM_MOUSEMOVE) {
      if (!PtInRect(&r, m.pt)) {
        result = TRUE;
        break;
      }
      continue;
    }
    if (m.message == WM_LBUTTONUP || m.message == WM_RBUTTONUP || (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE))
      break;
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (GetCapture() == h) ReleaseCapture();
  return result;
}

// ---- Key state ----------------------------------------------------------------------------------------------------------
SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE b = g_keys[vk];
  // A key that is down gives a negative value, with the toggle state in bit 0: a held Caps Lock
  // that is on (0x81) gives 0xFF81.
  return (SHORT)(((b & 0x80) ? 0xFF80 : 0) | (b & 0x01));
}
SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return (g_async[vk] & 0x80) ? (SHORT)0x8000 : 0;
}
BOOL GetKeyboardState(PBYTE k) {
  if (!k) return FALSE;
  memcpy(k, g_keys, 256);
  return TRUE;
}
BOOL SetKeyboardState(const BYTE* k) {
  if (!k) return FALSE;
  memcpy(g_keys, k, 256);
  return TRUE;
}

// ---- Keyboard layout (US) ------------------------------------------------------------------------------------------------
namespace {

struct KeyDef {
  UINT vk;
  UINT scan;
  bool ext;
  const char* name;
};
// Scan codes of the standard layout, with the names the original layout gives the keys.
const KeyDef kKeys[] = {
    {VK_ESCAPE, 0x01, false, "Esc"},      {'1', 0x02, false, "1"},      {'2', 0x03, false, "2"},
    {'3', 0x04, false, "3"},              {'4', 0x05, false, "4"},      {'5', 0x06, false, "5"},
    {'6', 0x07, false, "6"},              {'7', 0x08, false, "7"},      {'8', 0x09, false, "8"},
    {'9', 0x0A, false, "9"},              {'0', 0x0B, false, "0"},      {VK_OEM_MINUS, 0x0C, false, "-"},
    {VK_OEM_PLUS, 0x0D, false, "="},      {VK_BACK, 0x0E, false, "Backspace"}, {VK_TAB, 0x0F, false, "Tab"},
    {'Q', 0x10, false, "Q"},              {'W', 0x11, false, "W"},      {'E', 0x12, false, "E"},
    {'R', 0x13, false, "R"},              {'T', 0x14, false, "T"},      {'Y', 0x15, false, "Y"},
    {'U', 0x16, false, "U"},              {'I', 0x17, false, "I"},      {'O', 0x18, false, "O"},
    {'P', 0x19, false, "P"},              {VK_OEM_4, 0x1A, false, "["}, {VK_OEM_6, 0x1B, false, "]"},
    {VK_RETURN, 0x1C, false, "Enter"},    {VK_CONTROL, 0x1D, false, "Ctrl"}, {'A', 0x1E, false, "A"},
    {'S', 0x1F, false, "S"},              {'D', 0x20, false, "D"},      {'F', 0x21, false, "F"},
    {'G', 0x22, false, "G"},              {'H', 0x23, false, "H"},      {'J', 0x24, false, "J"},
    {'K', 0x25, false, "K"},              {'L', 0x26, false, "L"},      {VK_OEM_1, 0x27, false, ";"},
    {VK_OEM_7, 0x28, false, "'"},         {VK_OEM_3, 0x29, false, "`"}, {VK_SHIFT, 0x2A, false, "Shift"},
    {VK_OEM_5, 0x2B, false, "\\"},        {'Z', 0x2C, false, "Z"},      {'X', 0x2D, false, "X"},
    {'C', 0x2E, false, "C"},              {'V', 0x2F, false, "V"},      {'B', 0x30, false, "B"},
    {'N', 0x31, false, "N"},              {'M', 0x32, false, "M"},      {VK_OEM_COMMA, 0x33, false, ","},
    {VK_OEM_PERIOD, 0x34, false, "."},    {VK_OEM_2, 0x35, false, "/"}, {VK_RSHIFT, 0x36, false, "Right Shift"},
    {VK_MULTIPLY, 0x37, false, "Num *"},  {VK_MENU, 0x38, false, "Alt"}, {VK_SPACE, 0x39, false, "Space"},
    {VK_CAPITAL, 0x3A, false, "Caps Lock"}, {VK_F1, 0x3B, false, "F1"}, {VK_F2, 0x3C, false, "F2"},
    {VK_F3, 0x3D, false, "F3"},           {VK_F4, 0x3E, false, "F4"},   {VK_F5, 0x3F, false, "F5"},
    {VK_F6, 0x40, false, "F6"},           {VK_F7, 0x41, false, "F7"},   {VK_F8, 0x42, false, "F8"},
    {VK_F9, 0x43, false, "F9"},           {VK_F10, 0x44, false, "F10"}, {VK_NUMLOCK, 0x45, true, "Num Lock"},
    {VK_SCROLL, 0x46, false, "Scroll Lock"}, {VK_NUMPAD7, 0x47, false, "Num 7"}, {VK_NUMPAD8, 0x48, false, "Num 8"},
    {VK_NUMPAD9, 0x49, false, "Num 9"},   {VK_SUBTRACT, 0x4A, false, "Num -"}, {VK_NUMPAD4, 0x4B, false, "Num 4"},
    {VK_NUMPAD5, 0x4C, false, "Num 5"},   {VK_NUMPAD6, 0x4D, false, "Num 6"}, {VK_ADD, 0x4E, false, "Num +"},
    {VK_NUMPAD1, 0x4F, false, "Num 1"},   {VK_NUMPAD2, 0x50, false, "Num 2"}, {VK_NUMPAD3, 0x51, false, "Num 3"},
    {VK_NUMPAD0, 0x52, false, "Num 0"},   {VK_DECIMAL, 0x53, false, "Num Del"}, {VK_OEM_102, 0x56, false, "\\"},
    {VK_F11, 0x57, false, "F11"},         {VK_F12, 0x58, false, "F12"}, {VK_F13, 0x64, false, "F13"},
    {VK_F14, 0x65, false, "F14"},         {VK_F15, 0x66, false, "F15"}, {VK_F16, 0x67, false, "F16"},
    {VK_F17, 0x68, false, "F17"},         {VK_F18, 0x69, false, "F18"}, {VK_F19, 0x6A, false, "F19"},
    {VK_F20, 0x6B, false, "F20"},         {VK_F21, 0x6C, false, "F21"}, {VK_F22, 0x6D, false, "F22"},
    {VK_F23, 0x6E, false, "F23"},         {VK_F24, 0x76, false, "F24"},
    // Extended keys (the E0 prefix).
    {VK_RETURN, 0x1C, true, "Num Enter"}, {VK_RCONTROL, 0x1D, true, "Right Ctrl"}, {VK_DIVIDE, 0x35, true, "Num /"},
    {VK_SNAPSHOT, 0x37, true, "Prnt Scrn"}, {VK_RMENU, 0x38, true, "Right Alt"}, {VK_PAUSE, 0x45, false, "Pause"},
    {VK_HOME, 0x47, true, "Home"},        {VK_UP, 0x48, true, "Up"},     {VK_PRIOR, 0x49, true, "Page Up"},
    {VK_LEFT, 0x4B, true, "Left"},        {VK_RIGHT, 0x4D, true, "Right"}, {VK_END, 0x4F, true, "End"},
    {VK_DOWN, 0x50, true, "Down"},        {VK_NEXT, 0x51, true, "Page Down"}, {VK_INSERT, 0x52, true, "Insert"},
    {VK_DELETE, 0x53, true, "Delete"},    {VK_LWIN, 0x5B, true, "Left Windows"}, {VK_RWIN, 0x5C, true, "Right Windows"},
    {VK_APPS, 0x5D, true, "Application"}, {VK_LSHIFT, 0x2A, false, "Shift"}, {VK_LCONTROL, 0x1D, false, "Ctrl"},
    {VK_LMENU, 0x38, false, "Alt"},       {VK_CANCEL, 0x46, true, "Break"},
};

// Gives the first match, so the order of kKeys counts: VK_RETURN is found as the main Enter key,
// which stands before the numpad one.
const KeyDef* ByVk(UINT vk) {
  for (const KeyDef& k : kKeys)
    if (k.vk == vk) return &k;
  return nullptr;
}
// Gives the first match too: scan code 0x1D gives VK_CONTROL, because the generic entry stands
// before VK_LCONTROL. An extended code without an entry of its own falls back to the plain key
// with the same number, but a plain code never falls back to an extended key.
const KeyDef* ByScan(UINT scan, bool ext) {
  for (const KeyDef& k : kKeys)
    if (k.scan == scan && k.ext == ext) return &k;
  if (ext)
    for (const KeyDef& k : kKeys)
      if (k.scan == scan) return &k;
  return nullptr;
}

// Unshifted and shifted characters of the printable keys.
struct CharDef {
  UINT vk;
  char plain, shifted;
};
// Letters and numpad digits are missing here because the functions below compute them from their
// key codes.
const CharDef kChars[] = {
    {'1', '1', '!'},  {'2', '2', '@'},  {'3', '3', '#'},  {'4', '4', '$'},  {'5', '5', '%'},
    {'6', '6', '^'},  {'7', '7', '&'},  {'8', '8', '*'},  {'9', '9', '('},  {'0', '0', ')'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_4, '[', '{'}, {VK_OEM_6, ']', '}'},
    {VK_OEM_1, ';', ':'}, {VK_OEM_7, '\'', '"'}, {VK_OEM_3, '`', '~'}, {VK_OEM_5, '\\', '|'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_102, '\\', '|'},
    {VK_SPACE, ' ', ' '}, {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'}, {VK_SUBTRACT, '-', '-'},
    {VK_DIVIDE, '/', '/'},
};

}  // namespace

UINT MapVirtualKeyExA(UINT code, UINT type, HKL) {
  switch (type) {
    case MAPVK_VK_TO_VSC: {
      const KeyDef* k = ByVk(code == VK_SHIFT ? VK_LSHIFT : code);
      if (!k) k = ByVk(code);
      return k ? k->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
      // An E0 prefix in the high byte marks an extended key. 0xE01D finds VK_RCONTROL, which
      // MAPVK_VSC_TO_VK reduces to VK_CONTROL; plain 0x1D finds VK_CONTROL, which the EX form
      // turns into VK_LCONTROL.
      const KeyDef* k = ByScan(code & 0xFF, (code & 0xE000) == 0xE000);
      if (!k) return 0;
      UINT vk = k->vk;
      if (type == MAPVK_VSC_TO_VK) vk = GenericVk(vk);
      else if (vk == VK_SHIFT) vk = (code & 0xFF) == 0x36 ? VK_RSHIFT : VK_LSHIFT;
      else if (vk == VK_CONTROL) vk = VK_LCONTROL;
      else if (vk == VK_MENU) vk = VK_LMENU;
      return vk;
    }
    case MAPVK_VK_TO_CHAR: {
      if (code >= 'A' && code <= 'Z') return code;
      if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) return '0' + (code - VK_NUMPAD0);
      for (const CharDef& c : kChars)
        if (c.vk == code) return (UINT)(unsigned char)c.plain;
      if (code == VK_RETURN) return '\r';
      if (code == VK_BACK) return '\b';
      if (code == VK_TAB) return '\t';
      if (code == VK_ESCAPE) return 0x1B;
      return 0;
    }
  }
  return 0;
}
UINT MapVirtualKeyA(UINT code, UINT type) { return MapVirtualKeyExA(code, type, nullptr); }

// Returns 1 with a character in *out, or 0 without touching it. It reads the key table it is given
// and no other state, so InjectKey can ask about the physical keys.
int ToAsciiEx(UINT vk, UINT scan, const BYTE* ks, LPWORD out, UINT, HKL) {
  if (!out || !ks || (scan & 0x8000)) return 0;  // key releases give nothing
  bool shift = (ks[VK_SHIFT] & 0x80) != 0;
  bool ctrl = (ks[VK_CONTROL] & 0x80) != 0;
  bool alt = (ks[VK_MENU] & 0x80) != 0;
  bool caps = (ks[VK_CAPITAL] & 0x01) != 0;
  if (ctrl && alt) return 0;
  // -1 means no character, because 0 is a real result (Ctrl+Shift+2).
  int ch = -1;
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) {
      // Ctrl with a letter gives its place in the alphabet: Ctrl+C is 3.
      ch = (int)(vk - 'A' + 1);
    } else {
      // Shift and Caps Lock cancel each other out.
      bool upper = shift != caps;
      ch = upper ? (int)vk : (int)(vk - 'A' + 'a');
    }
  } else if (ctrl) {
    if (vk == VK_OEM_4) ch = 0x1B;
    else if (vk == VK_OEM_6) ch = 0x1D;
    else if (vk == VK_OEM_5) ch = 0x1C;
    else if (vk == VK_RETURN) ch = '\n';
    else if (vk == VK_BACK) ch = 0x7F;
    else if (vk == VK_SPACE) ch = ' ';
    else if (vk == '2' && shift) ch = 0;
    else if (vk == '6' && shift) ch = 0x1E;
    else if (vk == VK_OEM_MINUS && shift) ch = 0x1F;
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
    if (ks[VK_NUMLOCK] & 0x01) ch = '0' + (int)(vk - VK_NUMPAD0);
  } else if (vk == VK_DECIMAL) {
    if (ks[VK_NUMLOCK] & 0x01) ch = '.';
  } else if (vk == VK_RETURN) {
    ch = '\r';
  } else if (vk == VK_BACK) {
    ch = '\b';
  } else if (vk == VK_TAB) {
    ch = '\t';
  } else if (vk == VK_ESCAPE) {
    ch = 0x1B;
  } else {
    for (const CharDef& c : kChars)
      if (c.vk == vk) ch = (unsigned char)(shift ? c.shifted : c.plain);
  }
  if (ch < 0) return 0;
  *out = (WORD)ch;
  return 1;
}
int ToAscii(UINT vk, UINT scan, const BYTE* ks, LPWORD out, UINT flags) { return ToAsciiEx(vk, scan, ks, out, flags, nullptr); }

// The low byte is the key and the high byte what must be held with it: 1 for Shift, 2 for Ctrl.
// 'a' gives 0x41, 'A' 0x141, '!' 0x131 and the control character 3 gives 0x243; -1 means no key
// types it.
SHORT VkKeyScanExA(CHAR c, HKL) {
  unsigned char ch = (unsigned char)c;
  if (ch >= 'a' && ch <= 'z') return (SHORT)(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') return (SHORT)(0x100 | ch);
  for (const CharDef& d : kChars) {
    // Without this the numpad operators could be returned for '*' or '+'; as it is, '*' gives
    // Shift+8, 0x138.
    if (d.vk >= VK_NUMPAD0 && d.vk <= VK_DIVIDE) continue;  // the main keys come first
    if ((unsigned char)d.plain == ch) return (SHORT)d.vk;
    if ((unsigned char)d.shifted == ch) return (SHORT)(0x100 | d.vk);
  }
  switch (ch) {
    case '\r': return VK_RETURN;
    case '\b': return VK_BACK;
    case '\t': return VK_TAB;
    case 0x1B: return VK_ESCAPE;
  }
  // Backspace, Tab and Enter also lie in this range, but they have been answered above with their
  // own keys.
  if (ch >= 1 && ch <= 26) return (SHORT)(0x200 | ('A' + ch - 1));
  return -1;
}
SHORT VkKeyScanA(CHAR c) { return VkKeyScanExA(c, nullptr); }

int GetKeyNameTextA(LONG lParam, LPSTR buf, int size) {
  if (!buf || size <= 0) return 0;
  // Reads the same lParam layout that TranslateRaw builds for key messages; bit 25 asks for names
  // that do not tell left from right.
  UINT scan = (UINT)((lParam >> 16) & 0xFF);
  bool ext = (lParam >> 24) & 1;
  bool dontCare = (lParam >> 25) & 1;
  const KeyDef* k = ByScan(scan, ext);
  const char* name = nullptr;
  if (k) {
    name = k->name;
    if (dontCare) {
      // Left and right keys share one name.
      if (k->vk == VK_RSHIFT || k->vk == VK_LSHIFT) name = "Shift";
      if (k->vk == VK_RCONTROL || k->vk == VK_LCONTROL) name = "Ctrl";
      if (k->vk == VK_RMENU || k->vk == VK_LMENU) name = "Alt";
    }
  }
  if (!name) {
    *buf = 0;
    return 0;
  }
  // Cuts the name to leave room for the terminating zero, which the returned length does not
  // count: "Backspace" in a buffer of 5 gives "Back" and 4.
  int n = std::min((int)strlen(name), size - 1);
  memcpy(buf, name, (size_t)n);
  buf[n] = 0;
  return n;
}

HKL GetKeyboardLayout(DWORD) { return (HKL)(uintptr_t)0x08040804; }  // Chinese (PRC) with the US key layout
HKL ActivateKeyboardLayout(HKL, UINT) { return GetKeyboardLayout(0); }
int GetKeyboardType(int n) {
  switch (n) {
    case 0: return 4;   // enhanced 101/102-key
    case 1: return 0;
    case 2: return 12;  // function keys
  }
  return 0;
}

// ---- Entry points of the backend -------------------------------------------------------------------------------------
namespace win {

void InjectMouseMove(POINT p) {
  EnsureInit();
  if (p.x == g_cursor.x && p.y == g_cursor.y) return;  // no movement, no message
  // The new position counts at once for GetCursorPos and for later key messages, even while the
  // move is still queued.
  g_cursor = p;
  RawInput in{};
  in.kind = RawInput::MouseMove;
  in.pt = p;
  in.time = NowTick();
  in.keyFlags = FlagsFrom(g_async);
  PushInput(in);
}

void ReleaseAllKeys() {
  // Clears only the down bit, so Caps Lock and the other toggles keep their state.
  for (int vk = 0; vk < 256; ++vk) {
    g_async[vk] &= (BYTE)~0x80;
    g_keys[vk] &= (BYTE)~0x80;
  }
  // No press is left waiting for its letter either: a letter typed later belongs to a later
  // press, not to one made before every key was let go.
  g_pressedLetters.clear();
}

void InjectMouseButton(int button, bool down, POINT p) { InjectMouseButton(button, down, p, NowTick()); }

void InjectMouseButton(int button, bool down, POINT p, DWORD time) {
  EnsureInit();
  // A press at a new place is preceded by a move there, so windows see the pointer arrive before
  // the button.
  if (p.x != g_cursor.x || p.y != g_cursor.y) InjectMouseMove(p);
  // Applied before the flags are taken: the press of the left button carries MK_LBUTTON itself,
  // and its release no longer does.
  SetKey(g_async, ButtonVk(button), down);
  RawInput in{};
  in.kind = RawInput::MouseButton;
  in.pt = p;
  in.button = button;
  in.down = down;
  in.time = time;
  in.keyFlags = FlagsFrom(g_async);
  PushInput(in);
}

void InjectMouseWheel(int delta, bool horizontal, POINT p) {
  EnsureInit();
  g_cursor = p;
  RawInput in{};
  in.kind = RawInput::Wheel;
  in.pt = p;
  in.delta = delta;
  in.horizontal = horizontal;
  in.time = NowTick();
  in.keyFlags = FlagsFrom(g_async);
  PushInput(in);
}

void InjectMouseLeftScreen() {
  // The pointer is over no window any more, so no further move would report the leave. Tracking
  // ends even if only hover was requested.
  if (g_track.hwnd && (g_track.flags & TME_LEAVE) && FromHandle(g_track.hwnd))
    PostLeave(g_track.hwnd, (g_track.flags & TME_NONCLIENT) != 0);
  g_track = Tracking{};
}

void InjectKey(UINT vk, UINT scan, bool extended, bool down) {
  EnsureInit();
  if (vk == 0 || vk > 255) return;
  if (scan == 0) scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  RawInput in{};
  in.kind = RawInput::Key;
  in.vk = vk;
  in.scan = scan;
  in.extended = extended;
  in.down = down;
  // Must be read before the key is applied. The side's own entry is checked as well, so pressing
  // the left Ctrl while the right one is held does not count as a repeat.
  in.prevDown = (g_async[GenericVk(vk)] & 0x80) != 0 && (g_async[vk] & 0x80) != 0;
  SetKeyWithSides(g_async, vk, extended, down);
  in.altDown = (g_async[VK_MENU] & 0x80) != 0;
  in.ctrlDown = (g_async[VK_CONTROL] & 0x80) != 0;
  in.time = NowTick();
  // Only presses are numbered, as only they can be waiting for a letter.
  if (down) in.keySerial = ++g_keySerials;
  in.typesText = Backend() != nullptr && Backend()->TypesText();
  PushInput(in);
  WORD ch = 0;
  // Only printable ASCII is remembered; control characters such as the 3 of Ctrl+C lie below 0x20
  // and are left out.
  if (down && ToAscii(vk, scan, g_async, &ch, 0) == 1 && (ch & 0xFF) >= 0x20 && (ch & 0xFF) < 0x7F) {
    // A chord (Alt+F for a menu) usually types nothing: once the same key is pressed again, the
    // chord no longer waits for its letter, or the next letter would be tied to the chord's
    // press and be dropped with it when a menu took that press.
    const BYTE letter = (BYTE)(ch & 0xFF);
    std::erase_if(g_pressedLetters, [&](const PressedLetter& p) { return p.chord && p.ch == letter; });
    g_pressedLetters.push_back({in.keySerial, letter, in.time, in.altDown});
    if (g_pressedLetters.size() > 16) g_pressedLetters.pop_front();
  }
}

void InjectLockStates(bool capsLock, bool numLock, bool scrollLock) {
  EnsureInit();
  const struct {
    UINT vk;
    bool on;
  } locks[] = {{VK_CAPITAL, capsLock}, {VK_NUMLOCK, numLock}, {VK_SCROLL, scrollLock}};
  // The toggle bits are set in both tables without queueing an event, so the next letter already
  // follows them. The down bits are left as they are.
  for (const auto& lock : locks)
    for (BYTE* k : {g_async, g_keys}) k[lock.vk] = lock.on ? (BYTE)(k[lock.vk] | 0x01) : (BYTE)(k[lock.vk] & ~0x01);
}

void InjectText(const char* gbk, size_t len) {
  EnsureInit();
  // A printable letter a waiting key press types is that key's text; longer text (an input
  // method's) stands on its own.
  // Only a desktop that types the keys' letters as text of its own reports them apart from
  // the keys (the headless backend's text is typed on its own).
  unsigned nKey = 0;
  const DWORD now = NowTick();
  if (len == 1 && gbk != nullptr && gbk[0] >= 0x20 && gbk[0] < 0x7F && Backend() != nullptr && Backend()->TypesText()) {
    // The oldest press of the last few seconds still waiting for that letter.
    for (auto it = g_pressedLetters.begin(); it != g_pressedLetters.end(); ++it) {
      // The search runs from the oldest press, so two quick presses of the same key claim their
      // letters in the order they were made. The claimed press is erased, which keeps a second
      // letter from being tied to it.
      if (it->ch != (BYTE)gbk[0] || now - it->time > 3000) continue;
      nKey = it->serial;
      g_pressedLetters.erase(it);
      break;
    }
  }
  // One event per byte, so a two-byte GBK character arrives as two WM_CHAR messages.
  for (size_t i = 0; gbk && i < len; i++) {
    RawInput in{};
    in.kind = RawInput::Char;
    in.ch = (BYTE)gbk[i];
    in.time = NowTick();
    in.keySerial = nKey;
    PushInput(in);
  }
}

void InjectUnicodeText(const std::string& utf8) {
  EnsureInit();
  if (utf8.empty()) return;
  // Text that GBK can hold takes the ordinary byte path. If even one character is missing from
  // GBK, the whole text travels as one UTF-8 event and becomes WM_UNICODETEXT; DefUnicodeText then
  // asks about the loss before it converts.
  if (CharactersGbkLacks(std::string_view(utf8)).empty()) {
    const std::string gbk = Utf8ToGbk(std::string_view(utf8));
    InjectText(gbk.data(), gbk.size());
    return;
  }
  RawInput in{};
  in.kind = RawInput::Text;
  in.text = std::make_shared<const std::string>(utf8);
  in.time = NowTick();
  PushInput(in);
}

void InjectActivate(HWND top, bool active) {
  EnsureInit();
  Wnd* w = FromHandle(top);
  if (active) {
    if (w && !(w->style & WS_DISABLED)) ActivateWindow(TopLevelOf(w), WA_ACTIVE, true);
  } else if (top == g_active || !w) {
    ActivateWindow(nullptr, WA_INACTIVE, false);
  }
}

void InjectCloseRequest(HWND top) {
  if (FromHandle(top)) PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
}

namespace {
DropFilesHandler g_dropHandler = nullptr;
}
DropFilesHandler SetDropFilesHandler(DropFilesHandler h) {
  DropFilesHandler old = g_dropHandler;
  g_dropHandler = h;
  return old;
}
void InjectFilesDropped(HWND top, POINT screen, const std::vector<std::string>& paths) {
  // The handler is called directly, not through the input queue, so a drop may overtake input that
  // is still waiting.
  if (!g_dropHandler || !FromHandle(top)) return;
  // The drop goes to the innermost window under the point that accepts files.
  Wnd* w = WindowAtPoint(screen, nullptr);
  while (w && !(w->exStyle & WS_EX_ACCEPTFILES)) w = (w->style & WS_CHILD) ? w->parent : nullptr;
  if (w) g_dropHandler(w->hwnd, screen, paths);
}

void InjectScreenSize(SIZE) { ScreenChanged(); }

void InjectExpose(HWND top) {
  Wnd* w = FromHandle(top);
  if (!w || !IsTopLevel(w)) return;
  MarkDirty(w, RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
}

}  // namespace win

// ---- Modal move / size loop --------------------------------------------------------------------------------------------
namespace win {

// Moves or resizes the window in a message loop of its own, with the mouse captured, and returns
// when the button goes up, Enter or Escape is pressed, the capture is lost, the window disappears
// or WM_QUIT arrives. A child window works as well: the rectangles are kept in screen coordinates
// and converted to the parent's when they are applied.
void SizeMoveLoop(Wnd* w, UINT hit, POINT start, bool keyboard) {
  HWND h = w->hwnd;
  bool moving = hit == HTCAPTION;
  if (!moving && !(w->style & WS_THICKFRAME)) return;
  if (HasHooks(WH_CBT)) {
    RECT r = ScreenWindowRect(w);
    if (CallHooks(WH_CBT, HCBT_MOVESIZE, (WPARAM)h, (LPARAM)&r)) return;
    if (!(w = FromHandle(h))) return;
  }
  MINMAXINFO mmi{};
  // The system limits are only defaults; WM_GETMINMAXINFO lets the window put its own in before
  // sizing starts.
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  if (!moving) SendMessageA(h, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  if (!(w = FromHandle(h))) return;
  RECT orig = ScreenWindowRect(w);
  POINT parentOrigin{0, 0};
  if (!IsTopLevel(w) && w->parent) parentOrigin = ClientOrigin(w->parent);
  SendMessageA(h, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(h);
  POINT cur = start;
  RECT now = orig;
  bool cancelled = false;
  auto apply = [&](POINT p) {
    // Measured from the start point and the original rectangle, not from the previous step. After
    // the size has hit a limit, the edge therefore moves again only when the pointer has come back
    // to it.
    int dx = p.x - start.x, dy = p.y - start.y;
    RECT r = orig;
    if (moving) {
      OffsetRect(&r, dx, dy);
    } else {
      // The opposite edge stays fixed and the moving one is held within the size limits. With left
      // 100, right 400 and a minimum width of 100, dragging the left edge by 250 would give 350
      // but stops at 300.
      if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
        r.left = std::clamp((int)(orig.left + dx), (int)(orig.right - mmi.ptMaxTrackSize.x), (int)(orig.right - mmi.ptMinTrackSize.x));
      if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
        r.right = std::clamp((int)(orig.right + dx), (int)(orig.left + mmi.ptMinTrackSize.x), (int)(orig.left + mmi.ptMaxTrackSize.x));
      if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
        r.top = std::clamp((int)(orig.top + dy), (int)(orig.bottom - mmi.ptMaxTrackSize.y), (int)(orig.bottom - mmi.ptMinTrackSize.y));
      if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
        r.bottom = std::clamp((int)(orig.bottom + dy), (int)(orig.top + mmi.ptMinTrackSize.y), (int)(orig.top + mmi.ptMaxTrackSize.y));
    }
    // The window gets the proposed rectangle by address and may change it; what it leaves there is
    // applied. The edge codes for WM_SIZING follow the hit-test codes in order: HTLEFT gives 1 and
    // HTBOTTOMRIGHT 17 - 10 + 1 = 8.
    if (moving)
      SendMessageA(h, WM_MOVING, 0, (LPARAM)&r);
    else
      SendMessageA(h, WM_SIZING, hit == HTGROWBOX ? WMSZ_BOTTOMRIGHT : hit - HTLEFT + 1, (LPARAM)&r);
    if (!FromHandle(h)) return;
    if (EqualRect(&r, &now)) return;
    now = r;
    SetWindowPos(h, nullptr, r.left - parentOrigin.x, r.top - parentOrigin.y, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
  };
  MSG m;
  for (;;) {
    BOOL g = GetMessageA(&m, nullptr, 0, 0);
    if (g <= 0) {
      if (g == 0) PostQuitMessage((int)m.wParam);
      break;
    }
    // Something else took the capture or destroyed the window, so the drag is over; the position
    // reached so far stays.
    if (!FromHandle(h) || GetCapture() != h) break;
    if (m.message == WM_MOUSEMOVE || m.message == WM_NCMOUSEMOVE) {
      cur = m.pt;
      apply(cur);
      continue;
    }
    if (m.message == WM_LBUTTONUP || m.message == WM_NCLBUTTONUP) break;
    if (m.message == WM_KEYDOWN) {
      if (m.wParam == VK_ESCAPE) {
        cancelled = true;
        break;
      }
      if (m.wParam == VK_RETURN) break;
      // The arrow keys move an imagined pointer in steps of 8 pixels, so they go through the same
      // limits and messages as the mouse.
      if (keyboard) {
        int step = 8;
        if (m.wParam == VK_LEFT) cur.x -= step;
        if (m.wParam == VK_RIGHT) cur.x += step;
        if (m.wParam == VK_UP) cur.y -= step;
        if (m.wParam == VK_DOWN) cur.y += step;
        apply(cur);
      }
      continue;
    }
    // Other mouse messages are swallowed, so the window does not react to clicks or the wheel
    // while it is being dragged.
    if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  if (FromHandle(h)) {
    // Escape restores both position and size; the other endings keep the last rectangle applied.
    if (cancelled)
      SetWindowPos(h, nullptr, orig.left - parentOrigin.x, orig.top - parentOrigin.y, orig.right - orig.left,
                   orig.bottom - orig.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetCapture() == h) ReleaseCapture();
    SendMessageA(h, WM_EXITSIZEMOVE, 0, 0);
  }
}

}  // namespace win
