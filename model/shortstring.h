// Short strings: the length-prefixed text form used by style records, geometry objects,
// numbering items, table-of-contents records and several objects. One unsigned byte
// n = length + 1, then the text and its terminating NUL; a single 0 byte is the empty
// string. At most 254 bytes of text fit; a longer string is cut at 254 bytes on a GBK
// character boundary when written, so the length byte always agrees with the bytes.
#pragma once

#include "platform/core/cstring.h"

class CFile;

enum : int { SHORT_STRING_MAX = 254 };

void WriteShortString(const CString& str, CFile* pFile);
// Reads with the checked raw reads of the chunk stream: a string that runs past its chunk
// or the stream raises the damaged-file error. Text after an early NUL is dropped.
void ReadShortString(CString& str, CFile* pFile);
