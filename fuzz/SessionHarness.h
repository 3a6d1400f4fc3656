// What the session targets share: a host around the real module (loaded with dlopen), made anew
// every few inputs so that what one input builds up (data contexts, documents, undo records) cannot
// grow without bound, and reset before every input (drawing, features, keys held, docker shown,
// further contexts, session) so that an input replays the same way whatever ran before it on the
// same host. Stand-in editors are not among the commands: the component keeps an editor for as
// long as the module is mapped, and the module stays mapped here.
#pragma once

#include "ScratchFolder.h"

#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/session/SessionLine.h"
#include "host/framework/KeyContext.h"
#include "platform/features/FeatureSwitches.h"
#include "platform/input/KeyState.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// A host's module, data contexts and language tables cost far more than an input; this many
// inputs share one, and a crash found is reproduced by running the inputs before it too (libFuzzer
// keeps the crashing one; the reset below makes most replay alone).
inline constexpr int kInputsPerHost = 64;

class SessionHarness {
public:
    /// commands: what a line may run; files: whether open, image and pref are among them, confined
    /// to a scratch folder holding the sample drawing, its PNGs and the preference file.
    SessionHarness(std::set<std::string> commands, bool files)
        : commands_(std::move(commands)), files_(files) {
        if (files_) {
            folder_ = ScratchFolder("session_files_fuzz");
            for (const char* name : kKept)
                if (std::string(name) != kPrefs)
                    std::filesystem::copy_file(std::filesystem::path(OP_SAMPLES_DIR) / name,
                                               folder_ / name);
        }
    }

    void Run(const std::uint8_t* data, std::size_t size) {
        // The module stays mapped between hosts: names the platform interns are keyed by its types.
        static void* const pinned = dlopen(OP_MODULE_PATH, RTLD_NOW | RTLD_NODELETE);
        if (!pinned)
            __builtin_trap();
        if (!host_ || ++inputs_ == kInputsPerHost) {
            host_.reset();
            inputs_ = 0;
            opdock::HostOptions options{OP_MODULE_PATH, "", "en"};
            if (files_) {
                std::filesystem::remove(folder_ / kPrefs);
                options.prefsPath = (folder_ / kPrefs).string();
            }
            host_ = std::make_unique<opdock::Host>(options);
        }
        Reset();
        std::ostringstream out, err;
        opdock::Session session{*host_, out, err};
        if (files_)
            session.SetBaseDirectory(folder_.string());
        // Lines the target may not run become empty ones (so line numbers stay), and the rest is
        // replayed as a session file is: through the session's own line reader and error report.
        // A word that names no command at all is kept: the session refuses it.
        const std::vector<std::string> known = session.CommandNames();
        std::string kept;
        bool wrote = false;
        std::set<std::string> contexts;
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            const char* const ending = end == std::string_view::npos ? "" : "\n";
            std::vector<std::string> words;
            try {
                words = opdock::SplitSessionLine(line);
            } catch (const std::exception&) {
                // A line that does not split runs nothing; the session reports it.
            }
            if (!words.empty()) {
                const bool command = std::find(known.begin(), known.end(), words[0]) != known.end();
                if (command && (!commands_.contains(words[0]) || !Confined(session, words))) {
                    kept.append(ending);
                    continue;
                }
                wrote = wrote || words[0] == "image";
                if (words[0] == "context" && words.size() >= 2)
                    contexts.insert(words[1] == "drop" && words.size() == 3 ? words[2] : words[1]);
                // What a prompt would offer after these words.
                (void)session.Completions(words);
                (void)session.Completions({words.begin(), words.end() - 1});
            }
            kept.append(line).append(ending);
        }
        std::istringstream in(kept);
        const std::string file = files_ ? (folder_ / "fuzz.session").string() : "fuzz.session";
        (void)session.Run(in, file, /*keepGoing=*/true);
        if (wrote)
            ClearFolder(folder_, kKept);
        // What the input left on the host goes, so that the next input starts as this one did:
        // its further contexts.
        for (const std::string& name : contexts)
            if (name != opdock::Host::DockerContextName)
                host_->DropContext(name);
    }

private:
    static constexpr const char* kPrefs = "prefs.json";
    static constexpr const char* kKept[] = {"default.json", "logo.png", "photo.png", kPrefs};

    void Reset() {
        velor::features::ResetFeatures();
        velor::input::SetKeyDown(IKeyContext::Control, false);
        velor::input::SetKeyDown(IKeyContext::Shift, false);
        host_->SetDockerOpen(false);
        while (host_->Editor().Close()) {
        }
        if (files_)
            host_->Editor().OpenDrawing(folder_ / "default.json");
        else
            host_->Editor().OpenDrawing(OP_SAMPLES_DIR "/default.json");
    }

    // Whether every file the line names resolves inside the scratch folder (through any links),
    // and a file written is none of those the folder is set up with.
    bool Confined(const opdock::Session& session, const std::vector<std::string>& words) const {
        std::size_t index = 0;
        if (words[0] == "open" && words.size() == 2)
            index = 1;
        else if (words[0] == "image" && words.size() >= 6)
            index = 5;
        else // names no file; a file command of another length is skipped too
            return words[0] != "open" && words[0] != "image";
        const std::string& named = words[index];
        if (named.empty() || named.find('\0') != std::string::npos)
            return false;
        std::error_code ec;
        const auto resolved = std::filesystem::weakly_canonical(
            std::filesystem::absolute(session.Resolve(named)), ec);
        if (ec || resolved.parent_path() != folder_)
            return false;
        if (words[0] == "image")
            for (const char* name : kKept)
                if (resolved.filename().string().starts_with(name))
                    return false;
        return true;
    }

    std::set<std::string> commands_;
    bool files_;
    std::filesystem::path folder_;
    std::unique_ptr<opdock::Host> host_;
    int inputs_ = 0;
};

} // namespace fuzzing
