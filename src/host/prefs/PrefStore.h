#pragma once

#include "host/prefs/ConversionPolicy.h"
#include "host/prefs/Validator.h"
#include "host/utils/Any.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IAppPrefObject;

namespace VlrPref {

/// What reading a store file found.
struct LoadStatus {
    enum class Result {
        Loaded,     // the file was read
        NoFile,     // there is no file yet; the first save makes it
        Unreadable, // the file exists but could not be read; the store starts empty
        Malformed,  // the file is not a preference file; the store starts empty
    };
    Result result = Result::NoFile;
    /// Why the file was not read, for the user; empty for Loaded and NoFile.
    std::string message;

    bool Ok() const { return result == Result::Loaded || result == Result::NoFile; }
};

/// Preference values by full key, persisted as a JSON object of key to stored text
/// ({"ObjectProperties/WidgetVisibility": "1"}).
///
/// The store holds two things: the stored texts of every key it read or was given (keys of any
/// prefix; a key no object uses is kept and saved as it is), and the keys entered by attached
/// preference objects, each with the value its text converts to, whether it has a value of its
/// own, and what each attached object brought: its default value, validator and conversion
/// policy. The first attached object's validator and policy are the ones used; what an object
/// brought leaves the store with it, so nothing in the store outlives the module that made it.
///
/// A stored text that the key's policy or validator refuses is kept in the file but gives the key
/// no value of its own (it reads its default); a warning says so.
class PrefStore {
public:
    /// A store kept in memory only; Save does nothing.
    PrefStore();
    /// A store persisted in file. Nothing is read before Load.
    explicit PrefStore(std::filesystem::path file);
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();

    /// The file it is persisted in; empty for a store in memory.
    const std::filesystem::path& GetFile() const;

    /// Replaces the stored texts by those of the file. A missing file gives an empty store; an
    /// unreadable or malformed one an empty store too, with the reason in the status. A malformed
    /// file is not lost: the next save first renames it to <file>.bad, or to <file>.bad.N when
    /// that name is taken (the newest copies are kept; the warning names the one made). A symbolic
    /// link is followed to its target; a folder, device, FIFO, socket or loop of links is
    /// Unreadable.
    LoadStatus Load();
    /// Writes the keys set since the last Load or successful Save into the file, leaving every
    /// other key as the file holds it by then (so a change saved by another process meanwhile
    /// stays): under an advisory lock (flock on <file>.lock) it reads the file again, sets those
    /// keys and replaces it atomically (a new file in the same folder, renamed over it, keeping
    /// the old one's permissions); it also removes the new files that saves killed before their
    /// rename left beside it. A file of several names (hard links) is written in place instead,
    /// so that every name reads the change. Through a symbolic link it is the target that is
    /// replaced.
    /// Writes nothing when no key was set. Throws SaveError, leaving the file as it is, when the
    /// file is not a regular file, cannot be read, is read-only (no write permission for anyone, or
    /// for this process), or cannot be written; the keys stay to be saved by the next Save.
    void Save();

    /// Reads the text of a store file; nullopt with the reason in error when it is not one.
    static std::optional<std::map<std::wstring, std::wstring>> ParseFileText(std::string_view utf8,
                                                                             std::string& error);

    /// Enters key for owner, an attached preference object. A null validator accepts every value;
    /// a null policy throws std::invalid_argument. Entering again for the same owner changes
    /// nothing.
    void Enter(const std::wstring& key, const IAppPrefObject& owner, VlrUtils::Any defaultValue,
               std::shared_ptr<Validator> validator,
               std::unique_ptr<Detail::ConversionPolicyBase> policy);
    /// Removes owner's use of key; the key leaves the store once no attached object uses it. Its
    /// stored text stays.
    void Leave(std::wstring_view key, const IAppPrefObject& owner);
    /// Whether an attached object entered key.
    bool Holds(std::wstring_view key) const;

    struct Reading {
        /// False while the key has no value of its own: its reader then answers its default.
        bool hasOwnValue = false;
        VlrUtils::Any value;
    };
    /// Throws PrefNotFound for a key no attached object entered.
    Reading Read(std::wstring_view key) const;
    /// Makes value the key's own value when the validator accepts it (false otherwise). Throws
    /// PrefNotFound for a key not entered, std::bad_cast for a value of another type than the
    /// key's.
    bool Write(std::wstring_view key, const VlrUtils::Any& value);

    struct TextReading {
        std::wstring text;
        /// True when the key has no value of its own and text is its default's.
        bool isDefault = false;
    };
    /// The text a key reads: its stored text, or for an entered key without a value of its own
    /// its default's text. nullopt for a key the store neither holds nor has a text for.
    std::optional<TextReading> GetText(std::wstring_view key) const;
    /// Sets a key from text. An entered key converts it with its policy (BadConversion) and asks
    /// its validator (InvalidValue), and stores the policy's own form; a key only read from the
    /// file takes the text as it is; any other key throws PrefNotFound.
    void SetText(std::wstring_view key, std::wstring_view text);
    /// Every key the store has a text for or holds, in order.
    std::vector<std::wstring> GetKeys() const;

    /// Problems met since the last call (stored texts refused, a malformed file set aside).
    std::vector<std::string> TakeWarnings();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace VlrPref
