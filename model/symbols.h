// The symbol table of the symbol palettes: every command of the symbol range inserts one
// character in one of ten fixed faces. A record names the command, the character code (below
// 257 a single byte of a symbol-charset face, otherwise a GBK pair with the lead byte in the
// high half) and a font selector 0..9 (GetSymbolSelectorFont, model/measure.h):
//   0 "Quorlen Extra"  1 "Symbol"  2 "宋体"  3 "MT Extra"  4 "Euclid"  5 "Euclid Extra"
//   6 "Euclid Math One"  7 "Euclid Math Two"  8 "Euclid Symbol"  9 "Euclid Fraktur"
// The records are sorted by command id.
#pragma once

#include "platform/core/types.h"

#pragma pack(push, 1)
struct tagSymbolRecord {
  WORD nCommand;
  WORD nCode;
  WORD nFont;  // selector 0..9
};
#pragma pack(pop)
static_assert(sizeof(tagSymbolRecord) == 6, "symbol records are six bytes");

enum : int {
  SYMBOL_RECORD_COUNT = 221,
  SYMBOL_FONT_SELECTOR_COUNT = 10,
};

// The command range the symbol handler accepts.
enum : UINT {
  SYMBOL_COMMAND_FIRST = 37000,
  SYMBOL_COMMAND_LAST = 39999,
};

extern const tagSymbolRecord g_SymbolTable[SYMBOL_RECORD_COUNT];

// The record of a command, null when the table has none.
const tagSymbolRecord* FindSymbolRecord(UINT nCommand);
