/*
 * Narrows a floating list to the positions worth drawing for a vertical band. The first query
 * files objects under the page numbers their draw bounds touch, or in a catch-all list; later
 * queries merge that list with the band's pages. Results are positions, so the list's order must
 * hold until Clear.
 */
#include "model/floatingpageindex.h"

#include <algorithm>

#include "model/drawobject.h"
#include "model/floatarea.h"

CFloatingPageIndex* g_pFloatingPageIndex = nullptr;

namespace {

// An object whose drawing reaches over more pages than this is asked at every page instead of
// being listed on each of them.
constexpr long long kFloatingIndexMaxSpan = 64;

// Rounds down, also above the origin: with a pitch of 100, y = -1 and y = -100 give page -1, and
// -101 gives -2.
long long FloatingIndexPageOf(long long y, long long nPitch) {
  return y >= 0 ? y / nPitch : -((-y + nPitch - 1) / nPitch);
}

}  // namespace

std::vector<int> CFloatingPageIndex::Candidates(const CObArray& list, int nPageHeight, int nTop, int nBottom) {
  const long long nPitch = std::max(nPageHeight, 1);
  Entry& entry = m_lists[&list];
  // Only a changed count or page height rebuilds the entry; objects moved or exchanged at equal
  // count keep their old pages.
  if (!entry.bBuilt || entry.nSize != list.GetSize() || entry.nPageHeight != nPageHeight) {
    entry = Entry{};
    entry.bBuilt = true;
    entry.nSize = static_cast<int>(list.GetSize());
    entry.nPageHeight = nPageHeight;
    for (int i = 0; i < list.GetSize(); ++i) {
      CDrawObject* pObject = static_cast<CDrawObject*>(list.GetAt(i));
      if (pObject == nullptr) continue;
      // Its bounds give only the home page, so filing by them would lose the repeats.
      if (dynamic_cast<const CPageRepeatedServices*>(pObject) != nullptr) {
        entry.always.push_back(i);
        continue;
      }
      CRect rc;
      pObject->GetDrawBounds(rc);
      const long long nFirst = FloatingIndexPageOf(std::min<long long>(rc.top, rc.bottom), nPitch);
      const long long nLast = FloatingIndexPageOf(std::max<long long>(rc.top, rc.bottom), nPitch);
      if (nLast - nFirst > kFloatingIndexMaxSpan) {
        entry.always.push_back(i);
        continue;
      }
      for (long long p = nFirst; p <= nLast; ++p) entry.pages[p].push_back(i);
    }
  }
  std::vector<int> result = entry.always;
  const long long nFirst = FloatingIndexPageOf(std::min(nTop, nBottom), nPitch);
  const long long nLast = FloatingIndexPageOf(std::max(nTop, nBottom), nPitch);
  if (nLast - nFirst > kFloatingIndexMaxSpan) {
    // A band over many pages: every object.
    result.clear();
    // Null slots are included here, though the index skips them.
    for (int i = 0; i < list.GetSize(); ++i) result.push_back(i);
    return result;
  }
  for (long long p = nFirst; p <= nLast; ++p) {
    auto it = entry.pages.find(p);
    if (it != entry.pages.end()) result.insert(result.end(), it->second.begin(), it->second.end());
  }
  // An object across pages 2 and 3 is collected twice; unique needs the duplicates adjacent.
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}
