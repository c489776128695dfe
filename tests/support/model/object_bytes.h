// An object's stored form in the tests: the bytes it saves, the object read back from them (saved
// again, the same bytes), and the tags of the property chunks it writes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/chunk.h"
#include "model/drawobject.h"
#include "model/typetable.h"
#include "platform/core/file.h"

namespace testsupport {

inline std::vector<BYTE> SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

// A new object of the type, loaded from what the object saves.
template <class T>
std::unique_ptr<T> Reloaded(const T& o) {
  const std::vector<BYTE> b = SavedBody(o);
  auto p = std::unique_ptr<T>(dynamic_cast<T*>(CreateObjectByTypeId(o.GetObjectType())));
  if (p == nullptr) {
    ADD_FAILURE() << "no object of type " << o.GetObjectType();
    return p;
  }
  CMemFile f;
  f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  p->Load(&f);
  EXPECT_EQ(SavedBody(*p), b) << "saved again, the same bytes";
  return p;
}

// The tags of the property chunks the object writes, in their order.
inline std::vector<WORD> PropertyTags(const CDrawObject& o) {
  CMemFile f;
  o.SaveProperties(&f);
  CChunkWriter::WriteEndTag(&f);
  f.SeekToBegin();
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  std::vector<WORD> tags;
  while (reader.NextChunk(&f, nTag, nLength)) {
    tags.push_back(nTag);
    f.Seek(nLength, CFile::current);
  }
  return tags;
}

}  // namespace testsupport
