#pragma once

#include "host/binding/DataSource.h"

#include <cstdint>

class DataContext;

/// The data source of the host's links and bookmarks panel. Other components watch its
/// "InternetFrameTargetEnabled": whether the target frame of a link can be chosen (1) or not (0).
class WLinksAndAnchorsDS : public DataSource<WLinksAndAnchorsDS> {
public:
    WLinksAndAnchorsDS() = default;
    ~WLinksAndAnchorsDS() override;

    void FillDataSourceMap();

    std::int32_t GetInternetFrameTargetEnabled() const { return frameTargetEnabled_; }
    /// Stores the value and announces the property when it changed.
    void SetInternetFrameTargetEnabled(const std::int32_t& enabled);

private:
    std::int32_t frameTargetEnabled_ = 1;
};

namespace velor::links {

/// Puts a WLinksAndAnchorsDS into the context, unless it holds one; answers the context's.
WLinksAndAnchorsDS* AddLinksAndAnchors(DataContext& context);

} // namespace velor::links
