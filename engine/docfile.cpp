// Document files: opening (name check, header, style tables, body, link-target files),
// saving through a temporary file beside the target, the messages of failed opens and the
// warning about content this version does not know.
#include "engine/docfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "engine/pelmora.h"
#include "engine/setup.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"
#include "resources/resource.h"

namespace {

const char kDocTypeName[] = "Sorvanta Document";  // 17 characters and the NUL: 18 bytes

// A string-table text; the built-in one when the table lacks it (a program without its
// resources still reports what happened).
CString LoadMessage(UINT nID, LPCSTR lpszFallback) {
  CString str;
  if (!str.LoadString(nID)) str = lpszFallback;
  return str;
}

CString VersionText(DWORD nVersion) {
  CString str;
  FormatVersionText(nVersion, str);
  return str;
}

BOOL EndsWithNoCase(const CString& str, LPCSTR lpszEnding) {
  const int n = (int)strlen(lpszEnding);
  return str.GetLength() >= n && str.Right(n).CompareNoCase(lpszEnding) == 0;
}

// Chunk 20: the embedded link-target files. Entries are created up to each index the file
// names; entries that hyperlinks of the body created already receive their data here.
void ReadLinkFiles(CPelmora& engine, CFile* f) {
  const DWORD nCount = CChunkReader::ReadU32(f);
  // Each entry takes at least its extension length and its size.
  if ((ULONGLONG)nCount * 6 > CChunkReader::GetRemaining(f)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  for (DWORD i = 0; i < nCount; ++i) {
    tagEmbedHyperLinkMedia* pEntry = engine.GetFiles().GrowToLinkFile((int)i);
    const WORD nExtLength = CChunkReader::ReadU16(f);
    std::string ext(nExtLength, '\0');
    if (nExtLength > 0) CChunkReader::ReadBytes(f, ext.data(), nExtLength);
    const DWORD nSize = CChunkReader::ReadU32(f);
    // A size beyond the rest of the payload is damage: refused before anything is allocated.
    if (nSize > CChunkReader::GetRemaining(f)) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    BYTE* pData = nSize > 0 ? new BYTE[nSize] : nullptr;
    try {
      if (nSize > 0) CChunkReader::ReadBytes(f, pData, nSize);
    } catch (...) {
      delete[] pData;
      throw;
    }
    delete[] pEntry->pData;
    pEntry->pData = pData;
    pEntry->nSize = nSize;
    pEntry->strExtension = CString(ext.data(), (int)ext.size());
  }
}

void WriteLinkFiles(const CPelmora& engine, CFile* f) {
  CChunkWriter w;
  w.BeginChunk(f, DOC_CHUNK_LINK_FILES, 0);
  CChunkWriter::WriteU32(f, (DWORD)engine.GetFiles().GetLinkFileCount());
  for (int i = 0; i < engine.GetFiles().GetLinkFileCount(); ++i) {
    const tagEmbedHyperLinkMedia* pEntry = engine.GetFiles().GetLinkFile(i);
    const int nExt = pEntry->strExtension.GetLength() > 0xFFFF ? 0xFFFF : pEntry->strExtension.GetLength();
    CChunkWriter::WriteU16(f, (WORD)nExt);
    CChunkWriter::WriteBytes(f, (LPCSTR)pEntry->strExtension, (UINT)nExt);
    const DWORD nSize = pEntry->pData != nullptr ? pEntry->nSize : 0;
    CChunkWriter::WriteU32(f, nSize);
    CChunkWriter::WriteBytes(f, pEntry->pData, nSize);
  }
  w.EndChunk();
}

// Empties an engine that a failed open has half filled: no style records, levels unused,
// no link files, the defaults of a new engine, the body a single paragraph mark.
void ResetEngine(CPelmora& engine) {
  for (int i = 0; i < engine.GetStyles().Fonts().GetSize(); ++i) delete engine.GetStyles().Fonts()[i];
  engine.GetStyles().Fonts().RemoveAll();
  for (int i = 0; i < engine.GetStyles().Paras().GetSize(); ++i) delete engine.GetStyles().Paras()[i];
  engine.GetStyles().Paras().RemoveAll();
  for (int i = 0; i < engine.GetStyles().Items().GetSize(); ++i) delete engine.GetStyles().Items()[i];
  engine.GetStyles().Items().RemoveAll();
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
    engine.GetStyles().LevelItems()[i] = CItemDescr();
    engine.GetStyles().LevelItems()[i].m_nKind = ITEM_KIND_UNUSED;
    engine.GetStyles().ContentItems()[i] = CContentDescr();
    engine.GetStyles().ContentItems()[i].m_nKind = ITEM_KIND_UNUSED;
  }
  // The body's hyperlinks point into the link entries: the body goes first.
  engine.ClearContent();
  if (engine.m_arrAttr.GetSize() > 0) engine.m_arrAttr[0] = 0;
  engine.GetFiles().DeleteLinkFiles();
  const tagPageSetup defaults;
  engine.SetPageSetup(&defaults);
  engine.GetTyping().SetProtectedRange(-1, -1);
  engine.GetPageSetup().SetSlideMode(SLIDE_ADVANCE_ON_CLICK);
  engine.GetPageSetup().SetSlideSeconds(0);
  engine.GetFiles().SetDocVersion(g_nProgramVersion);
  engine.GetFiles().SetDocPath("");
}

// Replaces the target's permission bits on the new file: the document keeps who may read
// it; a new document gets the usual bits of a new file.
void CopyPermissions(const std::string& hostTarget, const std::string& hostNew) {
  struct stat st;
  mode_t mode;
  if (stat(hostTarget.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  chmod(hostNew.c_str(), mode);
}

}  // namespace

// ---- Writing a file without destroying the old one ----

namespace {

PFN_BEFORE_FILE_REPLACE g_pfnBeforeFileReplace = nullptr;

// The folder a file is being replaced in, held open while its temporary copy exists: should
// the folder be moved or removed before the copy takes the target's name, the copy is still
// found (and removed) where the folder now is.
class CReplaceFolder {
 public:
  explicit CReplaceFolder(const std::string& hostFolder)
      : m_nFd(open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_strHost(hostFolder) {}
  ~CReplaceFolder() {
    if (m_nFd >= 0) close(m_nFd);
  }
  CReplaceFolder(const CReplaceFolder&) = delete;
  CReplaceFolder& operator=(const CReplaceFolder&) = delete;

  // Removes the temporary copy, in the folder wherever it now stands.
  void RemoveCopy(LPCSTR lpszTemp) const {
    const std::string hostTemp = WinPathToHost(lpszTemp);
    const size_t nSlash = hostTemp.rfind('/');
    if (m_nFd < 0 || unlinkat(m_nFd, hostTemp.c_str() + (nSlash == std::string::npos ? 0 : nSlash + 1), 0) != 0)
      DeleteFileA(lpszTemp);
  }
  // TRUE when the folder no longer stands under its path (moved, removed or replaced).
  BOOL IsGone() const {
    struct stat held, now;
    if (m_nFd < 0 || fstat(m_nFd, &held) != 0) return FALSE;
    return stat(m_strHost.c_str(), &now) != 0 || now.st_dev != held.st_dev || now.st_ino != held.st_ino;
  }

 private:
  int m_nFd;
  std::string m_strHost;
};

}  // namespace

PFN_BEFORE_FILE_REPLACE SetBeforeFileReplaceHook(PFN_BEFORE_FILE_REPLACE pfn) {
  const PFN_BEFORE_FILE_REPLACE pfnBefore = g_pfnBeforeFileReplace;
  g_pfnBeforeFileReplace = pfn;
  return pfnBefore;
}

BOOL WriteFileReplacing(LPCSTR lpszPath, const BYTE* pData, UINT nSize, CString& strError) {
  strError.Empty();
  CString strPath(lpszPath);
  // The reason names the file as the message's first line does.
  const CString strShown = AfxDisplayPath(strPath);
  const auto describe = [&strShown](int nCause, LONG nOsError) {
    CFileException e(nCause, nOsError, strShown);
    return e.GetErrorMessage();
  };
  const int nNameStart = WinPathNameStart(strPath);
  CString strFolder = nNameStart > 0 ? strPath.Left(nNameStart) : CString(".");
  if (nNameStart >= strPath.GetLength()) {
    strError = describe(CFileException::badPath, -1);
    return FALSE;
  }
  const CReplaceFolder folder(WinPathToHost(strFolder));
  char szTemp[MAX_PATH + 16] = {};
  if (GetTempFileNameA(strFolder, "~sv", 0, szTemp) == 0) {
    const LONG nOsError = (LONG)GetLastError();
    strError = describe(CFileException::OsErrorToException(nOsError), nOsError);
    return FALSE;
  }
  CFile file;
  CFileException openError;
  if (!file.Open(szTemp, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary,
                 &openError)) {
    folder.RemoveCopy(szTemp);
    strError = describe(openError.m_cause, openError.m_lOsError);
    return FALSE;
  }
  try {
    file.Write(pData, nSize);
    file.Flush();
    file.Close();
  } catch (CFileException* e) {
    file.Abort();
    folder.RemoveCopy(szTemp);
    strError = describe(e->m_cause, e->m_lOsError);
    e->Delete();
    return FALSE;
  }
  if (g_pfnBeforeFileReplace != nullptr) g_pfnBeforeFileReplace(szTemp, strPath);
  // Only a complete, flushed copy takes the target's name; rename replaces it in one step.
  const std::string hostTemp = WinPathToHost(szTemp);
  const std::string hostTarget = WinPathToHost(strPath);
  CopyPermissions(hostTarget, hostTemp);
  if (std::rename(hostTemp.c_str(), hostTarget.c_str()) != 0) {
    const int nErr = errno;
    folder.RemoveCopy(szTemp);
    if (folder.IsGone()) {
      CString strFolderShown = AfxDisplayPath(strFolder);
      if (strFolderShown.GetLength() > 1 && strFolderShown.Right(1) == "/")
        strFolderShown = strFolderShown.Left(strFolderShown.GetLength() - 1);
      strError.Format("文件夹%s已被移走或删除。", (LPCSTR)strFolderShown);
    } else {
      const LONG nOsError = (LONG)ErrnoToWin32Error(nErr);
      strError = describe(CFileException::OsErrorToException(nOsError), nOsError);
    }
    return FALSE;
  }
  return TRUE;
}

// ---- Reading ----

BOOL ReadDocumentHeader(CPelmora& engine, CFile* pFile, CString& strText) {
  strText.Empty();
  try {
    pFile->SeekToBegin();
    if (CChunkReader::ReadU16(pFile) != DOC_CHUNK_HEADER) return FALSE;
    CChunkReader::ReadU32(pFile);  // the header's length is not relied on
    if (CChunkReader::ReadU16(pFile) != DOC_HEADER_TYPE_NAME) return FALSE;
    if (CChunkReader::ReadU32(pFile) != sizeof kDocTypeName) return FALSE;
    char szName[sizeof kDocTypeName];
    CChunkReader::ReadBytes(pFile, szName, sizeof szName);
    if (szName[sizeof szName - 1] != '\0' || CString(szName).CompareNoCase(kDocTypeName) != 0) return FALSE;
    if (CChunkReader::ReadU16(pFile) != DOC_HEADER_VERSION) return FALSE;
    if (CChunkReader::ReadU32(pFile) != 4) return FALSE;
    const DWORD nVersion = CChunkReader::ReadU32(pFile);
    g_nFileVersion = (LONG)nVersion;
    engine.GetFiles().SetDocVersion((LONG)nVersion);
    if (nVersion < DOC_MIN_READABLE_VERSION) {
      strText.Format(LoadMessage(IDS_FILE_VERSION_TOO_OLD, "文件版本过低[V%s]，系统不能读入（最小可识别版本号为[V%s]）"),
                     (LPCSTR)VersionText(nVersion), (LPCSTR)VersionText(DOC_MIN_READABLE_VERSION));
      return FALSE;
    }
    // Further sub-chunks of the header are content this version does not know.
    CChunkReader reader;
    reader.Reset();
    WORD nTag;
    DWORD nLength;
    while (reader.NextChunk(pFile, nTag, nLength)) g_bUnknownContent = 1;
    return TRUE;
  } catch (CFileException* e) {
    e->Delete();
    strText.Empty();
    return FALSE;
  }
}

void ReportFileException(CFileException* pException, LPCSTR lpszPath, CString& strText) {
  switch (pException->m_cause) {
    case FILE_ERROR_DAMAGED:
      strText.Format(LoadMessage(IDS_FILE_BAD_FORMAT, "文件 %s 格式不正确，无法读入！"), (LPCSTR)AfxDisplayPath(lpszPath));
      break;
    case FILE_ERROR_NEWER_VERSION:
      strText.Format(LoadMessage(IDS_PROGRAM_VERSION_TOO_OLD, "软件版本[V%s]太低，不能读取高版本文件[V%s]，请升级软件！"),
                     (LPCSTR)VersionText((DWORD)g_nProgramVersion), (LPCSTR)VersionText((DWORD)g_nFileVersion));
      break;
    default: {
      pException->m_strFileName = lpszPath;
      char szText[512] = {};
      pException->GetErrorMessage(szText, sizeof szText);
      strText = szText;
      break;
    }
  }
}

int ReadWholeFile(LPCSTR lpszPath, std::vector<BYTE>& bytes, CString& strError) {
  CFile file;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return WHOLE_FILE_NOT_OPENED;
  try {
    const ULONGLONG nLength = file.GetLength();
    if (nLength > 0x7FFFFFFFull) AfxThrowFileException(FILE_ERROR_DAMAGED, -1, nullptr);
    bytes.resize((size_t)nLength);
    if (nLength > 0 && file.Read(bytes.data(), (UINT)nLength) != (UINT)nLength)
      AfxThrowFileException(FILE_ERROR_DAMAGED, -1, nullptr);
    file.Close();
  } catch (CFileException* e) {
    file.Abort();
    ReportFileException(e, lpszPath, strError);
    e->Delete();
    return WHOLE_FILE_FAILED;
  }
  return WHOLE_FILE_READ;
}

BOOL OpenDocumentFile(CPelmora& engine, LPCSTR lpszPath, CString& strOpenError, UINT nOptions) {
  const CString strPath(lpszPath != nullptr ? lpszPath : "");
  // 1. Documents end in ".svf"; templates (".svt") have the same layout and start a new
  // untitled document.
  const BOOL bTemplate = EndsWithNoCase(strPath, ".svt");
  if ((nOptions & DOC_OPEN_ANY_NAME) == 0 &&
      (strPath.GetLength() < 4 || !(EndsWithNoCase(strPath, ".svf") || bTemplate))) {
    strOpenError.Format("%s文件格式无效，只能打开后缀名为SVF的文件！", (LPCSTR)AfxDisplayPath(strPath));
    return FALSE;
  }

  // 2. The whole file is read at once; the chunks are parsed from memory.
  std::vector<BYTE> bytes;
  if (ReadWholeFile(strPath, bytes, strOpenError) != WHOLE_FILE_READ) return FALSE;
  CMemFile stream;
  stream.Attach(bytes.empty() ? nullptr : bytes.data(), (UINT)bytes.size(), 0);

  // 3. and 4. The header.
  g_bUnknownContent = 0;
  CString strHeaderText;
  if (!ReadDocumentHeader(engine, &stream, strHeaderText)) {
    if (strHeaderText.IsEmpty())
      strOpenError.Format("文件 %s 格式已损坏，无法读入！", (LPCSTR)AfxDisplayPath(strPath));
    else
      strOpenError = strHeaderText;
    ResetEngine(engine);
    stream.Detach();
    return FALSE;
  }

  // 5. to 7. The chunks. The style tables are read first wherever they stand, so that the
  // body finds the font table complete when it checks its font indexes; an engine left
  // without fonts or paragraphs then gets one default of each.
  if (!bTemplate) engine.GetFiles().SetDocPath(strPath);
  try {
    const ULONGLONG nListStart = stream.GetPosition();
    WORD nTag;
    DWORD nLength;
    {
      CChunkReader reader;
      reader.Reset();
      while (reader.NextChunk(&stream, nTag, nLength)) {
        if (nTag == DOC_CHUNK_STYLES) ReadStyleTables(engine, &stream, FALSE);
      }
    }
    EnsureDefaultStyles(engine);
    stream.Seek((LONGLONG)nListStart, CFile::begin);
    BOOL bBody = FALSE;
    {
      CChunkReader reader;
      reader.Reset();
      while (reader.NextChunk(&stream, nTag, nLength)) {
        switch (nTag) {
          case DOC_CHUNK_STYLES:
            break;  // read above
          case DOC_CHUNK_BODY:
            engine.Load(&stream);
            bBody = TRUE;
            break;
          case DOC_CHUNK_LINK_FILES:
            ReadLinkFiles(engine, &stream);
            break;
          default:
            g_bUnknownContent = 1;
            break;
        }
      }
    }
    // A document always has its body; without one the engine would hold no text at all.
    if (!bBody) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  } catch (CFileException* e) {
    // 9. A damaged or too new file.
    ReportFileException(e, strPath, strOpenError);
    e->Delete();
    ResetEngine(engine);
    stream.Detach();
    return FALSE;
  } catch (CMemoryException* e) {
    e->Delete();
    strOpenError = LoadMessage(IDS_OUT_OF_MEMORY, "内存空间不足!");
    ResetEngine(engine);
    stream.Detach();
    return FALSE;
  } catch (CException* e) {
    // Any other refusal of a reader (an index the content does not hold, an argument out
    // of range) comes from content that does not fit together: the file is damaged.
    e->Delete();
    strOpenError.Format(LoadMessage(IDS_FILE_BAD_FORMAT, "文件 %s 格式不正确，无法读入！"), (LPCSTR)AfxDisplayPath(strPath));
    ResetEngine(engine);
    stream.Detach();
    return FALSE;
  }
  stream.Detach();

  // 8. A file read completely is now a document of this version.
  if (!g_bUnknownContent) engine.GetFiles().SetDocVersion(g_nProgramVersion);
  return TRUE;
}

BOOL WarnUnknownContent() {
  if (g_bUnknownContent) {
    // A newer program wrote what this one skipped; a file that is not newer holds content
    // no version of the program knows, which message 280 would misdescribe.
    CString str;
    if (IsReadingNewerFile())
      str.Format(LoadMessage(IDS_FILE_PARTLY_READ, "软件版本[V%s]低于文件版本[V%s]，部分信息无法读入！"),
                 (LPCSTR)VersionText((DWORD)g_nProgramVersion), (LPCSTR)VersionText((DWORD)g_nFileVersion));
    else
      str.Format(LoadMessage(IDS_FILE_UNKNOWN_CONTENT,
                             "文件[V%s]中有软件版本[V%s]不能识别的内容，这部分信息无法读入！"),
                 (LPCSTR)VersionText((DWORD)g_nFileVersion), (LPCSTR)VersionText((DWORD)g_nProgramVersion));
    AfxMessageBox(str, MB_OK);
    g_bUnknownContent = 0;
  }
  return TRUE;
}

// ---- Writing ----

void WriteDocument(CPelmora& engine, CFile* f) {
  // Header chunk: 42 bytes.
  CChunkWriter::WriteU16(f, DOC_CHUNK_HEADER);
  CChunkWriter::WriteU32(f, 36);
  CChunkWriter::WriteU16(f, DOC_HEADER_TYPE_NAME);
  CChunkWriter::WriteU32(f, sizeof kDocTypeName);
  CChunkWriter::WriteBytes(f, kDocTypeName, sizeof kDocTypeName);
  CChunkWriter::WriteU16(f, DOC_HEADER_VERSION);
  CChunkWriter::WriteU32(f, 4);
  CChunkWriter::WriteU32(f, (DWORD)g_nProgramVersion);
  CChunkWriter::WriteEndTag(f);

  WriteStyleTables(engine, f, FALSE);
  {
    CChunkWriter body;
    body.BeginChunk(f, DOC_CHUNK_BODY, 0);
    engine.Save(f);
    body.EndChunk();
  }
  WriteLinkFiles(engine, f);
  CChunkWriter::WriteEndTag(f);
}

BOOL SaveDocumentFile(CPelmora& engine, LPCSTR lpszPath) {
  CString strError;
  BOOL bDone = FALSE;
  try {
    CMemFile stream(64 * 1024);
    WriteDocument(engine, &stream);
    const UINT nSize = (UINT)stream.GetLength();
    BYTE* pData = stream.Detach();
    bDone = WriteFileReplacing(lpszPath, pData, nSize, strError);
    free(pData);
  } catch (CException* e) {
    strError = e->GetErrorMessage();
    e->Delete();
  }
  if (!bDone) {
    CString str;
    str.Format("文件%s无法保存！\n%s", (LPCSTR)AfxDisplayPath(lpszPath), (LPCSTR)strError);
    MessageBoxA(nullptr, str, "错误", MB_OK | MB_ICONSTOP);
  }
  return bDone;
}
