// The page set-up of a document engine.
#include "engine/pelmorapagesetup.h"

#include <algorithm>

#include "engine/dialoghooks.h"
#include "platform/app/winapp.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/printer.h"

namespace {

// Decides whether the page setup dialog changed anything. The flag bytes are compared by value, so
// 1 and 2 count as different. A field added to the record has to be compared here too, or a change
// to it alone is reported as no change.
BOOL SameSetup(const tagPageSetup& a, const tagPageSetup& b) {
  return a.nPageWidth == b.nPageWidth && a.nPageHeight == b.nPageHeight && a.nLeftMargin == b.nLeftMargin &&
         a.nRightMargin == b.nRightMargin && a.nTopMargin == b.nTopMargin && a.nBottomMargin == b.nBottomMargin &&
         a.bMirrorMargins == b.bMirrorMargins && a.bLandscape == b.bLandscape && a.nPaperCode == b.nPaperCode;
}

}  // namespace

// Nothing is clamped: margins that together exceed the page width give a negative result.
int CPelmoraPageSetup::GetTypeAreaWidth() const {
  return m_setup.nPageWidth - m_setup.nLeftMargin - m_setup.nRightMargin;
}

int CPelmoraPageSetup::GetPageTextHeight() const {
  return m_setup.nPageHeight - m_setup.nTopMargin - m_setup.nBottomMargin;
}

void CPelmoraPageSetup::GetDefaultSlideSetting(tagSlidePageInfo& info) const {
  info.nMode = m_nSlideMode;
  info.nDelay = m_nSlideSeconds;
}

// The rectangle only carries four margin distances; its width and height mean nothing.
void CPelmoraPageSetup::GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const {
  nWidth = m_setup.nPageWidth;
  nHeight = m_setup.nPageHeight;
  rcMargins.SetRect(m_setup.nLeftMargin, m_setup.nTopMargin, m_setup.nRightMargin, m_setup.nBottomMargin);
}

void CPelmoraPageSetup::SetPageSetup(const tagPageSetup* pSetup) {
  // A record without a page size would leave the page stack without height: refused like a
  // missing one.
  if (pSetup == nullptr || pSetup->nPageWidth == 0 || pSetup->nPageHeight <= 0 || pSetup->nPageWidth < 0) return;
  // The whole record is replaced at once. The single setters write their field without the size
  // check above.
  m_setup = *pSetup;
}

void CPelmoraPageSetup::GetPageSetup(tagPageSetup& setup) const { setup = m_setup; }

BOOL CPelmoraPageSetup::IsPointOnPage(int x, int y, int nPage) const {
  // Widened before the multiplication, so a high page number cannot overflow 32 bits.
  const long long nTop = (long long)nPage * m_setup.nPageHeight;
  // With a height of 29700, page 2 runs from 59400 to 89100; y = 59400 itself lies on neither page
  // 1 nor page 2.
  return -m_setup.nLeftMargin < x && x < m_setup.nPageWidth - m_setup.nLeftMargin && nTop < y &&
         y < nTop + m_setup.nPageHeight;
}

BOOL CPelmoraPageSetup::IsPointOnPageOfY(int x, int y, int nRefY) const {
  // A height that is not positive skips the division and falls back to page 0, where the strict
  // bounds then reject every point.
  return IsPointOnPage(x, y, m_setup.nPageHeight > 0 ? nRefY / m_setup.nPageHeight : 0);
}

// Works on a copy of the setup and never changes the member; the caller has to apply the result.
// On cancel the output is untouched, but after a confirmed dialog it is filled even when FALSE is
// returned because nothing changed.
BOOL CPelmoraPageSetup::RunPageSetupDialog(CWnd* pOwner, tagPageSetup& chosen) const {
  const tagPageSetup& old = m_setup;
  // The dialog shows the paper upright: a landscape page's width is the paper's height.
  tagPageSetupValues values;
  values.bMirrorMargins = old.bMirrorMargins != 0;
  values.nPaperCode = old.nPaperCode;
  values.bLandscape = old.bLandscape != 0;
  values.nTopMargin = old.nTopMargin;
  values.nBottomMargin = old.nBottomMargin;
  values.nLeftMargin = old.nLeftMargin;
  values.nRightMargin = old.nRightMargin;
  // A landscape page of 29700 x 21000 is shown as 21000 x 29700. The margins are passed as they
  // are, without turning.
  values.nWidth = old.bLandscape ? old.nPageHeight : old.nPageWidth;
  values.nHeight = old.bLandscape ? old.nPageWidth : old.nPageHeight;
  if (!GetEngineDialogs()->RunPageSetupDialog(pOwner, values)) return FALSE;
  chosen.bMirrorMargins = values.bMirrorMargins ? 1 : 0;
  chosen.nPaperCode = (BYTE)values.nPaperCode;
  chosen.bLandscape = values.bLandscape ? 1 : 0;
  chosen.nTopMargin = values.nTopMargin;
  chosen.nBottomMargin = values.nBottomMargin;
  chosen.nLeftMargin = values.nLeftMargin;
  chosen.nRightMargin = values.nRightMargin;
  // The engine keeps the page as it is laid: a landscape page is wider than high.
  chosen.nPageWidth = chosen.bLandscape ? values.nHeight : values.nWidth;
  chosen.nPageHeight = chosen.bLandscape ? values.nWidth : values.nHeight;
  return !SameSetup(chosen, old) && chosen.nPageWidth > 0 && chosen.nPageHeight > 0;
}

BOOL CPelmoraPageSetup::PreparePrinterDC(CPrintInfo* pInfo) const {
  if (pInfo == nullptr || pInfo->m_pPD == nullptr) return FALSE;
  PRINTDLGA& pd = pInfo->m_pPD->m_pd;
  if (pd.hDevNames == nullptr || pd.hDevMode == nullptr) return FALSE;
  auto* pNames = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  auto* pMode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  // Either lock can fail alone, so only the one that succeeded is undone.
  if (pNames == nullptr || pMode == nullptr) {
    if (pNames != nullptr) GlobalUnlock(pd.hDevNames);
    if (pMode != nullptr) GlobalUnlock(pd.hDevMode);
    return FALSE;
  }
  pMode->dmOrientation = GetLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  pMode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  if (GetPaperCode() != PAPER_USER_SIZE && GetPaperCode() != PAPER_SLIDE) {
    pMode->dmPaperSize = GetPaperCode();
  } else {
    // User sizes and slides print on paper of the page's own size, given upright.
    const LONG nWidth = GetLandscape() ? GetPageHeight() : GetPageWidth();
    const LONG nHeight = GetLandscape() ? GetPageWidth() : GetPageHeight();
    pMode->dmPaperSize = 0;
    // DEVMODE counts tenths of a millimetre in a short: 21000 becomes 2100, and larger sizes stop
    // at 32767.
    pMode->dmPaperWidth = (short)std::min<LONG>(nWidth / 10, 32767);
    pMode->dmPaperLength = (short)std::min<LONG>(nHeight / 10, 32767);
    pMode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
  }
  // The name offsets count from the start of this block, so it must stay locked until the device
  // context exists.
  const char* pBase = reinterpret_cast<const char*>(pNames);
  HDC hdc = gdi::PrinterCreateDC(pBase + pNames->wDriverOffset, pBase + pNames->wDeviceOffset,
                                 pBase + pNames->wOutputOffset, pMode, false);
  GlobalUnlock(pd.hDevNames);
  GlobalUnlock(pd.hDevMode);
  if (hdc == nullptr) return FALSE;
  // The job's previous device context is deleted only once the new one exists, so a failed
  // creation leaves it in place.
  if (pd.hDC != nullptr) DeleteDC(pd.hDC);
  pd.hDC = hdc;
  pInfo->m_nNumPreviewPages = 1;
  pInfo->m_strPageDesc.LoadString(61508);
  if (CWinApp* pApp = AfxGetApp()) pApp->SelectPrinter(pd.hDevNames, pd.hDevMode);
  return TRUE;
}
