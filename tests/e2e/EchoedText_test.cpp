// What opdock prints of text from outside (a preference's value or key, a file's name, a word of
// a session line) reaches the terminal written out, whatever the text holds: no control character,
// no byte that is no UTF-8 character, and the whole message, never cut at a NUL. The printed bytes
// of the real program are checked, for every message that echoes such text.
#include "OpdockProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Hostile {
    const char* name;
    std::string text;
    std::string shown; // how the text is echoed
    bool utf8;         // valid UTF-8: a JSON file can hold it
};

const Hostile kHostile[] = {
    {"ESC sequences", "\x1b[31mred\x1b]0;title\x07", "\\x1b[31mred\\x1b]0;title\\x07", true},
    {"a NUL", "a\0b"s, "a\\x00b", true},
    {"U+202E", "\u202eexe.txt", "\\u202eexe.txt", true},
    {"Latin-1 bytes",
     "caf\xe9 \x9b"
     "2J \xff\x80",
     "caf\\xe9 \\x9b2J \\xff\\x80", false},
    {"a character cut short, an overlong one", "\xe2\x80 \xc0\xaf", "\\xe2\\x80 \\xc0\\xaf", false},
};

/// What is wrong with the bytes for a terminal: not UTF-8, or a character that acts on it (a C0
/// control but a line break or tab, DEL, a C1 control, a bidirectional mark, embedding, override
/// or isolate). Empty when nothing is. The system's converter judges what is UTF-8.
std::string UnsafeForATerminal(const std::string& bytes) {
    iconv_t convert = ::iconv_open("UTF-32LE", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1))
        return "no UTF-8 converter";
    std::string in = bytes;
    std::vector<char32_t> out(bytes.size() + 1);
    char* from = in.data();
    std::size_t left = in.size();
    auto* to = reinterpret_cast<char*>(out.data());
    std::size_t room = out.size() * sizeof(char32_t);
    const std::size_t converted = ::iconv(convert, &from, &left, &to, &room);
    ::iconv_close(convert);
    if (converted == static_cast<std::size_t>(-1) || left != 0)
        return "not UTF-8 at byte " + std::to_string(from - in.data());
    const std::size_t count = (out.size() * sizeof(char32_t) - room) / sizeof(char32_t);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = out[i];
        const bool acts = (c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7f && c <= 0x9f) ||
                          c == 0x61c || c == 0x200e || c == 0x200f ||
                          (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
        if (acts)
            return "U+" + std::to_string(static_cast<unsigned>(c)) + " (decimal) printed as it is";
    }
    return "";
}

struct Printed {
    int status;
    std::string output; // standard output and error together
};

Printed Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    e2e::OpdockProcess opdock(arguments);
    if (!opdock.Started())
        return {-1, ""};
    opdock.Send(input);
    const auto finished = opdock.Finish();
    return {finished.status, finished.rest};
}

struct Echo {
    const char* what;
    /// Runs opdock so that it prints the message echoing text; folder is the case's own.
    std::function<Printed(const fs::path& folder, const std::string& text)> run;
    /// The message, with {} where the text is echoed and {dir} for the folder.
    std::string message;
    enum class Takes {
        Any,
        Names,   // the text goes into a file name or an argument: no NUL
        Json,    // the text goes into a JSON string: UTF-8 only
        NotJson, // the text goes raw into a JSON file, which it must make malformed
    };
    Takes takes = Takes::Any;
    bool converted = false; // the text is converted on the way, dropping bytes that are no UTF-8
};

bool Takes(Echo::Takes takes, const Hostile& hostile) {
    const bool hasControl = std::any_of(hostile.text.begin(), hostile.text.end(),
                                        [](char c) { return c >= 0 && c < 0x20; });
    switch (takes) {
    case Echo::Takes::Names:
        return hostile.text.find('\0') == std::string::npos;
    case Echo::Takes::Json:
        return hostile.utf8;
    case Echo::Takes::NotJson:
        return !hostile.utf8 || hasControl;
    case Echo::Takes::Any:
        break;
    }
    return true;
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Prefs(const fs::path& file, std::vector<std::string> more) {
    more.insert(more.begin(), {"--prefs", file.string()});
    return more;
}

const Echo kEchoes[] = {
    {"a stored value its key refuses, read at the start",
     [](const fs::path& folder, const std::string& text) {
         WriteFile(folder / "prefs.json",
                   nlohmann::json{{"ObjectProperties/WidgetVisibility", text}}.dump());
         return Run(Prefs(folder / "prefs.json", {"-i"}));
     },
     "opdock: warning: ObjectProperties/WidgetVisibility: \"{}\" is not a stored boolean (\"1\" or "
     "\"0\"); the default is used\n",
     Echo::Takes::Json},
    {"a key whose value is not a string",
     [](const fs::path& folder, const std::string& text) {
         WriteFile(folder / "prefs.json", nlohmann::json{{text, 1}}.dump());
         return Run(Prefs(folder / "prefs.json", {"-i"}));
     },
     "opdock: warning: {dir}/prefs.json: the value of \"{}\" is not a string; starting without "
     "saved preferences",
     Echo::Takes::Json},
    {"a preference file that is no JSON, the text raw in it",
     [](const fs::path& folder, const std::string& text) {
         WriteFile(folder / "prefs.json", "{\"Other/Key\": \"" + text + "\"}");
         return Run(Prefs(folder / "prefs.json", {"-i"}));
     },
     "opdock: warning: {dir}/prefs.json: not valid JSON", Echo::Takes::NotJson},
    {"a stored text pref reads",
     [](const fs::path& folder, const std::string& text) {
         WriteFile(folder / "prefs.json", nlohmann::json{{"Other/Key", text}}.dump());
         return Run(Prefs(folder / "prefs.json", {"-i"}), "pref Other/Key\n");
     },
     "Other/Key = \"{}\"\n", Echo::Takes::Json},
    {"a value pref writes that its key refuses",
     [](const fs::path& folder, const std::string& text) {
         return Run(Prefs(folder / "prefs.json", {"-i"}),
                    "pref WidgetVisibility \"" + text + "\"\n");
     },
     "stdin:1: error: \"{}\" is not a stored boolean (\"1\" or \"0\")\n", Echo::Takes::Any, true},
    {"the preference file's name, read-only at a change",
     [](const fs::path& folder, const std::string& text) {
         const fs::path file = folder / ("p" + text + ".json");
         WriteFile(file, "{}");
         ::chmod(file.c_str(), 0444);
         return Run(Prefs(file, {"-i"}), "pref WidgetVisibility 0\n");
     },
     "opdock: warning: {dir}/p{}.json: is read-only; it is left as it is, and the change to "
     "ObjectProperties/WidgetVisibility holds for this run only\n",
     Echo::Takes::Names},
    {"the preference file's name, a folder at the start",
     [](const fs::path& folder, const std::string& text) {
         fs::create_directory(folder / ("p" + text));
         return Run(Prefs(folder / ("p" + text), {"-i"}));
     },
     "opdock: warning: {dir}/p{}: is a folder, not a regular file; starting without saved "
     "preferences (it is left as it is)\n",
     Echo::Takes::Names},
    {"a session file's name that cannot be read",
     [](const fs::path& folder, const std::string& text) {
         return Run(Prefs(folder / "prefs.json", {(folder / ("s" + text + ".ops")).string()}));
     },
     "opdock: error: cannot read session {dir}/s{}.ops: No such file or directory\n",
     Echo::Takes::Names},
    {"a session file's name in its error lines",
     [](const fs::path& folder, const std::string& text) {
         WriteFile(folder / ("s" + text + ".ops"), "bogus\n");
         return Run(Prefs(folder / "prefs.json", {(folder / ("s" + text + ".ops")).string()}));
     },
     "{dir}/s{}.ops:1: error: unknown command 'bogus'\n", Echo::Takes::Names},
    {"a word of a session line",
     [](const fs::path& folder, const std::string& text) {
         return Run(Prefs(folder / "prefs.json", {"-i"}), "select \"" + text + "\"\n");
     },
     "stdin:1: error: unknown object id '{}'\n"},
    {"a command of a session line",
     [](const fs::path& folder, const std::string& text) {
         return Run(Prefs(folder / "prefs.json", {"-i"}), "\"bogus" + text + "\"\n");
     },
     "stdin:1: error: unknown command 'bogus{}'\n"},
    {"a drawing's name",
     [](const fs::path& folder, const std::string& text) {
         return Run(Prefs(folder / "prefs.json",
                          {"--drawing", (folder / ("d" + text + ".svg")).string()}));
     },
     "{dir}/d{}.svg: error: cannot open the drawing: no such file or directory\n",
     Echo::Takes::Names},
    {"an argument opdock does not take",
     [](const fs::path&, const std::string& text) { return Run({"--bogus" + text}); },
     "opdock: error: the following argument was not expected: --bogus{} (see opdock --help)\n",
     Echo::Takes::Names},
};

std::string Filled(std::string message, const std::string& shown, const fs::path& folder) {
    for (std::size_t at; (at = message.find("{dir}")) != std::string::npos;)
        message.replace(at, 5, folder.string());
    if (const auto at = message.find("{}"); at != std::string::npos)
        message.replace(at, 2, shown);
    return message;
}

TEST(EchoedText, ReachesTheTerminalWrittenOutAndWhole) {
    const fs::path root =
        fs::temp_directory_path() / ("opdock-echoed-" + std::to_string(::getpid()));
    int number = 0;
    for (const Echo& echo : kEchoes) {
        for (const Hostile& hostile : kHostile) {
            if (!Takes(echo.takes, hostile))
                continue;
            SCOPED_TRACE(std::string(echo.what) + ", " + hostile.name);
            const fs::path folder = root / std::to_string(number++);
            fs::create_directories(folder);
            const Printed printed = echo.run(folder, hostile.text);
            EXPECT_EQ(UnsafeForATerminal(printed.output), "") << printed.output;
            if (echo.converted && !hostile.utf8) {
                // What the conversion kept is echoed; the message around it is whole.
                const auto open = echo.message.find("{}");
                EXPECT_NE(printed.output.find(echo.message.substr(0, open)), std::string::npos)
                    << printed.output;
                EXPECT_NE(printed.output.find(echo.message.substr(open + 2)), std::string::npos)
                    << printed.output;
            } else {
                EXPECT_NE(printed.output.find(Filled(echo.message, hostile.shown, folder)),
                          std::string::npos)
                    << Filled(echo.message, hostile.shown, folder) << "\n--- printed:\n"
                    << printed.output;
            }
            EXPECT_NE(printed.status, -1);
        }
    }
    fs::remove_all(root);
}

} // namespace
