// Default answer of the picture dialog hook: the dialog is cancelled.
#include "objects/geometry/picturedialogs.h"

#include "model/samplesetup.h"

namespace {

CPictureDialogs g_defaultDialogs;
CPictureDialogs* g_pDialogs = nullptr;

}  // namespace

BOOL CPictureDialogs::RunOpenPictureDialog(LPCSTR, CString&) { return FALSE; }

CPictureDialogs* SetPictureDialogs(CPictureDialogs* pDialogs) {
  CPictureDialogs* pOld = g_pDialogs;
  g_pDialogs = pDialogs;
  return pOld;
}

// A sample picture is never asked for: it has no file of its own.
CPictureDialogs* GetPictureDialogs() {
  return g_pDialogs != nullptr && !IsSampleSetup() ? g_pDialogs : &g_defaultDialogs;
}
