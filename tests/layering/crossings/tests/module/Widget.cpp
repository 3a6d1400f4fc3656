#include "area/Widget.h"
#include "platform/core/Thing.h"
