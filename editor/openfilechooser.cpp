#include "editor/openfilechooser.h"

#include <vector>

#include "platform/controls/commdlg.h"

namespace {

PFN_CHOOSE_OPEN_PATHS g_pfnChooseOpenPaths = RunOpenFileDialog;

// Room for the folder and the names of a multiple selection: the dialog gives up on a choice
// that does not fit, so the buffer is made far larger than any sensible selection.
constexpr DWORD kMultiSelectBuffer = 1u << 20;

}  // namespace

BOOL RunOpenFileDialog(LPCSTR lpszDefExt, DWORD dwFlags, LPCSTR lpszFilter, CStringArray& paths) {
  paths.RemoveAll();
  CFileDialog dlg(TRUE, lpszDefExt, nullptr, dwFlags, lpszFilter);
  std::vector<char> buffer;
  if (dwFlags & OFN_ALLOWMULTISELECT) {
    buffer.assign(kMultiSelectBuffer, '\0');
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = kMultiSelectBuffer;
  }
  if (dlg.DoModal() != IDOK) return FALSE;
  POSITION pos = dlg.GetStartPosition();
  while (pos != nullptr) paths.Add(dlg.GetNextPathName(pos));
  return paths.GetSize() > 0;
}

BOOL ChooseOpenPaths(LPCSTR lpszDefExt, DWORD dwFlags, LPCSTR lpszFilter, CStringArray& paths) {
  paths.RemoveAll();
  return g_pfnChooseOpenPaths(lpszDefExt, dwFlags, lpszFilter, paths);
}

PFN_CHOOSE_OPEN_PATHS SetOpenPathsChooser(PFN_CHOOSE_OPEN_PATHS pfn) {
  PFN_CHOOSE_OPEN_PATHS pOld = g_pfnChooseOpenPaths;
  g_pfnChooseOpenPaths = pfn != nullptr ? pfn : RunOpenFileDialog;
  return pOld;
}
