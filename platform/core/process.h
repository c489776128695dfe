// Starting programs and documents, and the process's own command line.
//
// Command lines are GBK strings split as the original platform's C run-time splits them:
//   - blanks and tabs outside double quotes separate arguments;
//   - a double quote toggles quoting (not part of the argument); inside quotes, two double
//     quotes in a row give one literal double quote and quoting goes on;
//   - 2n backslashes followed by a double quote give n backslashes, and the quote toggles;
//     2n+1 backslashes followed by a double quote give n backslashes and a literal quote;
//   - backslashes not followed by a double quote are literal;
//   - the program name (the first argument of a whole command line) knows no escapes: it
//     runs to the closing quote when it starts with one, else to the first blank or tab.
// A 0x5C trail byte of a double-byte character is never taken for a backslash.
//
// Programs are started without waiting and without a shell: the program is executed
// directly with the split arguments, converted to UTF-8. Finished children are reaped in
// the background, so none stays behind as a zombie. The show command is ignored.
// A program whose file name is "Stagorix.exe" or "Taverix.exe" (any case, any folder) is
// this system's player or editor: the "stagorix" or "taverix" program in the folder of the
// running program (AfxGetProgramFolder) is started instead.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// ShellExecute results of 32 and below are errors.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_SHARE 26
#define SE_ERR_ASSOCINCOMPLETE 27
#define SE_ERR_DDETIMEOUT 28
#define SE_ERR_DDEFAIL 29
#define SE_ERR_DDEBUSY 30
#define SE_ERR_NOASSOC 31
#ifndef ERROR_NO_ASSOCIATION
#define ERROR_NO_ASSOCIATION 1155L
#endif
#ifndef ERROR_BAD_FORMAT
#define ERROR_BAD_FORMAT 11L
#endif

// Splits a command line into arguments. With bProgramFirst the first argument is taken as a
// program name (no escapes, see above); without it every argument follows the full rules.
std::vector<CString> AfxSplitCommandLine(LPCSTR lpszCmdLine, BOOL bProgramFirst = TRUE);
// Joins arguments into one command line, separated by one blank. An argument that holds a
// blank, a tab or a double quote, or is empty, is put in double quotes, with its own quotes
// (and the backslashes before them) escaped so that AfxSplitCommandLine gives it back; a
// plain path with blanks therefore just gains a quote at each end.
CString AfxJoinCommandLine(int argc, const char* const* argv);

// Records the process's arguments (main's argc/argv, UTF-8 as the host passes them; each is
// converted to GBK). Programs call this first thing in main.
void AfxInitCommandLine(int argc, const char* const* argv);
// The whole command line: the joined arguments, program name first.
LPSTR GetCommandLineA();
#define GetCommandLine GetCommandLineA
// The command line after the program name (what the application object's m_lpCmdLine
// holds): the joined arguments from the second on; empty without arguments.
LPSTR AfxGetCommandLineArguments();

// Starts the program named first on the command line with the rest as its arguments.
// More than 31 on success; on failure 0 (out of resources), ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED or ERROR_BAD_FORMAT.
UINT WinExec(LPCSTR lpCmdLine, UINT uCmdShow);

// Opens lpFile with the verb "open" (nullptr or "" mean "open" too; "explore" opens a
// folder; other verbs give SE_ERR_NOASSOC). An executable file is started with lpParameters
// split as its arguments and lpDirectory as its working folder; a URL ("scheme:...") or any
// other existing file or folder is handed to the desktop's opener (xdg-open). A bare name
// that is no file in lpDirectory (or the current folder) is looked up in PATH. More than 32
// on success; SE_ERR_FNF, SE_ERR_PNF, SE_ERR_ACCESSDENIED, SE_ERR_NOASSOC (no opener) or 0
// on failure.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd);
#define ShellExecute ShellExecuteA

// Whether the path (GBK) names an existing regular file with an execute permission.
BOOL AfxIsExecutableFile(LPCSTR lpszPath);

// Test support: the program started for a document or URL (default "xdg-open").
void AfxSetDocumentOpenerForTesting(LPCSTR lpszProgram);
