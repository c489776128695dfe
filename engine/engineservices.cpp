// How the model finds the parts of an engine that answer its drawing, geometry, layout and
// area editing services (the view, the selection, the layout's host, the typing state, the
// caret, the tables and the undo history), and the switches the view commands set for them.
#include "engine/pelmora.h"
#include "engine/pelmoratables.h"

// The view commands switch these; they start off.
__attribute__((weak)) BOOL g_bContinuousDraw = FALSE;
__attribute__((weak)) BOOL g_bCtrlObjectPick = FALSE;

namespace {

// The model asks an engine's parts, not the engine object, for its services: the view answers
// the drawing code, the selection the geometry objects and the layout's host the line layout.
CDrawEngineServices* FindPelmoraView(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  return pPelmora != nullptr ? &pPelmora->GetView() : nullptr;
}

CGeometryEngineServices* FindPelmoraSelection(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  return pPelmora != nullptr ? &pPelmora->GetSelection() : nullptr;
}

CLayoutEngineServices* FindPelmoraLayoutHost(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  return pPelmora != nullptr ? &pPelmora->GetLayoutHost() : nullptr;
}

// The areas' editing services: each part is the component that owns what it is asked about.
tagAreaEditServices FindPelmoraEditServices(CDrawObject* pEngine) {
  CPelmora* pPelmora = dynamic_cast<CPelmora*>(pEngine);
  if (pPelmora == nullptr) return {};
  tagAreaEditServices services;
  services.pTyping = &pPelmora->GetTyping();
  services.pCaret = &pPelmora->GetCaret();
  services.pSelection = &pPelmora->GetSelection();
  services.pTables = &pPelmora->GetTables();
  services.pUndo = &pPelmora->GetUndo();
  services.pView = &pPelmora->GetLayoutHost();
  return services;
}

// Installed from the program's start.
const bool g_bEngineServicesFindersInstalled =
    (SetDrawEngineServicesFinder(&FindPelmoraView), SetGeometryEngineServicesFinder(&FindPelmoraSelection),
     SetLayoutEngineServicesFinder(&FindPelmoraLayoutHost), SetAreaEditServicesFinder(&FindPelmoraEditServices), true);

}  // namespace
