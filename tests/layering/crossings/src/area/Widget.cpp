#include "area/Widget.h"

#include "host/Fine.h"
#include "platform/core/Thing.h"
#include "../../platform/core/Thing.h"
#include "missing/Gone.h"

#include <fmt/format.h>
#include <string>
