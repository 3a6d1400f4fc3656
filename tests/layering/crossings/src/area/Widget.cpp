#include "area/Widget.h"

#include "../../platform/core/Thing.h"
#include "host/Fine.h"
#include "missing/Gone.h"
#include "platform/core/Thing.h"

#include <fmt/format.h>
#include <string>
