// `editor`: stand-in property editors a session registers through the host's registrar, each
// printing what the docker hands it on its updates, as the editors of other modules print.
#include "app/opdock/host/Extensions.h"
#include "app/opdock/host/HostRegistrar.h"
#include "app/opdock/session/FixedWords.h"
#include "app/opdock/session/Session.h"

#include <memory>
#include <ostream>
#include <vector>

namespace opdock {
namespace {

/// The session's editors: they stop printing when the session that prints them ends, as the
/// component keeps them for as long as the module runs. So do the editors of other modules, which
/// print to the session while it runs.
struct SessionEditors {
    HostRegistrar* registrar = nullptr;
    std::vector<HostRegistrar::ScriptedEditor*> made;
    SessionEditors() = default;
    SessionEditors(const SessionEditors&) = delete;
    SessionEditors& operator=(const SessionEditors&) = delete;
    ~SessionEditors() {
        for (auto* editor : made)
            editor->MakeInert();
        if (registrar)
            registrar->ClearExtensionSink(this);
    }
};

std::int32_t SortValue(const std::string& word) {
    if (const auto value = WholeNumber<std::int32_t>(word))
        return *value;
    throw CommandError("the sort value '" + word + "' is not a whole number");
}

} // namespace

void InstallEditors(Session& session) {
    auto editors = std::make_shared<SessionEditors>();
    if (HostRegistrar* registrar = session.GetHost().Registrar()) {
        editors->registrar = registrar;
        registrar->SetExtensionSink(
            editors.get(), [&session](const std::string& line) { session.Out() << line << '\n'; });
    }
    session.Define(
        "editor", 1, 4, "editor add NAME SORT [CATEGORY] | editor remove NAME | editor list",
        [&session, editors](const Session::Words& w) {
            HostRegistrar* registrar = session.GetHost().Registrar();
            if (!registrar)
                throw CommandError("the component offers no registrar");
            const std::string& what = w[1];
            if (what == "list" && w.size() == 2) {
                for (auto* editor : registrar->Ordered())
                    session.Out() << HostRegistrar::Describe(editor) << '\n';
            } else if (what == "add" && (w.size() == 4 || w.size() == 5)) {
                if (registrar->FindScripted(w[2]))
                    throw CommandError("there is an editor '" + w[2] + "' already");
                auto& editor = registrar->AddScripted(
                    w[2], SortValue(w[3]), w.size() == 5 ? w[4] : "",
                    [&session](const std::string& line) { session.Out() << line << '\n'; });
                editors->made.push_back(&editor);
            } else if (what == "remove" && w.size() == 3) {
                auto* editor = registrar->FindScripted(w[2]);
                if (!editor)
                    throw CommandError("no editor '" + w[2] + "'");
                editor->MakeInert();
            } else {
                throw CommandError(
                    "usage: editor add NAME SORT [CATEGORY] | editor remove NAME | editor list");
            }
        },
        "a stand-in property editor that prints the styles the docker hands it");
    session.CompleteWith("editor", FirstWordFrom({"add", "remove", "list"}));
}

} // namespace opdock
