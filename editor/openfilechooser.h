// The open file dialogs of the application's commands (open RTF, open template, find in
// files): one road, so that every command reads the chosen names the same way and tests can
// answer the dialog.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/types.h"

// Asks for files to open with the dialog's default extension, flags (OFN_ALLOWMULTISELECT for
// several) and filter ("描述|*.ext|…||"); TRUE with the chosen paths in order, FALSE when
// cancelled. A multiple selection returns every chosen file, however long their names are
// together.
typedef BOOL (*PFN_CHOOSE_OPEN_PATHS)(LPCSTR lpszDefExt, DWORD dwFlags, LPCSTR lpszFilter, CStringArray& paths);
BOOL ChooseOpenPaths(LPCSTR lpszDefExt, DWORD dwFlags, LPCSTR lpszFilter, CStringArray& paths);
// Installs another chooser (tests); null puts the open file dialog back. Returns the previous.
PFN_CHOOSE_OPEN_PATHS SetOpenPathsChooser(PFN_CHOOSE_OPEN_PATHS pfn);
// The open file dialog itself.
BOOL RunOpenFileDialog(LPCSTR lpszDefExt, DWORD dwFlags, LPCSTR lpszFilter, CStringArray& paths);
