/*
 * Binds the visual-styles library at run time and draws control parts through the function
 * pointers it finds there. The constructor looks up the entry points and opens one theme handle
 * per class name; the drawing methods then test the pointer and handle they need, turn the
 * control's flags into a theme state number and pass it on. ReopenThemes renews the handles when
 * the theme changes, and the destructor closes them before it frees the library.
 * GetStandardWinXPTheme stands apart: it classifies the current theme by its file and colour
 * scheme names.
 */
#include "uilib/base/kittheme.h"

#include <algorithm>
#include <string>

#include "platform/app/afxmsg.h"
#include "platform/app/frame.h"
#include "platform/app/wnd.h"
#include "platform/controls/controls.h"
#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"

namespace {

// An entry point looked up by name, as the function type the caller knows it by.
template <typename T>
T ThemeProcAs(FARPROC p) {
  // The detour through a plain function pointer type lets the cast to an unrelated signature pass
  // without a compiler warning.
  return reinterpret_cast<T>(reinterpret_cast<void (*)()>(p));
}

// The control classes a theme handle is opened for, in the order of the handle fields.
const WCHAR* const kClassLists[] = {u"WINDOW",   u"TOOLBAR",     u"REBAR",      u"BUTTON",   u"STATUS",   u"COMBOBOX",
                                    u"PROGRESS", u"HEADER",      u"SCROLLBAR",  u"EXPLORERBAR", u"TREEVIEW",
                                    u"STARTPANEL", u"TASKBAND",  u"TASKBAR",    u"SPIN",     u"TAB",      u"TRACKBAR"};
// Sizes the slot table in ThemeSlot too, so a new class name needs a new handle at the same
// position there.
constexpr int kThemeCount = sizeof(kClassLists) / sizeof(kClassLists[0]);

// Lower-case ASCII of a wide string (theme and scheme names are ASCII).
std::string LowerAscii(const WCHAR* s) {
  std::string out;
  for (; s && *s; ++s) {
    char16_t c = *s;
    // Characters beyond ASCII become '?', so they cannot make a name equal to one of the plain
    // names it is compared with.
    out.push_back(c < 128 ? static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c) : '?');
  }
  return out;
}

}  // namespace

CKitWinXPThemeManager::CKitWinXPThemeManager() {
  m_hThemeDll = ::LoadLibraryA("UxTheme.dll");
  if (m_hThemeDll) {
    // A lookup that fails leaves its pointer null while the library stays loaded, so each pointer
    // is tested where it is used.
    m_pfOpenThemeData = ThemeProcAs<KIT_OPENTHEMEDATA>(::GetProcAddress(m_hThemeDll, "OpenThemeData"));
    m_pfCloseThemeData = ThemeProcAs<KIT_CLOSETHEMEDATA>(::GetProcAddress(m_hThemeDll, "CloseThemeData"));
    m_pfDrawThemeBackground =
        ThemeProcAs<KIT_DRAWTHEMEBACKGROUND>(::GetProcAddress(m_hThemeDll, "DrawThemeBackground"));
    m_pfGetThemeColor = ThemeProcAs<KIT_GETTHEMECOLOR>(::GetProcAddress(m_hThemeDll, "GetThemeColor"));
    m_pfGetThemeSysColor = ThemeProcAs<KIT_GETTHEMESYSCOLOR>(::GetProcAddress(m_hThemeDll, "GetThemeSysColor"));
    m_pfGetCurrentThemeName =
        ThemeProcAs<KIT_GETCURRENTTHEMENAME>(::GetProcAddress(m_hThemeDll, "GetCurrentThemeName"));
    m_pfGetWindowTheme = ThemeProcAs<KIT_GETWINDOWTHEME>(::GetProcAddress(m_hThemeDll, "GetWindowTheme"));
  }
  ReopenThemes();
}

CKitWinXPThemeManager::~CKitWinXPThemeManager() {
  // The handles go first: the function that closes them lives in the library that is freed next.
  CloseThemes();
  if (m_hThemeDll) ::FreeLibrary(m_hThemeDll);
  m_hThemeDll = nullptr;
}

// Maps an index of kClassLists to its handle field. The two orders must agree, or a control would
// be drawn with another class's theme. The index is not checked.
HTHEME* CKitWinXPThemeManager::ThemeSlot(int i) {
  HTHEME* slots[kThemeCount] = {&m_hThemeWindow,    &m_hThemeToolBar,   &m_hThemeRebar,       &m_hThemeButton,
                                &m_hThemeStatusBar, &m_hThemeComboBox,  &m_hThemeProgress,    &m_hThemeHeader,
                                &m_hThemeScrollBar, &m_hThemeExplorerBar, &m_hThemeTree,      &m_hThemeStartPanel,
                                &m_hThemeTaskBand,  &m_hThemeTaskBar,   &m_hThemeSpin,        &m_hThemeTab,
                                &m_hThemeTrack};
  return slots[i];
}

void CKitWinXPThemeManager::CloseThemes() {
  for (int i = 0; i < kThemeCount; ++i) {
    HTHEME* slot = ThemeSlot(i);
    // The slot is emptied even when there is no function to close it with, so a second call finds
    // nothing left to close.
    if (*slot && m_pfCloseThemeData) m_pfCloseThemeData(*slot);
    *slot = nullptr;
  }
}

void CKitWinXPThemeManager::ReopenThemes() {
  if (!m_hThemeDll) return;
  CloseThemes();
  // Opening, closing and drawing are useful only together. If one is missing, the handles stay
  // null from CloseThemes and the drawing methods decline.
  if (!m_pfOpenThemeData || !m_pfCloseThemeData || !m_pfDrawThemeBackground) return;
  CWnd* pMain = ::AfxGetMainWnd();
  // Without a main window the handles are opened for a null window, as can happen when the manager
  // is built early.
  HWND hwnd = pMain ? pMain->GetSafeHwnd() : nullptr;
  for (int i = 0; i < kThemeCount; ++i) *ThemeSlot(i) = m_pfOpenThemeData(hwnd, kClassLists[i]);
}

BOOL CKitWinXPThemeManager::DrawPushButtonWinXP(CDC* pDC, CRect rect, CWnd* pButton, UINT uiState) {
  if (!m_hThemeButton || !m_pfDrawThemeBackground || !pDC) return FALSE;
  BOOL pushed = (uiState & ODS_SELECTED) != 0;
  BOOL highlighted = (uiState & KIT_ODS_HOTLIGHT) != 0;
  // The hook receives both flags by address and may replace what the item state said.
  if (pButton && g_KitLibraryHooks.pfnGetButtonState) g_KitLibraryHooks.pfnGetButtonState(pButton, &pushed, &highlighted);

  int state = PBS_NORMAL;
  // The order ranks the states: disabled beats all, then pressed, hot and focus. Pushed counts
  // only together with highlighted, so a button held down with the cursor moved off it does not
  // look pressed, unless its check state is set.
  if (uiState & ODS_DISABLED)
    state = PBS_DISABLED;
  else if ((pushed && highlighted) ||
           (pButton && pButton->GetSafeHwnd() && ::SendMessageA(pButton->GetSafeHwnd(), BM_GETCHECK, 0, 0) != 0))
    state = PBS_PRESSED;
  else if (highlighted)
    state = PBS_HOT;
  else if (uiState & ODS_FOCUS)
    state = PBS_DEFAULTED;

  // The parent's background goes underneath first, because a themed button may leave its corners
  // unpainted.
  if (pButton) {
    if (g_KitLibraryHooks.pfnDrawButtonParentBackground)
      g_KitLibraryHooks.pfnDrawButtonParentBackground(pButton, pDC, rect);
    else
      g_KitGlobalData.DrawParentBackground(pButton, pDC, &rect);
  }
  m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_PUSHBUTTON, state, &rect, nullptr);
  return TRUE;
}

BOOL CKitWinXPThemeManager::DrawStatusBarProgressWinXP(CDC* pDC, CWnd*, CRect rectProgress, int nProgressTotal,
                                                       int nProgressCurr, COLORREF, COLORREF, COLORREF,
                                                       BOOL bProgressText) {
  if (!m_hThemeProgress || !m_pfDrawThemeBackground || !pDC) return FALSE;
  m_pfDrawThemeBackground(m_hThemeProgress, pDC->GetSafeHdc(), PP_BAR, 0, &rectProgress, nullptr);
  // The empty bar is already drawn; leaving here also keeps the divisions below from dividing by
  // zero.
  if (nProgressTotal == 0) return TRUE;

  // The chunk never runs outside the bar, whatever the caller's current value.
  const long long total = nProgressTotal;
  // The bounds allow for a negative total as well: 250 of 100 becomes 100, and for a total of -50
  // the range is -50 to 0.
  const long long curr = std::clamp<long long>(nProgressCurr, std::min(0LL, total), std::max(0LL, total));
  CRect chunk = rectProgress;
  chunk.DeflateRect(3, 3);
  // Computed in 64 bits, so width times value cannot overflow. A bar 206 wide has 200 inside its
  // margins; at 30 of 120 the chunk is 50 wide and the text reads 25%.
  chunk.right = chunk.left + static_cast<int>(chunk.Width() * curr / total);
  m_pfDrawThemeBackground(m_hThemeProgress, pDC->GetSafeHdc(), PP_CHUNK, 0, &chunk, nullptr);

  if (bProgressText) {
    CString text;
    text.Format("%d%%", static_cast<int>(curr * 100 / total));
    COLORREF old = pDC->SetTextColor(g_KitGlobalData.colorBtnText);
    pDC->DrawText(text, &rectProgress, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(old);
  }
  return TRUE;
}

BOOL CKitWinXPThemeManager::DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                     BOOL bIsHighlighted, CWnd*) {
  if (!m_hThemeComboBox || !m_pfDrawThemeBackground || !pDC) return FALSE;
  int state = bDisabled ? 4 : bIsDropped ? 3 : bIsHighlighted ? 2 : 1;
  m_pfDrawThemeBackground(m_hThemeComboBox, pDC->GetSafeHdc(), CP_DROPDOWNBUTTON, state, &rect, nullptr);
  return TRUE;
}

BOOL CKitWinXPThemeManager::DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted,
                                                 CWnd*) {
  if (!m_hThemeWindow || !pDC) return FALSE;
  // At rest nothing is drawn and the answer is still TRUE. The theme handle only decides whether
  // the border is themed; the frame itself is drawn with the highlight colour.
  if (bIsDropped || bIsHighlighted) {
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g_KitGlobalData.colorHighlight, g_KitGlobalData.colorHighlight);
  }
  return TRUE;
}

BOOL CKitWinXPThemeManager::FillRebarPaneWinXP(CDC* pDC, CWnd* pBar, CRect rectClient) {
  if (!pDC) return FALSE;
  // Unlike the other drawing methods, a missing theme is no failure here: the pane is filled with
  // the bar face brush and counts as drawn.
  if (!m_pfDrawThemeBackground || !m_hThemeRebar || !pBar || !pBar->GetSafeHwnd()) {
    pDC->FillRect(&rectClient, &g_KitGlobalData.brushBarFace);
    return TRUE;
  }
  CRect fill = rectClient;
  CWnd* pFrame = pBar->GetParentFrame();
  if (!pFrame) pFrame = pBar->GetParent();
  if (pFrame && pFrame->GetSafeHwnd()) {
    CRect rectWnd;
    pFrame->GetWindowRect(&rectWnd);
    pBar->ScreenToClient(&rectWnd);
    // The frame's rectangle is now in the bar's client coordinates. The fill only grows to the
    // right and down, so it covers the pane in either case.
    fill.right = std::max(fill.right, rectWnd.right);
    fill.bottom = std::max(fill.bottom, rectWnd.bottom);
    // A docked bar lets the band background run on from the frame's corner; a floating bar
    // (in a mini frame) keeps its own.
    if (!pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd))) {
      fill.left = rectWnd.left;
      fill.top = rectWnd.top;
    }
  }
  return m_pfDrawThemeBackground(m_hThemeRebar, pDC->GetSafeHdc(), 0, 0, &fill, nullptr) == S_OK;
}

BOOL CKitWinXPThemeManager::DrawCheckBoxWinXP(CDC* pDC, CRect rect, BOOL bHighlighted, int nState, BOOL bEnabled,
                                              BOOL bPressed) {
  if (!m_hThemeButton || !m_pfDrawThemeBackground || !pDC) return FALSE;
  const int check = std::clamp(nState, 0, 2);
  // Each check value owns four consecutive states: normal, hot, pressed, disabled. A checked,
  // highlighted box gives 1 * 4 + 2 = 6, and a disabled mixed one 2 * 4 + 4 = 12.
  const int variant = !bEnabled ? 4 : bPressed ? 3 : bHighlighted ? 2 : 1;
  m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_CHECKBOX, check * 4 + variant, &rect, nullptr);
  return TRUE;
}

BOOL CKitWinXPThemeManager::DrawRadioButtonWinXP(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked,
                                                 BOOL bEnabled, BOOL bPressed) {
  if (!m_hThemeButton || !m_pfDrawThemeBackground || !pDC) return FALSE;
  // States 1 to 4 are the unchecked button and 5 to 8 the checked one, each as normal, hot,
  // pressed and disabled.
  int state;
  if (!bEnabled)
    state = bChecked ? 8 : 4;
  else if (bPressed)
    state = bChecked ? 7 : 3;
  else if (bChecked)
    state = bHighlighted ? 6 : 5;
  else
    state = bHighlighted ? 2 : 1;
  m_pfDrawThemeBackground(m_hThemeButton, pDC->GetSafeHdc(), BP_RADIOBUTTON, state, &rect, nullptr);
  return TRUE;
}

int CKitWinXPThemeManager::GetStandardWinXPTheme() {
  if (!m_pfGetCurrentThemeName) return -1;
  WCHAR file[256] = {};
  WCHAR color[256] = {};
  // One character less than the buffers hold is offered, which leaves room for the terminators set
  // below.
  if (m_pfGetCurrentThemeName(file, 255, color, 255, nullptr, 0) != S_OK) return -1;
  file[255] = color[255] = 0;

  const std::string path = LowerAscii(file);
  std::string name = path;
  size_t slash = name.find_last_of("\\/");
  // Reduces the path to the bare file name: "c:\themes\luna\luna.msstyles" becomes "luna".
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name = name.substr(0, dot);
  if (name != "luna") return 0;

  // Without the entry point or the button handle this probe is skipped and the scheme name alone
  // decides.
  if (m_pfGetThemeColor && m_hThemeButton) {
    COLORREF clr = 0;
    if (m_pfGetThemeColor(m_hThemeButton, 1, 0, 3823, &clr) != S_OK || clr == 1) return 0;
  }

  const std::string scheme = LowerAscii(color);
  if (scheme == "normalcolor") return 1;
  if (scheme == "homestead") return 2;
  // The file name is already known to be "luna" here, so "royale" can only come from elsewhere in
  // the path; such a theme counts as another one.
  if (scheme == "metallic") return path.find("royale") != std::string::npos ? 0 : 3;
  return 0;
}
