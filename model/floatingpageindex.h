// The floating objects of a document's lists by the pages their drawing reaches, for a run of
// drawings of single pages in which nothing moves (a print job): each page finds its objects
// from the page instead of asking every object of the document for its bounds.
#pragma once

#include <unordered_map>
#include <vector>

class CObArray;
class CDrawObject;

class CFloatingPageIndex {
 public:
  // The positions in `list` of the objects whose drawing may reach the band [nTop, nBottom]
  // (document units, pages nPageHeight apart), ascending; objects that are drawn on several
  // pages or whose bounds span many pages are always among them. The list's index is made at
  // its first query and kept until Clear.
  std::vector<int> Candidates(const CObArray& list, int nPageHeight, int nTop, int nBottom);
  void Clear() { m_lists.clear(); }

 private:
  struct Entry {
    bool bBuilt = false;
    int nSize = 0;        // the list's size when indexed
    int nPageHeight = 0;  // the pitch it was indexed with
    std::unordered_map<long long, std::vector<int>> pages;
    std::vector<int> always;
  };
  std::unordered_map<const CObArray*, Entry> m_lists;
};

// The index the drawing of floating lists uses, set while the engine prints a run of pages
// (null otherwise: every object is asked).
extern CFloatingPageIndex* g_pFloatingPageIndex;
