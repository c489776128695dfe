// Stand-ins for the toolbar layer that the managers reach through g_KitToolbarServices until
// the toolbar classes exist: a toolbar that is a list of command ids, the list of live
// toolbars, the customisation flag, the command lists and the library frames' resource ids.
// Install() fills the services with them; Uninstall() empties the services again.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/types.h"

class CArchive;
class CFrameWnd;

// The toolbar stand-in: its buttons are command ids; it serialises them as a count and ids.
class CKitToolBar {
 public:
  explicit CKitToolBar(std::vector<UINT> buttons = {});
  ~CKitToolBar();
  CKitToolBar(const CKitToolBar&) = delete;
  CKitToolBar& operator=(const CKitToolBar&) = delete;

  std::vector<UINT> buttons;
  int layouts = 0;  // how often it was laid out again
};

namespace standins {

struct ToolbarState {
  BOOL customizeMode = FALSE;
  std::set<UINT> basicCommands;
  std::set<UINT> standardCommands;
  std::set<UINT> nonCustomizable;
  std::map<CFrameWnd*, UINT> libraryFrames;  // frame -> resource id
};
ToolbarState& State();

// Fills g_KitToolbarServices with the stand-ins (and resets their state).
void Install();
void Uninstall();

// A registry store of its own for one test (deleted with the object).
class TempRegistry {
 public:
  TempRegistry();
  ~TempRegistry();
  TempRegistry(const TempRegistry&) = delete;
  TempRegistry& operator=(const TempRegistry&) = delete;
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};

}  // namespace standins
