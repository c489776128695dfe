// The geometric constructions' own table and the check of the selection they are built on.
//
// g_ConstructionCommandTable says, for each construction type, how the new object is placed
// (its mode) and what it is linked to (its parent code), and each record carries the rule the
// selection must meet. CheckConstructionSelection answers whether the current selection (one
// object, or a figure: a CGeometryCombo whose members are its dependents, in order) fits a
// construction; it enables the construction commands and the construction buttons and guards
// an insertion. It never changes the document: a figure of two named kinds whose members come
// in the other order fits too, and ArrangeConstructionSelection puts them in the table's order
// when the construction is actually built on it.
//
// The kinds the rules name are matched by class name along the object's class chain, so a rule
// naming a class that is not part of the program yet simply never matches.
#pragma once

#include "model/geometry.h"

// Placement modes.
enum : signed char {
  CONSTRUCTION_MODE_NONE = -1,    // neither anchored nor placed
  CONSTRUCTION_MODE_AT_ONCE = 0,  // takes the selection's place and is recomputed at once
  CONSTRUCTION_MODE_CLICK = 1,    // anchored at the click and recomputed
  CONSTRUCTION_MODE_PLACED = 2,   // anchored at the click, placed point by point
};

// Parent codes besides the class codes (110 and above: the selected object, of that kind).
enum : LONG {
  CONSTRUCTION_PARENT_NONE = -2,      // no parent link
  CONSTRUCTION_PARENT_SELECTED = -1,  // the selected object
  CONSTRUCTION_PARENT_MEMBERS = 0,    // the members of the selected figure, in order
  CONSTRUCTION_PARENT_ANNOTATED = 1,  // the selected object
};

// What a construction needs selected.
enum : BYTE {
  CONSTRUCTION_RULE_KIND,            // one object of kind 1
  CONSTRUCTION_RULE_PAIR,            // a figure of two members, of kinds 1 and 2 (either order)
  CONSTRUCTION_RULE_THREE_POINTS,    // a figure of exactly three points
  CONSTRUCTION_RULE_POINTS,          // a figure of 3 to 8191 members, all points
  CONSTRUCTION_RULE_ANY,             // anything selected
  CONSTRUCTION_RULE_OUTLINE_POINTS,  // an object with outline points
  CONSTRUCTION_RULE_EDGES,           // an object with edges
  CONSTRUCTION_RULE_POLYGON_TYPE,    // a quadrilateral or triangle (type 100 to 107, 110 to 114)
  CONSTRUCTION_RULE_FILL_INTERSECT,  // a figure of two or more members, no point, types below 800
  CONSTRUCTION_RULE_PATH_INTERSECT,  // a figure of two or more lines or three-point arcs
  CONSTRUCTION_RULE_LINE_OR_POINTS,  // a line, or a figure of two points
  CONSTRUCTION_RULE_ANNOTATABLE,     // a geometry object that is no floating text frame
  CONSTRUCTION_RULE_LINE_AND_ROUND,  // a figure of a line shape and a circle or three-point arc
};

struct tagConstructionCommand {
  LONG m_nTypeId;
  signed char m_nMode;
  LONG m_nParentCode;
  BYTE m_nRule;
  LPCSTR m_pszKind1;  // the classes the rule names, null where it names none
  LPCSTR m_pszKind2;
};

enum : int { CONSTRUCTION_RECORD_COUNT = 96 };
extern const tagConstructionCommand g_ConstructionCommandTable[CONSTRUCTION_RECORD_COUNT];

// The first record of the type: TRUE with its parent code and mode written; FALSE, with
// nothing written, for a type that is no construction.
BOOL LookupConstructionCommand(LONG nTypeId, int* pCode, int* pMode);
// Whether the selection (null for none) fits the construction of the type; *pMode receives the
// record's mode. A type not in the table fits whatever is selected and leaves *pMode alone.
// *pReversed (when given) tells whether the figure's two members come in the order opposite
// to the table's. The selection is not changed.
int CheckConstructionSelection(LONG nTypeId, CDrawObject* pSelection, signed char* pMode, BOOL* pReversed = nullptr);
// The same check, and a fitting figure whose two members came reversed gets them swapped.
int ArrangeConstructionSelection(LONG nTypeId, CDrawObject* pSelection);
// The construction type of command 40660 ("展开图", the net of a solid) for the selected
// object's type: 812 -> 863, 821 -> 864, 824 -> 865, 830 -> 860, 831 -> 861, 832 -> 862; 0 for
// anything else and any other command.
LONG GetSolidNetConstructionType(UINT nCommand, LONG nTypeId);

// Whether the object's class, or one of its bases, has the name.
BOOL IsOfClassNamed(const CObject* pObject, LPCSTR pszClassName);
