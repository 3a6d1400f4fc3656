#include "platform/core/Thing.h"

#include "area/Widget.h"
#include "host/Fine.h"
#include "src/area/Widget.h"

#include <pugixml.hpp>
