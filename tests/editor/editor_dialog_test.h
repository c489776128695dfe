// Base fixture of the editor's dialog tests: the editor started, message boxes answered OK and
// their texts kept, and, on request, a new document with its engine.
#pragma once

#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor_testapp.h"
#include "platform/core/msgbox.h"

namespace editortest {

class EditorDialogTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    EditorTest::TearDown();
  }
  // A new document through File New; `pDoc` and `e` are set.
  void NewDocumentWithEngine() {
    pDoc = NewDocument();
    ASSERT_NE(nullptr, pDoc);
    e = EngineOf(pDoc);
  }

  std::vector<std::string> boxes;
  CPelmoraProgDoc* pDoc = nullptr;
  CPelmora* e = nullptr;
};

}  // namespace editortest
