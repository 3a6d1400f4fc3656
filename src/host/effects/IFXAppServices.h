#pragma once

#include "host/styles/PropertyKey.h"

#include <string_view>

/// The effects services of the application, fetched by their service GUID. The caller owns what
/// it fetched and deletes it.
class IFXAppServices {
public:
    static constexpr std::wstring_view ServiceId = L"CDD61BE5-B2DD-B4B5-44EF-3E682E7ACF2A";

    /// Tells the services that a data source shows the effects of the category; the two pointers
    /// are reserved and passed as null.
    virtual void AttachCategory(const Styles::PropertyKey& category, void* reserved1,
                                void* reserved2) = 0;
    virtual ~IFXAppServices() = default;
};
