// Sounds. The system asks only for the desktop's event sounds ("MenuCommand", "MenuPopup")
// and beeps; this platform plays none of them: every call succeeds silently.
#pragma once

#include "platform/core/types.h"

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_ALIAS_ID 0x00110000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L

// Plays nothing and returns TRUE (also for SND_PURGE and a null sound).
BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
#define PlaySound PlaySoundA
BOOL sndPlaySoundA(LPCSTR pszSound, UINT fuSound);
#define sndPlaySound sndPlaySoundA
