/*
 * Collects where a screenshot goes and how fine it is; the resolution field is a list index going
 * in and dots per inch coming out.
 */
#include "editor/dialogs/copyrectpicturedialog.h"

#include "platform/app/ddx.h"
#include "resources/resource.h"

CCopyRectPictureDialog::CCopyRectPictureDialog(CWnd* pParent)
    : CDialog(IDD_COPY_RECT_PICTURE, pParent), m_bToClipboard(1), m_bToFile(0), m_nResolution(4) {}

int CCopyRectPictureDialog::ResolutionOfIndex(int nIndex) {
  static const int kDpi[] = {72, 96, 150, 200, 300, 600, 1200, 2400};
  return nIndex >= 1 && nIndex < (int)(sizeof kDpi / sizeof kDpi[0]) ? kDpi[nIndex] : 72;
}

void CCopyRectPictureDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_COPYRECT_TO_CLIPBOARD, m_bToClipboard);
  DDX_Check(pDX, IDC_COPYRECT_TO_FILE, m_bToFile);
  DDX_CBIndex(pDX, IDC_COPYRECT_RESOLUTION, m_nResolution);
  // Converted only on a save, once the index is read: entry 4 becomes 300, and no selection (-1)
  // becomes 72.
  if (pDX->m_bSaveAndValidate) m_nResolution = ResolutionOfIndex(m_nResolution);
}
