#include "uilib/toolbars/kittoolbarservices.h"

KitToolbarServices g_KitToolbarServices;
CKitContextMenuManager* g_pContextMenuManager = nullptr;
