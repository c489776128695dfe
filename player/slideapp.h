// CSlideApp: the slide player's application object. Its InitInstance is the whole life of
// the program: the modal slide window runs inside it, and it returns false so that the
// framework ends the process without a message loop of its own. The player keeps no
// settings: no registry profile, no UI state.
#pragma once

#include "platform/app/winapp.h"
#include "uilib/commands/kitworkspace.h"

class CSlideApp : public CWinApp, public CKitWorkspace {
 public:
  CSlideApp();
  ~CSlideApp() override;

  BOOL InitInstance() override;
};
