// Resource lookup over registered tables, and LoadString over the string table.
#include "platform/core/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/strings_table.h"

namespace resource_test {

namespace {

// LockResource is checked against the addresses of these arrays, so a lookup has to lead to the
// very bytes registered and not to a copy.
const char kMenu[] = "menu-bytes";
const char kNamed[] = "named";
const char kOverride[] = "override";
const char kCustom[] = "custom";

// Each row gives type and name either as a number or as a text, with a null text where the number
// counts. The two menu rows share kMenu, so only their sizes tell them apart: 10 for 110 and 4 for
// 111.
const ResourceEntry kBase[] = {
    {4, nullptr, 110, nullptr, kMenu, 10},
    {2, nullptr, 0, "TOOLBAR_IMAGES", kNamed, 5},
    {0, "PNG", 16129, nullptr, kCustom, 6},
    {4, nullptr, 111, nullptr, kMenu, 4},
};
// Repeats the menu id 111 of kBase with other data and size 8, which makes it visible which table
// answered.
const ResourceEntry kLater[] = {
    {4, nullptr, 111, nullptr, kOverride, 8},
};

class ResourceLookup : public ::testing::Test {
 protected:
  // The row count is passed by hand and must grow with kBase, or lookups would not see the added
  // row.
  void SetUp() override { AfxRegisterResources(kBase, 4); }
};

TEST_F(ResourceLookup, FindsByIdNameAndNumberText) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCE(110), RT_MENU);
  ASSERT_NE(r, nullptr);
  HGLOBAL h = LoadResource(nullptr, r);
  EXPECT_EQ(LockResource(h), (const void*)kMenu);
  EXPECT_EQ(SizeofResource(nullptr, r), 10u);
  // For FreeResource, FALSE means success.
  EXPECT_FALSE(FreeResource(h));

  EXPECT_EQ(FindResourceA(nullptr, "#110", RT_MENU), r);
  // The stored name is all capitals, so this lookup passes only if names are compared without
  // regard to case; the "png" lookup below asks the same of types.
  HRSRC named = FindResourceA(nullptr, "toolbar_Images", RT_BITMAP);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(LockResource(LoadResource(nullptr, named)), (const void*)kNamed);
  HRSRC custom = FindResourceA(nullptr, MAKEINTRESOURCE(16129), "png");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, custom), 6u);
  // FindResourceExA takes the type before the name, the reverse of FindResourceA.
  EXPECT_EQ(FindResourceExA(nullptr, "PNG", "#16129", 0), custom);
}

// The error tells a missing type from a missing name: kBase has menus but no dialog, so 999 fails
// on its name while 110 asked for as a dialog fails on its type.
TEST_F(ResourceLookup, MissingResourcesSetTheirError) {
  struct Case {
    LPCSTR name;
    LPCSTR type;
    DWORD error;
  } cases[] = {
      {MAKEINTRESOURCE(999), RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCE(110), RT_DIALOG, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"TOOLBAR_IMAGE", RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},  // prefix only
      {"#110x", RT_MENU, ERROR_RESOURCE_NAME_NOT_FOUND},            // a name, not a number
      {nullptr, RT_MENU, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // Clears the code left by the previous row, so that a lookup which sets no error cannot pass.
    SetLastError(0);
    EXPECT_EQ(FindResourceA(nullptr, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // A failed lookup may be handed straight on: the null handle gives a null or zero result.
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST_F(ResourceLookup, LaterTablesWinAndCanBeRemoved) {
  AfxRegisterResources(kLater, 1);
  AfxRegisterResources(kLater, 1);  // once only
  EXPECT_EQ(LockResource(LoadResource(nullptr, FindResourceA(nullptr, MAKEINTRESOURCE(111), RT_MENU))),
            (const void*)kOverride);
  // One removal has to be enough after two registrations. Had the second added another copy, size
  // 8 would still be found below instead of 4.
  AfxUnregisterResources(kLater);
  EXPECT_EQ(SizeofResource(nullptr, FindResourceA(nullptr, MAKEINTRESOURCE(111), RT_MENU)), 4u);
}

BOOL CALLBACK Collect(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
  auto* names = reinterpret_cast<std::vector<std::string>*>(param);
  // A name may be a 16-bit number stored in the pointer itself, so this check must come before it
  // is read as text.
  names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string((ULONG_PTR)name) : std::string(name));
  // Returning FALSE ends the enumeration at the fifth name. The lists expected here are shorter,
  // so they run to the end and the call returns TRUE.
  return names->size() < 5;
}

TEST_F(ResourceLookup, EnumeratesNamesOnce) {
  AfxRegisterResources(kLater, 1);
  std::vector<std::string> names;
  EXPECT_TRUE(EnumResourceNamesA(nullptr, RT_MENU, Collect, (LONG_PTR)&names));
  // Id 111 is in both tables but is reported once, and first, because the later table is walked
  // before kBase.
  EXPECT_EQ(names, (std::vector<std::string>{"#111", "#110"}));
  names.clear();
  EXPECT_TRUE(EnumResourceNamesA(nullptr, RT_BITMAP, Collect, (LONG_PTR)&names));
  EXPECT_EQ(names, (std::vector<std::string>{"TOOLBAR_IMAGES"}));
  SetLastError(0);
  EXPECT_FALSE(EnumResourceNamesA(nullptr, RT_CURSOR, Collect, (LONG_PTR)&names));
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
}

// "就绪" is BE CD D0 F7 in GBK.
const StringTableEntry kStrings[] = {
    {7, "abc"},
    {0xE001, "\xBE\xCD\xD0\xF7"},
};

class LoadStringTest : public ::testing::Test {
 protected:
  void SetUp() override { AfxSetStringTable(kStrings, 2); }
};

// The size includes the terminator while the result does not: size 3 leaves room for two bytes, so
// "abc" becomes "ab" with result 2.
TEST_F(LoadStringTest, CopiesAndCutsWithoutSplittingCharacters) {
  struct Case {
    UINT id;
    int size;
    int result;
    const char* text;
  } cases[] = {
      {7, 16, 3, "abc"},
      {7, 3, 2, "ab"},
      {7, 1, 0, ""},
      {0xE001, 16, 4, "\xBE\xCD\xD0\xF7"},
      {0xE001, 4, 2, "\xBE\xCD"},  // room for 3 bytes: the second character does not fit
      {0xE001, 2, 0, ""},
      {99, 16, 0, ""},
  };
  for (const Case& c : cases) {
    char buf[16];
    // Filling with 'x' exposes a missing terminator, also for the unknown id 99, where an empty
    // string must still be written.
    memset(buf, 'x', sizeof buf);
    EXPECT_EQ(LoadStringA(nullptr, c.id, buf, c.size), c.result) << c.id << "/" << c.size;
    EXPECT_STREQ(buf, c.text) << c.id << "/" << c.size;
  }
}

TEST_F(LoadStringTest, ZeroSizeGivesTheTextItself) {
  LPCSTR p = nullptr;
  // With size 0 the buffer argument is really the address of a pointer, which receives the table's
  // own text; nothing is copied.
  EXPECT_EQ(LoadStringA(nullptr, 7, reinterpret_cast<LPSTR>(&p), 0), 3);
  EXPECT_EQ(p, kStrings[0].pszText);
  // An unknown id must also reset the pointer, which still holds the text of id 7 from the call
  // above.
  EXPECT_EQ(LoadStringA(nullptr, 8, reinterpret_cast<LPSTR>(&p), 0), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(LoadStringA(nullptr, 7, nullptr, 5), 0);
}

}  // namespace

}  // namespace resource_test
