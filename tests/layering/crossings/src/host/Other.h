#pragma once

#include "platform/core/Thing.h"

#include <pugixml.hpp>
