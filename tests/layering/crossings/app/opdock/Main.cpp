#include "app/opdock/Main.h"

  #  include "area/Widget.h"
#include "host/Fine.h"
// #include "area/Widget.h"

#include <unistd.h>
