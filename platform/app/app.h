// The application framework in one include: command targets and message maps, windows,
// the application object, documents and views, frames and control bars, dialogs, data
// exchange, property sheets and menus.
#pragma once

#include "platform/app/afxids.h"
#include "platform/app/afxmsg.h"
#include "platform/app/cmdtarget.h"
#include "platform/app/wnd.h"
#include "platform/app/winapp.h"
#include "platform/app/menu.h"
#include "platform/app/doc.h"
#include "platform/app/view.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/ctrlbar.h"
#include "platform/app/dlgtemplate.h"
#include "platform/app/dialog.h"
#include "platform/app/ddx.h"
#include "platform/app/propsheet.h"
