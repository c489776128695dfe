#include "uilib/outlook/kitoutlookbardockingpane.h"

#include "uilib/outlook/kitoutlookbar.h"

IMPLEMENT_DYNCREATE(CKitOutlookBarDockingPane, CKitDockingCBWrapper)

CKitOutlookBarDockingPane::CKitOutlookBarDockingPane() { m_pTabbedControlBarRTC = RUNTIME_CLASS(CKitOutlookBar); }
