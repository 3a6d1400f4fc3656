#include "platform/effects/FXAppServices.h"

#include "platform/trace/HostCallTrace.h"
#include "platform/utils/Text.h"

namespace velor {

void FXAppServices::AttachCategory(const Styles::PropertyKey& category, void*, void*) {
    attached_.push_back(category);
    trace::ReportHostCall("fx attach " + ToUtf8(category.Text()));
}

} // namespace velor
