/*
 * Keeps preferences as text by key, together with typed values for the keys that objects have
 * attached to. Load fills the texts from a JSON file and derives the typed values from them; Enter
 * and Leave attach and detach objects, and Write and SetText update value and text together and
 * note the key as changed. Save reads the file again under a lock file, lays the changed keys over
 * it and writes the result. One mutex guards this state, and problems that do not stop the work
 * are gathered as warnings until TakeWarnings collects them.
 */
#include "host/prefs/PrefStore.h"

#include "host/prefs/PrefExceptions.h"
#include "platform/prefs/SetAside.h"
#include "platform/prefs/StoreFile.h"
#include "platform/prefs/StoreTemporaries.h"
#include "platform/utils/JsonObject.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>

namespace VlrPref {

namespace {

/// A store file larger than this is not one of ours.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

std::string Utf8(std::wstring_view text) {
    return pugi::as_utf8(std::wstring(text));
}

std::string Excerpt(const std::string& text) {
    constexpr std::size_t limit = 60;
    if (text.size() <= limit)
        return text;
    // Never in the middle of a character.
    std::size_t cut = limit;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. With a two-byte character at bytes 59
    // and 60, the cut moves from 60 to 59 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

// "the change to A holds", "the changes to A, B hold": what a failed save leaves to this run.
std::string ChangeText(const std::set<std::wstring, std::less<>>& keys) {
    // Reached when a save is refused because of what the file is, before Save looks at whether
    // there are changes.
    if (keys.empty())
        return "nothing was changed";
    constexpr std::size_t shown = 5;
    std::string names;
    std::size_t count = 0;
    for (const auto& key : keys) {
        // Seven keys give the first five in sorted order, then " and 2 more".
        if (count == shown) {
            names += " and " + std::to_string(keys.size() - shown) + " more";
            break;
        }
        names += (count++ == 0 ? "" : ", ") + Excerpt(Utf8(key));
    }
    return keys.size() == 1 ? "the change to " + names + " holds for this run only"
                            : "the changes to " + names + " hold for this run only";
}

// The store's file as messages name it: with the file a link leads to.
std::string Where(const velor::prefs::StoreTarget& target, const std::filesystem::path& file) {
    return target.throughLink ? file.string() + " (a link to " + target.path.string() + ")"
                              : file.string();
}

} // namespace

// texts holds what is stored, whether or not an object is attached to the key; entries holds only
// attached keys, with the value their text converts to. A key can therefore be in either map or in
// both.
struct PrefStore::Impl {
    // What one attached object brought for a key.
    struct Attachment {
        // Only the address is used, to tell one attached object from another; the object is never
        // called from here.
        const IAppPrefObject* owner = nullptr;
        VlrUtils::Any defaultValue;
        // Null means that every value is accepted.
        std::shared_ptr<Validator> validator;
        // Never null, since Enter refuses a null policy; the other methods call it without a
        // check.
        std::unique_ptr<Detail::ConversionPolicyBase> policy;

        bool Accepts(const VlrUtils::Any& value) const {
            return !validator || validator->IsValid(value);
        }
    };

    // An entry lives as long as it has an attachment: Enter adds the first one and Leave erases
    // the entry with the last. Active() relies on this when it takes the front unchecked.
    struct Entry {
        std::vector<Attachment> attachments; // the first one's validator and policy apply
        VlrUtils::Any value;
        // False means that the default applies; value is then an empty Any, not a copy of the
        // default.
        bool hasOwnValue = false;

        const Attachment& Active() const { return attachments.front(); }
    };

    // Gives the entry the value its stored text converts to, or no value of its own.
    void Derive(const std::wstring& key, Entry& entry) {
        // Reset first, so that each early way out below (no text, a refused value, a failed
        // conversion) leaves the entry on its default.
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
            // The text itself stays in texts, so a save does not lose it and a later attachment
            // with another policy may still be able to read it.
            warnings.push_back(Utf8(key) + ": " + e.what() + "; the default is used");
        }
    }

    // The caller must hold the mutex, and the reference is good only until the entry is erased. A
    // key that is merely stored, with no object attached, counts as not found.
    Entry& Find(std::wstring_view key) {
        const auto found = entries.find(key);
        if (found == entries.end())
            throw PrefNotFound("no preference \"" + Excerpt(Utf8(key)) + "\" in the store");
        return found->second;
    }

    std::filesystem::path file;
    // Not recursive, and held while validators and policies run: neither may call back into the
    // store, and a public method that holds it must not call another that locks.
    mutable std::mutex mutex;
    // std::less<> lets the maps be searched with a wstring_view without building a string.
    std::map<std::wstring, std::wstring, std::less<>> texts;
    std::map<std::wstring, Entry, std::less<>> entries;
    std::vector<std::string> warnings;
    // The keys this run set: a save writes only these, over what the file holds by then, so that
    // a change another process saved meanwhile is not reverted.
    std::set<std::wstring, std::less<>> changed;
};

PrefStore::PrefStore() : impl_(std::make_unique<Impl>()) {}

// Only records the path; nothing is read until Load. With an empty path the store lives in memory:
// Load reports NoFile and Save does nothing.
PrefStore::PrefStore(std::filesystem::path file) : PrefStore() {
    impl_->file = std::move(file);
}

// Defined here because destroying the unique_ptr needs the complete Impl.
PrefStore::~PrefStore() = default;

const std::filesystem::path& PrefStore::GetFile() const {
    return impl_->file;
}

// All or nothing: one unsuitable member refuses the whole text, with the reason in error. It
// touches no member of the store, so Load and Save can call it while they hold the mutex.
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
        // Even numbers and booleans must be stored as strings: {"a": "5"} is accepted and {"a": 5}
        // is not.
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
    // Changes not yet saved are dropped along with the old texts. Both must go together, since
    // Save looks up each changed key in texts.
    impl.texts.clear();
    impl.changed.clear();

    LoadStatus status;
    if (impl.file.empty()) {
        status.result = LoadStatus::Result::NoFile;
    } else {
        const auto target = velor::prefs::ResolveStoreTarget(impl.file);
        const auto where = Where(target, impl.file);
        // The promise in this message is kept by Save, which throws for a refused file instead of
        // replacing it.
        const auto unreadable = [&](const std::string& problem) {
            return LoadStatus{LoadStatus::Result::Unreadable,
                              where + ": " + problem +
                                  "; starting without saved preferences (it is left as it is)"};
        };
        if (target.kind == velor::prefs::StoreTarget::Kind::Refused) {
            status = unreadable(target.problem);
        } else if (target.kind == velor::prefs::StoreTarget::Kind::Unreachable) {
            status = {LoadStatus::Result::Unreadable, where +
                                                          ": cannot be read: " + target.problem +
                                                          "; starting without saved preferences"};
        } else if (target.kind == velor::prefs::StoreTarget::Kind::Missing) {
            status.result = LoadStatus::Result::NoFile;
        } else {
            const auto file = velor::prefs::ReadStoreFile(target.path, kMaxFileBytes);
            std::string error;
            // The file can disappear between resolving the path and opening it; that counts as
            // having no file, not as a failure.
            if (file.result == velor::prefs::StoreFileText::Result::Missing) {
                status.result = LoadStatus::Result::NoFile;
            } else if (file.result == velor::prefs::StoreFileText::Result::Refused) {
                status = unreadable(file.problem);
            } else if (file.tooLarge) {
                // Must come before the parsing: ReadStoreFile has cut the text to kMaxFileBytes,
                // so it is no longer the whole file. A file of exactly 16 MiB still passes.
                status = {LoadStatus::Result::Malformed,
                          where + ": too large for a preference file"};
            } else if (auto texts = ParseFileText(file.text, error)) {
                // Copied as a range because the two maps have different comparators and so are
                // different types.
                impl.texts.insert(texts->begin(), texts->end());
                status.result = LoadStatus::Result::Loaded;
            } else {
                status = {LoadStatus::Result::Malformed, where + ": " + error};
            }
            if (status.result == LoadStatus::Result::Malformed) {
                const auto aside = target.path.string() + ".bad";
                status.message +=
                    "; starting without saved preferences (the next save keeps it as " + aside +
                    ", or as " + aside + ".N when that name is taken)";
            }
        }
    }
    // Done whatever the outcome was. After a failed load texts is empty, and entries that were not
    // derived anew would keep values with no text behind them.
    for (auto& [key, entry] : impl.entries)
        impl.Derive(key, entry);
    return status;
}

// Throws SaveError when the file cannot or must not be written. The changed keys are then still
// noted, so a later call tries them again.
void PrefStore::Save() {
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    if (impl.file.empty())
        return;

    using velor::prefs::StoreFileText;
    using velor::prefs::StoreTarget;
    const auto target = velor::prefs::ResolveStoreTarget(impl.file);
    const auto where = Where(target, impl.file);
    // What is not a regular file, or cannot be read or written, is never replaced: what it holds
    // would be lost.
    const auto leftAlone = [&](const std::string& problem) {
        return SaveError(where + ": " + problem + "; it is left as it is, and " +
                         ChangeText(impl.changed));
    };
    const auto notWritten = [&](const std::string& problem) {
        return SaveError(where + ": cannot be written: " + problem + "; " +
                         ChangeText(impl.changed));
    };
    if (target.kind == StoreTarget::Kind::Refused)
        throw leftAlone(target.problem);
    if (target.kind == StoreTarget::Kind::Unreachable)
        throw notWritten(target.problem);
    // Nothing to write; a store that could never be saved has said so above.
    if (impl.changed.empty())
        return;
    if (target.kind == StoreTarget::Kind::Missing && !target.throughLink) {
        // A link's target is made only in a folder that is there: no folders through a link.
        std::error_code ec;
        // A bare file name has no parent path, and there is no folder to make.
        if (const auto folder = target.path.parent_path(); !folder.empty())
            std::filesystem::create_directories(folder, ec);
        if (ec)
            throw notWritten("its folder cannot be made: " + ec.message());
    }

    // The lock file is held to the end of this block, so that reading, setting aside and writing
    // form one step for other processes that take the same lock. A SaveError thrown inside passes
    // the handler below untouched, since it does not derive from std::system_error.
    try {
        // Read again under the lock: the file may have changed since this run read it.
        const velor::prefs::StoreLock fileLock(target.path);
        velor::prefs::RemoveStaleTemporaries(target.path);
        const auto file = velor::prefs::ReadStoreFile(target.path, kMaxFileBytes);
        if (file.result == StoreFileText::Result::Refused)
            throw leftAlone(file.problem);
        // Stays empty when the file is missing or malformed; the new file then holds only the keys
        // this run changed.
        std::map<std::wstring, std::wstring> texts;
        // A rename would give the store's name a new file and leave the old text to the file's
        // other names (hard links): such a file is written in place.
        const bool inPlace = file.result == StoreFileText::Result::Read && file.links > 1;
        // Only noted here and acted on once the new text is ready, so that a failure before then
        // leaves the malformed file under its own name.
        bool setAside = false;
        std::optional<velor::prefs::FileIdentity> keep;
        if (file.result == StoreFileText::Result::Read) {
            if (file.readOnly)
                throw leftAlone("is read-only");
            // Replacing makes a new file, which would otherwise lose the old one's permissions and
            // owner. With no old file, keep stays empty and the new file gets default ones.
            keep = velor::prefs::FileIdentity{file.mode, file.owner, file.group};
            std::string error;
            auto parsed = file.tooLarge ? std::nullopt : ParseFileText(file.text, error);
            if (parsed)
                texts = std::move(*parsed);
            else
                setAside = true; // a malformed file is kept, never overwritten
        }
        // If this run set a to "0" and another process has meanwhile saved b as "3", the file ends
        // with both. What was read here does not flow back: this run sees its old b until the next
        // Load. The lookup cannot fail, because a key enters changed only together with its text.
        for (const auto& key : impl.changed)
            texts.insert_or_assign(key, impl.texts.at(key));

        nlohmann::json document = nlohmann::json::object();
        for (const auto& [key, text] : texts)
            document[Utf8(key)] = Utf8(text);
        // Text that is not valid Unicode is replaced rather than refused: the file must stay
        // writable.
        const std::string text =
            document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

        if (setAside) {
            try {
                const auto aside =
                    velor::prefs::SetAside(target.path, inPlace ? velor::prefs::AsideBy::Copy
                                                                : velor::prefs::AsideBy::Rename);
                impl.warnings.push_back(where + ": the malformed file was kept as " +
                                        aside.string());
            } catch (const std::system_error& e) {
                // Gone meanwhile: nothing is left to keep.
                if (e.code() != std::errc::no_such_file_or_directory)
                    throw SaveError(where + ": cannot be set aside as " + e.what() + "; " +
                                    ChangeText(impl.changed));
            }
        }
        if (inPlace)
            velor::prefs::WriteInPlace(target.path, text);
        else
            velor::prefs::ReplaceFile(target.path, text, keep);
    } catch (const std::system_error& e) {
        // Only the error's own message is used, since where already names the file.
        throw notWritten(e.code().message());
    }
    // Reached only after the file was written; each throw above skips it.
    impl.changed.clear();
}

// Attaches an object to a key. The first to attach decides the policy, validator and default in
// use; those of later ones wait until it leaves.
void PrefStore::Enter(const std::wstring& key, const IAppPrefObject& owner,
                      VlrUtils::Any defaultValue, std::shared_ptr<Validator> validator,
                      std::unique_ptr<Detail::ConversionPolicyBase> policy) {
    if (!policy)
        throw std::invalid_argument("a preference needs a conversion policy");
    std::lock_guard lock(impl_->mutex);
    auto& impl = *impl_;
    auto [position, isNew] = impl.entries.try_emplace(key);
    auto& attachments = position->second.attachments;
    // The same owner entering twice keeps what it brought first. A new entry has no attachments
    // yet, so this return never leaves an empty one behind.
    if (std::any_of(attachments.begin(), attachments.end(),
                    [&](const Impl::Attachment& a) { return a.owner == &owner; }))
        return;
    attachments.push_back(
        {&owner, std::move(defaultValue), std::move(validator), std::move(policy)});
    // For a key already attached the active policy has not changed, so neither has the value.
    if (isNew)
        impl.Derive(key, position->second);
}

// An unknown key or an owner that never entered is ignored. The stored text outlives the entry, so
// an object that attaches later gets the value derived again.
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
    // Worked out before the erase, which invalidates mine.
    const bool wasActive = mine == attachments.begin();
    attachments.erase(mine);
    if (attachments.empty())
        impl.entries.erase(found);
    else if (wasActive)
        // The value was made by the policy that just left; the next one makes it anew.
        impl.Derive(found->first, found->second);
}

// True only while an object is attached; a key that is merely in the file gives false, though
// GetText can still read it.
bool PrefStore::Holds(std::wstring_view key) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->entries.find(key) != impl_->entries.end();
}

PrefStore::Reading PrefStore::Read(std::wstring_view key) const {
    std::lock_guard lock(impl_->mutex);
    const auto& entry = impl_->Find(key);
    return {entry.hasOwnValue, entry.value};
}

// Answers false and changes nothing when the validator refuses the value, where SetText throws
// InvalidValue instead.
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
    // Read back from the text instead of taken from the caller, so that this run sees what a
    // reload would give. If the text does not convert back, the exception leaves the entry as it
    // was.
    entry.value = active.policy->TextToValue(text);
    entry.hasOwnValue = true;
    impl.texts.insert_or_assign(std::wstring(key), std::move(text));
    impl.changed.emplace(key);
    return true;
}

// Looks first for the entry's own value, then its default (marked true), then the raw text of a
// key with no object attached. A stored text that was refused is not shown: an integer with
// default 5 and stored text "abc" answers "5" as a default.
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
    // With no policy to check it, the text is taken as it is and judged by Derive once an object
    // attaches. Only a key already stored can be set this way, so a mistyped key is not added.
    if (entry == impl.entries.end()) {
        const auto stored = impl.texts.find(key);
        if (stored == impl.texts.end())
            throw PrefNotFound("no preference \"" + Excerpt(Utf8(key)) + "\" in the store");
        stored->second = text;
        impl.changed.emplace(key);
        return;
    }
    const auto& active = entry->second.Active();
    // Conversion and validation both come before the first change, so a bad text throws with the
    // store untouched.
    auto value = active.policy->TextToValue(text);
    if (!active.Accepts(value))
        throw InvalidValue(Utf8(key) + ": the value \"" + Excerpt(Utf8(text)) +
                           "\" is not allowed");
    // Stores the policy's own form, not the caller's: "007" for an integer is kept as "7". It must
    // come before value is moved from in the next step.
    impl.texts.insert_or_assign(std::wstring(key), active.policy->ValueToText(value));
    entry->second.value = std::move(value);
    entry->second.hasOwnValue = true;
    impl.changed.emplace(key);
}

std::vector<std::wstring> PrefStore::GetKeys() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::wstring> keys;
    for (const auto& [key, text] : impl_->texts)
        keys.push_back(key);
    // Adds the keys that have an entry but no stored text, such as those still on their default;
    // the check keeps a key in both maps from being listed twice.
    for (const auto& [key, entry] : impl_->entries)
        if (impl_->texts.find(key) == impl_->texts.end())
            keys.push_back(key);
    // Each part is in order by itself, but the two joined are not.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Hands over the warnings and leaves the list empty, so that each is reported once.
std::vector<std::string> PrefStore::TakeWarnings() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->warnings, {});
}

} // namespace VlrPref
