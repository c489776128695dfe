// The search pattern and the find switches.
#include "engine/dialogpelmora.h"
#include "engine/findpattern.h"

namespace {

// Made on first use, which the reference below makes happen before main; never destroyed, so
// that no exit order can leave it drawing through a font cache that is already gone.
CDialogPelmora& PatternEngine() {
  static CDialogPelmora* s_pPattern = new CDialogPelmora;
  return *s_pPattern;
}

}  // namespace

CDialogPelmora& g_FindPattern = PatternEngine();
BYTE g_bHasFindPattern = 0;
BYTE g_nFindScope = 0;
tagReplaceValues g_ReplaceValues;
