#pragma once

#include "host/images/ImageListBase.h"

#include <string_view>

/// The image list of the docker's style-property widgets: its images are made on first use from
/// their names (ObjectPropertiesWidgetImage) and kept for good.
class ObjectPropertiesImageList : public Framework::ImageListBase {
public:
    ObjectPropertiesImageList() : Framework::ImageListBase(0) {}

    /// A new widget image for the name; one of no known state draws nothing.
    Framework::IImage* CacheMiss(std::wstring_view name) override;
    /// Every image once made stays good.
    bool IsCacheValid(std::wstring_view name) const override;
};
