// The class library's print records: the print dialog's data (CPrintDialogData) and the
// print job record (CPrintInfo), and printer DCs made from a dialog's device records.
#include "platform/gdi/printer.h"

#include <string>

#include "platform/core/globalmem.h"
#include "platform/gdi/dc_internal.h"

using gdi::PrinterCreateDC;

namespace {

// The three names of a DEVNAMES block; false when the block is missing or malformed.
bool ReadDevNames(HGLOBAL hDevNames, std::string& driver, std::string& device, std::string& port) {
  if (!hDevNames) return false;
  SIZE_T size = GlobalSize(hDevNames);
  auto* base = (const char*)GlobalLock(hDevNames);
  if (!base || size < sizeof(DEVNAMES)) {
    if (base) GlobalUnlock(hDevNames);
    return false;
  }
  const auto* dn = (const DEVNAMES*)base;
  auto read = [&](WORD off, std::string& s) {
    // A DEVNAMES header is four WORDs (8 bytes), so 8 is the smallest offset accepted; a smaller
    // one would read the offsets themselves as text. strnlen stops at the end of the block when a
    // name has no terminator.
    if (off < sizeof(DEVNAMES) || off >= size) return false;
    s.assign(base + off, strnlen(base + off, size - off));
    return true;
  };
  // Reading stops at the first bad offset, so after a failure the earlier strings may already be
  // filled; only a true result vouches for all three.
  bool ok = read(dn->wDriverOffset, driver) && read(dn->wDeviceOffset, device) && read(dn->wOutputOffset, port);
  GlobalUnlock(hDevNames);
  return ok;
}

AFX_PRINTDIALOG_FACTORY g_dialogFactory = nullptr;

}  // namespace

HDC AfxCreateDC(HGLOBAL hDevNames, HGLOBAL hDevMode) {
  std::string driver, device, port;
  if (!ReadDevNames(hDevNames, driver, device, port)) return nullptr;
  const DEVMODEA* dm = nullptr;
  DEVMODEA copy;
  if (hDevMode) {
    auto* p = (const DEVMODEA*)GlobalLock(hDevMode);
    SIZE_T size = GlobalSize(hDevMode);
    if (p) {
      memset(&copy, 0, sizeof copy);
      // Working on a zeroed local copy lets a block shorter than the record read as zeros past its
      // end, and lets the block be unlocked before the DC is made. Anything beyond the record is
      // dropped.
      memcpy(&copy, p, std::min<SIZE_T>(size, sizeof copy));
      // dmSize must not claim more than the block held: a 100-byte block that says 156 is passed
      // on as 100.
      if (copy.dmSize > size) copy.dmSize = (WORD)std::min<SIZE_T>(size, sizeof copy);
      dm = &copy;
      GlobalUnlock(hDevMode);
    }
  }
  return PrinterCreateDC(driver.c_str(), device.c_str(), port.c_str(), dm, false);
}

CPrintDialogData::CPrintDialogData(BOOL bPrintSetupOnly, DWORD dwFlags) {
  memset(&m_pd, 0, sizeof m_pd);
  m_pd.lStructSize = sizeof m_pd;
  // A setup-only record gets no PD_RETURNDC from here. PD_RETURNIC is cleared even when passed in,
  // so an information context has to be requested by setting m_pd.Flags after construction.
  m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
  m_pd.Flags &= ~(DWORD)PD_RETURNIC;
  m_pd.nCopies = 1;
}

BOOL CPrintDialogData::GetDefaults() {
  // One block is enough to refuse, since filling the record would overwrite its handle.
  if (m_pd.hDevMode || m_pd.hDevNames) return FALSE;
  if (!AfxGetPrinterSetup(nullptr, &m_pd.hDevMode, &m_pd.hDevNames)) return FALSE;
  if (m_pd.Flags & (PD_RETURNDC | PD_RETURNIC)) {
    std::string driver, device, port;
    // PD_RETURNDC wins when both flags are set. TRUE reports that the blocks were filled; hDC can
    // still be null.
    if ((m_pd.Flags & PD_RETURNIC) && !(m_pd.Flags & PD_RETURNDC)) {
      ReadDevNames(m_pd.hDevNames, driver, device, port);
      // The pointer goes straight to PrinterCreateDC, so the block stays locked until that call
      // returns.
      LPDEVMODEA dm = (LPDEVMODEA)GlobalLock(m_pd.hDevMode);
      m_pd.hDC = PrinterCreateDC(driver.c_str(), device.c_str(), port.c_str(), dm, true);
      GlobalUnlock(m_pd.hDevMode);
    } else {
      m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
    }
  }
  return TRUE;
}

LPDEVMODEA CPrintDialogData::GetDevMode() const {
  // Each non-null result leaves a lock on hDevMode, which the caller releases with GlobalUnlock.
  return m_pd.hDevMode ? (LPDEVMODEA)GlobalLock(m_pd.hDevMode) : nullptr;
}

CString CPrintDialogData::GetDriverName() const {
  std::string a, b, c;
  return ReadDevNames(m_pd.hDevNames, a, b, c) ? CString(a.c_str()) : CString();
}

CString CPrintDialogData::GetDeviceName() const {
  std::string a, b, c;
  return ReadDevNames(m_pd.hDevNames, a, b, c) ? CString(b.c_str()) : CString();
}

CString CPrintDialogData::GetPortName() const {
  std::string a, b, c;
  return ReadDevNames(m_pd.hDevNames, a, b, c) ? CString(c.c_str()) : CString();
}

HDC CPrintDialogData::CreatePrinterDC() {
  if (m_pd.hDC) {
    DeleteDC(m_pd.hDC);
    m_pd.hDC = nullptr;
  }
  m_pd.hDC = AfxCreateDC(m_pd.hDevNames, m_pd.hDevMode);
  return m_pd.hDC;
}

int CPrintDialogData::GetCopies() const {
  // With the flag set the device mode's count overrides nCopies, which serves only when there is
  // no block or it can't be locked.
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    if (auto* dm = m_pd.hDevMode ? (const DEVMODEA*)GlobalLock(m_pd.hDevMode) : nullptr) {
      int copies = dm->dmCopies;
      GlobalUnlock(m_pd.hDevMode);
      return copies;
    }
  }
  return m_pd.nCopies;
}

BOOL CPrintDialogData::PrintCollate() const {
  // Same bit as PD_USEDEVMODECOPIES, so copies and collation switch to the device mode together.
  if (m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE) {
    if (auto* dm = m_pd.hDevMode ? (const DEVMODEA*)GlobalLock(m_pd.hDevMode) : nullptr) {
      BOOL collate = dm->dmCollate == DMCOLLATE_TRUE;
      GlobalUnlock(m_pd.hDevMode);
      return collate;
    }
  }
  return (m_pd.Flags & PD_COLLATE) != 0;
}

void AfxSetPrintDialogFactory(AFX_PRINTDIALOG_FACTORY factory) { g_dialogFactory = factory; }

CPrintInfo::CPrintInfo() {
  const DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION;
  // The record must exist before the page setters below, which write through m_pPD. A factory may
  // return null to get the plain record; otherwise its object must come from new, as the
  // destructor deletes it.
  m_pPD = g_dialogFactory ? g_dialogFactory(FALSE, flags) : nullptr;
  if (!m_pPD) m_pPD = new CPrintDialogData(FALSE, flags);
  SetMinPage(1);
  SetMaxPage(0xFFFF);
  m_pPD->m_pd.nFromPage = 1;
  m_pPD->m_pd.nToPage = 0xFFFF;
  m_strPageDesc = "第 %u 页\n第 %u-%u 页\n";
}

CPrintInfo::~CPrintInfo() {
  if (m_pPD && m_pPD->m_pd.hDC) {
    DeleteDC(m_pPD->m_pd.hDC);
    m_pPD->m_pd.hDC = nullptr;
  }
  delete m_pPD;
}

// Page numbers live in the dialog record's 16-bit fields; larger values are held at the top.
void CPrintInfo::SetMinPage(UINT n) { m_pPD->m_pd.nMinPage = (WORD)std::min<UINT>(n, 0xFFFF); }
// 70000 is stored as 65535; the bare cast would wrap it to 4464.
void CPrintInfo::SetMaxPage(UINT n) { m_pPD->m_pd.nMaxPage = (WORD)std::min<UINT>(n, 0xFFFF); }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
// Returns the stored number whether or not PD_PAGENUMS is set, unlike the dialog record's
// GetFromPage, which gives -1 without it.
UINT CPrintInfo::GetFromPage() const { return m_pPD->m_pd.nFromPage; }
UINT CPrintInfo::GetToPage() const { return m_pPD->m_pd.nToPage; }
