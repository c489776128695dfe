// The document's style tables: fonts, paragraph descriptors, numbering items and the
// heading-level and contents-level records.
#include "engine/pelmora.h"
#include "model/descriptors.h"

const CFontDescr* CPelmora::GetFontDescr(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrFonts.GetSize()) return nullptr;
  return m_arrFonts[nIndex];
}


void CPelmora::DeleteStyleTables() {
  for (int i = 0; i < m_arrFonts.GetSize(); ++i) delete m_arrFonts[i];
  m_arrFonts.RemoveAll();
  for (int i = 0; i < m_arrParas.GetSize(); ++i) delete m_arrParas[i];
  m_arrParas.RemoveAll();
  for (int i = 0; i < m_arrItems.GetSize(); ++i) delete m_arrItems[i];
  m_arrItems.RemoveAll();
}


int CPelmora::FindOrAddFont(const CFontDescr& font, BOOL bAdd) {
  for (int i = 0; i < m_arrFonts.GetSize(); ++i)
    if (m_arrFonts[i]->IsEqual(font)) return i;
  if (!bAdd) return -1;
  return m_arrFonts.Add(new CFontDescr(font));
}


CParaDescr* CPelmora::GetParaDescr(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrParas.GetSize()) return nullptr;
  return m_arrParas[nIndex];
}


CItemDescr* CPelmora::GetItemRecord(WORD nWord) const {
  if (nWord >= PARA_FORMAT_CONTENTS_BASE) {
    const int nLevel = nWord - PARA_FORMAT_CONTENTS_BASE;
    return nLevel < ENGINE_LEVEL_COUNT ? const_cast<CContentDescr*>(&m_ContentItems[nLevel]) : nullptr;
  }
  if (nWord >= PARA_FORMAT_HEADING_BASE) {
    const int nLevel = nWord - PARA_FORMAT_HEADING_BASE;
    return nLevel < ENGINE_LEVEL_COUNT ? const_cast<CItemDescr*>(&m_LevelItems[nLevel]) : nullptr;
  }
  if (nWord >= PARA_FORMAT_ITEM_BASE) {
    const int nIndex = nWord - PARA_FORMAT_ITEM_BASE;
    return nIndex < m_arrItems.GetSize() ? m_arrItems[nIndex] : nullptr;
  }
  return nullptr;
}


BOOL CPelmora::GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const {
  const CItemDescr* pItem = GetItemRecord(nWord);
  if (pItem == nullptr) return FALSE;
  if (pRecord != nullptr) {
    pRecord->nKind = pItem->m_nKind;
    pRecord->strText = pItem->m_strText;
    pRecord->nStart = pItem->m_nStart;
    pRecord->nSeparator = pItem->m_nAlign;
    pRecord->nSeparatorWidth = pItem->m_nLabelLength;
    pRecord->nLabelOffset = pItem->m_nTextIndent;
    pRecord->nFont = pItem->m_nFont;
    pRecord->nParaDescr = pItem->m_nPara;
    pRecord->nContinuation = pItem->m_nHangIndent;
  }
  return TRUE;
}


int CPelmora::FindOrAddParaDescr(const CParaDescr& descr, BOOL bAdd) {
  for (int i = 0; i < m_arrParas.GetSize(); ++i)
    if (m_arrParas[i]->IsEqual(descr)) return i;
  if (!bAdd) return -1;
  return m_arrParas.Add(new CParaDescr(descr));
}


int CPelmora::FindOrAddItemDescr(const CItemDescr& item, BOOL bAdd) {
  for (int i = 0; i < m_arrItems.GetSize(); ++i)
    if (m_arrItems[i]->IsEqual(item)) return i;
  if (!bAdd) return -1;
  return m_arrItems.Add(new CItemDescr(item));
}


CParaDescr* CPelmora::GetParaDescrOfFormat(int nWord) const {
  if (nWord < 0) return nullptr;
  int nIndex;
  if (nWord < PARA_FORMAT_ITEM_BASE) {
    nIndex = nWord;
  } else if (nWord < PARA_FORMAT_HEADING_BASE) {
    const int nItem = nWord - PARA_FORMAT_ITEM_BASE;
    if (nItem >= m_arrItems.GetSize()) AfxThrowInvalidArgException();
    nIndex = m_arrItems[nItem]->m_nPara;
  } else {
    const int nLevel = nWord % 100;
    if (nLevel >= ENGINE_LEVEL_COUNT) AfxThrowInvalidArgException();
    nIndex = nWord < PARA_FORMAT_CONTENTS_BASE ? m_LevelItems[nLevel].m_nPara : m_ContentItems[nLevel].m_nPara;
  }
  if (nIndex >= m_arrParas.GetSize()) AfxThrowInvalidArgException();
  return m_arrParas[nIndex];
}
