#pragma once

#include "host/images/IMetrics.h"

#include <cstdint>

namespace velor::images {

/// The metrics of a surface shown at a fixed number of pixels per inch.
class DpiMetrics final : public WindowPainter::IMetrics {
public:
    explicit DpiMetrics(std::int32_t dpi) : dpi_(dpi) {}
    std::int32_t GetDPI() const override { return dpi_; }

private:
    std::int32_t dpi_;
};

} // namespace velor::images
