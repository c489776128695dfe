/*
 * Looks up and stores fixed-size stroke records by character. The two bytes of the character give
 * a record index, the index gives a file offset, and the pack and unpack functions translate
 * between words and codes. No path or handle is kept between calls, so each call chooses its file
 * afresh. A write can therefore create the user's copy and redirect all later reads and writes to
 * it.
 */
#include "objects/formula/strokefile.h"

#include "model/drawcontext.h"
#include "platform/controls/shell.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/winfile.h"

int CharToStrokeIndex(const CString& strChar) {
  // The casts prevent sign extension of bytes above 0x7F. Bytes B1 A3 give 1 * 94 + 2 = 96. A lead
  // byte below 0xB0 wraps to a high row: 0xA1 gives row 241, beyond STROKE_RECORD_COUNT.
  const BYTE b1 = (BYTE)strChar.GetAt(0), b2 = (BYTE)strChar.GetAt(1);
  return (BYTE)(b1 - 0xB0) * 94 + (BYTE)(b2 - 0xA1);
}

CString StrokeIndexToChar(int nIndex) {
  const char sz[3] = {(char)(BYTE)(nIndex / 94 + 0xB0), (char)(BYTE)(nIndex % 94 + 0xA1), 0};
  return CString(sz);
}

DWORD PackStrokeWord(const int* pCodes) {
  DWORD nWord = 0;
  // Runs from the last code down so that code 0 ends up as the lowest digit, the one
  // UnpackStrokeWord takes first: 1, 2, 0, 0, 0, 0 gives 61. Codes outside 0 to 29 are stored as
  // 0, and the largest word, 30^6 - 1, fits in 32 bits.
  for (int k = 5; k >= 0; --k) nWord = nWord * 30 + (DWORD)(pCodes[k] < 0 || pCodes[k] > 29 ? 0 : pCodes[k]);
  return nWord;
}

void UnpackStrokeWord(DWORD nWord, int* pCodes) {
  for (int k = 0; k < 6; ++k) {
    pCodes[k] = (int)(nWord % 30);
    nWord /= 30;
  }
}

CString GetProgramStrokeFile() { return CString(GetProgramDirectory()) + "stroke.dat"; }

CString GetUserStrokeFile() {
  char szPath[MAX_PATH] = {0};
  // The empty string signals failure; callers test for it before using the path.
  if (!SHGetSpecialFolderPathA(nullptr, szPath, CSIDL_LOCAL_APPDATA, FALSE)) return CString();
  return CString(szPath) + "/taverix/stroke.dat";
}

CString GetStrokeFileForReading() {
  const CString strUser = GetUserStrokeFile();
  if (!strUser.IsEmpty() && PathFileExists(strUser)) return strUser;
  return GetProgramStrokeFile();
}

BOOL ReadStrokeCodes(const CString& strChar, int* pCodes) {
  const int nIndex = CharToStrokeIndex(strChar);
  CFile file;
  if (!file.Open(GetStrokeFileForReading(), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return FALSE;
  // A word the file does not reach counts as 0.
  const ULONGLONG nLength = file.GetLength();
  for (int w = 0; w < STROKE_RECORD_WORDS; ++w) {
    const ULONGLONG nAt = (ULONGLONG)nIndex * STROKE_RECORD_SIZE + 4u * w;
    BYTE b[4] = {0, 0, 0, 0};
    // Only a word lying wholly inside the file is read. Word 2 of record 96 starts at 96 * 20 + 8
    // = 1928.
    if (nAt + 4 <= nLength) {
      file.Seek((LONGLONG)nAt, CFile::begin);
      if (file.Read(b, 4) != 4) b[0] = b[1] = b[2] = b[3] = 0;
    }
    UnpackStrokeWord((DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24), pCodes + 6 * w);
  }
  return TRUE;
}

namespace {

BOOL WriteRecordInPlace(LPCSTR pszFile, int nIndex, const int* pCodes) {
  CFile file;
  // Never created or truncated here.
  if (!file.Open(pszFile, CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary)) return FALSE;
  BYTE b[STROKE_RECORD_SIZE];
  for (int w = 0; w < STROKE_RECORD_WORDS; ++w) {
    const DWORD v = PackStrokeWord(pCodes + 6 * w);
    for (int k = 0; k < 4; ++k) b[4 * w + k] = (BYTE)(v >> (8 * k));
  }
  try {
    file.Seek((LONGLONG)nIndex * STROKE_RECORD_SIZE, CFile::begin);
    file.Write(b, sizeof b);
    // Closed inside the try, so an error raised at closing also returns FALSE.
    file.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// Copies the program folder's file into the user's data folder: written to a temporary file
// and renamed, so that a reader never sees half a copy.
BOOL CopyToUserFile(const CString& strFrom, const CString& strTo) {
  const int nSlash = strTo.ReverseFind('/');
  if (nSlash <= 0) return FALSE;
  const CString strFolder = strTo.Left(nSlash);
  // The parent must exist before the folder itself. Results are ignored because either may exist
  // already; a real failure shows when the temporary file is opened.
  CreateDirectory(strFolder.Left(strFolder.ReverseFind('/')), nullptr);
  CreateDirectory(strFolder, nullptr);
  const CString strTemp = strTo + ".tmp";
  try {
    CFile in;
    if (!in.Open(strFrom, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return FALSE;
    CFile out;
    if (!out.Open(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return FALSE;
    BYTE buffer[8192];
    for (UINT n; (n = in.Read(buffer, sizeof buffer)) > 0;) out.Write(buffer, n);
    out.Close();
  } catch (CException* e) {
    e->Delete();
    // Both files are closed by unwinding before this handler runs, so the partial copy can be
    // deleted.
    DeleteFile(strTemp);
    return FALSE;
  }
  // MoveFile fails if the target exists, so a copy made in the meantime is not overwritten.
  if (!MoveFile(strTemp, strTo)) {
    DeleteFile(strTemp);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL WriteStrokeCodes(const CString& strChar, const int* pCodes) {
  const int nIndex = CharToStrokeIndex(strChar);
  const CString strUser = GetUserStrokeFile();
  if (!strUser.IsEmpty() && PathFileExists(strUser)) return WriteRecordInPlace(strUser, nIndex, pCodes);
  const CString strProgram = GetProgramStrokeFile();
  // A file marked read-only is left alone even where the open would succeed.
  const DWORD nAttributes = GetFileAttributes(strProgram);
  const BOOL bReadOnly = nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (!bReadOnly && WriteRecordInPlace(strProgram, nIndex, pCodes)) return TRUE;
  if (strUser.IsEmpty() || !PathFileExists(strProgram)) return FALSE;
  // If the copy succeeds but the write fails, the unchanged copy stays and is used from then on.
  return CopyToUserFile(strProgram, strUser) && WriteRecordInPlace(strUser, nIndex, pCodes);
}
