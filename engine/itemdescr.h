// The document's numbering records: CItemDescr (a numbering item of the item table, and the
// class of the 32 heading-level records) and CContentDescr (a table-of-contents level record:
// the item fields, then the leader and page-number settings). The engine holds the item table
// by pointer and the 32 + 32 level records by value; kind 255 marks a record not in use.
//
// This file holds the records' fields, defaults, copying and equality, the numbering styles and
// the operations that turn a record's template into label text. Their stored form is that of
// the document file.
//
// A number template is prefix%S%suffix, S the style code, a literal "%" written "%%". A
// multi-level template appends, for each earlier level shown, #prefix%S.L%suffix with L the
// level (negative: counted back from the item's own level). The label shows those parts first.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile;

// Number of heading-level and contents-level records of a document.
enum : int { ENGINE_LEVEL_COUNT = 32 };

enum : BYTE {
  ITEM_KIND_SYMBOL = 0,
  ITEM_KIND_NUMBER = 1,
  ITEM_KIND_UNUSED = 255,
};

// Numbering styles, in the order of the dialogs' style lists.
enum : int {
  NUMBER_STYLE_DECIMAL = 0,
  NUMBER_STYLE_ROMAN_UPPER = 1,
  NUMBER_STYLE_ROMAN_LOWER = 2,
  NUMBER_STYLE_LETTER_UPPER = 3,
  NUMBER_STYLE_LETTER_LOWER = 4,
  NUMBER_STYLE_CHINESE = 5,
  NUMBER_STYLE_CHINESE_FINANCIAL = 6,
  NUMBER_STYLE_STEM = 7,
  NUMBER_STYLE_BRANCH = 8,
  NUMBER_STYLE_CIRCLED = 9,
  NUMBER_STYLE_PARENTHESIZED = 10,
  NUMBER_STYLE_FULL_STOP = 11,
  NUMBER_STYLE_ORDINAL_SUFFIX = 12,
  NUMBER_STYLE_ENGLISH_CARDINAL = 13,
  NUMBER_STYLE_ENGLISH_ORDINAL = 14,
  NUMBER_STYLE_TWO_DIGITS = 15,
  NUMBER_STYLE_THREE_DIGITS = 16,
  NUMBER_STYLE_COUNT = 17,
};

// n in the style; a negative n, an n outside the style's range and an unknown style give the
// decimal form.
CString FormatNumberByStyle(int nStyle, int n);
// Chinese numeral words of n mod 10000 (empty for 0); financial digits and units on request.
CString FormatChineseNumber(int n, BOOL bFinancial);
// English words of n mod 1000 ("three hundred twenty-one", "twenty-first"); with bCapitalize
// the first word begins with a capital.
CString FormatEnglishCardinal(int n, BOOL bCapitalize);
CString FormatEnglishOrdinal(int n, BOOL bCapitalize);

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
  // Copies kind, text and every numeric field.
  void CopyFrom(const CItemDescr& other);
  // True when at least one field is equal (kind, alignment, label length, text indent, hanging
  // indent, font index, paragraph index, text, start number or list instance).
  BOOL MatchesAny(const CItemDescr& other) const;
  // The stored record: kind u8, text (short string), start u16, alignment u8, hanging indent
  // u8, label length u16, text indent u16, font u16, paragraph u16, list instance u16, then a
  // chunk list (written empty; chunks read there are unknown content and skipped).
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);

  // The own part of a number template: prefix and suffix with "%%" undoubled, the style as
  // result. Other kinds give 0 and leave prefix and suffix untouched.
  int ParseNumberTemplate(const CString& strText, CString& strPrefix, CString& strSuffix) const;
  // The part of the template for level nWanted, seen from an item of level nOwn: the own part
  // when they are equal, else the "#" part whose level (counted back when negative) is nWanted;
  // strRest receives the template text after that part. -1 when there is no such part.
  int ParseLevelPart(int nOwn, int nWanted, CString& strPrefix, CString& strSuffix, CString& strRest) const;
  // n in the style for a number item, empty for other kinds.
  CString FormatNumber(int nStyle, int n) const;
  // The label of the own part for n (no earlier levels).
  CString FormatItemText(int n) const;
  // The label the dialogs show: the symbol, the own part for the start number, or empty.
  CString GetItemText() const;
  // The full label of an item of level nOwn numbered n: the earlier levels' parts with their
  // numbers from pNumbers (ENGINE_LEVEL_COUNT entries), then the own part. Parts whose level
  // falls outside the level records are left out.
  CString FormatMultiLevelText(int n, int nOwn, const int* pNumbers) const;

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
