/*
 * Implements the toolbar services over plain vectors of command ids. Each CKitToolBar enters a
 * process-wide list when constructed and leaves it when destroyed. Install points the service
 * table at lambdas that work on that list, on the bar passed in or on the shared State. It also
 * replaces State, so a test must set its flags and command lists after calling it.
 */
#include "toolbar_standins.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/archive.h"
#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "uilib/toolbars/kittoolbarservices.h"

namespace {
// Built on first use, so even a toolbar constructed during static initialisation finds the list
// ready. The pointers are not owned.
std::vector<CKitToolBar*>& LiveToolbars() {
  static std::vector<CKitToolBar*> bars;
  return bars;
}
}  // namespace

CKitToolBar::CKitToolBar(std::vector<UINT> b) : buttons(std::move(b)) { LiveToolbars().push_back(this); }

CKitToolBar::~CKitToolBar() {
  auto& bars = LiveToolbars();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

namespace standins {

ToolbarState& State() {
  static ToolbarState state;
  return state;
}

void Install() {
  State() = ToolbarState();
  KitToolbarServices& s = g_KitToolbarServices;
  s.pfnGetAllToolbars = [](CPtrList& list) {
    for (CKitToolBar* p : LiveToolbars()) list.AddTail(p);
  };
  s.pfnCommandToIndex = [](CKitToolBar* p, UINT nCmd) {
    auto it = std::find(p->buttons.begin(), p->buttons.end(), nCmd);
    // The first match wins: with buttons 10, 20, 20 command 20 gives 1, and an absent command
    // gives -1.
    return it == p->buttons.end() ? -1 : (int)(it - p->buttons.begin());
  };
  s.pfnRemoveButton = [](CKitToolBar* p, int i) -> BOOL {
    if (i < 0 || i >= (int)p->buttons.size()) return FALSE;
    p->buttons.erase(p->buttons.begin() + i);
    return TRUE;
  };
  s.pfnAdjustLayout = [](CKitToolBar* p) { p->layouts++; };
  s.pfnGetCount = [](CKitToolBar* p) { return (int)p->buttons.size(); };
  s.pfnSerialize = [](CKitToolBar* p, CArchive& ar) {
    if (ar.IsStoring()) {
      ar.WriteCount(p->buttons.size());
      for (UINT id : p->buttons) ar << id;
    } else {
      // Ids are read into a local vector first, so an exception during the read leaves the bar's
      // buttons as they were.
      std::vector<UINT> read;
      for (DWORD_PTR n = ar.ReadCount(); n > 0; n--) {
        UINT id = 0;
        ar >> id;
        read.push_back(id);
      }
      p->buttons = read;
    }
  };
  s.pfnIsCustomizeMode = []() { return State().customizeMode; };
  s.pfnIsBasicCommand = [](UINT n) -> BOOL { return State().basicCommands.count(n) != 0; };
  s.pfnIsStandardCommand = [](UINT n) -> BOOL { return State().standardCommands.count(n) != 0; };
  s.pfnIsNonCustomizableCommand = [](UINT n) -> BOOL { return State().nonCustomizable.count(n) != 0; };
  s.pfnGetLibraryFrameResourceId = [](CFrameWnd* pFrame, UINT* pnId) -> BOOL {
    auto it = State().libraryFrames.find(pFrame);
    // An unregistered frame returns FALSE and leaves *pnId untouched.
    if (it == State().libraryFrames.end()) return FALSE;
    *pnId = it->second;
    return TRUE;
  };
}

void Uninstall() { g_KitToolbarServices = KitToolbarServices(); }

TempRegistry::TempRegistry() {
  HeadlessInit();
  // mkdtemp writes the unique name over the X characters, so this has to be a writable array.
  char tmpl[] = "/tmp/kitregistry_XXXXXX";
  char* p = mkdtemp(tmpl);
  folder_ = p ? p : "/tmp";
  RegSetStoreFolderForTesting(folder_.c_str());
}

TempRegistry::~TempRegistry() {
  RegSetStoreFolderForTesting(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

}  // namespace standins
