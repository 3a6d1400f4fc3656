#pragma once

#include "host/effects/IFXAppServices.h"

#include <vector>

namespace velor {

/// The effects services the application hands out by IFXAppServices::ServiceId.
class FXAppServices final : public IFXAppServices {
public:
    /// Remembers the category and reports the call as "fx attach <category>".
    void AttachCategory(const Styles::PropertyKey& category, void* reserved1,
                        void* reserved2) override;

    /// The categories attached to this instance, in the order of the calls.
    const std::vector<Styles::PropertyKey>& AttachedCategories() const { return attached_; }

private:
    std::vector<Styles::PropertyKey> attached_;
};

} // namespace velor
