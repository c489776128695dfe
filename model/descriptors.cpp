// Text style descriptors: defaults, comparison, copy, stored form and baseline shift.
#include "model/descriptors.h"

#include <cstring>

#include "model/chunk.h"
#include "model/shortstring.h"
#include "model/styles.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"

// Stores, loads, copies and compares the two style records and turns a shift code into a distance.
// Both records use one stored shape: a fixed run of fields, optional tagged chunks, then an end
// tag, so a reader can notice additions it does not know. Write and Read of a class must change
// together, since the fixed part carries no tags or lengths. The loaders share two globals: the
// file version, which must be set before a font is read, and a flag raised for unknown chunks and
// not cleared here.
IMPLEMENT_DYNAMIC(CFontDescr, CObject)
IMPLEMENT_DYNAMIC(CParaDescr, CObject)

namespace {

// Part of the stored format: with another value, existing files would load with shift 0 and raise
// the unknown-content flag.
enum : WORD { FONT_CHUNK_SHIFT = 1 };

// Goes field by field, so the stored layout does not depend on structure padding: five 4-byte
// values, eight single bytes and the 32-byte face name make 60 bytes.
void WriteLogFont(CFile* f, const LOGFONTA& lf) {
  CChunkWriter::WriteI32(f, lf.lfHeight);
  CChunkWriter::WriteI32(f, lf.lfWidth);
  CChunkWriter::WriteI32(f, lf.lfEscapement);
  CChunkWriter::WriteI32(f, lf.lfOrientation);
  CChunkWriter::WriteI32(f, lf.lfWeight);
  CChunkWriter::WriteU8(f, lf.lfItalic);
  CChunkWriter::WriteU8(f, lf.lfUnderline);
  CChunkWriter::WriteU8(f, lf.lfStrikeOut);
  CChunkWriter::WriteU8(f, lf.lfCharSet);
  CChunkWriter::WriteU8(f, lf.lfOutPrecision);
  CChunkWriter::WriteU8(f, lf.lfClipPrecision);
  CChunkWriter::WriteU8(f, lf.lfQuality);
  CChunkWriter::WriteU8(f, lf.lfPitchAndFamily);
  CChunkWriter::WriteBytes(f, lf.lfFaceName, LF_FACESIZE);
}

// Must take the fields in exactly the order and widths of WriteLogFont; one slip would shift
// everything read after it.
void ReadLogFont(CFile* f, LOGFONTA& lf) {
  lf.lfHeight = CChunkReader::ReadI32(f);
  lf.lfWidth = CChunkReader::ReadI32(f);
  lf.lfEscapement = CChunkReader::ReadI32(f);
  lf.lfOrientation = CChunkReader::ReadI32(f);
  lf.lfWeight = CChunkReader::ReadI32(f);
  lf.lfItalic = CChunkReader::ReadU8(f);
  lf.lfUnderline = CChunkReader::ReadU8(f);
  lf.lfStrikeOut = CChunkReader::ReadU8(f);
  lf.lfCharSet = CChunkReader::ReadU8(f);
  lf.lfOutPrecision = CChunkReader::ReadU8(f);
  lf.lfClipPrecision = CChunkReader::ReadU8(f);
  lf.lfQuality = CChunkReader::ReadU8(f);
  lf.lfPitchAndFamily = CChunkReader::ReadU8(f);
  CChunkReader::ReadBytes(f, lf.lfFaceName, LF_FACESIZE);
  // A damaged record may fill all 32 bytes; the face name is always used as a C string.
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
}

}  // namespace

// ---- CFontDescr ----

CFontDescr::CFontDescr() : m_nSize(240), m_crColor(0xFF000000), m_nShift(0), m_nReserved(0) {
  // Clears the fields not set below, such as width and escapement, and the whole face name, whose
  // last byte the bounded copy then leaves as NUL.
  std::memset(&m_lf, 0, sizeof(m_lf));
  m_lf.lfHeight = -16;
  m_lf.lfWeight = 400;
  m_lf.lfCharSet = 134;
  m_lf.lfOutPrecision = 3;
  m_lf.lfClipPrecision = 2;
  m_lf.lfQuality = 1;
  m_lf.lfPitchAndFamily = 2;
  std::strncpy(m_lf.lfFaceName, "宋体", LF_FACESIZE - 1);
}

CFontDescr::CFontDescr(const CFontDescr& other) : CObject() { CopyFrom(other); }

CFontDescr& CFontDescr::operator=(const CFontDescr& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

// Takes the whole font record, including fields IsEqual ignores, so replacing a descriptor by an
// "equal" one can still change its height or character set.
void CFontDescr::CopyFrom(const CFontDescr& other) {
  m_lf = other.m_lf;
  m_nSize = other.m_nSize;
  m_crColor = other.m_crColor;
  m_nShift = other.m_nShift;
  m_nReserved = other.m_nReserved;
}

BOOL CFontDescr::IsEqual(const CFontDescr& o) const {
  // Compare bounded copies: a face name field need not hold its NUL.
  char a[LF_FACESIZE + 1], b[LF_FACESIZE + 1];
  std::memcpy(a, m_lf.lfFaceName, LF_FACESIZE);
  std::memcpy(b, o.m_lf.lfFaceName, LF_FACESIZE);
  a[LF_FACESIZE] = b[LF_FACESIZE] = '\0';
  // The multibyte comparison treats a double-byte character as a unit, so its second byte is not
  // case-folded as if it were a letter. Bytes after the NUL do not matter.
  return _mbsicmp((const unsigned char*)a, (const unsigned char*)b) == 0 && m_lf.lfWeight == o.m_lf.lfWeight &&
         m_lf.lfItalic == o.m_lf.lfItalic && m_lf.lfUnderline == o.m_lf.lfUnderline &&
         m_lf.lfStrikeOut == o.m_lf.lfStrikeOut && m_nSize == o.m_nSize && m_crColor == o.m_crColor &&
         m_nShift == o.m_nShift && m_nReserved == o.m_nReserved;
}

void CFontDescr::Write(CFile* f) const {
  WriteLogFont(f, m_lf);
  CChunkWriter::WriteU16(f, m_nSize);
  CChunkWriter::WriteU32(f, m_crColor);
  // Both values go out even if just one is non-zero, which keeps the chunk at its declared 4
  // bytes.
  if (m_nShift != 0 || m_nReserved != 0) {
    CChunkWriter chunk;
    chunk.BeginChunk(f, FONT_CHUNK_SHIFT, 4);
    CChunkWriter::WriteI16(f, m_nShift);
    CChunkWriter::WriteI16(f, m_nReserved);
    chunk.EndChunk();
  }
  CChunkWriter::WriteEndTag(f);
}

void CFontDescr::Read(CFile* f) {
  ReadLogFont(f, m_lf);
  m_nSize = CChunkReader::ReadU16(f);
  m_crColor = CChunkReader::ReadU32(f);
  // Depends on the version of the file being loaded; from here on the colour is in the current
  // form.
  if (IsOldColorVersion(g_nFileVersion)) m_crColor = ConvertOldColor(m_crColor);
  // Write leaves the chunk out when both are 0, so they must be reset or a reused descriptor would
  // keep its earlier shift.
  m_nShift = 0;
  m_nReserved = 0;
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(f, nTag, nLength)) {
    if (nTag == FONT_CHUNK_SHIFT) {
      m_nShift = CChunkReader::ReadI16(f);
      m_nReserved = CChunkReader::ReadI16(f);
    } else {
      g_bUnknownContent = 1;
    }
  }
}

int CFontDescr::GetBaselineShift() const {
  // As an int, the products below cannot overflow. For size 240, subscript gives 720 / 25 = 28
  // down, superscript -2880 / 25 = -115, and a code of 50 gives 120 down; division drops the
  // fraction.
  const int nSize = m_nSize;
  switch (m_nShift) {
    case FONT_SHIFT_NONE: return 0;
    case FONT_SHIFT_SUBSCRIPT: return 3 * nSize / 25;
    case FONT_SHIFT_SUPERSCRIPT: return -12 * nSize / 25;
    default: return nSize * m_nShift / 100;
  }
}

CFont* SelectSizedFont(CDC* pDC, CFont* pFont, int nHeight, COLORREF crText) {
  CFontDescr descr;
  // GDI takes a negative height as character height and a positive one as cell height, so callers
  // pass a positive number.
  descr.m_lf.lfHeight = -nHeight;
  pFont->CreateFontIndirect(&descr.m_lf);
  pDC->SetTextColor(crText);
  // The caller keeps pFont alive while it is selected, and selects the returned font back before
  // destroying it.
  return pDC->SelectObject(pFont);
}

// ---- CParaDescr ----

CParaDescr::CParaDescr()
    : m_nAlign(3), m_nCharAlign(0), m_nLeftIndent(0), m_nRightIndent(0), m_nFirstIndent(0), m_nHangIndent(0),
      m_nLineSpacing(300), m_nSpaceAfter(0), m_nSpaceBefore(0) {}

// The name is copied separately because CopyFrom leaves it alone.
CParaDescr::CParaDescr(const CParaDescr& other) : CObject() {
  CopyFrom(other);
  m_strName = other.m_strName;
}

CParaDescr& CParaDescr::operator=(const CParaDescr& other) {
  if (this != &other) {
    CopyFrom(other);
    m_strName = other.m_strName;
  }
  return *this;
}

// The target keeps its own style name, so formatting can be applied without renaming the style.
void CParaDescr::CopyFrom(const CParaDescr& o) {
  m_nAlign = o.m_nAlign;
  m_nCharAlign = o.m_nCharAlign;
  m_nLeftIndent = o.m_nLeftIndent;
  m_nRightIndent = o.m_nRightIndent;
  m_nFirstIndent = o.m_nFirstIndent;
  m_nHangIndent = o.m_nHangIndent;
  m_nLineSpacing = o.m_nLineSpacing;
  m_nSpaceAfter = o.m_nSpaceAfter;
  m_nSpaceBefore = o.m_nSpaceBefore;
}

BOOL CParaDescr::IsEqual(const CParaDescr& o) const {
  return m_nAlign == o.m_nAlign && m_nCharAlign == o.m_nCharAlign && m_nLeftIndent == o.m_nLeftIndent &&
         m_nRightIndent == o.m_nRightIndent && m_nFirstIndent == o.m_nFirstIndent &&
         m_nHangIndent == o.m_nHangIndent && m_nLineSpacing == o.m_nLineSpacing &&
         m_nSpaceAfter == o.m_nSpaceAfter && m_nSpaceBefore == o.m_nSpaceBefore;
}

// Sixteen bytes of fixed fields, then the name, then the end tag; no chunks are written.
void CParaDescr::Write(CFile* f) const {
  CChunkWriter::WriteU8(f, m_nAlign);
  CChunkWriter::WriteU8(f, m_nCharAlign);
  CChunkWriter::WriteI16(f, m_nLeftIndent);
  CChunkWriter::WriteI16(f, m_nRightIndent);
  CChunkWriter::WriteI16(f, m_nFirstIndent);
  CChunkWriter::WriteI16(f, m_nHangIndent);
  CChunkWriter::WriteI16(f, m_nLineSpacing);
  CChunkWriter::WriteI16(f, m_nSpaceAfter);
  CChunkWriter::WriteI16(f, m_nSpaceBefore);
  WriteShortString(m_strName, f);
  CChunkWriter::WriteEndTag(f);
}

void CParaDescr::Read(CFile* f) {
  m_nAlign = CChunkReader::ReadU8(f);
  m_nCharAlign = CChunkReader::ReadU8(f);
  m_nLeftIndent = CChunkReader::ReadI16(f);
  m_nRightIndent = CChunkReader::ReadI16(f);
  m_nFirstIndent = CChunkReader::ReadI16(f);
  m_nHangIndent = CChunkReader::ReadI16(f);
  m_nLineSpacing = CChunkReader::ReadI16(f);
  m_nSpaceAfter = CChunkReader::ReadI16(f);
  m_nSpaceBefore = CChunkReader::ReadI16(f);
  ReadShortString(m_strName, f);
  // Even without chunks the list must be read to its end tag, or the next record would start at
  // the wrong place. Any chunk found counts as unknown.
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(f, nTag, nLength)) g_bUnknownContent = 1;
}
