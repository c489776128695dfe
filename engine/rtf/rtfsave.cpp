// Save as RTF: the document frame around the areas' RTF writers (the header declaring code
// page 936, the font table from the font records, the colour table of the runs, the page and
// its margins) so that the RTF import reads back what was saved.
#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/pelmora.h"
#include "model/descriptors.h"
#include "platform/core/msgbox.h"
#include "platform/core/winfile.h"

namespace {

// Turns a whole document into one RTF string and writes it to a path, directly or after asking for
// the path. The body is generated first, since that call collects the colours, yet it is appended
// last, behind the font table, colour table and page settings that RTF wants ahead of the text.
// The dialog route ends in the same export by path, which reports a failed write in a message box
// and answers FALSE.
const char* FamilyWord(BYTE nPitchAndFamily) {
  // The high four bits hold the family and the low two the pitch: 0x22 gives 0x20, so "\\fswiss",
  // and later pitch 2.
  switch (nPitchAndFamily & 0xF0) {
    case 16: return "\\froman";
    case 32: return "\\fswiss";
    case 48: return "\\fmodern";
    case 64: return "\\fscript";
    case 80: return "\\fdecor";
    default: return "\\fnil";
  }
}

// A face name as RTF text: the characters that end or open groups are escaped.
void AppendFaceName(CString& strOut, const char* pszFace) {
  for (const char* p = pszFace; *p != '\0'; ++p) {
    const BYTE c = (BYTE)*p;
    // A semicolon ends a font table entry, so one inside a name goes out as \'3b.
    if (c == '\\' || c == '{' || c == '}' || c == ';')
      strOut.AppendFormat("\\'%02x", c);
    else
      strOut += (char)c;
  }
}

}  // namespace

CString MakeDocumentRtf(CPelmora& engine) {
  CString strBody;
  CDWordArray colors;
  engine.WriteRtf(strBody, nullptr, colors);
  CString strOut("{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl");
  for (int i = 0; i < engine.GetStyles().GetFontCount(); ++i) {
    const CFontDescr* pFont = engine.GetFontDescr(i);
    // Entries are numbered by record index, so a skipped record leaves a gap and later fonts keep
    // their numbers.
    if (pFont == nullptr) continue;
    const LOGFONTA& lf = pFont->m_lf;
    strOut.AppendFormat("{\\f%d%s\\fcharset%d\\fprq%d ", i, FamilyWord(lf.lfPitchAndFamily), (int)lf.lfCharSet,
                        (int)(lf.lfPitchAndFamily & 3));
    AppendFaceName(strOut, lf.lfFaceName);
    strOut += ";}";
  }
  // The lone semicolon is entry 0, the automatic colour, so colors[0] becomes entry 1.
  strOut += "}\r\n{\\colortbl;";
  // Red sits in bits 16 to 23: 0xFF8000 gives \red255\green128\blue0, and the top byte is dropped.
  for (int i = 0; i < colors.GetSize(); ++i)
    strOut.AppendFormat("\\red%u\\green%u\\blue%u;", (unsigned)((colors[i] >> 16) & 0xFF),
                        (unsigned)((colors[i] >> 8) & 0xFF), (unsigned)(colors[i] & 0xFF));
  strOut += "}\r\n";
  strOut.AppendFormat("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%d\\margb%d",
                      HimetricToRtfTwips(engine.GetPageSetup().GetPageWidth()),
                      HimetricToRtfTwips(engine.GetPageSetup().GetPageHeight()),
                      HimetricToRtfTwips(engine.GetPageSetup().GetLeftMargin()),
                      HimetricToRtfTwips(engine.GetPageSetup().GetRightMargin()),
                      HimetricToRtfTwips(engine.GetPageSetup().GetTopMargin()),
                      HimetricToRtfTwips(engine.GetPageSetup().GetBottomMargin()));
  if (engine.GetPageSetup().GetLandscape()) strOut += "\\landscape";
  strOut += "\r\n";
  strOut += strBody;
  // Closes the group opened by "{\\rtf1".
  strOut += "}\r\n";
  return strOut;
}

BOOL ExportRtf(CPelmora& engine, LPCSTR pszPath) {
  if (pszPath == nullptr || *pszPath == '\0') return FALSE;
  const CString strRtf = MakeDocumentRtf(engine);
  CString strError;
  if (!WriteFileReplacing(pszPath, reinterpret_cast<const BYTE*>(strRtf.GetString()), (UINT)strRtf.GetLength(),
                          strError)) {
    CString strText;
    strText.Format("文件%s无法创建！", (LPCSTR)AfxDisplayPath(pszPath));
    MessageBoxA(nullptr, strText, "错误", MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  return TRUE;
}

BOOL SaveAsRtfWithDialog(CPelmora& engine) {
  CString strPath;
  int nFilter = 1;
  if (!ChooseExportPath(nullptr, "RTF文件|*.RTF|所有文件|*.*||", strPath, nFilter)) return FALSE;
  // Another extension is kept and added to: "a.doc" becomes "a.doc.RTF", while "a.rtf" stays.
  if (strPath.GetLength() < 4 || strPath.Right(4).CompareNoCase(".rtf") != 0) strPath += ".RTF";
  return ExportRtf(engine, strPath);
}
