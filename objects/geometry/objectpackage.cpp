/*
 * Finds a named entry in a package file and reads its bytes into memory. LoadProgramPackageEntry
 * builds the path and calls OpenPackageEntry, which checks the header, walks the directory and
 * leaves the file positioned at the entry, so the read that follows needs no seek. Sizes and
 * offsets from the file are checked against its real length before they are used. A length of 0
 * stands for failure throughout, so an empty entry counts as unreadable.
 */
#include "objects/geometry/objectpackage.h"

#include <cstring>
#include <new>

#include "model/drawcontext.h"
#include "platform/core/cstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"

namespace {

BYTE FoldAsciiLetter(BYTE c) { return c >= 'a' && c <= 'z' ? BYTE(c - 'a' + 'A') : c; }

// Builds the value byte by byte, so neither the buffer's alignment nor the processor's byte order
// matters: 12 00 00 00 in hex gives 18.
DWORD PackageU32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// Reads exactly n bytes at the file's position; false when the file ends first.
bool ReadPackageBytes(CFile& file, void* pBuffer, UINT n) {
  // One Read may deliver fewer bytes than asked, so the loop continues from nDone until n are in
  // or a read returns 0.
  UINT nDone = 0;
  while (nDone < n) {
    const UINT nRead = file.Read(static_cast<BYTE*>(pBuffer) + nDone, n - nDone);
    if (nRead == 0) return false;
    nDone += nRead;
  }
  return true;
}

void ShowPackageError(LPCSTR pszFormat, LPCSTR pszPath) {
  CString str;
  str.Format(pszFormat, (LPCSTR)AfxDisplayPath(pszPath));
  AfxMessageBox(str, MB_OK);
}

}  // namespace

// Walks both names in step, one character at a time, so that a trail byte is never folded. A trail
// byte of 0x61 against 0x41 is a mismatch, although the same values as single letters would match.
// A null name equals nothing.
bool SamePackageEntryName(LPCSTR pszA, LPCSTR pszB) {
  if (pszA == nullptr || pszB == nullptr) return false;
  const BYTE* a = reinterpret_cast<const BYTE*>(pszA);
  const BYTE* b = reinterpret_cast<const BYTE*>(pszB);
  for (;;) {
    if (*a != *b && FoldAsciiLetter(*a) != FoldAsciiLetter(*b)) return false;
    if (*a == 0) return true;
    if (IsDBCSLeadByte(*a)) {
      // Both hold the same lead byte: the trail bytes must be the same byte.
      ++a;
      ++b;
      if (*a != *b) return false;
      // A lead byte directly before the NUL ends both names; stepping on would read past them.
      if (*a == 0) return true;
    }
    ++a;
    ++b;
  }
}

DWORD OpenPackageEntry(CFile& file, LPCSTR pszPath, LPCSTR pszEntry) {
  if (pszPath == nullptr || pszEntry == nullptr) return 0;
  CFileException error;
  if (!file.Open(pszPath, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone, &error)) {
    ShowPackageError("系统文件%s无法打开!", pszPath);
    return 0;
  }
  try {
    const ULONGLONG nFileLength = file.GetLength();
    BYTE header[OBJECT_PACKAGE_HEADER_SIZE];
    if (!ReadPackageBytes(file, header, OBJECT_PACKAGE_MAGIC_SIZE) ||
        CString(reinterpret_cast<const char*>(header), OBJECT_PACKAGE_MAGIC_SIZE).CompareNoCase(OBJECT_PACKAGE_MAGIC) !=
            0) {
      ShowPackageError("系统文件%s已损坏!", pszPath);
      return 0;
    }
    if (!ReadPackageBytes(file, header + OBJECT_PACKAGE_MAGIC_SIZE, 4) ||
        PackageU32(header + OBJECT_PACKAGE_MAGIC_SIZE) != OBJECT_PACKAGE_VERSION) {
      ShowPackageError("系统文件%s版本不正确!", pszPath);
      return 0;
    }
    // Completes the 18-byte header: magic 6, version 4, then count and total size of 4 each.
    if (!ReadPackageBytes(file, header + 10, 8)) return 0;
    const LONG nCount = (LONG)PackageU32(header + 10);
    const DWORD nTotalSize = PackageU32(header + 14);
    for (LONG i = 0; i < nCount; ++i) {
      // Computed in 64 bits so that a huge count cannot wrap the position. Record 2 starts at 18 +
      // 50 * 2 = 118. A negative count never enters the loop.
      const ULONGLONG nRecord = OBJECT_PACKAGE_HEADER_SIZE + ULONGLONG(OBJECT_PACKAGE_RECORD_SIZE) * ULONGLONG(i);
      // The directory ends with the file: a record the file does not hold whole is none.
      if (nRecord + OBJECT_PACKAGE_RECORD_SIZE > nFileLength) return 0;
      BYTE record[OBJECT_PACKAGE_RECORD_SIZE];
      file.Seek((LONGLONG)nRecord, CFile::begin);
      if (!ReadPackageBytes(file, record, OBJECT_PACKAGE_RECORD_SIZE)) return 0;
      // A name without its NUL inside the 42 bytes matches nothing.
      if (std::memchr(record, 0, OBJECT_PACKAGE_NAME_SIZE) == nullptr) continue;
      if (!SamePackageEntryName(reinterpret_cast<const char*>(record), pszEntry)) continue;
      const DWORD nOffset = PackageU32(record + OBJECT_PACKAGE_NAME_SIZE);
      const DWORD nLength = PackageU32(record + OBJECT_PACKAGE_NAME_SIZE + 4);
      // The signed comparison also refuses offsets from 0x80000000 up, which turn negative.
      if ((LONG)nOffset < (LONG)OBJECT_PACKAGE_HEADER_SIZE || nOffset > nTotalSize) return 0;
      // The entry's bytes lie inside the file, so that nobody allocates more than it holds.
      if (ULONGLONG(nOffset) + nLength > nFileLength) return 0;
      file.Seek(nOffset, CFile::begin);
      return nLength;
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}

BYTE* LoadProgramPackageEntry(LPCSTR pszFileName, LPCSTR pszEntry, DWORD& nLength) {
  nLength = 0;
  CFile file;
  const CString strPath = CString(GetProgramDirectory()) + (pszFileName != nullptr ? pszFileName : "");
  const DWORD nEntry = OpenPackageEntry(file, strPath, pszEntry);
  // The nothrow form turns a failed allocation into null, which takes the same path as a missing
  // entry.
  BYTE* pData = nEntry > 0 ? new (std::nothrow) BYTE[nEntry] : nullptr;
  bool bRead = false;
  try {
    bRead = pData != nullptr && ReadPackageBytes(file, pData, nEntry);
  } catch (CException* e) {
    e->Delete();
  }
  // Runs on success and failure alike, since OpenPackageEntry may return 0 with the file still
  // open.
  file.Abort();
  if (!bRead) {
    delete[] pData;
    return nullptr;
  }
  // Set only after a complete read, so a non-zero length goes with a valid block.
  nLength = nEntry;
  return pData;
}
