/*
 * Loads a shared object, keeps its create function for Component to call, and closes the handle in
 * Unload, at the latest from the destructor.
 */
#include "app/opdock/host/ModuleLoader.h"

#include <dlfcn.h>

namespace opdock {

ModuleLoader::ModuleLoader(const std::string& path) : path_(path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw LoadError("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    create_ = reinterpret_cast<CreateVelorComponentFn>(dlsym(handle_, "CreateVelorComponent"));
    if (!create_) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        dlclose(handle_);
        handle_ = nullptr;
        throw LoadError(path + " has no CreateVelorComponent export");
    }
}

ModuleLoader::~ModuleLoader() {
    Unload();
}

bool ModuleLoader::Unload() {
    if (!handle_)
        return true;
    dlclose(handle_);
    handle_ = nullptr;
    create_ = nullptr;
    // RTLD_NOLOAD answers the handle only while the module is still mapped.
    void* still = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (still) {
        // A successful probe adds a reference of its own, which must be given back.
        dlclose(still);
        return false;
    }
    return true;
}

} // namespace opdock
