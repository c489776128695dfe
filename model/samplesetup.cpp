#include "model/samplesetup.h"

#include "model/drawcontext.h"
#include "model/geometry.h"

namespace {
int g_nSampleSetups = 0;
}  // namespace

CSampleSetupScope::CSampleSetupScope() : m_nDragHandle(g_dragState.m_nHandle), m_ptLastMouse(g_dragState.m_ptLast) {
  ++g_nSampleSetups;
}

CSampleSetupScope::~CSampleSetupScope() {
  --g_nSampleSetups;
  g_dragState.m_nHandle = m_nDragHandle;
  g_dragState.m_ptLast = m_ptLastMouse;
}

BOOL IsSampleSetup() { return g_nSampleSetups > 0; }
