// The symbol table: its form, the palette commands it serves with the characters their
// buttons show, and a reference sheet of every symbol drawn through the graphics layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/measure.h"
#include "model/paibanarea.h"
#include "model/symbols.h"
#include "platform/gdi/fontengine.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace symbols_test {

namespace {

// UTF-8 to code points.
std::vector<char32_t> Decode(const char8_t* s) {
  std::vector<char32_t> out;
  // Stops at the terminating NUL. Continuation bytes are taken without a check, so the input has
  // to be well-formed UTF-8, as the palette literals below are.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p;) {
    char32_t c = *p;
    int n = 0;
    // The longest lead byte is tested first, because 0xF0 and up would also pass the tests for
    // shorter forms. The mask keeps the payload bits and n counts the continuation bytes, each
    // adding six bits: E2 89 A4 gives 2, then 0x89, then 0x2264 (≤).
    if (c >= 0xF0) c &= 0x07, n = 3;
    else if (c >= 0xE0) c &= 0x0F, n = 2;
    else if (c >= 0xC0) c &= 0x1F, n = 1;
    ++p;
    while (n-- > 0) c = (c << 6) | (*p++ & 0x3F);
    out.push_back(c);
  }
  return out;
}

// The character a record shows through the graphics layer's face tables.
char32_t ShownCharacter(const tagSymbolRecord& r) {
  const tagStandardFont* pFace = GetSymbolSelectorFont(r.nFont);
  const fontengine::Alias* pAlias = fontengine::FindAlias(pFace->szFaceName);
  // In a symbol face the code is an index into that face's own table, not a GBK character, so a
  // code of 256 or more has nothing to show.
  if (pAlias != nullptr && pAlias->kind == fontengine::FaceKind::Symbol)
    return r.nCode < 256 ? fontengine::SymbolToUnicode(pAlias->symbolTable, static_cast<BYTE>(r.nCode))
                         : fontengine::kNoGlyph;
  // The high byte goes first, in GBK order: 0xA1DE becomes A1 DE. A single-byte code sits in the
  // second element, hence bytes + 1.
  char bytes[2] = {static_cast<char>(r.nCode >> 8), static_cast<char>(r.nCode & 0xFF)};
  const std::vector<fontengine::TextChar> chars =
      r.nCode < 256 ? fontengine::SplitGbk(bytes + 1, 1) : fontengine::SplitGbk(bytes, 2);
  // A pair that splits into two characters counts as no glyph, so the comparison with a button's
  // character fails.
  return chars.size() == 1 ? chars[0].uni : fontengine::kNoGlyph;
}

// The symbol palettes: first command and the characters of their buttons.
struct Palette {
  // Button i has command nFirst + i, so the order of the characters matters: ∞ is the eleventh in
  // the list from 37601 and belongs to 37611.
  UINT nFirst;
  const char8_t* chars;
};
const Palette kPalettes[] = {
    {37001, u8"<>≤≥=≠≈≡∝∽≌∼≪≫⊥∥≅≐≮≯"},
    {37201, u8"+−×÷±∓·∘∗⊕⊗√∑∏∫∮∂∇"},
    {37301, u8"→←↑↓↔↕⇒⇐⇔↗↘↙↖⇑⇓⟶⇌↼⇀"},
    {37401, u8"∈∉⊂⊃⊆⊇⊄∪∩∅∀∃¬∧∨∴∵ℕℤℚℝ"},
    {37601, u8"°′″∠△⊙□◇○●∞℃‰…⋯⋮★☆§∟"},
    {37701, u8"αβγδεζηθικλμνξοπρστυφχψω"},
    {37731, u8"ΓΔΘΛΞΠΣΦΨΩ"},
    {37901, u8"āáǎàōóǒòēéěèīíǐìūúǔùǖǘǚǜü"},
};

}  // namespace

TEST(SymbolTableTest, RecordsAreSortedAndWellFormed) {
  // Ties the record count to the array and allows no padding: six bytes a record.
  ASSERT_EQ(sizeof(g_SymbolTable), 6u * SYMBOL_RECORD_COUNT);
  EXPECT_EQ(g_SymbolTable[0].nCommand, 37001);
  EXPECT_EQ(g_SymbolTable[SYMBOL_RECORD_COUNT - 1].nCommand, 37932);
  for (int i = 0; i < SYMBOL_RECORD_COUNT; ++i) {
    const tagSymbolRecord& r = g_SymbolTable[i];
    if (i > 0) {
      // Strictly ascending order also rules out duplicate commands.
      EXPECT_LT(g_SymbolTable[i - 1].nCommand, r.nCommand) << i;
    }
    EXPECT_LT(r.nFont, SYMBOL_FONT_SELECTOR_COUNT) << r.nCommand;
    if (r.nCode < 257) {
      EXPECT_GE(r.nCode, 0x20) << r.nCommand;
    } else {
      EXPECT_TRUE(IsGbkLeadByte(static_cast<BYTE>(r.nCode >> 8)) && IsGbkTrailByte(static_cast<BYTE>(r.nCode & 0xFF)))
          << r.nCommand;
      EXPECT_EQ(r.nFont, 2) << "a GBK pair needs the Chinese face: " << r.nCommand;
    }
    // Compares addresses: the lookup must return the table's own record, not an equal copy.
    EXPECT_EQ(FindSymbolRecord(r.nCommand), &r);
  }
  // Misses below the first command, in the gap between two palettes (37125) and above the last
  // command.
  EXPECT_EQ(FindSymbolRecord(37000), nullptr);
  EXPECT_EQ(FindSymbolRecord(37025 + 100), nullptr);
  EXPECT_EQ(FindSymbolRecord(39999), nullptr);
}

TEST(SymbolTableTest, FixedExamples) {
  const struct {
    UINT nCommand;
    WORD nCode;
    WORD nFont;
  } cases[] = {{37003, 0xA3, 1}, {37005, '=', 5}, {37611, 0xA1DE, 2}};
  for (const auto& c : cases) {
    const tagSymbolRecord* r = FindSymbolRecord(c.nCommand);
    ASSERT_NE(r, nullptr) << c.nCommand;
    EXPECT_EQ(r->nCode, c.nCode) << c.nCommand;
    EXPECT_EQ(r->nFont, c.nFont) << c.nCommand;
  }
}

// Every palette button inserts the character it shows, in every face of the table.
TEST(SymbolTableTest, PaletteCommandsInsertTheirButtonsCharacters) {
  for (const Palette& p : kPalettes) {
    const std::vector<char32_t> chars = Decode(p.chars);
    for (size_t i = 0; i < chars.size(); ++i) {
      const UINT nCommand = p.nFirst + static_cast<UINT>(i);
      const tagSymbolRecord* r = FindSymbolRecord(nCommand);
      ASSERT_NE(r, nullptr) << nCommand;
      EXPECT_EQ(ShownCharacter(*r), chars[i])
          << nCommand << " (font " << r->nFont << ", code 0x" << std::hex << r->nCode << ")";
    }
  }
}

// Reference sheet: every symbol of the table in its face, 16 to a row, with the command's
// last three digits below it.
TEST(SymbolTableTest, ReferenceSheetOfAllSymbols) {
  const int kCell = 44;
  const int kPerRow = 16;
  // Rounds up so that a partly filled last row gets its space: 17 symbols would need 2 rows.
  const int nRows = (SYMBOL_RECORD_COUNT + kPerRow - 1) / kPerRow;
  uitest::KitCanvas canvas(kCell * kPerRow, kCell * nRows, RGB(255, 255, 255));
  canvas.dc.SetBkMode(TRANSPARENT);
  LOGFONTA label{};
  label.lfHeight = -9;
  std::snprintf(label.lfFaceName, LF_FACESIZE, "%s", "Arial");
  CFont labelFont;
  labelFont.CreateFontIndirect(&label);
  int nInked = 0;
  for (int i = 0; i < SYMBOL_RECORD_COUNT; ++i) {
    const tagSymbolRecord& r = g_SymbolTable[i];
    const int x = (i % kPerRow) * kCell;
    const int y = (i / kPerRow) * kCell;
    LOGFONTA lf{};
    // A negative height asks for the character height rather than the cell height.
    lf.lfHeight = -26;
    lf.lfWeight = 400;
    ApplyStandardFont(lf, GetSymbolSelectorFont(r.nFont));
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* pOld = canvas.dc.SelectObject(&font);
    char bytes[2] = {static_cast<char>(r.nCode >> 8), static_cast<char>(r.nCode & 0xFF)};
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    if (r.nCode < 257)
      canvas.dc.TextOut(x + 8, y + 2, bytes + 1, 1);
    else
      canvas.dc.TextOut(x + 8, y + 2, bytes, 2);
    canvas.dc.SelectObject(&labelFont);
    char num[8];
    // Zero padding keeps the label at the three characters passed to TextOut: 37003 gives "003".
    std::snprintf(num, sizeof(num), "%03u", r.nCommand % 1000u);
    canvas.dc.SetTextColor(RGB(150, 150, 150));
    canvas.dc.TextOut(x + 12, y + kCell - 12, num, 3);
    // Deselects both fonts before the loop's font is destroyed at the end of the pass.
    canvas.dc.SelectObject(pOld);
    // Looks only at the 31 pixel rows above the label, which starts at y + 32, so the number can't
    // pass for a symbol. One non-white pixel is enough.
    if (canvas.Count(CRect(x, y, x + kCell, y + kCell - 13), RGB(255, 255, 255)) < kCell * (kCell - 13)) ++nInked;
  }
  EXPECT_EQ(nInked, SYMBOL_RECORD_COUNT);
  EXPECT_TRUE(canvas.Save("symbol_palette.png"));
}

}  // namespace symbols_test
