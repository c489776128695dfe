// The document's numbering records: CItemDescr (a numbering item of the item table, and the
// class of the 32 heading-level records) and CContentDescr (a table-of-contents level record:
// the item fields, then the leader and page-number settings). The engine holds the item table
// by pointer and the 32 + 32 level records by value; kind 255 marks a record not in use.
//
// This file holds the records' fields, defaults, copying and equality. Their stored form is
// that of the document file.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

// Number of heading-level and contents-level records of a document.
enum : int { ENGINE_LEVEL_COUNT = 32 };

enum : BYTE {
  ITEM_KIND_SYMBOL = 0,
  ITEM_KIND_NUMBER = 1,
  ITEM_KIND_UNUSED = 255,
};

class CItemDescr : public CObject {
  DECLARE_DYNAMIC(CItemDescr)
 public:
  CItemDescr();
  CItemDescr(const CItemDescr& other);
  CItemDescr& operator=(const CItemDescr& other);
  ~CItemDescr() override = default;

  // True exactly when every field is equal: kind, text, start number, alignment, hanging
  // indent, label length, text indent, font index, paragraph index, list instance.
  BOOL IsEqual(const CItemDescr& other) const;

  BYTE m_nKind;          // ITEM_KIND_*
  CString m_strText;     // the bullet symbol, or the number pattern ("%0%.")
  WORD m_nStart;         // first number of the list
  BYTE m_nAlign;         // what follows the label (separator kind)
  BYTE m_nHangIndent;    // 1: following lines indented like the first line's text
  WORD m_nLabelLength;   // 0.01 mm
  WORD m_nTextIndent;    // 0.01 mm, offset of the label from the paragraph's start
  WORD m_nFont;          // font record of the label
  WORD m_nPara;          // paragraph record of paragraphs that carry this item
  WORD m_nInstance;      // separates lists with equal settings
};

class CContentDescr : public CItemDescr {
  DECLARE_DYNAMIC(CContentDescr)
 public:
  CContentDescr();
  CContentDescr(const CContentDescr& other) = default;
  CContentDescr& operator=(const CContentDescr& other) = default;
  ~CContentDescr() override = default;

  CString m_strLeader;        // characters between the entry and its page number
  CString m_strPagePrefix;
  CString m_strPageSuffix;
  BYTE m_bShowPageNumber;
  BYTE m_bAlignPageNumber;    // page number right-aligned
  WORD m_nPageNumberWidth;    // 0.01 mm
  WORD m_nReserved;           // kept as it stands
  DWORD m_nLastPageIndex;     // working value of the contents builder
};
