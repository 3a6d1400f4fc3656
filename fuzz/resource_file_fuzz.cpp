// Resource tables from disk, through the file loader and the language service: the bytes are the
// table of a language "xx" in a scratch folder beside the real English table. The file loader
// agrees with the text reader; the language service's check refuses exactly the tables the loader
// refuses (naming the file), and loading the module answers the table or null with a reason.
#include "ScratchFolder.h"

#include "host/resources/Resources.h"
#include "platform/resources/ResourceTable.h"
#include "platform/resources/UILanguage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "resource_file_fuzz:%d: check failed: %s\n", __LINE__,            \
                         #condition);                                                              \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (false)

namespace {

constexpr const char* kEnglish = "ObjectPropertiesIntl.en.json";

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const auto& made = fuzzing::ScratchFolder("resource_file_fuzz");
        velor::resources::UILanguage defaults;
        std::filesystem::copy_file(defaults.GetResourceDirectory() / kEnglish, made / kEnglish);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = Folder() / "ObjectPropertiesIntl.xx.json";
    CHECK(fuzzing::WriteFile(file, data, size));

    std::string textError, fileError;
    const auto fromText = velor::resources::ReadResourceTable(
        std::string_view(reinterpret_cast<const char*>(data), size), textError);
    const auto fromFile = velor::resources::LoadResourceTable(file, fileError);
    CHECK(fromText.has_value() == fromFile.has_value());
    if (fromFile) {
        CHECK(fromFile->texts == fromText->texts && fromFile->language == fromText->language);
    } else {
        CHECK(!fileError.empty() && fileError.find(file.string()) != std::string::npos);
    }

    // A service of its own, so that the modules it loads go with it.
    const ResourceHandle current = Framework::Resources::GetModule();
    {
        velor::resources::UILanguage service;
        service.SetResourceDirectory(Folder());
        bool refused = false;
        try {
            for (const std::string& warning : service.CheckLanguage(L"xx"))
                CHECK(warning.find(file.string()) != std::string::npos);
        } catch (const velor::resources::LanguageError& e) {
            refused = true;
            CHECK(std::string_view(e.what()).find(file.string()) != std::string_view::npos);
        }
        CHECK(refused == !fromFile.has_value());

        service.SetLanguage(L"xx");
        const ResourceHandle handle = service.LoadLocalizedResourceModule(L"ObjectPropertiesIntl");
        CHECK((handle != nullptr) == fromFile.has_value());
        CHECK(service.GetLastError().empty() == (handle != nullptr));
        if (handle)
            for (const auto& [key, text] : fromFile->texts)
                CHECK(Framework::Resources::GetString(key) == text);
    }
    Framework::Resources::SetModule(current);
    return 0;
}
