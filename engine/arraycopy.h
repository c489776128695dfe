// CArrayCopy: the array copies of the selected drawing (in cells of rows and columns, on the
// frame of such cells, along a step, around a circle, along a line) and the join of two figures
// at their key points. It keeps no state of its own: it copies and joins what the selection
// holds, records the change in the undo history and shows it in the engine's window.
#pragma once

#include "platform/core/types.h"

class CDrawObject;
class CObArray;
class CPelmoraCaret;
class CPelmoraSelection;
class CPelmoraUndo;
class CPelmoraView;

class CArrayCopy {
 public:
  // The parts are the engine's.
  CArrayCopy(CPelmoraSelection& selection, CPelmoraUndo& undo, const CPelmoraCaret& caret, const CPelmoraView& view)
      : m_selection(selection), m_undo(undo), m_caret(caret), m_view(view) {}
  CArrayCopy(const CArrayCopy&) = delete;
  CArrayCopy& operator=(const CArrayCopy&) = delete;

  // Array copies of the selected geometry object.
  void ArrayCopyRect();
  void ArrayCopyRectFrame();
  void ArrayCopyLine();
  void ArrayCopyCircle();
  void ArrayCopyOnLine();
  // Appends to the list a copy of the object moved by (dx, dy) (a figure with copies of its
  // members and links; the multi-selection as copies of its free members).
  void CloneObjectOffset(CDrawObject* pObject, CObArray& list, int dx, int dy);
  // Command 51259 and its update: joins two points of two different figures.
  BOOL CanConnectKeyPoints() const;
  void ConnectKeyPoints();

 private:
  CPelmoraSelection& m_selection;
  CPelmoraUndo& m_undo;
  const CPelmoraCaret& m_caret;
  const CPelmoraView& m_view;
};
