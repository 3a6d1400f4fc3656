#pragma once

#include "host/resources/IGLB_UILanguage.h"
#include "platform/resources/ResourceModule.h"

#include <deque>
#include <memory>
#include <mutex>

namespace velor::resources {

/// The language service behind IGLB_UILanguage::GetInst(). It owns every module it loaded, so the
/// handles it gave out stay valid for the life of the process.
class UILanguage final : public IGLB_UILanguage {
public:
    UILanguage();
    UILanguage(const UILanguage&) = delete;
    UILanguage& operator=(const UILanguage&) = delete;
    ~UILanguage() = default;

    ResourceHandle LoadLocalizedResourceModule(std::wstring_view moduleName) override;
    std::wstring GetLanguage() const override;
    void SetLanguage(std::wstring_view language) override;
    std::filesystem::path GetResourceDirectory() const override;
    void SetResourceDirectory(const std::filesystem::path& directory) override;
    std::string GetLastError() const override;

    /// The table file a logical module name maps to in the current language and folder; empty when
    /// the name cannot be a module name (empty, or a path rather than a name).
    std::filesystem::path TablePath(std::wstring_view moduleName) const;

private:
    std::filesystem::path TablePathLocked(std::wstring_view moduleName) const;

    mutable std::mutex mutex_;
    std::wstring language_;
    std::filesystem::path directory_;
    std::string lastError_;
    std::deque<std::unique_ptr<const ResourceModule>> modules_;
};

} // namespace velor::resources
