// The page set-up of a document engine.
#include "engine/pelmora.h"

int CPelmora::GetPageTextHeight() const { return m_nPageHeight - m_nTopMargin - m_nBottomMargin; }

void CPelmora::GetDefaultSlideSetting(tagSlidePageInfo& info) const {
  info.nMode = m_nSlideMode;
  info.nDelay = m_nSlideSeconds;
}

void CPelmora::GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const {
  nWidth = m_nPageWidth;
  nHeight = m_nPageHeight;
  rcMargins.SetRect(m_nLeftMargin, m_nTopMargin, m_nRightMargin, m_nBottomMargin);
}

void CPelmora::SetPageSetup(const tagPageSetup* pSetup) {
  // A record without a page size would leave the page stack without height: refused like a
  // missing one.
  if (pSetup == nullptr || pSetup->nPageWidth == 0 || pSetup->nPageHeight <= 0 || pSetup->nPageWidth < 0) return;
  m_nPageWidth = pSetup->nPageWidth;
  m_nPageHeight = pSetup->nPageHeight;
  m_nLeftMargin = pSetup->nLeftMargin;
  m_nRightMargin = pSetup->nRightMargin;
  m_nTopMargin = pSetup->nTopMargin;
  m_nBottomMargin = pSetup->nBottomMargin;
  m_bMirrorMargins = pSetup->bMirrorMargins;
  m_bLandscape = pSetup->bLandscape;
  m_nPaperCode = pSetup->nPaperCode;
}

void CPelmora::GetPageSetup(tagPageSetup& setup) const {
  setup.nPageWidth = m_nPageWidth;
  setup.nPageHeight = m_nPageHeight;
  setup.nLeftMargin = m_nLeftMargin;
  setup.nRightMargin = m_nRightMargin;
  setup.nTopMargin = m_nTopMargin;
  setup.nBottomMargin = m_nBottomMargin;
  setup.bMirrorMargins = m_bMirrorMargins;
  setup.bLandscape = m_bLandscape;
  setup.nPaperCode = m_nPaperCode;
}

BOOL CPelmora::IsPointOnPage(int x, int y, int nPage) const {
  const long long nTop = (long long)nPage * m_nPageHeight;
  return -m_nLeftMargin < x && x < m_nPageWidth - m_nLeftMargin && nTop < y && y < nTop + m_nPageHeight;
}

BOOL CPelmora::IsPointOnPageOfY(int x, int y, int nRefY) const {
  return IsPointOnPage(x, y, m_nPageHeight > 0 ? nRefY / m_nPageHeight : 0);
}
