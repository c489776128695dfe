// The dialog manager: the dialog window class, DefDlgProc's default behaviour, dialog
// creation from templates, modal loops and the small dialog helper calls.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/app/dlgtemplate.h"
#include "platform/core/resource.h"
#include "platform/gdi/text.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/modalowner.h"

#ifndef ERROR_INVALID_WINDOW_HANDLE
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#endif

namespace {

// Button bits used here (the button control defines the full set).
constexpr LONG kBsTypeMask = 0x0000000FL;
constexpr LONG kBsPushButton = 0x00000000L;
constexpr LONG kBsDefPushButton = 0x00000001L;
constexpr UINT kDlgBmGetCheck = 0x00F0;
constexpr UINT kDlgBmSetCheck = 0x00F1;
constexpr UINT kBmSetStyle = 0x00F4;
constexpr UINT kDlgEmSetSel = 0x00B1;

// The window property that holds each dialog's DlgData pointer; Data() sets and reads it, and
// WM_NCDESTROY removes it.
const char kDataProp[] = "TaverixDialogData";

// Owner chains are followed no further (ownership set through window data may loop).
constexpr int kMaxOwnerChain = 32;

// Whether hWnd is hDlg or a window that hDlg or one of its controls owns, directly or through
// windows they own (a drop-down list, a box of the dialog).
bool IsDialogOrOwnedByIt(HWND hWnd, HWND hDlg) {
  // The first pass tests hWnd itself, and each further pass moves one owner up. A drop-down list
  // owned by a combo box of the dialog fails on the first pass and matches on the second, where
  // the root of the combo box is hDlg.
  int depth = 0;
  for (HWND h = hWnd; h && depth < kMaxOwnerChain; h = GetWindow(h, GW_OWNER), ++depth)
    if (h == hDlg || GetAncestor(h, GA_ROOT) == hDlg) return true;
  return false;
}

// Travels through EnumWindows as its LPARAM. pDisabled points at the dialog's own disabledOwners
// list, so the windows found here join the owners that were put there first.
struct ModalDisableData {
  HWND hDlg;
  std::vector<HWND>* pDisabled;
};

// Disables a shown top-level window of the dialog's thread that is neither the dialog nor one
// of its own windows (floating palettes and toolbars of the main window, other frames).
BOOL CALLBACK DisableForModal(HWND hWnd, LPARAM lParam) {
  auto* d = reinterpret_cast<ModalDisableData*>(lParam);
  // Windows that are already disabled are left out of the list, so a dialog opened over another
  // modal dialog does not enable, when it ends, what the outer one still holds disabled.
  if (IsWindowVisible(hWnd) && IsWindowEnabled(hWnd) && !IsDialogOrOwnedByIt(hWnd, d->hDlg) &&
      GetWindowThreadProcessId(hWnd, nullptr) == GetWindowThreadProcessId(d->hDlg, nullptr)) {
    EnableWindow(hWnd, FALSE);
    d->pDisabled->push_back(hWnd);
  }
  // TRUE keeps the enumeration going; one skipped window must not end it.
  return TRUE;
}

// The owners a modal loop disabled get their input back, the farthest first.
void EnableOwners(const std::vector<HWND>& owners) {
  // Any of these windows may have been destroyed while the dialog ran, so each handle is tested
  // before use.
  for (auto it = owners.rbegin(); it != owners.rend(); ++it)
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
}

// The state of one running modal loop (outlives the dialog's window).
struct LoopState {
  // Lives on the stack of AfxRunDialogModalLoop, with DlgData only pointing to it, so the result
  // can still be read after WM_NCDESTROY has deleted DlgData. The -1 stays when the loop stops
  // without an EndDialog.
  bool ended = false;
  INT_PTR result = -1;
};

// What the dialog manager keeps per dialog window.
struct DlgData {
  LoopState* loop = nullptr;   // the modal loop running for the dialog
  HFONT font = nullptr;
  // True only while the font is one that CreateTemplateFont made and that must be deleted with the
  // dialog; stock fonts and fonts received through WM_SETFONT are not deleted.
  bool ownFont = false;
  // Pixels for 4 horizontal and 8 vertical dialog units; zero means not measured yet, and
  // AfxGetDialogBaseUnits then fills it in.
  SIZE units{0, 0};
  // Kept here as well as in LoopState because EndDialog may be called during WM_INITDIALOG, before
  // a loop exists to be told.
  bool ended = false;
  INT_PTR result = 0;
  bool modal = false;
  std::vector<HWND> disabledOwners;  // the windows the modal loop disabled: owners nearest first, then the others
  HWND lastFocus = nullptr;    // focus to give back on reactivation
  // Identifier of the default push button, or 0 when the dialog has none.
  WORD defId = 0;
};

bool g_classRegistered = false;

// Finds the DlgData of a window, making one on request; null means that h is no window, or that it
// has no data and create is false. The window owns the object and WM_NCDESTROY deletes it, so a
// pointer must be fetched again after any call that may run a dialog procedure and destroy the
// dialog.
DlgData* Data(HWND h, bool create) {
  if (!IsWindow(h)) return nullptr;
  DlgData* d = (DlgData*)GetPropA(h, kDataProp);
  if (!d && create) {
    d = new DlgData;
    SetPropA(h, kDataProp, (HANDLE)d);
  }
  return d;
}

void EnsureDialogClass() {
  if (g_classRegistered) return;
  AfxInitWindowSystem();
  WNDCLASSA wc{};
  // A dialog class that already exists is used as it is.
  if (GetClassInfoA(nullptr, WC_DIALOG, &wc)) {
    g_classRegistered = true;
    return;
  }
  wc.style = CS_DBLCLKS | CS_SAVEBITS | CS_GLOBALCLASS;
  wc.lpfnWndProc = DefDlgProcA;
  // The three slots DWLP_MSGRESULT, DWLP_DLGPROC and DWLP_USER each hold a pointer-sized value,
  // which takes 24 bytes when LONG_PTR has 8; the larger of that and DLGWINDOWEXTRA is reserved.
  wc.cbWndExtra = DLGWINDOWEXTRA < (int)(3 * sizeof(LONG_PTR)) ? (int)(3 * sizeof(LONG_PTR)) : DLGWINDOWEXTRA;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;  // WM_ERASEBKGND asks WM_CTLCOLORDLG
  wc.lpszClassName = WC_DIALOG;
  // A failed registration leaves the flag clear, so the next dialog tries again.
  if (RegisterClassA(&wc)) g_classRegistered = true;
}

bool InDialog(HWND hDlg, HWND h) { return h && (h == hDlg || IsChild(hDlg, h)); }

UINT DlgCode(HWND h) { return (UINT)SendMessageA(h, WM_GETDLGCODE, 0, 0); }

bool IsPushButton(HWND h) { return h && (DlgCode(h) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Callers pass only windows that answered as push buttons, since the type bits are overwritten
// with 0 or 1 and would turn a check box into a push button. The early return matters because the
// modal loop gets here after every message: without it each button would be restyled and redrawn
// each time.
void SetButtonDefault(HWND h, bool def) {
  LONG style = GetWindowLongA(h, GWL_STYLE);
  LONG type = def ? kBsDefPushButton : kBsPushButton;
  if ((style & kBsTypeMask) == type) return;
  SendMessageA(h, kBmSetStyle, (WPARAM)(((style & 0xFFFF) & ~kBsTypeMask) | type), TRUE);
}

// Push buttons of the dialog, looking into control-parent children (embedded pages) too.
void CollectPushButtons(HWND parent, std::vector<HWND>& out) {
  // Walks the children in z-order and adds the push buttons to out. A control parent is entered
  // but never added itself.
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    if (GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      CollectPushButtons(c, out);
      continue;
    }
    if (IsPushButton(c)) out.push_back(c);
  }
}

// Gives the focus to a control of the dialog the way the dialog manager does: edits get their
// text selected.
void DlgSetFocus(HWND ctl) {
  if (!ctl) return;
  HWND dlg = GetParent(ctl);
  // Climbs through embedded pages to the window that keeps the focus memory. It stops at the first
  // parent that has DlgData, is not a child window or is not a control parent.
  while (dlg && (GetWindowLongA(dlg, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && (GetWindowLongA(dlg, GWL_STYLE) & WS_CHILD) &&
         !GetPropA(dlg, kDataProp))
    dlg = GetParent(dlg);
  if (DlgData* d = dlg ? Data(dlg, false) : nullptr) d->lastFocus = ctl;
  if (DlgCode(ctl) & DLGC_HASSETSEL) SendMessageA(ctl, kDlgEmSetSel, 0, (LPARAM)-1);
  SetFocus(ctl);
}

HWND FirstTabItem(HWND hDlg) {
  HWND h = GetNextDlgTabItem(hDlg, nullptr, FALSE);
  return h;
}

// Puts the focus back on the remembered control if it still exists, still belongs to the dialog
// and is enabled and visible; otherwise the first tab stop gets it. It calls SetFocus directly
// rather than DlgSetFocus, so coming back to an edit does not select its whole text.
void RestoreFocus(HWND hDlg, DlgData* d) {
  HWND target = nullptr;
  if (d && d->lastFocus && IsWindow(d->lastFocus) && IsChild(hDlg, d->lastFocus) &&
      IsWindowEnabled(d->lastFocus) && IsWindowVisible(d->lastFocus))
    target = d->lastFocus;
  if (!target) target = FirstTabItem(hDlg);
  if (target) SetFocus(target);
}

// Builds the font a template asks for. *own tells the caller whether to delete it: true only for a
// font created here, false for the stock fonts and after a failure.
HFONT CreateTemplateFont(const DialogTemplateInfo& info, bool* own) {
  *own = false;
  LOGFONTA lf{};
  LPCSTR face = "MS Shell Dlg";
  int points = 8;
  if (info.hasFont) {
    face = info.faceName.empty() ? "MS Shell Dlg" : info.faceName.c_str();
    points = info.pointSize ? info.pointSize : 8;
    if (points == 0x7FFF) return (HFONT)GetStockObject(DEFAULT_GUI_FONT);  // "use the message box font"
    lf.lfWeight = info.weight ? info.weight : FW_NORMAL;
    lf.lfItalic = info.italic ? 1 : 0;
    lf.lfCharSet = info.extended ? info.charset : DEFAULT_CHARSET;
  } else if (info.style & DS_FIXEDSYS) {
    return (HFONT)GetStockObject(SYSTEM_FIXED_FONT);
  } else {
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
  }
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  if (dpi <= 0) dpi = 96;
  // Points become pixels at 72 points to the inch: 8 points at 96 dpi give 10.67, rounded to 11,
  // so lfHeight is -11. The minus sign asks for character height rather than cell height.
  lf.lfHeight = -MulDiv(points, dpi, 72);
  // At most LF_FACESIZE - 1 characters are copied; lf was zeroed, so the last byte still ends a
  // longer name.
  strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  HFONT f = CreateFontIndirectA(&lf);
  *own = f != nullptr;
  return f;
}

// Turns dialog units into pixels by scaling both corners rather than position and size, so that
// neighbours share an edge after rounding. With u.cx = 6, x = 1 and cx = 1 give left 2 and right
// 3, and a control at x = 2 also starts at 3; scaling cx alone would give a width of 2 and an
// overlap.
RECT ScaleRect(short x, short y, short cx, short cy, SIZE u) {
  RECT r;
  r.left = MulDiv(x, u.cx, 4);
  r.top = MulDiv(y, u.cy, 8);
  r.right = MulDiv(x + cx, u.cx, 4);
  r.bottom = MulDiv(y + cy, u.cy, 8);
  return r;
}

// Without a window the primary monitor counts; if no monitor data can be had, the whole screen is
// used.
RECT WorkAreaFor(HWND h) {
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  HMONITOR mon = h ? MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST) : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (mon && GetMonitorInfoA(mon, &mi)) return mi.rcWork;
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return r;
}

// Moves a top-level window rectangle (screen) inside the work area.
void KeepInside(RECT& r, const RECT& work) {
  // Right and bottom are corrected first, left and top last, so a window larger than the work area
  // keeps its top left corner in view. With a work area from 0 to 1000, 900..1200 moves to
  // 700..1000, while 0..1200 goes to -200..1000 and then back to 0..1200.
  int w = r.right - r.left, hgt = r.bottom - r.top;
  if (r.right > work.right) OffsetRect(&r, work.right - r.right, 0);
  if (r.bottom > work.bottom) OffsetRect(&r, 0, work.bottom - r.bottom);
  if (r.left < work.left) OffsetRect(&r, work.left - r.left, 0);
  if (r.top < work.top) OffsetRect(&r, 0, work.top - r.top);
  r.right = r.left + w;
  r.bottom = r.top + hgt;
}

}  // namespace

// ---- Default dialog procedure --------------------------------------------------------------------

void AfxDlgTrackDefaultButton(HWND hDlg) {
  // Gives one push button the default look and takes it from all others. The focused push button
  // wins; failing that, the button named by defId gets it, so Enter and the thick border go
  // together. The focused control is noted in lastFocus on the way. Windows without DlgData are
  // left alone.
  DlgData* d = Data(hDlg, false);
  if (!d) return;
  HWND focus = GetFocus();
  HWND want = nullptr;
  if (focus && IsChild(hDlg, focus)) {
    d->lastFocus = focus;
    if (IsPushButton(focus)) want = focus;
  }
  if (!want && d->defId) {
    HWND def = GetDlgItem(hDlg, d->defId);
    if (def && IsPushButton(def)) want = def;
  }
  std::vector<HWND> buttons;
  CollectPushButtons(hDlg, buttons);
  for (HWND b : buttons) SetButtonDefault(b, b == want);
}

// Window procedure of the dialog class. The application's dialog procedure is asked first, and a
// nonzero return ends the handling; on zero the defaults in the switch below apply.
LRESULT CALLBACK DefDlgProcA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The dialog procedure sees every message first.
  DLGPROC proc = nullptr;
  {
    // Looking up the procedure may change the thread's last error, which the dialog procedure
    // should find as it was.
    DWORD err = GetLastError();
    proc = (DLGPROC)GetWindowLongPtrA(h, DWLP_DLGPROC);
    SetLastError(err);
  }
  if (proc) {
    // Cleared beforehand, so a procedure that returns TRUE without setting a result answers 0 and
    // not the value left by an earlier message.
    SetWindowLongPtrA(h, DWLP_MSGRESULT, 0);
    INT_PTR r = proc(h, msg, wp, lp);
    if (r) {
      // For these messages the return value of the procedure is itself the answer (a brush, an
      // index, the focus flag); for the others it only means "handled", and the answer lies in
      // DWLP_MSGRESULT.
      switch (msg) {
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
        case WM_INITDIALOG:
          return r;
        default:
          return IsWindow(h) ? GetWindowLongPtrA(h, DWLP_MSGRESULT) : 0;
      }
    }
    // The procedure may have destroyed the dialog, in which case its DlgData is gone too and no
    // default may touch it.
    if (!IsWindow(h)) return 0;
  }

  switch (msg) {
    case WM_ERASEBKGND: {
      HDC dc = (HDC)wp;
      // The message goes through the whole window procedure, so a brush from the dialog procedure
      // colours the background; otherwise the case below supplies the face colour.
      HBRUSH br = (HBRUSH)SendMessageA(h, WM_CTLCOLORDLG, wp, (LPARAM)h);
      if (!br) br = GetSysColorBrush(COLOR_BTNFACE);
      RECT rc;
      GetClientRect(h, &rc);
      FillRect(dc, &rc, br);
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      // Dialogs and their labels sit on the 3-D face colour.
      HDC dc = (HDC)wp;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return (LRESULT)GetSysColorBrush(COLOR_BTNFACE);
    }
    case WM_CLOSE: {
      // Closing is turned into a click on Cancel, so the application's own cancel code decides
      // what happens; nothing is destroyed here. A disabled Cancel button blocks closing with a
      // beep. With no such button the command is still posted, with a null control handle.
      HWND cancel = GetDlgItem(h, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      PostMessageA(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)cancel);
      return 0;
    }
    case WM_ACTIVATE: {
      DlgData* d = Data(h, true);
      // Deactivation records which control had the focus, and activation gives it back. Child
      // dialogs are left out, since the window around them handles activation.
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        if (f && IsChild(h, f)) d->lastFocus = f;
      } else if (!(GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) {
        RestoreFocus(h, d);
        AfxDlgTrackDefaultButton(h);
      }
      return 0;
    }
    case WM_SETFOCUS: {
      DlgData* d = Data(h, true);
      // The dialog window passes the focus straight on to a control, if there is one that can take
      // it.
      RestoreFocus(h, d);
      return 0;
    }
    case WM_SHOWWINDOW: {
      DlgData* d = Data(h, true);
      // Hiding the window can take the focus away, so it is noted before the default handling
      // runs.
      if (!wp) {
        HWND f = GetFocus();
        if (f && IsChild(h, f)) d->lastFocus = f;
      }
      return DefWindowProcA(h, msg, wp, lp);
    }
    case WM_NEXTDLGCTL: {
      HWND target = nullptr;
      // A nonzero low word of lParam means that wParam is the control's handle; otherwise wParam
      // gives the direction, nonzero for the previous tab stop.
      if (LOWORD(lp)) {
        target = (HWND)wp;
      } else {
        HWND f = GetFocus();
        // With the focus outside the dialog or on the dialog itself there is no control to step
        // from, and the search starts at the beginning.
        if (!InDialog(h, f) || f == h) f = nullptr;
        target = GetNextDlgTabItem(h, f, wp != 0);
      }
      if (target && IsChild(h, target)) {
        DlgSetFocus(target);
        AfxDlgTrackDefaultButton(h);
      }
      return 0;
    }
    case DM_GETDEFID: {
      DlgData* d = Data(h, true);
      // The identifier is in the low word and DC_HASDEFID in the high word; plain 0 says that
      // there is no default button.
      return d->defId ? (LRESULT)MAKELONG(d->defId, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
      DlgData* d = Data(h, true);
      d->defId = (WORD)wp;
      AfxDlgTrackDefaultButton(h);
      return TRUE;
    }
    case DM_REPOSITION: {
      // Only top-level dialogs are moved; the position of a child is relative to its parent and
      // not to the screen.
      if (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) return 0;
      RECT r;
      GetWindowRect(h, &r);
      RECT before = r;
      KeepInside(r, WorkAreaFor(h));
      if (r.left != before.left || r.top != before.top)
        SetWindowPos(h, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFONT: {
      DlgData* d = Data(h, true);
      // A new font replaces the old one, which is deleted if the dialog owned it; the new one
      // stays the sender's. Receiving the current handle again changes nothing, so ownership is
      // kept.
      if (d->font != (HFONT)wp) {
        if (d->ownFont && d->font) DeleteObject(d->font);
        d->font = (HFONT)wp;
        d->ownFont = false;
        d->units = AfxGetFontDialogBaseUnits(d->font);
      }
      return 0;
    }
    case WM_GETFONT: {
      DlgData* d = Data(h, false);
      return d ? (LRESULT)d->font : 0;
    }
    case WM_COMMAND:
    case WM_INITDIALOG:
      return 0;
    case WM_NCDESTROY: {
      // The property goes first, so that no later lookup finds the data being deleted.
      DlgData* d = (DlgData*)RemovePropA(h, kDataProp);
      if (d) {
        // A dialog destroyed while its loop still runs must not leave its owners disabled.
        if (d->modal) EnableOwners(d->disabledOwners);
        if (d->ownFont && d->font) DeleteObject(d->font);
        delete d;
      }
      return DefWindowProcA(h, msg, wp, lp);
    }
    default:
      return DefWindowProcA(h, msg, wp, lp);
  }
}

// ---- Creation -----------------------------------------------------------------------------------

namespace {
thread_local DWORD t_styleRemove = 0, t_styleAdd = 0;
}  // namespace

// Takes effect once, on the next AfxCreateDialogIndirect call of the same thread: the dwRemove
// bits are cleared first and then dwAdd is set, so a bit in both ends up set.
void AfxSetNextDialogStyle(DWORD dwRemove, DWORD dwAdd) {
  t_styleRemove = dwRemove;
  t_styleAdd = dwAdd;
}

// Measures the units a template will get without creating its dialog; the font lives only for the
// measurement.
SIZE AfxGetTemplateBaseUnits(const DialogTemplateInfo& info) {
  bool own = false;
  HFONT f = CreateTemplateFont(info, &own);
  SIZE u = AfxGetFontDialogBaseUnits(f);
  if (own && f) DeleteObject(f);
  return u;
}

HWND AfxCreateDialogIndirect(HINSTANCE hInst, LPCDLGTEMPLATE lpTemplate, size_t cbTemplate,
                             HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam,
                             bool forceHidden) {
  // Taken and cleared before anything can fail or create another dialog, so that the change cannot
  // reach a later or nested one.
  DWORD styleRemove = t_styleRemove, styleAdd = t_styleAdd;
  t_styleRemove = t_styleAdd = 0;

  DialogTemplateInfo info;
  if (!lpTemplate || !AfxParseDialogTemplate(lpTemplate, cbTemplate, &info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  info.style = (info.style & ~styleRemove) | styleAdd;
  EnsureDialogClass();

  bool ownFont = false;
  HFONT font = CreateTemplateFont(info, &ownFont);
  SIZE units = AfxGetFontDialogBaseUnits(font);

  DWORD style = info.style;
  DWORD exStyle = info.exStyle;
  // From here the local style and exStyle are what the windows are created with; info.style keeps
  // the template's bits for the later tests.
  if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  // A dialog used as a control has no caption or system menu, and WS_EX_CONTROLPARENT lets Tab
  // move into its controls.
  if (style & DS_CONTROL) {
    style &= ~(DWORD)(WS_CAPTION | WS_SYSMENU);
    exStyle |= WS_EX_CONTROLPARENT;
  }
  bool child = (style & WS_CHILD) != 0;
  HWND parent = hWndParent;
  // A top-level dialog is owned by a top-level window, so a child window given as parent is
  // replaced by its root. hWndParent itself is kept, since the position is still counted from it.
  if (!child && parent) {
    HWND root = GetAncestor(parent, GA_ROOT);
    if (root) parent = root;
  }

  // The template gives the size of the client area; AdjustWindowRectEx adds the frame and caption
  // around it, which moves left and top outwards.
  RECT rc = ScaleRect(info.x, info.y, info.cx, info.cy, units);
  AdjustWindowRectEx(&rc, style, FALSE, exStyle);
  if (!child) {
    // Unless DS_ABSALIGN or DS_CENTER is set, the template position counts from the client area of
    // hWndParent and is moved to screen coordinates.
    if (!(style & DS_ABSALIGN) && hWndParent && !(style & DS_CENTER)) {
      POINT o{0, 0};
      ClientToScreen(hWndParent, &o);
      OffsetRect(&rc, o.x, o.y);
    }
    int w = rc.right - rc.left, hgt = rc.bottom - rc.top;
    // DS_CENTERMOUSE takes precedence over DS_CENTER. For the latter, a width of 400 in a work
    // area from 0 to 1920 gives left = (1920 - 400) / 2 = 760.
    if (style & DS_CENTERMOUSE) {
      POINT p;
      GetCursorPos(&p);
      rc.left = p.x - w / 2;
      rc.top = p.y - hgt / 2;
    } else if (style & DS_CENTER) {
      RECT work = WorkAreaFor(parent);
      rc.left = work.left + (work.right - work.left - w) / 2;
      rc.top = work.top + (work.bottom - work.top - hgt) / 2;
    }
    rc.right = rc.left + w;
    rc.bottom = rc.top + hgt;
    KeepInside(rc, WorkAreaFor(parent));
  }

  std::string cls = WC_DIALOG;
  LPCSTR clsName = WC_DIALOG;
  if (info.windowClass.isOrdinal) {
    clsName = MAKEINTRESOURCE(info.windowClass.ordinal);
  } else if (!info.windowClass.text.empty()) {
    cls = info.windowClass.text;
    clsName = cls.c_str();
  }

  // Created hidden even if the template says visible; it is shown only once the controls exist and
  // WM_INITDIALOG has run.
  HWND h = CreateWindowExA(exStyle, clsName, info.caption.c_str(), style & ~(DWORD)WS_VISIBLE, rc.left,
                           rc.top, rc.right - rc.left, rc.bottom - rc.top, parent, nullptr, hInst, nullptr);
  if (!h) {
    // No DlgData has taken the font over yet, so it must be freed here; later failures leave that
    // to WM_NCDESTROY.
    if (ownFont) DeleteObject(font);
    return nullptr;
  }
  DlgData* d = Data(h, true);
  d->font = font;
  d->ownFont = ownFont;
  d->units = units;
  // Set after CreateWindowExA has returned, so the dialog procedure does not see the creation
  // messages.
  if (lpDialogFunc) SetWindowLongPtrA(h, DWLP_DLGPROC, (LONG_PTR)lpDialogFunc);

  if (info.hasFont && font) {
    // The dialog object hears its font before its controls exist.
    HFONT keep = font;
    bool keepOwn = d->ownFont;
    d->ownFont = false;  // WM_SETFONT handling must not free the template font
    SendMessageA(h, WM_SETFONT, (WPARAM)font, FALSE);
    // The dialog procedure may have destroyed the window while handling WM_SETFONT. Ownership had
    // been taken out of DlgData, so WM_NCDESTROY did not delete the font and that is done here.
    d = Data(h, false);
    if (!d) {
      if (keepOwn) DeleteObject(keep);
      return nullptr;
    }
    if (d->font == keep) d->ownFont = keepOwn;
    else if (keepOwn) {
      // The font was replaced by the dialog procedure; it stays ours to free.
      DeleteObject(keep);
    }
    // The controls get the font the dialog holds now, which may differ from the template's.
    font = d->font;
  }

  for (const DialogItemInfo& it : info.items) {
    std::string itemCls = it.ClassName();
    LPCSTR itemClsName = itemCls.c_str();
    // ClassName() is empty for an atom it does not know; such a class is then passed on by its
    // number.
    if (itemCls.empty() && it.windowClass.isOrdinal) itemClsName = MAKEINTRESOURCE(it.windowClass.ordinal);
    std::string text;
    // A title given as an ordinal, 101 say, becomes the text "#101".
    if (it.title.isOrdinal) {
      char buf[16];
      snprintf(buf, sizeof buf, "#%u", (unsigned)it.title.ordinal);
      text = buf;
    } else {
      text = it.title.text;
    }
    RECT r = ScaleRect(it.x, it.y, it.cx, it.cy, units);
    HWND c = CreateWindowExA(it.exStyle | WS_EX_NOPARENTNOTIFY, itemClsName, text.c_str(), it.style | WS_CHILD,
                             r.left, r.top, r.right - r.left, r.bottom - r.top, h, (HMENU)(UINT_PTR)it.id, hInst,
                             it.creationData.empty() ? nullptr : (LPVOID)it.creationData.data());
    // Creating a control can run application code that destroys the dialog.
    if (!IsWindow(h)) return nullptr;
    if (!c) {
      // DS_NOFAILCREATE skips a control that cannot be created; without it one failure gives up
      // the whole dialog, and destroying the window frees its data and font.
      if (info.style & DS_NOFAILCREATE) continue;
      DestroyWindow(h);
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    if (font) SendMessageA(c, WM_SETFONT, (WPARAM)font, FALSE);
    d = Data(h, true);
    // The first control that reports itself as default push button sets the default identifier;
    // later ones do not replace it.
    if (!d->defId && (DlgCode(c) & DLGC_DEFPUSHBUTTON)) d->defId = (WORD)it.id;
  }

  HWND first = FirstTabItem(h);
  LRESULT setFocus = SendMessageA(h, WM_INITDIALOG, (WPARAM)first, dwInitParam);
  // WM_INITDIALOG may have destroyed the dialog, and the DlgData pointer has to be fetched anew.
  if (!IsWindow(h)) return nullptr;
  d = Data(h, true);
  if (setFocus) {
    // The control named in wParam, unless the dialog procedure moved it on.
    HWND target = first && IsWindow(first) ? first : FirstTabItem(h);
    if (target) {
      d->lastFocus = target;
      // A child dialog that is still hidden only remembers the control, so that it does not draw
      // the focus away from the visible window.
      if (IsWindowVisible(h) || !child) DlgSetFocus(target);
    }
  } else {
    // The procedure placed the focus itself: an edit holding it opens with its text selected
    // all the same, so that typing replaces what it shows (the last search, say).
    HWND f = GetFocus();
    if (f && IsChild(h, f)) {
      d->lastFocus = f;
      if (DlgCode(f) & DLGC_HASSETSEL) SendMessageA(f, kDlgEmSetSel, 0, (LPARAM)-1);
    }
  }
  AfxDlgTrackDefaultButton(h);
  // Not shown when the caller wants it hidden, as RunDialogBox does to leave showing to the modal
  // loop, nor when WM_INITDIALOG already ended it, which would make it flash up.
  if ((info.style & WS_VISIBLE) && !forceHidden && !d->ended) {
    ShowWindow(h, SW_SHOWNORMAL);
    if (info.style & DS_SETFOREGROUND) SetForegroundWindow(h);
    UpdateWindow(h);
  }
  return h;
}

// Returns a pointer into the loaded resource, which the caller does not free, and its size through
// pcb so that the parser can check its bounds. Null if the resource is not found or cannot be
// loaded.
LPCDLGTEMPLATE AfxLoadDialogTemplate(HINSTANCE hInst, LPCSTR name, size_t* pcb) {
  HRSRC res = FindResourceA((HMODULE)hInst, name, RT_DIALOG);
  if (!res) return nullptr;
  HGLOBAL g = LoadResource((HMODULE)hInst, res);
  if (!g) return nullptr;
  if (pcb) *pcb = SizeofResource((HMODULE)hInst, res);
  return (LPCDLGTEMPLATE)LockResource(g);
}

HWND CreateDialogIndirectParamA(HINSTANCE hInst, LPCDLGTEMPLATE t, HWND parent, DLGPROC proc, LPARAM param) {
  // The size is not known here; 0 tells the parser to read without a limit.
  return AfxCreateDialogIndirect(hInst, t, 0, parent, proc, param, false);
}

HWND CreateDialogParamA(HINSTANCE hInst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  size_t cb = 0;
  LPCDLGTEMPLATE t = AfxLoadDialogTemplate(hInst, name, &cb);
  if (!t) return nullptr;
  return AfxCreateDialogIndirect(hInst, t, cb, parent, proc, param, false);
}

namespace {
INT_PTR RunDialogBox(HINSTANCE hInst, LPCDLGTEMPLATE t, size_t cb, HWND parent, DLGPROC proc, LPARAM param) {
  HWND owner = AfxGetModalOwner(parent);
  // Asked for a window that another modal window holds disabled, the dialog belongs to that one.
  HWND root = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  if (owner && owner != (root ? root : parent)) parent = owner;
  HWND h = AfxCreateDialogIndirect(hInst, t, cb, parent, proc, param, true);
  if (!h) return -1;
  INT_PTR r = AfxRunDialogModalLoop(h, owner, nullptr, nullptr, nullptr);
  // EndDialog only ends the loop; the window is destroyed here, after the loop has enabled the
  // owners and hidden the dialog.
  if (IsWindow(h)) DestroyWindow(h);
  return r;
}
}  // namespace

INT_PTR DialogBoxIndirectParamA(HINSTANCE hInst, LPCDLGTEMPLATE t, HWND parent, DLGPROC proc, LPARAM param) {
  return RunDialogBox(hInst, t, 0, parent, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE hInst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  size_t cb = 0;
  LPCDLGTEMPLATE t = AfxLoadDialogTemplate(hInst, name, &cb);
  if (!t) return -1;
  return RunDialogBox(hInst, t, cb, parent, proc, param);
}

// ---- Modal loop ---------------------------------------------------------------------------------------

INT_PTR AfxRunDialogModalLoop(HWND hDlg, HWND owner, AfxDlgPreTranslateFn pre, AfxDlgIdleFn onIdle,
                              void* ctx) {
  DlgData* d = Data(hDlg, true);
  if (!d) return -1;
  if (owner == hDlg) owner = nullptr;
  d->modal = true;
  // The owner and the windows that own it, up to the main window, take no input while the
  // dialog runs (a box opened for a palette keeps the frame from taking clicks too).
  d->disabledOwners.clear();
  int depth = 0;
  // Only owners that are still enabled are disabled and noted, so those an outer modal dialog
  // holds stay disabled when this one ends.
  for (HWND o = owner; o && o != hDlg && IsWindow(o) && depth < kMaxOwnerChain; o = GetWindow(o, GW_OWNER), ++depth)
    if (IsWindowEnabled(o)) {
      EnableWindow(o, FALSE);
      d->disabledOwners.push_back(o);
    }
  // So does every other window of the program the user could reach (a floating palette of the
  // main window would otherwise run its commands on the document under the dialog); they are
  // enabled again with the owners, after them.
  ModalDisableData disable{hDlg, &d->disabledOwners};
  EnumWindows(DisableForModal, reinterpret_cast<LPARAM>(&disable));
  // A copy, since EndDialog clears the list in DlgData and destroying the dialog deletes it, while
  // the owners are enabled again after the loop.
  const std::vector<HWND> disabledOwners = d->disabledOwners;
  LoopState state;
  // EndDialog was called during WM_INITDIALOG: its result is taken over, and the dialog is neither
  // shown nor given any messages.
  if (d->ended) {
    state.ended = true;
    state.result = d->result;
  }
  // Remembered and put back at the end, so that an outer loop on the same dialog goes on receiving
  // its EndDialog result.
  LoopState* outer = d->loop;
  d->loop = &state;
  if (!d->ended) {
    if (!IsWindowVisible(hDlg)) ShowWindow(hDlg, SW_SHOWNORMAL);
    if (GetWindowLongA(hDlg, GWL_STYLE) & DS_SETFOREGROUND) SetForegroundWindow(hDlg);
    // Showing the window sends messages, whose handlers may end or destroy the dialog.
    d = Data(hDlg, false);
    if (d && !d->ended) UpdateWindow(hDlg);
  }

  bool idle = true;
  for (;;) {
    if (state.ended) break;
    d = Data(hDlg, false);
    if (!d) break;  // the dialog went away (its EndDialog result, if any, is kept in state)
    MSG msg;
    // onIdle runs once when the queue falls empty, and the loop then waits in GetMessageA. After
    // the call the loop starts over, because onIdle may have ended the dialog. Mouse moves and
    // WM_NULL do not bring on another idle call.
    if (idle && onIdle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      onIdle(hDlg, ctx);
      idle = false;
      continue;
    }
    BOOL r = GetMessageA(&msg, nullptr, 0, 0);
    if (r == 0) {
      PostQuitMessage((int)msg.wParam);  // the application's loop must see it too
      break;
    }
    if (r < 0) break;
    // A pre function stands in for IsDialogMessageA, so it has to do the keyboard handling itself
    // if the dialog needs it.
    BOOL handled = pre ? pre(hDlg, &msg, ctx) : IsDialogMessageA(hDlg, &msg);
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Any message may have moved the focus, a mouse click for one, so the default look is brought
    // up to date after each.
    if (IsWindow(hDlg)) AfxDlgTrackDefaultButton(hDlg);
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_NULL) idle = true;
  }

  // Read from state and not from DlgData, which may be gone. After WM_QUIT or a destroyed window
  // without EndDialog the result is -1.
  INT_PTR result = state.ended ? state.result : -1;
  d = Data(hDlg, false);
  if (d) {
    d->modal = outer != nullptr;
    d->disabledOwners.clear();
    d->loop = outer;
  }
  // Give the owners back their input before the dialog disappears, so that the owner gets
  // activated. Owners EndDialog already enabled are enabled once more, which changes nothing.
  EnableOwners(disabledOwners);
  if (IsWindow(hDlg) && IsWindowVisible(hDlg)) {
    SetWindowPos(hDlg, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The owner is activated only if no other visible window is active, so a window that the
  // dialog's commands brought up keeps the activation.
  if (owner && IsWindow(owner) && (!GetActiveWindow() || GetActiveWindow() == hDlg || !IsWindowVisible(GetActiveWindow())))
    SetActiveWindow(owner);
  return result;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  // Destroys nothing: it records the result, and a modal loop leaves at its next check. The data
  // is created if needed, so the call also works before a loop has started. For a modeless dialog
  // only the record remains.
  DlgData* d = Data(hDlg, true);
  if (!d) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  d->ended = true;
  d->result = nResult;
  if (d->loop) {
    d->loop->ended = true;
    d->loop->result = nResult;
  }
  if (d->modal) {
    EnableOwners(d->disabledOwners);
    d->disabledOwners.clear();
    // Wakes the loop when the call came from outside a dispatched message.
    PostMessageA(hDlg, WM_NULL, 0, 0);
  }
  return TRUE;
}

// ---- Units ---------------------------------------------------------------------------------------------

SIZE AfxGetDialogBaseUnits(HWND hDlg) {
  DlgData* d = Data(hDlg, false);
  if (!d) return SIZE{0, 0};
  // Dialogs whose data was made by a message rather than by a template have no units yet; they are
  // measured on first use and kept.
  if (!d->units.cx || !d->units.cy) d->units = AfxGetFontDialogBaseUnits(d->font);
  return d->units;
}

BOOL MapDialogRect(HWND hDlg, LPRECT r) {
  if (!r) return FALSE;
  SIZE u = AfxGetDialogBaseUnits(hDlg);
  if (!u.cx || !u.cy) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The rectangle is converted in place. With units of 6 by 13, a left of 100 becomes 150, and a
  // top of 50 becomes 81.25, rounded to 81.
  r->left = MulDiv(r->left, u.cx, 4);
  r->right = MulDiv(r->right, u.cx, 4);
  r->top = MulDiv(r->top, u.cy, 8);
  r->bottom = MulDiv(r->bottom, u.cy, 8);
  return TRUE;
}

LONG GetDialogBaseUnits() {
  static LONG cached = 0;
  // Measured once; the units are at least 1 each, so a zero can only mean not measured yet. The
  // width is in the low word and the height in the high word.
  if (!cached) {
    AfxInitWindowSystem();
    SIZE u = AfxGetFontDialogBaseUnits((HFONT)GetStockObject(SYSTEM_FONT));
    cached = MAKELONG(u.cx, u.cy);
  }
  return cached;
}

// ---- Item helpers --------------------------------------------------------------------------------------

UINT GetDlgItemInt(HWND hDlg, int id, BOOL* ok, BOOL bSigned) {
  // Set first, so that each early return reports failure; the returned 0 alone could also be a
  // real value.
  if (ok) *ok = FALSE;
  HWND c = GetDlgItem(hDlg, id);
  if (!c) return 0;
  char buf[64];
  GetWindowTextA(c, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ' || *p == '\t') p++;
  bool neg = false;
  // For an unsigned read a minus sign is not skipped, so the digit test below rejects it.
  if (*p == '-' && bSigned) {
    neg = true;
    p++;
  } else if (*p == '+') {
    p++;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (unsigned)(*p - '0');
    // Tested after each digit, so v is at most 0xFFFFFFFF before the next multiplication and
    // cannot overflow its 64 bits, however long the text.
    if (v > 0xFFFFFFFFull) return 0;
    p++;
  }
  while (*p == ' ' || *p == '\t') p++;
  // Only blanks may follow the number; "12 a" fails.
  if (*p) return 0;
  if (bSigned) {
    // The negative side reaches one further: -2147483648 is accepted and 2147483648 is not.
    // Negating in 64 bits makes that case well defined, and "-5" is returned as 0xFFFFFFFB.
    if (!neg && v > 0x7FFFFFFFull) return 0;
    if (neg && v > 0x80000000ull) return 0;
    if (ok) *ok = TRUE;
    return neg ? (UINT)(-(long long)v) : (UINT)v;
  }
  if (ok) *ok = TRUE;
  return (UINT)v;
}

BOOL SetDlgItemInt(HWND hDlg, int id, UINT value, BOOL bSigned) {
  char buf[32];
  // The same bits give different texts: 0xFFFFFFFF is written as "-1" when signed and as
  // "4294967295" otherwise.
  if (bSigned)
    snprintf(buf, sizeof buf, "%d", (int)value);
  else
    snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(hDlg, id, buf);
}

BOOL CheckDlgButton(HWND hDlg, int id, UINT check) {
  HWND c = GetDlgItem(hDlg, id);
  if (!c) return FALSE;
  SendMessageA(c, kDlgBmSetCheck, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int id) {
  HWND c = GetDlgItem(hDlg, id);
  // A missing control reads as 0, the same as an unchecked one.
  return c ? (UINT)SendMessageA(c, kDlgBmGetCheck, 0, 0) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int first, int last, int check) {
  if (first > last) return FALSE;
  // Walks the identifiers, not the windows, so gaps in the range are skipped. With 101 to 103 and
  // check 102, only 102 is set; a check outside the range clears them all.
  for (int id = first; id <= last; id++) {
    HWND c = GetDlgItem(hDlg, id);
    if (c) SendMessageA(c, kDlgBmSetCheck, id == check ? 1 : 0, 0);
  }
  return TRUE;
}
