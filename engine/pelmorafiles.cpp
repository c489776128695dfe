// The engine's temporary files: "~SVF_<day hour minute second millisecond>_T_<n>.<ext>" for
// document copies and pictures passed through files, "..._L_<n>.<ext>" for embedded
// link-target files written out before they are opened.
//
// They live in the private per-user temporary folder and are created there exclusively
// (never through an existing file or link: a taken name is skipped). The engine remembers
// every file it made and deletes exactly those when it is destroyed; files of other engines,
// or files someone else placed under a matching name, stay.
//
// The document's own file is the path it was opened from or saved to, with the version of the
// program that wrote it.
//
// The table of embedded link-target files: an entry is shared by the links of the same file
// (same size, extension and bytes) and freed with the engine.
#include "engine/pelmorafiles.h"

#include <cstring>

#include "engine/setup.h"
#include "platform/core/time.h"
#include "platform/core/winfile.h"

LONG g_nTempFileCounter = 0;

namespace {
// How many taken names MakeTempFileName steps over before it gives up.
constexpr int kMaxNameTries = 1000;

// The private temporary folder with its trailing separator; empty when there is none.
CString TempFolder() {
  char szPath[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof(szPath), szPath);
  if (n == 0 || n >= sizeof(szPath)) return CString();
  return CString(szPath);
}

// An extension must stay a name part: no folder separators, no drive.
bool IsPlainExtension(LPCSTR psz) {
  for (; *psz != '\0'; ++psz)
    if (*psz == '\\' || *psz == '/' || *psz == ':') return false;
  return true;
}

// Creates the file empty, only when nothing (not even a link) has that name.
// 1 made, 0 the name is taken, -1 another failure.
int CreateExclusive(const CString& strPath) {
  HANDLE h = CreateFileA(strPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return 1;
  }
  const DWORD nError = GetLastError();
  return (nError == ERROR_FILE_EXISTS || nError == ERROR_ALREADY_EXISTS) ? 0 : -1;
}
}  // namespace

CString CPelmoraFiles::GetTempFilePrefix() const {
  CString str;
  str.Format("~SVF_%.2d%.2d%.2d%.2d%.3d_", (int)m_timeCreated.wDay, (int)m_timeCreated.wHour,
             (int)m_timeCreated.wMinute, (int)m_timeCreated.wSecond, (int)m_timeCreated.wMilliseconds);
  return str;
}

BOOL CPelmoraFiles::MakeTempFileName(CString& strPath, LPCSTR pszExtension) {
  strPath.Empty();
  LPCSTR pszExt = pszExtension != nullptr ? pszExtension : "";
  while (*pszExt == '.') ++pszExt;
  if (!IsPlainExtension(pszExt)) return FALSE;
  const CString strFolder = TempFolder();
  if (strFolder.IsEmpty()) return FALSE;
  const CString strPrefix = GetTempFilePrefix();
  for (int nTry = 0; nTry < kMaxNameTries; ++nTry) {
    ++g_nTempFileCounter;
    CString strName;
    strName.Format("%sT_%d.%s", (LPCSTR)strPrefix, (int)g_nTempFileCounter, pszExt);
    const CString strCandidate = strFolder + strName;
    const int nMade = CreateExclusive(strCandidate);
    if (nMade < 0) return FALSE;
    if (nMade > 0) {
      m_arrTempFiles.Add(strCandidate);
      strPath = strCandidate;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CPelmoraFiles::MakeLinkTempFileName(CString& strPath, int nNumber, LPCSTR pszExtension) {
  strPath.Empty();
  LPCSTR pszExt = pszExtension != nullptr ? pszExtension : "";
  if (!IsPlainExtension(pszExt)) return FALSE;
  const CString strFolder = TempFolder();
  if (strFolder.IsEmpty()) return FALSE;
  CString strName;
  strName.Format("%sL_%d.%s", (LPCSTR)GetTempFilePrefix(), nNumber, pszExt);
  const CString strCandidate = strFolder + strName;
  for (int i = 0; i < m_arrTempFiles.GetSize(); ++i) {
    if (m_arrTempFiles[i] == strCandidate) {
      strPath = strCandidate;
      return TRUE;
    }
  }
  if (CreateExclusive(strCandidate) <= 0) return FALSE;
  m_arrTempFiles.Add(strCandidate);
  strPath = strCandidate;
  return TRUE;
}

void CPelmoraFiles::DeleteTempFiles() {
  // Only the names this engine made; deleting a name removes a link put there in place of
  // the file, never what the link points to.
  for (int i = 0; i < m_arrTempFiles.GetSize(); ++i) DeleteFileA(m_arrTempFiles[i]);
  m_arrTempFiles.RemoveAll();
}

tagEmbedHyperLinkMedia::~tagEmbedHyperLinkMedia() { delete[] pData; }

CPelmoraFiles::CPelmoraFiles() : m_nDocVersion(g_nProgramVersion), m_timeCreated() { GetSystemTime(&m_timeCreated); }

CPelmoraFiles::~CPelmoraFiles() {
  DeleteTempFiles();
  DeleteLinkFiles();
}

int CPelmoraFiles::FindLinkTargetFile(const tagHyperLink* pLink) const {
  for (int i = 0; i < m_arrLinkFiles.GetSize(); ++i) {
    const CPtrArray& links = m_arrLinkFiles[i]->links;
    for (int k = 0; k < links.GetSize(); ++k)
      if (links[k] == pLink) return i;
  }
  return -1;
}

void CPelmoraFiles::AttachLinkTargetFile(int nIndex, tagHyperLink* pLink) {
  if (nIndex < 0) return;
  while (m_arrLinkFiles.GetSize() <= nIndex) m_arrLinkFiles.Add(new tagEmbedHyperLinkMedia);
  m_arrLinkFiles[nIndex]->links.Add(pLink);
}

int CPelmoraFiles::AttachByBytes(tagHyperLink* pLink, const CString& strExtension, const BYTE* pData, DWORD nSize) {
  for (int i = 0; i < m_arrLinkFiles.GetSize(); ++i) {
    tagEmbedHyperLinkMedia* pEntry = m_arrLinkFiles[i];
    if (pEntry->pData == nullptr || pEntry->nSize != nSize || pEntry->strExtension.CompareNoCase(strExtension) != 0)
      continue;
    if (nSize > 0 && std::memcmp(pEntry->pData, pData, nSize) != 0) continue;
    pEntry->links.Add(pLink);
    return i;
  }
  tagEmbedHyperLinkMedia* pEntry = new tagEmbedHyperLinkMedia;
  pEntry->nSize = nSize;
  pEntry->pData = new BYTE[nSize > 0 ? nSize : 1];
  if (nSize > 0) std::memcpy(pEntry->pData, pData, nSize);
  pEntry->strExtension = strExtension;
  pEntry->links.Add(pLink);
  return m_arrLinkFiles.Add(pEntry);
}

void CPelmoraFiles::DetachLinkTargetFile(tagHyperLink* pLink) {
  for (int i = 0; i < m_arrLinkFiles.GetSize(); ++i) {
    CPtrArray& links = m_arrLinkFiles[i]->links;
    for (int k = links.GetSize() - 1; k >= 0; --k)
      if (links[k] == pLink) links.RemoveAt(k);
  }
}

void CPelmoraFiles::UnregisterLinkTargetFile(tagHyperLink* pLink) {
  const int nIndex = FindLinkTargetFile(pLink);
  if (nIndex < 0) return;
  DetachLinkTargetFile(pLink);
  if (m_arrLinkFiles[nIndex]->links.GetSize() == 0) {
    delete m_arrLinkFiles[nIndex];
    m_arrLinkFiles.RemoveAt(nIndex);
  }
}

tagEmbedHyperLinkMedia* CPelmoraFiles::GrowToLinkFile(int nIndex) {
  while (m_arrLinkFiles.GetSize() <= nIndex) m_arrLinkFiles.Add(new tagEmbedHyperLinkMedia);
  return m_arrLinkFiles[nIndex];
}

void CPelmoraFiles::DeleteLinkFiles() {
  for (int i = 0; i < m_arrLinkFiles.GetSize(); ++i) delete m_arrLinkFiles[i];
  m_arrLinkFiles.RemoveAll();
}

void CPelmoraFiles::DeleteTempFile(const CString& strPath) {
  for (int i = m_arrTempFiles.GetSize() - 1; i >= 0; --i) {
    if (m_arrTempFiles[i] != strPath) continue;
    DeleteFileA(strPath);
    m_arrTempFiles.RemoveAt(i);
  }
}
