// The document's exports (pictures, web page, RTF) and the files behind hyperlinks: the free
// functions and the process-wide hooks the engine's export and link commands use. The engine
// members themselves are declared in engine/pelmora.h.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDrawObject;
class CPelmora;
class CRect;

// Asks for the path an export is saved under: the default runs the editor's save file dialog
// through the dialog hooks (RunExportPathDialog) with the default extension (null: none) and
// the filter ("描述|*.ext|…||"). TRUE on OK with the path and the 1-based filter entry chosen.
typedef BOOL (*PFN_CHOOSE_EXPORT_PATH)(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex);
// Installs the chooser (null restores the dialog hooks' dialog) and returns the previous one.
PFN_CHOOSE_EXPORT_PATH SetExportPathChooser(PFN_CHOOSE_EXPORT_PATH pfn);
// Runs the installed chooser (the filter index starts at 1).
BOOL ChooseExportPath(LPCSTR pszDefExt, LPCSTR pszFilter, CString& strPath, int& nFilterIndex);

// Hands a link target that passed the checks to the desktop (the shell's "open", shown
// normally); TRUE when it was started.
typedef BOOL (*PFN_OPEN_LINK_TARGET)(LPCSTR pszTarget);
// Installs the opener (null restores the shell) and returns the previous one.
PFN_OPEN_LINK_TARGET SetLinkTargetOpener(PFN_OPEN_LINK_TARGET pfn);

// Writes the bitmap to the path with the encoder its extension names (any letter case):
// ".bmp", ".jpg"/".jpeg", ".gif", ".tif"/".tiff", ".png". Any other extension, and a name of
// four characters or less, writes nothing and gives FALSE.
BOOL SaveImageFile(LPCSTR pszPath, HBITMAP hBitmap);

// The files of a web page saved under the chosen path: the page (the path itself when it ends
// in ".htm" or ".html" in any letter case, else the path plus ".HTML"), the base (the path
// without that ending), the name (what follows the base's last "/" or "\") and the picture
// folder (the base plus ".files/").
void GetWebPageFiles(LPCSTR pszPath, CString& strPage, CString& strBase, CString& strName, CString& strFolder);
// Writes the document as a web page with its pictures. A page that cannot be created shows
// "文件" + page + "无法创建！" and gives FALSE. The document's path, title and modified flag
// stay as they were.
BOOL ExportHtml(CPelmora& engine, LPCSTR pszPath);
// Writes the whole document as an RTF file (code page 936, the font and colour tables, the page
// and margins, the body) that the RTF import reads back. A file that cannot be written shows
// "文件" + path + "无法创建！" and gives FALSE.
BOOL ExportRtf(CPelmora& engine, LPCSTR pszPath);
// The RTF text ExportRtf writes.
CString MakeDocumentRtf(CPelmora& engine);

// Whether following the link target would run a program: an existing file with an execute
// permission, an ELF file, a script starting with "#!", a desktop launcher, or a name with a
// program's extension (.exe, .com, .bat, .cmd, .sh, .jar, .desktop and their kind). Such
// targets are never opened.
BOOL IsProgramLinkTarget(LPCSTR pszTarget);
// Whether the target is a web or mail address the desktop may open: http, https, ftp, mailto.
BOOL IsWebLinkTarget(LPCSTR pszTarget);

// ---- The commands the engine hands its export and link members to ----

// Renders the rectangle (document units) of the document, or only the object with its
// members, at the resolution: as an enhanced metafile to the clipboard (bClipboard) and to
// the path when the extension is "emf"; as a bitmap (white behind) through SaveImageFile to
// the path for other extensions. With bMakeTempName and no path a new temporary name with
// the extension is made and returned in *pOutPath. The view state is restored afterwards.
// TRUE when every output asked for was made.
BOOL RenderDocumentPicture(CPelmora& engine, const CRect& rcDoc, CDrawObject* pObject, LPCSTR pszPath,
                           LPCSTR pszExtension, int nDpi, BOOL bClipboard, BOOL bMakeTempName, CString* pOutPath);
// The objects' picture data: the object (or everything) in the bounds as an enhanced
// metafile in memory (malloc'ed bytes).
BOOL RenderPictureData(CPelmora& engine, const CRect& rcBounds, int nResolution, CDrawObject* pOnly, BYTE** ppData,
                       DWORD* pSize);
// The screenshot dialog, then the file dialog when a file was asked for, then the picture.
void SaveAsPictureWithDialog(CPelmora& engine, const CRect& rcDoc, CDrawObject* pObject);
// Command 51626: the selected geometry object, else the formula holding the caret, else the
// first formula of the text selection, with a margin of 1 mm around it.
void SaveSelectionAsPicture(CPelmora& engine);
// Commands 51017 and 51104: the save file dialog, then ExportHtml or ExportRtf.
BOOL SaveAsWebPageWithDialog(CPelmora& engine);
BOOL SaveAsRtfWithDialog(CPelmora& engine);
// Command 51176: the hyperlink of the selected geometry object, or of the selected text (or
// the link under the caret), through the hyperlink dialog; one undo step.
void EditHyperlinkWithDialog(CPelmora& engine);
