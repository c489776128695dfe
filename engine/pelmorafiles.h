// CPelmoraFiles: the files of a document engine: its document's own file (the path and the
// version of the program that wrote it), the temporary files it made (named after its creation
// time; only these are deleted with it) and the table of the files embedded for hyperlinks,
// whose entries the links of the document point to.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;
struct tagHyperLink;

// A file embedded in the document for hyperlinks: its bytes (owned), the extension of the
// linked file's name (without the dot) and the links that point to it (not owned, not stored).
struct tagEmbedHyperLinkMedia {
  tagEmbedHyperLinkMedia() = default;
  ~tagEmbedHyperLinkMedia();
  tagEmbedHyperLinkMedia(const tagEmbedHyperLinkMedia&) = delete;
  tagEmbedHyperLinkMedia& operator=(const tagEmbedHyperLinkMedia&) = delete;

  DWORD nSize = 0;
  BYTE* pData = nullptr;  // new[] block of nSize bytes, or null
  CString strExtension;
  CPtrArray links;        // tagHyperLink*
};

// Running number of temporary document copies; starts at 0.
extern LONG g_nTempFileCounter;

class CPelmoraFiles {
 public:
  // Takes the universal time now as the creation time its temporary names carry.
  CPelmoraFiles();
  // The temporary files are deleted, the embedded files freed.
  ~CPelmoraFiles();
  CPelmoraFiles(const CPelmoraFiles&) = delete;
  CPelmoraFiles& operator=(const CPelmoraFiles&) = delete;

  // ---- The document's file ----

  // The version of the document (g_nProgramVersion when new), and its file (empty while it
  // has none).
  LONG GetDocVersion() const { return m_nDocVersion; }
  void SetDocVersion(LONG nVersion) { m_nDocVersion = nVersion; }
  const CString& GetDocPath() const { return m_strPath; }
  void SetDocPath(const CString& strPath) { m_strPath = strPath; }

  // ---- Temporary files ----

  // A new file "~SVF_<ddhhmmssmmm>_T_<n>.<ext>" in the private temporary folder, created
  // empty and exclusively (never through an existing name or link); n is the process-wide
  // counter, incremented first (and again while a name is taken). Leading dots of the
  // extension are dropped. FALSE (and an empty path) when no file could be made.
  BOOL MakeTempFileName(CString& strPath, LPCSTR pszExtension);
  // "~SVF_<ddhhmmssmmm>_L_<number>.<ext>" for an embedded link-target file, with the
  // extension as given. The file is created exclusively the first time; the engine's own
  // file of that name is handed out again. FALSE (and an empty path) when the name is
  // taken by a file the engine did not make.
  BOOL MakeLinkTempFileName(CString& strPath, int nNumber, LPCSTR pszExtension);
  // "~SVF_<ddhhmmssmmm>_" of the creation time.
  CString GetTempFilePrefix() const;
  // Deletes the temporary files this engine made (and only those).
  void DeleteTempFiles();
  // The file of that path, when it is one this engine made, is deleted and forgotten.
  void DeleteTempFile(const CString& strPath);
  // The full paths of the temporary files made so far.
  const CStringArray& GetTempFiles() const { return m_arrTempFiles; }

  // ---- Embedded link-target files ----

  int GetLinkFileCount() const { return m_arrLinkFiles.GetSize(); }
  tagEmbedHyperLinkMedia* GetLinkFile(int nIndex) const { return m_arrLinkFiles[nIndex]; }
  // The entry the link points to; -1 when none.
  int FindLinkTargetFile(const tagHyperLink* pLink) const;
  // The link joins entry nIndex; the table grows with empty entries up to it.
  void AttachLinkTargetFile(int nIndex, tagHyperLink* pLink);
  // The entry of the same size, extension and bytes, or a new one; the link joins it.
  int AttachByBytes(tagHyperLink* pLink, const CString& strExtension, const BYTE* pData, DWORD nSize);
  // Entry nIndex, made (empty, with the ones before it) when the table is shorter.
  tagEmbedHyperLinkMedia* GrowToLinkFile(int nIndex);
  // The link leaves its entry (a freed link never stays in the table).
  void DetachLinkTargetFile(tagHyperLink* pLink);
  // The link leaves its entry; an entry left without links is removed.
  void UnregisterLinkTargetFile(tagHyperLink* pLink);
  // Every entry is freed; the table becomes empty.
  void DeleteLinkFiles();

  // ---- Link targets (engine/linkfiles.cpp) ----

  // The link's file joins the embedded link-target files (an entry of the same size,
  // extension and bytes is shared); its index, or -1 when the file cannot be read.
  int RegisterLinkTargetFile(tagHyperLink* pLink);
  // The link's embedded file in the temporary folder (written the first time only); a
  // failure is told over the owner window.
  BOOL WriteLinkTargetToTemp(tagHyperLink* pLink, CWnd* pOwner, CString& strPath);
  // Follows a link after asking the user over the owner window; programs are refused.
  BOOL OpenLinkTarget(tagHyperLink* pLink, CWnd* pOwner);

 private:
  LONG m_nDocVersion;        // version of the program that wrote the document
  CString m_strPath;         // the document's file; empty while it has none
  SYSTEMTIME m_timeCreated;  // universal time at construction: names the temp files
  // Full paths of the temporary files this engine made; only these are deleted with it.
  CStringArray m_arrTempFiles;
  CArray<tagEmbedHyperLinkMedia*, tagEmbedHyperLinkMedia*> m_arrLinkFiles;  // owned
};
