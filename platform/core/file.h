// Files of the class library: CFile (a disk file), CMemFile (a growable block of memory),
// CSharedFile (a memory file in a global memory block, for the clipboard), CStdioFile
// (text lines) and CFileFind (a folder listing with wildcards).
//
// Paths are GBK strings as the rest of the system uses them; "\" and "/" both separate
// folders (a 0x5C trail byte of a double-byte character is never taken for a separator)
// and names on disk are UTF-8. See winfile.h for the details of the mapping.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

// The state of a file as GetStatus reports it; the attribute byte uses the
// CFile::Attribute values.
struct CFileStatus {
  CTime m_ctime;  // creation (the status change time, as the host keeps no birth time)
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  char m_szFullName[MAX_PATH] = {};  // GBK absolute path
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  // Open flags, with the class library's values.
  enum OpenFlags : UINT {
    modeRead = 0x00000,
    modeWrite = 0x00001,
    modeReadWrite = 0x00002,
    shareCompat = 0x00000,
    shareExclusive = 0x00010,
    shareDenyWrite = 0x00020,
    shareDenyRead = 0x00030,
    shareDenyNone = 0x00040,
    modeNoInherit = 0x00080,
    modeCreate = 0x01000,
    modeNoTruncate = 0x02000,
    typeText = 0x04000,
    typeBinary = 0x08000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  // Wraps an open handle of CreateFileA (not closed by the destructor unless the
  // object opened it itself).
  explicit CFile(HANDLE hFile);
  // Opens the file; throws a CFileException on failure.
  CFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  // FALSE on failure, with the cause in *pError when given. The share modes are enforced
  // between this process's open files; shareCompat counts as shareExclusive, as in the
  // class library.
  virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  // Leaves the position at the new end (a memory file keeps it, clamped to the end).
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual void Flush();
  virtual void Close();
  // Closes without throwing.
  virtual void Abort();
  // A second object on the same open file, sharing its position.
  virtual CFile* Duplicate() const;

  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }

  virtual CString GetFileName() const;   // "name.ext"
  virtual CString GetFileTitle() const;  // "name", without the extension (see GetFileTitleA)
  virtual CString GetFilePath() const;   // the full GBK path ("\" separators) of the opened name
  virtual void SetFilePath(LPCSTR lpszNewName);

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL PASCAL GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus);
  static void PASCAL Rename(LPCSTR lpszOldName, LPCSTR lpszNewName);
  static void PASCAL Remove(LPCSTR lpszFileName);

  operator HANDLE() const { return m_hFile; }

  HANDLE m_hFile;

 protected:
  BOOL m_bCloseOnDelete;
  CString m_strFileName;
};

// A file in memory. The block grows to at least twice its size, in whole steps of nGrowBytes; a block given by the
// caller with nGrowBytes 0 is fixed: writing past its end throws a CMemoryException. A seek
// past the end is allowed; a write there fills the gap with zeros. Duplicate is not
// supported (CNotSupportedException).
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // Takes a caller's block, which this object never frees. With nGrowBytes 0 the block is
  // the file's content (length = nBufferSize) and cannot grow; otherwise the file starts
  // empty and the block, which must then come from malloc, grows with realloc (take it
  // back with Detach).
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the block to the caller (who frees it with free()); the file becomes empty.
  BYTE* Detach();

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG dwNewLen) override;
  void Flush() override;
  void Close() override;
  void Abort() override;
  CFile* Duplicate() const override;

  // Direct access to the block (returns the number of bytes available from the position).
  enum BufferCommand { bufferRead, bufferWrite, bufferCommit, bufferCheck };
  virtual UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr,
                            void** ppBufMax = nullptr);

  // The raw block (for callers that copy the whole content).
  const BYTE* GetData() const { return m_lpBuffer; }

 protected:
  // Allocation hooks: CSharedFile keeps its block in global memory.
  virtual BYTE* Alloc(SIZE_T nBytes);
  virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
  virtual void Free(BYTE* lpMem);
  virtual void GrowFile(SIZE_T dwNewLen);

  UINT m_nGrowBytes;
  SIZE_T m_nPosition;
  SIZE_T m_nBufferSize;
  SIZE_T m_nFileSize;
  BYTE* m_lpBuffer;
  BOOL m_bAutoDelete;
};

// A memory file whose block is a global memory handle (GlobalAlloc), so that it can be
// handed to the clipboard.
class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)
 public:
  explicit CSharedFile(UINT nAllocFlags = 0x2002 /*GMEM_DDESHARE | GMEM_MOVEABLE*/, UINT nGrowBytes = 4096);
  ~CSharedFile() override;

  // Gives the global block to the caller, cut to the file's length; the file becomes empty.
  HGLOBAL Detach();
  // Uses a global block as the file's content; with bAllowGrow it may be reallocated.
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);
  // A block given with SetHandle is unlocked and left to its owner.
  void Close() override;
  void Abort() override;

 protected:
  BYTE* Alloc(SIZE_T nBytes) override;
  BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
  void Free(BYTE* lpMem) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory;
  BOOL m_bAllowGrow;
};

// Text lines over a disk file. In text mode (typeText, the default unless typeBinary is
// given) "\n" is written as "\r\n" and "\r\n" is read back as "\n", as the original
// platform's C runtime does; in binary mode bytes pass unchanged.
class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile();
  CStdioFile(LPCSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // Reads one line without its end ("\n" or "\r\n"); FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  // Reads up to nMax - 1 bytes of one line, keeping the "\n"; nullptr at the end.
  virtual LPSTR ReadString(LPSTR lpsz, UINT nMax);
  virtual void WriteString(LPCSTR lpsz);

  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 protected:
  bool FillReadAhead();
  void DropReadAhead();

  BOOL m_bText;
  std::string m_readAhead;  // bytes taken from the file but not yet given to the reader
  size_t m_readPos;
};

// Lists a folder: FindFile("dir\\*.tvx") then FindNextFile until it returns FALSE; each
// call before the last moves to the next entry (the usual do/while loop).
class CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind();
  ~CFileFind() override;

  // "*.*" when lpszName is nullptr. FALSE when nothing matches.
  virtual BOOL FindFile(LPCSTR lpszName = nullptr, DWORD dwUnused = 0);
  // Moves to the next match; returns FALSE when the current one is the last (it is still
  // valid to query after that call).
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFileURL() const;
  virtual CString GetRoot() const;
  BOOL GetLastWriteTime(CTime& refTime) const;
  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  BOOL GetCreationTime(CTime& refTime) const;
  BOOL GetLastAccessTime(CTime& refTime) const;

  BOOL IsDots() const;
  BOOL IsDirectory() const;
  BOOL IsReadOnly() const;
  BOOL IsHidden() const;
  BOOL IsNormal() const;
  BOOL IsArchived() const;
  BOOL IsSystem() const;
  BOOL IsTemporary() const;
  BOOL IsCompressed() const;
  virtual BOOL MatchesMask(DWORD dwMask) const;

 protected:
  struct Impl;
  Impl* m_pImpl;
};
