// System colours, metrics and parameters of the fixed desktop the platform presents (see
// sysmetrics.h), the version it reports and the system fonts.
#include "platform/gdi/sysmetrics.h"

#include <cstring>
#include <mutex>

#include "platform/gdi/dc_internal.h"
#include "platform/gdi/gdi.h"

namespace {

// The classic "Windows Standard" scheme. Frozen: the UI library derives all its colours
// (bar faces, the light brush, hyperlinks) from these.
const COLORREF kSysColors[31] = {
    RGB(212, 208, 200),  // 0 COLOR_SCROLLBAR
    RGB(58, 110, 165),   // 1 COLOR_BACKGROUND
    RGB(10, 36, 106),    // 2 COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // 3 COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // 4 COLOR_MENU
    RGB(255, 255, 255),  // 5 COLOR_WINDOW
    RGB(0, 0, 0),        // 6 COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // 7 COLOR_MENUTEXT
    RGB(0, 0, 0),        // 8 COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // 9 COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // 10 COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // 11 COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // 12 COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // 13 COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // 14 COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // 15 COLOR_BTNFACE
    RGB(128, 128, 128),  // 16 COLOR_BTNSHADOW
    RGB(128, 128, 128),  // 17 COLOR_GRAYTEXT
    RGB(0, 0, 0),        // 18 COLOR_BTNTEXT
    RGB(212, 208, 200),  // 19 COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // 20 COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // 21 COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // 22 COLOR_3DLIGHT
    RGB(0, 0, 0),        // 23 COLOR_INFOTEXT
    RGB(255, 255, 225),  // 24 COLOR_INFOBK
    RGB(181, 181, 181),  // 25 (no name; the alternate button face)
    RGB(0, 0, 128),      // 26 COLOR_HOTLIGHT
    RGB(166, 202, 240),  // 27 COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // 28 COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // 29 COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // 30 COLOR_MENUBAR
};

std::mutex g_mutex;
bool g_workAreaSet = false;
RECT g_workArea{0, 0, 0, 0};

RECT WorkArea() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_workAreaSet) return g_workArea;
  SIZE s = gdi::ScreenSize();
  return RECT{0, 0, s.cx, s.cy};
}

// "宋体" in GBK.
const char kSong[] = "\xCB\xCE\xCC\xE5";

void MakeFont(LOGFONTA& lf, LONG height, LONG weight, BYTE charSet, BYTE pitch, const char* face) {
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = 0;
  lf.lfClipPrecision = 0;
  lf.lfQuality = 0;
  lf.lfPitchAndFamily = pitch;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
}

// The interface face: the classic shell dialog name, which the font engine maps to the one
// sans face of menus, captions, dialogs, tool tips and status bars (documents keep the faces
// their fonts name).
const char kUiFace[] = "MS Shell Dlg";

// The system's UI font: the interface face 9 pt (-12 at 96 DPI), GB2312, the size of the
// Chinese desktop the documents and dialogs were designed for; the UI library derives its
// fonts from the menu font.
void UiFont(LOGFONTA& lf, LONG weight = 400) { MakeFont(lf, -12, weight, 134, 0x02, kUiFace); }

// Gives the graphics layer's stock fonts their LOGFONTs: the system font is the interface
// face with a 16-pixel cell; the fixed-pitch fonts are the Song face.
struct StockFontsInit {
  StockFontsInit() {
    for (int i : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                  SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT}) {
      LOGFONTA lf;
      if (GetStockFontLogFont(i, &lf)) gdi::SetStockFontLogFont(i, lf);
    }
  }
} g_stockFontsInit;

}  // namespace

DWORD GetSysColor(int nIndex) {
  if (nIndex < 0 || nIndex > 30) return 0;
  return kSysColors[nIndex];
}

HBRUSH GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex > 30) return nullptr;
  static HBRUSH brushes[31];
  static std::once_flag once;
  std::call_once(once, [] {
    for (int i = 0; i < 31; ++i) {
      auto* b = new gdi::BrushObj;
      b->style = BS_SOLID;
      b->color = kSysColors[i];
      b->stock = true;  // owned by the system: DeleteObject ignores it
      gdi::RegisterObject(b);
      brushes[i] = (HBRUSH)b;
    }
  });
  return brushes[nIndex];
}

int GetSystemMetrics(int nIndex) {
  SIZE screen = gdi::ScreenSize();
  RECT work = WorkArea();
  int workW = work.right - work.left, workH = work.bottom - work.top;
  switch (nIndex) {
    case SM_CXSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME: return 3;
    case SM_CYFIXEDFRAME: return 3;
    case SM_CYVTHUMB: return 17;
    case SM_CXHTHUMB: return 17;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXFULLSCREEN: return workW;
    case SM_CYFULLSCREEN: return workH - 19;
    case SM_CYKANJIWINDOW: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_CYVSCROLL: return 17;
    case SM_CXHSCROLL: return 17;
    case SM_DEBUG: return 0;
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: return 18;
    case SM_CYSIZE: return 18;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: return 75;
    case SM_CYICONSPACING: return 75;
    case SM_MENUDROPALIGNMENT: return 0;
    case SM_DBCSENABLED: return TRUE;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SECURE: return 0;
    case SM_CXEDGE: return 2;
    case SM_CYEDGE: return 2;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 24;
    case SM_CXSMICON: return 16;
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 16;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 15;
    case SM_CXMENUSIZE: return 18;
    case SM_CYMENUSIZE: return 18;
    case SM_ARRANGE: return 8;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXMAXTRACK: return screen.cx + 12;
    case SM_CYMAXTRACK: return screen.cy + 12;
    case SM_CXMAXIMIZED: return workW + 8;
    case SM_CYMAXIMIZED: return workH + 8;
    case SM_NETWORK: return 3;
    case SM_CLEANBOOT: return 0;
    case SM_CXDRAG: return 4;
    case SM_CYDRAG: return 4;
    case SM_SHOWSOUNDS: return 0;
    case SM_CXMENUCHECK: return 13;
    case SM_CYMENUCHECK: return 13;
    case SM_SLOWMACHINE: return 0;
    case SM_MIDEASTENABLED: return 0;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_XVIRTUALSCREEN: return 0;
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVIRTUALSCREEN: return screen.cx;
    case SM_CYVIRTUALSCREEN: return screen.cy;
    case SM_CMONITORS: return 1;
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_IMMENABLED: return 1;
    case SM_CXFOCUSBORDER: return 1;
    case SM_CYFOCUSBORDER: return 1;
    case SM_TABLETPC: return 0;
    case SM_MEDIACENTER: return 0;
    case SM_REMOTESESSION: return 0;
    default: return 0;
  }
}

BOOL SystemParametersInfoA(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni) {
  (void)fWinIni;
  auto fail = [] {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  };
  auto putBool = [&](BOOL v) {
    if (!pvParam) return fail();
    *(BOOL*)pvParam = v;
    return TRUE;
  };
  auto putUint = [&](UINT v) {
    if (!pvParam) return fail();
    *(UINT*)pvParam = v;
    return TRUE;
  };
  switch (uiAction) {
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = (NONCLIENTMETRICSA*)pvParam;
      if (!m) return fail();
      UINT size = m->cbSize;
      if (size != NONCLIENTMETRICSA_V1_SIZE && size != sizeof(NONCLIENTMETRICSA)) return fail();
      NONCLIENTMETRICSA v{};
      v.cbSize = size;
      v.iBorderWidth = 1;
      v.iScrollWidth = 17;
      v.iScrollHeight = 17;
      v.iCaptionWidth = 18;
      v.iCaptionHeight = 18;
      UiFont(v.lfCaptionFont, 700);
      v.iSmCaptionWidth = 12;
      v.iSmCaptionHeight = 15;
      UiFont(v.lfSmCaptionFont);
      v.iMenuWidth = 18;
      v.iMenuHeight = 18;
      UiFont(v.lfMenuFont);
      UiFont(v.lfStatusFont);
      UiFont(v.lfMessageFont);
      v.iPaddedBorderWidth = 0;
      std::memcpy(m, &v, size);  // a 340-byte record has no padded border width
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      if (!pvParam) return fail();
      UiFont(*(LOGFONTA*)pvParam);
      return TRUE;
    case SPI_GETWORKAREA:
      if (!pvParam) return fail();
      *(RECT*)pvParam = WorkArea();
      return TRUE;
    case SPI_SETWORKAREA: {
      std::lock_guard<std::mutex> lock(g_mutex);
      if (pvParam) {
        const RECT& r = *(const RECT*)pvParam;
        if (r.right < r.left || r.bottom < r.top) {
          SetLastError(ERROR_INVALID_PARAMETER);
          return FALSE;
        }
        g_workArea = r;
        g_workAreaSet = true;
      } else {
        g_workAreaSet = false;
      }
      return TRUE;
    }
    case SPI_GETHIGHCONTRAST: {
      auto* hc = (HIGHCONTRASTA*)pvParam;
      if (!hc || hc->cbSize != sizeof(HIGHCONTRASTA)) return fail();
      hc->dwFlags = HCF_AVAILABLE;  // available but off
      hc->lpszDefaultScheme = nullptr;
      return TRUE;
    }
    case SPI_GETBORDER: return putUint(1);
    case SPI_GETKEYBOARDDELAY: return putUint(1);
    case SPI_GETWHEELSCROLLLINES: return putUint(3);
    case SPI_GETWHEELSCROLLCHARS: return putUint(3);
    case SPI_GETMENUSHOWDELAY: return putUint(400);
    case SPI_GETMOUSEHOVERWIDTH: return putUint(4);
    case SPI_GETMOUSEHOVERHEIGHT: return putUint(4);
    case SPI_GETMOUSEHOVERTIME: return putUint(400);
    case SPI_GETFOCUSBORDERWIDTH: return putUint(1);
    case SPI_GETFOCUSBORDERHEIGHT: return putUint(1);
    // Effects are off so that menus and tooltips appear at once and drawings are reproducible.
    case SPI_GETMENUANIMATION: return putBool(FALSE);
    case SPI_GETMENUFADE: return putBool(FALSE);
    case SPI_GETCOMBOBOXANIMATION: return putBool(FALSE);
    case SPI_GETLISTBOXSMOOTHSCROLLING: return putBool(FALSE);
    case SPI_GETTOOLTIPANIMATION: return putBool(FALSE);
    case SPI_GETTOOLTIPFADE: return putBool(FALSE);
    case SPI_GETSELECTIONFADE: return putBool(FALSE);
    case SPI_GETCURSORSHADOW: return putBool(FALSE);
    case SPI_GETDROPSHADOW: return putBool(FALSE);
    case SPI_GETUIEFFECTS: return putBool(TRUE);
    case SPI_GETGRADIENTCAPTIONS: return putBool(TRUE);
    case SPI_GETHOTTRACKING: return putBool(TRUE);
    case SPI_GETDRAGFULLWINDOWS: return putBool(TRUE);
    // Keyboard cues on: access-key underlines are always shown.
    case SPI_GETKEYBOARDCUES: return putBool(TRUE);
    case SPI_GETFLATMENU: return putBool(FALSE);
    case SPI_GETSCREENREADER: return putBool(FALSE);
    case SPI_GETMENUDROPALIGNMENT: return putBool(FALSE);
    case SPI_GETCLEARTYPE: return putBool(FALSE);
    default:
      (void)uiParam;
      return fail();
  }
}

// We report Windows 7 SP1 (NT 6.1, build 7601): late enough that the UI library takes its
// "Vista or later" paths (keeping the menu font's face, no layered-window or theme probing
// of older systems), and the NT platform so that no Windows 9x branch runs.
BOOL GetVersionExA(LPOSVERSIONINFOA info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD size = info->dwOSVersionInfoSize;
  if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 7601;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  std::strcpy(info->szCSDVersion, "Service Pack 1");
  if (size == sizeof(OSVERSIONINFOEXA)) {
    auto* ex = (LPOSVERSIONINFOEXA)info;
    ex->wServicePackMajor = 1;
    ex->wServicePackMinor = 0;
    ex->wSuiteMask = 0x0100;  // VER_SUITE_SINGLEUSERTS
    ex->wProductType = VER_NT_WORKSTATION;
    ex->wReserved = 0;
  }
  return TRUE;
}

DWORD GetVersion() { return (7601u << 16) | (1u << 8) | 6u; }

BOOL GetStockFontLogFont(int stockIndex, LOGFONTA* lf) {
  if (!lf) return FALSE;
  switch (stockIndex) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      MakeFont(*lf, 16, 400, 134, 0x22, kUiFace);  // 16-pixel cell
      return TRUE;
    case SYSTEM_FIXED_FONT:
      MakeFont(*lf, 16, 400, 134, 0x31, kSong);
      return TRUE;
    case OEM_FIXED_FONT:
      MakeFont(*lf, -12, 400, 134, 0x31, kSong);
      return TRUE;
    case ANSI_FIXED_FONT:
      MakeFont(*lf, -13, 400, 0, 0x31, "Courier New");
      return TRUE;
    case ANSI_VAR_FONT:
      MakeFont(*lf, -11, 400, 0, 0x22, "MS Sans Serif");
      return TRUE;
    case DEFAULT_GUI_FONT:
      UiFont(*lf);
      return TRUE;
    default:
      return FALSE;
  }
}
