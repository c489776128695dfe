// The band order and sizes of every rebar (CKitReBar) among a frame's descendant windows, kept
// under the workspace's profile path in one key per rebar, "ZADRebar-<control id>": "RBI" holds
// one 80-byte band record per band (the 32-bit form of the band information, written field by
// field, little-endian) and "IDs" the control id of each band's child window, in band order.
// The workspace reaches these through its rebar hooks, which the dock manager installs.
#pragma once

#include "platform/core/types.h"

class CFrameWnd;

// Writes the state of each rebar of the frame; a rebar whose key cannot be made is skipped.
void SaveRebarsState(CFrameWnd* pFrame, LPCSTR lpszProfilePath);
// Gives each rebar of the frame its saved band order and sizes back. A rebar without a key, with
// another number of bands, or with a record shorter than its ids need stays as it is.
void LoadRebarsState(CFrameWnd* pFrame, LPCSTR lpszProfilePath);

// The enumeration routines the two walks hand each descendant window (the profile path as the
// parameter); both always go on with the next window.
BOOL CALLBACK SaveRebarStateProc(HWND hWnd, LPARAM lParam);
BOOL CALLBACK LoadRebarStateProc(HWND hWnd, LPARAM lParam);
