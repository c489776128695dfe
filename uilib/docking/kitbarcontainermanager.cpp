#include "uilib/docking/kitbarcontainermanager.h"

#include "uilib/docking/kitbarcontainer.h"

IMPLEMENT_DYNAMIC(CKitBarContainerManager, CObject)

void CKitBarContainerManager::OnContainerReleased(CKitBarContainer* /*pContainer*/) { ++m_nReleasedContainers; }
