// Rounding the corner of two floors.
#include "objects/constructions/floorroundjoin.h"

#include "model/objecttypeid.h"

// Registers the class for run-time creation and supplies its type number, leaving the rounding
// itself to the base template.
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Floor2_Round_Join, CDrawObject_Physics_Mechanics_Floor_Arc)

CDrawObject_Physics_Floor2_Round_Join::CDrawObject_Physics_Floor2_Round_Join() = default;

int CDrawObject_Physics_Floor2_Round_Join::GetObjectType() const { return ObjectTypeId::Physics_Floor2_Round_Join; }
