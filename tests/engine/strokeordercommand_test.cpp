// Command 51605 runs the stroke-order maintenance dialog through the dialog hooks, starting
// at "啊", and leaves the document as it was.
#include <gtest/gtest.h>

#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/engine/window_engine.h"

namespace strokeordercommand_test {

using StrokeOrderCommandTest = enginetest::WindowEngineTest;

TEST_F(StrokeOrderCommandTest, RunsTheMaintenanceDialogAtTheFirstCharacter) {
  enginetest::ScriptedDialogs dialogs;
  std::vector<CString> shown;
  dialogs.strokeOrder = [&](const CString& strChar) { shown.push_back(strChar); };
  E().ShowStrokeOrderDialog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], CString("啊"));
  EXPECT_EQ(E().nModified, 0);
}

}  // namespace strokeordercommand_test
