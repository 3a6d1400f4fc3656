// Preference files from disk: the bytes are a store file in a scratch folder; the store loads it
// with a preference object attached, then saves a change. Whatever the file held, loading answers
// a status (with a reason when it failed), the save succeeds, a malformed file is set aside as
// <file>.bad unchanged, and what was saved loads again with the value written.
// A first byte from 1 to 6 (no JSON text starts so) places the store otherwise, the rest being the
// content: through a link, as a read-only file, as a loop of links, as a folder, as a link to no
// file yet, or as a file with a second name (a hard link), which the save writes in place, so that
// both names read what was saved. What cannot be saved (read-only, loop, folder) is refused and
// left as it was.
#include "ScratchFolder.h"

#include "host/prefs/CPrefObject.h"
#include "host/prefs/PrefExceptions.h"
#include "host/prefs/PrefStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Changes go nowhere: the store alone is under test.
struct NoManager {
    static NoManager& GetInstance() {
        static NoManager manager;
        return manager;
    }
    void NotifyChanged(IAppPrefObject&) {}
};

constexpr auto kKey = L"ObjectProperties/WidgetVisibility";

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "pref_file_fuzz:%d: check failed: %s\n", __LINE__, #condition);   \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (false)

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Placement { File, Link, ReadOnly, Loop, Folder, Dangling, HardLink };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VlrPref::LoadStatus;
    namespace fs = std::filesystem;
    Placement placement = Placement::File;
    if (size > 0 && data[0] >= 1 && data[0] <= 6) {
        placement = static_cast<Placement>(data[0]);
        ++data;
        --size;
    }
    const std::string content(reinterpret_cast<const char*>(data), size);

    const auto& folder = fuzzing::ScratchFolder("pref_file_fuzz");
    const auto file = folder / "prefs.json";
    // The regular file the store's path leads to, when it leads to one.
    const auto stored = placement == Placement::Link       ? folder / "target.json"
                        : placement == Placement::Dangling ? folder / "missing.json"
                                                           : file;
    auto aside = stored;
    aside += ".bad";
    std::error_code ec;
    for (const char* name : {"prefs.json", "prefs.json.bad", "target.json", "target.json.bad",
                             "loop.json", "missing.json", "missing.json.bad", "second.json"})
        fs::remove_all(folder / name, ec);
    switch (placement) {
    case Placement::File:
    case Placement::ReadOnly:
        CHECK(fuzzing::WriteFile(file, data, size));
        if (placement == Placement::ReadOnly)
            fs::permissions(file,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
    case Placement::Link:
        CHECK(fuzzing::WriteFile(stored, data, size));
        fs::create_symlink("target.json", file);
        break;
    case Placement::Loop:
        fs::create_symlink("loop.json", file);
        fs::create_symlink("prefs.json", folder / "loop.json");
        break;
    case Placement::Folder:
        fs::create_directory(file);
        break;
    case Placement::Dangling:
        fs::create_symlink("missing.json", file);
        break;
    case Placement::HardLink:
        CHECK(fuzzing::WriteFile(file, data, size));
        fs::create_hard_link(file, folder / "second.json");
        break;
    }
    const bool saves = placement == Placement::File || placement == Placement::Link ||
                       placement == Placement::Dangling || placement == Placement::HardLink;

    bool written = false;
    {
        VlrPref::PrefStore store(file);
        const LoadStatus status = store.Load();
        CHECK(status.Ok() == status.message.empty());
        if (placement == Placement::Loop || placement == Placement::Folder)
            CHECK(status.result == LoadStatus::Result::Unreadable);
        else if (placement == Placement::Dangling)
            CHECK(status.result == LoadStatus::Result::NoFile);
        else
            CHECK(status.result != LoadStatus::Result::NoFile);
        CPrefObject<bool, NoManager> pref(kKey, true);
        pref.AttachStore(store);
        written = !pref.Get();
        for (const std::wstring& key : store.GetKeys()) {
            const auto text = store.GetText(key);
            CHECK(text.has_value());
            // Keys only read from the file take any text as it is, and save with the change.
            if (key != kKey) {
                store.SetText(key, text->text + L"!");
                CHECK(store.GetText(key)->text == text->text + L"!");
            }
        }
        (void)store.TakeWarnings();
        pref.Set(written);
        try {
            store.Save();
            CHECK(saves);
        } catch (const VlrPref::SaveError& e) {
            // A regular file this process may write is always saved; the message names the store.
            if (saves) {
                std::fprintf(stderr, "pref_file_fuzz: %s\n", e.what());
                __builtin_trap();
            }
            CHECK(std::string_view(e.what()).find(file.string()) != std::string_view::npos);
        }
        (void)store.TakeWarnings();
        pref.DetachStore(store);
        if (saves && status.result == LoadStatus::Result::Malformed)
            CHECK(Read(aside) == content);
        else
            CHECK(!fs::exists(aside));
    }

    switch (placement) {
    case Placement::ReadOnly:
        CHECK(Read(file) == content);
        return 0;
    case Placement::Loop:
        CHECK(fs::is_symlink(file) && fs::read_symlink(file) == "loop.json");
        return 0;
    case Placement::Folder:
        CHECK(fs::is_directory(file) && fs::is_empty(file));
        return 0;
    case Placement::Link:
    case Placement::Dangling:
        // Saved through the link: the link stays, its file has the change.
        CHECK(fs::is_symlink(file) && fs::is_regular_file(stored));
        break;
    case Placement::HardLink:
        CHECK(fs::hard_link_count(file) == 2 && fs::equivalent(file, folder / "second.json"));
        break;
    case Placement::File:
        break;
    }
    VlrPref::PrefStore again(file);
    CHECK(again.Load().result == LoadStatus::Result::Loaded);
    CPrefObject<bool, NoManager> pref(kKey, !written);
    pref.AttachStore(again);
    CHECK(pref.Get() == written);
    pref.DetachStore(again);
    return 0;
}
