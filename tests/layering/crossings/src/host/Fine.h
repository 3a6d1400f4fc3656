#pragma once

#include "host/Other.h"

#include <vector>
