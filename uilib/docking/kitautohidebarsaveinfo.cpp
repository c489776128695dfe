#include "uilib/docking/kitautohidebarsaveinfo.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/storedgeometry.h"

ULONGLONG KitArchiveBytesLeft(CArchive& ar) {
  // Flushing a loading archive hands its unread buffered bytes back to the file.
  ar.Flush();
  CFile* pFile = ar.GetFile();
  if (pFile == nullptr) return 0;
  const ULONGLONG nLength = pFile->GetLength();
  const ULONGLONG nPosition = pFile->GetPosition();
  return nLength > nPosition ? nLength - nPosition : 0;
}

int KitReadCheckedCount(CArchive& ar, UINT nMinItemBytes) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || (ULONGLONG)nCount * (nMinItemBytes > 0 ? nMinItemBytes : 1) > KitArchiveBytesLeft(ar))
    AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  return nCount;
}

void AutoHideBarSaveInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nBarID << (int)m_dwBarAlignment << (int)m_bIsVisible;
    ar << (int)0;
    ar << (int)m_rectBar.left << (int)m_rectBar.top << (int)m_rectBar.right << (int)m_rectBar.bottom;
    for (DWORD dwState : m_dwState) ar << (int)dwState;
    return;
  }
  int nAlignment = 0, nVisible = 0;
  ar >> m_nBarID >> nAlignment >> nVisible;
  m_dwBarAlignment = (DWORD)nAlignment;
  m_bIsVisible = nVisible;
  // After the ids come the rectangle and the state words: 28 bytes.
  const int nIds = KitReadCheckedCount(ar, 4);
  m_lstSiblingBars.clear();
  for (int i = 0; i < nIds; ++i) {
    int nID = -1;
    ar >> nID;
    if (nID != -1) m_lstSiblingBars.push_back(nID);
  }
  int l = 0, t = 0, r = 0, b = 0;
  ar >> l >> t >> r >> b;
  // The bar's rectangle is placed and docked at: it is brought into the screen's range.
  m_rectBar = ClampStoredRect(CRect(l, t, r, b));
  for (DWORD& dwState : m_dwState) {
    int n = 0;
    ar >> n;
    dwState = (DWORD)n;
  }
}
