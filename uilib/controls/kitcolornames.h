// CKitColorNames: the process-wide colour-name map (colour -> display name) that colour bars,
// colour buttons and colour menus show in their tooltips, and the colours of a palette. The
// engine's one-time set-up enters the names of the 40 standard colours; the colour menu button
// enters names into the same map. It lives below the toolbar classes so that the dialog
// controls and the engine's set-up reach it without them.
#pragma once

#include <map>

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPalette;

class CKitColorNames {
 public:
  // The colours of the palette's entries in order; without a palette the 20 entries of the
  // stock default palette.
  static void ColorsFromPalette(CPalette* pPalette, CArray<COLORREF, COLORREF>& colors);

  // Enters the name for the colour (a COLORREF 0x00BBGGRR); a later name for the same colour
  // replaces the earlier one. A null name is stored as empty.
  static void SetColorName(COLORREF color, LPCSTR pszName);
  // The stored name of the colour; FALSE (and strName untouched) when none is stored.
  static BOOL GetColorName(COLORREF color, CString& strName);
  // The whole map, and replacing it whole (tests keep it and put it back).
  static std::map<COLORREF, CString> GetColorNames();
  static void SetColorNames(const std::map<COLORREF, CString>& names);
};
