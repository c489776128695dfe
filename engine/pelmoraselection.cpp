// The engine's selection: what it takes to drop the object waiting to be placed.
#include "engine/pelmoraselection.h"

#include "model/drawobject.h"

void CPelmoraSelection::DeletePending() {
  delete m_pPendingObject;
  m_pPendingObject = nullptr;
}
