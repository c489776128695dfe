// Text style descriptors: CFontDescr (face, size, weight, colour and vertical shift of
// characters: the entries of a document's font table, to which every byte's attribute word
// points) and CParaDescr (alignment, indents and spacing of a paragraph: the entries of the
// paragraph table).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CFile;
class CDC;
class CFont;

// Vertical shift codes of CFontDescr::m_nShift; other values shift by a percentage of the size.
enum : SHORT {
  FONT_SHIFT_NONE = 0,
  FONT_SHIFT_SUBSCRIPT = 32766,
  FONT_SHIFT_SUPERSCRIPT = -32766,  // the 16-bit pattern 0x8002
};

class CFontDescr : public CObject {
  DECLARE_DYNAMIC(CFontDescr)
 public:
  CFontDescr();
  CFontDescr(const CFontDescr& other);
  CFontDescr& operator=(const CFontDescr& other);
  ~CFontDescr() override = default;

  void CopyFrom(const CFontDescr& other);
  // Face names equal ignoring case; weight, italic, underline, strike-out, size, colour,
  // shift and reserved field equal. The other fields of the font record do not count.
  BOOL IsEqual(const CFontDescr& other) const;
  // 60-byte font record, u16 size, u32 colour, chunk 1 (shift, reserved) when either is
  // not 0, end tag.
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);
  // Downward shift of the baseline in twips (negative: raised).
  int GetBaselineShift() const;

  LOGFONTA m_lf;      // face and style; its height is not used for drawing
  WORD m_nSize;       // twips
  DWORD m_crColor;    // ARGB
  SHORT m_nShift;     // vertical shift code
  SHORT m_nReserved;  // stored, copied and compared only
};

class CParaDescr : public CObject {
  DECLARE_DYNAMIC(CParaDescr)
 public:
  CParaDescr();
  CParaDescr(const CParaDescr& other);  // every field, the name included
  CParaDescr& operator=(const CParaDescr& other);
  ~CParaDescr() override = default;

  // The two bytes and the seven lengths; not the name.
  void CopyFrom(const CParaDescr& other);
  // The two bytes and the seven lengths; the name does not count.
  BOOL IsEqual(const CParaDescr& other) const;
  void Write(CFile* pFile) const;
  void Read(CFile* pFile);

  BYTE m_nAlign;          // 0 left, 1 centred, 2 right, 3 justified, 4 justified with last line
  BYTE m_nCharAlign;      // 0 automatic, 1 top, 2 middle, 3 baseline, 4 bottom
  SHORT m_nLeftIndent;    // lengths in 0.01 mm
  SHORT m_nRightIndent;
  SHORT m_nFirstIndent;
  SHORT m_nHangIndent;
  SHORT m_nLineSpacing;
  SHORT m_nSpaceAfter;
  SHORT m_nSpaceBefore;
  CString m_strName;      // name of the paragraph style
};

// Makes a GDI font from a default CFontDescr with the given height in pixels, sets the text
// colour (a GDI colour value) and selects the font; returns the font selected before.
CFont* SelectSizedFont(CDC* pDC, CFont* pFont, int nHeight, COLORREF crText);
