// "截图": where a captured rectangle of the page goes (the clipboard, a file or both) and at what
// resolution. After OK m_nResolution holds dots per inch.
#pragma once

#include "platform/app/dialog.h"

enum : int {
  IDC_COPYRECT_TO_CLIPBOARD = 1513,
  IDC_COPYRECT_TO_FILE = 1514,
  IDC_COPYRECT_RESOLUTION = 1518,
};

class CCopyRectPictureDialog : public CDialog {
 public:
  explicit CCopyRectPictureDialog(CWnd* pParent = nullptr);

  int m_bToClipboard;
  int m_bToFile;
  int m_nResolution;  // entry of the resolution list while the dialog runs; dots per inch after OK

  // Dots per inch of an entry of the resolution list ("72", "96", … "2400"); 72 for any other.
  static int ResolutionOfIndex(int nIndex);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
