// Objects set up as samples: the palette images show each object as its command makes it,
// with its default settings, drawn while the toolbars load. Nothing may ask the user then: the
// questions an object's set-up asks through the hooks of its family (a picture's file, say)
// answer Cancel, so an object that cannot exist without an answer is not made and its button
// keeps its drawn picture. While a sample is drawn, marks that only help editing (an empty
// equation's dashed border) are left out. A sample is made in a document engine of its own,
// whose drag its insertion resets: a toolbar loading during a drag leaves that drag as it was.
// Scopes nest; the UI thread only.
#pragma once

#include "platform/core/types.h"

class CSampleSetupScope {
 public:
  CSampleSetupScope();
  ~CSampleSetupScope();
  CSampleSetupScope(const CSampleSetupScope&) = delete;
  CSampleSetupScope& operator=(const CSampleSetupScope&) = delete;
};

// Whether a sample is being set up or drawn: the set-up hooks give their answer-Cancel defaults.
BOOL IsSampleSetup();
