// Table rows in areas: an object's row face.
#include "model/paraarea.h"

CTableRowAccess* AsTableRow(CDrawObject* pObject) { return dynamic_cast<CTableRowAccess*>(pObject); }
