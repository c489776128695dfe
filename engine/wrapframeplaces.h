// Where the frames the document's text flows around stood before a user action: an action
// that moves lines moves the frames anchored on them, and the layout hangs a frame that came
// to stand just below another on that one's line. Taking the action's text back does not walk
// those steps back, so an undo puts the frames back where they stood and lays the text out
// around them again: the document comes back as it was before the action.
#pragma once

#include <vector>

#include "platform/core/types.h"

class CDrawObject;
class CParaPaibanArea;

class CWrapFramePlaces {
 public:
  // The wrapped frames of the area (its own, not those inside boxes or cells) as they stand.
  void Take(const CParaPaibanArea& area);
  // Each frame still in the area that stands elsewhere now goes back to its place, its band
  // with it; the first line the text must be laid out again from, -1 when none had moved.
  // Frames that left the area since are not looked at.
  int PutBack(CParaPaibanArea& area) const;

 private:
  struct CPlace {
    const CDrawObject* pObject;  // compared only, never followed: it may have been freed
    LONG x;
    LONG y;
    LONG nAnchorLine;
  };
  std::vector<CPlace> m_places;
};
