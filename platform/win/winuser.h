// The window manager of the platform layer: window classes and windows, messages and the
// message queue, painting, input (mouse, keyboard, focus, activation, capture), timers, the
// caret, cursors, the scroll bars of windows, hooks, accelerators, monitors.
//
// Everything runs on the one UI thread; only PostMessageA / PostThreadMessageA may be called
// from other threads. Windows are composed on one virtual screen; a backend (backend.h)
// shows it on the desktop or keeps it in memory (headless.h).
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/msgbox.h"
#include "platform/core/thread.h"
#include "platform/core/types.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"

// ---- Messages ------------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Paint requests stem from the update region, not from a posted record. A handler that neither
// calls BeginPaint nor validates the window leaves the region in place, so the message comes again
// and again.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_WININICHANGE 0x001A
#define WM_SETTINGCHANGE WM_WININICHANGE
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_SETHOTKEY 0x0032
#define WM_GETHOTKEY 0x0033
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_GETOBJECT 0x003D
#define WM_COMPACTING 0x0041
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_COPYDATA 0x004A
#define WM_CANCELJOURNAL 0x004B
#define WM_NOTIFY 0x004E
#define WM_INPUTLANGCHANGEREQUEST 0x0050
#define WM_INPUTLANGCHANGE 0x0051
#define WM_KEYF1 0x004D  // posted by TranslateMessage for the help key; DefWindowProc sends WM_HELP
#define WM_HELP 0x0053
#define WM_USERCHANGED 0x0054
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Creation sends this before WM_CREATE, and destruction sends WM_NCDESTROY after WM_DESTROY.
// Per-window state that must cover the whole life of a window is therefore attached here and
// released at WM_NCDESTROY; freeing it at WM_DESTROY would leave later messages without it.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
// The non-client mouse messages mirror the client ones at a fixed distance of 0x160:
// WM_LBUTTONDOWN 0x0201 - 0x160 = 0x00A1, and WM_XBUTTONDOWN 0x020B - 0x160 = 0x00AB. The gap at
// 0x00AA is where the wheel message would fall. Keep both series in step, since code may convert
// by adding or subtracting.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define WM_NCXBUTTONDOWN 0x00AB
#define WM_NCXBUTTONUP 0x00AC
#define WM_NCXBUTTONDBLCLK 0x00AD
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
// Each SYS key message is its plain counterpart plus 4: 0x0100 becomes 0x0104, and WM_CHAR 0x0102
// becomes WM_SYSCHAR 0x0106. They carry keys pressed with Alt held, so a handler for WM_KEYDOWN
// alone misses those keys.
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_UNICHAR 0x0109
// Upper end of the keyboard range, equal to WM_UNICHAR. A filter or comparison from WM_KEYFIRST to
// WM_KEYLAST is inclusive and takes in 0x0100 to 0x0109; the input method messages from 0x010D lie
// outside it.
#define WM_KEYLAST 0x0109
#define UNICODE_NOCHAR 0xFFFF
#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_MENURBUTTONUP 0x0122
#define WM_MENUDRAG 0x0123
#define WM_MENUGETOBJECT 0x0124
#define WM_UNINITMENUPOPUP 0x0125
#define WM_MENUCOMMAND 0x0126
#define WM_CHANGEUISTATE 0x0127
#define WM_UPDATEUISTATE 0x0128
#define WM_QUERYUISTATE 0x0129
// The seven colour messages run without a gap from 0x0132 to 0x0138, so one range test covers
// them. The older WM_CTLCOLOR (0x0019) lies outside that range and needs its own case.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_XBUTTONDOWN 0x020B
#define WM_XBUTTONUP 0x020C
#define WM_XBUTTONDBLCLK 0x020D
#define WM_MOUSEHWHEEL 0x020E
// Equal to WM_MOUSEHWHEEL, so the inclusive range from WM_MOUSEFIRST covers movement, all buttons
// and both wheels. The non-client series and the hover and leave messages have numbers outside it
// and must be tested separately.
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_NEXTMENU 0x0213
#define WM_SIZING 0x0214
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_DROPFILES 0x0233
#define WM_MDIREFRESHMENU 0x0234
#define WM_IME_SETCONTEXT 0x0281
#define WM_IME_NOTIFY 0x0282
#define WM_IME_CONTROL 0x0283
#define WM_IME_COMPOSITIONFULL 0x0284
#define WM_IME_SELECT 0x0285
#define WM_IME_CHAR 0x0286
#define WM_IME_KEYDOWN 0x0290
#define WM_IME_KEYUP 0x0291
// The system's own: text typed as Unicode (an input method's word, a character of another
// layout) with characters GBK lacks. lParam points to its UTF-8 (valid while the message is
// handled). The default handling names those characters in a message first (ConfirmGbkLoss):
// 确定 types the text as WM_CHAR messages with "?" for them, 取消 types nothing.
#define WM_UNICODETEXT 0x0392
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_NCMOUSEHOVER 0x02A0
#define WM_NCMOUSELEAVE 0x02A2
#define WM_DWMCOMPOSITIONCHANGED 0x031E
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_DRAWCLIPBOARD 0x0308
#define WM_PAINTCLIPBOARD 0x0309
#define WM_VSCROLLCLIPBOARD 0x030A
#define WM_SIZECLIPBOARD 0x030B
#define WM_ASKCBFORMATNAME 0x030C
#define WM_CHANGECBCHAIN 0x030D
#define WM_HSCROLLCLIPBOARD 0x030E
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
#define WM_HOTKEY 0x0312
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define WM_APPCOMMAND 0x0319
#define WM_THEMECHANGED 0x031A
#define WM_CLIPBOARDUPDATE 0x031D
// Numbers from here up to WM_APP belong to the window class that defines them, so the same number
// can mean different things to two classes. DM_GETDEFID below, for instance, is also 0x0400. Send
// such a message only to a window whose class is known.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE
#define WA_INACTIVE 0
// WM_ACTIVATE carries this code in the low word of wParam, with the minimised state in the high
// word. Comparing the whole wParam would fail for a minimised window.
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// WM_MOUSEACTIVATE results
#define MA_ACTIVATE 1
// The two EAT results differ from their neighbours only in dropping the click: activation is
// decided by 1 or 2 against 3 or 4, and delivery of the mouse message by odd against even.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4
// WM_SIZE
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4
#define SIZENORMAL SIZE_RESTORED
#define SIZEICONIC SIZE_MINIMIZED
#define SIZEFULLSCREEN SIZE_MAXIMIZED
// WM_SIZING edges
#define WMSZ_LEFT 1
// The corner codes are sums of edges: top 3 plus left 1 gives 4, and bottom 6 plus right 2 gives
// 8. Each code is also its hit-test value less 9, for example HTBOTTOMRIGHT 17 - 9 = 8, so the
// order here has to match HTLEFT to HTBOTTOMRIGHT.
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8
// WM_SHOWWINDOW lParam
#define SW_PARENTCLOSING 1
// These reasons share the SW_ prefix with the ShowWindow commands and the ScrollWindowEx flags,
// but are a separate set. An lParam of 0 means that ShowWindow itself caused the message.
#define SW_OTHERZOOM 2
#define SW_PARENTOPENING 3
#define SW_OTHERUNZOOM 4
// WM_SETICON / WM_GETICON
#define ICON_SMALL 0
#define ICON_BIG 1
#define ICON_SMALL2 2
// WM_PRINT flags
#define PRF_CHECKVISIBLE 0x00000001
#define PRF_NONCLIENT 0x00000002
#define PRF_CLIENT 0x00000004
#define PRF_ERASEBKGND 0x00000008
#define PRF_CHILDREN 0x00000010
#define PRF_OWNED 0x00000020
// WM_NCCALCSIZE results
#define WVR_ALIGNTOP 0x0010
// These bits tell how the old client image is kept when a window changes size. They count only as
// the result of WM_NCCALCSIZE with a nonzero wParam; a result of 0 keeps the old image at the
// upper left of the new client area.
#define WVR_ALIGNLEFT 0x0020
#define WVR_ALIGNBOTTOM 0x0040
#define WVR_ALIGNRIGHT 0x0080
#define WVR_HREDRAW 0x0100
#define WVR_VREDRAW 0x0200
#define WVR_REDRAW (WVR_HREDRAW | WVR_VREDRAW)
#define WVR_VALIDRECTS 0x0400
// WM_QUERYENDSESSION
#define ENDSESSION_LOGOFF 0x80000000u

// ---- Hit-test codes (WM_NCHITTEST) ----------------------------------------------------------
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
// A negative answer, so the result has to be kept in a signed type. It tells the system to go on
// to the window underneath, which lets clicks pass through a label or an overlay.
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTREDUCE HTMINBUTTON
#define HTZOOM HTMAXBUTTON
// The eight sizing codes lie together from 10 to 17, so a sizing border is found with one
// inclusive range test. Inserting a code among them would break that test and the match with the
// WMSZ_ edges.
#define HTSIZEFIRST HTLEFT
#define HTSIZELAST HTBOTTOMRIGHT
#define HTOBJECT 19
#define HTCLOSE 20
#define HTHELP 21

// ---- System commands (WM_SYSCOMMAND; the low four bits are used internally) ------------------
#define SC_SIZE 0xF000
// Mask wParam with 0xFFF0 before comparing it with these values. A drag of the title bar may
// arrive as 0xF012, and 0xF012 & 0xFFF0 gives 0xF010, which is SC_MOVE; an unmasked comparison
// would miss it.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150
#define SC_DEFAULT 0xF160
#define SC_MONITORPOWER 0xF170
#define SC_CONTEXTHELP 0xF180
// Unlike the commands around it, this value has low bits set. After masking with 0xFFF0 it becomes
// 0xF000 and can't be told from SC_SIZE.
#define SC_SEPARATOR 0xF00F
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// ---- Window styles ---------------------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
// WS_OVERLAPPED is 0, so no bit marks an overlapped window: it is recognised by the absence of
// both WS_POPUP and WS_CHILD. The child bit also decides what the menu argument of CreateWindowExA
// means, namely a control id rather than a menu.
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits in one: 0x00800000 (WS_BORDER) plus 0x00400000 (WS_DLGFRAME). A test for a title bar
// has to be (style & WS_CAPTION) == WS_CAPTION, because a nonzero result alone is also true for a
// window with just a thin border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// WS_GROUP and WS_TABSTOP use the same bits as WS_MINIMIZEBOX and WS_MAXIMIZEBOX. The bit
// 0x00020000 means a group start on a dialog's child and a minimise box on a window with a
// caption, so look at the kind of window before reading it.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
// The zero-valued extended styles name the defaults. They have no bit to test or clear: left
// alignment, for example, is the absence of WS_EX_RIGHT.
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LTRREADING 0x00000000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_RIGHTSCROLLBAR 0x00000000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
// The sum is 0x100 + 0x080 + 0x008 = 0x188. Setting it later through SetWindowLongPtrA is not a
// way to change the topmost state, which goes through SetWindowPos with HWND_TOPMOST or
// HWND_NOTOPMOST.
#define WS_EX_PALETTEWINDOW (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOINHERITLAYOUT 0x00100000L
#define WS_EX_LAYOUTRTL 0x00400000L
#define WS_EX_COMPOSITED 0x02000000L
#define WS_EX_NOACTIVATE 0x08000000L

// What WM_HELP asks help for (its lParam): a window (F1 on a control, the control's id) or a menu
// item.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
struct tagHELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  // Holds a window or a menu, depending on iContextType, so read that field first and cast
  // accordingly.
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};
typedef tagHELPINFO HELPINFO;
typedef HELPINFO* LPHELPINFO;
// Commands of an application's help (CWinApp::WinHelp, CWnd::WinHelp).
#define HELP_CONTEXT 0x0001
#define HELP_CONTEXTPOPUP 0x0008
#define HELP_CONTEXTMENU 0x000A
#define HELP_WM_HELP 0x000C

// Class styles.
#define CS_VREDRAW 0x0001
// With this or CS_VREDRAW, a change of width or height invalidates the whole client area. Without
// them only the newly uncovered part is repainted, which leaves stale pixels in windows whose
// content is centred or scaled.
#define CS_HREDRAW 0x0002
// Without this style the second click of a pair arrives as another button-down message, and the
// DBLCLK messages aren't produced for windows of the class.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000
#define CS_DROPSHADOW 0x00020000

// The lowest int, far from any usable coordinate. Test for it before doing arithmetic, since
// adding a width to it gives an ordinary-looking number that no longer matches.
#define CW_USEDEFAULT ((int)0x80000000)

// ---- Window longs and class longs ----------------------------------------------------------
#define GWL_WNDPROC (-4)
// Negative indexes name fields that every window has; indexes from 0 up are byte offsets into the
// extra bytes the class asked for in cbWndExtra. The GWL_ and GWLP_ names share values, so the
// function chosen, not the index, decides whether a full pointer or a 32-bit LONG is moved.
#define GWLP_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWLP_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_ID (-12)
#define DWL_MSGRESULT 0
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC ((int)sizeof(LRESULT))
// The three dialog slots follow one another by size. With 8-byte results and pointers they start
// at 0, 8 and 16 and the last ends at 24, inside the reserved 30 bytes. Use these names rather
// than the fixed 4 and 8 of 32-bit code, which would cut into a neighbouring slot.
#define DWLP_USER ((int)(sizeof(LRESULT) + sizeof(DLGPROC)))
// Extra bytes a dialog class reserves for the three DWLP_ values.
#define DLGWINDOWEXTRA 30

#define GCL_MENUNAME (-8)
// The steps of 2 between these values are smaller than the fields they name, so they are codes to
// be matched, not distances in memory. Changes made through them affect the class, and with it the
// other windows of that class.
#define GCLP_MENUNAME (-8)
#define GCL_HBRBACKGROUND (-10)
#define GCLP_HBRBACKGROUND (-10)
#define GCL_HCURSOR (-12)
#define GCLP_HCURSOR (-12)
#define GCL_HICON (-14)
#define GCLP_HICON (-14)
#define GCL_HMODULE (-16)
#define GCLP_HMODULE (-16)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCLP_WNDPROC (-24)
#define GCL_STYLE (-26)
#define GCW_ATOM (-32)
#define GCL_HICONSM (-34)
#define GCLP_HICONSM (-34)

// ---- SetWindowPos / ShowWindow / placement ----------------------------------------------------
#define SWP_NOSIZE 0x0001
// The NO flags say which arguments of SetWindowPos to ignore. With SWP_NOSIZE | SWP_NOMOVE |
// SWP_NOZORDER (0x0007) the position, size and insert-after arguments may be anything, and only
// flags such as SWP_FRAMECHANGED have an effect.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
// Needed after changing frame styles with SetWindowLongPtrA. It forces a new WM_NCCALCSIZE even
// when the size stays the same; without it the window keeps its old client area and frame.
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000
#define HWND_TOP ((HWND)0)
// These are marker values cast to handles, not windows, so match them before treating an HWND as a
// real one. HWND_TOP and HWND_DESKTOP are both 0 and equal NULL; which is meant depends on the
// parameter they are passed to.
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)
#define HWND_DESKTOP ((HWND)0)
#define HWND_BROADCAST ((HWND)0xffff)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
// Shows the window without making it active, in its restored size and place. SW_SHOWNA also leaves
// activation alone, but keeps the current size and state, so a maximised window isn't restored.
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11
#define SW_MAX 11

#define WPF_SETMINPOSITION 0x0001
// Makes the next restore of a minimised window end maximised instead of at rcNormalPosition. It
// matters together with showCmd SW_SHOWMINIMIZED, so saving a placement without its flags loses
// this.
#define WPF_RESTORETOMAXIMIZED 0x0002
#define WPF_ASYNCWINDOWPLACEMENT 0x0004

// ---- GetWindow / GetAncestor / ChildWindowFromPointEx ---------------------------------------
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6
// Gives the true parent and not an owner, unlike GetParent, which returns the owner for a popup.
// GA_ROOT stops at the top-level window of the parent chain, while GA_ROOTOWNER also follows
// owners.
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

// ---- Painting ------------------------------------------------------------------------------------
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
// Erasing takes effect only along with RDW_INVALIDATE, as does RDW_FRAME. On its own this bit
// doesn't mark an area for painting.
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
// Sends the pending paint messages before RedrawWindow returns, whereas RDW_ERASENOW sends only
// the frame and background messages and leaves painting for later. The caller must be ready for
// its own paint handler to run inside the call.
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
// Uses the region passed to GetDCEx, as DCX_EXCLUDERGN does. With either flag the region belongs
// to the system after a successful call, so the caller must not delete it.
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_EXCLUDEUPDATE 0x00000100L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L

// ScrollWindowEx flags.
#define SW_SCROLLCHILDREN 0x0001
// These flags are for ScrollWindowEx alone. Their numbers repeat those of ShowWindow commands
// (SW_INVALIDATE and SW_SHOWMINIMIZED are both 2), and the compiler doesn't catch a mix-up.
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
#define SW_SMOOTHSCROLL 0x0010

// ---- Scroll bars -----------------------------------------------------------------------------------
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
// In the scroll messages the position travels in the high word of wParam, which holds 16 bits: a
// position of 70000 arrives as 70000 - 65536 = 4464. For longer ranges, read nTrackPos through
// GetScrollInfo with SIF_TRACKPOS.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// The sum is 0x17 and leaves out SIF_DISABLENOSCROLL, because that bit asks for behaviour (grey
// the bar instead of hiding it) and names no field.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
#define ESB_ENABLE_BOTH 0x0000
// A set bit disables an arrow, so 0 enables both and 3 is 1 | 2. Left and up share one bit, right
// and down the other; the bar given in the same call says which pair is meant.
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

// ---- Mouse ----------------------------------------------------------------------------------------
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_XBUTTON1 0x0020
#define MK_XBUTTON2 0x0040
#define XBUTTON1 0x0001
#define XBUTTON2 0x0002
// The button number sits in the high word as 1 or 2, while the low word holds the MK_ state, where
// the same buttons are 0x0020 and 0x0040. Don't test one with the constants of the other.
#define GET_XBUTTON_WPARAM(wp) (HIWORD(wp))
// One notch of a wheel. Fine wheels send smaller steps, so add them up: three messages of 40 make
// 120 and one line step, while dividing each by 120 separately gives 0 every time. The amount is
// signed; take it from the high word as a short.
#define WHEEL_DELTA 120
#define WHEEL_PAGESCROLL 0xFFFFFFFFu
#define TME_HOVER 0x00000001
// A request for leaving or hovering is used up once its message has been sent. A window that wants
// the next leave message has to call TrackMouseEvent again after the pointer returns.
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFFu

// ---- Hooks -------------------------------------------------------------------------------------------
#define WH_MSGFILTER (-1)
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_KEYBOARD 2
#define WH_MOUSE 7
#define WH_CALLWNDPROCRET 12
#define HC_ACTION 0
// Tells a keyboard or mouse hook that the message was only looked at and stays in the queue. The
// same message can reach the hook again, so counting or acting on both calls would handle it
// twice.
#define HC_NOREMOVE 3
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
// Comes before the new window has received its first messages, with lParam pointing to a
// CBT_CREATEWNDA. A nonzero result from the hook stops the creation, so a hook that merely
// observes must return what CallNextHookEx gives.
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define MSGF_USER 4096

// ---- Message queue ---------------------------------------------------------------------------------
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
// The groups build on each other: QS_MOUSE is 0x06, QS_INPUT 0x07 and this one 0xBF. QS_ALLINPUT
// adds only QS_SENDMESSAGE and reaches 0xFF.
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)
#define MWMO_WAITALL 0x0001
#define MWMO_ALERTABLE 0x0002
// Makes a wait return for input that is already in the queue, even if an earlier peek has seen it.
// Without it such a wait can sleep on while a message lies unread.
#define MWMO_INPUTAVAILABLE 0x0004
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001

// ---- Dialog keyboard interface (IsDialogMessage) ----------------------------------------------------
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Has the same bit as DLGC_WANTALLKEYS. When lParam of WM_GETDLGCODE points to a MSG, a control
// can set it for that one key only, for example taking Enter and leaving Escape to the dialog.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// Marks a valid reply to DM_GETDEFID in its high word, with the id in the low word: id 1 gives
// 0x534B0001. Check the high word first, because a plain 0 means there is no default button.
#define DC_HASDEFID 0x534B
// A menu command has 0 in the same high word of WM_COMMAND. The two are told apart by lParam,
// which holds the control's window for a click and is 0 for a menu.
#define BN_CLICKED 0
#define BM_CLICK 0x00F5

// ---- Accelerators --------------------------------------------------------------------------------------
#define FVIRTKEY TRUE
#define FNOINVERT 0x02
// These bits are combined with FVIRTKEY (1) in ACCEL.fVirt: Ctrl+Shift with a virtual key is 1 | 4
// | 8 = 0x0D. Without FVIRTKEY the key field is a character code, so the same number names a
// different key.
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

// ---- Layered windows, monitors, app bars ------------------------------------------------------------------
#define LWA_COLORKEY 0x00000001
#define LWA_ALPHA 0x00000002
#define MONITOR_DEFAULTTONULL 0x00000000
// Decides the answer when the place lies on no monitor. With MONITOR_DEFAULTTONULL the caller must
// handle NULL; the other two choices return a monitor instead.
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001
#define CCHDEVICENAME 32
#define ABM_NEW 0x00000000
#define ABM_REMOVE 0x00000001
#define ABM_QUERYPOS 0x00000002
#define ABM_SETPOS 0x00000003
#define ABM_GETSTATE 0x00000004
#define ABM_GETTASKBARPOS 0x00000005
#define ABM_ACTIVATE 0x00000006
#define ABM_GETAUTOHIDEBAR 0x00000007
#define ABM_SETAUTOHIDEBAR 0x00000008
#define ABM_WINDOWPOSCHANGED 0x0000009
#define ABS_AUTOHIDE 0x0000001
#define ABS_ALWAYSONTOP 0x0000002
#define ABE_LEFT 0
#define ABE_TOP 1
#define ABE_RIGHT 2
#define ABE_BOTTOM 3

// ---- Input method context --------------------------------------------------------------------------------------------------------------

// One input context serves the program; the window with the keyboard composes in it. While the
// input method composes, that window receives WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION
// (lParam: the GCS_* parts that changed) and WM_IME_ENDCOMPOSITION; the default window
// procedure shows the composition at the caret. Committed text arrives as WM_CHAR.
DECLARE_HANDLE(HIMC);
#define GCS_COMPSTR 0x0008
#define GCS_CURSORPOS 0x0080
#define GCS_RESULTSTR 0x0800
#define IMM_ERROR_NODATA (-1)
// Both errors are negative, so check the sign of the result before using it as a length or storing
// it in an unsigned type, where -2 would turn into a huge size.
#define IMM_ERROR_GENERAL (-2)
// The context of a window that takes text (see the window manager's FocusTakesText), else NULL.
HIMC ImmGetContext(HWND hWnd);
BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
// GCS_COMPSTR: the composition's bytes (GBK), their count returned (the size needed with no
// buffer); GCS_CURSORPOS: the input method's cursor in the composition, in bytes;
// GCS_RESULTSTR: 0 (committed text comes as characters). IMM_ERROR_GENERAL for another index
// or no context.
LONG ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen);
#define ImmGetCompositionString ImmGetCompositionStringA

// ---- Cursors and icons ----------------------------------------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCE(32512)
// MAKEINTRESOURCE puts a number where a name pointer is expected. Such a value must not be read as
// a string; code that takes an LPCSTR name has to tell the two kinds apart before following it.
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)
// Icons and cursors number their resources separately: 32512 is the arrow to LoadCursorA and the
// application icon to LoadIconA.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// ---- Virtual keys -------------------------------------------------------------------------------------------
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
// Key messages carry the side-neutral codes for Shift, Ctrl and Alt. The left and right codes from
// 0xA0 are for asking about key state, so a switch on a message's wParam should use the neutral
// ones.
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_KANA 0x15
#define VK_HANGUL 0x15
#define VK_JUNJA 0x17
#define VK_FINAL 0x18
#define VK_HANJA 0x19
#define VK_KANJI 0x19
#define VK_ESCAPE 0x1B
#define VK_CONVERT 0x1C
#define VK_NONCONVERT 0x1D
#define VK_ACCEPT 0x1E
#define VK_MODECHANGE 0x1F
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
// '0'..'9' are 0x30..0x39, 'A'..'Z' are 0x41..0x5A.
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_SLEEP 0x5F
// Digit keys of the pad are their code less 0x60: 0x65 gives 5. These are key codes, not
// characters: 0x61 is also the letter 'a' in WM_CHAR, so the two messages need separate tables.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// Function key n has the code 0x70 + n - 1, so F10 is 0x79 and F24 is 0x87.
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_BROWSER_BACK 0xA6
#define VK_BROWSER_FORWARD 0xA7
#define VK_VOLUME_MUTE 0xAD
#define VK_VOLUME_DOWN 0xAE
#define VK_VOLUME_UP 0xAF
#define VK_OEM_1 0xBA
// The plus, comma, minus and period codes name the same sign on every layout, but the numbered OEM
// codes stand for whatever sign the layout puts on that key. Take typed text from WM_CHAR, not
// from these.
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_8 0xDF
#define VK_OEM_102 0xE2
// Stands in for the real key when the input method has taken it. Shortcuts must not act on it,
// since the key is part of a composition.
#define VK_PROCESSKEY 0xE5
#define VK_PACKET 0xE7
#define VK_ATTN 0xF6
#define VK_PLAY 0xFA
#define VK_ZOOM 0xFB
#define VK_OEM_CLEAR 0xFE

#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3
// lParam bits of keyboard messages.
#define KF_EXTENDED 0x0100
// Apply these masks to the high word of lParam, not to lParam itself. KF_UP 0x8000, for example,
// is bit 31 of the whole value (0x80000000); unshifted it would test a bit of the repeat count.
#define KF_DLGMODE 0x0800
#define KF_MENUMODE 0x1000
#define KF_ALTDOWN 0x2000
#define KF_REPEAT 0x4000
#define KF_UP 0x8000
#define HKL_PREV 0
#define HKL_NEXT 1
#define KLF_ACTIVATE 0x00000001
typedef HANDLE HKL;

// ---- Message beep ---------------------------------------------------------------------------------------------
// MessageBeep takes MB_ICON* values (msgbox.h) or 0xFFFFFFFF for the simple beep.

// ---- Records ------------------------------------------------------------------------------------------------------
struct tagMSG {
  // NULL for a message posted to the thread instead of a window. DispatchMessageA has no window
  // procedure to call for it, so the message loop must deal with such messages itself.
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Milliseconds that wrap round after about 49.7 days. Compare two times by unsigned subtraction:
  // 0x00000010 - 0xFFFFFFF0 gives 0x20, or 32 ms, whereas a plain less-than gives the wrong order.
  DWORD time;
  POINT pt;
};
typedef tagMSG MSG;
typedef MSG* LPMSG;
typedef MSG* PMSG;

struct tagWNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Extra bytes for each window of the class, starting as zero and reached with indexes from 0. A
  // pointer kept at index 0 needs sizeof(pointer) bytes here, or the access lies outside the
  // reserved space.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // May be a real brush or a system colour number plus 1 cast to a brush; the 1 keeps colour 0
  // apart from NULL. With NULL the background isn't erased, and the window must paint all of its
  // area itself.
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};
typedef tagWNDCLASSA WNDCLASSA;
typedef WNDCLASSA WNDCLASS;
typedef WNDCLASSA* LPWNDCLASSA;
typedef WNDCLASSA* LPWNDCLASS;

// Not a WNDCLASSA with additions at the end: cbSize comes first and shifts the fields after it. A
// pointer to one can't be cast to the other; copy field by field.
struct tagWNDCLASSEXA {
  // Set to sizeof(WNDCLASSEXA) before the call, as in the other records here with a size field, so
  // that the callee can tell which layout it was given.
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};
typedef tagWNDCLASSEXA WNDCLASSEXA;
typedef WNDCLASSEXA WNDCLASSEX;
typedef WNDCLASSEXA* LPWNDCLASSEXA;
typedef WNDCLASSEXA* LPWNDCLASSEX;

// The fields are the arguments of CreateWindowExA in exactly reverse order, so height comes before
// width and y before x. An initialiser list written in argument order would fill the wrong fields.
struct tagCREATESTRUCTA {
  // The lpParam argument of the creating call, handed over unchanged. A window procedure commonly
  // picks up its object here at WM_NCCREATE and stores it with SetWindowLongPtrA for later
  // messages.
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};
typedef tagCREATESTRUCTA CREATESTRUCTA;
typedef CREATESTRUCTA CREATESTRUCT;
typedef CREATESTRUCTA* LPCREATESTRUCTA;
typedef CREATESTRUCTA* LPCREATESTRUCT;

struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  // At WM_WINDOWPOSCHANGING this record can still be edited, and the changes take effect. Look at
  // the SWP_ bits first: with SWP_NOSIZE set, for example, cx and cy hold nothing useful.
  UINT flags;
};
typedef tagWINDOWPOS WINDOWPOS;
typedef WINDOWPOS* LPWINDOWPOS;
typedef WINDOWPOS* PWINDOWPOS;

// Stored byte for byte by the framework's saved window placement (44 bytes).
struct tagWINDOWPLACEMENT {
  // Fill in with sizeof(WINDOWPLACEMENT) before either placement call. For a placement read back
  // from storage, check it against 44 before using the rest.
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  // The restored rectangle, kept even while the window is minimised or maximised. It is in
  // workspace coordinates for ordinary top-level windows, so pass it back through
  // SetWindowPlacement; using it with SetWindowPos can shift the window by the size of a task bar
  // at the top or left.
  RECT rcNormalPosition;
};
typedef tagWINDOWPLACEMENT WINDOWPLACEMENT;
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;
typedef WINDOWPLACEMENT* PWINDOWPLACEMENT;
// The sum is three UINTs (12) + two POINTs (16) + one RECT (16) = 44. It holds only while
// coordinates are 32 bits wide; if they grew to 64 bits, stored placements could no longer be
// read, and this check stops the build first.
static_assert(sizeof(WINDOWPLACEMENT) == 44, "WINDOWPLACEMENT is 44 bytes");

struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  // The limits for dragging the border, unlike ptMaxSize and ptMaxPosition, which apply to
  // maximising. The record arrives filled with defaults, so a handler changes just the fields it
  // cares about.
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
typedef tagMINMAXINFO MINMAXINFO;
typedef MINMAXINFO* LPMINMAXINFO;
typedef MINMAXINFO* PMINMAXINFO;

struct tagNCCALCSIZE_PARAMS {
  // On entry element 0 is the proposed window rectangle, 1 the old window and 2 the old client
  // area. The handler shrinks element 0 to the new client area. When wParam is 0, lParam points to
  // a single RECT instead, so elements 1 and 2 and lppos don't exist.
  RECT rgrc[3];
  PWINDOWPOS lppos;
};
typedef tagNCCALCSIZE_PARAMS NCCALCSIZE_PARAMS;
typedef NCCALCSIZE_PARAMS* LPNCCALCSIZE_PARAMS;

struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
};
typedef tagSTYLESTRUCT STYLESTRUCT;
typedef STYLESTRUCT* LPSTYLESTRUCT;

struct tagSCROLLINFO {
  UINT cbSize;
  // Says which fields to read or fill; those not asked for are left alone. Setting only nPos
  // without SIF_POS has no effect.
  UINT fMask;
  int nMin;
  int nMax;
  // Visible amount in the same units as the range, giving the size of the thumb. It also lowers
  // the highest position to nMax - (nPage - 1): with a range of 0 to 99 and a page of 10, the last
  // position is 90.
  UINT nPage;
  int nPos;
  int nTrackPos;
};
typedef tagSCROLLINFO SCROLLINFO;
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
typedef tagTRACKMOUSEEVENT TRACKMOUSEEVENT;
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

struct tagMOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
};
typedef tagMOUSEHOOKSTRUCT MOUSEHOOKSTRUCT;
typedef MOUSEHOOKSTRUCT* LPMOUSEHOOKSTRUCT;
// Inheritance puts the base fields first, so a pointer to this record also serves code that
// expects the shorter one. The added field carries the wheel amount or the extra button in its
// high word.
struct tagMOUSEHOOKSTRUCTEX : tagMOUSEHOOKSTRUCT {
  DWORD mouseData;
};
typedef tagMOUSEHOOKSTRUCTEX MOUSEHOOKSTRUCTEX;
typedef MOUSEHOOKSTRUCTEX* LPMOUSEHOOKSTRUCTEX;

// The fields run from lParam to hwnd, the reverse of MSG, so a hook can't treat the record as the
// start of a MSG. The variant for WH_CALLWNDPROCRET puts the result in front and moves the rest
// along.
struct tagCWPSTRUCT {
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};
typedef tagCWPSTRUCT CWPSTRUCT;
typedef CWPSTRUCT* LPCWPSTRUCT;
struct tagCWPRETSTRUCT {
  LRESULT lResult;
  LPARAM lParam;
  WPARAM wParam;
  UINT message;
  HWND hwnd;
};
typedef tagCWPRETSTRUCT CWPRETSTRUCT;
typedef CWPRETSTRUCT* LPCWPRETSTRUCT;

struct tagCBT_CREATEWNDA {
  // Points to the values about to be used for the window, so a CBT hook can change position or
  // size here, before the first size messages are sent.
  LPCREATESTRUCTA lpcs;
  HWND hwndInsertAfter;
};
typedef tagCBT_CREATEWNDA CBT_CREATEWNDA;
typedef CBT_CREATEWNDA CBT_CREATEWND;
typedef CBT_CREATEWNDA* LPCBT_CREATEWNDA;
typedef CBT_CREATEWNDA* LPCBT_CREATEWND;
struct tagCBTACTIVATESTRUCT {
  BOOL fMouse;
  HWND hWndActive;
};
typedef tagCBTACTIVATESTRUCT CBTACTIVATESTRUCT;
typedef CBTACTIVATESTRUCT* LPCBTACTIVATESTRUCT;

struct tagMONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};
typedef tagMONITORINFO MONITORINFO;
typedef MONITORINFO* LPMONITORINFO;
// A longer form told from the base by cbSize alone: 4 + 16 + 16 + 4 = 40 bytes for the base and 72
// with the 32 characters of the name. Set cbSize to the derived size, or szDevice stays unfilled.
struct tagMONITORINFOEXA : tagMONITORINFO {
  CHAR szDevice[CCHDEVICENAME];
};
typedef tagMONITORINFOEXA MONITORINFOEXA;
typedef MONITORINFOEXA MONITORINFOEX;
typedef MONITORINFOEXA* LPMONITORINFOEXA;
typedef BOOL(CALLBACK* MONITORENUMPROC)(HMONITOR, HDC, LPRECT, LPARAM);

struct _AppBarData {
  DWORD cbSize;
  HWND hWnd;
  UINT uCallbackMessage;
  UINT uEdge;
  RECT rc;
  LPARAM lParam;
};
typedef _AppBarData APPBARDATA;
typedef APPBARDATA* PAPPBARDATA;

struct tagACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
typedef tagACCEL ACCEL;
typedef ACCEL* LPACCEL;

// Return TRUE to go on and FALSE to stop the enumeration early. LPARAM is the caller's own value,
// the usual way to hand the callback a place for its result.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);

// Rectangle helpers (SetRect, IntersectRect ...) come from platform/core/geometry.h.

// ---- Window classes ---------------------------------------------------------------------------------------------
ATOM RegisterClassA(const WNDCLASSA* lpWndClass);
ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx);
BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass);
BOOL GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx);
int GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
ULONG_PTR GetClassLongPtrA(HWND hWnd, int nIndex);
ULONG_PTR SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// Returns 32 bits. Use GetClassLongPtrA for the procedure, brush, icon and module, because on a
// 64-bit build a pointer would lose its upper half here.
DWORD GetClassLongA(HWND hWnd, int nIndex);
DWORD SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong);
// The plain names are macros for the A functions, here and in the groups below. Macros ignore
// scope, so a class member called GetClassName, for example, is renamed too wherever this header
// is included; declaration and use must both see the macro or the names won't match.
#define RegisterClass RegisterClassA
#define RegisterClassEx RegisterClassExA
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define GetClassInfoEx GetClassInfoExA
#define GetClassName GetClassNameA
#define GetClassLongPtr GetClassLongPtrA
#define SetClassLongPtr SetClassLongPtrA
#define GetClassLong GetClassLongA
#define SetClassLong SetClassLongA

// ---- Windows ---------------------------------------------------------------------------------------------------------
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// Fixes the extended style at 0 and otherwise passes the arguments through in order. A window that
// needs a WS_EX_ bit from the start has to use CreateWindowExA.
inline HWND CreateWindowA(LPCSTR cls, LPCSTR name, DWORD style, int x, int y, int w, int h, HWND parent, HMENU menu,
                          HINSTANCE inst, LPVOID param) {
  return CreateWindowExA(0, cls, name, style, x, y, w, h, parent, menu, inst, param);
}
#define CreateWindowEx CreateWindowExA
#define CreateWindow CreateWindowA
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL IsWindowUnicode(HWND hWnd);  // always FALSE
HWND GetParent(HWND hWnd);        // parent of a child, owner of a popup
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hwnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetTopWindow(HWND hWnd);
inline HWND GetNextWindow(HWND h, UINT cmd) { return GetWindow(h, cmd); }
HWND GetLastActivePopup(HWND hWnd);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam);
HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
HWND FindWindowExA(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
#define FindWindow FindWindowA
#define FindWindowEx FindWindowExA
HWND GetDesktopWindow();
HWND GetShellWindow();
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
int SetDlgCtrlID(HWND hWnd, int nID);
LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
#define SendDlgItemMessage SendDlgItemMessageA
// The property list stores the handle without taking it over. Remove each property and free its
// data by WM_NCDESTROY at the latest, or the data is lost with the window.
BOOL SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData);
HANDLE GetPropA(HWND hWnd, LPCSTR lpString);
HANDLE RemovePropA(HWND hWnd, LPCSTR lpString);
#define SetProp SetPropA
#define GetProp GetPropA
#define RemoveProp RemovePropA
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
// Leaves out the terminating zero. The buffer for GetWindowTextA must be one larger, and that
// larger number is what nMaxCount expects: a length of 5 needs a buffer and a count of 6.
int GetWindowTextLengthA(HWND hWnd);
#define GetWindowText GetWindowTextA
#define SetWindowText SetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
// Returns the previous value. When replacing GWLP_WNDPROC, keep that value and forward unhandled
// messages through CallWindowProcA; losing it cuts off the old behaviour. A returned 0 can be an
// old value as well as a failure.
LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLongA(HWND hWnd, int nIndex);
LONG SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
WORD GetWindowWord(HWND hWnd, int nIndex);
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA

// ---- Geometry -----------------------------------------------------------------------------------------------------------
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// Points are converted in place. A RECT may be passed as two points with cPoints 2. A NULL window
// stands for the screen, so from NULL to a client origin of (100, 50), the point (120, 60) becomes
// (20, 10).
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
// Goes from client to window: the given rectangle is grown outward by the frame, so left and top
// may turn negative. Use right - left and bottom - top as sizes for CreateWindowExA. Scroll bars
// aren't counted and have to be added.
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL ShowWindowAsync(HWND hWnd, int nCmdShow);
BOOL ShowOwnedPopups(HWND hWnd, BOOL fShow);
BOOL BringWindowToTop(HWND hWnd);
BOOL CloseWindow(HWND hWnd);  // minimises
BOOL OpenIcon(HWND hWnd);
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);
HDWP BeginDeferWindowPos(int nNumWindows);
// Continue with the handle returned by each call, because it may differ from the one passed in. If
// it is NULL the batch is lost: stop, and don't call EndDeferWindowPos with it.
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);  // the window owns hRgn afterwards
int GetWindowRgn(HWND hWnd, HRGN hRgn);
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags);
BOOL FlashWindow(HWND hWnd, BOOL bInvert);
UINT ArrangeIconicWindows(HWND hWnd);

// ---- Messages ------------------------------------------------------------------------------------------------------------
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                            DWORD_PTR* lpdwResult);
BOOL SendNotifyMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so memory that lParam points to must outlive the call; a
// pointer to a local variable would be stale by then. Use SendMessageA when a result is needed.
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Returns 0 for WM_QUIT, a positive value for other messages and -1 on an error. A loop that tests
// only for nonzero would go on after an error with a MSG that wasn't filled.
BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WaitMessage();
DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                DWORD dwWakeMask);
DWORD MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds, DWORD dwWakeMask,
                                  DWORD dwFlags);
DWORD GetQueueStatus(UINT flags);
BOOL GetInputState();
// Call it before DispatchMessageA and only for messages that neither TranslateAcceleratorA nor
// IsDialogMessageA has taken. It adds the character messages for key presses; without it edit
// fields get keys but no text.
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessageA(const MSG* lpMsg);
void PostQuitMessage(int nExitCode);
DWORD GetMessagePos();
LONG GetMessageTime();
LPARAM GetMessageExtraInfo();
BOOL InSendMessage();
DWORD InSendMessageEx(LPVOID lpReserved);
BOOL ReplyMessage(LRESULT lResult);
// The number is assigned at run time, the same for equal names. It can't be a case label, so
// compare it with an if against the stored value.
UINT RegisterWindowMessageA(LPCSTR lpString);
LRESULT CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageA
#define SendMessageTimeout SendMessageTimeoutA
#define SendNotifyMessage SendNotifyMessageA
#define PostMessage PostMessageA
#define PostThreadMessage PostThreadMessageA
#define PeekMessage PeekMessageA
#define GetMessage GetMessageA
#define DispatchMessage DispatchMessageA
#define RegisterWindowMessage RegisterWindowMessageA
#define CallWindowProc CallWindowProcA
#define DefWindowProc DefWindowProcA
// TRUE means the message has been handled, including its dispatch. The loop must then skip
// TranslateMessage and DispatchMessageA, or the key would be handled twice.
BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
#define IsDialogMessage IsDialogMessageA
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
void MessageBeep(UINT uType);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);

// ---- Hooks ---------------------------------------------------------------------------------------------------------------------
// Thread hooks only (dwThreadId must be the UI thread or 0 for "this thread").
HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
#define SetWindowsHookEx SetWindowsHookExA
BOOL UnhookWindowsHookEx(HHOOK hhk);
// A hook passes its parameters on through this call and normally returns the result. Leaving it
// out cuts off the hooks installed earlier.
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
BOOL CallMsgFilterA(LPMSG lpMsg, int nCode);
#define CallMsgFilter CallMsgFilterA

// ---- Accelerators -------------------------------------------------------------------------------------------------------------
HACCEL CreateAcceleratorTableA(LPACCEL paccel, int cAccel);
// With a NULL destination it returns the number of entries, which gives the size for the array in
// a second call.
int CopyAcceleratorTableA(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
HACCEL LoadAcceleratorsA(HINSTANCE hInstance, LPCSTR lpTableName);
int TranslateAcceleratorA(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);
#define CreateAcceleratorTable CreateAcceleratorTableA
#define CopyAcceleratorTable CopyAcceleratorTableA
#define LoadAccelerators LoadAcceleratorsA
#define TranslateAccelerator TranslateAcceleratorA
// Resource loading of accelerator tables: installed by the resource code; NULL until then.
extern HACCEL (*AfxLoadAcceleratorsResource)(HINSTANCE hInstance, LPCSTR lpTableName);

// ---- Timers -------------------------------------------------------------------------------------------------------------------
// USER_TIMER_MINIMUM: shorter elapses (zero) are raised to it: a timer may fire every millisecond.
#define USER_TIMER_MINIMUM 0x00000001
#define USER_TIMER_MAXIMUM 0x7FFFFFFF
// Setting a timer again with the same window and id replaces the old one. With a NULL window the
// requested id is not kept: use the returned id for KillTimer. Ticks are merged, so measure
// elapsed time with a clock rather than by counting them.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// ---- Painting -------------------------------------------------------------------------------------------------------------------
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
// Pairs with each BeginPaint. BeginPaint has already validated the update region, so an area that
// the handler skips isn't asked for again until something invalidates it.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC GetDC(HWND hWnd);
HDC GetWindowDC(HWND hWnd);
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
// Needed once for each GetDC, GetWindowDC or GetDCEx, with the same window. A DC from BeginPaint
// goes back through EndPaint instead.
int ReleaseDC(HWND hWnd, HDC hDC);
HWND WindowFromDC(HDC hDC);
// Adds to the update region and paints nothing by itself; several calls end in one paint message.
// NULL means the whole client area. Follow it with UpdateWindow if the result must be visible
// before the loop runs again.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
// Ask before BeginPaint, which empties the update region; afterwards the result is an empty
// rectangle.
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
int ExcludeUpdateRgn(HDC hDC, HWND hWnd);
BOOL LockWindowUpdate(HWND hWndLock);
BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate);
BOOL PrintWindow(HWND hwnd, HDC hdcBlt, UINT nFlags);

// ---- Mouse, capture, cursor position ---------------------------------------------------------------------------------------------
HWND SetCapture(HWND hWnd);
// Releasing sends WM_CAPTURECHANGED to the window that loses the capture. End a drag in that
// handler, because capture can also be taken by another window without a button-up ever arriving.
BOOL ReleaseCapture();
HWND GetCapture();
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
BOOL _TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
BOOL ClipCursor(const RECT* lpRect);
BOOL GetClipCursor(LPRECT lpRect);
HWND WindowFromPoint(POINT Point);
// Takes client coordinates of the parent, whereas WindowFromPoint takes screen coordinates. It
// looks at direct children only and may return the parent itself when the point hits none of them.
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);
HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags);
HWND RealChildWindowFromPoint(HWND hwndParent, POINT ptParentClientCoords);
BOOL DragDetect(HWND hwnd, POINT pt);
BOOL SwapMouseButton(BOOL fSwap);

// ---- Focus and activation -------------------------------------------------------------------------------------------------------
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
// Returns whether the window was disabled before, not whether the call succeeded. Around a modal
// dialog, enable the owner again before destroying the dialog, so that activation can go back to
// it.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);

// ---- Keyboard -----------------------------------------------------------------------------------------------------------------------
SHORT GetKeyState(int nVirtKey);
// Gives the state at this moment, while GetKeyState gives it as of the last message taken from the
// queue. Handlers of key messages want the latter, so that fast typing isn't matched with a later
// Shift state. The top bit means down, which makes the SHORT negative.
SHORT GetAsyncKeyState(int vKey);
BOOL GetKeyboardState(PBYTE lpKeyState);
BOOL SetKeyboardState(const BYTE* lpKeyState);
UINT MapVirtualKeyA(UINT uCode, UINT uMapType);
UINT MapVirtualKeyExA(UINT uCode, UINT uMapType, HKL dwhkl);
int ToAscii(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags);
int ToAsciiEx(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags, HKL dwhkl);
// Packs the key into the low byte and the needed modifiers into the high byte: 'A' gives 0x0141,
// Shift (1) with key 0x41. Test for -1 first, which means that no key types the character.
SHORT VkKeyScanA(CHAR ch);
SHORT VkKeyScanExA(CHAR ch, HKL dwhkl);
int GetKeyNameTextA(LONG lParam, LPSTR lpString, int cchSize);
HKL GetKeyboardLayout(DWORD idThread);
HKL ActivateKeyboardLayout(HKL hkl, UINT Flags);
int GetKeyboardType(int nTypeFlag);
#define MapVirtualKey MapVirtualKeyA
#define MapVirtualKeyEx MapVirtualKeyExA
#define VkKeyScan VkKeyScanA
#define VkKeyScanEx VkKeyScanExA
#define GetKeyNameText GetKeyNameTextA

// ---- Caret -----------------------------------------------------------------------------------------------------------------------------
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);
// Hiding adds up: two calls need two calls of ShowCaret before the caret is visible. The same
// holds right after CreateCaret, which starts hidden and needs one.
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int X, int Y);
BOOL GetCaretPos(LPPOINT lpPoint);
BOOL SetCaretBlinkTime(UINT uMSeconds);
UINT GetCaretBlinkTime();

// ---- Cursors and icons -------------------------------------------------------------------------------------------------------------------
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
#define LoadCursor LoadCursorA
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
#define LoadIcon LoadIconA
// Resource loading of cursors and icons: installed by the resource code; NULL until then.
extern HCURSOR (*AfxLoadCursorResource)(HINSTANCE hInstance, LPCSTR name);
extern HICON (*AfxLoadIconResource)(HINSTANCE hInstance, LPCSTR name);
HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvANDPlane,
                     const void* pvXORPlane);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
// Changes a counter and returns its new value; the cursor shows while it is 0 or more. Unbalanced
// calls add up, so each hide needs exactly one show.
int ShowCursor(BOOL bShow);
// DestroyCursor is declared in gdi.h (cursors are icons); system cursors survive it.

// ---- Window scroll bars -------------------------------------------------------------------------------------------------------------------
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
// Scroll-bar controls (SB_CTL) are served by the control's class through this hook once the
// controls are registered; NULL means SB_CTL calls fail.
struct ScrollBarControlHooks {
  // The hooks take the place of SetScrollInfo, GetScrollInfo and EnableScrollBar for controls.
  // They have no bar argument because SB_CTL is already settled, and hwnd is the control itself
  // rather than a window that owns bars.
  int (*setInfo)(HWND hwnd, LPCSCROLLINFO lpsi, BOOL redraw);
  BOOL (*getInfo)(HWND hwnd, LPSCROLLINFO lpsi);
  BOOL (*enable)(HWND hwnd, UINT arrows);
};
void AfxSetScrollBarControlHooks(const ScrollBarControlHooks* hooks);

// ---- System menu ----------------------------------------------------------------------------------------------------------------------------
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// The menu bar (menu.h builds menus): stored per window, drawn by the framework.
BOOL SetMenu(HWND hWnd, HMENU hMenu);
HMENU GetMenu(HWND hWnd);
BOOL DrawMenuBar(HWND hWnd);

// ---- Monitors and desktop -------------------------------------------------------------------------------------------------------------------
HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags);
HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags);
BOOL GetMonitorInfoA(HMONITOR hMonitor, LPMONITORINFO lpmi);
#define GetMonitorInfo GetMonitorInfoA
BOOL EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData);
UINT_PTR SHAppBarMessage(DWORD dwMessage, PAPPBARDATA pData);

// ---- Window system start ------------------------------------------------------------------------------------------------------------------------
// Picks the backend (TAVERIX_BACKEND=headless|sdl; default sdl with a display, else headless)
// and sets up the screen. Idempotent; every window call makes sure it has run.
void AfxInitWindowSystem();
// Whether a desktop was asked for (TAVERIX_BACKEND=sdl, or a display named) and could not be
// opened; the window system then runs headless, and a program with windows for a person ends.
bool AfxDesktopUnavailable();
// Registration of the predefined control classes ("Button", "Edit", ...): the controls code
// adds a registrar; all registrars run once, at AfxInitWindowSystem. Registering after the
// start runs the registrar at once.
void AfxAddSystemClassRegistrar(void (*registrar)());
