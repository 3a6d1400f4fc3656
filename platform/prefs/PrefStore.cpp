#include "host/prefs/PrefStore.h"

#include "host/prefs/PrefExceptions.h"
#include "platform/utils/JsonObject.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace VlrPref {

namespace {

/// A store file larger than this is not one of ours.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

std::string Utf8(std::wstring_view text) {
    return pugi::as_utf8(std::wstring(text));
}

std::string Excerpt(const std::string& text) {
    constexpr std::size_t limit = 60;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

// Writes the whole of text to path and makes it durable before the rename that publishes it.
void WriteFileDurably(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw StoreError(path.string() + ": cannot be written: " + std::strerror(errno));
    const char* data = text.data();
    std::size_t left = text.size();
    int error = 0;
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw StoreError(path.string() + ": cannot be written: " + std::strerror(error));
}

} // namespace

struct PrefStore::Impl {
    // What one attached object brought for a key.
    struct Attachment {
        const IAppPrefObject* owner = nullptr;
        VlrUtils::Any defaultValue;
        std::shared_ptr<Validator> validator;
        std::unique_ptr<Detail::ConversionPolicyBase> policy;

        bool Accepts(const VlrUtils::Any& value) const {
            return !validator || validator->IsValid(value);
        }
    };

    struct Entry {
        std::vector<Attachment> attachments; // the first one's validator and policy apply
        VlrUtils::Any value;
        bool hasOwnValue = false;

        const Attachment& Active() const { return attachments.front(); }
    };

    // Gives the entry the value its stored text converts to, or no value of its own.
    void Derive(const std::wstring& key, Entry& entry) {
        entry.value = VlrUtils::Any();
        entry.hasOwnValue = false;
        const auto text = texts.find(key);
        if (text == texts.end())
            return;
        try {
            auto value = entry.Active().policy->TextToValue(text->second);
            if (!entry.Active().Accepts(value)) {
                warnings.push_back(Utf8(key) + ": the stored value \"" +
                                   Excerpt(Utf8(text->second)) +
                                   "\" is not allowed; the default is used");
                return;
            }
            entry.value = std::move(value);
            entry.hasOwnValue = true;
        } catch (const Detail::BadConversion& e) {
            warnings.push_back(Utf8(key) + ": " + e.what() + "; the default is used");
        }
    }

    Entry& Find(std::wstring_view key) {
        const auto found = entries.find(key);
        if (found == entries.end())
            throw PrefNotFound("no preference \"" + Excerpt(Utf8(key)) + "\" in the store");
        return found->second;
    }

    std::filesystem::path file;
    mutable std::mutex mutex;
    std::map<std::wstring, std::wstring, std::less<>> texts;
    std::map<std::wstring, Entry, std::less<>> entries;
    std::vector<std::string> warnings;
    bool setAsideOnSave = false; // the file on disk is malformed and must not be lost
};

PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}

PrefStore::PrefStore(std::filesystem::path file) : PrefStore() {
    impl_->file = std::move(file);
}

PrefStore::~PrefStore() = default;

const std::filesystem::path& PrefStore::GetFile() const {
    return impl_->file;
}

std::optional<std::map<std::wstring, std::wstring>> PrefStore::ParseFileText(std::string_view utf8,
                                                                             std::string& error) {
    const auto parsed = velor::ParseJsonObject(utf8, "a JSON object of preference keys", error);
    if (!parsed)
        return std::nullopt;
    const nlohmann::json& document = *parsed;
    std::map<std::wstring, std::wstring> texts;
    for (const auto& [key, value] : document.items()) {
        if (key.empty()) {
            error = "a preference key is empty";
            return std::nullopt;
        }
        if (!value.is_string()) {
            error = "the value of \"" + Excerpt(key) + "\" is not a string";
            return std::nullopt;
        }
        texts.emplace(pugi::as_wide(key), pugi::as_wide(value.get_ref<const std::string&>()));
    }
    return texts;
}

LoadStatus PrefStore::Load() {
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    impl.texts.clear();
    impl.setAsideOnSave = false;

    LoadStatus status;
    const auto name = impl.file.string();
    std::error_code ec;
    const auto fileStatus = std::filesystem::status(impl.file, ec);
    if (impl.file.empty() || fileStatus.type() == std::filesystem::file_type::not_found) {
        status.result = LoadStatus::Result::NoFile;
    } else if (ec || !std::filesystem::is_regular_file(fileStatus)) {
        status = {LoadStatus::Result::Unreadable, name + ": not a readable file"};
    } else {
        std::ifstream in(impl.file, std::ios::binary);
        std::string text;
        if (in) {
            // Reads at most one byte past the limit: enough to tell that the file is too large.
            std::istreambuf_iterator<char> it(in), end;
            for (; it != end && text.size() <= kMaxFileBytes; ++it)
                text.push_back(*it);
        }
        if (!in && !in.eof()) {
            status = {LoadStatus::Result::Unreadable, name + ": cannot be read"};
        } else if (text.size() > kMaxFileBytes) {
            status = {LoadStatus::Result::Malformed, name + ": too large for a preference file"};
        } else {
            std::string error;
            if (auto texts = ParseFileText(text, error)) {
                impl.texts.insert(texts->begin(), texts->end());
                status.result = LoadStatus::Result::Loaded;
            } else {
                status = {LoadStatus::Result::Malformed, name + ": " + error};
            }
        }
        if (status.result == LoadStatus::Result::Malformed) {
            impl.setAsideOnSave = true;
            status.message += "; starting without saved preferences (the file is kept as " + name +
                              ".bad when a preference is saved)";
        }
    }
    for (auto& [key, entry] : impl.entries)
        impl.Derive(key, entry);
    return status;
}

void PrefStore::Save() {
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    if (impl.file.empty())
        return;

    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, text] : impl.texts)
        document[Utf8(key)] = Utf8(text);
    // Text that is not valid Unicode is replaced rather than refused: the file must stay writable.
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    std::error_code ec;
    const auto folder = impl.file.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (ec)
        throw StoreError(folder.string() + ": cannot be made: " + ec.message());

    if (impl.setAsideOnSave) {
        auto aside = impl.file;
        aside += ".bad";
        std::filesystem::rename(impl.file, aside, ec);
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw StoreError(impl.file.string() + ": cannot be set aside as " + aside.string() +
                             ": " + ec.message());
        if (!ec)
            impl.warnings.push_back(impl.file.string() + ": the unreadable file was kept as " +
                                    aside.string());
        impl.setAsideOnSave = false;
    }

    auto temporary = impl.file;
    temporary += ".tmp" + std::to_string(::getpid());
    try {
        WriteFileDurably(temporary, text);
    } catch (...) {
        std::filesystem::remove(temporary, ec);
        throw;
    }
    std::filesystem::rename(temporary, impl.file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw StoreError(impl.file.string() + ": cannot be replaced: " + ec.message());
    }
}

void PrefStore::Enter(const std::wstring& key, const IAppPrefObject& owner,
                      VlrUtils::Any defaultValue, std::shared_ptr<Validator> validator,
                      std::unique_ptr<Detail::ConversionPolicyBase> policy) {
    if (!policy)
        throw std::invalid_argument("a preference needs a conversion policy");
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    auto [position, isNew] = impl.entries.try_emplace(key);
    auto& attachments = position->second.attachments;
    if (std::any_of(attachments.begin(), attachments.end(),
                    [&](const Impl::Attachment& a) { return a.owner == &owner; }))
        return;
    attachments.push_back(
        {&owner, std::move(defaultValue), std::move(validator), std::move(policy)});
    if (isNew)
        impl.Derive(key, position->second);
}

void PrefStore::Leave(std::wstring_view key, const IAppPrefObject& owner) {
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    const auto found = impl.entries.find(key);
    if (found == impl.entries.end())
        return;
    auto& attachments = found->second.attachments;
    const auto mine = std::find_if(attachments.begin(), attachments.end(),
                                   [&](const Impl::Attachment& a) { return a.owner == &owner; });
    if (mine == attachments.end())
        return;
    const bool wasActive = mine == attachments.begin();
    attachments.erase(mine);
    if (attachments.empty())
        impl.entries.erase(found);
    else if (wasActive)
        // The value was made by the policy that just left; the next one makes it anew.
        impl.Derive(found->first, found->second);
}

bool PrefStore::Holds(std::wstring_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->entries.find(key) != impl_->entries.end();
}

PrefStore::Reading PrefStore::Read(std::wstring_view key) const {
    std::lock_guard lock(impl_->mutex);
    const auto& entry = impl_->Find(key);
    return {entry.hasOwnValue, entry.value};
}

bool PrefStore::Write(std::wstring_view key, const VlrUtils::Any& value) {
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    auto& entry = impl.Find(key);
    const auto& active = entry.Active();
    // Converting first throws std::bad_cast for a value of another type, before any validator
    // sees it.
    auto text = active.policy->ValueToText(value);
    if (!active.Accepts(value))
        return false;
    entry.value = active.policy->TextToValue(text);
    entry.hasOwnValue = true;
    impl.texts.insert_or_assign(std::wstring(key), std::move(text));
    return true;
}

std::optional<PrefStore::TextReading> PrefStore::GetText(std::wstring_view key) const {
    std::lock_guard lock(impl_->mutex);
    const auto& impl = *impl_;
    const auto entry = impl.entries.find(key);
    if (entry != impl.entries.end()) {
        const auto& active = entry->second.Active();
        if (entry->second.hasOwnValue)
            return TextReading{active.policy->ValueToText(entry->second.value), false};
        return TextReading{active.policy->ValueToText(active.defaultValue), true};
    }
    const auto text = impl.texts.find(key);
    if (text != impl.texts.end())
        return TextReading{text->second, false};
    return std::nullopt;
}

void PrefStore::SetText(std::wstring_view key, std::wstring_view text) {
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    const auto entry = impl.entries.find(key);
    if (entry == impl.entries.end()) {
        const auto stored = impl.texts.find(key);
        if (stored == impl.texts.end())
            throw PrefNotFound("no preference \"" + Excerpt(Utf8(key)) + "\" in the store");
        stored->second = text;
        return;
    }
    const auto& active = entry->second.Active();
    auto value = active.policy->TextToValue(text);
    if (!active.Accepts(value))
        throw InvalidValue(Utf8(key) + ": the value \"" + Excerpt(Utf8(text)) +
                           "\" is not allowed");
    impl.texts.insert_or_assign(std::wstring(key), active.policy->ValueToText(value));
    entry->second.value = std::move(value);
    entry->second.hasOwnValue = true;
}

std::vector<std::wstring> PrefStore::GetKeys() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::wstring> keys;
    for (const auto& [key, text] : impl_->texts)
        keys.push_back(key);
    for (const auto& [key, entry] : impl_->entries)
        if (impl_->texts.find(key) == impl_->texts.end())
            keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> PrefStore::TakeWarnings() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->warnings, {});
}

} // namespace VlrPref
