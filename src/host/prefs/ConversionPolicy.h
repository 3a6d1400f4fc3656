#pragma once

#include "host/utils/Any.h"
#include "host/utils/RuntimeType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace VlrPref::Detail {

/// The stored forms of a preference value, for a store that does not know the value's type:
/// the text it is persisted as and a 32-bit number.
class ConversionPolicyBase {
public:
    virtual ~ConversionPolicyBase();
    /// The type of the values this policy converts.
    virtual runtime_type ValueType() const = 0;
    /// value must hold the policy's type (std::bad_cast otherwise).
    virtual std::wstring ValueToText(const VlrUtils::Any& value) const = 0;
    /// Throws BadConversion for text that is not a stored form of a value.
    virtual VlrUtils::Any TextToValue(std::wstring_view text) const = 0;
    virtual std::uint32_t ValueToNumber(const VlrUtils::Any& value) const = 0;
    virtual VlrUtils::Any NumberToValue(std::uint32_t number) const = 0;
    /// A new policy of the same kind.
    virtual std::unique_ptr<ConversionPolicyBase> Copy() const = 0;
};

/// The conversion policy of preferences of type T; defined for bool and std::int32_t.
template <class T> class ConversionPolicy;

/// A boolean is stored as the text "1" or "0" and the number 1 or 0.
template <> class ConversionPolicy<bool> final : public ConversionPolicyBase {
public:
    ~ConversionPolicy() override;

    /// true gives "1", false gives "0".
    static std::wstring ToText(bool value);
    /// Exactly "1" gives true, exactly "0" false; any other text throws BadConversion.
    static bool FromText(std::wstring_view text);
    /// true gives 1, false gives 0.
    static std::uint32_t ToNumber(bool value);
    /// Any non-zero number gives true.
    static bool FromNumber(std::uint32_t number);

    runtime_type ValueType() const override;
    std::wstring ValueToText(const VlrUtils::Any& value) const override;
    VlrUtils::Any TextToValue(std::wstring_view text) const override;
    std::uint32_t ValueToNumber(const VlrUtils::Any& value) const override;
    VlrUtils::Any NumberToValue(std::uint32_t number) const override;
    std::unique_ptr<ConversionPolicyBase> Copy() const override;
};

/// A signed 32-bit integer is stored as its decimal text ("-12": an optional minus sign and
/// digits, nothing else) and as its two's-complement bits.
template <> class ConversionPolicy<std::int32_t> final : public ConversionPolicyBase {
public:
    ~ConversionPolicy() override;

    static std::wstring ToText(std::int32_t value);
    /// Throws BadConversion for text that is not a decimal integer in range.
    static std::int32_t FromText(std::wstring_view text);
    static std::uint32_t ToNumber(std::int32_t value);
    static std::int32_t FromNumber(std::uint32_t number);

    runtime_type ValueType() const override;
    std::wstring ValueToText(const VlrUtils::Any& value) const override;
    VlrUtils::Any TextToValue(std::wstring_view text) const override;
    std::uint32_t ValueToNumber(const VlrUtils::Any& value) const override;
    VlrUtils::Any NumberToValue(std::uint32_t number) const override;
    std::unique_ptr<ConversionPolicyBase> Copy() const override;
};

} // namespace VlrPref::Detail
