// The hanzi-to-pinyin lookup: the reading of one Chinese character from the built-in tables,
// with the user's choice among several readings (through the formula dialog hooks).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

enum : int { PINYIN_MAX_CHOICES = 10 };

// The reading of the character (its GBK text) as GBK pinyin: the one reading, or the one the
// user chooses when there are several. Empty when the character is not in the table, when
// bCollect is not 1, or when the choice is cancelled.
CString LookupPinyin(const CString& strChar, int bCollect);

// The syllable indexes of the character's readings, ascending (at most nMax); answers how
// many. The search and the neighbour scan of LookupPinyin without the choice.
int FindPinyinReadings(const CString& strChar, int* pIndexes, int nMax);

// The syllable text of an index of the syllable table, empty outside it.
CString PinyinSyllableText(int nIndex);
