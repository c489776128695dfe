/*
 * A trail of page indexes with a cursor: moving shifts only the cursor, so pages ahead survive
 * until an addition cuts them off.
 */
#include "uilib/outlook/kittaskspanehistory.h"

BOOL CKitTasksPaneHistory::Add(int nPage) {
  if (GetCurrentPage() == nPage) return FALSE;
  m_entries.resize((size_t)m_nPos + 1);
  // Ten entries left by the cut lose the first here, so the push makes ten again and the cursor
  // ends at 9.
  if ((int)m_entries.size() == kLimit) m_entries.erase(m_entries.begin());
  m_entries.push_back(nPage);
  m_nPos = (int)m_entries.size() - 1;
  return TRUE;
}

BOOL CKitTasksPaneHistory::Move(int nSteps) {
  const int nPos = m_nPos + nSteps;
  if (nSteps == 0 || nPos < 0 || nPos >= (int)m_entries.size()) return FALSE;
  m_nPos = nPos;
  return TRUE;
}

std::vector<int> CKitTasksPaneHistory::GetBack() const {
  std::vector<int> pages;
  for (int i = m_nPos - 1; i >= 0; --i) pages.push_back(m_entries[(size_t)i]);
  return pages;
}

std::vector<int> CKitTasksPaneHistory::GetForward() const {
  std::vector<int> pages;
  for (size_t i = (size_t)m_nPos + 1; i < m_entries.size(); ++i) pages.push_back(m_entries[i]);
  return pages;
}
