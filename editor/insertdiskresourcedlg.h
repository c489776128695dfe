// "选择分类资源" (dialog 20331): a ready-made drawing from the resource library, the folder
// "resource\" in the program folder: its folder tree on the left, the object groups and
// pictures of the selected folder in the middle, a preview of the selected file on the right.
// A subject command (50101 ... 50117) opens the library at its subject folder. OK is enabled
// only while the preview shows a file that loaded; after OK the caller reads m_strChosenFile.
#pragma once

#include "editor/previewpelmora.h"
#include "engine/pelmorawnd.h"
#include "platform/app/dialog.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/controls.h"
#include "platform/core/coll_array.h"
#include "uilib/controls/kitbutton.h"

struct tagNMHDR;

class CInsertDiskResourceDlg : public CDialog {
  DECLARE_DYNAMIC(CInsertDiskResourceDlg)
 public:
  enum : int {
    IDC_FILE_LIST = 1068,
    IDC_PREVIEW_FRAME = 1356,
    IDC_FOLDER_TREE = 1620,
    IDC_PREVIEW_WINDOW = 108,
  };
  // nCommand: a subject command, or any other value (51481, -1) for the whole library.
  explicit CInsertDiskResourceDlg(int nCommand = -1, CWnd* pParent = nullptr);
  ~CInsertDiskResourceDlg() override;

  // The library's folder under the program folder, and the subject folder of a command
  // (ending with "\"; empty for the whole library).
  static CString LibraryFolder();
  static CString SubjectFolder(int nCommand);

  CString m_strCurrentFolder;  // the folder the list shows, ending with "\"
  CString m_strChosenFile;     // the full path of the file selected in the list
  CDiskResourcePreviewPelmora m_Preview;
  CPelmoraWnd m_wndPreview;
  CStringArray m_arrExtensions;  // the extension (with its dot) of each list item
  CTreeCtrl m_wndTree;
  CListBox m_wndList;
  int m_nLastSelection = -1;
  BOOL m_bForce = FALSE;
  int m_nCommand;
  int m_nLoads = 0;  // files loaded into the preview so far

  // Lists the object groups and pictures of the folder selected in the tree and previews the
  // first of them.
  void FillFileList();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnFileSelected();
  afx_msg void OnTreeSelChanged(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  void FillTree(HTREEITEM hParent, const CString& strFolder);

  CStatic m_wndPreviewFrame;
  CKitButton m_btnOk;
  CKitButton m_btnCancel;
};
