// The stroke-order file "stroke.dat": one 20-byte record per code position of the two hanzi
// levels of GB2312 (rows 0xB0 to 0xF7, 94 positions each, record 0 is "啊"), no header. A
// record is five little-endian u32 words; word w holds the codes 6w to 6w + 5 as a base-30
// number, least significant digit first. Code k is the index of the stroke written k-th;
// only the first n codes mean anything, n the character's stroke count (its strokes in the
// stroke outline file, which the build's file keeps in their own order, or in the Kai face).
//
// Reads use the user's own copy (the local data folder's "taverix/stroke.dat") when there is
// one, else the file in the program folder.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

enum : int {
  STROKE_ORDER_LENGTH = 30,       // codes in a record, entries of an object's order
  STROKE_RECORD_SIZE = 20,
  STROKE_RECORD_WORDS = 5,
  STROKE_RECORD_COUNT = 72 * 94,  // rows 0xB0 to 0xF7
};

// ((b1 - 0xB0) mod 256) * 94 + ((b2 - 0xA1) mod 256). A text shorter than two bytes raises
// the string class's invalid-argument error.
int CharToStrokeIndex(const CString& strChar);
// The two-byte text of record i: b1 = i div 94 + 0xB0, b2 = i mod 94 + 0xA1.
CString StrokeIndexToChar(int nIndex);
// Reads the character's record into pCodes (30 entries). A word past the end of the file
// counts as 0; without a readable file the array is left as it is (FALSE).
BOOL ReadStrokeCodes(const CString& strChar, int* pCodes);

// Writes the character's record (all 30 codes) in place. The user's copy is written when
// there is one; else the program folder's file when it can be written; else, when that file
// exists but is read-only (an installed program), it is first copied into the user's data
// folder and the copy written. FALSE when no file exists or none can be written.
BOOL WriteStrokeCodes(const CString& strChar, const int* pCodes);

// Packs six codes into a word and back.
DWORD PackStrokeWord(const int* pCodes);
void UnpackStrokeWord(DWORD nWord, int* pCodes);

// The program folder's file and the user's own copy.
CString GetProgramStrokeFile();
CString GetUserStrokeFile();
// The file reads come from: the user's copy when it exists, else the program folder's.
CString GetStrokeFileForReading();
