/*
 * Gathers in one object the system state the UI library paints with: Windows version flags, system
 * colours, brushes and pens, fonts, text metrics, work area and optional theme and DWM entry
 * points. The object is built on the first KitGlobalData() call, version flags first because the
 * update methods branch on them. UpdateSysColors, UpdateFonts and UpdateWorkArea can run again
 * later and replace what they made before. The entry-point wrappers test their pointer and fall
 * back when it is null, which is also the state ReleaseResources leaves behind. Two free functions
 * find the frame that owns a window and shut the library down, reaching other modules through
 * g_KitLibraryHooks.
 */
#include "uilib/base/kitglobal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/core/gbk.h"
#include "platform/core/module.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kittoolbarimages.h"

// Raised by UpdateSysColors after each colour refresh; nothing in that method rebuilds anything
// for it.
BOOL g_bRecreateSmartDocking = FALSE;
BOOL g_bUseMemDC = TRUE;
// While TRUE, IsDwmCompositionEnabled answers FALSE whatever the system says, so DrawTextOnGlass
// takes its plain path too.
BOOL g_bDisableDwmComposition = FALSE;
// Optional callbacks into other modules. Each one is tested for null before it is called here, so
// a module that installs nothing is simply skipped.
KitLibraryHooks g_KitLibraryHooks;

namespace {

// An entry point looked up by name, as the function type the caller knows it by.
template <typename T>
T ProcAs(FARPROC p) {
  // The detour through void (*)() keeps compilers from warning about a cast between unrelated
  // function types. A null address stays null, which the callers rely on to detect a missing
  // export.
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(p));
}

// Face names the fonts are made from.
const char kFaceTahoma[] = "Tahoma";
const char kFaceSegoeUI[] = "Segoe UI";
const char kFaceMSSansSerif[] = "MS Sans Serif";
const char kFaceArial[] = "Arial";
const char kFaceMarlett[] = "Marlett";

// strncpy writes no terminator when the name fills the space, so the last byte is set by hand; a
// longer name is cut to 31 characters.
void CopyFace(LOGFONTA& lf, const char* face) {
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
}

// Carries the wanted name into the enumeration callback and the answer back out through its
// LPARAM.
struct FaceSearch {
  const char* name;
  bool found;
};

int CALLBACK FindFaceProc(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  FaceSearch* s = reinterpret_cast<FaceSearch*>(lParam);
  if (lf && strcasecmp(lf->lfFaceName, s->name) == 0) {
    s->found = true;
    return 0;  // stop
  }
  return 1;
}

// A null family name makes GDI report one font of each installed family, and FindFaceProc compares
// the names without regard to case and stops at the first match.
bool FontFamilyExists(CDC& dc, const char* face) {
  FaceSearch s{face, false};
  ::EnumFontFamiliesA(dc.GetSafeHdc(), nullptr, FindFaceProc, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

// Grows the caller's rectangle to the union of the monitor work areas. For example,
// (0,0,1920,1040) and (1920,0,3200,1024) give (0,0,3200,1040). A monitor that cannot be queried is
// skipped and the enumeration goes on.
BOOL CALLBACK WorkAreaMonitorProc(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam) {
  CRect* area = reinterpret_cast<CRect*>(lParam);
  MONITORINFO mi{};
  mi.cbSize = sizeof(MONITORINFO);
  if (::GetMonitorInfoA(hMonitor, &mi)) {
    area->left = std::min(area->left, mi.rcWork.left);
    area->top = std::min(area->top, mi.rcWork.top);
    area->right = std::max(area->right, mi.rcWork.right);
    area->bottom = std::max(area->bottom, mi.rcWork.bottom);
  }
  return TRUE;
}

// The structure is zeroed first, so if the query fails without filling it the caller gets platform
// 0 and version 0.0, which the tests below treat as an old system.
void ReadVersion(DWORD& platform, DWORD& major, DWORD& minor) {
  OSVERSIONINFOA vi{};
  vi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
  ::GetVersionExA(&vi);
  platform = vi.dwPlatformId;
  major = vi.dwMajorVersion;
  minor = vi.dwMinorVersion;
}

}  // namespace

// The object is created on the first call. UpdateFonts runs inside that construction and may call
// pfnGlobalFontsChanged, so a hook installed that early must not call KitGlobalData() itself.
CKitGlobalData& KitGlobalData() {
  static CKitGlobalData data;
  return data;
}

CKitGlobalData::CKitGlobalData() {
  DWORD platform = 0, major = 0, minor = 0;
  ReadVersion(platform, major, minor);

  // These flags must be set before the three update calls: UpdateFonts reads isVistaOrLater, and
  // UpdateWorkArea reads isRemoteSession, isWin9x and isWinNT4OrOlder.
  isWinNT4OrOlder = platform == VER_PLATFORM_WIN32_NT && major < 5;
  isWin9x = platform == VER_PLATFORM_WIN32_WINDOWS;
  // TRUE for version 4.10 and for 5.0 upward, FALSE for 4.0. The last condition also keeps out NT
  // systems below 5 whatever their minor number.
  isWin98OrNT5 = (major > 4 || (major == 4 && minor != 0)) && !isWinNT4OrOlder;
  isRemoteSession = (platform == VER_PLATFORM_WIN32_NT && major >= 5) ? ::GetSystemMetrics(SM_REMOTESESSION) != 0 : FALSE;
  isVistaOrLater = major >= 6;
  scaleImages = TRUE;
  isBlackHighContrast = FALSE;
  isWhiteHighContrast = FALSE;

  UpdateSysColors();
  UpdateFonts();
  UpdateWorkArea();

  isRTL = FALSE;
  smallIconSize = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
  dragFrameWidthFloat = 4;
  dragFrameWidthDock = 3;
  autoHideBarSpacing = 14;
  autoHideBarMargin = 4;
  maxDockCoverPercent = 50;

  // Modules and exports are looked up at run time so that the program still starts where they do
  // not exist. Each handle is kept because the pointers are valid only while the module stays
  // loaded.
  hUxTheme = ::LoadLibraryA("UxTheme.dll");
  if (hUxTheme) {
    pfnDrawThemeParentBackground =
        ProcAs<KIT_DRAWTHEMEPARENTBACKGROUND>(::GetProcAddress(hUxTheme, "DrawThemeParentBackground"));
    pfnDrawThemeTextEx = ProcAs<KIT_DRAWTHEMETEXTEX>(::GetProcAddress(hUxTheme, "DrawThemeTextEx"));
    pfnBeginBufferedPaint = ProcAs<KIT_BEGINBUFFEREDPAINT>(::GetProcAddress(hUxTheme, "BeginBufferedPaint"));
    pfnEndBufferedPaint = ProcAs<KIT_ENDBUFFEREDPAINT>(::GetProcAddress(hUxTheme, "EndBufferedPaint"));
  }

  hUser32 = ::LoadLibraryA("USER32.DLL");
  if (isWin98OrNT5 && hUser32)
    pfnSetLayeredWindowAttributes =
        ProcAs<KIT_SETLAYEREDWINDOWATTRIBUTES>(::GetProcAddress(hUser32, "SetLayeredWindowAttributes"));

  hDwmApi = ::LoadLibraryA("dwmapi.dll");
  if (hDwmApi) {
    pfnDwmExtendFrameIntoClientArea =
        ProcAs<KIT_DWMEXTENDFRAMEINTOCLIENTAREA>(::GetProcAddress(hDwmApi, "DwmExtendFrameIntoClientArea"));
    pfnDwmDefWindowProc = ProcAs<KIT_DWMDEFWINDOWPROC>(::GetProcAddress(hDwmApi, "DwmDefWindowProc"));
    pfnDwmIsCompositionEnabled =
        ProcAs<KIT_DWMISCOMPOSITIONENABLED>(::GetProcAddress(hDwmApi, "DwmIsCompositionEnabled"));
  }

  tooltipMaxWidth = -1;
  highColorImages = TRUE;
  hAccessibility = nullptr;
  pfnAccessibilityHook = nullptr;
  pfnNotifyWinEvent = nullptr;
}

// CleanUpUILibrary may already have released everything; the second pass finds null handles and
// frees no module twice.
CKitGlobalData::~CKitGlobalData() { ReleaseResources(); }

// ---- Colours ---------------------------------------------------------------------------------

void CKitGlobalData::MakeLightBrush(CBrush& brush, COLORREF face, COLORREF highlight, int bpp) {
  brush.DeleteObject();
  if (bpp > 8) {
    // Integer midpoint per channel, rounded toward the face: face 240 and highlight 255 give 240 +
    // 15 / 2 = 247. It also works when the highlight is the darker one.
    auto mid = [](int f, int h) { return f + (h - f) / 2; };
    COLORREF c = RGB(mid(GetRValue(face), GetRValue(highlight)), mid(GetGValue(face), GetGValue(highlight)),
                     mid(GetBValue(face), GetBValue(highlight)));
    brush.CreateSolidBrush(c);
    return;
  }
  // 8 x 8, one bit per pixel: colour 0 the face, colour 1 the highlight, rows alternating
  // 10101010 and 01010101 (rows of a DIB are padded to four bytes).
  struct {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[2];
  } info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  info.bmiHeader.biHeight = 8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 1;
  info.bmiHeader.biCompression = BI_RGB;
  // RGBQUAD lists blue, green, red, the reverse of the RGB macro, hence the swapped order.
  info.bmiColors[0] = RGBQUAD{GetBValue(face), GetGValue(face), GetRValue(face), 0};
  info.bmiColors[1] = RGBQUAD{GetBValue(highlight), GetGValue(highlight), GetRValue(highlight), 0};

  HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  void* bits = nullptr;
  HBITMAP hbm = ::CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (screen) ::DeleteDC(screen);
  if (!hbm || !bits) {
    if (hbm) ::DeleteObject(hbm);
    brush.CreateSolidBrush(face);  // no pattern: the face is the nearest plain fill
    return;
  }
  BYTE* rows = static_cast<BYTE*>(bits);
  // Only the first byte of each four-byte row holds pixels. 0xAA is 10101010 and 0x55 is 01010101,
  // so neighbouring rows are shifted by one pixel.
  for (int y = 0; y < 8; ++y) rows[y * 4] = (y % 2 == 0) ? 0xAA : 0x55;
  CBitmap bmp;
  // Attaching hands the bitmap to bmp, which deletes it below. The pattern brush does not need the
  // bitmap once it has been created.
  bmp.Attach(hbm);
  brush.CreatePatternBrush(&bmp);
  bmp.DeleteObject();
}

void CKitGlobalData::UpdateSysColors() {
  // High contrast is recognised from the colours themselves: a black face with white light edges,
  // or a white face with black dark shadows. The two flags exclude each other, since the face
  // cannot be both black and white.
  isBlackHighContrast = ::GetSysColor(COLOR_3DLIGHT) == RGB(255, 255, 255) && ::GetSysColor(COLOR_BTNFACE) == 0;
  isWhiteHighContrast = ::GetSysColor(COLOR_3DDKSHADOW) == 0 && ::GetSysColor(COLOR_BTNFACE) == RGB(255, 255, 255);

  {
    CWindowDC dc(nullptr);
    bitsPerPixel = dc.GetDeviceCaps(BITSPIXEL);
  }

  // The Bar colours start out equal to the Btn colours but are separate fields, so one set can be
  // changed without the other. Every refresh makes them equal again.
  colorBarFace = colorBtnFace = ::GetSysColor(COLOR_BTNFACE);
  colorBarShadow = colorBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
  colorBarDkShadow = colorBtnDkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
  colorBarLight = colorBtnLight = ::GetSysColor(COLOR_3DLIGHT);
  colorBarHighlight = colorBtnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  colorBarText = colorBtnText = ::GetSysColor(COLOR_BTNTEXT);
  colorGrayText = ::GetSysColor(COLOR_GRAYTEXT);
  colorWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
  colorHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
  colorHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  colorBarWindow = colorWindow = ::GetSysColor(COLOR_WINDOW);
  colorWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
  colorCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
  colorMenuText = ::GetSysColor(COLOR_MENUTEXT);
  colorActiveCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
  colorInactiveCaption = ::GetSysColor(COLOR_INACTIVECAPTION);
  colorInactiveCaptionText = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  colorActiveBorder = ::GetSysColor(COLOR_ACTIVEBORDER);
  colorInactiveBorder = ::GetSysColor(COLOR_INACTIVEBORDER);

  if (isBlackHighContrast) {
    colorLinkText = colorLinkTextHot = colorWindowText;
  } else {
    DWORD platform = 0, major = 0, minor = 0;
    ReadVersion(platform, major, minor);
    // Only versions from 5 on are asked for COLOR_HOTLIGHT; below that, plain blue and magenta are
    // used.
    if (major < 5) {
      colorLinkText = RGB(0, 0, 255);
      colorLinkTextHot = RGB(255, 0, 255);
    } else {
      colorLinkText = ::GetSysColor(COLOR_HOTLIGHT);
      colorLinkTextHot = RGB(0, 0, 255);
    }
  }

  // These brushes belong to the system and must not be deleted, unlike the ones remade below.
  sysBrushBtnHighlight = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
  sysBrushBtnShadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
  sysBrushWindow = ::GetSysColorBrush(COLOR_WINDOW);

  // The old object is deleted first because this method runs on every colour change and the same
  // CBrush is reused. Handles taken from these brushes or pens earlier are invalid afterwards.
  auto remake = [](CBrush& b, COLORREF c) {
    b.DeleteObject();
    b.CreateSolidBrush(c);
  };
  remake(brushBtnFace, colorBtnFace);
  remake(brushBarFace, colorBarFace);
  remake(brushActiveCaption, colorActiveCaption);
  remake(brushInactiveCaption, colorInactiveCaption);
  remake(brushHighlight, colorHighlight);
  remake(brushBtnDkShadow, colorBtnDkShadow);
  remake(brushWindow, colorBarWindow);

  auto remakePen = [](CPen& p, COLORREF c) {
    p.DeleteObject();
    p.CreatePen(PS_SOLID, 1, c);
  };
  remakePen(penHighlight, colorHighlight);
  remakePen(penBarFace, colorBarFace);
  remakePen(penBarShadow, colorBarShadow);

  MakeLightBrush(brushLight, colorBtnFace, ::GetSysColor(COLOR_BTNHIGHLIGHT), bitsPerPixel);

  CKitMenuGlyphs::CleanUp();
  g_bRecreateSmartDocking = TRUE;
}

// Answers from the cached fields, so a colour changed there is seen here. COLOR_WINDOW returns the
// Bar variant while the button indices return the Btn ones; an index not listed is asked from the
// system directly.
COLORREF CKitGlobalData::GetColor(int nColor) const {
  switch (nColor) {
    case COLOR_ACTIVECAPTION: return colorActiveCaption;
    case COLOR_INACTIVECAPTION: return colorInactiveCaption;
    case COLOR_WINDOW: return colorBarWindow;
    case COLOR_WINDOWFRAME: return colorWindowFrame;
    case COLOR_MENUTEXT: return colorMenuText;
    case COLOR_WINDOWTEXT: return colorWindowText;
    case COLOR_CAPTIONTEXT: return colorCaptionText;
    case COLOR_ACTIVEBORDER: return colorActiveBorder;
    case COLOR_INACTIVEBORDER: return colorInactiveBorder;
    case COLOR_HIGHLIGHT: return colorHighlight;
    case COLOR_HIGHLIGHTTEXT: return colorHighlightText;
    case COLOR_BTNFACE: return colorBtnFace;
    case COLOR_BTNSHADOW: return colorBtnShadow;
    case COLOR_GRAYTEXT: return colorGrayText;
    case COLOR_BTNTEXT: return colorBtnText;
    case COLOR_INACTIVECAPTIONTEXT: return colorInactiveCaptionText;
    case COLOR_BTNHIGHLIGHT: return colorBtnHighlight;
    case COLOR_3DDKSHADOW: return colorBtnDkShadow;
    case COLOR_3DLIGHT: return colorBtnLight;
    default: return ::GetSysColor(nColor);
  }
}

// ---- Fonts -----------------------------------------------------------------------------------

LONG CKitGlobalData::SmallFontHeight(LONG h) {
  LONG size = static_cast<LONG>((std::labs(h) + 1.0) * 2 / 3);
  return h < 0 ? -size : size;
}

// Deletes all fonts, then derives them from the menu and status font settings. Font handles
// obtained earlier are invalid afterwards.
void CKitGlobalData::UpdateFonts() {
  CFont* fonts[] = {&fontRegular, &fontTooltip, &fontBold, &fontDefaultGUIBold, &fontUnderline,
                    &fontDefaultGUIUnderline, &fontVert, &fontVertCaption, &fontSmall, &fontMarlett};
  for (CFont* f : fonts) f->DeleteObject();

  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = NONCLIENTMETRICSA_V1_SIZE;
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICSA_V1_SIZE, &ncm, 0);

  // One working record passes through the stages below, and each font inherits what the previous
  // stage left in it. The tooltip font, for instance, has the weight of the status font but the
  // face and height of the regular one. Reordering the stages changes the fonts.
  LOGFONTA lf{};
  {
    CWindowDC dc(nullptr);
    lf.lfCharSet = static_cast<BYTE>(::GetTextCharsetInfo(dc.GetSafeHdc(), nullptr, 0));
    lf.lfHeight = ncm.lfMenuFont.lfHeight;
    lf.lfWeight = ncm.lfMenuFont.lfWeight;
    lf.lfItalic = ncm.lfMenuFont.lfItalic;
    CopyFace(lf, ncm.lfMenuFont.lfFaceName);

    // Regular face: on older systems with a western menu font, the best modern UI face
    // installed; otherwise the menu face, one unit smaller.
    if (!isVistaOrLater && ncm.lfMenuFont.lfCharSet <= SYMBOL_CHARSET) {
      if (FontFamilyExists(dc, kFaceSegoeUI)) {
        CopyFace(lf, kFaceSegoeUI);
        lf.lfQuality = CLEARTYPE_QUALITY;
      } else if (FontFamilyExists(dc, kFaceTahoma)) {
        CopyFace(lf, kFaceTahoma);
      } else {
        CopyFace(lf, kFaceMSSansSerif);
      }
    } else {
      // Moves the height one step toward zero whichever sign it has: -12 becomes -11 and 16
      // becomes 15.
      lf.lfHeight += lf.lfHeight < 0 ? 1 : -1;
    }
  }
  fontRegular.CreateFontIndirect(&lf);

  LONG h = lf.lfHeight;
  // The height is changed only for this font and put back, because the tooltip, underline and bold
  // fonts need the full size.
  lf.lfHeight = SmallFontHeight(h);
  fontSmall.CreateFontIndirect(&lf);
  lf.lfHeight = h;

  ncm = NONCLIENTMETRICSA{};
  ncm.cbSize = NONCLIENTMETRICSA_V1_SIZE;
  ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICSA_V1_SIZE, &ncm, 0);
  lf.lfWeight = ncm.lfStatusFont.lfWeight;
  lf.lfItalic = ncm.lfStatusFont.lfItalic;
  fontTooltip.CreateFontIndirect(&lf);

  lf.lfWeight = ncm.lfMenuFont.lfWeight;
  lf.lfItalic = ncm.lfMenuFont.lfItalic;
  lf.lfUnderline = TRUE;
  fontUnderline.CreateFontIndirect(&lf);
  lf.lfUnderline = FALSE;
  lf.lfWeight = FW_BOLD;
  fontBold.CreateFontIndirect(&lf);

  BYTE charSet = lf.lfCharSet;
  // Marlett is a symbol font whose letters are drawn as window and menu signs, so it is requested
  // with the symbol character set. Its size follows the menu check mark instead of the text.
  lf.lfCharSet = SYMBOL_CHARSET;
  lf.lfWeight = 0;
  lf.lfHeight = ::GetSystemMetrics(SM_CYMENUCHECK) - 1;
  CopyFace(lf, kFaceMarlett);
  fontMarlett.CreateFontIndirect(&lf);
  lf.lfCharSet = charSet;

  LOGFONTA gui{};
  // Without the stock font, the two vertical and the two default GUI fonts stay empty;
  // UpdateTextMetrics checks for that.
  if (::GetStockFontLogFont(DEFAULT_GUI_FONT, &gui)) {
    LOGFONTA v = gui;
    v.lfHeight = ncm.lfMenuFont.lfHeight;
    v.lfWeight = ncm.lfMenuFont.lfWeight;
    v.lfItalic = ncm.lfMenuFont.lfItalic;
    CopyFace(v, kFaceArial);
    // Angles are tenths of a degree, counterclockwise: an escapement of 2700 makes the text run
    // downward, and 900, set for the caption font, makes it run upward.
    v.lfOrientation = 900;
    v.lfEscapement = 2700;
    fontVert.CreateFontIndirect(&v);
    v.lfEscapement = 900;
    fontVertCaption.CreateFontIndirect(&v);

    LOGFONTA u = gui;
    u.lfUnderline = TRUE;
    fontDefaultGUIUnderline.CreateFontIndirect(&u);
    u.lfUnderline = FALSE;
    u.lfWeight = FW_BOLD;
    fontDefaultGUIBold.CreateFontIndirect(&u);
  }

  // The order matters: the metrics are measured with the new fonts, the image scale is computed
  // from the new text height, and the hook comes last so that its receiver sees finished values.
  UpdateTextMetrics();
  imageScale = ImageScaleForTextHeight(textHeightHorz);

  if (g_KitLibraryHooks.pfnGlobalFontsChanged) g_KitLibraryHooks.pfnGlobalFontsChanged();
}

void CKitGlobalData::UpdateTextMetrics() {
  CWindowDC dc(nullptr);
  CFont* old = dc.SelectObject(&fontRegular);
  TEXTMETRICA tm{};
  dc.GetTextMetrics(&tm);
  // Fonts lower than 15 pixels get 2 pixels of margin, others 5: a height of 13 gives 15, a height
  // of 16 gives 21.
  int margin = tm.tmHeight < 15 ? 2 : 5;
  textHeightHorz = tm.tmHeight + margin;
  textWidthHorz = tm.tmMaxCharWidth + margin;

  // If there is no vertical font the regular one stays selected, and the vertical measures equal
  // the horizontal ones.
  if (fontVert.GetSafeHandle()) dc.SelectObject(&fontVert);
  tm = TEXTMETRICA{};
  dc.GetTextMetrics(&tm);
  margin = tm.tmHeight < 15 ? 2 : 5;
  textHeightVert = tm.tmHeight + margin;
  textWidthVert = tm.tmMaxCharWidth + margin;
  // The previous font goes back before the DC is released, so that fontRegular or fontVert is not
  // left selected in it.
  if (old) dc.SelectObject(old);
}

// ---- Desktop ---------------------------------------------------------------------------------

void CKitGlobalData::UpdateWorkArea() {
  CRect area(0, 0, 0, 0);
  if (::EnumDisplayMonitors(nullptr, nullptr, WorkAreaMonitorProc, reinterpret_cast<LPARAM>(&area))) {
    workArea = area;
  } else {
    RECT rc{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
    workArea = rc;
  }

  DWORD platform = 0, major = 0, minor = 0;
  ReadVersion(platform, major, minor);
  menuAnimation = FALSE;
  menuFade = FALSE;
  if (!isRemoteSession && !isWin9x && major >= 5) {
    ::SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &menuAnimation, 0);
    // Fading is asked for only when menu animation is on at all; otherwise menuFade stays FALSE.
    if (menuAnimation) ::SystemParametersInfoA(SPI_GETMENUFADE, 0, &menuFade, 0);
  }

  autoHideTaskbarEdges = 0;
  if (isWin9x || isWinNT4OrOlder) return;
  // Bits of autoHideTaskbarEdges: 1 left, 2 right, 4 top, 8 bottom. Auto-hide bars at the left and
  // bottom give 9. On Windows 9x and NT 4 the mask stays 0 because of the return above.
  static const struct {
    UINT edge;
    int bit;
  } edges[] = {{ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
  for (const auto& e : edges) {
    APPBARDATA abd{};
    abd.cbSize = 36;
    abd.uEdge = e.edge;
    if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd)) autoHideTaskbarEdges |= e.bit;
  }
}

// ---- Entry-point services --------------------------------------------------------------------

BOOL CKitGlobalData::SetLayeredAttrib(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
  if (!pfnSetLayeredWindowAttributes) return FALSE;
  return pfnSetLayeredWindowAttributes(hwnd, crKey, bAlpha, dwFlags);
}

LRESULT CKitGlobalData::CallAccessibilityHook(WPARAM wParam, LPARAM lParam) {
  return pfnAccessibilityHook ? pfnAccessibilityHook(wParam, lParam) : 0;
}

BOOL CKitGlobalData::NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  return pfnNotifyWinEvent ? pfnNotifyWinEvent(event, hwnd, idObject, idChild) : 0;
}

// Returns -1 when the entry point is missing, otherwise the result DWM stored, or 0 if it stored
// none. The flag telling whether DWM handled the message is not passed on.
LRESULT CKitGlobalData::DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!pfnDwmDefWindowProc) return -1;
  LRESULT result = 0;
  pfnDwmDefWindowProc(hWnd, message, wParam, lParam, &result);
  return result;
}

BOOL CKitGlobalData::IsDwmCompositionEnabled() {
  if (!pfnDwmIsCompositionEnabled || g_bDisableDwmComposition) return FALSE;
  // Starting from FALSE makes a call that fails without storing an answer count as composition
  // off.
  BOOL enabled = FALSE;
  pfnDwmIsCompositionEnabled(&enabled);
  return enabled;
}

// Lets the theme service paint the parent's background into the child's DC and, if that is
// unavailable or fails, asks the parent to erase itself there. With lpRect the painting is clipped
// to it, and the DC has no clip region afterwards, even if it had one before.
BOOL CKitGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect) {
  if (!pWnd || !pDC || !pWnd->GetSafeHwnd()) return FALSE;
  CRgn clip;
  if (lpRect) {
    clip.CreateRectRgnIndirect(lpRect);
    pDC->SelectClipRgn(&clip);
  }

  BOOL result = FALSE;
  bool done = false;
  if (pfnDrawThemeParentBackground &&
      pfnDrawThemeParentBackground(pWnd->GetSafeHwnd(), pDC->GetSafeHdc(), lpRect) == S_OK) {
    result = TRUE;
    done = true;
  }
  if (!done) {
    HWND parent = ::GetParent(pWnd->GetSafeHwnd());
    if (parent) {
      // Finds the child's origin in parent coordinates and shifts the window origin by it. For a
      // child at (10,20), what the parent paints at (10,20) lands on the child's (0,0). The old
      // origin is restored after the message.
      POINT pt{0, 0};
      ::MapWindowPoints(pWnd->GetSafeHwnd(), parent, &pt, 1);
      POINT old{};
      ::OffsetWindowOrgEx(pDC->GetSafeHdc(), pt.x, pt.y, &old);
      result = static_cast<BOOL>(::SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), 0));
      ::SetWindowOrgEx(pDC->GetSafeHdc(), old.x, old.y, nullptr);
    }
  }

  if (lpRect) {
    pDC->SelectClipRgn(nullptr);
    clip.DeleteObject();
  }
  return result;
}

// TRUE means the composited theme path was used. FALSE means plain DrawText, which ignores
// nGlowSize and clrText and uses the DC's own text colour. The rectangle is a copy, so a size
// computed with DT_CALCRECT does not reach the caller.
BOOL CKitGlobalData::DrawTextOnGlass(HTHEME hTheme, CDC* pDC, int iPartId, int iStateId, CString strText, CRect rect,
                                     DWORD dwFlags, int nGlowSize, COLORREF clrText) {
  if (hTheme && pfnDrawThemeTextEx && IsDwmCompositionEnabled()) {
    // A length of -1 makes the count include the terminator, which the later -1 text length
    // depends on. If the conversion fails, the one zero element serves as an empty string.
    int n = ::MultiByteToWideChar(CP_ACP, 0, strText, -1, nullptr, 0);
    std::vector<WCHAR> wide(n > 0 ? n : 1, 0);
    if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, strText, -1, wide.data(), n);
    DTTOPTS opts{};
    opts.dwSize = sizeof(DTTOPTS);
    opts.dwFlags = DTT_COMPOSITED;
    if (nGlowSize > 0) {
      opts.dwFlags |= DTT_GLOWSIZE;
      opts.iGlowSize = nGlowSize;
    }
    if (clrText != (COLORREF)-1) {
      opts.dwFlags |= DTT_TEXTCOLOR;
      opts.crText = clrText;
    }
    pfnDrawThemeTextEx(hTheme, pDC->GetSafeHdc(), iPartId, iStateId, wide.data(), -1, dwFlags, &rect, &opts);
    return TRUE;
  }
  pDC->DrawText(strText, strText.GetLength(), &rect, dwFlags);
  return FALSE;
}

// Builds the class name from everything that defines the class, so equal requests give the same
// name and the class is registered once. With instance 0x400000, cursor 0x10003 and prefix Bar the
// name is Bar:400000:8:10003:10. Throws a resource exception when registration fails.
CString CKitGlobalData::RegisterWindowClass(LPCSTR lpszClassNamePrefix) {
  HINSTANCE hInst = ::AfxGetInstanceHandle();
  HCURSOR hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  CString name;
  name.Format("%s:%x:%x:%x:%x", lpszClassNamePrefix ? lpszClassNamePrefix : "",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(hInst)), static_cast<unsigned>(CS_DBLCLKS),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(hCursor)), static_cast<unsigned>(COLOR_BTNFACE + 1));

  WNDCLASSA wc{};
  if (!::GetClassInfoA(hInst, name, &wc)) {
    wc = WNDCLASSA{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    // A window class accepts a system colour index plus one in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = name;
    if (!::AfxRegisterClass(&wc)) AfxThrowResourceException();
  }
  return name;
}

HCURSOR CKitGlobalData::GetHandCursor() {
  // Loaded on first use and kept. If loading fails the field stays null and the next call tries
  // again.
  if (!cursorHand) {
    if (isWin9x || isWinNT4OrOlder)
      cursorHand = ::LoadCursorA(::AfxGetResourceHandle(), MAKEINTRESOURCE(16919));
    else
      cursorHand = ::LoadCursorA(nullptr, IDC_HAND);
  }
  return cursorHand;
}

// Runs from both CleanUpUILibrary and the destructor, so each module handle is set to null once
// freed. The object stays usable afterwards, with the entry-point wrappers giving their fallback
// answers.
void CKitGlobalData::ReleaseResources() {
  brushLight.DeleteObject();
  fontRegular.DeleteObject();
  fontBold.DeleteObject();
  fontUnderline.DeleteObject();
  fontVert.DeleteObject();
  fontVertCaption.DeleteObject();
  fontTooltip.DeleteObject();

  // Entry points of a freed module must not be called any more: they go with it.
  if (hUxTheme) {
    ::FreeLibrary(hUxTheme);
    hUxTheme = nullptr;
  }
  pfnDrawThemeParentBackground = nullptr;
  pfnDrawThemeTextEx = nullptr;
  pfnBeginBufferedPaint = nullptr;
  pfnEndBufferedPaint = nullptr;
  if (hUser32) {
    ::FreeLibrary(hUser32);
    hUser32 = nullptr;
  }
  if (hDwmApi) {
    ::FreeLibrary(hDwmApi);
    hDwmApi = nullptr;
  }
  pfnDwmExtendFrameIntoClientArea = nullptr;
  pfnDwmDefWindowProc = nullptr;
  pfnDwmIsCompositionEnabled = nullptr;
  if (hAccessibility) {
    ::FreeLibrary(hAccessibility);
    hAccessibility = nullptr;
  }
  pfnSetLayeredWindowAttributes = nullptr;
  pfnAccessibilityHook = nullptr;
  pfnNotifyWinEvent = nullptr;
}

// ---- Free functions --------------------------------------------------------------------------

CFrameWnd* FindParentFrame(CWnd* pWnd) {
  if (!pWnd || !pWnd->GetSafeHwnd()) return nullptr;
  auto miniFrameOwner = [](CWnd* w) {
    return g_KitLibraryHooks.pfnMiniFrameOwner ? g_KitLibraryHooks.pfnMiniFrameOwner(w) : nullptr;
  };
  // A mini frame is a frame too, but the answer is never one: the search goes on at the frame
  // that owns it.
  CWnd* cur = pWnd;
  // The step limit ends the search if owner and parent links ever form a loop.
  for (int steps = 0; cur && steps < 10000; ++steps) {
    CWnd* owner = miniFrameOwner(cur);
    // The owner takes precedence over the parent, which carries the search from a floating mini
    // frame to the frame it belongs to.
    cur = owner ? owner : cur->GetParent();
    if (cur && cur->IsFrameWnd() && !miniFrameOwner(cur)) return static_cast<CFrameWnd*>(cur);
  }
  return nullptr;
}

// The global object itself survives this call; only its resources go, and its destructor can
// release again without harm. Modules without an installed hook are passed over.
void CleanUpUILibrary() {
  g_KitGlobalData.ReleaseResources();
  if (g_KitLibraryHooks.pfnCleanUpMenuBarCache) g_KitLibraryHooks.pfnCleanUpMenuBarCache();
  if (g_KitLibraryHooks.pfnCleanUpToolBarImages) g_KitLibraryHooks.pfnCleanUpToolBarImages();
  CKitToolBarImages::ReleaseSharedResources();
  CKitMenuGlyphs::CleanUp();
  if (g_KitLibraryHooks.pfnCleanUpCommandManager) g_KitLibraryHooks.pfnCleanUpCommandManager();
  if (g_KitLibraryHooks.pfnCleanUpKeyboardManager) g_KitLibraryHooks.pfnCleanUpKeyboardManager();
  if (g_KitLibraryHooks.pfnCleanUpMenuHash) g_KitLibraryHooks.pfnCleanUpMenuHash();
  if (g_KitLibraryHooks.pfnCleanUpVisualManager) g_KitLibraryHooks.pfnCleanUpVisualManager();
  // No separate resource library of the UI library is loaded in this system.
}
