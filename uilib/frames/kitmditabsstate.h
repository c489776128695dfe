// CKitMDITabsState: the saved state of the MDI client area, the binary value "MDITabsState"
// under "<path>MDIClientArea-<index>": the tab options, the modes and the groups' geometry, then
// the open documents with their tabs (one strip, every tab group, or the bare children with
// their placements). Loading closes every document, opens the stored ones again (each document
// once, however many tabs name it) and puts them in their strips or places; while it runs the
// client leaves its tabs alone. The client owns one and hands its state calls to it.
#pragma once

#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CArchive;
class CKitMainClientAreaWnd;
class CKitTabWnd;
class CObject;
class CWnd;
struct MDITabsParams;

class CKitMDITabsState {
 public:
  // The head of the stored value: the options of the tabs, which modes were on, and the
  // orientation and margins of the groups.
  struct Head {
    BOOL bTabs = FALSE;
    BOOL bGroups = FALSE;
    BOOL bShown = FALSE;
    int nAlignment = 0;
    int nResizeMargin = 40;
    int nNewGroupMargin = 40;
  };

  explicit CKitMDITabsState(CKitMainClientAreaWnd& client) : m_client(client) {}
  CKitMDITabsState(const CKitMDITabsState&) = delete;
  CKitMDITabsState& operator=(const CKitMDITabsState&) = delete;

  BOOL Save(LPCSTR lpszProfileName, UINT nFrameID);
  BOOL Load(LPCSTR lpszProfileName, UINT nFrameID);
  // The stored value itself: FALSE, with every document closed, when it is damaged.
  BOOL LoadFrom(const BYTE* pData, UINT nBytes);
  void Serialize(CArchive& ar);

  // A restore runs (or the client changes its children's frames): the tabs are not updated.
  BOOL IsRestoring() const { return m_bRestoring; }
  void SetRestoring(BOOL bRestoring) { m_bRestoring = bRestoring; }

  // The head, written and read back without windows; a read takes only the stored options into
  // the parameters (the others stay) and raises an archive exception for options, orientations
  // and margins no client takes.
  static void WriteHead(CArchive& ar, const MDITabsParams& params, const Head& head);
  static Head ReadHead(CArchive& ar, MDITabsParams& params);

 private:
  void SerializeTabWnd(CArchive& ar, CKitTabWnd* pTabWnd, BOOL bIsGroup);
  void SerializeOpenChildren(CArchive& ar);
  CWnd* OpenStoredChild(const CString& strDocName, CObject* pObj, int nBarID, BOOL bUseOpenedList);

  CKitMainClientAreaWnd& m_client;
  BOOL m_bRestoring = FALSE;
  // The documents opened so far by this restore: a second tab of one opens a new window of it.
  std::vector<CString> m_lstLoadedTabDocuments;
};
