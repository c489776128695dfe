/*
 * Turns failures into exception objects on the heap and, later, into readable text. Win32 and
 * errno codes pass through a mapping function that folds them into a small set of causes, and an
 * AfxThrow helper throws the result. The catcher asks the object for its message through the
 * virtual GetErrorMessage, or lets ReportError fetch and show it. The cause numbers double as
 * indexes into the text tables, so the enumerations in the header and the tables here must change
 * together.
 */
#include "platform/core/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/msgbox.h"

// These give each class its runtime type record. COleException::Process depends on them, because
// it sorts exceptions with IsKindOf.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(CComErrorException, CException)

namespace {
// Shared last step of the message methods. The size includes the terminator, so nMax of 8 yields
// at most 7 bytes of text, and nMax of 1 yields an empty string but still TRUE.
BOOL CopyMessage(LPCSTR text, LPSTR buf, UINT nMax) {
  if (!buf || nMax == 0) return FALSE;
  lstrcpynA(buf, text, (int)nMax);
  return TRUE;
}
}  // namespace

// An object built with bAutoDelete FALSE, such as one on the stack, is left alone. Otherwise the
// pointer is dead after this call.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The base has no text, yet it clears both outputs, so a caller that ignores FALSE still reads an
// empty string. CUserException inherits this version.
BOOL CException::GetErrorMessage(LPSTR buf, UINT nMax, PUINT pnHelp) const {
  if (pnHelp) *pnHelp = 0;
  if (buf && nMax) *buf = 0;
  return FALSE;
}

// Goes through the virtual overload, so a derived class supplies the text. Up to 1023 bytes are
// kept.
CString CException::GetErrorMessage() const {
  char buf[1024];
  if (!GetErrorMessage(buf, sizeof buf)) return CString();
  return CString(buf);
}

// Tries three sources in turn: the exception's own text, the string resource nMessageID, then a
// fixed text. An id of 0 skips the resource.
int CException::ReportError(UINT nType, UINT nMessageID) const {
  CString text = GetErrorMessage();
  if (text.IsEmpty()) {
    if (nMessageID) text.LoadString(nMessageID);
    if (text.IsEmpty()) text = "发生未知错误。";
  }
  return AfxMessageBox(text, nType);
}

BOOL CMemoryException::GetErrorMessage(LPSTR b, UINT n, PUINT) const { return CopyMessage("内存不足。", b, n); }
BOOL CNotSupportedException::GetErrorMessage(LPSTR b, UINT n, PUINT) const {
  return CopyMessage("不支持的操作。", b, n);
}
BOOL CInvalidArgException::GetErrorMessage(LPSTR b, UINT n, PUINT) const {
  return CopyMessage("遇到了无效参数。", b, n);
}
BOOL CResourceException::GetErrorMessage(LPSTR b, UINT n, PUINT) const {
  return CopyMessage("找不到所需的资源。", b, n);
}

BOOL CFileException::GetErrorMessage(LPSTR buf, UINT nMax, PUINT pnHelp) const {
  if (pnHelp) *pnHelp = 0;
  // Indexed by m_cause, so the order must match the enum in the header.
  static const char* const kTexts[] = {
      "没有错误。",             // none
      "访问 %s 时发生未知错误。",  // genericException
      "未找到 %s。",            // fileNotFound
      "%s 包含无效的路径。",       // badPath
      "无法打开 %s，因为打开的文件太多。",  // tooManyOpenFiles
      "拒绝访问 %s。",          // accessDenied
      "使用了无效的文件句柄访问 %s。",  // invalidFile
      "无法删除 %s，因为它是当前目录。",  // removeCurrentDir
      "无法创建 %s，因为目录已满。",  // directoryFull
      "在 %s 上查找失败。",       // badSeek
      "访问 %s 时发生硬件 I/O 错误。",  // hardIO
      "访问 %s 时发生共享冲突。",    // sharingViolation
      "访问 %s 时发生锁定冲突。",    // lockViolation
      "访问 %s 时磁盘已满。",      // diskFull
      "试图越过 %s 的结尾进行访问。",  // endOfFile
  };
  // Callers may use causes of their own. A cause of 1000 lies outside the 15 entries and gets the
  // genericException text instead of reading past the table.
  const char* fmt = (m_cause >= 0 && m_cause < (int)_countof(kTexts)) ? kTexts[m_cause] : kTexts[genericException];
  CString name = m_strFileName.IsEmpty() ? CString("未知文件") : m_strFileName;
  CString text;
  text.Format(fmt, (LPCSTR)name);
  return CopyMessage(text, buf, nMax);
}

// Several system codes share one cause, so the mapping cannot be reversed. The throw helpers keep
// the original code in m_lOsError for callers that need it. Neither mapping function yields
// directoryFull.
int CFileException::OsErrorToException(LONG e) {
  switch (e) {
    case ERROR_SUCCESS: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // A name that is already taken counts as denied access, and EEXIST is treated the same way
    // below.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_SEEK: return badSeek;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

// The errno counterpart of OsErrorToException, with the same cause for matching conditions: a full
// disk, an exhausted quota and a file over the size limit all become diskFull.
int CFileException::ErrnoToException(int n) {
  switch (n) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EEXIST:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG e, LPCSTR name) {
  if (e != 0) AfxThrowFileException(OsErrorToException(e), e, name);
  // Code 0 would map to none and produce the "no error" text, although the caller is reporting a
  // failure, so it is thrown as genericException.
  AfxThrowFileException(genericException, e, name);
}
void CFileException::ThrowErrno(int n, LPCSTR name) { AfxThrowFileException(ErrnoToException(n), n, name); }

BOOL CArchiveException::GetErrorMessage(LPSTR buf, UINT nMax, PUINT pnHelp) const {
  if (pnHelp) *pnHelp = 0;
  static const char* const kTexts[] = {
      "没有错误。",  "读取或写入 %s 时发生意外错误。", "试图写入正在读取的存档 %s。",
      "试图越过 %s 的结尾进行访问。", "试图读取正在写入的存档 %s。", "%s 的格式不正确。",
      "%s 包含意外的对象。", "%s 包含的对象版本不正确。", "缓冲区已满。",
  };
  // Same range check as for files, over nine entries. The first and last texts have no %s, and the
  // name passed to Format is then unused.
  const char* fmt = (m_cause >= 0 && m_cause < (int)_countof(kTexts)) ? kTexts[m_cause] : kTexts[genericException];
  CString name = m_strFileName.IsEmpty() ? CString("未知文件") : m_strFileName;
  CString text;
  text.Format(fmt, (LPCSTR)name);
  return CopyMessage(text, buf, nMax);
}

BOOL COleException::GetErrorMessage(LPSTR buf, UINT nMax, PUINT) const {
  CString text;
  // HRESULT is signed, hence the cast for %X. The default E_FAIL prints as 80004005.
  text.Format("OLE 错误 %08X。", (unsigned)m_sc);
  return CopyMessage(text, buf, nMax);
}
// Reduces an exception to an HRESULT for code that must return one. An OLE exception hands over
// its own code, memory and unsupported-operation errors get their standard equivalents, and the
// rest, including null and CComErrorException, becomes E_UNEXPECTED.
LONG COleException::Process(const CException* p) {
  if (!p) return E_UNEXPECTED;
  if (p->IsKindOf(RUNTIME_CLASS(COleException))) return ((const COleException*)p)->m_sc;
  if (p->IsKindOf(RUNTIME_CLASS(CMemoryException))) return E_OUTOFMEMORY;
  if (p->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return E_NOTIMPL;
  return E_UNEXPECTED;
}

BOOL CComErrorException::GetErrorMessage(LPSTR buf, UINT nMax, PUINT) const {
  CString text;
  text.Format("COM 错误 %08X。", (unsigned)m_hr);
  return CopyMessage(text, buf, nMax);
}

// Each helper throws a new heap object, and ownership passes to whoever catches it.
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowFileException(int cause, LONG lOsError, LPCSTR name) { throw new CFileException(cause, lOsError, name); }
void AfxThrowArchiveException(int cause, LPCSTR name) { throw new CArchiveException(cause, name); }
void AfxThrowOleException(HRESULT sc) {
  COleException* e = new COleException;
  // The class has no constructor taking a code, so the default E_FAIL is replaced before the
  // throw.
  e->m_sc = sc;
  throw e;
}
void AfxThrowComErrorException(HRESULT hr) { throw new CComErrorException(hr); }
