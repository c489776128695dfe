// CPelmoraStyles: the style tables of one document. The font table, the paragraph descriptor
// table and the numbering item table own their records (held by pointer, so that an index
// handed out stays valid while the table grows); the 32 heading-level and 32 contents-level
// records are held by value, kind 255 marking a level not in use. Text refers to the tables
// by index: a character's font word is an index into the font table, a paragraph's format word
// an index into the descriptor table, or a numbering item (PARA_FORMAT_ITEM_BASE + index), a
// heading level (PARA_FORMAT_HEADING_BASE + level) or a contents level
// (PARA_FORMAT_CONTENTS_BASE + level), each of which names its descriptor in turn.
#pragma once

#include "engine/itemdescr.h"
#include "platform/core/coll_array.h"

class CFontDescr;
class CParaDescr;
struct tagNumberingRecord;
struct tagContentsPageLabel;

class CPelmoraStyles {
 public:
  typedef CItemDescr tagLevelItems[ENGINE_LEVEL_COUNT];
  typedef CContentDescr tagContentItems[ENGINE_LEVEL_COUNT];

  // Empty tables; every level unused.
  CPelmoraStyles();
  ~CPelmoraStyles();
  CPelmoraStyles(const CPelmoraStyles&) = delete;
  CPelmoraStyles& operator=(const CPelmoraStyles&) = delete;

  // The tables themselves, for readers, writers and merges of whole tables.
  CArray<CFontDescr*, CFontDescr*>& Fonts() { return m_arrFonts; }
  const CArray<CFontDescr*, CFontDescr*>& Fonts() const { return m_arrFonts; }
  CArray<CParaDescr*, CParaDescr*>& Paras() { return m_arrParas; }
  const CArray<CParaDescr*, CParaDescr*>& Paras() const { return m_arrParas; }
  CArray<CItemDescr*, CItemDescr*>& Items() { return m_arrItems; }
  const CArray<CItemDescr*, CItemDescr*>& Items() const { return m_arrItems; }
  tagLevelItems& LevelItems() { return m_LevelItems; }
  const tagLevelItems& LevelItems() const { return m_LevelItems; }
  tagContentItems& ContentItems() { return m_ContentItems; }
  const tagContentItems& ContentItems() const { return m_ContentItems; }

  int GetFontCount() const { return m_arrFonts.GetSize(); }
  int GetParaDescrCount() const { return m_arrParas.GetSize(); }
  int GetItemDescrCount() const { return m_arrItems.GetSize(); }
  // Null outside the table.
  const CFontDescr* GetFontDescr(int nIndex) const;
  CParaDescr* GetParaDescr(int nIndex) const;
  // The index of the first equal table entry; else, with bAdd, the index of an appended copy;
  // else -1.
  int FindOrAddFont(const CFontDescr& font, BOOL bAdd);
  int FindOrAddParaDescr(const CParaDescr& descr, BOOL bAdd);
  int FindOrAddItemDescr(const CItemDescr& item, BOOL bAdd);
  // The numbering item, heading-level or contents-level record a paragraph format word
  // names; null for any other word.
  CItemDescr* GetItemRecord(WORD nWord) const;
  // The record of the word in the form the areas number paragraphs with; FALSE without one.
  BOOL GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const;
  // The paragraph descriptor a paragraph format word stands for; null for a negative index.
  CParaDescr* GetParaDescrOfFormat(int nWord) const;
  // The page-number label of a contents-level word (PARA_FORMAT_CONTENTS_BASE + level) as its
  // record gives it; FALSE for any other word and for a level not in use.
  BOOL GetContentsPageLabel(WORD nWord, tagContentsPageLabel& label) const;
  // Deletes every font, paragraph and numbering item record (the tables become empty; the
  // level records stay).
  void DeleteTables();
  // The tables of a new document: one default font, the body paragraph and a paragraph
  // without line spacing, no numbering items, heading levels 0 to 2 and contents levels 0
  // and 1 numbered, the other levels unused.
  void InitNewDocument();

 private:
  CArray<CFontDescr*, CFontDescr*> m_arrFonts;       // owned
  CArray<CParaDescr*, CParaDescr*> m_arrParas;       // owned
  CArray<CItemDescr*, CItemDescr*> m_arrItems;       // owned
  CItemDescr m_LevelItems[ENGINE_LEVEL_COUNT];       // heading levels (kind 255 = unused)
  CContentDescr m_ContentItems[ENGINE_LEVEL_COUNT];  // contents levels (kind 255 = unused)
};
