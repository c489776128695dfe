// Internal records of the window manager shared by its sources (windows, messages, painting,
// input, timers, caret, cursors, scroll bars, menus, backends). Not for the system's own code.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

namespace win {

struct WndClass {
  std::string name;   // as registered (compared without case)
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSm = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menuName;
  ULONG_PTR menuId = 0;  // when the menu name is an integer resource
  std::vector<BYTE> extra;
  bool system = false;   // predefined class (survives UnregisterClass of the program)
  int windows = 0;       // live windows of the class
};

struct ScrollBarState {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabledArrows = 0;  // ESB_DISABLE_* bits
  bool tracking = false;
};

struct Wnd {
  DWORD magic = 0x444E5757;  // "WWND"
  HWND hwnd = nullptr;
  WndClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  Wnd* parent = nullptr;            // the desktop for top-levels
  Wnd* owner = nullptr;
  std::vector<Wnd*> children;       // z-order: first is topmost
  RECT rect{0, 0, 0, 0};            // window rectangle in the parent's client coordinates (top-levels: screen)
  RECT client{0, 0, 0, 0};          // client rectangle in window coordinates (0, 0 = window's top-left)
  std::string text;
  LONG_PTR id = 0;                  // GWLP_ID (menu handle of top-levels)
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  std::vector<BYTE> extra;          // cbWndExtra
  std::map<std::string, HANDLE> props;
  HMENU menu = nullptr;
  HMENU sysMenu = nullptr;
  HICON iconBig = nullptr, iconSmall = nullptr;
  // Painting.
  gdi::Region update;               // client coordinates
  bool erase = false;               // WM_ERASEBKGND pending
  bool ncPaint = false;             // WM_NCPAINT pending
  bool internalPaint = false;
  bool redrawOff = false;           // WM_SETREDRAW FALSE
  bool inPaint = false;
  // Life cycle.
  bool created = false;             // WM_NCCREATE accepted
  bool destroying = false;
  bool dead = false;                // handle invalid, record awaiting release
  // Placement.
  RECT normalRect{0, 0, 0, 0};      // restored rectangle (parent coordinates)
  POINT minPos{-1, -1}, maxPos{-1, -1};
  bool restoreToMax = false;
  // Top-level backing surface (window-sized) and composition attributes.
  cairo_surface_t* surface = nullptr;
  // A hidden top-level resized again and again while it is placed keeps its surface until its
  // pixels are asked for: `surfaceKeep` is the part of the surface that every size it passed
  // through kept (the rest is white in the surface made then), valid while `surfaceStale`.
  bool surfaceStale = false;
  SIZE surfaceKeep{0, 0};
  RECT dirty{0, 0, 0, 0};           // window coordinates not yet presented
  std::unique_ptr<gdi::Region> windowRgn;  // window coordinates
  BYTE alpha = 255;
  COLORREF colorKey = 0;
  DWORD layeredFlags = 0;
  bool layeredSet = false;
  // Scroll bars of the window.
  ScrollBarState sb[2];
  HDC ownDC = nullptr;              // CS_OWNDC
  bool activeFrame = false;         // WM_NCACTIVATE state
  int sendDepth = 0;                // messages being handled (record kept alive while > 0)
};

// ---- Window table ------------------------------------------------------------------------------
Wnd* FromHandle(HWND h);           // null for invalid / destroyed handles
Wnd* Desktop();
bool IsTopLevel(const Wnd* w);     // a direct child of the desktop
Wnd* TopLevelOf(Wnd* w);
// Screen position of the window's top-left and of its client area's top-left.
POINT WindowOrigin(const Wnd* w);
POINT ClientOrigin(const Wnd* w);
RECT ScreenWindowRect(const Wnd* w);
RECT ScreenClientRect(const Wnd* w);
// Offset of the window's top-left inside its top-level's surface.
POINT SurfaceOffset(const Wnd* w);
bool ReallyVisible(const Wnd* w);  // the window and all its ancestors are visible
void EnsureInit();
bool OnUiThread();
// Brings a top-level's surface to the window's size: pixels it had stay where they were, new
// ones are white.
void EnsureSurface(Wnd* top);
// The same for a resize that need not be seen yet (the window is hidden): the surface is made
// when its pixels are next asked for, with what a surface made at every size would hold.
void ResizeSurfaceLater(Wnd* top);
// A new top-level's surface, made when its pixels are first asked for (shown, captured, read)
// as it would be if made now (white) and brought to every size the window takes until then.
void MakeSurfaceLater(Wnd* top);
// Visible region of the window (window coordinates of `w`) clipped by ancestors, by
// WS_CLIPSIBLINGS / WS_CLIPCHILDREN as the flags say; `client` limits it to the client area;
// `clipChildren` / `clipSiblings` force the flags (GetDCEx).
gdi::Region VisibleRegion(const Wnd* w, bool client, bool clipChildren, bool clipSiblings);
// Default non-client metrics: insets of the client rectangle by style (window coordinates).
RECT DefaultClientRect(const Wnd* w, const RECT& windowRect);  // windowRect in any coordinates

// ---- Messages -------------------------------------------------------------------------------------
LRESULT CallProc(Wnd* w, UINT msg, WPARAM wp, LPARAM lp);  // SendMessage without validation
ULONGLONG Now();
DWORD NowTick();
void WakeQueue();
// Hooks.
bool HasHooks(int id);
LRESULT CallHooks(int id, int code, WPARAM wp, LPARAM lp);
// Raw input queue (filled by the Inject* functions).
struct RawInput {
  enum Kind { MouseMove, MouseButton, Wheel, Key, Char, Text } kind;
  POINT pt{0, 0};
  int button = 0;
  bool down = false;
  int delta = 0;
  bool horizontal = false;
  UINT vk = 0, scan = 0;
  bool extended = false;
  BYTE ch = 0;
  DWORD time = 0;
  UINT keyFlags = 0;      // MK_* after the event (mouse)
  bool prevDown = false;  // the key was down before this event (keyboard)
  bool altDown = false;   // Alt held at the event (keyboard)
  bool ctrlDown = false;  // Ctrl held at the event (keyboard)
  // A key press, and the text the desktop typed with it: its character reaches the program
  // only when the key's message is translated (a menu or an accelerator that takes the key
  // takes its character too). 0 for text typed on its own (input methods).
  unsigned keySerial = 0;
  // The backend typed the key's text itself when the key was pressed (its text input ran):
  // translating the key then makes no printable character.
  bool typesText = false;
  // Text: the UTF-8 text typed, with characters GBK lacks (WM_UNICODETEXT).
  std::shared_ptr<const std::string> text;
};
void PushInput(const RawInput& in);
// Whether the backend typed the text of the key press retrieved last itself (TranslateMessage
// then makes only control characters). A backend switches its text input on and off with the
// window that has the keyboard: a key pressed before the switch and translated after it keeps
// the way its text came.
bool RetrievedKeyTypesText();
// TranslateMessage of the key message retrieved last: the text typed with that key is wanted.
void NoteKeyTranslated();
// Position and time of the last retrieved message.
void SetLastMessagePos(POINT pt, DWORD time);

// ---- Painting ----------------------------------------------------------------------------------------
// Adds a region (window coordinates of w) to w's update region, with erase / children as asked.
void InvalidateWindowRegion(Wnd* w, const gdi::Region& rgn, bool erase, bool allChildren, bool frame);
bool NeedsPaint(const Wnd* w);
Wnd* FindPaintWindow(Wnd* root, HWND filter);
void MarkDirty(Wnd* w, const RECT& windowRect);     // pixels of w (window coordinates) changed
void MarkScreenDirty(const RECT& screenRect);
void PresentDirty();                                 // hands changed pixels to the backend
void ReleaseWindowResources(Wnd* w);                 // DCs, surface
void SendNcPaint(Wnd* w, HRGN rgn);
void DefaultNcPaint(Wnd* w, HRGN rgn);
void DefaultEraseBackground(Wnd* w, HDC hdc);
void ScreenChanged();                                // screen size changed
// The work area the backend gives, and what the application bars' strips leave of a work area.
RECT BackendWorkArea();
RECT AppBarWorkArea(RECT base);
// Draws the window (and children) into hdc for WM_PRINT.
void PrintWindowInto(Wnd* w, HDC hdc, UINT flags);

// ---- Input ---------------------------------------------------------------------------------------------
extern HWND g_focus, g_active, g_capture;
void WindowGoingAway(Wnd* w);          // focus / capture / active / tracking moved away
bool ProcessInput(MSG* msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove);
bool HasPendingInput();
void ActivateWindow(Wnd* top, int how, bool setFocus);   // how: WA_ACTIVE / WA_CLICKACTIVE
void CheckHover();
DWORD NextHoverDue();                 // ms until the hover check is due, INFINITE when none
UINT HitTest(Wnd* w, POINT screen);  // WM_NCHITTEST
Wnd* WindowAtPoint(POINT screen, UINT* hit);
UINT MouseKeyFlags();
void UpdateKeyStateFromMessage(const MSG& m);
void SizeMoveLoop(Wnd* w, UINT hit, POINT start, bool keyboard);

// ---- Timers and caret --------------------------------------------------------------------------------------
bool FindDueTimer(MSG* msg, HWND filter, UINT minMsg, UINT maxMsg, bool remove);
DWORD NextTimerDue();                 // ms until the next timer is due, INFINITE when none
void KillWindowTimers(Wnd* w);
void CaretTick();
DWORD NextCaretDue();
void CaretHideForPaint(Wnd* w);       // removes the caret's pixels before painting
void CaretRestoreAfterPaint(Wnd* w);
void CaretWindowGone(Wnd* w);
void CaretScrolled(Wnd* w, int dx, int dy);

// ---- Cursors -----------------------------------------------------------------------------------------------------
HCURSOR SystemCursor(LPCSTR id);

// ---- Scroll bars -----------------------------------------------------------------------------------------------------
// Rectangles of the window's scroll bars (window coordinates); false when not shown.
bool ScrollBarRect(const Wnd* w, int bar, RECT* rc);
void DrawScrollBar(Wnd* w, HDC windowDC, int bar);
void ScrollBarTrack(Wnd* w, int bar, POINT screen);  // modal tracking after a button press on it

// ---- Menus -------------------------------------------------------------------------------------------------------
HMENU CreateSystemMenu();
void DestroyWindowMenus(Wnd* w);

// ---- Backend -----------------------------------------------------------------------------------------------------
WinBackend* Backend();
WinBackend* CreateHeadlessBackend();
// The default window procedure's handling of the composition messages (WM_IME_*).
LRESULT DefImeMessage(HWND hwnd, UINT msg);
// The default window procedure's handling of WM_UNICODETEXT: asks about the characters GBK
// lacks, then types the text's GBK bytes (or nothing).
LRESULT DefUnicodeText(HWND hwnd, LPARAM lParam);
// A window composing goes: its composition is no longer shown.
void ForgetCompositionWindow(Wnd* w);

}  // namespace win
