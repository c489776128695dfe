// CKitUserTool: one external program the user registered (title, command, arguments, initial
// directory), started by its tool command from menus and toolbars. Its stored form: title,
// command, arguments, initial directory (archive strings), then the command id (32 bits);
// reading sets the command through ChangeCommand, which loads the program's icon.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CDC;

class CKitUserTool : public CObject {
  DECLARE_SERIAL(CKitUserTool)
 public:
  CKitUserTool();
  ~CKitUserTool() override;
  CKitUserTool(const CKitUserTool&) = delete;
  CKitUserTool& operator=(const CKitUserTool&) = delete;

  void Serialize(CArchive& ar) override;

  // Starts the command with the arguments and initial directory exactly as stored (a bare
  // name is found on the search path). TRUE when the program started.
  virtual BOOL Launch();
  // The program's small icon (the shell's icon of the file), else the default tool icon.
  virtual HICON LoadProgramIcon();
  // The library's shared tool icon (resource 16931 at the small-icon size), loaded once.
  virtual HICON GetDefaultToolIcon();
  // Destroys the icon unless it is the shared default one; the icon becomes null.
  virtual void ReleaseIcon();

  // A null text raises the invalid-argument exception. Another text (case-sensitive)
  // becomes the command and its icon is loaded; the same text keeps the icon.
  void ChangeCommand(LPCSTR lpszCommand);
  const CString& GetCommand() const { return m_strCommand; }
  UINT GetCommandId() const { return m_uiCmdId; }
  HICON GetIcon() const { return m_hIcon; }

  // Draws the icon centred in the rectangle at the small-icon size.
  void PaintIcon(CDC* pDC, const CRect& rect);
  // Puts the icon on the clipboard as a bitmap on the button face; tells the user and answers
  // FALSE when that fails.
  BOOL CopyIconAsBitmap();

  CString m_strLabel;             // title shown on menus and in the tools page
  CString m_strArguments;         // passed to the program unchanged
  CString m_strInitialDirectory;  // working folder of the program, unchanged

 protected:
  friend class CKitUserToolsManager;
  UINT m_uiCmdId = 0;
  CString m_strCommand;
  HICON m_hIcon = nullptr;
};
