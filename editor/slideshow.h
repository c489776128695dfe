// The slide show (command 51220): the editor shows no slides itself. It writes the document
// to a temporary copy and starts the slide player from its own folder on that copy, without
// waiting for it. The copy is deleted with the document's engine.
#pragma once

#include "platform/core/types.h"

class CPelmora;

// Writes the engine's document to a new temporary file (the document's path and modified
// state stay as they are) and starts the player on it: the command line is a double quote,
// the editor's folder, "Stagorix.exe", a double quote, a blank and the file in double quotes.
// Nothing for a null engine, when the copy cannot be written, or when the editor's folder is
// unknown.
void StartSlideShow(CPelmora* pEngine);

// Starts a program from a command line with a show command (the platform's WinExec by
// default; tests capture the start).
typedef UINT (*PFN_START_PROGRAM)(LPCSTR lpCmdLine, UINT uCmdShow);
// Installs another starter; null puts WinExec back. Returns the previous one.
PFN_START_PROGRAM SetSlideShowStarter(PFN_START_PROGRAM pfn);
