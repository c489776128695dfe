// Document files ("*.svf", and templates "*.svt" of the same layout), the style tables every
// document, clipboard block and object-group file carries, and object-group files ("*.svo").
//
// Document file, a chunk list:
//   chunk 1    header: sub-chunk 101 "Sorvanta Document" with its NUL (18 bytes), sub-chunk
//              102 the u32 version of the writing program, end tag (42 bytes in all)
//   chunk 2    style tables, document variant (below)
//   chunk 10   body: the engine's root area as the area ladder saves it
//   chunk 20   embedded link-target files: u32 count, then per file u16 extension length,
//              the extension's bytes (no dot, no NUL), u32 size and the data
//   end tag
// A reader takes chunks 2, 10 and 20 in any order after the header; other top-level chunks
// are skipped and mark the file as holding unknown content.
//
// Style tables, chunk 2: sub-chunks 201 fonts, 202 paragraphs, 203 numbering items (each a
// u32 count and the records), 204 heading levels and 205 contents levels (u16 index and the
// record per used level, then u16 0xFFFF), 206 the protected range (when set), and in the
// document variant only 103 the page setup (27 bytes) and 2201 the slide defaults (2 bytes);
// then an end tag. The clipboard variant (clipboard blocks, object groups) leaves out 103
// and 2201.
//
// Object-group file: tag 101, length 21, "Sorvanta ObjectGroup" and its NUL; tag 102,
// length 8, the writing program's version as a double; chunk 2 (clipboard variant); chunk
// 1031 the object list (the group's members in order, then the group); end tag.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CFile;
class CFileException;
class CPelmora;
class CItemDescr;
class CContentDescr;
class CGeometryCombo;
class CDrawObject;
class CObArray;

// Top-level chunks of a document file and the sub-chunks of its header.
enum : WORD {
  DOC_CHUNK_HEADER = 1,
  DOC_CHUNK_STYLES = 2,
  DOC_CHUNK_BODY = 10,
  DOC_CHUNK_LINK_FILES = 20,
  DOC_HEADER_TYPE_NAME = 101,
  DOC_HEADER_VERSION = 102,
};

// Sub-chunks of the style tables.
enum : WORD {
  STYLE_CHUNK_PAGE_SETUP = 103,
  STYLE_CHUNK_FONTS = 201,
  STYLE_CHUNK_PARAS = 202,
  STYLE_CHUNK_ITEMS = 203,
  STYLE_CHUNK_HEADING_LEVELS = 204,
  STYLE_CHUNK_CONTENTS_LEVELS = 205,
  STYLE_CHUNK_PROTECTED_RANGE = 206,
  STYLE_CHUNK_SLIDE_DEFAULTS = 2201,
};

// The oldest document version this program reads (shown as 1.0.3251).
enum : DWORD { DOC_MIN_READABLE_VERSION = 5032501 };

// Reads a whole file into memory (at most 2 GB). A file that cannot be opened leaves the
// error text alone; a failed read puts the file error's message into it.
enum { WHOLE_FILE_READ = 0, WHOLE_FILE_NOT_OPENED = 1, WHOLE_FILE_FAILED = 2 };
int ReadWholeFile(LPCSTR lpszPath, std::vector<BYTE>& bytes, CString& strError);

// ---- Document files ----

// Options of OpenDocumentFile: DOC_OPEN_ANY_NAME reads a file of any name as a document (the
// slide player shows whatever copy it is handed).
enum : UINT { DOC_OPEN_CHECK_NAME = 0, DOC_OPEN_ANY_NAME = 1 };

// Loads a document file into a new, empty engine. The path must end in ".svf" (or ".svt",
// a template: it opens as a new untitled document, so the engine keeps no path), compared
// without regard to case, unless nOptions holds DOC_OPEN_ANY_NAME. On failure the reason is
// in strOpenError (left untouched when the file cannot be opened at all: the application
// then says so itself) and the engine is emptied again: no half-read document is left in it.
BOOL OpenDocumentFile(CPelmora& engine, LPCSTR lpszPath, CString& strOpenError, UINT nOptions = DOC_OPEN_CHECK_NAME);

// Reads and checks the header chunk from the start of the stream; sets g_nFileVersion and
// the engine's version. A version older than DOC_MIN_READABLE_VERSION puts message 276 in
// strText; any other refusal leaves strText empty.
BOOL ReadDocumentHeader(CPelmora& engine, CFile* pFile, CString& strText);

// Writes the whole document to the path. The file is written next to the target under a
// temporary name, flushed and only then renamed over the target, so a failed save leaves
// the old file as it was. A failure is shown to the user (caption "错误") and gives FALSE.
BOOL SaveDocumentFile(CPelmora& engine, LPCSTR lpszPath);

// Writes a file's complete content under a temporary name in the target's folder, flushes
// it and renames it over the target. On failure the target is untouched, the temporary file
// is gone (also from a folder moved away meanwhile) and strError holds the platform's
// description of the error, naming the path as AfxDisplayPath shows it, or says that the
// folder was moved or removed.
BOOL WriteFileReplacing(LPCSTR lpszPath, const BYTE* pData, UINT nSize, CString& strError);

// A step WriteFileReplacing runs after the temporary copy is complete and before it takes the
// target's name, given the copy's path and the target's (none by default): the tests move the
// folder there. Answers the step installed before.
typedef void (*PFN_BEFORE_FILE_REPLACE)(LPCSTR lpszTempPath, LPCSTR lpszPath);
PFN_BEFORE_FILE_REPLACE SetBeforeFileReplaceHook(PFN_BEFORE_FILE_REPLACE pfn);

// Writes the document file's bytes into the stream (no file handling, no messages).
void WriteDocument(CPelmora& engine, CFile* pFile);

// The message text for a file error caught while reading: cause 1000 message 273 with the
// path, cause 1001 message 279 with both version texts, others the platform's description
// of the error for the path (at most 511 bytes).
void ReportFileException(CFileException* pException, LPCSTR lpszPath, CString& strText);

// Called by the application after every successful open: when the last file read held
// content this version does not know, shows message 280 (the file is newer than the
// program) or IDS_FILE_UNKNOWN_CONTENT (it is not) and clears the flag. Always TRUE.
BOOL WarnUnknownContent();

// ---- Style tables ----

// Reads the payload of a chunk 2 (the stream stands just behind its length) into the
// engine: appends fonts, paragraphs and numbering items; overwrites heading-level and
// contents-level records by index (indexes of 32 and more are read and dropped); sets the
// protected range, page setup and slide defaults when present. With bApplyDefaults an
// engine left without a font or paragraph record gets one default record of each.
void ReadStyleTables(CPelmora& engine, CFile* pFile, BOOL bApplyDefaults = TRUE);
// Writes chunk 2; bClipboard gives the clipboard variant (no page setup, no slide defaults).
void WriteStyleTables(const CPelmora& engine, CFile* pFile, BOOL bClipboard);
// One default font record and one default paragraph record where the tables are empty.
void EnsureDefaultStyles(CPelmora& engine);

// The stored forms of the numbering records.
void WriteItemDescr(const CItemDescr& item, CFile* pFile);
void ReadItemDescr(CItemDescr& item, CFile* pFile);
void WriteContentDescr(const CContentDescr& item, CFile* pFile);
void ReadContentDescr(CContentDescr& item, CFile* pFile);

// ---- Object-group files ----

// The path an object-group file is saved under: the chosen path, with ".SVO" appended
// unless its last four characters already are ".svo" in any letter case.
CString MakeObjectGroupPath(LPCSTR lpszPath);

// Writes the object-group file of the figure group. A file that cannot be created or
// written shows "文件" + path + "无法创建！" (caption "错误", stop icon) and gives FALSE;
// an existing file of that name is then left as it was.
BOOL WriteObjectGroupFile(CPelmora& engine, CGeometryCombo* pGroup, LPCSTR lpszPath);

// Command 51171, Save as object-group file: the selected object must be a figure group
// (otherwise FALSE, nothing shown); asks for the path (default extension "SVO"), applies
// MakeObjectGroupPath and writes the file.
BOOL OnSaveObjectGroup(CPelmora& engine);

// Asks for the path of a new object-group file: TRUE with the path, FALSE when cancelled.
// The default shows the editor's save dialog through the dialog hooks
// (RunObjectGroupSavePathDialog); tests and other front ends may install their own.
typedef BOOL (*PFN_CHOOSE_SAVE_PATH)(CString& strPath);
void SetObjectGroupSavePathChooser(PFN_CHOOSE_SAVE_PATH pfn);

// Reads an object-group file into the objects of the receiving engine: checks the header
// (type name ignoring case, version double not 0.0), reads the file's style tables into a
// scratch engine, the object list, merges the tables into the receiving engine (find or
// add) and remaps the objects' font indexes and paragraph formats. The objects (the members
// first, the group last) are appended to the list and belong to the caller; their parent is
// pParent. FALSE when the file cannot be opened, is no object group or holds no object
// (strError says which, naming the path) or is damaged (the message of the document reader);
// the list and the engine's tables are then as they were.
BOOL ReadObjectGroupFile(CPelmora& engine, LPCSTR lpszPath, CDrawObject* pParent, CObArray& objects,
                         CString& strError);
// The same from a file's current position (a loose file, or an entry inside a larger one);
// lpszName is the name the messages give.
BOOL ReadObjectGroupFromStream(CPelmora& engine, CFile* pFile, LPCSTR lpszName, CDrawObject* pParent, CObArray& objects,
                               CString& strError);
