#include "platform/parallel/ThreadSanitizerSupport.h"

#ifdef VELOR_TSAN
// Reports whose innermost frame is the task pool's own header code are about its hand-over of
// tasks, which the marks cannot reach; a race in a predicate has the predicate innermost and is
// still reported.
extern "C" const char* __tsan_default_suppressions() { return "race_top:tbb::detail::\n"; }
#endif
