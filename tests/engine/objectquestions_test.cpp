// What the typesetting areas ask of the objects they hold, as the object families answer it:
// the areas know no family by name, so a family that stopped answering would change the
// layout, the clicks and the typing without a word. Every kind is made by its type id.
#include <gtest/gtest.h>

#include <memory>

#include "model/drawobject.h"
#include "model/typetable.h"

namespace objectquestions_test {

namespace {

// One row holds the answers expected from one kind of object. The test compares each field with
// the virtual-style question of the same name, so a new question needs a field here, a value in
// each row and a check in the loop.
struct tagQuestionCase {
  LONG nTypeId;
  // Used only to name the row in a failure message.
  const char* pszKind;
  BOOL bPageDecoration;
  BOOL bHostsBandSelection;
  BOOL bKeepsTextOnOnePage;
  BOOL bKeepsTypedSigns;
  BOOL bDependsOnPlacement;
  int nHitPriority;
};

// The rectangle and the table row answer no to everything and have priority 0, which shows that
// plain kinds stay unaffected. Near relatives can differ: a text box hosts a band selection, a
// table box does not.
const tagQuestionCase kCases[] = {
    {ObjectTypeId::Geometry_HeaderFooterBox, "header or footer box", TRUE, TRUE, FALSE, FALSE, FALSE, 0},
    {ObjectTypeId::Geometry_Textbox, "text box", FALSE, TRUE, FALSE, FALSE, FALSE, 0},
    {ObjectTypeId::Geometry_Graphbox, "picture box", FALSE, TRUE, FALSE, FALSE, FALSE, 0},
    {ObjectTypeId::Geometry_TableBox, "table box", FALSE, FALSE, FALSE, FALSE, FALSE, 0},
    {ObjectTypeId::Geometry_FloatText, "floating text", FALSE, FALSE, TRUE, FALSE, FALSE, 0},
    {ObjectTypeId::Geometry_FloatTextVert, "vertical floating text", FALSE, FALSE, TRUE, FALSE, FALSE, 0},
    {ObjectTypeId::Geometry_Label, "figure label", FALSE, FALSE, TRUE, FALSE, FALSE, 0},
    {ObjectTypeId::Formula_Label_Up, "label above", FALSE, FALSE, FALSE, TRUE, FALSE, 0},
    {ObjectTypeId::Formula_Label_Dn, "label below", FALSE, FALSE, FALSE, TRUE, FALSE, 0},
    {ObjectTypeId::Formula_Label_Up_Pinyin, "pinyin label", FALSE, FALSE, FALSE, TRUE, FALSE, 0},
    {ObjectTypeId::ExpressionObject, "expression field", FALSE, FALSE, FALSE, FALSE, TRUE, 0},
    {ObjectTypeId::PagenoInterfacialExpressionObject, "page number field", FALSE, FALSE, FALSE, FALSE, TRUE, 0},
    {ObjectTypeId::Basic_Point, "point", FALSE, FALSE, FALSE, FALSE, FALSE, 2},
    {ObjectTypeId::Basic_Line, "line", FALSE, FALSE, FALSE, FALSE, FALSE, 1},
    {ObjectTypeId::Basic_Arc, "arc", FALSE, FALSE, FALSE, FALSE, FALSE, 1},
    {ObjectTypeId::Basic_Rect, "rectangle", FALSE, FALSE, FALSE, FALSE, FALSE, 0},
    {ObjectTypeId::Table, "table row", FALSE, FALSE, FALSE, FALSE, FALSE, 0},
};

TEST(ObjectQuestionsTest, EveryFamilyAnswersForItsKinds) {
  for (const tagQuestionCase& c : kCases) {
    SCOPED_TRACE(c.pszKind);
    // The object stands alone, with no document or parent, so its answers have to come from its
    // kind. The pointer frees it at the end of each row.
    std::unique_ptr<CDrawObject> pObject(CreateObjectByTypeId(c.nTypeId));
    // A kind that can't be made ends the whole test here, while a wrong answer below is reported
    // and the loop goes on.
    ASSERT_NE(pObject, nullptr);
    // This confirms that the object made is of the kind asked for, so that the answers below
    // belong to this row.
    EXPECT_EQ(pObject->GetObjectType(), c.nTypeId);
    EXPECT_EQ(pObject->IsPageDecoration(), c.bPageDecoration);
    EXPECT_EQ(pObject->HostsBandSelection(), c.bHostsBandSelection);
    EXPECT_EQ(pObject->KeepsTextOnOnePage(), c.bKeepsTextOnOnePage);
    EXPECT_EQ(pObject->KeepsTypedSigns(), c.bKeepsTypedSigns);
    EXPECT_EQ(pObject->DependsOnPlacement(), c.bDependsOnPlacement);
    EXPECT_EQ(pObject->GetHitPriority(), c.nHitPriority);
  }
}

}  // namespace

}  // namespace objectquestions_test
