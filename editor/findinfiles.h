// Find in files (command 51217): searches document files for the find pattern and lists the
// files that hold it, each with its number, path and beginning (with its fonts, paragraph
// formats and embedded objects), in a result document shown in the result dialog.
#pragma once

#include "platform/core/coll_array.h"

class CPelmora;

// The whole command: the open dialog (several files), the find dialog, the search and the
// result dialog. Cancel in either dialog keeps the previous result.
void FindInFiles();

// The search over the paths with the pattern as it stands: a new result engine replaces
// g_pFindResultEngine; files that cannot be read are reported and skipped. Returns the
// number of files that hold the pattern.
int SearchFilesForPattern(const CStringArray& paths);

// Appends the beginning of the scratch engine's body (its first 100 bytes, 99 when the
// hundredth is the second half of a character; a body of 100 bytes or less without its last
// byte) at the result engine's caret, with its fonts, paragraph formats and embedded objects
// mapped into the result's tables.
void AppendFileExcerpt(CPelmora* pResult, CPelmora* pScratch);
// The end (exclusive) of that beginning for a body.
int GetExcerptEnd(const CPelmora* pScratch);
