// CKitTasksPaneRecord: what a tasks pane stores after the docking pane's own record in its
// "Settings" value: the nine layout metrics, the active page, the page names and the caption.
// Everything is always written; the metrics, page and names are read only from UI state of data
// versions that carry them, the caption only from later ones. Reading stops at the first damage
// with an archive exception; each part is handed on as soon as it was read whole.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "uilib/outlook/kittaskslayout.h"

class CArchive;

class CKitTasksPaneRecord {
 public:
  static constexpr const char* kValueName = "Settings";
  static constexpr const char* kSection = "KitTasksPanes";

  struct Settings {
    CKitTasksLayout::Metrics metrics;
    int nActivePage = 0;
    std::vector<CString> names;
    CString strCaption;
  };
  struct Handlers {
    std::function<void(const CKitTasksLayout::Metrics&)> onMetrics;
    std::function<void(int nActivePage, const std::vector<CString>& names)> onPages;
    std::function<void(const CString& strCaption)> onCaption;
  };

  static BOOL ReadsPages(int nDataVersion) { return nDataVersion > 0x6020F && nDataVersion != 0x70000; }
  static BOOL ReadsCaption(int nDataVersion) { return nDataVersion > 0x604FF && nDataVersion != 0x70000; }

  static void Write(CArchive& ar, const Settings& settings);
  // Reads what the data version carries; throws the archive's exception at damage.
  static void Read(CArchive& ar, int nDataVersion, const Handlers& handlers);

  // The registry key of a pane: "<path>KitTasksPane-<id>", or with an index
  // "<path>KitTasksPane-<id><index in hex>".
  static CString KeyName(const CString& strSectionPath, int nBarID, int nIndex);
};
