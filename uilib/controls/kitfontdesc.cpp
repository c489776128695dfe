// CKitFontDesc: one installed font, and the enumeration of the installed fonts.
#include "uilib/controls/kitfontdesc.h"

#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/fontnames.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"

CString CKitFontDesc::GetFullName() const {
  if (m_strScript.IsEmpty()) return m_strName;
  return m_strName + " (" + m_strScript + ")";
}

bool CKitFontDesc::IsListable(const LOGFONTA* lf, BYTE nPitchAndFamily) {
  if (lf->lfCharSet == MAC_CHARSET) return false;
  // A zero filter, which is the value of DEFAULT_PITCH, lets every pitch and family through.
  // Otherwise one shared bit is enough, so a filter that combines several bits accepts a font
  // matching just one of them.
  if (nPitchAndFamily != 0 && (lf->lfPitchAndFamily & nPitchAndFamily) == 0) return false;
  if (lf->lfFaceName[0] == '@' && ::GetSystemMetrics(SM_DBCSENABLED)) return false;
  return true;
}

namespace {
struct EnumState {
  BYTE nPitchAndFamily;
  std::vector<std::unique_ptr<CKitFontDesc>>* list;
};

// Returning 1 keeps the enumeration going, so a font that is skipped must return it too; 0 would
// end the list early.
int CALLBACK AddFont(const LOGFONTA* lf, const TEXTMETRICA*, DWORD nFontType, LPARAM lParam) {
  auto* state = reinterpret_cast<EnumState*>(lParam);
  if (!CKitFontDesc::IsListable(lf, state->nPitchAndFamily)) return 1;
  for (const auto& desc : *state->list)
    if (std::strcmp(desc->m_strName, lf->lfFaceName) == 0) return 1;
  // The cast relies on the LOGFONT being the first member of the extended structure that the
  // enumeration passes; the script name exists only there.
  const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(lf);
  auto desc = std::make_unique<CKitFontDesc>(lf->lfFaceName, (LPCSTR)elf->elfScript, lf->lfCharSet,
                                             lf->lfPitchAndFamily, (int)nFontType);
  const CString strFull = desc->GetFullName();
  // A linear search for the insertion point keeps the list sorted after each font. The comparison
  // is by byte value, so "Zeta" comes before "alpha".
  auto it = state->list->begin();
  while (it != state->list->end() && std::strcmp((*it)->GetFullName(), strFull) < 0) ++it;
  state->list->insert(it, std::move(desc));
  return 1;
}
}  // namespace

std::vector<std::unique_ptr<CKitFontDesc>> CKitFontDesc::EnumerateFonts(BYTE nCharSet, BYTE nPitchAndFamily) {
  std::vector<std::unique_ptr<CKitFontDesc>> list;
  EnumState state{nPitchAndFamily, &list};
  LOGFONTA lf{};
  lf.lfCharSet = nCharSet;
  // Names only: a face is opened when a row of a list draws its name in it.
  ::EnumFontFamilyNamesA(&lf, AddFont, (LPARAM)&state);
  return list;
}
