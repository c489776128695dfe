// CAreaLocator: where a typesetting area lies in its document, as the chain of objects that
// hold it. Each object is found by the position of its placeholder in its area's text (or
// by its place in one of the area's floating lists), and each area by its index among its
// object's areas. An undo record replays in the very document state it was made in, so the
// chain leads to the area again even after the objects holding it were taken out and put
// back as copies, which the record's own pointer would not survive.
#pragma once

#include <vector>

#include "platform/core/types.h"

class CDrawObject;
class CPaibanArea;
struct CRuntimeClass;

class CAreaLocator {
 public:
  // Takes the chain of the area as it lies now. An area held in a way the chain cannot
  // express (a member of a figure, say) keeps no chain.
  void Take(CPaibanArea* pArea);
  // Whether the area lies inside objects and a chain was kept.
  BOOL IsSet() const { return !m_steps.empty(); }
  // The area the chain leads to now; null when it leads nowhere.
  CPaibanArea* Find() const;
  // The outermost area of the chain (the area itself without one): while the history is
  // whole this area is never freed by the replays the chain answers for.
  CPaibanArea* GetRoot() const { return m_pRoot; }

 private:
  enum : BYTE { PLACE_TEXT, PLACE_FRONT, PLACE_BEHIND, PLACE_WRAP };
  struct tagStep {
    BYTE nPlace;                  // where the object is held in its area
    LONG nIndex;                  // text position, or index in the floating list
    int nChild;                   // the area's index among the object's areas
    const CRuntimeClass* pClass;  // the object's class, checked when the chain is followed
  };
  static CDrawObject* ObjectAt(CPaibanArea* pArea, const tagStep& step);

  CPaibanArea* m_pRoot = nullptr;  // not owned
  std::vector<tagStep> m_steps;    // outermost first
};
