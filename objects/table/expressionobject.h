// Expression fields: small inline objects that stand in the text like a character and show a
// text the document computes each time they are measured or drawn.
//   CExpressionObject (9000)                    a stored text
//   CPagenoInterfacialExpressionObject (9001)   the number of the page the field stands on
//   CPagenumsInterfacialExpressionObject (9002) the number of pages of the document
// On screen a field is shaded (drawn over with an exclusive-or grey); printed pages and
// pictures show the text alone.
//
// Stored form (after the drawing-object body):
//   value text, second text     short strings
//   font index u16, field width i32 (0.01 mm), alignment u8 (0 left, 1 centred, 2 right)
//   end tag (a chunk list; chunks found there are unknown to this version and skipped)
// the page-number field then: numbering style u8, numbering level u8 (255 none), start
// value i32, end tag.
#pragma once

#include "model/drawobject.h"
#include "model/objecttypeid.h"

enum : LONG {
  EXPRESSION_FIELD_TYPE_ID = ObjectTypeId::ExpressionObject,
  PAGENO_FIELD_TYPE_ID = ObjectTypeId::PagenoInterfacialExpressionObject,
  PAGENUMS_FIELD_TYPE_ID = ObjectTypeId::PagenumsInterfacialExpressionObject,
};

enum : BYTE {
  FIELD_ALIGN_LEFT = 0,
  FIELD_ALIGN_CENTRE = 1,
  FIELD_ALIGN_RIGHT = 2,
  FIELD_NO_LEVEL = 255,
};

// How a page number is written in a numbering style (0 Arabic digits). The numbering styles
// belong to the engine, which installs its formatter once; without one every style writes
// Arabic digits.
typedef CString (*PFN_FIELD_NUMBER_FORMAT)(int nStyle, int n);
void SetFieldNumberFormatter(PFN_FIELD_NUMBER_FORMAT pfn);
CString FormatFieldNumber(int nStyle, int n);

class CExpressionObject : public CDrawObject {
  DECLARE_DYNCREATE(CExpressionObject)
 public:
  CExpressionObject();
  ~CExpressionObject() override = default;

  int GetObjectType() const override { return EXPRESSION_FIELD_TYPE_ID; }
  void CopyFrom(const CDrawObject* pSource) override;
  // Measures the shown text ("0" when it is empty) at full zoom in the field's font; the
  // field is never narrower than its field width. Nonzero when the size changed.
  int Remeasure() override;
  // The shown text (a page number or count) follows the page the field is placed on.
  BOOL DependsOnPlacement() const override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  // The shown text on the line's baseline and, on screen only, the shading.
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  void ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) override;
  void ApplyFont(const CFontDescr* pFont) override;
  // An index outside the map becomes font 0.
  void RemapFontIndexes(const CWordArray& oldToNew) override;

  // The text the field shows.
  virtual void GetValueText(CString& str) const;

  // The field's font (font 0 when its index lies outside the document's font table).
  const CFontDescr* GetFieldFont() const;

  CString m_strValue;   // the text a plain field shows
  CString m_strSecond;  // stored and copied, never shown
  WORD m_nFont;         // index into the document's font table
  LONG m_nFieldWidth;   // 0.01 mm
  BYTE m_nAlign;        // FIELD_ALIGN_*

 protected:
  // The page stack of the field's document, null when the field stands in none.
  class CPagePaibanArea* GetPages() const;
};

class CPagenoInterfacialExpressionObject : public CExpressionObject {
  DECLARE_DYNCREATE(CPagenoInterfacialExpressionObject)
 public:
  CPagenoInterfacialExpressionObject();

  int GetObjectType() const override { return PAGENO_FIELD_TYPE_ID; }
  void CopyFrom(const CDrawObject* pSource) override;
  void Load(CFile* pFile) override;
  void Save(CFile* pFile) const override;
  // The zero-based index of the page that holds the field's top, plus the start value, in
  // the numbering style.
  void GetValueText(CString& str) const override;

  BYTE m_nStyle;  // numbering style
  BYTE m_nLevel;  // heading level record 0 to 31, FIELD_NO_LEVEL for none
  LONG m_nStart;  // added to the zero-based page index
};

class CPagenumsInterfacialExpressionObject : public CExpressionObject {
  DECLARE_DYNCREATE(CPagenumsInterfacialExpressionObject)
 public:
  int GetObjectType() const override { return PAGENUMS_FIELD_TYPE_ID; }
  // The document's page count in Arabic digits.
  void GetValueText(CString& str) const override;
};
