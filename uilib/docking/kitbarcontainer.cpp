#include "uilib/docking/kitbarcontainer.h"

#include "uilib/docking/kitbarcontainermanager.h"

IMPLEMENT_DYNAMIC(CKitBarContainer, CObject)

int CKitBarContainer::Release() {
  --m_dwRefCount;
  int n = m_dwRefCount;
  if (n < 1 && m_pContainerManager) m_pContainerManager->OnContainerReleased(this);
  return n;
}
