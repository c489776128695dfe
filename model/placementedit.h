// CPlacementEdit: a new drawing object whose placement changes objects already in the
// document: it extends, cuts or breaks the lines it was built on, or rounds their corner.
//
// The engine keeps the states of the objects selected for the new object before its set-up
// runs; once the edit is done it records, in one undo group with the new object's insertion
// (when the object stays), a change of every one of them that the edit changed, and the hot
// join the edit took out of a figure. One undo then puts the document back as it was and
// redo makes the edit again.
//
// A one-shot edit does its work in Materialize and then leaves the document without a record
// of its own: the engine takes it out, selects the object it names and shows its message.
#pragma once

#include "model/geometry.h"

class CPlacementEdit {
 public:
  virtual ~CPlacementEdit() = default;

  // Whether the object leaves the document once Materialize has run.
  virtual BOOL IsOneShotEdit() const = 0;
  // Whether the set-up (InitAfterInsert) placed the object itself: the engine puts it into
  // the area its parent names, where it stands, without waiting for the mouse.
  virtual BOOL IsPlacedBySetUp() const { return FALSE; }
  // After the edit: the object to select (null: the new object, or none for a one-shot
  // edit), and the message to show once the edit is over (null: none).
  virtual CDrawObject* GetEditSelection() const = 0;
  virtual LPCSTR GetEditMessage() const = 0;
  // A hot join the edit took out of a figure: TRUE with the figure and the join.
  virtual BOOL GetRemovedHotJoin(CGeometryObject** /*ppFigure*/, CHotJoin* /*pJoin*/) const { return FALSE; }
};
