// The water drop, the deflagrating and medicine spoons, the pneumatic trough and the
// evaporating and watch glasses: framed apparatus. The drop (blue outline and 3-D line) and the
// trough keep a 3-D line (chunk 2700); the spoons and glasses keep only the geometry's records.
// Their pictures are not drawn yet: each shows its frame.
#pragma once

#include "objects/chemistry/apparatusframe.h"

class CDrawObject_Chemistry_Water_Drop : public CApparatusShadedFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Water_Drop)
 public:
  CDrawObject_Chemistry_Water_Drop();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Flume : public CApparatusShadedFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Flume)
 public:
  CDrawObject_Chemistry_Flume();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Burning_Spoon : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Burning_Spoon)
 public:
  CDrawObject_Chemistry_Burning_Spoon();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Drug_Spoon : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Drug_Spoon)
 public:
  CDrawObject_Chemistry_Drug_Spoon();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Evaporation_Dish : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Evaporation_Dish)
 public:
  CDrawObject_Chemistry_Evaporation_Dish();
  int GetObjectType() const override;
};

class CDrawObject_Chemistry_Surface_Dish : public CApparatusPlainFrame {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Surface_Dish)
 public:
  CDrawObject_Chemistry_Surface_Dish();
  int GetObjectType() const override;
};
