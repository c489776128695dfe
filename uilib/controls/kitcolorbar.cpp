// CKitColorBar: the process-wide colour-name map.
#include "uilib/controls/kitcolorbar.h"

#include <map>

namespace {
// Lives for the process; UI thread only.
std::map<COLORREF, CString>& ColorNames() {
  // The map is built on the first call, so a name can be registered even from another file's
  // static initialisation, whatever the order.
  static std::map<COLORREF, CString> names;
  return names;
}
}  // namespace

void CKitColorBar::SetColorName(COLORREF color, LPCSTR pszName) {
  ColorNames()[color] = CString(pszName != nullptr ? pszName : "");
}

std::map<COLORREF, CString> CKitColorBar::GetColorNames() { return ColorNames(); }

void CKitColorBar::SetColorNames(const std::map<COLORREF, CString>& names) { ColorNames() = names; }

// Searches with find because operator[] would add an empty name for an unknown colour; on FALSE
// strName keeps what it held.
BOOL CKitColorBar::GetColorName(COLORREF color, CString& strName) {
  const auto& names = ColorNames();
  auto it = names.find(color);
  if (it == names.end()) return FALSE;
  strName = it->second;
  return TRUE;
}
