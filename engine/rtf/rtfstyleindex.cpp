#include "engine/rtf/rtfstyleindex.h"

#include <cstring>
#include <functional>

#include "engine/pelmorastyles.h"
#include "model/descriptors.h"

namespace {

size_t MixHash(size_t h, size_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }

// Equal records (as IsEqual compares them) hash alike: the face name up to its NUL with its
// Latin letters in lower case (the comparison ignores their case), and the other fields compared.
size_t DescrHash(const CFontDescr& f) {
  size_t h = 0;
  for (size_t i = 0; i < sizeof(f.m_lf.lfFaceName) && f.m_lf.lfFaceName[i] != '\0'; ++i) {
    unsigned char c = (unsigned char)f.m_lf.lfFaceName[i];
    if (c >= 'A' && c <= 'Z') c = (unsigned char)(c - 'A' + 'a');
    h = MixHash(h, c);
  }
  for (long v : {(long)f.m_lf.lfWeight, (long)f.m_lf.lfItalic, (long)f.m_lf.lfUnderline, (long)f.m_lf.lfStrikeOut,
                 (long)f.m_nSize, (long)f.m_crColor, (long)f.m_nShift, (long)f.m_nReserved})
    h = MixHash(h, std::hash<long>()(v));
  return h;
}

size_t DescrHash(const CParaDescr& p) {
  size_t h = 0;
  for (long v :
       {(long)p.m_nAlign, (long)p.m_nCharAlign, (long)p.m_nLeftIndent, (long)p.m_nRightIndent, (long)p.m_nFirstIndent,
        (long)p.m_nHangIndent, (long)p.m_nLineSpacing, (long)p.m_nSpaceAfter, (long)p.m_nSpaceBefore})
    h = MixHash(h, std::hash<long>()(v));
  return h;
}

}  // namespace

template <class Descr, class Array>
int CRtfStyleIndex::FindOrAdd(tagTable& table, Array& records, const Descr& descr) {
  // Another table, or one that lost records: hashed anew.
  if (table.pArray != &records || table.nIndexed > records.GetSize()) {
    table.pArray = &records;
    table.nIndexed = 0;
    table.at.clear();
  }
  // Records appended since the last call.
  for (; table.nIndexed < records.GetSize(); ++table.nIndexed)
    table.at.emplace(DescrHash(*records[table.nIndexed]), table.nIndexed);
  const size_t h = DescrHash(descr);
  int nFound = -1;
  const auto range = table.at.equal_range(h);
  for (auto it = range.first; it != range.second; ++it) {
    ++m_nComparisons;
    if ((nFound < 0 || it->second < nFound) && records[it->second]->IsEqual(descr)) nFound = it->second;
  }
  if (nFound >= 0) return nFound;
  const int nIndex = records.Add(new Descr(descr));
  table.at.emplace(h, nIndex);
  table.nIndexed = records.GetSize();
  return nIndex;
}

int CRtfStyleIndex::FindOrAddFont(CPelmoraStyles& styles, const CFontDescr& font) {
  return FindOrAdd(m_fonts, styles.Fonts(), font);
}

int CRtfStyleIndex::FindOrAddPara(CPelmoraStyles& styles, const CParaDescr& para) {
  return FindOrAdd(m_paras, styles.Paras(), para);
}
