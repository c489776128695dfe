// The process-wide settings of the UI controls: the buttons' theme switch, the colour-name
// map and the font combo boxes' own-face flag.
#include <gtest/gtest.h>

#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/controls/kitfontcombo.h"

namespace controls_settings_test {

namespace {

TEST(KitButtonTheme, SwitchCombinesWithTheButtonsOwnMember) {
  CKitButton::SetThemeFlag(FALSE);
  CKitButton button;
  EXPECT_FALSE(button.IsThemed());
  CKitButton::SetThemeFlag(TRUE);
  EXPECT_TRUE(CKitButton::GetThemeFlag());
  EXPECT_TRUE(button.IsThemed());
  button.m_bDontUseWinXPTheme = TRUE;
  EXPECT_FALSE(button.IsThemed());
  CKitButton::SetThemeFlag(7);  // any nonzero value is on
  EXPECT_EQ(CKitButton::GetThemeFlag(), TRUE);
  CKitButton::SetThemeFlag(FALSE);
}

TEST(KitButtonTheme, CreatedFromItsClassRecord) {
  CRuntimeClass* pClass = CRuntimeClass::FromName("CKitButton");
  ASSERT_NE(pClass, nullptr);
  CObject* p = pClass->CreateObject();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CButton)));
  delete p;
}

TEST(KitColorNames, LaterNameReplacesEarlier) {
  CString str = "untouched";
  EXPECT_FALSE(CKitColorNames::GetColorName(RGB(1, 2, 3), str));
  EXPECT_EQ(str, CString("untouched"));
  CKitColorNames::SetColorName(RGB(1, 2, 3), "first");
  CKitColorNames::SetColorName(RGB(3, 2, 1), "other");
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(1, 2, 3), str));
  EXPECT_EQ(str, CString("first"));
  CKitColorNames::SetColorName(RGB(1, 2, 3), "深红");
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(1, 2, 3), str));
  EXPECT_EQ(str, CString("深红"));
  CKitColorNames::SetColorName(RGB(1, 2, 3), nullptr);
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(1, 2, 3), str));
  EXPECT_TRUE(str.IsEmpty());
  ASSERT_TRUE(CKitColorNames::GetColorName(RGB(3, 2, 1), str));
  EXPECT_EQ(str, CString("other"));
}

TEST(KitFontCombo, OwnFaceFlagStartsOff) {
  // Nothing in this program turns it on; the application's set-up does.
  EXPECT_FALSE(g_bFontComboOwnFaces);
}

}  // namespace

}  // namespace controls_settings_test
