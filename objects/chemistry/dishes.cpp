#include "objects/chemistry/dishes.h"

#include "model/objecttypeid.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Water_Drop, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Flume, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Burning_Spoon, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Drug_Spoon, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Evaporation_Dish, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Surface_Dish, CDrawObject_Basic_RectShapeObject)

CDrawObject_Chemistry_Water_Drop::CDrawObject_Chemistry_Water_Drop() : CApparatusShadedFrame(4, 600, 600) {
  m_LineStyle.m_crColor = 0xFF0000FF;
  m_ShadingStyle.m_crColor = 0xFF0000FF;
}

int CDrawObject_Chemistry_Water_Drop::GetObjectType() const { return ObjectTypeId::Chemistry_Water_Drop; }

CDrawObject_Chemistry_Flume::CDrawObject_Chemistry_Flume() : CApparatusShadedFrame(4, 3000, 2000) {}

int CDrawObject_Chemistry_Flume::GetObjectType() const { return ObjectTypeId::Chemistry_Flume; }

CDrawObject_Chemistry_Burning_Spoon::CDrawObject_Chemistry_Burning_Spoon() : CApparatusPlainFrame(4, 600, 3000) {}

int CDrawObject_Chemistry_Burning_Spoon::GetObjectType() const { return ObjectTypeId::Chemistry_Burning_Spoon; }

CDrawObject_Chemistry_Drug_Spoon::CDrawObject_Chemistry_Drug_Spoon() : CApparatusPlainFrame(4, 2500, 3000) {}

int CDrawObject_Chemistry_Drug_Spoon::GetObjectType() const { return ObjectTypeId::Chemistry_Drug_Spoon; }

CDrawObject_Chemistry_Evaporation_Dish::CDrawObject_Chemistry_Evaporation_Dish()
    : CApparatusPlainFrame(4, 2500, 1000) {}

int CDrawObject_Chemistry_Evaporation_Dish::GetObjectType() const { return ObjectTypeId::Chemistry_Evaporation_Dish; }

CDrawObject_Chemistry_Surface_Dish::CDrawObject_Chemistry_Surface_Dish() : CApparatusPlainFrame(4, 3000, 1000) {}

int CDrawObject_Chemistry_Surface_Dish::GetObjectType() const { return ObjectTypeId::Chemistry_Surface_Dish; }
