// Reading objects that the reader will own from a planner archive.
#pragma once

#include "platform/core/archive.h"

// Reads an object of the given class (or a null reference) that the caller owns from then on.
// A reference back to an object read before belongs to whoever read it first and is refused
// (the archive exception badIndex), as is an object of another class (badClass).
CObject* ReadOwnedPlannerObject(CArchive& ar, const CRuntimeClass* pClass);

// Deletes an object that was read from the archive and is no longer wanted; later references
// to it in the archive are refused.
void DeleteReadPlannerObject(CArchive& ar, CObject* pObject);

// Reads a 32-bit count that must not be negative (the archive exception badIndex otherwise).
int ReadPlannerCount(CArchive& ar);
