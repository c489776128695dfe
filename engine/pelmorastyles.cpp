// The document's style tables: fonts, paragraph descriptors, numbering items and the
// heading-level and contents-level records.
#include "engine/pelmorastyles.h"

#include "model/descriptors.h"
#include "model/layout.h"
#include "model/paraarea.h"
#include "platform/core/exceptions.h"
#include "resources/resource.h"

namespace {

// A string-table text; the built-in text when the table lacks it.
CString LoadText(UINT nID, LPCSTR pszFallback) {
  CString str;
  // LoadString fails for an ID that is not in the string table, and the built-in text then stands
  // in.
  if (!str.LoadString(nID)) str = pszFallback;
  return str;
}

}  // namespace

CPelmoraStyles::CPelmoraStyles() {
  // Only the kind is set here; it is what marks a level as unused, and readers have to test it
  // before using the other fields.
  for (CItemDescr& item : m_LevelItems) item.m_nKind = ITEM_KIND_UNUSED;
  for (CContentDescr& item : m_ContentItems) item.m_nKind = ITEM_KIND_UNUSED;
}

CPelmoraStyles::~CPelmoraStyles() { DeleteTables(); }

const CFontDescr* CPelmoraStyles::GetFontDescr(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrFonts.GetSize()) return nullptr;
  return m_arrFonts[nIndex];
}

// Every pointer handed out from the three tables is dead after this, and the level records still
// hold font and paragraph indexes into tables that are now empty. Emptying each array after its
// records are deleted makes a second call harmless, as when the destructor follows an earlier
// call.
void CPelmoraStyles::DeleteTables() {
  for (int i = 0; i < m_arrFonts.GetSize(); ++i) delete m_arrFonts[i];
  m_arrFonts.RemoveAll();
  for (int i = 0; i < m_arrParas.GetSize(); ++i) delete m_arrParas[i];
  m_arrParas.RemoveAll();
  for (int i = 0; i < m_arrItems.GetSize(); ++i) delete m_arrItems[i];
  m_arrItems.RemoveAll();
}

// Equal fonts share one index, so changing a record in place changes all text that refers to it.
// The table stores its own copy and the caller keeps the argument. The search calls IsEqual on
// every slot it reaches, so the table must hold no null entries.
int CPelmoraStyles::FindOrAddFont(const CFontDescr& font, BOOL bAdd) {
  for (int i = 0; i < m_arrFonts.GetSize(); ++i)
    if (m_arrFonts[i]->IsEqual(font)) return i;
  if (!bAdd) return -1;
  return m_arrFonts.Add(new CFontDescr(font));
}

CParaDescr* CPelmoraStyles::GetParaDescr(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrParas.GetSize()) return nullptr;
  return m_arrParas[nIndex];
}

// The ranges are tested from the highest base down, since a contents word would also pass the
// heading and item tests. A level in range is returned even when unused, so a caller that cares
// must look at its kind. Although the method is const, the pointer leads to the live record, and
// writing through it changes the document's tables.
CItemDescr* CPelmoraStyles::GetItemRecord(WORD nWord) const {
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

// Returns TRUE for an unused level too, with its kind passed on in nKind. A null pRecord makes the
// call a plain test of whether the word names a record.
BOOL CPelmoraStyles::GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const {
  const CItemDescr* pItem = GetItemRecord(nWord);
  if (pItem == nullptr) return FALSE;
  if (pRecord != nullptr) {
    pRecord->nKind = pItem->m_nKind;
    pRecord->strText = pItem->m_strText;
    pRecord->nStart = pItem->m_nStart;
    // The two structures name the same values differently: the alignment becomes the separator,
    // the label length its width, the text indent the label offset and the hanging indent the
    // continuation.
    pRecord->nSeparator = pItem->m_nAlign;
    pRecord->nSeparatorWidth = pItem->m_nLabelLength;
    pRecord->nLabelOffset = pItem->m_nTextIndent;
    pRecord->nFont = pItem->m_nFont;
    pRecord->nParaDescr = pItem->m_nPara;
    pRecord->nContinuation = pItem->m_nHangIndent;
  }
  return TRUE;
}

int CPelmoraStyles::FindOrAddParaDescr(const CParaDescr& descr, BOOL bAdd) {
  for (int i = 0; i < m_arrParas.GetSize(); ++i)
    if (m_arrParas[i]->IsEqual(descr)) return i;
  if (!bAdd) return -1;
  return m_arrParas.Add(new CParaDescr(descr));
}

// Searches the numbering items only; heading and contents levels are never matched. The caller has
// to add PARA_FORMAT_ITEM_BASE to the index to get a format word.
int CPelmoraStyles::FindOrAddItemDescr(const CItemDescr& item, BOOL bAdd) {
  for (int i = 0; i < m_arrItems.GetSize(); ++i)
    if (m_arrItems[i]->IsEqual(item)) return i;
  if (!bAdd) return -1;
  return m_arrItems.Add(new CItemDescr(item));
}

// Resolves a word in two steps: first to a descriptor index, directly or through an item or level
// record, then to the descriptor. Unlike GetItemRecord and GetParaDescr, it throws an
// invalid-argument exception for an item, level or descriptor index beyond its table instead of
// returning null.
CParaDescr* CPelmoraStyles::GetParaDescrOfFormat(int nWord) const {
  if (nWord < 0) return nullptr;
  int nIndex;
  if (nWord < PARA_FORMAT_ITEM_BASE) {
    nIndex = nWord;
  } else if (nWord < PARA_FORMAT_HEADING_BASE) {
    const int nItem = nWord - PARA_FORMAT_ITEM_BASE;
    if (nItem >= m_arrItems.GetSize()) AfxThrowInvalidArgException();
    nIndex = m_arrItems[nItem]->m_nPara;
  } else {
    // One remainder serves heading and contents words alike, which relies on both bases being
    // multiples of 100: 60002 leaves level 2.
    const int nLevel = nWord % 100;
    if (nLevel >= ENGINE_LEVEL_COUNT) AfxThrowInvalidArgException();
    nIndex = nWord < PARA_FORMAT_CONTENTS_BASE ? m_LevelItems[nLevel].m_nPara : m_ContentItems[nLevel].m_nPara;
  }
  // Checked after all three branches, because an index stored in an item or level record can also
  // lie past the end of the table.
  if (nIndex >= m_arrParas.GetSize()) AfxThrowInvalidArgException();
  return m_arrParas[nIndex];
}

// Drops whatever the tables held and builds the starting set. The order of the additions matters,
// since text refers to fonts and paragraph descriptors by index.
void CPelmoraStyles::InitNewDocument() {
  DeleteTables();
  // The records are reset first and marked unused second; the other way round, the assignment
  // would overwrite the kind.
  for (CItemDescr& level : m_LevelItems) level = CItemDescr();
  for (CItemDescr& level : m_LevelItems) level.m_nKind = ITEM_KIND_UNUSED;
  for (CContentDescr& level : m_ContentItems) level = CContentDescr();
  for (CContentDescr& level : m_ContentItems) level.m_nKind = ITEM_KIND_UNUSED;

  // 1. Heading levels 0 to 2 and contents levels 0 and 1 are numbered.
  static const char* const kNumberTexts[3] = {"%5%、", "%0%.", "(%0%)"};
  for (int i = 0; i < 3; ++i) {
    m_LevelItems[i].m_nKind = ITEM_KIND_NUMBER;
    m_LevelItems[i].m_nAlign = 2;
    // The three heading texts must have consecutive string IDs, in the same order as the built-in
    // texts.
    m_LevelItems[i].m_strText = LoadText(IDS_HEADING_NUMBER_FIRST + i, kNumberTexts[i]);
  }
  for (int i = 0; i < 2; ++i) {
    m_ContentItems[i].m_nKind = ITEM_KIND_NUMBER;
    m_ContentItems[i].m_nAlign = 2;
    // The contents levels take the same texts as the first two heading levels.
    m_ContentItems[i].m_strText = LoadText(IDS_HEADING_NUMBER_FIRST + i, kNumberTexts[i]);
  }
  // 2. One default font.
  m_arrFonts.Add(new CFontDescr);
  // 3. The body paragraph and a paragraph without line spacing.
  auto* pBody = new CParaDescr;
  pBody->m_strName = LoadText(IDS_PARAGRAPH_STYLE_BODY, "正文");
  // Added first so that it has index 0, which makes format word 0 the body paragraph; the
  // paragraph without line spacing gets index 1.
  m_arrParas.Add(pBody);
  auto* pTight = new CParaDescr;
  pTight->m_nLineSpacing = 0;
  m_arrParas.Add(pTight);
}

BOOL CPelmoraStyles::GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const {
  if (nWord < PARA_FORMAT_CONTENTS_BASE) return FALSE;
  const int nLevel = nWord - PARA_FORMAT_CONTENTS_BASE;
  if (nLevel >= ENGINE_LEVEL_COUNT) return FALSE;
  const CContentDescr& item = m_ContentItems[nLevel];
  // Here an unused level counts as having no label, while GetNumberingRecord still reports it. On
  // every FALSE return the label is left untouched.
  if (item.m_nKind == ITEM_KIND_UNUSED) return FALSE;
  label.bShowPageNumber = item.m_bShowPageNumber != 0;
  label.bAlignPageNumber = item.m_bAlignPageNumber != 0;
  label.nFont = item.m_nFont;
  label.nMinNumberWidth = item.m_nPageNumberWidth;
  label.strPrefix = item.m_strPagePrefix;
  label.strSuffix = item.m_strPageSuffix;
  // The record keeps a page index counted from 0 and the label a number counted from 1, so index 4
  // becomes page 5.
  label.nPageNumber = static_cast<int>(item.m_nLastPageIndex) + 1;
  return TRUE;
}
