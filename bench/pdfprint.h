// Printing a document through the engine's own print path to the PDF printer, as the view's
// print command does: the whole job from StartDoc to the finished file.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "engine/paint.h"
#include "engine/pelmora.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/printer.h"

namespace pdfprint {

// Prints every page of the document into `path`; false when the job fails.
inline bool PrintAll(CPelmora* pEngine, const std::string& path, int dpi) {
  DEVMODEA dm{};
  HANDLE hPrinter = nullptr;
  if (!OpenPrinterA(const_cast<LPSTR>(gdi::PdfPrinterName()), &hPrinter, nullptr)) return false;
  DocumentPropertiesA(nullptr, hPrinter, nullptr, &dm, nullptr, DM_OUT_BUFFER);
  ClosePrinter(hPrinter);
  dm.dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
  dm.dmPrintQuality = (short)dpi;
  dm.dmYResolution = (short)dpi;
  HDC hdc = gdi::PrinterCreateDC("WINSPOOL", gdi::PdfPrinterName(), nullptr, &dm, false);
  if (hdc == nullptr) return false;
  CDC dc;
  dc.Attach(hdc);
  dc.m_bPrinting = TRUE;
  CPrintInfo info;
  SetPrintPageRange(pEngine, &dc, &info);
  DOCINFOA di{sizeof(DOCINFOA), "print bench", path.c_str(), nullptr, 0};
  bool ok = StartDocA(hdc, &di) > 0;
  for (UINT nPage = info.GetMinPage(); ok && nPage <= info.GetMaxPage(); ++nPage) {
    info.m_nCurPage = nPage;
    ok = StartPage(hdc) > 0;
    if (ok) pEngine->DrawDocument(&dc, &info);
    ok = ok && EndPage(hdc) > 0;
  }
  ok = ok && EndDoc(hdc) > 0;
  dc.Detach();
  DeleteDC(hdc);
  return ok;
}

// How many images the PDF holds, wherever they are drawn (a soft mask counts with its image, a
// pattern's tile too).
inline int CountImages(const std::string& pdf) {
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int n = 0;
  for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos; at = bytes.find("/Subtype /Image", at + 1))
    ++n;
  return n;
}

}  // namespace pdfprint
