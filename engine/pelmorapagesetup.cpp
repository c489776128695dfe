// The page set-up of a document engine.
#include "engine/pelmorapagesetup.h"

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

void CPelmoraPageSetup::GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const {
  nWidth = m_setup.nPageWidth;
  nHeight = m_setup.nPageHeight;
  rcMargins.SetRect(m_setup.nLeftMargin, m_setup.nTopMargin, m_setup.nRightMargin, m_setup.nBottomMargin);
}

void CPelmoraPageSetup::SetPageSetup(const tagPageSetup* pSetup) {
  // A record without a page size would leave the page stack without height: refused like a
  // missing one.
  if (pSetup == nullptr || pSetup->nPageWidth == 0 || pSetup->nPageHeight <= 0 || pSetup->nPageWidth < 0) return;
  m_setup = *pSetup;
}

void CPelmoraPageSetup::GetPageSetup(tagPageSetup& setup) const { setup = m_setup; }

BOOL CPelmoraPageSetup::IsPointOnPage(int x, int y, int nPage) const {
  const long long nTop = (long long)nPage * m_setup.nPageHeight;
  return -m_setup.nLeftMargin < x && x < m_setup.nPageWidth - m_setup.nLeftMargin && nTop < y &&
         y < nTop + m_setup.nPageHeight;
}

BOOL CPelmoraPageSetup::IsPointOnPageOfY(int x, int y, int nRefY) const {
  return IsPointOnPage(x, y, m_setup.nPageHeight > 0 ? nRefY / m_setup.nPageHeight : 0);
}
