#pragma once

#include "app/opdock/serve/CanvasFilters.h"
#include "app/opdock/serve/SanitisedSvg.h"
#include "host/document/IDazoDocComponent.h"
#include "platform/utils/ControlText.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velor {
class Document;
}

namespace opdock {

class Session;

/// A request the page may not make: answered 400, nothing changed.
class BadRequest : public std::invalid_argument {
public:
    /// Control characters of an echoed word are written out (what() ends at a NUL).
    explicit BadRequest(const std::string& what)
        : std::invalid_argument(velor::EscapeControls(what)) {}
};

/// A drawing the command line offers the page: a file, or the embedded sample.
struct ServedDrawing {
    std::string name;
    std::string path;           // empty for the embedded sample
    const char* text = nullptr; // the embedded sample's JSON
    std::string imageFolder;    // where the embedded sample's PNG paths start
};

/// The docker as the page sees and drives it: the view of its parts, the icons of its image
/// lists and the fixed set of actions a user of the docker can take, each one carried out through
/// the session's commands. Lives on the engine thread; every call must come from it.
class DockerPage {
public:
    /// What the page hears: an event name and its data (a line of JSON).
    using Publisher = std::function<void(const std::string& event, const std::string& data)>;

    /// out and err are the streams the session prints to.
    DockerPage(Session& session, std::ostringstream& out, std::ostringstream& err,
               std::vector<ServedDrawing> drawings, Publisher publish);
    ~DockerPage();
    DockerPage(const DockerPage&) = delete;
    DockerPage& operator=(const DockerPage&) = delete;

    /// The parts of the view a page shows, in the order it lays them out.
    static const std::vector<std::string>& PartNames();

    /// Opens the first drawing. Throws what opening it throws.
    void OpenFirst();
    /// Reads every other drawing once, so that one that is no drawing is refused before the page
    /// is served. Throws what reading it throws.
    void CheckOthers() const;

    /// The named parts of the view (every part but "sources" and "colorStyles" when none are
    /// named); BadRequest for an unknown part name.
    nlohmann::json State(const std::vector<std::string>& parts);

    /// Carries out one action (`{"action": ..., ...}`). BadRequest for a malformed one; the
    /// session's refusal (CommandError and the host's own errors) passes through, with nothing
    /// changed. Answers the action's output and the parts it changed, and publishes "changed"
    /// and the trace lines.
    nlohmann::json Act(const nlohmann::json& action);

    /// The PNG of an image list's entry drawn at 96 × scale dpi; BadRequest when there is no such
    /// list or entry.
    std::string Icon(const std::string& source, const std::string& list, const std::string& key,
                     int scale);

private:
    void Open(std::size_t index);
    nlohmann::json DrawingPart();
    nlohmann::json SelectionPart();
    nlohmann::json CanvasPart();
    nlohmann::json FiltersPart();
    nlohmann::json DockerPart();
    nlohmann::json DrawingsPart();
    nlohmann::json ToolsPart();
    nlohmann::json UndoPart();
    nlohmann::json SourcesPart();
    nlohmann::json ColorStylesPart();
    void Carry(const nlohmann::json& action);
    /// The active SVG drawing as the canvas shows it, made on first use; null without one.
    struct ShownSvg;
    ShownSvg* Shown();
    /// The selection's objects may have had their stacks changed.
    void TouchSelection();
    /// Takes what the session printed since the last call: trace lines go to the page's trace,
    /// the rest is the action's output.
    std::string TakeOutput();
    /// The text as the page may show it: the served drawings named by their file names, never
    /// by where they are on this machine.
    std::string ForPage(std::string text) const;
    /// Every text of a part as the page may show it: as above, and any other absolute path by
    /// its file's name.
    void ForPage(nlohmann::json& value) const;
    /// The warnings the session printed since the last call, a line each.
    std::vector<std::string> TakeWarnings();

    Session& session_;
    std::ostringstream& out_;
    std::ostringstream& err_;
    std::vector<ServedDrawing> drawings_;
    // By drawing; None until opened. Never an address: a drawing closed meanwhile is not found.
    std::vector<DocumentId> opened_;
    Publisher publish_;
    std::set<std::string> changed_; // parts changed by the action under way
    std::uint64_t actions_ = 0;     // actions carried out, to tell the page which one changed what
    // Each SVG drawing opened, as shown: its sanitised copy and what edits changed of it since.
    struct ShownSvg {
        SanitisedDrawing copy;
        CanvasFilters filters;
    };
    std::map<DocumentId, ShownSvg> shown_;
    // By drawing: how many undo records were done when it last matched its file (0, as opened,
    // when it is not listed; kNeverSaved once the records that led there are gone).
    std::map<DocumentId, std::size_t> savedAt_;
    int eventObserver_ = -1;
    int undoObserver_ = -1;
};

} // namespace opdock
