#include "host/prefs/PrefExceptions.h"

#include "platform/utils/ControlText.h"

// The destructors are defined here so that each exception has one type identity for every module
// that throws or catches it.
namespace VlrPref {

// A message echoes keys, values and file names: their controls are written out, so that what()
// does not end at a NUL, and the message is UTF-8 whatever it echoes.
PrefError::PrefError(const std::string& what) : std::runtime_error(velor::EscapeControls(what)) {}
PrefError::~PrefError() = default;

PrefNotFound::PrefNotFound(const std::string& what) : PrefError(what) {}
PrefNotFound::~PrefNotFound() = default;

InvalidValue::InvalidValue(const std::string& what) : PrefError(what) {}
InvalidValue::~InvalidValue() = default;

StoreError::StoreError(const std::string& what) : PrefError(what) {}
StoreError::~StoreError() = default;

SaveError::SaveError(const std::string& what) : StoreError(what) {}
SaveError::~SaveError() = default;

namespace Detail {

BadConversion::BadConversion(const std::string& what) : PrefError(what) {}
BadConversion::~BadConversion() = default;

} // namespace Detail

} // namespace VlrPref
