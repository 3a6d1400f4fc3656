#pragma once

#include "host/images/FlexibleImage.h"

#include <cstdint>
#include <string_view>

/// The state of a style property that a docker widget marks.
enum WidgetState : std::uint32_t {
    InheritedState = 0,
    NoneState = 1,
    OverriddenState = 2,
    AmbiguousState = 3,
    /// A name of no known state: the image draws nothing.
    UnknownState = 4,
};

/// The small square a style-property widget shows for its property's state: inherited (split
/// left and right), none (empty), overridden (split top and bottom) or ambiguous (a dot).
class ObjectPropertiesWidgetImage : public Framework::FlexibleImage {
public:
    explicit ObjectPropertiesWidgetImage(std::uint32_t state) : state_(state) {}

    /// The state an image name stands for ("InheritedImage", ...); UnknownState for any other
    /// name. Names are compared exactly.
    static std::uint32_t StateOfName(std::wstring_view name);

    std::uint32_t GetWidgetState() const { return state_; }

    using IImage::Dazo;
    void Dazo(Framework::IDeviceContext* dc, Framework::DazoParams& params) override;

protected:
    ~ObjectPropertiesWidgetImage() override;

private:
    std::uint32_t state_;
};
