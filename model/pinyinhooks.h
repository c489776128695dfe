// The pinyin conversions of a text run: the model declares them, the family of the pinyin
// objects carries them out and installs them (objects/formula/pinyinconversion.cpp), and
// the engine's pinyin commands run them with the selection, the options dialog and the undo
// record around them. Without hooks nothing converts.
//
// A hanzi is a GB2312 character of the hanzi rows: a first byte of 0xB0 or more and a second
// of 0xA0 or more.
#pragma once

#include "platform/core/cstring.h"

class CDrawObject;
class CPaibanArea;

struct tagPinyinHooks {
  // Every hanzi of the area's text from nStart to *pEnd becomes a pinyin label (the reading
  // above its character), between the prefix and the suffix (each cut to at most 4 bytes,
  // never half a character). nMode 1 leaves the character out of the label, 2 keeps it but
  // hides it when printing. The conversion stops at the first hanzi without a reading; *pEnd
  // follows the text it changed. Answers how many hanzi became labels.
  int (*pfnLabelHanzi)(CPaibanArea* pArea, int nStart, int* pEnd, const CString& strPrefix, const CString& strSuffix,
                       int nMode);
  // The end of the run of text from nStart to nEnd that a pinyin frame can hold: before the
  // first embedded object and the first paragraph end (or other control byte). -1 when that
  // run holds no hanzi.
  int (*pfnFindPinyinRun)(const CPaibanArea* pArea, int nStart, int nEnd);
  // A new pinyin frame holding the run from nStart to nEnd: a pinyin word for every hanzi
  // with a reading, the other characters as they are. Null when it holds no word.
  CDrawObject* (*pfnMakePinyinFrame)(CPaibanArea* pArea, int nStart, int nEnd);
};

// Installs the hooks (not copied; null removes them) and answers the ones they replace.
const tagPinyinHooks* SetPinyinHooks(const tagPinyinHooks* pHooks);
// The installed hooks, null when none are.
const tagPinyinHooks* GetPinyinHooks();
