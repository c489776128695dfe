// Object insertion commands: the tables that map the palette and construction commands to
// the type ids of the objects they create, and the engine's insertion operations
// (engine/insert.cpp).
//
// Four command families insert objects:
//   36000 .. 36999  formula templates and chemical formulas of the formula palettes, looked up
//                   in g_PaletteObjectTable; they go into the text at the caret (layout mode 1)
//   37000 .. 39999  one symbol character (the current area's symbol insertion)
//   40000 .. 49999  shapes, constructions, physics and chemistry objects, looked up in
//                   g_ConstructionTable; they wait for the mouse to place them (mode 64)
//   50000           an electron-transfer arrow inside the selected electron-transfer equation
//
// Every object is created by type id through the type-id table (model/typetable.h). A type id
// whose class is not part of the program creates nothing, and the update handlers disable the
// commands that would only create nothing.
#pragma once

#include "model/objecttypeid.h"
#include "model/transferservices.h"
#include "platform/core/types.h"

class CPelmora;
class CDrawObject;
class CPaibanArea;
class CCmdUI;

// One row of an insertion table.
struct tagInsertCommandEntry {
  DWORD nCommand;
  DWORD nTypeId;  // 0: the type follows from the selected object (the net of a solid)
};

enum : int {
  PALETTE_OBJECT_COUNT = 159,
  CONSTRUCTION_COUNT = 503,
};

// Sorted by command id.
extern const tagInsertCommandEntry g_PaletteObjectTable[PALETTE_OBJECT_COUNT];
extern const tagInsertCommandEntry g_ConstructionTable[CONSTRUCTION_COUNT];

// Command ranges and the single commands of insertion.
enum : UINT {
  PALETTE_COMMAND_FIRST = 36000,
  PALETTE_COMMAND_LAST = 36999,
  CONSTRUCTION_COMMAND_FIRST = 40000,
  CONSTRUCTION_COMMAND_LAST = 49999,
  SOLID_NET_COMMAND = 40660,            // "展开图": the net of the selected solid
  INSERT_TRANSFER_ARROW_COMMAND = 50000,  // ID_ELECTRON_TRANSFER_ARROW
  BEGIN_INSERT_OBJECT_COMMAND = 32795,    // ID_BEGIN_INSERT_OBJECT of the view
};

// Type ids insertion names itself.
enum : LONG {
  TRANSFER_EQUATION_TYPE = ObjectTypeId::Chemistry_Electron_Transfer_Equation,
  TRANSFER_ARROW_TYPE = ObjectTypeId::Chemistry_Electron_Transfer_Arrow,
  BEGIN_INSERT_OBJECT_TYPE = 9901,  // what command 32795 asks for (no class has it)
};

// The electron-transfer arrow's size as made (0.01 mm) and its label width.
enum : int {
  TRANSFER_ARROW_POINTS = 2,
  TRANSFER_ARROW_WIDTH = 1000,
  TRANSFER_ARROW_HEIGHT = 800,
  TRANSFER_LABEL_WIDTH = 423,
};

// ---- Table look-ups ----

// Type id of a palette command, 0 when the table has no row for it.
LONG FindPaletteObjectType(UINT nCommand);
// The construction table's row of a command, null when it has none.
const tagInsertCommandEntry* FindConstructionEntry(UINT nCommand);
// Whether the construction of the type waits for a click on the page to be placed (the
// construction table's placement mode 1).
BOOL IsConstructionPlacedByClick(LONG nTypeId);

// ---- The engine's insertion operations ----

// Commands 36000 .. 36999: the table's type id inline at the caret; nothing for an id the
// table does not hold.
void OnInsertPaletteObject(CPelmora* pEngine, UINT nCommand);
// Enabled when the table holds the command and its class is part of the program.
void OnUpdateInsertPaletteObject(CPelmora* pEngine, CCmdUI* pCmdUI);
// Commands 37000 .. 39999: the current area's symbol insertion, then the caret.
void OnInsertSymbol(CPelmora* pEngine, UINT nCommand);
// Type id of a construction command, or 0: the table's type id; for the net command the
// net of the selected solid (0 without a selection or for a solid without a net); 0 for an
// id the table does not hold.
LONG GetConstructionType(const CPelmora* pEngine, UINT nCommand);
// Commands 40000 .. 49999: a pending object of the command's type for the mouse to place.
void OnConstructionCommand(CPelmora* pEngine, UINT nCommand);
// Enabled when the command has a type whose class is part of the program and the selection
// (the multi-selection, else the selected object) suits the construction.
void OnUpdateConstructionCommand(CPelmora* pEngine, CCmdUI* pCmdUI);
// Command 32795 of the view asks for type 9901, which no class has: disabled while that is so.
void OnUpdateBeginInsertObject(CPelmora* pEngine, CCmdUI* pCmdUI);

// Creates an object of the type and starts its insertion. A pending object is dropped first.
// Modes 1 and 3 put the object into the text at the caret at once (only formula templates
// go into a formula's slot); other modes make it the pending object that the mouse places,
// or place it at once when the selection alone defines it. FALSE when nothing was inserted
// or made pending.
BOOL BeginInsertObject(CPelmora* pEngine, LONG nTypeId, BYTE nMode);
// Puts a created object into the current area at the caret: a selection is deleted first,
// an inline object gets its placeholder and the caret after it (or the caret moves into its
// first child area), a text-wrapped object joins the area's wrap list; the insertion is
// recorded for undo. The area owns the object afterwards. FALSE (the caller keeps the
// object) when a text-wrapped object meets an area that has no wrap list.
BOOL InsertObjectAtCaret(CPelmora* pEngine, CDrawObject* pObject);

// Command 50000: a new arrow with its label inside the selected electron-transfer equation
// (or the first one in the selected floating text), kept when its property sheet ends with OK.
void OnInsertElectronTransferArrow(CPelmora* pEngine);
void OnUpdateElectronTransferArrow(CPelmora* pEngine, CCmdUI* pCmdUI);
// The equation the arrow command acts on: the selected object when it is an
// electron-transfer equation, or the first such equation among the in-text objects of the
// selected floating text's text area; null otherwise.
CDrawObject* FindTargetTransferEquation(const CPelmora* pEngine);

// Whether the name ends in a picture extension (.BMP .DIB .WMF .EMF .JPG .JPEG .GIF .PNG
// .TIF .TIFF .ICO), in any case.
bool IsPictureFileName(LPCSTR pszName);

// ---- What insertion needs of other classes: model/transferservices.h ----

// ---- The property sheet run for a new object ----

// Runs the object's property sheet modally through the engine's dialog hooks: IDOK after the
// pages were written back, IDCANCEL otherwise (also without installed hooks).
int RunObjectPropertySheet(CDrawObject* pObject);
