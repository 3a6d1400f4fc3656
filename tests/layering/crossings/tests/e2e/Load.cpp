#include "app/opdock/Main.h"
#include "area/Widget.h"
