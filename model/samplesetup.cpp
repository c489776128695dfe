#include "model/samplesetup.h"

#include "model/drawcontext.h"
#include "model/geometry.h"

namespace {
int g_nSampleSetups = 0;
}  // namespace

CSampleSetupScope::CSampleSetupScope() : m_nDragHandle(g_nDragHandle), m_ptLastMouse(g_ptLastMouse) {
  ++g_nSampleSetups;
}

CSampleSetupScope::~CSampleSetupScope() {
  --g_nSampleSetups;
  g_nDragHandle = m_nDragHandle;
  g_ptLastMouse = m_ptLastMouse;
}

BOOL IsSampleSetup() { return g_nSampleSetups > 0; }
