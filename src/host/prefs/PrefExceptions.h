#pragma once

#include <stdexcept>
#include <string>

namespace VlrPref {

/// The base of every error the preference library raises.
class PrefError : public std::runtime_error {
public:
    explicit PrefError(const std::string& what);
    ~PrefError() override;
};

/// A preference key that the store does not hold was read or written.
class PrefNotFound : public PrefError {
public:
    explicit PrefNotFound(const std::string& what);
    ~PrefNotFound() override;
};

/// A value that the key's validator refused.
class InvalidValue : public PrefError {
public:
    explicit InvalidValue(const std::string& what);
    ~InvalidValue() override;
};

/// The store file could not be written, or no store is attached where one is needed.
class StoreError : public PrefError {
public:
    explicit StoreError(const std::string& what);
    ~StoreError() override;
};

/// The store file could not be saved. The value that was being saved has taken effect for this
/// run all the same; only its persistence failed.
class SaveError : public StoreError {
public:
    explicit SaveError(const std::string& what);
    ~SaveError() override;
};

namespace Detail {

/// Text or a value that a conversion policy cannot turn into the preference's type.
class BadConversion : public PrefError {
public:
    explicit BadConversion(const std::string& what);
    ~BadConversion() override;
};

} // namespace Detail

} // namespace VlrPref
