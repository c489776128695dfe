// The editor's own application object started headless on an empty registry store of its
// own, with the open file dialog answered from the test and documents made on disk.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/pelmoraprogapp.h"
#include "editor/pelmoraprogdoc.h"

class CPelmora;

class CMainFrame;
class CPelmoraProgView;

namespace editortest {

// The data folder of the desktop (XDG_DATA_HOME) while an application test runs: one scratch
// folder for the test program, removed at its end.
const std::string& DesktopDataFolder();

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The running editor: its main frame, the active document's view and engine (null when no
  // document is open).
  CMainFrame* Frame() const;
  CPelmoraProgView* View() const;
  CPelmora* Engine() const;
  // A command as a menu sends it (to the main frame, which routes it), then idle processing.
  void Command(UINT nID);
  // GBK text typed into the active view as WM_CHAR messages, then idle processing.
  void Type(const std::string& gbk);

  // Starts the application with the command-line arguments after the program name.
  BOOL Start(const std::vector<std::string>& args = {}, const std::string& program = "taverix");
  void Stop();
  // The documents open now, in the template's order.
  std::vector<CPelmoraProgDoc*> Documents() const;
  // The bytes of a registry value ("" and FALSE when it is missing).
  static BOOL ReadValue(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszValue, std::string& data, DWORD* pType = nullptr);
  static BOOL KeyExists(HKEY hRoot, LPCSTR lpszKey);
  static void WriteValue(HKEY hRoot, LPCSTR lpszKey, LPCSTR lpszValue, const std::string& text);

  // A document file with the text in its body (GBK, without the closing paragraph mark).
  std::string WriteDocument(const std::string& name, const std::string& text);
  // A file that is no document.
  std::string WriteDamaged(const std::string& name);
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  // Saves the engine to a file, opens that file in a fresh engine and saves it again: both
  // files must hold the same bytes.
  void ExpectRoundTrip(CPelmora* pEngine, const std::string& name);

  CPelmoraProgApp* app = nullptr;
  // The arguments of the running program, program name first, kept until the next start.
  std::vector<std::string> commandLine;
  std::vector<char*> argv;
  std::string dir;
  bool started = false;
  // Answers of the open file dialog, one per call (empty: cancelled).
  static inline std::vector<std::vector<std::string>> openAnswers;
};

// The body text of an engine without its closing paragraph mark.
std::string BodyOf(const CPelmora* pEngine);

}  // namespace editortest
