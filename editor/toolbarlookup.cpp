/*
 * Keeps the one process-wide lookup pointer; the setter returns the former one so that a caller
 * can restore it.
 */
#include "editor/toolbarlookup.h"

namespace {
CEditorToolbarLookup* g_pToolbarLookup = nullptr;
}  // namespace

CEditorToolbarLookup* SetEditorToolbarLookup(CEditorToolbarLookup* pLookup) {
  CEditorToolbarLookup* pOld = g_pToolbarLookup;
  g_pToolbarLookup = pLookup;
  return pOld;
}

CEditorToolbarLookup* GetEditorToolbarLookup() { return g_pToolbarLookup; }
