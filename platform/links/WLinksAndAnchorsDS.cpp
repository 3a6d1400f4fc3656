/*
 * Publishes whether a link's target frame can be chosen as a bindable property, and makes sure a
 * context holds one such data source, creating it on first request.
 */
#include "platform/links/WLinksAndAnchorsDS.h"

#include "host/framework/DataContext.h"

WLinksAndAnchorsDS::~WLinksAndAnchorsDS() = default;

void WLinksAndAnchorsDS::FillDataSourceMap() {
    AddProperty(L"InternetFrameTargetEnabled", this,
                &WLinksAndAnchorsDS::GetInternetFrameTargetEnabled,
                &WLinksAndAnchorsDS::SetInternetFrameTargetEnabled);
}

void WLinksAndAnchorsDS::SetInternetFrameTargetEnabled(const std::int32_t& enabled) {
    // Setting the current value again, such as 1 on a new object, notifies nobody.
    if (enabled == frameTargetEnabled_)
        return;
    frameTargetEnabled_ = enabled;
    UpdateListeners(L"InternetFrameTargetEnabled");
}

namespace velor::links {

WLinksAndAnchorsDS* AddLinksAndAnchors(DataContext& context) {
    const std::wstring& name = WLinksAndAnchorsDS::GetRegisteredDataSourceName();
    if (IDataSource* held = context.GetDataSource(name))
        return dynamic_cast<WLinksAndAnchorsDS*>(held->GetDataSourceBase());
    WLinksAndAnchorsDS* made =
        WLinksAndAnchorsDS::CreateDataSourceInstance(context.GetDataSourceProvider());
    return context.AddDataSource(made) ? made : nullptr;
}

} // namespace velor::links
