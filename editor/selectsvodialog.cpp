/*
 * Lets the user choose a file while a small engine previews it. OnInitDialog ties the engine to
 * its window and starts a timer; each tick runs PollSelection, which compares the list's selection
 * with m_nLastSelection. On a change it empties the preview, disables OK, loads the new file if
 * its name fits, and enables OK again only if the load succeeded.
 */
#include "editor/selectsvodialog.h"

#include "engine/inserttables.h"
#include "objects/geometry/objectgroupholder.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CSvoShellList, CKitShellList)

void CSvoShellList::CreateColumns() {
  InsertColumn(kColumnName, "名称", LVCFMT_LEFT, 120, kColumnName);
  InsertColumn(kColumnSize, "大小", LVCFMT_RIGHT, 80, kColumnSize);
  InsertColumn(kColumnType, "类型", LVCFMT_LEFT, 100, kColumnType);
  InsertColumn(kColumnModified, "修改日期", LVCFMT_LEFT, 120, kColumnModified);
}

BEGIN_MESSAGE_MAP(CSelectSvoDialog, CDialog)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_BN_CLICKED(CSelectSvoDialog::IDC_FOLDER_UP, &CSelectSvoDialog::OnUpParentFolder)
END_MESSAGE_MAP()

CSelectSvoDialog::CSelectSvoDialog(CWnd* pParent) : CDialog(IDD_SELECT_SVO, pParent) {}

CSelectSvoDialog::~CSelectSvoDialog() {
  // The window was given a pointer to m_Preview, so it goes first, before the engine's content is
  // cleared.
  if (m_wndPreview.GetSafeHwnd() != nullptr) m_wndPreview.DestroyWindow();
  ClearFilePreview(m_Preview);
}

bool CSelectSvoDialog::IsPictureFile(LPCSTR pszPath) { return IsPictureFileName(pszPath); }

void CSelectSvoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FILE_LIST, m_wndList);
  DDX_Control(pDX, IDC_FOLDER_UP, m_btnFolderUp);
  DDX_Control(pDX, IDC_NEW_FOLDER, m_btnNewFolder);
  DDX_Control(pDX, IDC_DELETE, m_btnDelete);
  DDX_Control(pDX, IDC_PREVIEW_FRAME, m_wndPreviewFrame);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

BOOL CSelectSvoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_btnFolderUp.SetImage(IDB_FOLDER_UP);
  m_btnFolderUp.SetTooltip("向上一级");
  m_btnNewFolder.SetImage(IDB_NEW_FOLDER);
  m_btnNewFolder.SetTooltip("新建文件夹");
  m_btnDelete.SetImage(IDB_DELETE);
  m_btnDelete.SetTooltip("删除");

  CRect rc;
  m_wndPreviewFrame.GetClientRect(&rc);
  // The preview is a child of the dialog and not of the frame, so the frame's rectangle is
  // converted to dialog coordinates. The inset of 3 pixels keeps the frame's edge visible.
  m_wndPreviewFrame.MapWindowPoints(this, &rc);
  rc.DeflateRect(3, 3);
  m_wndPreview.SetEngine(&m_Preview);
  // The view is set up here only if creating the window left it without an owner and with an empty
  // rectangle; otherwise its present set-up and document stay. The owner and the size are set
  // before the new document is laid out.
  if (m_wndPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_PREVIEW_WINDOW) &&
      m_Preview.GetView().GetOwner() == nullptr && m_Preview.GetView().GetClientRect().IsRectEmpty()) {
    m_Preview.GetView().SetOwner(&m_wndPreview);
    m_Preview.GetView().SetClientRect(CRect(0, 0, rc.Width(), rc.Height()));
    m_Preview.InitNewDocument();
    m_Preview.RecalcLayout();
  }
  m_wndList.EnableShellMenu(FALSE);
  // Nothing is selected yet; from here on PollSelection alone switches the button.
  m_btnOk.EnableWindow(FALSE);
  m_nTimer = SetTimer(POLL_TIMER, POLL_PERIOD, nullptr);
  return TRUE;
}

void CSelectSvoDialog::OnTimer(UINT_PTR nIDEvent) {
  PollSelection();
  CDialog::OnTimer(nIDEvent);
}

void CSelectSvoDialog::PollSelection() {
  const int nSelection = m_wndList.GetSafeHwnd() != nullptr ? m_wndList.GetSelectionMark() : -1;
  // An unchanged index ends the tick here, so the file is not loaded again ten times a second.
  if (nSelection == m_nLastSelection) return;
  // Recorded before the load, so a file that cannot be shown is tried once and not at every tick.
  m_nLastSelection = nSelection;
  ClearFilePreview(m_Preview);
  m_btnOk.EnableWindow(FALSE);
  CString strPath;
  if (nSelection >= 0 && m_wndList.GetItemPathText(strPath, nSelection)) {
    // Stored for folders and unsupported files too, and before the load is known to work, so the
    // path alone does not mean that a file can be used; OK being enabled does.
    m_strSelectedPath = strPath;
    if (IsObjectGroupFileName(strPath) || IsPictureFile(strPath)) {
      ++m_nLoads;
      if (ShowFileInPreview(m_Preview, strPath) != nullptr) m_btnOk.EnableWindow(TRUE);
    }
  }
  // Both windows are invalidated without erasing the background, which avoids flicker, and then
  // painted at once instead of when the message queue runs empty. The dialog is painted before the
  // preview.
  InvalidateRect(nullptr, FALSE);
  if (m_wndPreview.GetSafeHwnd() != nullptr) m_wndPreview.Invalidate(FALSE);
  UpdateWindow();
  if (m_wndPreview.GetSafeHwnd() != nullptr) m_wndPreview.UpdateWindow();
}

void CSelectSvoDialog::OnUpParentFolder() {
  CString strFolder;
  m_wndList.GetFolderPathText(strFolder);
  m_wndList.ShowParentFolder();
}

void CSelectSvoDialog::OnDestroy() {
  if (m_nTimer != 0) {
    // The timer is stopped while the window handle still exists; the zero marks it as gone.
    KillTimer(m_nTimer);
    m_nTimer = 0;
  }
  CDialog::OnDestroy();
}
