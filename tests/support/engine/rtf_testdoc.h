// A whole document as an RTF file, as the import reads it: the font table (font index = font
// number, with character set, pitch and family), the colour table that the body's runs
// filled, then the body the areas write.
#pragma once

#include <string>

#include "engine/pelmora.h"
#include "model/descriptors.h"

namespace enginetest {

inline std::string DocumentRtf(CPelmora& doc) {
  CString strBody;
  CDWordArray colors;
  doc.WriteRtf(strBody, nullptr, colors);
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl";
  for (int i = 0; i < doc.GetStyles().GetFontCount(); ++i) {
    const LOGFONTA& lf = doc.GetFontDescr(i)->m_lf;
    const int nFamily = lf.lfPitchAndFamily & 0xF0;
    const char* pszFamily = nFamily == 16   ? "\\froman"
                            : nFamily == 32 ? "\\fswiss"
                            : nFamily == 48 ? "\\fmodern"
                            : nFamily == 64 ? "\\fscript"
                                            : "\\fnil";
    rtf += "{\\f" + std::to_string(i) + pszFamily + "\\fcharset" + std::to_string(lf.lfCharSet) + "\\fprq" +
           std::to_string(lf.lfPitchAndFamily & 3) + " " + lf.lfFaceName + ";}";
  }
  rtf += "}{\\colortbl;";
  for (int i = 0; i < colors.GetSize(); ++i)
    rtf += "\\red" + std::to_string((colors[i] >> 16) & 255) + "\\green" + std::to_string((colors[i] >> 8) & 255) +
           "\\blue" + std::to_string(colors[i] & 255) + ";";
  return rtf + "}\n" + strBody.GetString() + "}";
}

}  // namespace enginetest
