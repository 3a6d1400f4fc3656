/*
 * Turns a logical module name into a JSON table file for the current language, loads that table
 * and makes it the current module for text lookups. Language, folder, last error and loaded
 * modules are guarded by one mutex. A change of language or folder affects later loads; modules
 * already loaded keep their texts. CheckLanguage tries out a language against the files on disk
 * and leaves this state alone.
 */
#include "platform/resources/UILanguage.h"

#include "host/resources/Resources.h"
#include "platform/resources/ResourceTable.h"
#include "platform/utils/Counted.h"
#include "platform/utils/FirstExistingPlace.h"

#include <dlfcn.h>
#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#if !defined(OP_RESOURCE_RELDIR) || !defined(OP_RESOURCE_INSTALLED_RELDIR)
#error "the resource folder, relative to this library as built and as installed, is not given"
#endif

namespace velor::resources {

namespace {

constexpr std::wstring_view kDefaultLanguage = L"en";
constexpr std::wstring_view kModuleExtension = L".dll";

// The resource folder, found from where this library was loaded (installed, or in the build
// tree), so that no path of the build is compiled in. Relative to the working folder when the
// loader cannot say.
std::filesystem::path DefaultResourceDirectory() {
    // dladdr needs an address inside this library to name the file it was loaded from; this object
    // exists to supply one.
    static const char anchor = 0;
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || !info.dli_fname)
        return OP_RESOURCE_RELDIR;
    return FirstExistingPlace(std::filesystem::path(info.dli_fname).parent_path(),
                              {OP_RESOURCE_INSTALLED_RELDIR, OP_RESOURCE_RELDIR});
}

bool IsLanguageTag(std::wstring_view tag) {
    // The tag becomes part of a file name, so dots and separators are refused. 16 characters pass,
    // 17 do not.
    if (tag.empty() || tag.size() > 16)
        return false;
    for (const wchar_t c : tag)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
              c == L'-' || c == L'_'))
            return false;
    return true;
}

// Folds ASCII capitals in text only, so suffix must be given in lower case: "Fonts.DLL" ends with
// ".dll", but a suffix of ".DLL" would match nothing.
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

void RequireLanguageTag(std::wstring_view language) {
    if (!IsLanguageTag(language))
        throw std::invalid_argument("\"" + pugi::as_utf8(std::wstring(language)) +
                                    "\" is not a language tag (letters, digits, '-' or '_')");
}

// "<file>: no text for 2 keys of the English table (they show blank): k1, k2".
std::string MissingKeysWarning(const std::filesystem::path& file,
                               std::vector<std::wstring> missing) {
    // Limits the names, not the count: with 12 missing keys the warning says 12, lists the first
    // ten in sorted order and ends with " and 2 more".
    constexpr std::size_t shown = 10;
    std::sort(missing.begin(), missing.end());
    std::string names;
    for (std::size_t i = 0; i < missing.size() && i < shown; ++i)
        names += (i == 0 ? "" : ", ") + pugi::as_utf8(missing[i]);
    if (missing.size() > shown)
        names += " and " + std::to_string(missing.size() - shown) + " more";
    return file.string() + ": no text for " + Counted(missing.size(), "key") +
           " of the English table (they show blank): " + names;
}

} // namespace

UILanguage& UILanguage::Instance() {
    // Never destroyed: modules unloaded at exit may still hold handles into it.
    static auto* instance = new UILanguage();
    return *instance;
}

UILanguage::UILanguage() : language_(kDefaultLanguage), directory_(DefaultResourceDirectory()) {}

// The caller must hold mutex_, as language_ and directory_ are read here. The mutex is not
// recursive, so code that already holds it must call this and not TablePath. In language "de",
// both "Fonts" and "Fonts.DLL" give "Fonts.de.json" in the resource folder; a bare ".dll" leaves
// an empty stem and is refused with an empty path.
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

// Reads the table anew on each call, even for a name loaded before, and adds it as a further
// module, so earlier handles keep pointing at their own tables. On failure the handle is null and
// lastError_ says why; success clears that text.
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
                // The module is allocated on its own, so its address, which is the handle, does
                // not move as modules_ grows.
                modules_.push_back(std::make_unique<const ResourceModule>(std::move(*module)));
                handle = modules_.back().get();
                lastError_.clear();
            } else {
                lastError_ = std::move(error);
            }
        }
    }
    // Runs on failure too: the current module then becomes null and lookups without an explicit
    // module give empty strings.
    Framework::Resources::SetModule(handle);
    return handle;
}

std::wstring UILanguage::GetLanguage() const {
    std::lock_guard lock(mutex_);
    return language_;
}

void UILanguage::SetLanguage(std::wstring_view language) {
    // Checked before anything is stored, so a bad tag throws and leaves the language as it was.
    RequireLanguageTag(language);
    std::lock_guard lock(mutex_);
    language_ = language;
}

std::filesystem::path UILanguage::GetResourceDirectory() const {
    std::lock_guard lock(mutex_);
    return directory_;
}

void UILanguage::SetResourceDirectory(const std::filesystem::path& directory) {
    std::lock_guard lock(mutex_);
    // An empty path restores the default folder.
    directory_ = directory.empty() ? DefaultResourceDirectory() : directory;
}

std::vector<std::string> UILanguage::CheckLanguage(std::wstring_view language) const {
    RequireLanguageTag(language);
    // Copies the folder under the lock and then works without it, so the file reads below do not
    // hold up other callers.
    const auto directory = GetResourceDirectory();
    const std::string englishSuffix = "." + pugi::as_utf8(std::wstring(kDefaultLanguage)) + ".json";
    std::vector<std::string> stems;
    std::error_code ec;
    // The error_code forms report a failure in ec instead of throwing; the loop stops on it and
    // the check below turns it into a LanguageError.
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "Fonts.en.json" gives the stem "Fonts". The size test leaves out a file named just
        // ".en.json", which would give an empty stem.
        if (name.size() > englishSuffix.size() && name.ends_with(englishSuffix))
            stems.push_back(name.substr(0, name.size() - englishSuffix.size()));
    }
    if (ec)
        throw LanguageError(directory.string() +
                            ": the resource folder cannot be read: " + ec.message());
    // Directory order is unspecified; sorting fixes which bad table is reported first and the
    // order of the warnings.
    std::sort(stems.begin(), stems.end());

    std::vector<std::string> warnings;
    for (const auto& stem : stems) {
        std::string error;
        const auto english = LoadResourceTable(directory / (stem + englishSuffix), error);
        // For the default language loading is the whole check, as there is no other table to
        // compare with.
        if (language == kDefaultLanguage) {
            if (!english)
                throw LanguageError(error);
            continue;
        }
        const auto file =
            directory / (stem + "." + pugi::as_utf8(std::wstring(language)) + ".json");
        const auto table = LoadResourceTable(file, error);
        if (!table)
            throw LanguageError(error);
        // Without a readable English table there is nothing to hold this one against.
        if (!english)
            continue;
        std::vector<std::wstring> missing;
        // Only the presence of a key counts: an empty text is not reported, nor is a key that the
        // English table lacks.
        for (const auto& [key, text] : english->texts)
            if (!table->texts.contains(key))
                missing.push_back(key);
        if (!missing.empty())
            warnings.push_back(MissingKeysWarning(file, std::move(missing)));
    }
    return warnings;
}

std::string UILanguage::GetLastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

} // namespace velor::resources

IGLB_UILanguage& IGLB_UILanguage::GetInst() {
    return velor::resources::UILanguage::Instance();
}
