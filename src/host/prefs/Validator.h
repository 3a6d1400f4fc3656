#pragma once

#include "host/utils/Any.h"

namespace VlrPref {

/// Decides whether a value may become a preference's stored value.
class Validator {
public:
    virtual ~Validator() = default;
    /// value holds the preference's type.
    virtual bool IsValid(const VlrUtils::Any& value) const = 0;
};

/// The validator of a preference that names none: every value is accepted.
template <class T> class NullValidator final : public Validator {
public:
    bool IsValid(const VlrUtils::Any&) const override { return true; }
};

} // namespace VlrPref
