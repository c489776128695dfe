#include "model/shortstring.h"

#include <cstring>

#include "model/chunk.h"

void WriteShortString(const CString& str, CFile* pFile) {
  // The text ends at its first NUL (the reader could not bring back anything after it).
  const char* psz = (LPCSTR)str;
  int nLength = (int)strnlen(psz, (size_t)str.GetLength());
  // Cut at the last whole character that fits in 254 bytes: a lead byte of GBK always
  // takes its trail byte with it, so the stored text never ends in half a character.
  int nCut = 0;
  while (nCut < nLength) {
    int nStep = (IsDBCSLeadByte((BYTE)psz[nCut]) && nCut + 1 < nLength) ? 2 : 1;
    if (nCut + nStep > SHORT_STRING_MAX) break;
    nCut += nStep;
  }
  if (nCut == 0) {
    CChunkWriter::WriteU8(pFile, 0);
    return;
  }
  CChunkWriter::WriteU8(pFile, (BYTE)(nCut + 1));
  CChunkWriter::WriteBytes(pFile, psz, (UINT)nCut);
  CChunkWriter::WriteU8(pFile, 0);
}

void ReadShortString(CString& str, CFile* pFile) {
  BYTE n = CChunkReader::ReadU8(pFile);
  if (n == 0) {
    str.Empty();
    return;
  }
  char buf[256];
  CChunkReader::ReadBytes(pFile, buf, n);
  buf[n] = 0;  // the stored NUL is taken as given; an early or missing one is tolerated
  str = CString(buf, (int)strnlen(buf, (size_t)n - 1));
}
