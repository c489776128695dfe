// The paragraph format word of each run of a paragraph area, with a count of the edits that
// changed them: every write of a word that differs from the one it replaces, every insertion,
// removal and copy. The numbering labels' signature (CParaPaibanArea::NumberingSignature) is
// counted from the words; while the count stands, so do the words, and the signature need not
// compare them one by one on every keystroke.
//
// Reads and writes as the word array it holds: an element reference writes through a proxy
// that counts the write, and the words read as a const CWordArray (to copy them elsewhere).
// There is no writable pointer to the words, so every change passes the count.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

class CRunFormatArray {
 public:
  // One word, writable: reads as the word, counts an assignment that changes it.
  class CWordRef {
   public:
    CWordRef(CRunFormatArray& array, int nIndex) : m_array(array), m_nIndex(nIndex) {}
    CWordRef(const CWordRef&) = default;
    operator WORD() const { return m_array.GetAt(m_nIndex); }
    CWordRef& operator=(WORD nWord) {
      m_array.SetAt(m_nIndex, nWord);
      return *this;
    }
    CWordRef& operator=(const CWordRef& other) { return *this = static_cast<WORD>(other); }

   private:
    CRunFormatArray& m_array;
    int m_nIndex;
  };

  CRunFormatArray() = default;
  CRunFormatArray(const CRunFormatArray&) = delete;
  CRunFormatArray& operator=(const CRunFormatArray&) = delete;

  int GetSize() const { return m_words.GetSize(); }
  int GetCount() const { return m_words.GetCount(); }
  BOOL IsEmpty() const { return m_words.IsEmpty(); }
  int GetUpperBound() const { return m_words.GetUpperBound(); }
  WORD GetAt(int nIndex) const { return m_words.GetAt(nIndex); }
  WORD operator[](int nIndex) const { return m_words.GetAt(nIndex); }
  CWordRef operator[](int nIndex) { return CWordRef(*this, nIndex); }
  const WORD* GetData() const { return m_words.GetData(); }
  operator const CWordArray&() const { return m_words; }

  void SetAt(int nIndex, WORD nWord) {
    if (m_words.GetAt(nIndex) == nWord) return;
    m_words.SetAt(nIndex, nWord);
    ++m_nEdits;
  }
  int Add(WORD nWord) {
    ++m_nEdits;
    return m_words.Add(nWord);
  }
  void InsertAt(int nIndex, WORD nWord, int nCount = 1) {
    ++m_nEdits;
    m_words.InsertAt(nIndex, nWord, nCount);
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    ++m_nEdits;
    m_words.RemoveAt(nIndex, nCount);
  }
  void RemoveAll() {
    ++m_nEdits;
    m_words.RemoveAll();
  }
  void SetSize(int nNewSize) {
    ++m_nEdits;
    m_words.SetSize(nNewSize);
  }
  void Copy(const CArray<WORD, WORD>& src) {
    ++m_nEdits;
    m_words.Copy(src);
  }
  void Copy(const CRunFormatArray& src) { Copy(src.m_words); }

  // Counts the changes of the words (see above); it only grows.
  unsigned long GetEditCount() const { return m_nEdits; }

 private:
  CWordArray m_words;
  unsigned long m_nEdits = 0;
};
