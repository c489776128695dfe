// The UI library's process-wide record of everything its controls need to lay themselves out
// and draw: system colours (and the "bar" copies a look may replace), brushes and pens made
// from them, the library's ten fonts and their text metrics, version and display facts, the
// desktop work area, a few layout constants, cursor and icon slots filled on first use, and
// the optional system entry points (visual styles, layered windows, desktop composition)
// looked up at run time so that the library also runs where they are missing.
//
// There is one record, g_KitGlobalData. It is built on first use (the first time any code
// names g_KitGlobalData), not during static initialisation: building it asks the window and
// graphics layers for colours, fonts and the desktop (a desktop device context, so the window
// system starts then if it has not yet; tests start the headless one first). It is
// destroyed at process exit; CleanUpUILibrary releases what the library cached before that.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/gdi/afxgdi.h"

class CWnd;
class CFrameWnd;

// ---- Optional entry points and their records ------------------------------------------------
DECLARE_HANDLE(HPAINTBUFFER);

struct MARGINS {
  int cxLeftWidth;
  int cxRightWidth;
  int cyTopHeight;
  int cyBottomHeight;
};

struct BP_PAINTPARAMS {
  DWORD cbSize;
  DWORD dwFlags;
  const RECT* prcExclude;
  const void* pBlendFunction;
};

// Options of DrawThemeTextEx.
typedef int(CALLBACK* DTT_CALLBACK_PROC)(HDC hdc, LPWSTR text, int len, LPRECT rc, UINT flags, LPARAM lParam);
struct DTTOPTS {
  DWORD dwSize;
  DWORD dwFlags;
  COLORREF crText;
  COLORREF crBorder;
  COLORREF crShadow;
  int iTextShadowType;
  POINT ptShadowOffset;
  int iBorderSize;
  int iFontPropId;
  int iColorPropId;
  int iStateId;
  BOOL fApplyOverlay;
  int iGlowSize;
  DTT_CALLBACK_PROC pfnDrawTextCallback;
  LPARAM lParam;
};
#define DTT_TEXTCOLOR 0x00000001
#define DTT_GLOWSIZE 0x00000800
#define DTT_COMPOSITED 0x00002000

#define BPBF_COMPATIBLEBITMAP 0
#define BPBF_DIB 1
#define BPBF_TOPDOWNDIB 2

typedef HRESULT(WINAPI* KIT_DRAWTHEMEPARENTBACKGROUND)(HWND hwnd, HDC hdc, const RECT* prc);
typedef HRESULT(WINAPI* KIT_DRAWTHEMETEXTEX)(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const WCHAR* pszText,
                                             int cchText, DWORD dwFlags, LPRECT pRect, const DTTOPTS* pOptions);
typedef HPAINTBUFFER(WINAPI* KIT_BEGINBUFFEREDPAINT)(HDC hdcTarget, const RECT* prcTarget, int dwFormat,
                                                     BP_PAINTPARAMS* pPaintParams, HDC* phdc);
typedef HRESULT(WINAPI* KIT_ENDBUFFEREDPAINT)(HPAINTBUFFER hBufferedPaint, BOOL fUpdateTarget);
typedef BOOL(WINAPI* KIT_SETLAYEREDWINDOWATTRIBUTES)(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
typedef HRESULT(WINAPI* KIT_DWMEXTENDFRAMEINTOCLIENTAREA)(HWND hWnd, const MARGINS* pMarInset);
typedef BOOL(WINAPI* KIT_DWMDEFWINDOWPROC)(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
typedef HRESULT(WINAPI* KIT_DWMISCOMPOSITIONENABLED)(BOOL* pfEnabled);
// Turns a WM_GETOBJECT request (request record, accessibility object) into its answer.
typedef LRESULT(CALLBACK* KIT_ACCESSIBILITYHOOK)(WPARAM wParam, LPARAM lParam);
typedef BOOL(WINAPI* KIT_NOTIFYWINEVENT)(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

// ---- The record -----------------------------------------------------------------------------
class CKitGlobalData {
 public:
  CKitGlobalData();
  ~CKitGlobalData();
  CKitGlobalData(const CKitGlobalData&) = delete;
  CKitGlobalData& operator=(const CKitGlobalData&) = delete;

  // System brushes (owned by the system, never deleted).
  HBRUSH sysBrushBtnHighlight = nullptr;
  HBRUSH sysBrushBtnShadow = nullptr;
  HBRUSH sysBrushWindow = nullptr;

  // Colours (0x00BBGGRR), refreshed by UpdateSysColors.
  COLORREF colorBtnFace = 0;
  COLORREF colorBtnShadow = 0;
  COLORREF colorBtnHighlight = 0;
  COLORREF colorBtnText = 0;
  COLORREF colorWindowFrame = 0;
  COLORREF colorBtnDkShadow = 0;
  COLORREF colorBtnLight = 0;
  COLORREF colorGrayText = 0;
  COLORREF colorHighlight = 0;
  COLORREF colorHighlightText = 0;
  COLORREF colorLinkText = 0;
  COLORREF colorLinkTextHot = 0;
  COLORREF colorWindow = 0;
  // Bar copies: start equal to their system colours; a look may overwrite them.
  COLORREF colorBarFace = 0;
  COLORREF colorBarShadow = 0;
  COLORREF colorBarHighlight = 0;
  COLORREF colorBarDkShadow = 0;
  COLORREF colorBarLight = 0;
  COLORREF colorBarText = 0;
  COLORREF colorBarWindow = 0;
  COLORREF colorWindowText = 0;
  COLORREF colorCaptionText = 0;
  COLORREF colorMenuText = 0;
  COLORREF colorActiveCaption = 0;
  COLORREF colorInactiveCaption = 0;
  COLORREF colorInactiveCaptionText = 0;
  COLORREF colorActiveBorder = 0;
  COLORREF colorInactiveBorder = 0;

  // Brushes.
  CBrush brushBtnFace;
  CBrush brushHighlight;
  CBrush brushLight;  // halfway between face and highlight (checkerboard at 8 bpp or less)
  CBrush brushBtnDkShadow;
  CBrush brushActiveCaption;
  CBrush brushInactiveCaption;
  CBrush brushWindow;  // of colorBarWindow
  CBrush brushBarFace;

  // Pens (solid, one pixel).
  CPen penHighlight;
  CPen penBarFace;
  CPen penBarShadow;

  // Cursor and icon slots, loaded once by the code that first needs them; never destroyed.
  HCURSOR cursorSplitHorz = nullptr;
  HCURSOR cursorSplitVert = nullptr;
  HCURSOR cursorHand = nullptr;
  HCURSOR cursorSizeAll = nullptr;
  HCURSOR cursorMDITabDrag = nullptr;
  HCURSOR cursorMDITabDragOut = nullptr;
  HCURSOR cursorCalendar = nullptr;
  HICON iconUserTool = nullptr;  // library icon 16931 at small-icon size
  HICON iconUnused = nullptr;    // stays empty
  HICON iconColorButton = nullptr;  // library icon 17105 at 16 x 16

  CSize smallIconSize;

  // Fonts (made by UpdateFonts).
  CFont fontRegular;
  CFont fontTooltip;
  CFont fontBold;
  CFont fontDefaultGUIBold;
  CFont fontUnderline;
  CFont fontDefaultGUIUnderline;
  CFont fontVert;
  CFont fontVertCaption;
  CFont fontSmall;
  CFont fontMarlett;

  // Version and display facts.
  BOOL isWinNT4OrOlder = FALSE;
  BOOL isWin9x = FALSE;
  BOOL isVistaOrLater = FALSE;
  int bitsPerPixel = 0;
  BOOL isRemoteSession = FALSE;
  BOOL isWin98OrNT5 = FALSE;

  // Layout constants read by docking and tooltips.
  int dragFrameWidthFloat = 4;
  int dragFrameWidthDock = 3;
  int autoHideBarSpacing = 14;
  int autoHideBarMargin = 4;
  int maxDockCoverPercent = 50;
  int tooltipMaxWidth = -1;

  BOOL isBlackHighContrast = FALSE;
  BOOL isWhiteHighContrast = FALSE;
  BOOL highColorImages = TRUE;

  // Desktop.
  CRect workArea;
  BOOL menuAnimation = FALSE;
  BOOL menuFade = FALSE;
  int autoHideTaskbarEdges = 0;  // bits: 1 left, 2 right, 4 top, 8 bottom

  BOOL isRTL = FALSE;

  // Text metrics of fontRegular (Horz) and fontVert (Vert), margins included.
  int textHeightHorz = 0;
  int textHeightVert = 0;
  int textWidthHorz = 0;
  int textWidthVert = 0;

  double imageScale = 1.0;
  BOOL scaleImages = TRUE;

  // Modules and entry points (null when missing).
  HMODULE hUxTheme = nullptr;
  HMODULE hUser32 = nullptr;
  HMODULE hDwmApi = nullptr;
  KIT_SETLAYEREDWINDOWATTRIBUTES pfnSetLayeredWindowAttributes = nullptr;
  HMODULE hAccessibility = nullptr;
  KIT_ACCESSIBILITYHOOK pfnAccessibilityHook = nullptr;
  KIT_NOTIFYWINEVENT pfnNotifyWinEvent = nullptr;
  KIT_DRAWTHEMEPARENTBACKGROUND pfnDrawThemeParentBackground = nullptr;
  KIT_DRAWTHEMETEXTEX pfnDrawThemeTextEx = nullptr;
  KIT_BEGINBUFFEREDPAINT pfnBeginBufferedPaint = nullptr;
  KIT_ENDBUFFEREDPAINT pfnEndBufferedPaint = nullptr;
  KIT_DWMEXTENDFRAMEINTOCLIENTAREA pfnDwmExtendFrameIntoClientArea = nullptr;
  KIT_DWMDEFWINDOWPROC pfnDwmDefWindowProc = nullptr;
  KIT_DWMISCOMPOSITIONENABLED pfnDwmIsCompositionEnabled = nullptr;

  // ---- Operations ----
  void UpdateSysColors();
  void UpdateFonts();
  void UpdateTextMetrics();
  void UpdateWorkArea();
  void ReleaseResources();

  // The cached colour for indexes 2, 3, 5-11 and 13-22 (5 is the bar copy of the window
  // colour); GetSysColor for every other index.
  COLORREF GetColor(int nColor) const;
  BOOL IsHighContrastMode() const { return isWhiteHighContrast || isBlackHighContrast; }
  // High-colour images on, at least 16 bits per pixel, no high-contrast scheme.
  BOOL CanUseHighColorImages() const { return highColorImages && bitsPerPixel >= 16 && !IsHighContrastMode(); }

  BOOL SetLayeredAttrib(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
  LRESULT CallAccessibilityHook(WPARAM wParam, LPARAM lParam);
  BOOL NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
  LRESULT DwmDefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  BOOL IsDwmCompositionEnabled();

  // Paints what the child's parent shows beneath the child into pDC (clipped to lpRect when
  // given); the parent's WM_ERASEBKGND answer, or TRUE after a themed paint.
  BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect = nullptr);
  // Text on glass through the theme when composition is on (TRUE), else plain DrawText (FALSE).
  BOOL DrawTextOnGlass(HTHEME hTheme, CDC* pDC, int iPartId, int iStateId, CString strText, CRect rect,
                       DWORD dwFlags, int nGlowSize = 0, COLORREF clrText = (COLORREF)-1);
  // The library's window class for a prefix, registered once; raises the resource exception
  // when the registration fails.
  CString RegisterWindowClass(LPCSTR lpszClassNamePrefix);
  HCURSOR GetHandCursor();

  // Builds the light brush for a face and highlight colour at a colour depth (solid midpoint
  // above 8 bits per pixel, one-pixel checkerboard otherwise).
  static void MakeLightBrush(CBrush& brush, COLORREF face, COLORREF highlight, int bitsPerPixel);
  // Height of fontSmall for a regular-font height: trunc((|h| + 1) * 2 / 3) with h's sign.
  static LONG SmallFontHeight(LONG regularHeight);
  // imageScale for a horizontal text height.
  static double ImageScaleForTextHeight(int textHeight) { return textHeight > 21 ? 1.5 : 1.0; }
};

// The one record, built on first use.
CKitGlobalData& KitGlobalData();
#define g_KitGlobalData (KitGlobalData())

// Library-wide switches (plain values outside the record).
extern BOOL g_bRecreateSmartDocking;  // raised by UpdateSysColors and each new look; the dock manager clears it
extern BOOL g_bUseMemDC;              // double buffering of CKitMemDC (on)
extern BOOL g_bDisableDwmComposition;  // when set, IsDwmCompositionEnabled answers FALSE

// Services of the neighbouring parts of the library, installed by them when they start; a
// missing entry is skipped. The global data and the clean-up call through them.
struct KitLibraryHooks {
  // UpdateFonts: every live toolbar re-measures with the new fonts.
  void (*pfnGlobalFontsChanged)() = nullptr;
  // FindParentFrame: when pWnd is a floating mini frame of the library, the window of the frame
  // that owns it; otherwise null.
  CWnd* (*pfnMiniFrameOwner)(CWnd* pWnd) = nullptr;
  // The themed push button: the library button's own pushed and highlighted flags, and its
  // painting of the parent's background under it (the library button installs both when the
  // first one is made). Without them the item state's ODS_SELECTED / ODS_HOTLIGHT bits and
  // DrawParentBackground stand in.
  void (*pfnGetButtonState)(CWnd* pButton, BOOL* pbPushed, BOOL* pbHighlighted) = nullptr;
  void (*pfnDrawButtonParentBackground)(CWnd* pButton, CDC* pDC, const CRect& rect) = nullptr;
  // CleanUpUILibrary steps, in order.
  void (*pfnCleanUpMenuBarCache)() = nullptr;
  // The toolbars' shared image strips (the strips' own shared DCs are released after it).
  void (*pfnCleanUpToolBarImages)() = nullptr;
  void (*pfnCleanUpCommandManager)() = nullptr;
  void (*pfnCleanUpKeyboardManager)() = nullptr;
  void (*pfnCleanUpMenuHash)() = nullptr;
  void (*pfnCleanUpVisualManager)() = nullptr;
};
extern KitLibraryHooks g_KitLibraryHooks;

// The nearest frame window above pWnd (never pWnd itself); a mini frame leads on to its owner
// frame. Null for no window, a window without a handle, or when the chain ends.
CFrameWnd* FindParentFrame(CWnd* pWnd);

// Releases everything the library cached; the application calls it from its exit.
void CleanUpUILibrary();
