/*
 * Lets the user pick a file from a resource library on disk, with a folder tree, a file list and a
 * preview. The command chooses the starting folder and FillTree adds its subfolders. A tree
 * selection makes FillFileList list that folder's files, and each fill ends in OnFileSelected,
 * which loads the selected file into m_Preview. OK is enabled only after that load succeeds, with
 * the full path in m_strChosenFile.
 */
#include "editor/insertdiskresourcedlg.h"

#include <algorithm>
#include <vector>

#include "engine/inserttables.h"
#include "model/drawcontext.h"
#include "objects/geometry/objectgroupholder.h"
#include "platform/app/afxmsg.h"
#include "platform/app/ddx.h"
#include "platform/controls/commctrl.h"
#include "platform/core/file.h"
#include "resources/resource.h"

namespace {

struct tagSubjectFolder {
  int nCommand;
  const char* pszFolder;
};

const tagSubjectFolder kSubjects[] = {
    {50101, "生物\\动物\\"},     {50102, "生物\\植物\\"},     {50103, "生物\\过程结构\\"}, {50104, "生物\\人体器官\\"},
    {50105, "生物\\图形曲线\\"}, {50106, "生物\\细胞\\"},     {50107, "生物\\仪器\\"},     {50110, "地理\\天体星球\\"},
    {50111, "地理\\地球\\"},     {50112, "地理\\天气气候\\"}, {50113, "地理\\图标符号\\"}, {50114, "地理\\人口居落\\"},
    {50115, "地理\\中国地理\\"}, {50116, "地理\\世界地理\\"}, {50117, "地理\\世界各国\\"},
};

// The entries of a folder, sorted by name so that the tree and the list read alike on every
// system: folders when bFolders, otherwise files.
std::vector<CString> FolderEntries(const CString& strFolder, bool bFolders) {
  std::vector<CString> names;
  CFileFind finder;
  BOOL bMore = finder.FindFile(strFolder + "*.*");
  // FindNextFile returns whether more entries follow the one it has just read, so the last entry
  // is still handled after bMore turns false.
  while (bMore) {
    bMore = finder.FindNextFile();
    if (finder.IsDots()) continue;
    if ((finder.IsDirectory() != FALSE) != bFolders) continue;
    names.push_back(finder.GetFileName());
  }
  finder.Close();
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  return names;
}

}  // namespace

IMPLEMENT_DYNAMIC(CInsertDiskResourceDlg, CDialog)

BEGIN_MESSAGE_MAP(CInsertDiskResourceDlg, CDialog)
  ON_LBN_SELCHANGE(CInsertDiskResourceDlg::IDC_FILE_LIST, &CInsertDiskResourceDlg::OnFileSelected)
  ON_NOTIFY(TVN_SELCHANGED, CInsertDiskResourceDlg::IDC_FOLDER_TREE, &CInsertDiskResourceDlg::OnTreeSelChanged)
END_MESSAGE_MAP()

CInsertDiskResourceDlg::CInsertDiskResourceDlg(int nCommand, CWnd* pParent)
    : CDialog(IDD_INSERT_DISK_RESOURCE, pParent), m_nCommand(nCommand) {}

CInsertDiskResourceDlg::~CInsertDiskResourceDlg() {
  // The window goes first so that it cannot paint the preview engine while its content is being
  // cleared.
  if (m_wndPreview.GetSafeHwnd() != nullptr) m_wndPreview.DestroyWindow();
  ClearFilePreview(m_Preview);
}

CString CInsertDiskResourceDlg::LibraryFolder() { return CString(GetProgramDirectory()) + "resource\\"; }

CString CInsertDiskResourceDlg::SubjectFolder(int nCommand) {
  for (const tagSubjectFolder& s : kSubjects)
    if (s.nCommand == nCommand) return s.pszFolder;
  // A command that is not in the table gives an empty path, which makes the whole library the
  // starting folder.
  return CString();
}

void CInsertDiskResourceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FOLDER_TREE, m_wndTree);
  DDX_Control(pDX, IDC_FILE_LIST, m_wndList);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDC_PREVIEW_FRAME, m_wndPreviewFrame);
}

BOOL CInsertDiskResourceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc;
  m_wndPreviewFrame.GetClientRect(&rc);
  m_wndPreviewFrame.MapWindowPoints(this, &rc);
  rc.DeflateRect(3, 3);
  m_wndPreview.SetEngine(&m_Preview);
  if (m_wndPreview.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_PREVIEW_WINDOW) &&
      m_Preview.GetView().GetClientRect().IsRectEmpty()) {
    m_Preview.GetView().SetOwner(&m_wndPreview);
    m_Preview.GetView().SetClientRect(CRect(0, 0, rc.Width(), rc.Height()));
    m_Preview.InitNewDocument();
    m_Preview.RecalcLayout();
  }
  m_btnOk.EnableWindow(FALSE);
  FillTree(TVI_ROOT, LibraryFolder() + SubjectFolder(m_nCommand));
  // With no tree item selected the path is the subject folder itself, so the files directly in it
  // are listed.
  FillFileList();
  return TRUE;
}

void CInsertDiskResourceDlg::FillTree(HTREEITEM hParent, const CString& strFolder) {
  for (const CString& strName : FolderEntries(strFolder, true)) {
    HTREEITEM hItem = m_wndTree.InsertItem(strName, hParent, TVI_LAST);
    // The new item becomes the parent of its subfolders; the recursion ends at a folder that has
    // none.
    FillTree(hItem, strFolder + strName + "\\");
  }
}

void CInsertDiskResourceDlg::FillFileList() {
  CString strRelative;
  // Walks from the selected item up to the root, putting each parent's name in front: for item B
  // under A the path is first "B\" and then "A\B\".
  for (HTREEITEM hItem = m_wndTree.GetSelectedItem(); hItem != nullptr; hItem = m_wndTree.GetParentItem(hItem))
    strRelative = m_wndTree.GetItemText(hItem) + "\\" + strRelative;
  m_strCurrentFolder = LibraryFolder() + SubjectFolder(m_nCommand) + strRelative;

  m_wndList.ResetContent();
  m_arrExtensions.RemoveAll();
  for (const CString& strName : FolderEntries(m_strCurrentFolder, false)) {
    if (!IsObjectGroupFileName(strName) && !IsPictureFileName(strName)) continue;
    const int nDot = strName.ReverseFind('.');
    // The list shows the name without its extension, and m_arrExtensions keeps the rest for
    // rebuilding the path: "cell.v2.png" is split at the last dot into "cell.v2" and ".png".
    m_wndList.AddString(strName.Left(nDot));
    m_arrExtensions.Add(strName.Mid(nDot));
  }
  // The first file is previewed at once, also when the list's selection index stays 0.
  m_nLastSelection = -1;
  m_wndList.SetCurSel(0);
  // In a folder without usable files the selection is -1, equal to the m_nLastSelection just set.
  // Without this flag OnFileSelected would return early and leave the previous folder's preview
  // and OK state in place.
  m_bForce = TRUE;
  OnFileSelected();
  m_bForce = FALSE;
}

void CInsertDiskResourceDlg::OnTreeSelChanged(tagNMHDR*, LRESULT* pResult) {
  FillFileList();
  *pResult = 0;
}

void CInsertDiskResourceDlg::OnFileSelected() {
  const int nSelection = m_wndList.GetCurSel();
  if (nSelection == m_nLastSelection && !m_bForce) return;
  m_nLastSelection = nSelection;
  ClearFilePreview(m_Preview);
  // Disabled before the load, so a file that cannot be shown, or an empty list, leaves nothing to
  // confirm.
  m_btnOk.EnableWindow(FALSE);
  if (nSelection >= 0 && nSelection < m_arrExtensions.GetSize()) {
    CString strName;
    m_wndList.GetText(nSelection, strName);
    m_strChosenFile = m_strCurrentFolder + strName + m_arrExtensions[nSelection];
    ++m_nLoads;
    if (ShowFileInPreview(m_Preview, m_strChosenFile) != nullptr) m_btnOk.EnableWindow(TRUE);
  }
  InvalidateRect(nullptr, FALSE);
  if (m_wndPreview.GetSafeHwnd() != nullptr) m_wndPreview.Invalidate(FALSE);
  UpdateWindow();
  if (m_wndPreview.GetSafeHwnd() != nullptr) m_wndPreview.UpdateWindow();
}
