// CAreaRtfWriter: writes a typesetting area's content as the body of an RTF document
// (model/areartfwriter.cpp), reading the area it is given. The area's RTF operations
// (CPaibanArea::WriteRtf and the others of the same names) hand over to a writer made for the
// call; the writer calls the area's virtual RTF operations through the area, so that an area
// that overrides one of them is asked as before.
#pragma once

#include "model/paibanarea.h"

class CAreaRtfWriter {
 public:
  explicit CAreaRtfWriter(const CPaibanArea& area) : m_area(area) {}

  void WriteRtf(CString& strOut, const CWordArray* pFontMap, CDWordArray& colors) const;
  void WriteRtfParagraphEnd(int nPos, CString& strOut) const;
  void WriteRtfParagraphFormat(int nPos, CString& strOut) const;
  void WriteRtfParagraphShapes(int nPos, CString& strOut) const;
  // One picture or floating shape, its rectangle raised by nYOffset; nothing for an object
  // that gives no picture.
  void WriteRtfObject(CDrawObject* pObject, CString& strOut, int nYOffset) const;
  // The blip word of the extension (compared without its dot and case) and the bytes as hex
  // digits, 64 bytes a line.
  static void WriteRtfPictureData(CString& strOut, const BYTE* pData, DWORD nSize, LPCSTR pszExtension);

 private:
  const CPaibanArea& m_area;
};
