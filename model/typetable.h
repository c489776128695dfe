// The object type-id table: maps the persistent type id that every drawable class reports
// through GetObjectType back to the class, so that loading, pasting, inserting by command
// and copying can create an object of the right class by number.
//
// Each row names its class; the class record is found by that name among the registered
// run-time classes at lookup time. A class that is not (yet) part of the program therefore
// leaves its row unresolved, which behaves exactly like a missing id, and linking a class in
// (IMPLEMENT_DYNCREATE with the row's name) is all it takes to make its row resolve.
#pragma once

#include "model/objecttypeid.h"
#include "platform/core/types.h"

struct CRuntimeClass;

struct ObjectTypeEntry {
  LONG m_nTypeId;
  LPCSTR m_lpszClassName;
};

enum : int { OBJECT_TYPE_COUNT = 697 };

// All rows; ids are unique, the order carries no meaning.
extern const ObjectTypeEntry g_ObjectTypeTable[OBJECT_TYPE_COUNT];

// The class record of the row with that id, or nullptr when no row has it, when the row's
// class is not part of the program, or when the class of that name cannot create instances
// or is no CDrawObject. Callers create the object with the record's CreateObject.
CRuntimeClass* LookupObjectClass(LONG nTypeId);
// Adds a row for a class of the program's own that the table does not list (the test programs'
// shapes), under an id no row of the table has; LookupObjectClass finds it after the table's
// rows. The name must outlive the program's use of the row. FALSE when the id is taken.
BOOL AddObjectTypeRow(LONG nTypeId, LPCSTR lpszClassName);

class CDrawObject;
// A new object of the class the table gives for the id; null when the table cannot make one.
CDrawObject* CreateObjectByTypeId(LONG nTypeId);
// A new, empty object to copy pSource into: of the class the table gives for the source's type
// id, or of the source's own class when that is a creatable kind of it (the floating areas
// report the paragraph area's id and must stay floating areas when copied). Null when the
// table knows no class for the id.
CDrawObject* CreateObjectCopy(const CDrawObject* pSource);
