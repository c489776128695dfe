// The collection classes of the class library: arrays, lists and maps, as templates and
// as the typed classes built on them. See coll_array.h, coll_list.h and coll_map.h.
#pragma once

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/coll_map.h"
