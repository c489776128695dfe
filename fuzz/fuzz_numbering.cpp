// Feeds arbitrary template texts and level numbers to the numbering operations. Templates come
// from documents, so a damaged one must never read outside the text or the level numbers, nor
// overflow: the first bytes pick the kind, the own level, the wanted level and the counter, the
// rest is the template. Every style is also formatted with the counter.
#include <cstdint>
#include <string>

#include "engine/itemdescr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  CItemDescr item;
  item.m_nKind = data[0] & 1 ? ITEM_KIND_NUMBER : (data[0] & 2 ? ITEM_KIND_SYMBOL : ITEM_KIND_UNUSED);
  const int nOwn = (int8_t)data[1];
  const int nWanted = (int8_t)data[2];
  int n = 0;
  for (int i = 3; i < 7; ++i) n = (int)((unsigned)n << 8 | data[i]);
  const int nStyle = (int8_t)data[7];
  item.m_strText = CString(std::string((const char*)data + 8, size - 8).c_str());
  item.m_nStart = (WORD)n;

  // Level numbers as a heading layout passes them: some not yet met (-1), some huge.
  int numbers[ENGINE_LEVEL_COUNT];
  for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) numbers[i] = i % 3 == 0 ? -1 : (int)((unsigned)n + (unsigned)i);

  CString strPrefix, strSuffix, strRest;
  item.ParseNumberTemplate(item.m_strText, strPrefix, strSuffix);
  item.ParseLevelPart(nOwn, nWanted, strPrefix, strSuffix, strRest);
  item.FormatItemText(n);
  item.GetItemText();
  item.FormatMultiLevelText(n, nOwn, numbers);
  FormatNumberByStyle(nStyle, n);
  for (int s = -1; s <= NUMBER_STYLE_COUNT; ++s) FormatNumberByStyle(s, n);
  FormatChineseNumber(n, data[0] & 4);
  FormatEnglishCardinal(n, data[0] & 8);
  FormatEnglishOrdinal(n, data[0] & 16);
  return 0;
}
