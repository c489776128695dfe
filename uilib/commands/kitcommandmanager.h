// CKitCommandManager: which image belongs to which command, so that a command shows the same
// image on every toolbar, in every menu and in the customisation lists, whichever bar loaded
// it first. Two image maps (the standard strips and the user's own strip; a command is in one
// of them at most), the commands whose menu items show no image, and the user images shown in
// menus. Only the two menu collections are saved (under "<layout key>ZADCommandManager", the
// values "CommandsWithoutImages" and "MenuUserImages"); the image maps are rebuilt as bars
// load their images.
//
// There is one manager for the process (GetCommandManager); the library's clean-up empties it.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/types.h"

class CKitCommandManager {
 public:
  CKitCommandManager();
  virtual ~CKitCommandManager();
  CKitCommandManager(const CKitCommandManager&) = delete;
  CKitCommandManager& operator=(const CKitCommandManager&) = delete;

  // The image of a command in the user map (bUserImage) or the standard map; -1 when absent.
  int GetCmdImage(UINT uiCmd, BOOL bUserImage) const;
  // Records an image: in the standard map only while the command has no user image, in the
  // user map only while it has no standard image. Commands 0 and 0xFFFFFFFF are never entered.
  void SetCmdImage(UINT uiCmd, int iImage, BOOL bUserImage);
  // Takes the command out of the standard map.
  void ClearCmdImage(UINT uiCmd);
  void ClearAllCmdImages();

  // Enabling takes the command out of the list of commands without menu images and sets its
  // menu user image (a negative image removes it); disabling removes the menu user image and
  // lists the command once.
  void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE, int nUserImage = -1);
  BOOL IsMenuItemWithoutImage(UINT uiCmd) const { return m_lstCommandsWithoutImages.Find(uiCmd) != nullptr; }
  // The user image a menu item shows for the command, -1 for none.
  int GetMenuUserImage(UINT uiCmd) const;
  const CList<UINT, UINT>& GetCommandsWithoutImages() const { return m_lstCommandsWithoutImages; }
  const CMap<UINT, UINT, int, int>& GetMenuUserImages() const { return m_mapMenuUserImages; }

  // The two menu collections under the workspace's layout key (or the profile key given).
  // Loading empties the list of commands without images and reads it; only when that value
  // was read are the menu user images read and added. TRUE only when both were read (saved).
  BOOL LoadState(LPCSTR lpszProfileName = nullptr);
  BOOL SaveState(LPCSTR lpszProfileName = nullptr);

 protected:
  CMap<UINT, UINT, int, int> m_CommandIndex;
  CMap<UINT, UINT, int, int> m_CommandIndexUser;
  CList<UINT, UINT> m_lstCommandsWithoutImages;
  CMap<UINT, UINT, int, int> m_mapMenuUserImages;
};

// The process's manager.
CKitCommandManager* GetCommandManager();
// The command's image in the user or the standard map of the process's manager; -1 for none.
int GetCmdImage(UINT uiCmd, BOOL bUserImage);
