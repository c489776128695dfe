// CDocumentEngine: the document an object stands in, as the object model sees it. The engine
// at the top of every owner chain implements it; objects find it through
// CDrawObject::GetDocument and hand it on without knowing the engine's own class.
#pragma once

class CPaibanArea;

class CDocumentEngine {
 public:
  virtual ~CDocumentEngine() = default;
  // The document's root typesetting area: the body text with every embedded and floating
  // object.
  virtual CPaibanArea* GetRootArea() = 0;
};
