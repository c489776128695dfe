// CRtfStyleIndex: finds the document's font and paragraph records equal to those an RTF text
// gives, adding them when missing, in a time that does not grow with the tables: the records
// the tables hold are hashed once and those the reader adds as they go in, so that a text of
// many distinct runs or paragraphs costs in proportion to its length. While the reader reads,
// only it adds to the tables; records another appends are hashed when the index is next asked.
// The index found is the first equal record's, as the tables' own search answers.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "platform/core/types.h"

class CFontDescr;
class CParaDescr;
class CPelmoraStyles;

class CRtfStyleIndex {
 public:
  int FindOrAddFont(CPelmoraStyles& styles, const CFontDescr& font);
  int FindOrAddPara(CPelmoraStyles& styles, const CParaDescr& para);
  // Records compared so far: the work the lookups did.
  size_t GetComparisons() const { return m_nComparisons; }

 private:
  struct tagTable {
    const void* pArray = nullptr;  // the table indexed
    int nIndexed = 0;              // its records hashed so far
    std::unordered_multimap<size_t, int> at;
  };
  template <class Descr, class Array>
  int FindOrAdd(tagTable& table, Array& records, const Descr& descr);

  tagTable m_fonts;
  tagTable m_paras;
  size_t m_nComparisons = 0;
};
