// Where the X library keeps the desktop's compose table between starts.
//
// Opening the input method of an X display (SDL does it as it starts) makes the X library read
// the locale's compose table: half a megabyte of text, the key sequences of dead keys and the
// compose key, parsed again at every start (a sixth of the editor's start on a desktop). The
// library keeps the parsed table in a cache folder and reads it from there at later starts,
// but only in a folder set up for it: the one XCOMPOSECACHE names, the system's
// (/var/cache/libx11/compose) or ~/.compose-cache, none of which a desktop makes. For a user
// without one the editor names its own cache folder while SDL starts; what the table holds is
// the same, read from the cache only while the cache is newer than the locale's table.
#pragma once

#include <string>

namespace win {

// The folder to name for the compose table: XDG_CACHE_HOME (or ~/.cache) /taverix/compose,
// made when missing. Empty when XCOMPOSECACHE is set (even empty), when the library has a cache
// folder already, when none can be made, or for the superuser, whose tables the library keeps
// only in the system's folder.
std::string SdlComposeCacheFolder(bool bSuperuser);

}  // namespace win
