// Reading objects that the reader will own from a planner archive.
#pragma once

#include "platform/core/archive.h"

// An object read from a planner archive, with the archive's indices of it and its parts.
struct PlannerReadObject {
  CObject* object = nullptr;
  DWORD first = 0;  // the archive's loaded count before it was read
  DWORD end = 0;    // and after
};

// Reads an object of the given class (or a null reference) that the caller owns from then on.
// A reference back to an object read before belongs to whoever read it first and is refused
// (the archive exception badIndex), as is an object of another class (badClass).
PlannerReadObject ReadOwnedPlannerObject(CArchive& ar, const CRuntimeClass* pClass);

// Deletes an object read from the archive that is no longer wanted; later references to it or
// its parts are refused.
void DeleteReadPlannerObject(CArchive& ar, const PlannerReadObject& read);

// Reads a 32-bit count that must not be negative (the archive exception badIndex otherwise).
int ReadPlannerCount(CArchive& ar);
