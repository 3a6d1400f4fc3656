#pragma once

#include <cstdint>

/// What outside callers may ask of the object-properties docker.
class IObjectPropertiesDS {
public:
    /// Brings the panel of the selected object's kind into view; always answers true.
    virtual bool ScrollToObjectSpecificProperties(bool first, bool second) = 0;
    /// Passes value and flag to the docker through the user-interface manager; its answer.
    virtual bool DockerRequest(std::int64_t value, bool flag) = 0;

protected:
    ~IObjectPropertiesDS() = default;
};
