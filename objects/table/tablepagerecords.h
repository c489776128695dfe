// The records of the table's property pages, as the table row reads and writes them (see
// model/propertypagerecords.h for how a page hands its record to its object).
#pragma once

#include "objects/table/tablecell.h"

// The borders page: six borders and which inner lines the block has.
class CTableFramePageRecord {
 public:
  virtual ~CTableFramePageRecord() = default;
  enum { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, INNER_VERT = 4, INNER_HORZ = 5 };
  tagCellBorder m_border[6];
  BOOL m_bInnerVert = TRUE;
  BOOL m_bInnerHorz = TRUE;
};

// The alignment page: horizontal (0 left, 1 centred, 2 right, 3 justified, 4 distributed) and
// vertical (0 top, 1 middle, 2 bottom, 3 distributed) alignment.
class CTableAlignPageRecord {
 public:
  virtual ~CTableAlignPageRecord() = default;
  int m_nHorz = 0;
  int m_nVert = 0;
};
