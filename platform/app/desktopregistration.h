// A program's registration with the Linux desktop, per user: its desktop entry (the menu entry
// and the document types it opens), the MIME definitions of those types and its icons, written
// under the desktop's data folder ($XDG_DATA_HOME, by default ~/.local/share), where menus,
// file managers and `xdg-open` look. This is where the shell registration of document types
// lands on this system; the class-root keys of the registry store are written as well, but no
// desktop reads them.
//
// Registering is idempotent: a file whose content is already in place is not written again,
// and the desktop's caches are refreshed only when something changed (`update-desktop-database`
// for the entries, `update-mime-database` for the MIME definitions, each when it is installed).
// Nothing is ever written outside the data folder: system folders are left to the package.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

class CDesktopRegistration {
 public:
  // Names the entry "<id>.desktop" (under applications/) and the MIME package "<id>.xml"
  // (under mime/packages/).
  std::string m_strId;
  // The desktop entry (UTF-8). The program of its Exec lines becomes the running program, and
  // a TryExec line names it too (so the entry disappears from menus once that program is gone).
  std::string m_strDesktopEntry;
  // The shared-mime-info definitions (UTF-8 XML); empty for none.
  std::string m_strMimeInfo;
  // Icons of the hicolor theme: the path under icons/hicolor/ ("48x48/apps/taverix.png") and
  // the PNG bytes.
  struct Icon {
    std::string strPath;
    std::string bytes;
  };
  std::vector<Icon> m_icons;

  // Writes every file that is missing or differs, then refreshes the caches of what changed.
  // FALSE when there is no data folder or a file could not be written.
  BOOL Register() const;

  // The data folder (host path without a trailing "/"): $XDG_DATA_HOME when it is an absolute
  // path, else $HOME/.local/share; empty without either.
  static std::string DataFolder();
  // The host path of the running program.
  static std::string ProgramPath();
  // The entry with its Exec lines starting the program (quoted as desktop entries quote, their
  // arguments kept) and a TryExec line naming it.
  static std::string PointAtProgram(const std::string& strEntry, const std::string& strProgram);
  // One argument of an Exec line: as it is when it holds no blank or reserved character, else
  // in double quotes with `"`, `` ` ``, `$` and `\` escaped by a backslash; then every
  // backslash doubled again, as a desktop entry's string values are written.
  static std::string QuoteExecArgument(const std::string& strArgument);
  // The MIME type of a registry file type id: "TAVERIX.Document" -> "application/x-taverix-document"
  // (lower case, every character other than a letter or digit a "-").
  static std::string MimeTypeOfFileTypeId(const std::string& strFileTypeId);
};
