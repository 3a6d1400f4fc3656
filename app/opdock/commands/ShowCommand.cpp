// `show`: the docker as a user sees it, section by section, or only what changed since the last
// time it was shown.
#include "app/opdock/session/Session.h"
#include "app/opdock/session/SessionLine.h"
#include "platform/utils/NearestWord.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace opdock {

// Sections are shown in the order they are added. A new one starts with an empty last text, so the
// first `show changes` treats whatever it prints as new.
void Session::AddShowSection(const std::string& name, std::function<void(std::ostream&)> print) {
    sections_.push_back({name, std::move(print), {}});
}

// Serves both the completion and the suggestion for a mistyped section. "changes" is added last,
// as it is a mode and not a section.
std::vector<std::string> Session::ShowWords() const {
    std::vector<std::string> words;
    for (const ShowSection& section : sections_)
        words.push_back(section.name);
    words.push_back("changes");
    return words;
}

void Session::DefineShowCommand() {
    Define(
        "show", 0, 1, "show [SECTION|changes]",
        [this](const Words& w) {
            const std::string wanted = w.size() > 1 ? w[1] : "";
            const bool changesOnly = wanted == "changes";
            // True from the start for the two forms that name no section, so only an unmatched
            // name ends in the error.
            bool found = wanted.empty() || changesOnly;
            for (ShowSection& section : sections_) {
                if (!wanted.empty() && !changesOnly && section.name != wanted)
                    continue;
                found = true;
                std::ostringstream text;
                section.print(text);
                const std::string shown = text.str();
                if (!changesOnly) {
                    out_ << shown;
                } else if (shown != section.lastShown) {
                    // The lines that are new since the last show, under their section's name.
                    const auto before = SplitPrintedLines(section.lastShown);
                    out_ << "[" << section.name << "]\n";
                    // A line counts as new if it is absent from the earlier text, wherever it
                    // stood: after "a, b", the text "b, c" prints only "c". Lines that merely
                    // moved or vanished are not printed, though the heading is.
                    for (const std::string& line : SplitPrintedLines(shown))
                        if (std::find(before.begin(), before.end(), line) == before.end())
                            out_ << line << '\n';
                }
                // Updated in each mode, but only for sections printed in this call: `show X` moves
                // the point of comparison for X and leaves the others alone.
                section.lastShown = shown;
            }
            if (!found)
                throw CommandError("no section '" + wanted + "' to show" +
                                   velor::DidYouMean(wanted, ShowWords()));
        },
        "prints the docker as a person sees it, one section, or what changed since the last show");
    CompleteWith("show", [this](const Words& before) {
        return before.size() == 1 ? ShowWords() : std::vector<std::string>{};
    });
}

} // namespace opdock
