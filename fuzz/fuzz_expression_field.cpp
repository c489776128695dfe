// Feeds arbitrary bytes to the expression field loader: the first byte picks the kind (stored
// text, page number or page count), the rest is the field's body. Damage must surface as the
// damaged-file error, never as a crash, a hang or a read outside the data. A field that loads
// is saved, loaded again and saved again to the same bytes, shows its text and is measured.
//
// Seeds: the field tests write saved fields to <build>/test-output/fuzz_expression_field_seeds/;
// copy them into the corpus folder (build/fuzz/corpus/fuzz_expression_field/) before a run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/typetable.h"
#include "objects/table/expressionobject.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "fuzz/fuzz_objects.h"

namespace {

using fuzzobjects::SaveBytes;

std::unique_ptr<CExpressionObject> Load(LONG nType, const BYTE* data, size_t size) {
  return fuzzobjects::LoadInto(
      std::unique_ptr<CExpressionObject>(dynamic_cast<CExpressionObject*>(CreateObjectByTypeId(nType))), data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const LONG nType = EXPRESSION_FIELD_TYPE_ID + data[0] % 3;
  std::unique_ptr<CExpressionObject> p = Load(nType, data + 1, size - 1);
  if (p == nullptr) return 0;
  const std::vector<BYTE> first = SaveBytes(*p);
  std::unique_ptr<CExpressionObject> q = Load(nType, first.data(), first.size());
  Check(q != nullptr);
  Check(SaveBytes(*q) == first);
  CString str;
  q->GetValueText(str);
  q->Remeasure();
  return 0;
}
