/*
 * Moves binary values between a CFile and memory through one buffer, either storing or loading for
 * the archive's whole life. When loading, the bytes from m_lpBufCur to m_lpBufMax are still
 * unread; when storing, those before m_lpBufCur wait for Flush. Strings and counts carry length
 * prefixes that widen as needed. An object is written as its class followed by its own data, and a
 * repeated class or object shrinks to an index. Those indexes are not stored with the records but
 * counted on both sides, so loading must meet classes and objects in the order storing did.
 */
#include "platform/core/archive.h"

#include <bit>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/file.h"
#include "platform/core/gbk.h"

static_assert(std::endian::native == std::endian::little, "the archive format is little-endian");

namespace {
// Tags of the object records.
constexpr WORD wNullTag = 0;           // a null pointer
constexpr WORD wNewClassTag = 0xFFFF;  // a class record follows
// A known class with index 5 is written as 0x8005.
constexpr WORD wClassTag = 0x8000;     // OR'd into the index of a class seen before
constexpr DWORD dwBigClassTag = 0x80000000u;
// Also the first index too large for the short form, which keeps a short class tag from ever
// reaching 0xFFFF, the new class tag.
constexpr WORD wBigObjectTag = 0x7FFF;  // a 32-bit index follows
// Keeps indexes clear of the bit that dwBigClassTag uses.
constexpr DWORD nMaxMapCount = 0x3FFFFFFEu;
// Longest class name a class record may carry.
constexpr WORD kMaxClassNameLen = 63;
// Strings are read in chunks of this size, so that a damaged length prefix ends in an
// end-of-file error instead of a huge allocation.
constexpr UINT kStringChunk = 64 * 1024;
}  // namespace

// Objects and classes met so far. Storing maps each to its index; loading keeps the list by
// index, remembering which entries are classes so that an object reference can never be
// taken for a class or the other way round.
struct CArchive::ObjectTables {
  // A kDead entry keeps its place, so later indexes stay right while references to it fail.
  enum Kind { kObject, kClass, kDead };
  struct Loaded {
    void* p;
    Kind kind;
  };
  // Classes and objects share one numbering and are known by address. An object must therefore
  // stay alive until storing ends: another one created at its address would be written as a
  // reference to it.
  std::unordered_map<const void*, DWORD> storeMap;
  std::vector<Loaded> loadArray;
  // Stored schemas of versionable classes whose schema differs from the program's.
  std::unordered_map<const CRuntimeClass*, UINT> schemaMap;
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode) {
  if (pFile == nullptr) AfxThrowInvalidArgException();
  // The minimum holds for a caller's buffer too, which must therefore have at least 128 bytes. It
  // also leaves room for any single value, which WriteBytes and ReadBytesExact need.
  if (nBufSize < 128) nBufSize = 128;
  m_nBufSize = (UINT)nBufSize;
  m_bUserBuf = lpBuf != nullptr;
  m_lpBufStart = m_bUserBuf ? static_cast<BYTE*>(lpBuf) : new BYTE[m_nBufSize];
  m_strFileName = pFile->GetFilePath();
  if (IsLoading()) {
    // With no bytes available, the first read goes to FillBuffer.
    m_lpBufCur = m_lpBufMax = m_lpBufStart;  // nothing read yet
  } else {
    m_lpBufCur = m_lpBufStart;
    m_lpBufMax = m_lpBufStart + m_nBufSize;
  }
}

CArchive::~CArchive() {
  // An exception must not leave the destructor, so a failure of the last write is swallowed here.
  // A caller who needs to know about it calls Close first. With bNoFlushOnDelete, pending bytes
  // are dropped.
  if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
    try {
      Close();
    } catch (CException* e) {
      e->Delete();
    }
  }
  Abort();
  if (!m_bUserBuf) delete[] m_lpBufStart;
  delete m_pTables;
}

void CArchive::ThrowArchive(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

void CArchive::CheckFile() const {
  if (m_pFile == nullptr) ThrowArchive(CArchiveException::genericException);
}

BOOL CArchive::IsBufferEmpty() const {
  if (IsStoring()) return m_lpBufCur == m_lpBufStart;
  // When loading, an empty buffer is not enough: one more byte is tried, so TRUE means that the
  // file has ended or is detached.
  if (m_lpBufCur != m_lpBufMax) return FALSE;
  return m_pFile == nullptr || !FillBuffer(1);
}

UINT CArchive::GetObjectSchema() {
  UINT nResult = m_nObjectSchema;
  m_nObjectSchema = (UINT)-1;  // valid for one call per Serialize
  return nResult;
}

// ---- Buffer ------------------------------------------------------------------------------

bool CArchive::FillBuffer(UINT nBytes) const {
  // Makes nBytes available in one piece, or returns false at the end of the file with whatever was
  // found still in the buffer. nBytes must not exceed m_nBufSize.
  UINT nUnused = (UINT)(m_lpBufMax - m_lpBufCur);
  if (nUnused >= nBytes) return true;
  // Keep the unused bytes at the start of the buffer and read behind them.
  if (nUnused != 0 && m_lpBufCur != m_lpBufStart) memmove(m_lpBufStart, m_lpBufCur, nUnused);
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = m_lpBufStart + nUnused;
  // Loops because a read may return less than asked. Each read asks for all the free room: with 10
  // bytes unused in a buffer of 128 and 16 needed, it asks for 118.
  while ((UINT)(m_lpBufMax - m_lpBufStart) < nBytes) {
    UINT nRead = m_pFile->Read(m_lpBufMax, m_nBufSize - (UINT)(m_lpBufMax - m_lpBufStart));
    if (nRead == 0) break;
    m_lpBufMax += nRead;
  }
  return (UINT)(m_lpBufMax - m_lpBufCur) >= nBytes;
}

void CArchive::WriteBytes(const void* p, UINT n) {
  if (!IsStoring()) ThrowArchive(CArchiveException::readOnly);
  CheckFile();
  // The value is not split, so n must fit in the emptied buffer. Larger blocks go through Write.
  if ((UINT)(m_lpBufMax - m_lpBufCur) < n) Flush();
  memcpy(m_lpBufCur, p, n);
  m_lpBufCur += n;
}

void CArchive::ReadBytesExact(void* p, UINT n) {
  if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
  CheckFile();
  // All or nothing: on failure m_lpBufCur has not passed any bytes and p is untouched.
  if (!FillBuffer(n)) ThrowArchive(CArchiveException::endOfFile);
  memcpy(p, m_lpBufCur, n);
  m_lpBufCur += n;
}

// Returns the number of bytes read, which is less than nMax only when the file gives no more; a
// short read is not an error here, so callers compare the counts.
UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
  CheckFile();
  if (nMax == 0) return 0;
  BYTE* pOut = static_cast<BYTE*>(lpBuf);
  UINT nDone = 0;
  // First what the buffer already holds.
  UINT nTemp = min(nMax, (UINT)(m_lpBufMax - m_lpBufCur));
  memcpy(pOut, m_lpBufCur, nTemp);
  m_lpBufCur += nTemp;
  nDone += nTemp;
  while (nDone < nMax) {
    UINT nLeft = nMax - nDone;
    // The buffer is empty whenever this point is reached, so reading past it keeps the bytes in
    // order. With a buffer of 128 holding 20, a request for 300 copies 20 and reads 280 directly.
    if (nLeft >= m_nBufSize) {
      // Large blocks go straight from the file.
      UINT nRead = m_pFile->Read(pOut + nDone, nLeft);
      if (nRead == 0) break;
      nDone += nRead;
    } else {
      // A failed fill may still have brought in some bytes; these are copied before the loop ends.
      if (!FillBuffer(nLeft) && m_lpBufMax == m_lpBufCur) break;
      nTemp = min(nLeft, (UINT)(m_lpBufMax - m_lpBufCur));
      memcpy(pOut + nDone, m_lpBufCur, nTemp);
      m_lpBufCur += nTemp;
      nDone += nTemp;
      if (nTemp < nLeft) break;  // the file has no more
    }
  }
  return nDone;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (!IsStoring()) ThrowArchive(CArchiveException::readOnly);
  CheckFile();
  if (nMax == 0) return;
  const BYTE* pIn = static_cast<const BYTE*>(lpBuf);
  // Tops up the buffer first. With 100 of 128 bytes used, writing 60 copies 28, flushes 128 and
  // leaves 32 in the buffer.
  UINT nTemp = min(nMax, (UINT)(m_lpBufMax - m_lpBufCur));
  memcpy(m_lpBufCur, pIn, nTemp);
  m_lpBufCur += nTemp;
  pIn += nTemp;
  nMax -= nTemp;
  if (nMax == 0) return;
  // Must come before the direct write below, or the large block would overtake the buffered bytes.
  Flush();
  if (nMax >= m_nBufSize) {
    m_pFile->Write(pIn, nMax);
  } else {
    memcpy(m_lpBufCur, pIn, nMax);
    m_lpBufCur += nMax;
  }
}

void CArchive::Flush() {
  CheckFile();
  if (IsLoading()) {
    // Give the unused read-ahead back to the file.
    if (m_lpBufMax != m_lpBufCur) m_pFile->Seek(-(LONGLONG)(m_lpBufMax - m_lpBufCur), 1 /*current*/);
    // The next read starts afresh at the file position, which now matches what the caller has
    // consumed.
    m_lpBufCur = m_lpBufMax = m_lpBufStart;
  } else {
    if (m_lpBufCur != m_lpBufStart) {
      UINT n = (UINT)(m_lpBufCur - m_lpBufStart);
      m_lpBufCur = m_lpBufStart;  // emptied even when the write fails, so it is not repeated
      m_pFile->Write(m_lpBufStart, n);
    }
  }
}

// Detaches from the file without closing it. If Flush throws, m_pFile stays set and the destructor
// calls Close again, but the storing buffer is already emptied, so nothing is written twice.
void CArchive::Close() {
  CheckFile();
  Flush();
  m_pFile = nullptr;
}

// Drops pending bytes without writing them. Later transfers then throw in CheckFile.
void CArchive::Abort() {
  m_pFile = nullptr;
  m_lpBufCur = m_lpBufStart;
  m_lpBufMax = IsLoading() ? m_lpBufStart : m_lpBufStart + m_nBufSize;
}

// ---- Text lines ---------------------------------------------------------------------------

void CArchive::WriteString(LPCSTR lpsz) {
  // Writes neither a length nor a line end; the caller adds the newline that ReadString looks for.
  if (lpsz != nullptr) Write(lpsz, (UINT)strlen(lpsz));
}

BOOL CArchive::ReadString(CString& rString) {
  if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
  CheckFile();
  std::string line;
  bool bAny = false;
  // FALSE is returned only when the file ends before any byte. An empty line gives TRUE and an
  // empty string.
  while (FillBuffer(1)) {
    bAny = true;
    BYTE ch = *m_lpBufCur++;
    if (ch == '\n') break;
    if (ch == '\r') {
      // A lone carriage return ends the line as well. The fill matters when the newline lies just
      // past the buffered bytes.
      if (FillBuffer(1) && *m_lpBufCur == '\n') ++m_lpBufCur;
      break;
    }
    line += (char)ch;
  }
  rString = CString(line);
  return bAny ? TRUE : FALSE;
}

// The terminator may land at lpsz[nMax], so the caller's buffer needs nMax + 1 bytes. A longer
// line is cut there and its rest is left for the next call.
LPSTR CArchive::ReadString(LPSTR lpsz, UINT nMax) {
  if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
  CheckFile();
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  UINT nRead = 0;
  bool bAny = false;
  while (nRead < nMax && FillBuffer(1)) {
    bAny = true;
    BYTE ch = *m_lpBufCur++;
    if (ch == '\n') break;
    if (ch == '\r') {
      if (FillBuffer(1) && *m_lpBufCur == '\n') ++m_lpBufCur;
      break;
    }
    lpsz[nRead++] = (char)ch;
  }
  lpsz[nRead] = '\0';
  if (!bAny && nMax != 0) return nullptr;
  return lpsz;
}

// ---- Counts and compound values -------------------------------------------------------------

void CArchive::WriteCount(DWORD_PTR dwCount) {
  // 0xFFFF is the escape for the long form: 65534 takes two bytes, 65535 takes six.
  if (dwCount < 0xFFFF) {
    *this << (WORD)dwCount;
  } else {
    *this << (WORD)0xFFFF;
    *this << (DWORD)dwCount;
  }
}

DWORD_PTR CArchive::ReadCount() {
  WORD wCount;
  *this >> wCount;
  if (wCount != 0xFFFF) return wCount;
  DWORD dwCount;
  *this >> dwCount;
  return dwCount;
}

CArchive& CArchive::operator>>(bool& b) {
  BYTE by;
  ReadValue(by);
  b = by != 0;
  return *this;
}

CArchive& CArchive::operator>>(long& l) {
  // The file holds 64 bits whatever the width of long, and the value is narrowed after reading.
  LONGLONG v;
  ReadValue(v);
  l = (long)v;
  return *this;
}
CArchive& CArchive::operator>>(unsigned long& u) {
  ULONGLONG v;
  ReadValue(v);
  u = (unsigned long)v;
  return *this;
}
CArchive& CArchive::operator>>(long long& ll) {
  LONGLONG v;
  ReadValue(v);
  ll = v;
  return *this;
}
CArchive& CArchive::operator>>(unsigned long long& ull) {
  ULONGLONG v;
  ReadValue(v);
  ull = v;
  return *this;
}

// Goes out as a CString with a length prefix, unlike WriteString, so it is read back with the
// CString operator.
CArchive& CArchive::operator<<(LPCSTR lpsz) { return ::operator<<(*this, CString(lpsz)); }

CArchive& CArchive::operator<<(const SIZE& size) { return *this << (LONG)size.cx << (LONG)size.cy; }
CArchive& CArchive::operator<<(const POINT& point) { return *this << (LONG)point.x << (LONG)point.y; }
CArchive& CArchive::operator<<(const RECT& rect) {
  return *this << (LONG)rect.left << (LONG)rect.top << (LONG)rect.right << (LONG)rect.bottom;
}
CArchive& CArchive::operator>>(SIZE& size) { return *this >> size.cx >> size.cy; }
CArchive& CArchive::operator>>(POINT& point) { return *this >> point.x >> point.y; }
CArchive& CArchive::operator>>(RECT& rect) { return *this >> rect.left >> rect.top >> rect.right >> rect.bottom; }

// ---- Strings -------------------------------------------------------------------------------

CArchive& operator<<(CArchive& ar, const CString& string) {
  size_t nLen = (size_t)string.GetLength();
  // A length of 254 takes one byte, 300 takes 0xFF and a WORD, and 70000 takes 0xFF, 0xFFFF and a
  // DWORD. Length 0xFFFE also uses the longest form, because as a WORD it is the Unicode marker.
  if (nLen < 255) {
    ar << (BYTE)nLen;
  } else if (nLen < 0xFFFE) {
    ar << (BYTE)0xFF;
    ar << (WORD)nLen;
  } else {
    ar << (BYTE)0xFF;
    ar << (WORD)0xFFFF;
    ar << (DWORD)nLen;
  }
  ar.Write(string.GetString(), (UINT)nLen);
  return ar;
}

namespace {
// The length prefix of a string; *pbUnicode is set when the Unicode marker was met.
DWORD ReadStringLength(CArchive& ar, bool* pbUnicode) {
  *pbUnicode = false;
  // After the marker the prefix starts over from its one-byte form: 0xFF, 0xFFFE, 5 means five
  // UTF-16 units.
  for (int nMarkers = 0;; ++nMarkers) {
    BYTE bLen;
    ar >> bLen;
    if (bLen < 0xFF) return bLen;
    WORD wLen;
    ar >> wLen;
    if (wLen == 0xFFFE) {
      // The Unicode marker; the real length follows. It may appear only once.
      if (nMarkers > 0) AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
      *pbUnicode = true;
      continue;
    }
    if (wLen != 0xFFFF) return wLen;
    DWORD dwLen;
    ar >> dwLen;
    return dwLen;
  }
}

// Reads nBytes into out, chunk by chunk; a short read raises endOfFile.
void ReadStringBytes(CArchive& ar, std::string& out, ULONGLONG nBytes) {
  out.clear();
  while (nBytes > 0) {
    // Compared in 64 bits, since a UTF-16 byte count can be twice the largest DWORD.
    UINT nChunk = (UINT)min(nBytes, (ULONGLONG)kStringChunk);
    size_t nOld = out.size();
    out.resize(nOld + nChunk);
    if (ar.Read(&out[nOld], nChunk) != nChunk)
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    nBytes -= nChunk;
  }
}
}  // namespace

CArchive& operator>>(CArchive& ar, CString& string) {
  bool bUnicode;
  DWORD nLen = ReadStringLength(ar, &bUnicode);
  std::string bytes;
  if (!bUnicode) {
    ReadStringBytes(ar, bytes, nLen);
    string = CString(bytes);
    return ar;
  }
  // UTF-16 little-endian text, nLen characters.
  ReadStringBytes(ar, bytes, (ULONGLONG)nLen * 2);
  // Allocated only after the bytes have arrived, so a damaged length has already failed.
  std::u16string text(nLen, u'\0');
  // Joins the low and the high byte of each unit. The BYTE casts keep values above 0x7F from being
  // sign-extended into the other half.
  for (DWORD i = 0; i < nLen; ++i)
    text[i] = (char16_t)((BYTE)bytes[2 * i] | ((BYTE)bytes[2 * i + 1] << 8));
  string = CString(Utf16ToGbk(text));
  return ar;
}

// ---- Object records -----------------------------------------------------------------------

void CArchive::CheckCount() {
  if (m_nMapCount >= nMaxMapCount) ThrowArchive(CArchiveException::badIndex);
}

// With null this only creates the tables and reserves index 0, which is why the other methods call
// it first. With an object it assigns an index without writing anything, so the loading side must
// make the matching call at the same point.
void CArchive::MapObject(const CObject* pOb) {
  if (m_pTables == nullptr) {
    m_pTables = new ObjectTables;
    // Index 0 is the null reference.
    if (IsStoring())
      m_pTables->storeMap[nullptr] = wNullTag;
    else
      m_pTables->loadArray.push_back({nullptr, ObjectTables::kObject});
    m_nMapCount = 1;
  }
  if (pOb == nullptr) return;
  CheckCount();
  if (IsStoring()) {
    m_pTables->storeMap[pOb] = m_nMapCount++;
  } else {
    m_pTables->loadArray.push_back({const_cast<CObject*>(pOb), ObjectTables::kObject});
    m_nMapCount++;
  }
}

// Makes references to the objects from nFirst up to, but not including, nEnd fail. Classes in that
// span stay, since later records may still name them by index.
void CArchive::ForgetLoadedObjects(DWORD nFirst, DWORD nEnd) {
  if (!IsLoading() || m_pTables == nullptr) return;
  std::vector<ObjectTables::Loaded>& loaded = m_pTables->loadArray;
  for (size_t i = nFirst; i < nEnd && i < loaded.size(); i++)
    if (loaded[i].kind == ObjectTables::kObject) loaded[i] = {nullptr, ObjectTables::kDead};
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (pClassRef == nullptr) AfxThrowInvalidArgException();
  if (!IsStoring()) ThrowArchive(CArchiveException::readOnly);
  if (pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();  // not serialisable
  MapObject(nullptr);
  auto it = m_pTables->storeMap.find(pClassRef);
  if (it != m_pTables->storeMap.end()) {
    DWORD nClassIndex = it->second;
    // Index 3 is written as 0x8003; index 40000 as 0x7FFF followed by 0x80009C40.
    if (nClassIndex < wBigObjectTag) {
      *this << (WORD)(wClassTag | nClassIndex);
    } else {
      *this << wBigObjectTag;
      *this << (DWORD)(dwBigClassTag | nClassIndex);
    }
    return;
  }
  *this << wNewClassTag;
  pClassRef->Store(*this);
  CheckCount();
  // The class takes its index after its record is written, as ReadClass does after loading it.
  m_pTables->storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
  if (!IsStoring()) ThrowArchive(CArchiveException::readOnly);
  MapObject(nullptr);
  if (pOb == nullptr) {
    *this << wNullTag;
    return;
  }
  auto it = m_pTables->storeMap.find(pOb);
  if (it != m_pTables->storeMap.end()) {
    DWORD nObIndex = it->second;
    if (nObIndex < wBigObjectTag) {
      *this << (WORD)nObIndex;
    } else {
      *this << wBigObjectTag;
      *this << nObIndex;
    }
    return;
  }
  // The class is numbered before its object. In a new archive the first object has class 1 and
  // index 2; a second one of that class is written with tag 0x8001 and gets index 3.
  WriteClass(pOb->GetRuntimeClass());
  CheckCount();
  // Registered before Serialize, so an object that leads back to itself is written as an index and
  // does not recurse forever.
  m_pTables->storeMap[pOb] = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class, or null when the tag refers to an object, whose index then goes to *pObTag. A
// caller that passes no pObTag accepts only classes.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
  if (pClassRefRequested != nullptr && pClassRefRequested->m_wSchema == 0xFFFF)
    AfxThrowNotSupportedException();
  MapObject(nullptr);

  WORD wTag;
  DWORD obTag;
  *this >> wTag;
  // Brings both tag sizes to one form with the class mark in the top bit: 0x8003 becomes
  // 0x80000003 and 5 stays 5. The new class tag gets that bit too, so it passes the test below.
  if (wTag == wBigObjectTag)
    *this >> obTag;
  else
    obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

  if (!(obTag & dwBigClassTag)) {
    // An object reference, not a class.
    if (pObTag == nullptr) ThrowArchive(CArchiveException::badIndex);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef;
  UINT nSchema;
  if (wTag == wNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    // Unknown classes and classes that are not serialisable cannot be loaded.
    if (pClassRef == nullptr || pClassRef->m_wSchema == 0xFFFF) ThrowArchive(CArchiveException::badClass);
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
      if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA)) ThrowArchive(CArchiveException::badSchema);
      m_pTables->schemaMap[pClassRef] = nSchema;  // answered by GetObjectSchema
    }
    CheckCount();
    m_pTables->loadArray.push_back({pClassRef, ObjectTables::kClass});
    m_nMapCount++;
  } else {
    DWORD nClassIndex = obTag & ~dwBigClassTag;
    // Index 0 is the null reference, and an index that belongs to an object must not be cast to a
    // class.
    if (nClassIndex == 0 || nClassIndex >= m_pTables->loadArray.size() ||
        m_pTables->loadArray[nClassIndex].kind != ObjectTables::kClass)
      ThrowArchive(CArchiveException::badIndex);
    pClassRef = static_cast<CRuntimeClass*>(m_pTables->loadArray[nClassIndex].p);
    auto it = m_pTables->schemaMap.find(pClassRef);
    // Objects that reuse a class get the schema of its first record, or the program's own when the
    // two agreed.
    nSchema = it != m_pTables->schemaMap.end() ? it->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
  }

  if (pClassRefRequested != nullptr && !pClassRef->IsDerivedFrom(pClassRefRequested))
    ThrowArchive(CArchiveException::badClass);

  // ReadObject takes the schema through the pointer, so that it can save the enclosing object's
  // value before replacing it.
  if (pSchema != nullptr)
    *pSchema = nSchema;
  else
    m_nObjectSchema = nSchema;
  if (pObTag != nullptr) *pObTag = obTag;
  return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring())
    WriteClass(pClassRef);
  else
    ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema;
  DWORD obTag;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

  if (pClassRef == nullptr) {
    // A reference to an object read before (or the null reference 0).
    if (obTag >= m_pTables->loadArray.size() || m_pTables->loadArray[obTag].kind != ObjectTables::kObject)
      ThrowArchive(CArchiveException::badIndex);
    // Tag 0 finds the null entry that MapObject put first, so a null pointer comes back by this
    // same path.
    CObject* pOb = static_cast<CObject*>(m_pTables->loadArray[obTag].p);
    if (pOb != nullptr && pClassRefRequested != nullptr && !pOb->IsKindOf(pClassRefRequested))
      ThrowArchive(CArchiveException::badClass);
    return pOb;
  }

  if (pClassRef->m_pfnCreateObject == nullptr) ThrowArchive(CArchiveException::badClass);
  CObject* pOb = pClassRef->CreateObject();
  if (pOb == nullptr) AfxThrowMemoryException();

  // Registered before it reads itself, so that its parts can refer back to it.
  CheckCount();
  // Everything from this index on was read by this object, which is what the error path below has
  // to mark.
  size_t nIndex = m_pTables->loadArray.size();
  m_pTables->loadArray.push_back({pOb, ObjectTables::kObject});
  m_nMapCount++;

  // Serialize may read nested objects, each with its own schema, so the enclosing object's value
  // is put back afterwards, also on failure.
  UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The object is nobody's yet: free it. References to it, and to the objects it read
    // (which it may own), fail from now on.
    for (size_t i = nIndex; i < m_pTables->loadArray.size(); i++)
      if (m_pTables->loadArray[i].kind == ObjectTables::kObject) m_pTables->loadArray[i] = {nullptr, ObjectTables::kDead};
    m_nObjectSchema = nSchemaSave;
    delete pOb;
    throw;
  }
  m_nObjectSchema = nSchemaSave;
  return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  // No class is requested, so any serialisable class is accepted and the caller must check the
  // type.
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}

// ---- Class records --------------------------------------------------------------------------

void CRuntimeClass::Store(CArchive& ar) const {
  // The name goes out with its length and without a terminator; Load adds one.
  WORD nLen = (WORD)strlen(m_lpszClassName);
  ar << (WORD)m_wSchema << nLen;
  ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema, nLen;
  ar >> wSchema >> nLen;
  if (pwSchemaNum != nullptr) *pwSchemaNum = wSchema;
  char szClassName[kMaxClassNameLen + 1];
  // A name that is too long or cut short gives null, like an unknown one, and ReadClass turns that
  // into badClass.
  if (nLen > kMaxClassNameLen || ar.Read(szClassName, nLen) != nLen) return nullptr;
  // With a zero byte inside, the lookup would see only the part before it and could match another
  // class.
  if (memchr(szClassName, '\0', nLen) != nullptr) return nullptr;
  szClassName[nLen] = '\0';
  return FromName(szClassName);
}
