#include "platform/resources/UILanguage.h"

#include "host/resources/Resources.h"
#include "platform/resources/ResourceTable.h"

#include <pugixml.hpp>

#include <stdexcept>

#ifndef OP_RESOURCE_DIR
#error "OP_RESOURCE_DIR names the folder of the resource tables"
#endif

namespace velor::resources {

namespace {

constexpr std::wstring_view kDefaultLanguage = L"en";
constexpr std::wstring_view kModuleExtension = L".dll";

bool IsLanguageTag(std::wstring_view tag) {
    if (tag.empty() || tag.size() > 16)
        return false;
    for (const wchar_t c : tag)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
              c == L'-' || c == L'_'))
            return false;
    return true;
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const auto tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        wchar_t c = tail[i];
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != suffix[i])
            return false;
    }
    return true;
}

} // namespace

UILanguage::UILanguage() : language_(kDefaultLanguage), directory_(OP_RESOURCE_DIR) {}

std::filesystem::path UILanguage::TablePathLocked(std::wstring_view moduleName) const {
    std::wstring_view stem = moduleName;
    if (EndsWithNoCase(stem, kModuleExtension))
        stem.remove_suffix(kModuleExtension.size());
    // A logical name names a module, never a place: no folders, no way out of the resource dir.
    if (stem.empty() || stem == L"." || stem == L".." ||
        stem.find_first_of(L"/\\") != std::wstring_view::npos ||
        stem.find(L'\0') != std::wstring_view::npos)
        return {};
    std::wstring file(stem);
    file += L'.';
    file += language_;
    file += L".json";
    return directory_ / std::filesystem::path(pugi::as_utf8(file));
}

std::filesystem::path UILanguage::TablePath(std::wstring_view moduleName) const {
    std::lock_guard lock(mutex_);
    return TablePathLocked(moduleName);
}

ResourceHandle UILanguage::LoadLocalizedResourceModule(std::wstring_view moduleName) {
    ResourceHandle handle = nullptr;
    {
        std::lock_guard lock(mutex_);
        const auto path = TablePathLocked(moduleName);
        if (path.empty()) {
            lastError_ = "\"" + pugi::as_utf8(std::wstring(moduleName)) +
                         "\" is not the name of a resource module";
        } else {
            std::string error;
            if (auto module = LoadResourceTable(path, error)) {
                modules_.push_back(std::make_unique<const ResourceModule>(std::move(*module)));
                handle = modules_.back().get();
                lastError_.clear();
            } else {
                lastError_ = std::move(error);
            }
        }
    }
    Framework::Resources::SetModule(handle);
    return handle;
}

std::wstring UILanguage::GetLanguage() const {
    std::lock_guard lock(mutex_);
    return language_;
}

void UILanguage::SetLanguage(std::wstring_view language) {
    if (!IsLanguageTag(language))
        throw std::invalid_argument("\"" + pugi::as_utf8(std::wstring(language)) +
                                    "\" is not a language tag (letters, digits, '-' or '_')");
    std::lock_guard lock(mutex_);
    language_ = language;
}

std::filesystem::path UILanguage::GetResourceDirectory() const {
    std::lock_guard lock(mutex_);
    return directory_;
}

void UILanguage::SetResourceDirectory(const std::filesystem::path& directory) {
    std::lock_guard lock(mutex_);
    directory_ = directory.empty() ? std::filesystem::path(OP_RESOURCE_DIR) : directory;
}

std::string UILanguage::GetLastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

} // namespace velor::resources

IGLB_UILanguage& IGLB_UILanguage::GetInst() {
    // Never destroyed: modules unloaded at exit may still hold handles into it.
    static auto* instance = new velor::resources::UILanguage();
    return *instance;
}
