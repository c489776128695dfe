// The exception classes of the class library. They are thrown as pointers created with
// new (`throw new CFileException(...)`, or through the AfxThrow... helpers) and caught as
// `catch (CException* e) { ...; e->Delete(); }`.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  // Frees the exception if it was created on the heap by a throw helper.
  void Delete();
  // Writes the message (truncated to nMaxError - 1 bytes); FALSE when there is none.
  virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
  // Shows the message in the application's message box; returns the box's answer.
  virtual int ReportError(UINT nType = 0x30 /*MB_ICONEXCLAMATION*/, UINT nMessageID = 0) const;
  CString GetErrorMessage() const;

  BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
 public:
  explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
};

class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
};

class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };
  explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
  using CException::GetErrorMessage;

  // Maps a Win32 error code (GetLastError) or a C errno value to a cause.
  static int OsErrorToException(LONG lOsError);
  static int ErrnoToException(int nErrno);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCSTR lpszFileName = nullptr);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCSTR lpszFileName = nullptr);

  int m_cause;  // one of the causes above, or a value of the caller's own (1000, 1001 ...)
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema, bufferFull };
  explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_strFileName(lpszArchiveName) {}
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
  using CException::GetErrorMessage;

  int m_cause;
  CString m_strFileName;
};

// An error carried as an HRESULT (OLE and COM calls).
class COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  COleException() = default;
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
  using CException::GetErrorMessage;
  static LONG Process(const CException* pAnyException);
  HRESULT m_sc = E_FAIL;
};

// The COM error exception raised by failed variant and date conversions.
class CComErrorException : public CException {
  DECLARE_DYNAMIC(CComErrorException)
 public:
  explicit CComErrorException(HRESULT hr) : m_hr(hr) {}
  HRESULT Error() const { return m_hr; }
  BOOL GetErrorMessage(LPSTR, UINT, PUINT = nullptr) const override;
  using CException::GetErrorMessage;
  HRESULT m_hr;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = nullptr);
[[noreturn]] void AfxThrowOleException(HRESULT sc);
[[noreturn]] void AfxThrowComErrorException(HRESULT hr);

// Old-style exception macros, as some code is written with them.
#define TRY try
#define CATCH(class_name, e) catch (class_name * e)
#define AND_CATCH(class_name, e) catch (class_name * e)
#define END_CATCH
#define CATCH_ALL(e) catch (CException * e)
#define AND_CATCH_ALL(e) catch (CException * e)
#define END_CATCH_ALL
#define THROW(e) throw e
#define THROW_LAST() throw
