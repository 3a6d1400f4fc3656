#pragma once

#include "host/Fine.h"
