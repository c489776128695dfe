/*
 * Counts the live scope objects, so nested set-ups keep the flag up until the last one ends.
 */
#include "model/samplesetup.h"

namespace {
int g_nSampleSetups = 0;
}  // namespace

CSampleSetupScope::CSampleSetupScope() { ++g_nSampleSetups; }

CSampleSetupScope::~CSampleSetupScope() { --g_nSampleSetups; }

BOOL IsSampleSetup() { return g_nSampleSetups > 0; }
