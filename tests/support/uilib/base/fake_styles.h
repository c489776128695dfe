// A stand-in visual-styles library for the UI library's tests: its entry points are registered
// under "uxtheme.dll", so the theme wrapper loads it like the real one. It hands out one handle
// per class list opened, records what is closed and drawn, answers colours from tables the test
// fills in and reports a current theme file and colour scheme.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitglobal.h"

namespace uitest {

struct FakeStyles {
  struct Draw {
    HTHEME theme;
    std::u16string cls;  // class list the theme was opened for
    int part, state;
    CRect rect;
  };
  std::vector<std::u16string> opened;  // class list of handle i + 1 (see HandleOf)
  std::vector<HTHEME> closed;
  std::vector<Draw> draws;  // every background drawn
  std::u16string file = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
  std::u16string scheme = u"NormalColor";
  HRESULT nameResult = S_OK;          // what the current-theme-name query answers
  std::map<int, COLORREF> sysColors;  // theme system colours by index; others come from the global data
  std::map<std::string, COLORREF> props;  // "CLASS/part/state/prop"
  HRESULT colorResult = S_OK;  // what a colour query that finds its entry answers (the colour is still filled in)

  static constexpr uintptr_t kFirstHandle = 0x100;

  // The handle given for the i-th class list opened (counting from 0).
  static HTHEME HandleAt(size_t i) { return reinterpret_cast<HTHEME>(kFirstHandle + i + 1); }
  // The handle opened first for a class list, or null.
  HTHEME HandleOf(const std::u16string& classes) const {
    for (size_t i = 0; i < opened.size(); ++i)
      if (opened[i] == classes) return HandleAt(i);
    return nullptr;
  }
  std::u16string ClassOf(HTHEME h) const {
    const size_t i = reinterpret_cast<uintptr_t>(h) - kFirstHandle;
    return i >= 1 && i <= opened.size() ? opened[i - 1] : std::u16string();
  }
};

inline FakeStyles g_fakeStyles;

namespace fake_styles_detail {

inline HTHEME WINAPI Open(HWND, const WCHAR* classes) {
  g_fakeStyles.opened.push_back(classes);
  return FakeStyles::HandleAt(g_fakeStyles.opened.size() - 1);
}
inline HRESULT WINAPI Close(HTHEME h) {
  g_fakeStyles.closed.push_back(h);
  return S_OK;
}
inline HRESULT WINAPI DrawBackground(HTHEME h, HDC, int part, int state, const RECT* rc, const RECT*) {
  g_fakeStyles.draws.push_back({h, g_fakeStyles.ClassOf(h), part, state, rc ? CRect(*rc) : CRect()});
  return S_OK;
}
inline HRESULT WINAPI Color(HTHEME h, int part, int state, int prop, COLORREF* out) {
  const std::u16string cls = g_fakeStyles.ClassOf(h);
  const std::string key = std::string(cls.begin(), cls.end()) + "/" + std::to_string(part) + "/" +
                          std::to_string(state) + "/" + std::to_string(prop);
  auto it = g_fakeStyles.props.find(key);
  if (it == g_fakeStyles.props.end()) return E_FAIL;
  *out = it->second;
  return g_fakeStyles.colorResult;
}
inline COLORREF WINAPI SysColor(HTHEME, int index) {
  auto it = g_fakeStyles.sysColors.find(index);
  return it != g_fakeStyles.sysColors.end() ? it->second : g_KitGlobalData.GetColor(index);
}
inline HRESULT WINAPI Name(WCHAR* file, int nFile, WCHAR* color, int nColor, WCHAR*, int) {
  if (g_fakeStyles.nameResult != S_OK) return g_fakeStyles.nameResult;
  const std::u16string f = g_fakeStyles.file.substr(0, nFile - 1), c = g_fakeStyles.scheme.substr(0, nColor - 1);
  std::copy(f.begin(), f.end(), file);
  file[f.size()] = 0;
  std::copy(c.begin(), c.end(), color);
  color[c.size()] = 0;
  return S_OK;
}

template <typename F>
FARPROC AsProc(F f) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(f));
}

inline const char* const kEntries[] = {"OpenThemeData", "CloseThemeData",   "DrawThemeBackground",
                                       "GetThemeColor", "GetThemeSysColor", "GetCurrentThemeName"};

}  // namespace fake_styles_detail

// Starts the stand-in afresh and registers its entry points. It reports the Windows XP olive
// (nScheme 2), silver (3) or otherwise blue scheme of the Luna theme, with that scheme's
// active-caption colour as theme system colour 29.
inline void InstallFakeStyles(int nScheme = 1) {
  using namespace fake_styles_detail;
  g_fakeStyles = FakeStyles{};
  g_fakeStyles.scheme = nScheme == 2 ? u"HomeStead" : nScheme == 3 ? u"Metallic" : u"NormalColor";
  g_fakeStyles.sysColors[29] =
      nScheme == 2 ? RGB(147, 160, 112) : nScheme == 3 ? RGB(178, 180, 191) : RGB(49, 106, 197);
  ::AfxRegisterProcAddress("uxtheme.dll", "OpenThemeData", AsProc(Open));
  ::AfxRegisterProcAddress("uxtheme.dll", "CloseThemeData", AsProc(Close));
  ::AfxRegisterProcAddress("uxtheme.dll", "DrawThemeBackground", AsProc(DrawBackground));
  ::AfxRegisterProcAddress("uxtheme.dll", "GetThemeColor", AsProc(Color));
  ::AfxRegisterProcAddress("uxtheme.dll", "GetThemeSysColor", AsProc(SysColor));
  ::AfxRegisterProcAddress("uxtheme.dll", "GetCurrentThemeName", AsProc(Name));
}

// Takes the entry points away again: the library no longer loads.
inline void RemoveFakeStyles() {
  for (const char* name : fake_styles_detail::kEntries) ::AfxRegisterProcAddress("uxtheme.dll", name, nullptr);
}

}  // namespace uitest
