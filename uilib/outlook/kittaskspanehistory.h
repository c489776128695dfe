// CKitTasksPaneHistory: the pages a tasks pane showed, as page indexes, with the current place in
// them. Showing a new page drops the pages ahead of the current place and appends; at most ten
// entries are kept, the oldest dropped first.
#pragma once

#include <vector>

#include "platform/core/types.h"

class CKitTasksPaneHistory {
 public:
  static constexpr int kLimit = 10;

  // The page shown now.
  int GetCurrentPage() const { return m_entries[(size_t)m_nPos]; }
  int GetPosition() const { return m_nPos; }
  int GetCount() const { return (int)m_entries.size(); }
  int GetEntry(int nEntry) const { return m_entries[(size_t)nEntry]; }
  BOOL CanGoBack() const { return m_nPos > 0; }
  BOOL CanGoForward() const { return m_nPos < (int)m_entries.size() - 1; }

  // Makes the page current; FALSE (nothing changed) when it is already current.
  BOOL Add(int nPage);
  // Moves the place by nSteps (negative: back); FALSE when that leaves the entries.
  BOOL Move(int nSteps);
  // Pages behind the place, nearest first, and ahead of it, nearest first.
  std::vector<int> GetBack() const;
  std::vector<int> GetForward() const;

 private:
  std::vector<int> m_entries{0};
  int m_nPos = 0;
};
