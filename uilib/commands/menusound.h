// Menu sounds: the system's "MenuCommand" sound when a menu command is chosen and "MenuPopup"
// when a popup menu opens, played by a thread of their own so that a sound never holds up a
// menu. The thread starts on the first request and polls one request word every 5 ms:
//   -2 no thread yet, 0 idle, 1 play "MenuCommand", 2 play "MenuPopup", -1 stop.
// A newer request overwrites one the thread has not taken yet, and a request stored while a
// sound plays is overwritten by the 0 the thread writes after playing: sounds never queue up.
// The thread is stopped and joined at process exit, before static objects are destroyed.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

// 1 for a chosen command, 2 for an opening popup menu, -1 to stop the thread (which a stop
// before any start ignores; later requests are stored but nothing plays them).
void PlayMenuSound(int nRequest);

// ---- Test support --------------------------------------------------------------------------
// The request word now.
int32_t GetMenuSoundRequestForTesting();
// How many sound threads were started in this process.
int GetMenuSoundThreadStartsForTesting();
// What the thread calls to play an alias (nullptr: the platform's PlaySound).
void SetMenuSoundPlayerForTesting(void (*pfnPlay)(LPCSTR lpszAlias, DWORD dwFlags));
// Stops and joins a running thread and goes back to the state before the first request.
void ResetMenuSoundForTesting();
