// "插入图形组合文件" (dialog 20322): an object-group file or a picture chosen from the file
// system in a shell list, with a preview of the selected file drawn by a small engine of its
// own. The list does not report its selection; the dialog looks at it every 100 ms and loads
// the file only when the selection changed. OK is enabled only while the selected file shows
// in the preview. After OK the caller reads m_strSelectedPath.
#pragma once

#include "editor/previewpelmora.h"
#include "engine/pelmorawnd.h"
#include "platform/app/dialog.h"
#include "platform/controls/controls.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitshelllist.h"

// The chooser's file list: the name, size, type and date columns.
class CSvoShellList : public CKitShellList {
  DECLARE_DYNAMIC(CSvoShellList)
 public:
  CSvoShellList() = default;
  void CreateColumns() override;
};

class CSelectSvoDialog : public CDialog {
 public:
  enum : int {
    IDC_FILE_LIST = 1068,
    IDC_PREVIEW_FRAME = 1356,
    IDC_FOLDER_UP = 1583,
    IDC_NEW_FOLDER = 1584,
    IDC_DELETE = 1585,
    IDC_PREVIEW_WINDOW = 108,
    POLL_TIMER = 1,
    POLL_PERIOD = 100,  // milliseconds
  };
  explicit CSelectSvoDialog(CWnd* pParent = nullptr);
  ~CSelectSvoDialog() override;

  // Whether the path ends in one of the picture extensions the dialog previews.
  static bool IsPictureFile(LPCSTR pszPath);
  // The preview step: when the list's selection changed since the last look, the preview
  // shows the newly selected file (or nothing) and OK follows.
  void PollSelection();

  CString m_strSelectedPath;
  CSvoShellList m_wndList;
  CSvoPreviewPelmora m_Preview;
  CPelmoraWnd m_wndPreview;
  int m_nLastSelection = -1;
  int m_nLoads = 0;  // files loaded into the preview so far

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnUpParentFolder();
  DECLARE_MESSAGE_MAP()

  CKitButton m_btnFolderUp;
  CKitButton m_btnNewFolder;
  CKitButton m_btnDelete;
  CKitButton m_btnOk;
  CKitButton m_btnCancel;
  CStatic m_wndPreviewFrame;
  UINT_PTR m_nTimer = 0;
};
