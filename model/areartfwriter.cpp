// CAreaRtfWriter (see model/areartfwriter.h): an area's content as the body of an RTF document:
// runs with font, size, colour and style, paragraph formats, page breaks, table rows, inline
// pictures and floating shapes.
#include "model/areartfwriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "model/descriptors.h"
#include "model/paraarea.h"

namespace {

enum RunClass { RUN_ASCII, RUN_HIGH, RUN_DOUBLE };

// Symbol fonts give their bytes as they are: every byte is escaped.
enum : BYTE { SYMBOL_CHARSET_CODE = 2 };

int ColorIndex(CDWordArray& colors, DWORD crColor) {
  for (int i = 0; i < colors.GetSize(); ++i)
    if (colors[i] == crColor) return i;
  return colors.Add(crColor);
}

}  // namespace

void CAreaRtfWriter::WriteRtf(CString& strOut, const CWordArray* pFontMap, CDWordArray& colors) const {
  strOut.Empty();
  m_area.WriteRtfParagraphFormat(0, strOut);
  const std::string& text = m_area.m_strText.str();
  const int n = std::min<int>((int)text.size(), m_area.m_arrAttr.GetSize());
  // The fonts are the document's: a cell or a frame asks the engine that holds it.
  const CDrawObject* pHost = m_area.FindHostEngine();
  auto byteAt = [&](int p) { return (unsigned char)text[(size_t)p]; };
  auto classAt = [&](int p) {
    if (p + 1 < n && m_area.m_arrAttr[p + 1] == ATTR_TRAIL_BYTE) return RUN_DOUBLE;
    return byteAt(p) >= 128 ? RUN_HIGH : RUN_ASCII;
  };
  for (int p = 0; p < n;) {
    const unsigned char c = byteAt(p);
    const WORD w = m_area.m_arrAttr[p];
    if (w >= ATTR_OBJECT) {
      CDrawObject* pObject = m_area.GetObjectAt(p);
      if (const CTableRowAccess* pRow = AsTableRow(pObject)) {
        // The row's paragraph end is not written as one: the floating objects anchored on the
        // row's line go before the row, placed from its top as the import places them.
        if (p + 1 < n && byteAt(p + 1) == 13) m_area.WriteRtfParagraphShapes(p + 1, strOut);
        strOut.AppendFormat("{\\trowd\\trleft%d", HimetricToRtfTwips(pRow->GetColumnX(0)));
        strOut += " \\trbrdrt\\brdrs\\brdrw10 \\trbrdrl\\brdrs\\brdrw10 \\trbrdrb\\brdrs\\brdrw10 "
                  "\\trbrdrr\\brdrs\\brdrw10 \\trbrdrh\\brdrs\\brdrw10 \\trbrdrv\\brdrs\\brdrw10";
        const int nCells = pRow->GetCellCount();
        for (int i = 0; i < nCells; ++i)
          // One blank between the words and none after the last: a second blank would be text,
        // read into the row's first cell.
        strOut.AppendFormat(" \\clbrdrl\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\clbrdrt\\brdrs\\brdrw10 "
                            "\\clbrdrb\\brdrs\\brdrw10 \\cellx%d",
                              HimetricToRtfTwips(pRow->GetColumnX(i + 1)));
        strOut += "\\intbl{\n";
        for (int i = 0; i < nCells; ++i) {
          const CPaibanArea* pCell = pRow->GetCellArea(i);
          if (pCell == nullptr || pCell->GetTextLength() <= 1) {
            strOut += "\\cell\n";
            continue;
          }
          CString strCell;
          pCell->WriteRtf(strCell, pFontMap, colors);
          strOut += "{";
          strOut += strCell;
          strOut += "\\cell}\n";
        }
        strOut += "}\\row}\n";
        p += 2;  // the row's own paragraph mark
      } else {
        if (pObject != nullptr) m_area.WriteRtfObject(pObject, strOut, 0);
        ++p;
      }
      continue;
    }
    if (c == 12) {
      // Without a blank before the word: in the body a blank is text, and every output
      // before this point ends in a line break or a brace.
      strOut += "\\page\n";
      ++p;
      continue;
    }
    if (c == 13) {
      m_area.WriteRtfParagraphEnd(p, strOut);
      ++p;
      continue;
    }
    if (c <= 31 || w == ATTR_TRAIL_BYTE) {
      ++p;
      continue;
    }
    // A run: one attribute word, one class of characters.
    const RunClass nClass = classAt(p);
    int q = p;
    while (q < n && m_area.m_arrAttr[q] == w && byteAt(q) > 31 && classAt(q) == nClass)
      q += nClass == RUN_DOUBLE ? 2 : 1;
    q = std::min(q, n);
    const CFontDescr* pFont = pHost != nullptr ? pHost->GetFontDescr(w) : nullptr;
    CFontDescr plain;
    if (pFont == nullptr) pFont = &plain;
    const BOOL bSymbol = pFont->m_lf.lfCharSet == SYMBOL_CHARSET_CODE;
    strOut.AppendFormat("{\\fs%d\\cf%d", pFont->m_nSize / 10, ColorIndex(colors, pFont->m_crColor) + 1);
    if (pFont->m_lf.lfItalic) strOut += "\\i";
    if (pFont->m_lf.lfWeight > 400) strOut += "\\b";
    if (pFont->m_lf.lfUnderline) strOut += "\\ul";
    if (pFont->m_lf.lfStrikeOut) strOut += "\\strike";
    strOut += nClass == RUN_DOUBLE ? " \\dbch" : (nClass == RUN_HIGH || bSymbol ? " \\hich" : " \\loch");
    strOut.AppendFormat("\\f%d ", pFontMap != nullptr && w < pFontMap->GetSize() ? (*pFontMap)[w] : (int)w);
    for (int i = p; i < q; ++i) {
      const unsigned char b = byteAt(i);
      if (nClass != RUN_ASCII || bSymbol) {
        strOut.AppendFormat("\\'%x", b);
      } else {
        if (b == '\\' || b == '{' || b == '}') strOut += '\\';
        strOut += (char)b;
      }
    }
    strOut += "}\n";
    p = q;
  }
}

void CAreaRtfWriter::WriteRtfParagraphEnd(int nPos, CString& strOut) const {
  m_area.WriteRtfParagraphShapes(nPos, strOut);
  strOut += "\\par\n";
  m_area.WriteRtfParagraphFormat(nPos + 1, strOut);
}

void CAreaRtfWriter::WriteRtfParagraphFormat(int nPos, CString& strOut) const {
  if (nPos < 0 || nPos >= m_area.GetTextLength()) return;
  const int nRun = m_area.ParagraphFromPosition(nPos);
  // Only where a format run starts: inside a run the format goes on.
  if (nPos > 0 && m_area.ParagraphFromPosition(nPos - 1) == nRun) return;
  CParaDescr* pPara = nullptr;
  m_area.GetParaFormat(m_area.GetParaFormatWord(nRun), nullptr, &pPara);
  CParaDescr plain;
  if (pPara == nullptr) pPara = &plain;
  strOut += "\\pard ";
  switch (pPara->m_nAlign) {
    case PARA_ALIGN_JUSTIFY: strOut += "\\qj"; break;
    case PARA_ALIGN_CENTER: strOut += "\\qc"; break;
    case PARA_ALIGN_RIGHT: strOut += "\\qr"; break;
    default: strOut += "\\ql"; break;
  }
  int nLine = HimetricToRtfTwips(pPara->m_nLineSpacing) + 240;
  if (nLine == 1000) nLine = 999;
  strOut.AppendFormat(" \\fi%d\\li%d\\ri%d", HimetricToRtfTwips(pPara->m_nFirstIndent),
                      HimetricToRtfTwips(pPara->m_nLeftIndent), HimetricToRtfTwips(pPara->m_nRightIndent));
  strOut.AppendFormat("\\sb%d\\sa%d\\sl%d\n", HimetricToRtfTwips(pPara->m_nSpaceBefore),
                      HimetricToRtfTwips(pPara->m_nSpaceAfter), nLine);
}

void CAreaRtfWriter::WriteRtfParagraphShapes(int nPos, CString& strOut) const {
  const auto* pPara = dynamic_cast<const CParaPaibanArea*>(&m_area);
  if (pPara == nullptr || m_area.GetLineCount() == 0) return;
  const std::string& text = m_area.m_strText.str();
  int nStart = nPos;
  while (nStart > 0 && text[(size_t)nStart - 1] != '\r') --nStart;
  // A page break after the previous paragraph's end stands on that paragraph's last line.
  int nFirst = m_area.LineFromPosition(nStart);
  if (nStart > 0) nFirst = std::max(nFirst, m_area.LineFromPosition(nStart - 1) + 1);
  const int nLast = m_area.LineFromPosition(nPos);
  if (nFirst > nLast) return;
  int nAbove = 0;
  m_area.GetLineSpacing(nFirst, &nAbove, nullptr, nullptr);
  CRect rcArea;
  m_area.GetRect(rcArea);
  const int nYOffset = rcArea.top + m_area.GetLineTop(nFirst) - nAbove;
  const tagObjectLinkHooks& hooks = GetObjectLinkHooks();
  BOOL bFirst = TRUE;
  for (const CObArray* pList : {&pPara->m_arrFrontObjects, &pPara->m_arrBehindObjects, &pPara->m_arrWrapObjects}) {
    for (int i = 0; i < pList->GetSize(); ++i) {
      CDrawObject* pObject = static_cast<CDrawObject*>((*pList)[i]);
      if (pObject == nullptr || pObject->m_nAnchorLine < nFirst || pObject->m_nAnchorLine > nLast) continue;
      if (hooks.pfnGetParentCount != nullptr && hooks.pfnGetParentCount(pObject) > 0) continue;
      if (bFirst) strOut += "\n";
      bFirst = FALSE;
      m_area.WriteRtfObject(pObject, strOut, nYOffset);
    }
  }
}

void CAreaRtfWriter::WriteRtfObject(CDrawObject* pObject, CString& strOut, int nYOffset) const {
  BYTE* pData = nullptr;
  DWORD nSize = 0;
  BOOL bFree = FALSE;
  CString strExtension;
  int nPictureWidth = 0;
  int nPictureHeight = 0;
  if (pObject == nullptr ||
      !pObject->GetPictureData(&pData, &nSize, &bFree, &strExtension, &nPictureWidth, &nPictureHeight))
    return;
  CRect rc;
  pObject->GetRect(rc);
  rc.top -= nYOffset;
  rc.bottom -= nYOffset;
  const int nPicW = HimetricToRtfTwips(nPictureWidth);
  const int nPicH = HimetricToRtfTwips(nPictureHeight);
  const int nGoalW = HimetricToRtfTwips(rc.Width());
  const int nGoalH = HimetricToRtfTwips(rc.Height());
  const BYTE nMode = pObject->GetLayoutMode();
  if (nMode == LAYOUT_INLINE || nMode == LAYOUT_INLINE_BLOCK) {
    strOut += "{{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn shapeType}{\\sv 75}}";
    strOut += "\n{\\sp{\\sn fLayoutInCell}{\\sv 1}}";
    strOut += "\n}";
    // How far the object reaches below the text baseline (raised when negative), in
    // half-points: the layout keeps an inline object's y from the baseline of its line.
    const int nBelow = pObject->m_y + pObject->m_nHeight;
    const int nLowered = HimetricToRtfTwips(std::abs(nBelow)) / 10;
    if (nLowered != 0) strOut.AppendFormat(nBelow > 0 ? "\\dn%d" : "\\up%d", nLowered);
    strOut.AppendFormat("\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\\picscalex%d\\picscaley%d\\piccropl%d\\piccropr%d"
                        "\\piccropt%d\\piccropb%d",
                        nPicW, nPicH, nGoalW, nGoalH, 100, 100, 0, 0, 0, 0);
    WriteRtfPictureData(strOut, pData, nSize, strExtension);
    strOut += "}}}\n";
  } else {
    int nWrap = 0;
    int nSide = 0;
    if (nMode == LAYOUT_WRAP_LEFT) {
      nSide = 1;
    } else if (nMode == LAYOUT_WRAP_RIGHT) {
      nSide = 2;
    } else if (nMode == LAYOUT_IN_FRONT || nMode == LAYOUT_BEHIND) {
      nWrap = 3;
    }
    const BOOL bBehind = nMode == LAYOUT_BEHIND;
    strOut.AppendFormat("{\\shp{\\*\\shpinst\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\\shpwr%d\\shpwrk%d"
                        "\\shpfblwtxt%d\\shpbypara\n",
                        HimetricToRtfTwips(rc.left), HimetricToRtfTwips(rc.top), HimetricToRtfTwips(rc.right),
                        HimetricToRtfTwips(rc.bottom), nWrap, nSide, bBehind ? 1 : 0);
    strOut += "{\\sp{\\sn shapeType}{\\sv 75}}\n";
    strOut.AppendFormat("{\\sp{\\sn fBehindDocument}{\\sv %d}}\n", bBehind ? 1 : 0);
    strOut += "{\\sp{\\sn fLayoutInCell}{\\sv 1}}\n";
    strOut.AppendFormat("{\\sp{\\sn pib}{\\sv {\\pict\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\\piccropl%d\\piccropr%d"
                        "\\piccropt%d\\piccropb%d",
                        nPicW, nPicH, nGoalW, nGoalH, 0, 0, 0, 0);
    WriteRtfPictureData(strOut, pData, nSize, strExtension);
    strOut += "}}}}}\n";
  }
  if (bFree) free(pData);
}

void CAreaRtfWriter::WriteRtfPictureData(CString& strOut, const BYTE* pData, DWORD nSize, LPCSTR pszExtension) {
  // The picture object keeps its extension with the dot (".jpg"), the RTF names none.
  LPCSTR pszExt = pszExtension != nullptr ? pszExtension : "";
  if (*pszExt == '.') ++pszExt;
  if (strcasecmp(pszExt, "jpg") == 0 || strcasecmp(pszExt, "jpeg") == 0)
    strOut += "\\jpegblip";
  else if (strcasecmp(pszExt, "bmp") == 0)
    strOut += "\\dibitmap0";
  else if (strcasecmp(pszExt, "png") == 0)
    strOut += "\\pngblip";
  else if (strcasecmp(pszExt, "wmf") == 0)
    strOut += "\\wmetafile8";
  else
    strOut += "\\emfblip";
  strOut += " \n";
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve((size_t)nSize * 2 + nSize / 64 + 1);
  for (DWORD i = 0; i < nSize; ++i) {
    hex += kHex[pData[i] >> 4];
    hex += kHex[pData[i] & 15];
    if (i % 64 == 63) hex += '\n';
  }
  strOut += hex.c_str();
}
