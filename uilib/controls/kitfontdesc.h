// CKitFontDesc: one typeface of the font lists (font combo boxes and the toolbar's font box):
// its face name, the script the enumeration named, character set, pitch and family, and the
// kinds of font it is (RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE bits). It is the item
// data of a font box's items.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CKitFontDesc : public CObject {
 public:
  CKitFontDesc(LPCSTR lpszName, LPCSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType)
      : m_strName(lpszName), m_strScript(lpszScript), m_nCharSet(nCharSet), m_nPitchAndFamily(nPitchAndFamily),
        m_nType(nType) {}

  // The face name, followed by " (script)" when there is a script name.
  CString GetFullName() const {
    CString str = m_strName;
    if (!m_strScript.IsEmpty()) str += " (" + m_strScript + ")";
    return str;
  }

  CString m_strName;
  CString m_strScript;
  BYTE m_nCharSet;
  BYTE m_nPitchAndFamily;
  int m_nType;
};
