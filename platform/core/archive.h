// CArchive: the class library's binary archive over a CFile, read or written through a
// buffer. Numbers are stored little-endian with the widths of the original 32-bit platform
// (int, LONG, DWORD and UINT are 4 bytes; LONGLONG 8; BYTE, char and bool 1; WORD and
// short 2). Strings carry a 1-, 3- or 7-byte length prefix; objects are stored with their
// class record the first time a class occurs and as back references afterwards, so that a
// graph of objects is read back with the same sharing.
//
// Damaged input never crashes the reader: a short read raises CArchiveException::endOfFile,
// a reference to an index that was not read yet raises badIndex, an unknown or unrelated
// class badClass and a schema mismatch badSchema.
#pragma once

#include <type_traits>

#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile;
class CDocument;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  // nBufSize below 128 is raised to 128. lpBuf, when given, must hold nBufSize bytes and
  // outlive the archive; otherwise the archive allocates its own buffer.
  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Closes the archive (flushing a storing one) unless bNoFlushOnDelete was given or Close
  // or Abort was called. A write error at this point is dropped: call Close to see it.
  ~CArchive();

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  // Loading: TRUE when no unread byte is left, neither in the buffer nor in the file.
  // Storing: TRUE when nothing is waiting in the buffer.
  BOOL IsBufferEmpty() const;
  CFile* GetFile() const { return m_pFile; }
  // Loading: how many classes and objects the archive has registered so far. It grows when
  // ReadObject creates an object, and stays when ReadObject answers with an object read before
  // (which belongs to whoever read it first).
  DWORD GetLoadedCount() const { return m_nMapCount; }

  // The schema of the object being loaded, as stored in the archive. It can be asked once
  // per Serialize call; later calls answer (UINT)-1.
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Raw bytes. Read answers how many bytes it could read (fewer only at the end of data).
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  // Storing: writes the buffer to the file. Loading: gives unread buffered bytes back to
  // the file (seeks it back), so that the file position is just after the last byte used.
  void Flush();
  // Flushes and detaches from the file; the file itself stays open.
  void Close();
  // Detaches from the file without flushing (buffered bytes of a storing archive are lost).
  void Abort();

  // Text lines. WriteString writes the bytes as they are (add "\n" yourself).
  // ReadString reads up to the end of the line ("\n", "\r\n" or a lone "\r"), which is not
  // kept; it answers FALSE (NULL) only when no byte at all was left.
  void WriteString(LPCSTR lpsz);
  BOOL ReadString(CString& rString);
  // Reads at most nMax bytes of one line into lpsz (which holds nMax + 1 bytes) and
  // terminates it; the rest of a longer line is left for the next call.
  LPSTR ReadString(LPSTR lpsz, UINT nMax);

  // Element counts of the collections: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
  void WriteCount(DWORD_PTR dwCount);
  DWORD_PTR ReadCount();

  // Object records. WriteObject(NULL) stores a null reference. ReadObject creates the
  // object through its class record, checks that it is derived from pClassRefRequested
  // (when given) and lets it read itself. Loading an object of a class that has no create
  // function, or is not serialisable, raises badClass.
  CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
  void WriteObject(const CObject* pOb);
  // Class records on their own. ReadClass answers NULL with *pObTag set when the record is
  // an object reference instead (badIndex when pObTag is NULL); the schema goes to
  // *pSchema, or to the archive's object schema when pSchema is NULL.
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void WriteClass(const CRuntimeClass* pClassRef);
  void SerializeClass(const CRuntimeClass* pClassRef);
  // Registers an object that is stored by other means, so that later references to it are
  // written (or resolved) as back references. MapObject(NULL) only prepares the tables.
  void MapObject(const CObject* pOb);
  // Loading: the objects registered at [nFirst, nEnd) (GetLoadedCount before and after they
  // were read) are about to be deleted by their reader; later references to any of them raise
  // badIndex instead of reaching freed memory.
  void ForgetLoadedObjects(DWORD nFirst, DWORD nEnd);

  // ---- Insertion ------------------------------------------------------------------------
  CArchive& operator<<(BYTE by) { return WriteValue(by); }
  CArchive& operator<<(char ch) { return WriteValue(ch); }
  CArchive& operator<<(signed char ch) { return WriteValue(ch); }
  CArchive& operator<<(bool b) { return WriteValue((BYTE)(b ? 1 : 0)); }
  CArchive& operator<<(WORD w) { return WriteValue(w); }
  CArchive& operator<<(short s) { return WriteValue(s); }
  CArchive& operator<<(WCHAR ch) { return WriteValue(ch); }
  CArchive& operator<<(int i) { return WriteValue(i); }
  CArchive& operator<<(unsigned int u) { return WriteValue(u); }
  CArchive& operator<<(long l) { return WriteValue((LONGLONG)l); }  // 64-bit on this host
  CArchive& operator<<(unsigned long u) { return WriteValue((ULONGLONG)u); }
  CArchive& operator<<(long long ll) { return WriteValue((LONGLONG)ll); }
  CArchive& operator<<(unsigned long long ull) { return WriteValue((ULONGLONG)ull); }
  CArchive& operator<<(float f) { return WriteValue(f); }
  CArchive& operator<<(double d) { return WriteValue(d); }
  // A C string is stored like a CString (not as a pointer turned into a bool).
  CArchive& operator<<(LPCSTR lpsz);
  CArchive& operator<<(const SIZE& size);
  CArchive& operator<<(const POINT& point);
  CArchive& operator<<(const RECT& rect);
  // Pointers to anything but objects and C strings cannot be stored.
  template <class T>
    requires(!std::is_base_of_v<CObject, std::remove_cv_t<T>> && !std::is_same_v<std::remove_cv_t<T>, char>)
  CArchive& operator<<(T*) = delete;

  // ---- Extraction (raise endOfFile when the data ends early) ---------------------------
  CArchive& operator>>(BYTE& by) { return ReadValue(by); }
  CArchive& operator>>(char& ch) { return ReadValue(ch); }
  CArchive& operator>>(signed char& ch) { return ReadValue(ch); }
  CArchive& operator>>(bool& b);
  CArchive& operator>>(WORD& w) { return ReadValue(w); }
  CArchive& operator>>(short& s) { return ReadValue(s); }
  CArchive& operator>>(WCHAR& ch) { return ReadValue(ch); }
  CArchive& operator>>(int& i) { return ReadValue(i); }
  CArchive& operator>>(unsigned int& u) { return ReadValue(u); }
  CArchive& operator>>(long& l);
  CArchive& operator>>(unsigned long& u);
  CArchive& operator>>(long long& ll);
  CArchive& operator>>(unsigned long long& ull);
  CArchive& operator>>(float& f) { return ReadValue(f); }
  CArchive& operator>>(double& d) { return ReadValue(d); }
  CArchive& operator>>(SIZE& size);
  CArchive& operator>>(POINT& point);
  CArchive& operator>>(RECT& rect);

  // The document being saved or loaded (set by the document code; not used here).
  CDocument* m_pDocument = nullptr;
  // Name reported with archive exceptions (the file's path).
  CString m_strFileName;

 private:
  struct ObjectTables;

  template <class T>
  CArchive& WriteValue(T v) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBytes(&v, (UINT)sizeof(T));
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    ReadBytesExact(&v, (UINT)sizeof(T));
    return *this;
  }
  // Small fixed-size values through the buffer (the host is little-endian, as the format).
  void WriteBytes(const void* p, UINT n);
  void ReadBytesExact(void* p, UINT n);
  // Loading: makes at least nBytes unread bytes available in the buffer if the file has
  // them; answers whether it could.
  bool FillBuffer(UINT nBytes) const;
  void CheckFile() const;
  void CheckCount();
  [[noreturn]] void ThrowArchive(int cause) const;

  CFile* m_pFile;
  UINT m_nMode;
  UINT m_nBufSize;
  BOOL m_bUserBuf;
  BYTE* m_lpBufStart;
  // Loading: [m_lpBufCur, m_lpBufMax) are read but unused bytes. Storing: [start, cur)
  // wait to be written, m_lpBufMax is the buffer end.
  mutable BYTE* m_lpBufCur;
  mutable BYTE* m_lpBufMax;
  UINT m_nObjectSchema = (UINT)-1;
  DWORD m_nMapCount = 0;
  ObjectTables* m_pTables = nullptr;
};

// Strings: a length prefix (1 byte below 255; else 0xFF and 16 bits below 0xFFFE; else
// 0xFF, 0xFFFF and 32 bits) followed by the GBK bytes. A Unicode string (prefix 0xFF 0xFFFE,
// then a length in characters and UTF-16 text) is converted to GBK when read.
CArchive& operator<<(CArchive& ar, const CString& string);
CArchive& operator>>(CArchive& ar, CString& string);

// Objects through their class records (see WriteObject/ReadObject).
CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
