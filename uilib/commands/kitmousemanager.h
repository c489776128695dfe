// CKitMouseManager: commands bound to the double click in a kind of view. The application
// registers its kinds of view with a name and an icon; the mouse page changes the bindings;
// the workspace asks for the bound command when a view reports a double click and keeps the
// bindings in the UI layout key as the value "Mouse": a 32-bit count, then for each binding
// its 32-bit view id and 32-bit command id. Names and icons are not stored.
//
// The one manager publishes itself in g_pMouseManager while it lives.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CKitMouseManager : public CObject {
  DECLARE_SERIAL(CKitMouseManager)
 public:
  CKitMouseManager();
  ~CKitMouseManager() override;
  CKitMouseManager(const CKitMouseManager&) = delete;
  CKitMouseManager& operator=(const CKitMouseManager&) = delete;

  // FALSE when the name is registered already; an icon id of 0 registers no icon.
  BOOL AddView(int iViewId, LPCSTR lpszViewName, UINT uiIconId = 0);
  void ListViewNames(CStringList& listOfNames) const;
  // -1 for a name not registered.
  int FindViewId(LPCSTR lpszName) const;
  UINT FindViewIcon(int iViewId) const;
  // Command 0 removes the view's binding.
  void SetDoubleClickCommand(int iViewId, UINT uiCmd);
  UINT FindDoubleClickCommand(int iViewId) const;

  // Reads (writes) "Mouse" under BuildRegistryPath("ZADMouseManager", lpszProfileName).
  // A value that cannot be read whole leaves the bindings as they were and gives FALSE.
  BOOL LoadState(LPCSTR lpszProfileName = nullptr);
  BOOL SaveState(LPCSTR lpszProfileName = nullptr);

  // The bindings in their stored form. Loading replaces them only when the whole form was
  // read; a damaged form raises the archive's exception and changes nothing.
  void Serialize(CArchive& ar) override;

 protected:
  CMap<CString, LPCSTR, int, int> m_ViewsNames{10};
  CMap<int, int, UINT, UINT> m_ViewsToCommands{10};
  CMap<int, int, UINT, UINT> m_ViewsToIcons{10};
};

extern CKitMouseManager* g_pMouseManager;
