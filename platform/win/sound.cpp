// Sounds are not played on this platform (see sound.h).
#include "platform/win/sound.h"

BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound) {
  (void)pszSound;
  (void)hmod;
  (void)fdwSound;
  return TRUE;
}

BOOL sndPlaySoundA(LPCSTR pszSound, UINT fuSound) {
  (void)pszSound;
  (void)fuSound;
  return TRUE;
}
