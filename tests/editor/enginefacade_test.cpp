// The engine facade: a null engine is never reached, and the find-in-files result engine is
// deleted at the end.
#include "editor/enginefacade.h"
#include "editor_testapp.h"
#include "engine/dialogpelmora.h"

namespace enginefacade_test {
namespace {

TEST(EngineFacadeNull, FunctionsWithAResultAnswerFalseAndCommandsDoNothing) {
  EXPECT_FALSE(PelmoraOpenDocument(nullptr, "/tmp/x.svf"));
  EXPECT_FALSE(PelmoraSaveDocument(nullptr, "/tmp/x.svf"));
  PelmoraSetPrintPages(nullptr, nullptr);
  PelmoraApplyStyleCombo(nullptr);
}

TEST(EngineFacade, ExitDeletesTheFindResultEngine) {
  g_pFindResultEngine = new CDialogPelmora;
  EXPECT_EQ(1, PelmoraExit());
  EXPECT_EQ(nullptr, g_pFindResultEngine);
}

}  // namespace
}  // namespace enginefacade_test
