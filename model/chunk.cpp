#include "model/chunk.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"

LONG g_nFileVersion = 0;
BYTE g_bUnknownContent = 0;

void ThrowChunkFileError(int nCause) { AfxThrowFileException(nCause, -1, nullptr); }

BOOL IsReadingNewerFile() { return (DWORD)g_nFileVersion > (DWORD)PROGRAM_VERSION; }

void ThrowUnknownTypeError() {
  ThrowChunkFileError(IsReadingNewerFile() ? FILE_ERROR_NEWER_VERSION : FILE_ERROR_DAMAGED);
}

// ---------------------------------------------------------------------------------------
// Payload bounds of the chunks that live readers have entered, innermost last. Reading
// runs on the UI thread only, but a thread-local stack keeps loaders on other threads
// (tests, tools) from seeing each other's bounds.

namespace {

struct PayloadBound {
  CFile* pFile;
  ULONGLONG nEnd;
  unsigned long long nSerial;  // names the entry for the reader that holds it
};

thread_local std::vector<PayloadBound> t_bounds;
thread_local unsigned long long t_nNextSerial = 0;

}  // namespace

// ---------------------------------------------------------------------------------------
// CChunkWriter

CChunkWriter::~CChunkWriter() {
  try {
    EndChunk();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

void CChunkWriter::BeginChunk(CFile* pFile, WORD nTag, DWORD nFixedLength) {
  EndChunk();
  WriteU16(pFile, nTag);
  ULONGLONG nPos = pFile->GetPosition();
  WriteU32(pFile, nFixedLength);
  if (nFixedLength == 0) {
    m_pFile = pFile;
    m_nLengthPos = nPos;  // always >= 2 (the tag precedes it), so 0 stays "nothing"
  }
}

void CChunkWriter::EndChunk() {
  if (m_nLengthPos == 0) return;
  CFile* pFile = m_pFile;
  ULONGLONG nLengthPos = m_nLengthPos;
  m_nLengthPos = 0;
  m_pFile = nullptr;
  ULONGLONG nEnd = pFile->GetPosition();
  ULONGLONG nLength = nEnd - nLengthPos - 4;
  // A payload that does not fit the 4-byte length field cannot be stored truthfully;
  // refusing it is better than writing a file that disagrees with itself.
  if (nEnd < nLengthPos + 4 || nLength > 0xFFFFFFFFull)
    AfxThrowFileException(CFileException::genericException, -1, nullptr);
  pFile->Seek((LONGLONG)nLengthPos, CFile::begin);
  WriteU32(pFile, (DWORD)nLength);
  pFile->Seek((LONGLONG)nEnd, CFile::begin);
}

void CChunkWriter::WriteEndTag(CFile* pFile) { WriteU16(pFile, 0); }

void CChunkWriter::WriteBytes(CFile* pFile, const void* pData, UINT nCount) {
  if (nCount) pFile->Write(pData, nCount);
}

void CChunkWriter::WriteU8(CFile* pFile, BYTE v) { pFile->Write(&v, 1); }

void CChunkWriter::WriteU16(CFile* pFile, WORD v) {
  BYTE b[2] = {(BYTE)v, (BYTE)(v >> 8)};
  pFile->Write(b, 2);
}

void CChunkWriter::WriteI16(CFile* pFile, SHORT v) { WriteU16(pFile, (WORD)v); }

void CChunkWriter::WriteU32(CFile* pFile, DWORD v) {
  BYTE b[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
  pFile->Write(b, 4);
}

void CChunkWriter::WriteI32(CFile* pFile, LONG v) { WriteU32(pFile, (DWORD)v); }

void CChunkWriter::WriteF32(CFile* pFile, float v) {
  DWORD bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  WriteU32(pFile, bits);
}

void CChunkWriter::WriteF64(CFile* pFile, double v) {
  ULONGLONG bits;
  static_assert(sizeof bits == sizeof v);
  std::memcpy(&bits, &v, sizeof bits);
  WriteU32(pFile, (DWORD)bits);
  WriteU32(pFile, (DWORD)(bits >> 32));
}

// ---------------------------------------------------------------------------------------
// CChunkReader

CChunkReader::~CChunkReader() { LeavePayload(); }

void CChunkReader::LeavePayload() {
  if (m_nBound == 0) return;
  // Leaving a payload also ends the lists nested in it on the same stream, even when their
  // readers stopped before the end tag: the outer list goes on whatever they consumed.
  for (size_t i = t_bounds.size(); i-- > 0;) {
    if (t_bounds[i].nSerial != m_nBound) continue;
    CFile* pFile = t_bounds[i].pFile;
    t_bounds.erase(t_bounds.begin() + (std::ptrdiff_t)i);
    for (size_t j = t_bounds.size(); j-- > i;)
      if (t_bounds[j].pFile == pFile) t_bounds.erase(t_bounds.begin() + (std::ptrdiff_t)j);
    break;
  }
  m_nBound = 0;
}

void CChunkReader::Reset() {
  LeavePayload();
  m_nNext = 0;
}

// The end of the innermost payload entered on pFile by a live reader, or of the stream.
static ULONGLONG EnclosingEnd(CFile* pFile) {
  ULONGLONG nEnd = pFile->GetLength();
  for (size_t i = t_bounds.size(); i-- > 0;) {
    const PayloadBound& bound = t_bounds[i];
    if (bound.pFile == pFile) {
      if (bound.nEnd < nEnd) nEnd = bound.nEnd;
      break;
    }
  }
  return nEnd;
}

BOOL CChunkReader::NextChunk(CFile* pFile, WORD& nTag, DWORD& nLength) {
  // The bound of the previous payload no longer applies: the next tag lies outside it.
  LeavePayload();

  // Every chunk and end tag must lie inside the stream and, for a nested list, inside the
  // payload that holds the list. Positions are computed in 64 bits so that a length near
  // 0xFFFFFFFF cannot wrap around and point back into the stream. The first chunk after
  // Reset is checked like any other.
  const ULONGLONG nLimit = EnclosingEnd(pFile);
  if (m_nNext == 0)
    m_nNext = pFile->GetPosition();
  else if (nLimit >= m_nNext)
    pFile->Seek((LONGLONG)m_nNext, CFile::begin);
  if (nLimit < m_nNext + 2) ThrowChunkFileError(FILE_ERROR_DAMAGED);

  BYTE b[4];
  if (pFile->Read(b, 2) != 2) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  nTag = (WORD)(b[0] | (b[1] << 8));
  if (nTag == 0) {
    m_nNext += 2;
    nLength = 0;
    return FALSE;
  }

  if (nLimit < m_nNext + 6) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  if (pFile->Read(b, 4) != 4) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  nLength = (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
  m_nNext += 6 + (ULONGLONG)nLength;
  if (nLimit < m_nNext) ThrowChunkFileError(FILE_ERROR_DAMAGED);

  // Raw reads of the caller now stay inside this payload.
  m_nBound = ++t_nNextSerial;
  t_bounds.push_back({pFile, m_nNext, m_nBound});
  return TRUE;
}

ULONGLONG CChunkReader::GetRemaining(CFile* pFile) {
  ULONGLONG nPos = pFile->GetPosition();
  ULONGLONG nEnd = EnclosingEnd(pFile);
  return nPos < nEnd ? nEnd - nPos : 0;
}

void CChunkReader::ReadBytes(CFile* pFile, void* pData, UINT nCount) {
  if (nCount == 0) return;
  if (GetRemaining(pFile) < nCount) ThrowChunkFileError(FILE_ERROR_DAMAGED);
  if (pFile->Read(pData, nCount) != nCount) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

BYTE CChunkReader::ReadU8(CFile* pFile) {
  BYTE v;
  ReadBytes(pFile, &v, 1);
  return v;
}

WORD CChunkReader::ReadU16(CFile* pFile) {
  BYTE b[2];
  ReadBytes(pFile, b, 2);
  return (WORD)(b[0] | (b[1] << 8));
}

SHORT CChunkReader::ReadI16(CFile* pFile) { return (SHORT)ReadU16(pFile); }

DWORD CChunkReader::ReadU32(CFile* pFile) {
  BYTE b[4];
  ReadBytes(pFile, b, 4);
  return (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
}

LONG CChunkReader::ReadI32(CFile* pFile) { return (LONG)ReadU32(pFile); }

float CChunkReader::ReadF32(CFile* pFile) {
  DWORD bits = ReadU32(pFile);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

double CChunkReader::ReadF64(CFile* pFile) {
  ULONGLONG lo = ReadU32(pFile);
  ULONGLONG hi = ReadU32(pFile);
  ULONGLONG bits = lo | (hi << 32);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
