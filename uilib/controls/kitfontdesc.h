// CKitFontDesc: what the font lists know of one installed font (face, script, character set,
// pitch and family, font type bits), and the enumeration of the installed fonts that the font
// combo box and the toolbar font combo buttons share.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

struct tagLOGFONTA;

class CKitFontDesc : public CObject {
 public:
  CKitFontDesc(LPCSTR lpszName, LPCSTR lpszScript, BYTE nCharSet, BYTE nPitchAndFamily, int nType)
      : m_strName(lpszName),
        m_strScript(lpszScript),
        m_nCharSet(nCharSet),
        m_nPitchAndFamily(nPitchAndFamily),
        m_nType(nType) {}

  // The face name, followed by " (script)" when there is a script name.
  CString GetFullName() const;

  // The installed fonts of the screen for the character set (DEFAULT_CHARSET: every set), one
  // per face (the first character set enumerated for a face wins), sorted by display name:
  // Macintosh-set fonts, fonts whose pitch and family shares no bit with a non-zero filter and,
  // on double-byte systems, vertical faces ("@...") are left out.
  static std::vector<std::unique_ptr<CKitFontDesc>> EnumerateFonts(BYTE nCharSet, BYTE nPitchAndFamily);

  // Whether an enumerated font belongs in a font list at all (the rules above but the face
  // already listed): not a Macintosh set, sharing a bit with a non-zero pitch-and-family filter,
  // and not a vertical face on double-byte systems.
  static bool IsListable(const tagLOGFONTA* pLogFont, BYTE nPitchAndFamily);

  CString m_strName;
  CString m_strScript;
  BYTE m_nCharSet;
  BYTE m_nPitchAndFamily;
  int m_nType;  // RASTER_FONTTYPE, DEVICE_FONTTYPE, TRUETYPE_FONTTYPE bits
};
