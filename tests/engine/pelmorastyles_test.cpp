// The style tables on their own, without a document engine: which record a paragraph format
// word names at the edges of each word range, and a new document's tables made over old ones.
#include "engine/pelmorastyles.h"

#include <gtest/gtest.h>

#include "model/descriptors.h"
#include "model/paraarea.h"

namespace pelmorastyles_test {

TEST(PelmoraStyles, FormatWordsNameRecordsOnlyInsideTheirTables) {
  const int nLevels = ENGINE_LEVEL_COUNT;
  CPelmoraStyles styles;
  styles.Items().Add(new CItemDescr);
  styles.Items().Add(new CItemDescr);
  const struct {
    int nWord;
    const CItemDescr* pExpected;
  } cases[] = {
      {0, nullptr},
      {PARA_FORMAT_ITEM_BASE - 1, nullptr},
      {PARA_FORMAT_ITEM_BASE, styles.Items()[0]},
      {PARA_FORMAT_ITEM_BASE + 1, styles.Items()[1]},
      {PARA_FORMAT_ITEM_BASE + 2, nullptr},  // past the item table
      {PARA_FORMAT_HEADING_BASE - 1, nullptr},
      {PARA_FORMAT_HEADING_BASE, &styles.LevelItems()[0]},
      {PARA_FORMAT_HEADING_BASE + nLevels - 1, &styles.LevelItems()[nLevels - 1]},
      {PARA_FORMAT_HEADING_BASE + nLevels, nullptr},
      {PARA_FORMAT_CONTENTS_BASE, &styles.ContentItems()[0]},
      {PARA_FORMAT_CONTENTS_BASE + nLevels - 1, &styles.ContentItems()[nLevels - 1]},
      {PARA_FORMAT_CONTENTS_BASE + nLevels, nullptr},
      {0xFFFF, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(styles.GetItemRecord((WORD)c.nWord), c.pExpected) << "word " << c.nWord;
    EXPECT_EQ(styles.GetNumberingRecord((WORD)c.nWord, nullptr), c.pExpected != nullptr ? TRUE : FALSE)
        << "word " << c.nWord;
  }
}

TEST(PelmoraStyles, ANewDocumentsTablesReplaceTheOldOnes) {
  CPelmoraStyles styles;
  for (const CItemDescr& level : styles.LevelItems()) EXPECT_EQ(level.m_nKind, ITEM_KIND_UNUSED);
  for (const CContentDescr& level : styles.ContentItems()) EXPECT_EQ(level.m_nKind, ITEM_KIND_UNUSED);

  // Tables of an earlier document: they go, they are not added to.
  styles.Fonts().Add(new CFontDescr);
  styles.Items().Add(new CItemDescr);
  styles.LevelItems()[5].m_nKind = ITEM_KIND_SYMBOL;
  styles.ContentItems()[7].m_nKind = ITEM_KIND_SYMBOL;
  for (int nRun = 0; nRun < 2; ++nRun) {
    styles.InitNewDocument();
    EXPECT_EQ(styles.GetFontCount(), 1) << "run " << nRun;
    EXPECT_EQ(styles.GetParaDescrCount(), 2) << "run " << nRun;
    EXPECT_EQ(styles.GetItemDescrCount(), 0) << "run " << nRun;
    for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) {
      EXPECT_EQ(styles.LevelItems()[i].m_nKind, i < 3 ? ITEM_KIND_NUMBER : ITEM_KIND_UNUSED) << "level " << i;
      EXPECT_EQ(styles.ContentItems()[i].m_nKind, i < 2 ? ITEM_KIND_NUMBER : ITEM_KIND_UNUSED) << "contents " << i;
    }
  }
  // The body paragraph keeps its line spacing; the second paragraph has none.
  EXPECT_EQ(styles.GetParaDescr(1)->m_nLineSpacing, 0);
  EXPECT_NE(styles.GetParaDescr(0)->m_nLineSpacing, 0);
}

}  // namespace pelmorastyles_test
