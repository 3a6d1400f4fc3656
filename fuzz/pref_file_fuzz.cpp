// Preference files from disk: the bytes are a store file in a scratch folder; the store loads it
// with a preference object attached, then saves a change. Whatever the file held, loading answers
// a status (with a reason when it failed), the save succeeds, a malformed file is set aside as
// <file>.bad unchanged, and what was saved loads again with the value written.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VlrPref::LoadStatus;
    const auto& folder = fuzzing::ScratchFolder("pref_file_fuzz");
    const auto file = folder / "prefs.json";
    const auto aside = folder / "prefs.json.bad";
    std::filesystem::remove(aside);
    CHECK(fuzzing::WriteFile(file, data, size));

    bool written = false;
    {
        VlrPref::PrefStore store(file);
        const LoadStatus status = store.Load();
        CHECK(status.result != LoadStatus::Result::NoFile);
        CHECK(status.Ok() == status.message.empty());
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
        } catch (const VlrPref::SaveError& e) {
            // A regular file this process may write is always saved.
            std::fprintf(stderr, "pref_file_fuzz: %s\n", e.what());
            __builtin_trap();
        }
        (void)store.TakeWarnings();
        pref.DetachStore(store);
        if (status.result == LoadStatus::Result::Malformed)
            CHECK(Read(aside) == std::string(reinterpret_cast<const char*>(data), size));
        else
            CHECK(!std::filesystem::exists(aside));
    }

    VlrPref::PrefStore again(file);
    CHECK(again.Load().result == LoadStatus::Result::Loaded);
    CPrefObject<bool, NoManager> pref(kKey, !written);
    pref.AttachStore(again);
    CHECK(pref.Get() == written);
    pref.DetachStore(again);
    return 0;
}
