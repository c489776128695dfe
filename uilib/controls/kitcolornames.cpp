// CKitColorNames: the process-wide colour-name map and the colours of a palette.
#include "uilib/controls/kitcolornames.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"

namespace {
// Lives for the process; UI thread only.
std::map<COLORREF, CString>& ColorNames() {
  // Built on the first call, so code that runs while other files' statics are still being set up
  // can already enter names.
  static std::map<COLORREF, CString> names;
  return names;
}
}  // namespace

void CKitColorNames::SetColorName(COLORREF color, LPCSTR pszName) {
  ColorNames()[color] = CString(pszName != nullptr ? pszName : "");
}

// Returns a copy, so a caller can keep it and later hand it to SetColorNames() unaffected by names
// entered in between.
std::map<COLORREF, CString> CKitColorNames::GetColorNames() { return ColorNames(); }

void CKitColorNames::SetColorNames(const std::map<COLORREF, CString>& names) { ColorNames() = names; }

BOOL CKitColorNames::GetColorName(COLORREF color, CString& strName) {
  const auto& names = ColorNames();
  // find() instead of operator[], which would insert an empty name for an unknown colour and make
  // the next lookup succeed.
  auto it = names.find(color);
  if (it == names.end()) return FALSE;
  strName = it->second;
  return TRUE;
}

void CKitColorNames::ColorsFromPalette(CPalette* pPalette, CArray<COLORREF, COLORREF>& colors) {
  HPALETTE hPalette = pPalette != nullptr ? (HPALETTE)pPalette->GetSafeHandle() : nullptr;
  int nCount = 20;
  if (hPalette == nullptr) {
    hPalette = (HPALETTE)::GetStockObject(DEFAULT_PALETTE);
  } else {
    nCount = pPalette->GetEntryCount();
  }
  // A palette with no entries gives an empty vector, and the caller's array then ends up empty.
  std::vector<PALETTEENTRY> entries((size_t)std::max(nCount, 0));
  if (nCount > 0) ::GetPaletteEntries(hPalette, 0, (UINT)nCount, entries.data());
  colors.RemoveAll();
  for (const PALETTEENTRY& e : entries) colors.Add(RGB(e.peRed, e.peGreen, e.peBlue));
}
