// CDrawObject_Geometry_Line_Line_Break (type 336): breaks the first of two selected lines in
// two at its crossing with the second. Its set-up shortens the first line to run from its
// first end to the crossing and makes the object itself the other piece, a plain line from the
// crossing to the first line's former second end, standing in the second line's frame; the
// engine places it at once (CPlacementEdit). The crossing must lie strictly inside the first
// line; otherwise nothing changes and the object is dropped with a message.
#pragma once

#include "model/placementedit.h"
#include "objects/shapes/line.h"

class CDrawObject_Geometry_Line_Line_Break : public CDrawObject_Basic_Line, public CPlacementEdit {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Line_Line_Break)
 public:
  CDrawObject_Geometry_Line_Line_Break();  // as a new line

  int GetObjectType() const override;
  BOOL InitAfterInsert(const int* pFontSize) override;

  BOOL IsOneShotEdit() const override;
  BOOL IsPlacedBySetUp() const override;
  CDrawObject* GetEditSelection() const override;
  LPCSTR GetEditMessage() const override;
};
