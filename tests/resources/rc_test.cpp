// The resource compiler on small scripts: each resource kind against its standard binary
// layout, text conversions, preprocessing, and faults reported with file and line.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/rc/rc.h"

namespace rc_test {

namespace {

using Bytes = std::vector<uint8_t>;

// Builds an expected resource image field by field. Each writer appends to v and returns the
// builder by reference, so a layout reads as one chain in the order of its fields, with multi-byte
// values low byte first.
struct B {
  Bytes v;
  B& w8(uint32_t x) { v.push_back(uint8_t(x)); return *this; }
  // Keeps the low 16 bits: 0x12345 goes in as 45 23. w32 is built on this, so its low word comes
  // before its high word.
  B& w16(uint32_t x) { return w8(x & 0xFF).w8((x >> 8) & 0xFF); }
  B& w32(uint32_t x) { return w16(x & 0xFFFF).w16(x >> 16); }
  // Ends with a zero word, so s16(u"") is exactly two zero bytes, the form an empty text takes in
  // the menu and dialog layouts below.
  B& s16(const std::u16string& s) {
    for (char16_t c : s) w16(c);
    return w16(0);
  }
  // Adds neither length nor terminator; the caller writes the count before the bytes, or a 0 after
  // them, where the layout has one.
  B& raw(const std::string& s) {
    for (char c : s) w8(uint8_t(c));
    return *this;
  }
  // Pads relative to the start of v, so the builder must hold the resource from its first byte. A
  // size of 30 grows to 32, and 32 stays.
  B& align4() {
    while (v.size() % 4) w8(0);
    return *this;
  }
};

std::string TempDir() {
  // The static initialiser runs once per process, so the tests share one folder and files written
  // by one stay visible to the next. mkdtemp replaces the X's in place, hence the writable array
  // instead of a literal.
  static std::string dir = [] {
    char tmpl[] = "/tmp/rc_test_XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return dir;
}

// Scripts are UTF-8 (the test's own narrow literals are GBK, so scripts use u8 literals).
std::string U8(std::u8string_view s) { return std::string(s.begin(), s.end()); }
// The name given here is the one the fault tests look for, as in test.rc(3), and the folder is
// where the tests put the files that scripts refer to.
rc::Output Compile(const std::string& script) { return rc::CompileText(script, "test.rc", TempDir()); }
rc::Output Compile(std::u8string_view script) { return Compile(U8(script)); }

// Throws when the resource is absent, which fails the test instead of dereferencing null. Callers
// keep the Output in a named local for as long as they use the reference.
const rc::Resource& Get(const rc::Output& out, uint16_t type, uint16_t id) {
  const rc::Resource* r = out.Find(rc::ResId::Id(type), rc::ResId::Id(id));
  if (!r) throw std::runtime_error("resource missing");
  return *r;
}

// A script that compiles gives "(no error)", which holds none of the positions the tests search
// for, so an unreported fault shows as a failed match. Exceptions of other types pass through.
std::string CompileError(const std::string& script) {
  try {
    Compile(script);
  } catch (const rc::Error& e) {
    return e.what();
  }
  return "(no error)";
}

// Writes an RGBA picture as a PNG into the temporary folder.
void WritePng(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
  // The simplified libpng interface needs a zeroed struct with its version set. The row stride of
  // 0 below means tightly packed rows. ASSERT_TRUE returns from this helper alone, so the calling
  // test runs on after a failed write.
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  img.width = unsigned(w);
  img.height = unsigned(h);
  img.format = PNG_FORMAT_RGBA;
  ASSERT_TRUE(png_image_write_to_file(&img, (TempDir() + "/" + name).c_str(), 0, rgba.data(), 0, nullptr));
}

// The top byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted by
// 24 would not fit in an int. The index is unchecked: four bytes must exist from at onwards.
uint32_t Rd32(const Bytes& v, size_t at) { return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | uint32_t(v[at + 3]) << 24; }
uint16_t Rd16(const Bytes& v, size_t at) { return uint16_t(v[at] | v[at + 1] << 8); }

TEST(ResourceCompiler, StringTableKeepsTextAsGbkWithEscapes) {
  // One u8 piece makes the whole joined literal char8_t, so this call takes the u8string_view
  // overload. The three rows also cover the id forms: a macro, a decimal number, and a hex number
  // with no comma before the text.
  rc::Output out = Compile(
      "#define IDS_HELLO 17\n"
      "STRINGTABLE\nBEGIN\n"
      u8"  IDS_HELLO \"中文\\t%s\\n\"\n"
      "  18, \"say \"\"hi\"\" \\\"x\\\" a\\\\b\"\n"
      "  0x20 \"status\\ntip\"\n"
      "END\n");
  ASSERT_EQ(out.strings.size(), 3u);
  EXPECT_EQ(out.strings[0].id, 17u);
  EXPECT_EQ(out.strings[0].gbk, "\xD6\xD0\xCE\xC4\t%s\n");
  EXPECT_EQ(out.strings[1].gbk, "say \"hi\" \"x\" a\\b");
  EXPECT_EQ(out.strings[2].gbk, "status\ntip");
  // Block 2 holds ids 16..31: count + GBK bytes per slot, empty slots a 0 count.
  B expect;
  // The first count is id 16, which is empty. Id 17 holds 8 bytes: four for the two GBK
  // characters, then tab, %, s and newline. The text of id 18 is 16 bytes once its escapes are
  // resolved.
  expect.w16(0).w16(8).raw("\xD6\xD0\xCE\xC4\t%s\n").w16(16).raw("say \"hi\" \"x\" a\\b");
  for (int k = 3; k < 16; ++k) expect.w16(0);
  // Type 6 is the string table. Id 17 falls in block 17 / 16 + 1 = 2, and id 0x20 = 32 is slot 0
  // of block 3: a count, 10 bytes of text, then 15 zero counts.
  EXPECT_EQ(Get(out, 6, 2).data, expect.v);
  EXPECT_EQ(Get(out, 6, 3).data.size(), 2u + 10u + 15u * 2u);
}

TEST(ResourceCompiler, StringTableSortsAcrossTablesAndRefusesDuplicates) {
  rc::Output out = Compile("STRINGTABLE { 300 \"b\" }\nSTRINGTABLE { 5 \"a\" }\n");
  ASSERT_EQ(out.strings.size(), 2u);
  EXPECT_EQ(out.strings[0].id, 5u);
  EXPECT_EQ(out.strings[1].id, 300u);
  EXPECT_NE(CompileError("STRINGTABLE { 5 \"a\" }\nSTRINGTABLE {\n 5 \"b\" }\n").find("test.rc(3)"), std::string::npos);
}

TEST(ResourceCompiler, MenuTemplate) {
  rc::Output out = Compile(
      "100 MENU\nBEGIN\n"
      u8"  POPUP \"文件(&F)\"\n  BEGIN\n"
      u8"    MENUITEM \"打开(&O)...\\tCtrl+O\", 57601\n"
      "    MENUITEM SEPARATOR\n"
      "    MENUITEM \"E&xit\", 101, GRAYED, CHECKED\n"
      "  END\n"
      "  MENUITEM \"Help\", 102, HELP, MENUBARBREAK\n"
      "END\n");
  // Two zero header words, then the items in script order. A popup has flags and text but no id,
  // and its children follow it directly; 0x80 marks the last item of each level.
  B e;
  e.w16(0).w16(0);
  e.w16(0x10).s16(u"文件(&F)");
  e.w16(0).w16(57601).s16(u"打开(&O)...\tCtrl+O");
  e.w16(0).w16(0).s16(u"");
  // Last item of the popup (0x80), greyed (0x01) and checked (0x08).
  e.w16(0x80 | 0x01 | 0x08).w16(101).s16(u"E&xit");
  // 0x4000 is the HELP flag and 0x20 MENUBARBREAK; 0x80 closes the top level.
  e.w16(0x80 | 0x4000 | 0x20).w16(102).s16(u"Help");
  EXPECT_EQ(Get(out, 4, 100).data, e.v);
}

TEST(ResourceCompiler, MenuExTemplate) {
  rc::Output out = Compile(
      "7 MENUEX\nBEGIN\n"
      "  POPUP \"&Edit\", 0, 0, 0, 55\n  BEGIN\n"
      "    MENUITEM \"&Copy\", 200, MFT_STRING, MFS_CHECKED\n"
      "    MENUITEM \"\", , MFT_SEPARATOR\n"
      "  END\n"
      "END\n");
  B e;
  // Version 1, then an offset of 4 that leads past the help id dword to the first item. Items hold
  // type, state and id as dwords, a flag word and a text, padded to a dword boundary.
  e.w16(1).w16(4).w32(0);
  // 0x81 is last item (0x80) plus popup (0x01). A popup carries its help id, 55, after the padded
  // text.
  e.w32(0).w32(0).w32(0).w16(0x81).s16(u"&Edit").align4().w32(55);
  e.w32(0).w32(8).w32(200).w16(0).s16(u"&Copy").align4();
  // The id left out between the two commas becomes 0, and 0x800 is the separator type.
  e.w32(0x800).w32(0).w32(0).w16(0x80).s16(u"").align4();
  EXPECT_EQ(Get(out, 4, 7).data, e.v);
}

TEST(ResourceCompiler, AcceleratorTable) {
  rc::Output out = Compile(
      "110 ACCELERATORS\nBEGIN\n"
      "  \"^C\", 57634\n"
      "  \"a\", 300, ASCII, NOINVERT\n"
      "  \"n\", 301, VIRTKEY, CONTROL\n"
      "  VK_F1, 302, VIRTKEY, SHIFT, ALT\n"
      "  VK_DELETE, 303, VIRTKEY\n"
      "END\n");
  B e;
  // Each entry is four words: flags, key, command and padding. "^C" becomes the control character,
  // letter number 3.
  e.w16(0).w16(3).w16(57634).w16(0);
  e.w16(0x02).w16('a').w16(300).w16(0);
  // Letter virtual keys are numbered as capitals, so "n" with VIRTKEY is stored as 'N', while the
  // ASCII entry above keeps its small 'a'.
  e.w16(0x01 | 0x08).w16('N').w16(301).w16(0);
  e.w16(0x01 | 0x04 | 0x10).w16(0x70).w16(302).w16(0);
  // 0x81 joins the virtual-key flag with the end mark that closes the table.
  e.w16(0x81).w16(0x2E).w16(303).w16(0);
  EXPECT_EQ(Get(out, 9, 110).data, e.v);
}

TEST(ResourceCompiler, DialogTemplate) {
  rc::Output out = Compile(
      "#define IDC_NAME 1001\n"
      "300 DIALOG 0, 0, 180, 60\n"
      "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
      u8"CAPTION \"查找\"\nFONT 9, \"宋体\"\n"
      "BEGIN\n"
      u8"  LTEXT \"名称:\", IDC_STATIC, 7, 9, 30, 8\n"
      "  EDITTEXT IDC_NAME, 40, 7, 80, 14, ES_AUTOHSCROLL | NOT WS_BORDER\n"
      u8"  DEFPUSHBUTTON \"确定\", IDOK, 125, 7, 50, 14\n"
      "  CONTROL \"\", 1002, \"msctls_updown32\", UDS_ARROWKEYS, 1, 2, 3, 4, WS_EX_CLIENTEDGE\n"
      "  ICON 110, 1003, 5, 6\n"
      "END\n");
  B e;
  // The FONT statement adds 0x40, the flag that tells a loader that the font size and face follow
  // the caption. The 5 is the control count.
  e.w32(0x80 | 0x80000000u | 0x00C00000u | 0x00080000u | 0x40).w32(0).w16(5);
  e.w16(0).w16(0).w16(180).w16(60).w16(0).w16(0).s16(u"查找").w16(9).s16(u"宋体");
  // Every control starts on a dword boundary. 0x50000000 is child plus visible, to which LTEXT
  // adds the group style 0x20000; IDC_STATIC is stored as 0xFFFF.
  e.align4().w32(0x50000000u | 0x20000).w32(0).w16(7).w16(9).w16(30).w16(8).w16(0xFFFF);
  e.w16(0xFFFF).w16(0x82).s16(u"名称:").w16(0);
  // The edit box has its tab stop (0x10000) and ES_AUTOHSCROLL (0x80), but no border bit: NOT
  // WS_BORDER takes away a style the statement would otherwise carry.
  e.align4().w32(0x50000000u | 0x10000 | 0x80).w32(0).w16(40).w16(7).w16(80).w16(14).w16(1001);
  e.w16(0xFFFF).w16(0x81).s16(u"").w16(0);
  e.align4().w32(0x50000000u | 0x10000 | 1).w32(0).w16(125).w16(7).w16(50).w16(14).w16(1);
  e.w16(0xFFFF).w16(0x80).s16(u"确定").w16(0);
  e.align4().w32(0x50000000u | 0x20).w32(0x200).w16(1).w16(2).w16(3).w16(4).w16(1002);
  e.s16(u"msctls_updown32").s16(u"").w16(0);
  // With no size in the script, width and height are 0. The icon is named by number, so the title
  // field is 0xFFFF and 110 instead of a text.
  e.align4().w32(0x50000000u | 3).w32(0).w16(5).w16(6).w16(0).w16(0).w16(1003);
  e.w16(0xFFFF).w16(0x82).w16(0xFFFF).w16(110).w16(0);
  EXPECT_EQ(Get(out, 5, 300).data, e.v);
}

// A combo box statement's kind: simple by default, the drop-down kinds when the statement names
// them (not added to the default), other styles added.
TEST(ResourceCompiler, ComboBoxStatementKinds) {
  // The kinds are numbers, not separate bits: simple 1 joined with drop-down 2 would give 3, the
  // drop-down list. That is why a named kind has to replace the default.
  const struct {
    const char* styles;
    uint32_t style;
  } cases[] = {{"", 0x1}, {", CBS_DROPDOWN", 0x2}, {", CBS_DROPDOWNLIST | WS_VSCROLL", 0x3 | 0x00200000u},
               {", CBS_SORT", 0x1 | 0x100}, {", CBS_DROPDOWN | CBS_AUTOHSCROLL | NOT WS_TABSTOP", 0x2 | 0x40}};
  for (const auto& c : cases) {
    rc::Output out = Compile(std::string("300 DIALOG 0, 0, 100, 40\nBEGIN\n  COMBOBOX 1001, 1, 2, 50, 60") + c.styles +
                             "\nEND\n");
    const uint32_t tabStop = std::string(c.styles).find("NOT WS_TABSTOP") == std::string::npos ? 0x10000u : 0;
    B e;
    // Without a STYLE statement the dialog gets popup, border and system menu. Without FONT the
    // 0x40 flag and the font fields are both missing.
    e.w32(0x80880000u).w32(0).w16(1).w16(0).w16(0).w16(100).w16(40).w16(0).w16(0).w16(0);
    e.align4().w32(0x50000000u | tabStop | c.style).w32(0).w16(1).w16(2).w16(50).w16(60).w16(1001);
    e.w16(0xFFFF).w16(0x85).s16(u"").w16(0);
    EXPECT_EQ(Get(out, 5, 300).data, e.v) << c.styles;
  }
}

TEST(ResourceCompiler, DialogExTemplate) {
  rc::Output out = Compile(
      "301 DIALOGEX 10, 20, 100, 50, 77\n"
      "EXSTYLE WS_EX_TOOLWINDOW\n"
      "CAPTION \"A\"\nFONT 8, \"MS Shell Dlg\", 400, 1, 0x86\n"
      "MENU 5\nCLASS \"MyClass\"\n"
      "BEGIN\n"
      "  AUTOCHECKBOX \"c\", 70000, 1, 2, 3, 4, NOT WS_TABSTOP, 0, 99\n"
      "END\n");
  B e;
  // The words 1 and 0xFFFF mark an extended template. CAPTION adds 0x00C00000 and FONT 0x40 to the
  // default popup, border and system menu styles.
  e.w16(1).w16(0xFFFF).w32(77).w32(0x80).w32(0x80000000u | 0x00800000u | 0x00080000u | 0x00C00000u | 0x40);
  e.w16(1).w16(10).w16(20).w16(100).w16(50);
  e.w16(0xFFFF).w16(5).s16(u"MyClass").s16(u"A").w16(8).w16(400).w8(1).w8(0x86).s16(u"MS Shell Dlg");
  // Help id, extended style and style come in this order here, and the id is a dword, so 70000 is
  // kept whole. Style 3 is the automatic check box, without a tab stop.
  e.align4().w32(99).w32(0).w32(0x50000000u | 3).w16(1).w16(2).w16(3).w16(4).w32(70000);
  e.w16(0xFFFF).w16(0x80).s16(u"c").w16(0);
  EXPECT_EQ(Get(out, 5, 301).data, e.v);
}

TEST(ResourceCompiler, DialogInitialisationData) {
  rc::Output out = Compile(
      "300 DLGINIT\nBEGIN\n"
      u8"  1001, 0x403, \"宋体\"\n"
      "  1001, 0x403, 3, 0, 0x6261, \"\\0\"\n"
      "  0\n"
      "END\n");
  B e;
  // A text entry gets its length computed: four GBK bytes and the closing 0 make 5.
  e.w16(1001).w16(0x403).w32(5).raw("\xCB\xCE\xCC\xE5").w8(0);
  // The script gives the length as low and high word, 3 and 0. The word 0x6261 is stored low byte
  // first as "ab", and "\0" supplies the third byte.
  e.w16(1001).w16(0x403).w32(3).raw("ab").w8(0);
  e.w16(0);
  EXPECT_EQ(Get(out, 240, 300).data, e.v);
  // The entry announces 3 bytes but gives only the 2 of 0x6261, which must be refused on that
  // entry's line.
  EXPECT_NE(CompileError("1 DLGINIT\nBEGIN\n 5, 0x403, 3, 0, 0x6261\n0\nEND\n").find("test.rc(3)"), std::string::npos);
}

TEST(ResourceCompiler, ToolbarAndInlineData) {
  rc::Output out = Compile(
      "128 TOOLBAR 16, 15\nBEGIN\n  BUTTON 57600\n  SEPARATOR\n  BUTTON 57601\nEND\n"
      "5 RCDATA\nBEGIN\n  1, 2L, \"ab\"\nEND\n"
      "6 MYDATA { 0x0102 }\n");
  B t;
  t.w16(1).w16(16).w16(15).w16(3).w16(57600).w16(0).w16(57601);
  EXPECT_EQ(Get(out, 241, 128).data, t.v);
  B r;
  // A plain number takes a word, one with the L suffix a dword, and a string just its characters
  // with no terminator.
  r.w16(1).w32(2).raw("ab");
  EXPECT_EQ(Get(out, 10, 5).data, r.v);
  // The script writes MYDATA and the lookup uses small letters, so a match shows that names ignore
  // case.
  const rc::Resource* custom = out.Find(rc::ResId::Name("mydata"), rc::ResId::Id(6));
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->data, (Bytes{2, 1}));
}

TEST(ResourceCompiler, FileResourcesKeepTheirBytes) {
  {
    // The inner block closes the stream, so the bytes are on disk before the compiler reads the
    // file.
    std::ofstream f(TempDir() + "/blob.bin", std::ios::binary);
    f << "xyz";
  }
  rc::Output out = Compile("9 PNG \"blob.bin\"\nNAMED CUSTOM \"blob.bin\"\n");
  EXPECT_EQ(out.Find(rc::ResId::Name("PNG"), rc::ResId::Id(9))->data, (Bytes{'x', 'y', 'z'}));
  EXPECT_EQ(out.Find(rc::ResId::Name("CUSTOM"), rc::ResId::Name("named"))->data.size(), 3u);
}

// A 3 x 2 picture: red, green, transparent / blue, white, black.
std::vector<uint8_t> SmallPicture() {
  return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255};
}

TEST(ResourceCompiler, BitmapsAtTheRequestedDepth) {
  // The same pixels under four names: the part before .png picks the depth, and the name without
  // one leaves the choice to the compiler.
  WritePng("p.24bpp.png", 3, 2, SmallPicture());
  WritePng("p.4bpp.png", 3, 2, SmallPicture());
  WritePng("p.1bpp.png", 3, 2, SmallPicture());
  WritePng("p.png", 3, 2, SmallPicture());
  rc::Output out = Compile(
      "1 BITMAP \"p.24bpp.png\"\n2 BITMAP \"p.4bpp.png\"\n3 BITMAP \"p.1bpp.png\"\n4 BITMAP \"p.png\"\n");
  const Bytes& b24 = Get(out, 2, 1).data;
  EXPECT_EQ(Rd32(b24, 0), 40u);
  EXPECT_EQ(Rd32(b24, 4), 3u);
  EXPECT_EQ(Rd32(b24, 8), 2u);  // bottom-up
  EXPECT_EQ(Rd16(b24, 14), 24u);
  // Three pixels of 3 bytes are 9 bytes, padded to 12 for each of the two rows.
  ASSERT_EQ(b24.size(), 40u + 2 * 12);
  // Bottom row first (blue, white, black), then the top row (red, green, grey background).
  EXPECT_EQ(Bytes(b24.begin() + 40, b24.end()),
            (Bytes{255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 192, 192, 192, 0, 0, 0}));

  const Bytes& b4 = Get(out, 2, 2).data;
  EXPECT_EQ(Rd16(b4, 14), 4u);
  EXPECT_EQ(Rd32(b4, 32), 16u);
  ASSERT_EQ(b4.size(), 40u + 64 + 2 * 4);
  // Pixels start at 40 + 64 = 104, two to a byte with the left one high. Bottom row: blue C, white
  // F, black 0; top row: red 9, green A and the grey background 7.
  EXPECT_EQ(Bytes(b4.begin() + 104, b4.end()), (Bytes{0xCF, 0x00, 0, 0, 0x9A, 0x70, 0, 0}));

  const Bytes& b1 = Get(out, 2, 3).data;
  EXPECT_EQ(Rd16(b1, 14), 1u);
  ASSERT_EQ(b1.size(), 40u + 8 + 2 * 4);
  // 1 = white: bottom row blue (dark) 0, white 1, black 0; top row red 0, green 1, clear 1.
  EXPECT_EQ(b1[48], 0x40);
  // Bits run from the left: 0, 1, 1 gives 0x60. The top row begins 4 bytes after the bottom one.
  EXPECT_EQ(b1[52], 0x60);

  const Bytes& b32 = Get(out, 2, 4).data;  // transparency chooses 32 bits with alpha
  EXPECT_EQ(Rd16(b32, 14), 32u);
  // Past the 40-byte header and the 12-byte bottom row, the third pixel of the top row starts at
  // 8, with its alpha in the fourth byte.
  EXPECT_EQ(b32[40 + 12 + 8 + 3], 0);    // the transparent pixel
  EXPECT_EQ(b32[40 + 12 + 0 + 2], 255);  // red, stored B G R A
  EXPECT_EQ(b32[40 + 12 + 0 + 3], 255);
}

TEST(ResourceCompiler, CursorAndIconGroups) {
  WritePng("c.png", 3, 2, SmallPicture());
  rc::Output out = Compile("5900 CURSOR \"c.png\" HOTSPOT 2, 1\n110 ICON \"c.png\", \"c.png\"\n");
  const Bytes& grp = Get(out, 12, 5900).data;
  // A 6-byte header of reserved word, type and count, then 14 bytes per image.
  ASSERT_EQ(grp.size(), 6u + 14);
  EXPECT_EQ(Rd16(grp, 2), 2u);
  EXPECT_EQ(Rd16(grp, 4), 1u);
  EXPECT_EQ(Rd16(grp, 6), 3u);
  EXPECT_EQ(Rd16(grp, 8), 4u);  // double height: colour and mask
  // The entry at offset 6 ends with the byte size at 14 and the image id at 18.
  uint16_t imageId = Rd16(grp, 18);
  const Bytes& cur = Get(out, 1, imageId).data;
  EXPECT_EQ(Rd32(grp, 14), cur.size());
  // Cursor data starts with the hotspot's two words, so the bitmap header follows at offset 4.
  EXPECT_EQ(Rd16(cur, 0), 2u);
  EXPECT_EQ(Rd16(cur, 2), 1u);
  EXPECT_EQ(Rd32(cur, 4 + 8), 4u);
  // AND mask after 2 rows of 12 colour bytes: the top row's third pixel is transparent.
  size_t mask = 4 + 40 + 24;
  EXPECT_EQ(cur[mask], 0x00);
  // Mask rows are 4 bytes, bottom row first, so the top row is the second. Its third bit from the
  // left is 0x20.
  EXPECT_EQ(cur[mask + 4], 0x20);

  const Bytes& icons = Get(out, 14, 110).data;
  ASSERT_EQ(icons.size(), 6u + 2 * 14);
  EXPECT_EQ(Rd16(icons, 2), 1u);
  EXPECT_EQ(Rd16(icons, 4), 2u);
  // Icon entries hold width and height as single bytes, with the real height, not the doubled one
  // of cursors.
  EXPECT_EQ(icons[6], 3);
  EXPECT_EQ(icons[7], 2);
  // The same file named twice must still give two images with ids of their own.
  EXPECT_NE(Rd16(icons, 6 + 12), Rd16(icons, 20 + 12));
  EXPECT_EQ(Get(out, 3, Rd16(icons, 18)).data.size(), Rd32(icons, 14));

  // The picture is 3 wide, so x runs from 0 to 2 and 3 is the first value outside.
  EXPECT_NE(CompileError("1 CURSOR \"c.png\" HOTSPOT 3, 0\n").find("hotspot"), std::string::npos);
}

TEST(ResourceCompiler, PreprocessorIncludesAndConditions) {
  {
    std::ofstream f(TempDir() + "/ids.h");
    // IDS_B is an expression over another macro and must reach the string table as 41. IDS_C
    // stands in a skipped branch, so the script's #else has to be taken.
    f << "// ids\n#pragma once\n#define IDS_A 40\n#define IDS_B (IDS_A + 1)\n#ifdef NEVER\n#define IDS_C 1\n#endif\n";
  }
  rc::Output out = Compile(
      "#include \"ids.h\"\n#include <afxres.h>\n"
      "#ifdef IDS_C\nSTRINGTABLE { 1 \"no\" }\n#else\nSTRINGTABLE { IDS_B \"yes\" }\n#endif\n"
      "#if 0\n#error not read\n#elif defined(IDS_A)\nSTRINGTABLE { 50 \"elif\" }\n#endif\n"
      "/* a comment\n over lines */ STRINGTABLE { 51 \"x\" } // trailing\n");
  // The ids 41, 50 and 51 remain. The #error inside #if 0 must not fire, and the comment over two
  // lines must not swallow the table after it.
  ASSERT_EQ(out.strings.size(), 3u);
  EXPECT_EQ(out.strings[0].id, 41u);
  EXPECT_EQ(out.strings[0].gbk, "yes");
  EXPECT_EQ(out.strings[1].gbk, "elif");
}

TEST(ResourceCompiler, FaultsNameFileAndLine) {
  struct Case {
    const char* script;
    const char* where;
  } cases[] = {
      {"STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", "test.rc(3)"},
      {"STRINGTABLE\nBEGIN\n  1 \"a\"\n  2\nEND\n", "test.rc(5)"},
      {"1 MENU\nBEGIN\n  MENUITEM \"x\" 5\nEND\n", "test.rc(3)"},
      {"\n\n1 DIALOG 0, 0, 10, 10\nSTYLE WS_NOSUCH\nBEGIN\nEND\n", "test.rc(4): undefined name WS_NOSUCH"},
      {"1 ACCELERATORS\nBEGIN\n \"ab\", 3\nEND\n", "test.rc(3)"},
      {"1 ACCELERATORS\nBEGIN\n \"a\", 3, SHIFT\nEND\n", "test.rc(3)"},
      {"1 TOOLBAR 16, 15\nBEGIN\n  BUTON 3\nEND\n", "test.rc(3)"},
      {"1 BITMAP \"missing.png\"\n", "test.rc(1)"},
      {"#include \"missing.h\"\n", "test.rc(1)"},
      {"#ifdef X\n1 RCDATA { 1 }\n", "#endif"},
      {"STRINGTABLE { 1 \"\xF0\x9F\x98\x80\" }\n", "test.rc(1)"},
      {"STRINGTABLE { 1 \"\\q\" }\n", "test.rc(1)"},
      {"1 MENU\nBEGIN\n", "test.rc(2): MENUITEM or POPUP expected at end of file"},
      {"1 RCDATA { 1 }\n1 RCDATA { 2 }\n", "test.rc(2): duplicate"},
      {"1 DIALOG 0, 0, 10, 70000\nBEGIN\nEND\n", "test.rc(1)"},
  };
  for (const Case& c : cases) {
    std::string err = CompileError(c.script);
    EXPECT_NE(err.find(c.where), std::string::npos) << c.script << " gave " << err;
  }
}

TEST(ResourceCompiler, FaultInIncludedFileNamesThatFile) {
  {
    std::ofstream f(TempDir() + "/bad.rc2");
    f << "\n2 RCDATA { oops }\n";
  }
  std::string err = CompileError("#include \"bad.rc2\"\n");
  EXPECT_NE(err.find("bad.rc2(2)"), std::string::npos) << err;
}

TEST(ResourceCompiler, GeneratedSourceRegistersEverything) {
  rc::Output out = Compile(u8"STRINGTABLE { 7 \"中\" }\n3 RCDATA { \"q\\\"?\" }\n");
  std::string src = rc::GenerateSource(out);
  // Two resources: the RCDATA and the string block that id 7 falls in.
  EXPECT_NE(src.find("AfxRegisterResources(kResources, 2)"), std::string::npos);
  EXPECT_NE(src.find("AfxSetStringTable(kStrings, 1)"), std::string::npos);
  // The GBK bytes D6 D0 are 326 and 320 in octal. Three octal digits end an escape, so a digit
  // after it cannot be drawn in.
  EXPECT_NE(src.find("{7,\n    \"\\326\\320\"}"), std::string::npos);
  EXPECT_NE(src.find("\"q\\042\\077\""), std::string::npos);  // quotes and ? escaped
}

}  // namespace

}  // namespace rc_test
