#pragma once

#include "host/component/IVelorCmn_Component.h"

#include <stdexcept>
#include <string>

namespace opdock {

/// A component module loaded with dlopen, as the editor loads it; unloaded when this goes.
class ModuleLoader {
public:
    class LoadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Loads the module and finds its CreateVelorComponent export; LoadError otherwise.
    explicit ModuleLoader(const std::string& path);
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;
    ~ModuleLoader();

    /// The module's component object.
    IVelorCmn_Component* Component() const { return create_(); }

    /// Unloads now; answers whether the loader really let the module go.
    bool Unload();

private:
    void* handle_ = nullptr;
    CreateVelorComponentFn create_ = nullptr;
    std::string path_;
};

} // namespace opdock
