#pragma once

#include "host/resources/IGLB_UILanguage.h"
#include "platform/resources/ResourceModule.h"

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velor::resources {

/// A language whose tables cannot be used; what() names the table and why.
class LanguageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The language service behind IGLB_UILanguage::GetInst(). It owns every module it loaded, so the
/// handles it gave out stay valid for the life of the process.
class UILanguage final : public IGLB_UILanguage {
public:
    UILanguage();
    UILanguage(const UILanguage&) = delete;
    UILanguage& operator=(const UILanguage&) = delete;
    ~UILanguage() = default;

    /// The service of this process (the one IGLB_UILanguage::GetInst() answers).
    static UILanguage& Instance();

    ResourceHandle LoadLocalizedResourceModule(std::wstring_view moduleName) override;
    std::wstring GetLanguage() const override;
    void SetLanguage(std::wstring_view language) override;
    std::filesystem::path GetResourceDirectory() const override;
    void SetResourceDirectory(const std::filesystem::path& directory) override;
    std::string GetLastError() const override;

    /// The table file a logical module name maps to in the current language and folder; empty when
    /// the name cannot be a module name (empty, or a path rather than a name).
    std::filesystem::path TablePath(std::wstring_view moduleName) const;

    /// Checks, before a host chooses language, that the tables of the resource folder hold it:
    /// every component with an English table (<name>.en.json) needs a table in language that is
    /// a regular file and well formed. Throws std::invalid_argument for a tag that is not one (as
    /// SetLanguage does) and LanguageError naming the first table that is missing or bad, and
    /// why. Answers one warning for each table that lacks texts of the English one, naming their
    /// keys. Changes nothing.
    std::vector<std::string> CheckLanguage(std::wstring_view language) const;

private:
    std::filesystem::path TablePathLocked(std::wstring_view moduleName) const;

    mutable std::mutex mutex_;
    std::wstring language_;
    std::filesystem::path directory_;
    std::string lastError_;
    std::deque<std::unique_ptr<const ResourceModule>> modules_;
};

} // namespace velor::resources
