// The engine facade: what the editor's shell (application, document, view) does with a
// document engine beyond calling it: reading and writing document files by their names,
// the text of a failed open, the print dialog's pages, the paragraph style box and the result
// engine of the last find in files. Everything else calls the engine (CPelmora, CTolvex)
// directly. With a null engine a command does nothing and a function with a result answers
// false.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPelmora;
struct CPrintInfo;

// The result engine of the last find in files; deleted by PelmoraExit.
extern CPelmora* g_pFindResultEngine;

// Reads the document file into the engine; the reason of a failure is left in the open
// error text (PelmoraOpenErrorText) for the application to show.
BOOL PelmoraOpenDocument(CPelmora* pEngine, LPCSTR lpszPath);
// Writes the document by the name's extension: ".rtf" the RTF export, ".html" the web page,
// ".jpg" the caret's page as a picture, anything else the native document file (".svt"
// included). After writing the document's own file the document is no longer modified; an
// export leaves the flag alone. An extension whose exporter is not part of the program is
// refused with a message. TRUE only when written.
BOOL PelmoraSaveDocument(CPelmora* pEngine, LPCSTR lpszPath);
// Whether the name is saved through an export rather than as the document's own file.
BOOL PelmoraIsExportName(LPCSTR lpszPath);
// The text the document reader leaves when an open fails: the application's m_strOpenError
// (a text of the facade's own when the running application is not the editor's). Each open
// empties it first.
CString& PelmoraOpenErrorText();
// Deletes the result engine of the last find in files.
int PelmoraExit();

// The pages the print dialog offers: the document's own, all of them chosen.
void PelmoraSetPrintPages(CPelmora* pEngine, CPrintInfo* pInfo);

// The paragraph style box's selection applied to the selected paragraphs (paragraph areas
// only); the keyboard focus goes back to the engine's window.
void PelmoraApplyStyleCombo(CPelmora* pEngine);
