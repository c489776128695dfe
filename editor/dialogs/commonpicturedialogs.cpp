// The editor's picture dialog: the common open dialog.
#include "editor/dialogs/commonpicturedialogs.h"

#include "platform/controls/commdlg.h"

BOOL CCommonPictureDialogs::RunOpenPictureDialog(LPCSTR pszFilter, CString& strPath) {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, pszFilter);
  if (dlg.DoModal() != IDOK) return FALSE;
  strPath = dlg.GetPathName();
  return TRUE;
}
