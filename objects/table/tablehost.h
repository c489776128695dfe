// CTableHost: the document engine as its tables see it, the formula host and the mouse host in
// one. The engine, a layer above the tables, makes the host of each of its documents and
// installs, once, how the tables find it from the object at the top of their chain.
#pragma once

#include "objects/table/tableformulahost.h"
#include "objects/table/tablemousehost.h"

class CDrawObject;

class CTableHost : public CTableFormulaHost, public CTableMouseHost {};

// Given the object at the top of an owner chain, its host; null when it has none.
typedef CTableHost* (*PFN_FIND_TABLE_HOST)(CDrawObject* pEngine);
// Installs the finder (null removes it); answers the one it replaces.
PFN_FIND_TABLE_HOST SetTableHostFinder(PFN_FIND_TABLE_HOST pfn);

// The host of the engine at the top of the object's chain; null for a null object, outside
// an engine and while no finder is installed.
CTableHost* GetTableHost(const CDrawObject* pObject);
