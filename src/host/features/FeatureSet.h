#pragma once

#include <string_view>

namespace FeatureManagement {

/// A host feature that can be switched on or off, known by its name.
class WFeature {
public:
    constexpr explicit WFeature(std::wstring_view name) : name_(name) {}
    constexpr std::wstring_view GetName() const { return name_; }
    constexpr bool operator==(const WFeature&) const = default;

private:
    std::wstring_view name_;
};

namespace Features {
inline constexpr WFeature HaloUI{L"HaloUI"};
namespace Styles {
inline constexpr WFeature Widgets{L"Styles::Widgets"};
} // namespace Styles
namespace Guidelines {
inline constexpr WFeature Docker{L"Guidelines::Docker"};
} // namespace Guidelines
} // namespace Features

/// The feature switches of the running editor. Every known feature is on until the host switches
/// it off; a name the editor does not know is never enabled.
class IFeatureSet {
public:
    virtual bool IsEnabled(const WFeature& feature) const = 0;
    virtual bool IsEnabled(std::wstring_view name) const = 0;

protected:
    ~IFeatureSet() = default;
};

/// The feature switches of this process. Safe to ask from any thread.
const IFeatureSet& FeatureSet();

} // namespace FeatureManagement
