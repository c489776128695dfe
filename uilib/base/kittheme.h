// The base of every visual manager: binds the Windows visual-styles library ("UxTheme.dll")
// at run time, keeps one theme handle per control class and draws control parts with the
// current theme. Every operation answers FALSE (GetStandardWinXPTheme -1) when the library,
// an entry point or the needed theme handle is missing; the caller then draws the classic way.
// On this platform the library is normally absent, so the classic paths are the ones in use.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CDC;
class CWnd;

typedef HTHEME(WINAPI* KIT_OPENTHEMEDATA)(HWND hwnd, const WCHAR* pszClassList);
typedef HRESULT(WINAPI* KIT_CLOSETHEMEDATA)(HTHEME hTheme);
typedef HRESULT(WINAPI* KIT_DRAWTHEMEBACKGROUND)(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                                 const RECT* pClipRect);
typedef HRESULT(WINAPI* KIT_GETTHEMECOLOR)(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor);
typedef COLORREF(WINAPI* KIT_GETTHEMESYSCOLOR)(HTHEME hTheme, int iColorId);
typedef HRESULT(WINAPI* KIT_GETCURRENTTHEMENAME)(WCHAR* pszThemeFileName, int dwMaxNameChars, WCHAR* pszColorBuff,
                                                 int cchMaxColorChars, WCHAR* pszSizeBuff, int cchMaxSizeChars);
typedef HTHEME(WINAPI* KIT_GETWINDOWTHEME)(HWND hWnd);

// Theme parts and states used here.
#define BP_PUSHBUTTON 1
#define BP_RADIOBUTTON 2
#define BP_CHECKBOX 3
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5
#define CP_DROPDOWNBUTTON 1
#define PP_BAR 1
#define PP_CHUNK 3
#define KIT_ODS_HOTLIGHT 0x0040  // item state bit of a highlighted (hot) owner-drawn item

class CKitWinXPThemeManager : public CObject {
 public:
  CKitWinXPThemeManager();
  ~CKitWinXPThemeManager() override;
  CKitWinXPThemeManager(const CKitWinXPThemeManager&) = delete;
  CKitWinXPThemeManager& operator=(const CKitWinXPThemeManager&) = delete;

  // Closes and reopens every theme handle (after a system theme change).
  void ReopenThemes();
  void CloseThemes();

  // uiState: owner-draw item state bits (ODS_DISABLED, ODS_FOCUS, ODS_SELECTED, KIT_ODS_HOTLIGHT).
  virtual BOOL DrawPushButtonWinXP(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState);
  virtual BOOL DrawStatusBarProgressWinXP(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal,
                                          int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                          COLORREF clrProgressText, BOOL bProgressText);
  virtual BOOL DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                        CWnd* pCombo);
  virtual BOOL DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                    CWnd* pCombo);
  virtual BOOL FillRebarPaneWinXP(CDC* pDC, CWnd* pBar, CRect rectClient);
  // nState: 0 unchecked, 1 checked, 2 or more mixed.
  virtual BOOL DrawCheckBoxWinXP(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled, BOOL bPressed);
  virtual BOOL DrawRadioButtonWinXP(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled,
                                    BOOL bPressed);
  // -1 no theme, 0 another theme, 1 Luna blue, 2 Luna olive green, 3 Luna silver.
  int GetStandardWinXPTheme();

  BOOL IsThemeLibraryLoaded() const { return m_hThemeDll != nullptr; }

 protected:
  HMODULE m_hThemeDll = nullptr;
  KIT_OPENTHEMEDATA m_pfOpenThemeData = nullptr;
  KIT_CLOSETHEMEDATA m_pfCloseThemeData = nullptr;
  KIT_DRAWTHEMEBACKGROUND m_pfDrawThemeBackground = nullptr;
  KIT_GETTHEMECOLOR m_pfGetThemeColor = nullptr;
  KIT_GETTHEMESYSCOLOR m_pfGetThemeSysColor = nullptr;
  KIT_GETCURRENTTHEMENAME m_pfGetCurrentThemeName = nullptr;
  KIT_GETWINDOWTHEME m_pfGetWindowTheme = nullptr;

  HTHEME m_hThemeWindow = nullptr;
  HTHEME m_hThemeToolBar = nullptr;
  HTHEME m_hThemeRebar = nullptr;
  HTHEME m_hThemeButton = nullptr;
  HTHEME m_hThemeStatusBar = nullptr;
  HTHEME m_hThemeComboBox = nullptr;
  HTHEME m_hThemeProgress = nullptr;
  HTHEME m_hThemeHeader = nullptr;
  HTHEME m_hThemeScrollBar = nullptr;
  HTHEME m_hThemeExplorerBar = nullptr;
  HTHEME m_hThemeTree = nullptr;
  HTHEME m_hThemeStartPanel = nullptr;
  HTHEME m_hThemeTaskBand = nullptr;
  HTHEME m_hThemeTaskBar = nullptr;
  HTHEME m_hThemeSpin = nullptr;
  HTHEME m_hThemeTab = nullptr;
  HTHEME m_hThemeTrack = nullptr;

 private:
  HTHEME* ThemeSlot(int i);
};
