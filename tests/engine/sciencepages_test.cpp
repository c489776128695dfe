// Each drawing family's page of palette objects (the pages the science PDF benchmark prints:
// every object its palettes insert, placed by the mouse through the engine) printed to PDF
// through the engine's print path holds no raster image: every object prints as paths and
// text, hatches and clipped strokes included.
#include <gtest/gtest.h>

#include <string>

#include "bench/palettepage.h"
#include "bench/pdfprint.h"
#include "tests/support/model/model_invariants.h"

namespace sciencepages_test {

namespace {

TEST(SciencePagesTest, EachFamilysPagePrintsWithoutRasterImages) {
  for (const palettepage::Family& family : palettepage::Families()) {
    SCOPED_TRACE(family.name);
    palettepage::Page page = palettepage::MakePage(family);
    ASSERT_NE(page.doc, nullptr);
    // Most commands placed their object (some constructions edit their lines instead).
    EXPECT_LT(page.missing.size() * 4, family.commands.size());
    EXPECT_MODEL_VALID(*page.doc);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/science-" + family.name + ".pdf";
    ASSERT_TRUE(pdfprint::PrintAll(page.doc.get(), path, 300));
    EXPECT_EQ(pdfprint::CountImages(path), 0);
  }
}

}  // namespace

}  // namespace sciencepages_test
