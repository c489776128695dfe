/*
 * Saves and restores a tasks pane's settings through an archive. The values carry no tags, so the
 * reader must take them in the order the writer put them. Parts the data version does not carry
 * are left unread, and their handlers are not called.
 */
#include "uilib/outlook/kittaskspanerecord.h"

#include "platform/core/archive.h"
#include "platform/core/coll_array.h"

void CKitTasksPaneRecord::Write(CArchive& ar, const Settings& settings) {
  for (int n : settings.metrics.n) ar << n;
  ar << settings.nActivePage;
  CStringArray names;
  for (const CString& str : settings.names) names.Add(str);
  names.Serialize(ar);
  ar << settings.strCaption;
}

void CKitTasksPaneRecord::Read(CArchive& ar, int nDataVersion, const Handlers& handlers) {
  if (ReadsPages(nDataVersion)) {
    CKitTasksLayout::Metrics metrics;
    for (int& n : metrics.n) ar >> n;
    if (handlers.onMetrics) handlers.onMetrics(metrics);
    int nActivePage = 0;
    ar >> nActivePage;
    // The array grows as its strings are read: a damaged count ends at the record's end.
    CStringArray names;
    names.Serialize(ar);
    std::vector<CString> list;
    for (int i = 0; i < names.GetSize(); ++i) list.push_back(names[i]);
    if (handlers.onPages) handlers.onPages(nActivePage, list);
  }
  // The threshold is higher than for the pages: 0x60300 restores metrics, page and names but no
  // caption.
  if (ReadsCaption(nDataVersion)) {
    CString strCaption;
    ar >> strCaption;
    if (handlers.onCaption) handlers.onCaption(strCaption);
  }
}

CString CKitTasksPaneRecord::KeyName(const CString& strSectionPath, int nBarID, int nIndex) {
  CString strKey;
  // Index -1 stands for no index. Otherwise its hex digits follow the decimal bar id without a
  // separator: bar 5 with index 26 ends in "-51a".
  if (nIndex == -1)
    strKey.Format("%sKitTasksPane-%d", (LPCSTR)strSectionPath, nBarID);
  else
    strKey.Format("%sKitTasksPane-%d%x", (LPCSTR)strSectionPath, nBarID, nIndex);
  return strKey;
}
