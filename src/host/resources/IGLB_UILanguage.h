#pragma once

#include "host/resources/ResourceHandle.h"

#include <filesystem>
#include <string>
#include <string_view>

/// The user-interface language service: which language the editor shows, and the loading of the
/// localised resource modules of the components.
///
/// A resource module is named by its logical name ("ObjectPropertiesIntl.dll"); the service maps
/// it to the module's text table for the current language, <resource dir>/<name without
/// ".dll">.<language>.json. The resource dir is the build's resource folder unless the host names
/// another.
class IGLB_UILanguage {
public:
    /// The service of this process; it lives as long as the process.
    static IGLB_UILanguage& GetInst();

    /// Loads the module's table for the current language and makes it the current resource module
    /// (Framework::Resources::SetModule). Answers null, and makes null current, when the table is
    /// missing, unreadable or malformed; GetLastError() then says why. A handle stays valid for
    /// the life of the process; each call reads the table anew.
    virtual ResourceHandle LoadLocalizedResourceModule(std::wstring_view moduleName) = 0;

    /// The current language tag ("en" unless the host chose another).
    virtual std::wstring GetLanguage() const = 0;
    /// Chooses the language of the modules loaded from now on. A tag is 1 to 16 letters, digits,
    /// '-' or '_'; anything else throws std::invalid_argument and keeps the current language.
    virtual void SetLanguage(std::wstring_view language) = 0;

    /// Where the tables are looked for.
    virtual std::filesystem::path GetResourceDirectory() const = 0;
    /// Chooses the folder of the tables; an empty path goes back to the build's resource folder.
    virtual void SetResourceDirectory(const std::filesystem::path& directory) = 0;

    /// Why the last LoadLocalizedResourceModule answered null; empty after a successful load.
    virtual std::string GetLastError() const = 0;

protected:
    ~IGLB_UILanguage() = default;
};
