/*
 * Provides one file interface over several kinds of storage, plus a folder search. CFile works on
 * a Win32 handle, CMemFile on a growable heap block, CSharedFile on a global memory block, and
 * CStdioFile adds line-end translation and a read-ahead buffer over CFile. Reads, writes and seeks
 * report failure by throwing, while Open, GetStatus and the search methods return FALSE. An
 * ownership flag, m_bCloseOnDelete or m_bAutoDelete, decides whether a destructor releases the
 * handle or block. The memory classes share one growth routine, which reaches the storage through
 * Alloc and Realloc.
 */
#include "platform/core/file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/globalmem.h"
#include "platform/core/winfile.h"

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Call this directly after the failing API, since another call in between may replace the
// last-error value.
[[noreturn]] void ThrowLastError(LPCSTR name) {
  DWORD err = GetLastError();
  AfxThrowFileException(CFileException::OsErrorToException((LONG)err), (LONG)err, name);
}

CString NamePart(const CString& path) { return path.Mid(WinPathNameStart(path)); }

// GetFileTitleA returns 0 on success. A nonzero result means a bad name or a buffer that is too
// small, and the plain file name is used then.
CString TitlePart(const CString& path) {
  char buf[MAX_PATH * 2];
  if (GetFileTitleA(path, buf, (WORD)sizeof buf) != 0) return NamePart(path);
  return CString(buf);
}

// Builds Windows-style attributes from POSIX data. Folders report size 0, and everything else gets
// the archive bit. A missing owner-write bit, as in mode 0444, gives readOnly.
void FillStatus(const struct stat& st, const CString& fullName, CFileStatus& r) {
  r.m_ctime = CTime(st.st_ctim.tv_sec);
  r.m_mtime = CTime(st.st_mtim.tv_sec);
  r.m_atime = CTime(st.st_atim.tv_sec);
  r.m_size = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
  BYTE a = 0;
  if (S_ISDIR(st.st_mode)) a |= CFile::directory;
  else a |= CFile::archive;
  if (!(st.st_mode & S_IWUSR)) a |= CFile::readOnly;
  CString name = NamePart(fullName);
  // Dot names count as hidden: ".profile" is, while "." fails the length test and ".." is excluded
  // by name.
  if (name.GetLength() > 1 && name[0] == '.' && name != "..") a |= CFile::hidden;
  r.m_attribute = a;
  // The field has a fixed size, so a longer path is cut to MAX_PATH - 1 bytes.
  lstrcpynA(r.m_szFullName, fullName, MAX_PATH);
}

CString FullPathOf(LPCSTR path) {
  char buf[MAX_PATH * 4];
  DWORD n = GetFullPathNameA(path, sizeof buf, buf, nullptr);
  // GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small. Both
  // cases keep the path as given.
  if (n == 0 || n >= sizeof buf) return CString(path);
  return CString(buf);
}

}  // namespace

// ---- CFile -------------------------------------------------------------------------------
CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// Wraps a handle that someone else owns: the destructor does not close it unless m_bCloseOnDelete
// is set later, as Duplicate does.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// The local exception merely collects the error. A fresh one is thrown from the heap, because
// catchers delete what they catch. A failed Open leaves no handle behind, which matters since the
// destructor does not run after a throwing constructor.
CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e))
    AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Uses Abort rather than Close, because Close can throw and a destructor must not.
CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

// Reports failure through the return value and the optional pError. The object is reset before the
// arguments are checked, so a refused call still closes the file that was open.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (pError) {
    pError->m_cause = CFileException::none;
    pError->m_lOsError = 0;
    pError->m_strFileName = lpszFileName;
  }
  if (m_hFile != hFileNull) Abort();  // reopening an open object closes the old file first
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();

  // Records the system code together with its mapped cause. m_strFileName in pError was filled in
  // above, so messages can name the file.
  auto fail = [&](DWORD err) {
    if (pError) {
      pError->m_lOsError = (LONG)err;
      pError->m_cause = CFileException::OsErrorToException((LONG)err);
    }
    return FALSE;
  };
  if (!lpszFileName || !*lpszFileName) return fail(ERROR_INVALID_NAME);

  DWORD access;
  // The low two bits hold the access mode, and the combination that names none of the three modes
  // is refused.
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  DWORD share;
  // The flags say what others are denied, while CreateFileA wants what they are allowed. Denying
  // write therefore becomes FILE_SHARE_READ, and denying read becomes FILE_SHARE_WRITE.
  switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    case shareCompat:  // the compatibility mode is exclusive, as in the class library
    case shareExclusive: share = 0; break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  DWORD disposition = OPEN_EXISTING;
  // modeNoTruncate matters just together with modeCreate: an existing file is then opened with its
  // content, not emptied. Without modeCreate the file must already exist.
  if (nOpenFlags & modeCreate) disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

  HANDLE h = CreateFileA(lpszFileName, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(GetLastError());
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  // The absolute path is stored, so the name stays right if the current directory changes later.
  m_strFileName = FullPathOf(lpszFileName);
  return TRUE;
}

// Returns fewer bytes than asked near the end of the file and 0 at the end, without an exception.
// A zero count returns before the null check, so a null buffer is accepted with it.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  DWORD done = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &done, nullptr)) ThrowLastError(m_strFileName);
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  DWORD done = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &done, nullptr)) ThrowLastError(m_strFileName);
  // A short write means the medium is full.
  if (done != nCount) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (nFrom > end) AfxThrowInvalidArgException();
  // The offset travels in two halves. 5 GB, 0x140000000, gives high 1 and low 0x40000000; -1 gives
  // all ones in both.
  LONG high = (LONG)((ULONGLONG)lOff >> 32);
  DWORD low = SetFilePointer(m_hFile, (LONG)(DWORD)(lOff & 0xFFFFFFFF), &high, nFrom);
  // 0xFFFFFFFF is also a valid low half, for example at position 0x1FFFFFFFF, so the last error
  // has to settle whether the call failed.
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
    DWORD err = GetLastError();
    // OsErrorToException has no case for this code and would answer genericException, so badSeek
    // is chosen here.
    if (err == ERROR_NEGATIVE_SEEK) AfxThrowFileException(CFileException::badSeek, (LONG)err, m_strFileName);
    ThrowLastError(m_strFileName);
  }
  return ((ULONGLONG)(DWORD)high << 32) | low;
}

// Moves by zero bytes from the current place, which changes nothing and returns the position.
ULONGLONG CFile::GetPosition() const {
  LONG high = 0;
  DWORD low = SetFilePointer(m_hFile, 0, &high, FILE_CURRENT);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) ThrowLastError(m_strFileName);
  return ((ULONGLONG)(DWORD)high << 32) | low;
}

ULONGLONG CFile::GetLength() const {
  DWORD high = 0;
  DWORD low = GetFileSize(m_hFile, &high);
  // As with seeking, an all-ones low half is ambiguous until the last error is checked.
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) ThrowLastError(m_strFileName);
  return ((ULONGLONG)high << 32) | low;
}

// As in the class library, the position is left at the new end of the file.
void CFile::SetLength(ULONGLONG dwNewLen) {
  // Kept so that a failed resize can put the position back.
  ULONGLONG pos = GetPosition();
  // SetEndOfFile cuts or extends the file at the current position, so the move must come first.
  Seek((LONGLONG)dwNewLen, begin);
  if (!SetEndOfFile(m_hFile)) {
    // Saved before the restoring seek, which may overwrite the last error.
    DWORD err = GetLastError();
    LONG high = (LONG)(pos >> 32);
    SetFilePointer(m_hFile, (LONG)(DWORD)(pos & 0xFFFFFFFF), &high, FILE_BEGIN);
    AfxThrowFileException(CFileException::OsErrorToException((LONG)err), (LONG)err, m_strFileName);
  }
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  // Flushing needs write access. A file opened for reading has nothing to flush, so the refusal is
  // ignored.
  if (!FlushFileBuffers(m_hFile) && GetLastError() != ERROR_ACCESS_DENIED) ThrowLastError(m_strFileName);
}

// The object is reset before any throw, so it counts as closed even when CloseHandle fails and no
// second close is tried. The name is copied first because the exception needs it.
void CFile::Close() {
  BOOL ok = TRUE;
  DWORD err = 0;
  if (m_hFile != hFileNull) {
    ok = CloseHandle(m_hFile);
    err = GetLastError();
  }
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  CString name = m_strFileName;
  m_strFileName.Empty();
  if (!ok) AfxThrowFileException(CFileException::OsErrorToException((LONG)err), (LONG)err, name);
}

// Closes without reporting errors. It does not look at m_bCloseOnDelete, so a handle passed to the
// constructor is closed too.
void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

// The result owns its own handle and closes it when destroyed; the caller deletes the object.
CFile* CFile::Duplicate() const {
  if (m_hFile == hFileNull) AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
  HANDLE h = DuplicateFileHandle(m_hFile);
  if (h == INVALID_HANDLE_VALUE) ThrowLastError(m_strFileName);
  CFile* p = new CFile(h);
  p->m_bCloseOnDelete = TRUE;
  p->m_strFileName = m_strFileName;
  return p;
}

CString CFile::GetFileName() const { return NamePart(GetFilePath()); }

CString CFile::GetFileTitle() const { return TitlePart(GetFilePath()); }

// A file built from a bare handle has no stored name, so the path is asked from the handle.
CString CFile::GetFilePath() const {
  if (m_strFileName.IsEmpty() && m_hFile != hFileNull) return GetFileHandlePath(m_hFile);
  return m_strFileName;
}

// Changes the remembered name and leaves the file on disk as it is.
void CFile::SetFilePath(LPCSTR lpszNewName) { m_strFileName = lpszNewName; }

// Looks the file up by path, not by handle. On FALSE the name field is empty and the other fields
// are unchanged.
BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  memset(rStatus.m_szFullName, 0, sizeof rStatus.m_szFullName);
  CString path = GetFilePath();
  std::string host = WinPathToHost(path);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return FALSE;
  FillStatus(st, path, rStatus);
  return TRUE;
}

// Unlike the member version, this leaves rStatus wholly untouched on failure.
BOOL PASCAL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
  std::string host = WinPathToHost(lpszFileName);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return FALSE;
  FillStatus(st, FullPathOf(lpszFileName), rStatus);
  return TRUE;
}

void PASCAL CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
  // A failure is reported under the old name, whichever of the two paths caused it.
  if (!MoveFileA(lpszOldName, lpszNewName)) ThrowLastError(lpszOldName);
}

void PASCAL CFile::Remove(LPCSTR lpszFileName) {
  if (!DeleteFileA(lpszFileName)) ThrowLastError(lpszFileName);
}

// ---- CMemFile ----------------------------------------------------------------------------
CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(FALSE) {
  // Attach reads m_lpBuffer and m_bAutoDelete to release an earlier block, so both must be
  // initialised before this call.
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

// A virtual call in a destructor does not reach derived classes, so this Free is the malloc
// version. A class with another allocator must release its block and clear m_lpBuffer in its own
// destructor, as CSharedFile does.
CMemFile::~CMemFile() {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
}

// The block stays the caller's and is not freed here. Given 100 bytes, a growth size of 0 makes a
// file of length 100, while 64 makes an empty file with room for 100. A growable block may be
// passed to Realloc, so it must come from the matching allocator.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_nGrowBytes = nGrowBytes;
  m_nPosition = 0;
  m_nBufferSize = lpBuffer ? nBufferSize : 0;
  // A fixed block holds the file's content; a growable one is room for a new, empty file.
  m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
  m_lpBuffer = lpBuffer;
  m_bAutoDelete = FALSE;
}

// The caller takes over the block, and the file is left empty. Read the length beforehand, since
// it is reset here.
BYTE* CMemFile::Detach() {
  BYTE* p = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nFileSize = m_nBufferSize = m_nPosition = 0;
  return p;
}

// malloc(0) may return null, which GrowFile would take for a lack of memory, so at least one byte
// is requested.
BYTE* CMemFile::Alloc(SIZE_T nBytes) { return static_cast<BYTE*>(malloc(nBytes ? nBytes : 1)); }

BYTE* CMemFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
  return static_cast<BYTE*>(realloc(lpMem, nBytes ? nBytes : 1));
}

void CMemFile::Free(BYTE* lpMem) { free(lpMem); }

void CMemFile::GrowFile(SIZE_T dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();  // a fixed block cannot grow
  // At least twice the block, so that a file written in small pieces is copied a few times in
  // all rather than once per step (a paste of megabytes saved for undo two bytes at a time);
  // in whole steps of the growth size.
  SIZE_T newSize = m_nBufferSize;
  // The test keeps the doubling from overflowing. With a block of 100, steps of 64 and 120 bytes
  // needed, wanted is 200; the 100 missing bytes round up to 2 steps, giving 228.
  const SIZE_T wanted = m_nBufferSize <= (SIZE_T)-1 / 2 ? std::max(dwNewLen, m_nBufferSize * 2) : dwNewLen;
  SIZE_T steps = (wanted - newSize + m_nGrowBytes - 1) / m_nGrowBytes;
  newSize += steps * m_nGrowBytes;
  BYTE* p = m_lpBuffer ? Realloc(m_lpBuffer, newSize) : Alloc(newSize);
  // The members change after this check, so a failed growth leaves the old block and its content
  // usable.
  if (!p) AfxThrowMemoryException();
  m_lpBuffer = p;
  m_nBufferSize = newSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // The position may lie past the end after a seek, and that reads as end of file. With 10 bytes
  // and position 8, a request for 5 returns 2.
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  SIZE_T n = m_nFileSize - m_nPosition;
  if (n > nCount) n = nCount;
  memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  // Written as a subtraction because the sum itself could wrap around.
  if (m_nPosition > (SIZE_T)-1 - nCount) AfxThrowFileException(CFileException::badSeek);
  SIZE_T endPos = m_nPosition + nCount;
  if (endPos > m_nBufferSize) GrowFile(endPos);
  // A write after a seek past the end leaves zeros in the gap, never old heap bytes.
  if (m_nPosition > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = endPos;
  // Overwriting inside the file leaves its length alone.
  if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base;
  switch (nFrom) {
    case begin: base = 0; break;
    case current: base = (LONGLONG)m_nPosition; break;
    case end: base = (LONGLONG)m_nFileSize; break;
    default: AfxThrowInvalidArgException();
  }
  LONGLONG pos;
  // Overflow and negative results are refused before m_nPosition changes. A place past the end is
  // allowed; the length stays the same until something is written there.
  if (__builtin_add_overflow(base, lOff, &pos) || pos < 0)
    AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK);
  m_nPosition = (SIZE_T)pos;
  return (ULONGLONG)pos;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

// Shrinking keeps the block and pulls the position back to the new end. Growing fills the new part
// with zeros and leaves the position alone, unlike CFile::SetLength, which moves it to the end.
void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > (ULONGLONG)(SIZE_T)-1 / 2) AfxThrowMemoryException();
  SIZE_T n = (SIZE_T)dwNewLen;
  if (n > m_nBufferSize) GrowFile(n);
  if (n > m_nFileSize) memset(m_lpBuffer + m_nFileSize, 0, n - m_nFileSize);
  if (m_nPosition > n) m_nPosition = n;
  m_nFileSize = n;
}

void CMemFile::Flush() {}

void CMemFile::Close() {
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nPosition = m_nBufferSize = m_nFileSize = 0;
  // The attached block is forgotten, so blocks allocated by later writes belong to the file again.
  // The growth size is kept.
  m_bAutoDelete = TRUE;
}

void CMemFile::Abort() { Close(); }

CFile* CMemFile::Duplicate() const { AfxThrowNotSupportedException(); }

// Gives direct access to the block. A read request advances the position at once. A write request
// merely makes room, and the caller then fills the range and calls bufferCommit with the number of
// bytes written. The pointers hold until the block grows, as Realloc may move it.
UINT CMemFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax) {
  if (nCommand == bufferCheck) return 1;  // direct access is supported
  if (nCommand == bufferCommit) {
    // The caller wrote nCount bytes straight into the block.
    SIZE_T endPos = m_nPosition + nCount;
    // The committed bytes must lie inside the block that was handed out.
    if (endPos > m_nBufferSize) AfxThrowInvalidArgException();
    m_nPosition = endPos;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
    return 0;
  }
  if (nCommand != bufferRead && nCommand != bufferWrite) AfxThrowInvalidArgException();
  if (nCommand == bufferWrite && nCount > 0 && m_nPosition + nCount > m_nBufferSize) GrowFile(m_nPosition + nCount);
  SIZE_T limit = nCommand == bufferRead ? m_nFileSize : m_nBufferSize;
  SIZE_T avail = m_nPosition < limit ? limit - m_nPosition : 0;
  // A count of 0 asks for all that is available: with length 100 and position 40, a read request
  // returns 60. The cap keeps the result within a UINT.
  if (nCount == 0 || avail < nCount) nCount = (UINT)(avail > 0xFFFFFFFFu ? 0xFFFFFFFFu : avail);
  if (ppBufStart) *ppBufStart = m_lpBuffer ? m_lpBuffer + m_nPosition : nullptr;
  if (ppBufMax) *ppBufMax = m_lpBuffer ? m_lpBuffer + m_nPosition + nCount : nullptr;
  if (nCommand == bufferRead) m_nPosition += nCount;
  return nCount;
}

// ---- CSharedFile -------------------------------------------------------------------------
CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes)
    : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags), m_hGlobalMemory(nullptr), m_bAllowGrow(TRUE) {}

// The block is released here because the base destructor would pass it to free(). A block from
// SetHandle is just unlocked, and clearing m_lpBuffer keeps the base away from it.
CSharedFile::~CSharedFile() {
  if (m_lpBuffer) {
    if (m_bAutoDelete) Free(m_lpBuffer);
    else if (m_hGlobalMemory) GlobalUnlock(m_hGlobalMemory);
  }
  m_lpBuffer = nullptr;
  m_hGlobalMemory = nullptr;
}

// A movable block is known by its handle and has an address while locked, so it stays locked as
// long as the file uses it.
BYTE* CSharedFile::Alloc(SIZE_T nBytes) {
  HGLOBAL h = GlobalAlloc(m_nAllocFlags | GMEM_MOVEABLE, nBytes);
  if (!h) return nullptr;
  m_hGlobalMemory = h;
  return static_cast<BYTE*>(GlobalLock(h));
}

BYTE* CSharedFile::Realloc(BYTE* lpMem, SIZE_T nBytes) {
  // Null makes GrowFile throw a memory exception, which is how writing past a block that must not
  // grow ends.
  if (!m_bAllowGrow) return nullptr;
  HGLOBAL h = GlobalHandle(lpMem);
  if (!h) return nullptr;
  // A locked block cannot be moved, so the lock is released for the resize and taken again
  // afterwards.
  GlobalUnlock(h);
  HGLOBAL h2 = GlobalReAlloc(h, nBytes, GMEM_MOVEABLE);
  if (!h2) {
    GlobalLock(h);  // the old block stays in use
    return nullptr;
  }
  m_hGlobalMemory = h2;
  return static_cast<BYTE*>(GlobalLock(h2));
}

void CSharedFile::Free(BYTE* lpMem) {
  // The handle is found from the address, so this works even after Close has cleared
  // m_hGlobalMemory.
  HGLOBAL h = GlobalHandle(lpMem);
  if (!h) return;
  GlobalUnlock(h);
  GlobalFree(h);
  if (h == m_hGlobalMemory) m_hGlobalMemory = nullptr;
}

// Hands the unlocked block to the caller and leaves the file empty and reusable.
HGLOBAL CSharedFile::Detach() {
  HGLOBAL h = m_hGlobalMemory;
  if (h && m_lpBuffer) {
    GlobalUnlock(h);
    // The block is cut to the file's length, so that the receiver (SetHandle, the
    // clipboard) never sees the unused, unwritten room of the last growth step.
    if (m_nFileSize < m_nBufferSize) {
      // A file of 5000 bytes in a block of 8192 is cut to 5000. If the resize fails, the larger
      // block is returned instead.
      HGLOBAL h2 = GlobalReAlloc(h, m_nFileSize, GMEM_MOVEABLE);
      if (h2) h = h2;
    }
  }
  m_hGlobalMemory = nullptr;
  m_lpBuffer = nullptr;
  m_nFileSize = m_nBufferSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  m_bAllowGrow = TRUE;
  return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  // Drop the current block first.
  if (m_lpBuffer) {
    if (m_bAutoDelete) Free(m_lpBuffer);
    else if (m_hGlobalMemory) GlobalUnlock(m_hGlobalMemory);
  }
  m_lpBuffer = nullptr;
  m_hGlobalMemory = nullptr;
  m_nFileSize = m_nBufferSize = m_nPosition = 0;
  // The previous block is already gone here, so a handle that cannot be locked leaves the file
  // empty.
  BYTE* p = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
  if (!p) AfxThrowInvalidArgException();
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = p;
  // The whole block counts as content. GlobalSize may exceed the size once requested, so the
  // length can include some extra bytes at the end.
  m_nBufferSize = m_nFileSize = GlobalSize(hGlobalMemory);
  // The caller keeps the block: it is not freed here, and it only grows when allowed.
  m_bAutoDelete = FALSE;
  m_bAllowGrow = bAllowGrow;  // Realloc refuses to grow otherwise
  // A growth size of 0 means a fixed block to GrowFile and would forbid growth even when
  // bAllowGrow is set.
  if (m_nGrowBytes == 0) m_nGrowBytes = 4096;
}

void CSharedFile::Close() {
  if (m_lpBuffer && !m_bAutoDelete) {
    // The caller's block: unlocked and left to the caller.
    if (m_hGlobalMemory) GlobalUnlock(m_hGlobalMemory);
    m_lpBuffer = nullptr;
  }
  m_hGlobalMemory = nullptr;
  m_bAllowGrow = TRUE;
  // A block of the file's own is still in m_lpBuffer and is freed here; for the caller's block the
  // pointer is already null.
  CMemFile::Close();
}

void CSharedFile::Abort() { Close(); }

// ---- CStdioFile --------------------------------------------------------------------------
CStdioFile::CStdioFile() : m_bText(TRUE), m_readPos(0) {}

// Opens in the body rather than through the base constructor, so that this class's Open runs and
// sets m_bText.
CStdioFile::CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags) : m_bText(TRUE), m_readPos(0) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e))
    AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Closing here means the base destructor finds no handle left.
CStdioFile::~CStdioFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_readAhead.clear();
  m_readPos = 0;
  // Text is the default, and typeBinary wins if both flags are given. The two flags are removed
  // below because translation is done in this class.
  m_bText = (nOpenFlags & typeBinary) ? FALSE : TRUE;
  return CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pError);
}

// The read-ahead buffer holds bytes already taken from the file; before anything that
// moves or writes the file, the file's position is set back to the reader's position.
bool CStdioFile::FillReadAhead() {
  // Consumed bytes are dropped but an unread tail is kept, which Read needs when a "\r" is the
  // last byte in the buffer. At end of file the tail stays and the result is false.
  m_readAhead.erase(0, m_readPos);
  m_readPos = 0;
  char buf[4096];
  UINT n = CFile::Read(buf, sizeof buf);
  if (n == 0) return false;
  m_readAhead.append(buf, n);
  return true;
}

void CStdioFile::DropReadAhead() {
  // If 4096 bytes were fetched and 100 consumed, the file moves back by 3996.
  size_t back = m_readAhead.size() - m_readPos;
  m_readAhead.clear();
  m_readPos = 0;
  if (back) CFile::Seek(-(LONGLONG)back, current);
}

// In text mode "\r\n" becomes one "\n", so "a\r\nb" returns 3 bytes while the file advances by 4.
// A "\r" not followed by "\n" passes through unchanged.
UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0) return 0;
  if (!lpBuf) AfxThrowInvalidArgException();
  BYTE* out = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    if (m_readPos == m_readAhead.size() && !FillReadAhead()) break;
    char c = m_readAhead[m_readPos];
    if (m_bText && c == '\r') {
      // The refill erases consumed bytes and sets m_readPos to 0, so the indexes are worked out
      // again afterwards.
      if (m_readPos + 1 == m_readAhead.size()) FillReadAhead();  // see the byte after it
      if (m_readPos + 1 < m_readAhead.size() && m_readAhead[m_readPos + 1] == '\n') {
        out[done++] = '\n';
        m_readPos += 2;
        continue;
      }
    }
    out[done++] = (BYTE)c;
    ++m_readPos;
  }
  return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (!lpBuf) AfxThrowInvalidArgException();
  DropReadAhead();
  if (!m_bText) {
    CFile::Write(lpBuf, nCount);
    return;
  }
  const char* p = static_cast<const char*>(lpBuf);
  std::string out;
  out.reserve(nCount + nCount / 16 + 2);
  for (UINT i = 0; i < nCount; ++i) {
    // Each "\n" gains a "\r", so "a\nb\n" takes 6 bytes in the file. Text that already holds
    // "\r\n" is stored as "\r\r\n".
    if (p[i] == '\n') out += '\r';
    out += p[i];
  }
  CFile::Write(out.data(), (UINT)out.size());
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  DropReadAhead();  // "current" is the reader's place
  return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const {
  // Unread bytes in the buffer do not count: a file at 4096 with 3996 unread is at 100. The result
  // counts raw file bytes, so it can be given back to Seek.
  return CFile::GetPosition() - (ULONGLONG)(m_readAhead.size() - m_readPos);
}

ULONGLONG CStdioFile::GetLength() const { return CFile::GetLength(); }

// Writes go straight to CFile, so this class holds no output of its own to flush.
void CStdioFile::Flush() { CFile::Flush(); }

void CStdioFile::Close() {
  // The unread bytes are simply discarded; no seek back is needed when the file is being closed.
  m_readAhead.clear();
  m_readPos = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_readAhead.clear();
  m_readPos = 0;
  CFile::Abort();
}

// FALSE means that nothing was left to read. An empty line returns TRUE with an empty string, and
// a last line without "\n" is returned as well.
BOOL CStdioFile::ReadString(CString& rString) {
  rString.Empty();
  std::string line;
  bool any = false;
  char c;
  while (Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    line += c;
  }
  if (!any) return FALSE;
  // A "\r" left before the "\n" (binary mode, or a lone "\r\r\n") is part of the line end.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  rString = CString(line);
  return TRUE;
}

// Keeps the "\n", unlike the other overload. With nMax 5 it stores at most 4 characters and the
// terminator, so a longer line arrives in pieces. Null means end of file, or an nMax of 1, which
// leaves no room for text.
LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0) AfxThrowInvalidArgException();
  UINT n = 0;
  char c;
  while (n + 1 < nMax && Read(&c, 1) == 1) {
    lpsz[n++] = c;
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  return n == 0 ? nullptr : lpsz;
}

void CStdioFile::WriteString(LPCSTR lpsz) {
  if (!lpsz) AfxThrowInvalidArgException();
  // Neither the terminator nor a line end is added.
  Write(lpsz, (UINT)strlen(lpsz));
}

// ---- CFileFind ---------------------------------------------------------------------------
struct CFileFind::Impl {
  HANDLE hFind = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA current{};
  // The search runs one entry ahead: this one is already fetched but not yet visible through the
  // accessors.
  WIN32_FIND_DATAA next{};
  bool haveCurrent = false;
  bool haveNext = false;
  CString root;  // the folder part of the pattern, with its separator (or empty)
};

CFileFind::CFileFind() : m_pImpl(new Impl) {}

CFileFind::~CFileFind() {
  Close();
  delete m_pImpl;
}

void CFileFind::Close() {
  if (m_pImpl->hFind != INVALID_HANDLE_VALUE) FindClose(m_pImpl->hFind);
  m_pImpl->hFind = INVALID_HANDLE_VALUE;
  // Clearing the flags makes the accessors treat the old entry as absent; root is kept until the
  // next search.
  m_pImpl->haveCurrent = m_pImpl->haveNext = false;
}

// Starts the search without selecting an entry, so FindNextFile must be called before the
// accessors return anything. A null or empty name searches "*.*", and the second argument is
// ignored.
BOOL CFileFind::FindFile(LPCSTR lpszName, DWORD) {
  Close();
  CString pattern = (lpszName && *lpszName) ? CString(lpszName) : CString("*.*");
  m_pImpl->root = pattern.Left(WinPathNameStart(pattern));
  m_pImpl->hFind = FindFirstFileA(pattern, &m_pImpl->next);
  if (m_pImpl->hFind == INVALID_HANDLE_VALUE) return FALSE;
  m_pImpl->haveNext = true;
  return TRUE;
}

// Selects the waiting entry and returns whether another follows. With two matches the calls return
// TRUE, then FALSE, and the second entry is still valid after that FALSE. Loops must therefore
// handle the entry before testing the result.
BOOL CFileFind::FindNextFile() {
  if (!m_pImpl->haveNext) return FALSE;
  m_pImpl->current = m_pImpl->next;
  m_pImpl->haveCurrent = true;
  m_pImpl->haveNext = ::FindNextFileA(m_pImpl->hFind, &m_pImpl->next) != FALSE;
  return m_pImpl->haveNext ? TRUE : FALSE;
}

ULONGLONG CFileFind::GetLength() const {
  if (!m_pImpl->haveCurrent) return 0;
  return ((ULONGLONG)m_pImpl->current.nFileSizeHigh << 32) | m_pImpl->current.nFileSizeLow;
}

CString CFileFind::GetFileName() const { return m_pImpl->haveCurrent ? CString(m_pImpl->current.cFileName) : CString(); }

CString CFileFind::GetFilePath() const {
  if (!m_pImpl->haveCurrent) return CString();
  CString root = m_pImpl->root;
  // A separator is added when the folder part does not already end where a file name can start.
  if (!root.IsEmpty() && WinPathNameStart(root) != root.GetLength()) root += '\\';
  return root + m_pImpl->current.cFileName;
}

CString CFileFind::GetFileTitle() const { return m_pImpl->haveCurrent ? TitlePart(GetFileName()) : CString(); }

CString CFileFind::GetFileURL() const {
  if (!m_pImpl->haveCurrent) return CString();
  CString path = GetFilePath();
  char full[MAX_PATH * 4];
  DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
  // If the absolute path cannot be built or does not fit, the path as found is used.
  if (n > 0 && n < sizeof full) path = full;
  return "file://" + path;
}

CString CFileFind::GetRoot() const { return m_pImpl->root; }

namespace {
CTime FromFileTime(const FILETIME& ft) {
  // FILETIME counts 100-nanosecond ticks from 1601, while time_t counts seconds from 1970. The
  // division gives seconds, and the subtraction shifts the start, so 116444736000000000 becomes 0.
  // Fractions of a second are dropped.
  ULONGLONG v = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
  return CTime((time_t)((LONGLONG)(v / 10000000ull) - 11644473600LL));
}
}  // namespace

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  FILETIME ft;
  // refTime keeps its value when no entry is selected.
  if (!GetLastWriteTime(&ft)) return FALSE;
  refTime = FromFileTime(ft);
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  if (!m_pImpl->haveCurrent || !pTimeStamp) return FALSE;
  *pTimeStamp = m_pImpl->current.ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  if (!m_pImpl->haveCurrent) return FALSE;
  refTime = FromFileTime(m_pImpl->current.ftCreationTime);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  if (!m_pImpl->haveCurrent) return FALSE;
  refTime = FromFileTime(m_pImpl->current.ftLastAccessTime);
  return TRUE;
}

// One matching bit is enough when the mask has several. Without a selected entry the answer is
// FALSE, which the Is methods below inherit.
BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  return m_pImpl->haveCurrent && (m_pImpl->current.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const {
  // This test also makes sure that an entry is selected before its name is read.
  if (!IsDirectory()) return FALSE;
  const char* n = m_pImpl->current.cFileName;
  return strcmp(n, ".") == 0 || strcmp(n, "..") == 0;
}

BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
// Tests the reported NORMAL bit itself; it is not worked out from the absence of the others.
BOOL CFileFind::IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
BOOL CFileFind::IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
BOOL CFileFind::IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
BOOL CFileFind::IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
BOOL CFileFind::IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
