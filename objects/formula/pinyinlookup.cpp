#include "objects/formula/pinyinlookup.h"

#include <cstring>

#include "objects/formula/formuladialogs.h"
#include "objects/formula/pinyintables.h"

namespace {

// How far the neighbour scan looks on each side of the record the search stopped at.
enum : int { NEIGHBOUR_REACH = 7 };

// Compares the character with a record's text, both as terminated byte strings.
int CompareRecord(const BYTE* pChar, int nRecord) {
  const BYTE* r = g_HanziReadings[nRecord];
  for (int i = 0;; ++i) {
    const BYTE a = pChar[i];
    const BYTE b = i < 4 ? r[i] : 0;
    if (a != b) return a < b ? -1 : 1;
    if (a == 0) return 0;
  }
}

int SyllableOf(int nRecord) {
  const BYTE* r = g_HanziReadings[nRecord];
  return static_cast<short>(r[4] | (r[5] << 8));
}

}  // namespace

CString PinyinSyllableText(int nIndex) {
  if (nIndex < 0 || nIndex >= g_nPinyinSyllableCount) return CString();
  char sz[11] = {};
  std::memcpy(sz, g_PinyinSyllables[nIndex], 10);
  return CString(sz);
}

int FindPinyinReadings(const CString& strChar, int* pIndexes, int nMax) {
  // The character as a terminated text of at most two bytes (longer texts never match).
  BYTE ch[4] = {};
  const int nLength = strChar.GetLength();
  if (nLength < 1 || nLength > 2 || g_nHanziReadingCount < 1) return 0;
  std::memcpy(ch, strChar.GetString(), static_cast<size_t>(nLength));

  // Binary search: stops on an equal record, or where the range can shrink no further.
  int lo = 0;
  int hi = g_nHanziReadingCount - 1;
  int mid = hi / 2;
  for (;;) {
    const int c = CompareRecord(ch, mid);
    if (c == 0) break;
    if (mid == lo || mid == hi) break;
    if (c > 0) {
      lo = mid;
      mid = (mid + hi) / 2;
    } else {
      hi = mid;
      mid = (mid + lo) / 2;
    }
  }

  // Equal characters are neighbours: the records around the stop hold every reading, also
  // when the search stopped beside them.
  int n = 0;
  for (int i = mid; i >= 0 && i >= mid - NEIGHBOUR_REACH; --i)
    if (CompareRecord(ch, i) == 0 && n < nMax) pIndexes[n++] = SyllableOf(i);
  for (int i = mid + 1; i < g_nHanziReadingCount && i <= mid + NEIGHBOUR_REACH; ++i)
    if (CompareRecord(ch, i) == 0 && n < nMax) pIndexes[n++] = SyllableOf(i);

  // Ascending, so the readings appear in the syllable table's order.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (pIndexes[j] < pIndexes[i]) {
        const int t = pIndexes[i];
        pIndexes[i] = pIndexes[j];
        pIndexes[j] = t;
      }
  return n;
}

CString LookupPinyin(const CString& strChar, int bCollect) {
  if (bCollect != 1) return CString();
  int indexes[PINYIN_MAX_CHOICES];
  const int n = FindPinyinReadings(strChar, indexes, PINYIN_MAX_CHOICES);
  if (n == 0) return CString();
  if (n == 1) return PinyinSyllableText(indexes[0]);
  CString readings[PINYIN_MAX_CHOICES];
  for (int i = 0; i < n; ++i) readings[i] = PinyinSyllableText(indexes[i]);
  int nChosen = 0;
  if (!GetFormulaDialogs()->RunSelectPinyinDialog(nullptr, strChar, readings, n, nChosen)) return CString();
  if (nChosen < 0 || nChosen >= n) return CString();
  return readings[nChosen];
}
