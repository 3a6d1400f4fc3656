#pragma once

#include "app/opdock/host/Host.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/view/SectionViews.h"
#include "dockermodel/ListedEffects.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velor {
class Document;
class Node;
} // namespace velor

namespace dockermodel {

struct ModelOptions {
    /// Also close and reopen the drawing and hold and release application events: the steps
    /// where the docker may be left with rows of a drawing that has gone.
    bool closeAndHold = true;
    /// A command may fail without that being a fault (a cut-down run, whose lines no longer all
    /// fit the drawing).
    bool commandsMayFail = false;
};

/// Whether a run may close and reopen and hold events: the options' default, unless the
/// environment sets DOCKER_MODEL_CLOSE_AND_HOLD to 1 (on) or 0 (off).
bool CloseAndHoldFromEnvironment();

/// Something the model holds to that did not hold after a step.
class ModelViolation : public std::runtime_error {
public:
    /// kind: a short name of the invariant ("undo steps", "rows", ...); line: the step's line;
    /// detail: what did not hold.
    ModelViolation(std::string kind, std::size_t step, std::string line, std::string detail)
        : std::runtime_error("step " + std::to_string(step) + " (" + line + "): " + kind + ": " +
                             detail),
          kind_(std::move(kind)), line_(std::move(line)), detail_(std::move(detail)) {}
    const std::string& Kind() const { return kind_; }
    const std::string& Line() const { return line_; }
    const std::string& Detail() const { return detail_; }

private:
    std::string kind_, line_, detail_;
};

/// A model of the docker's effects section and the drawing's undo history, driven through the
/// session engine (the module loaded with dlopen) one session line at a time. After every step
/// it checks that
/// - a step that changed a drawing added exactly one undo step to it, one that did not none;
/// - an undo or redo gives back exactly the drawing as it was at that point of its history;
/// - an edit the model can foresee changed what it should (an effect added, hidden, deleted,
///   moved; a link's text or bookmark set) and a step that edits nothing changed nothing;
/// - the effects rows are the first selected object's effects: count, order, captions,
///   visibility and settings buttons;
/// - the rows shown selected are those the clicks chose (Ctrl adds or takes away one, Shift the
///   range from the first chosen), kept by effect through every rebuild, and delete is enabled
///   exactly while some are.
/// The lines run so far replay as an opdock session on the drawing (Reproducer).
class ModelRun {
public:
    /// The name the drawing goes by in the session.
    static constexpr const char* kDrawingName = "drawing.json";

    ModelRun(opdock::Host& host, ModelOptions options);
    ModelRun(const ModelRun&) = delete;
    ModelRun& operator=(const ModelRun&) = delete;
    /// Releases the events the run still holds.
    ~ModelRun();

    /// Opens the drawing as the run's first step.
    void Start(const nlohmann::json& drawing);
    /// Runs one session line and checks the model after it; ModelViolation when it fails.
    void Step(const std::string& line);
    /// Runs what no session line does (the checker's own tests), checking after it as for a line.
    void Step(const std::string& what, const std::function<void()>& action);
    /// Releases every held event, then undoes every step of each open drawing and redoes them
    /// all (closing each but the first after it when several are open), checking each step.
    void Finish();

    // What the choice of the next step reads.
    const ModelOptions& Options() const { return options_; }
    const nlohmann::json& Drawing() const { return drawing_; }
    velor::Document* Active() const;
    /// The rows as the list draws them after the last step.
    const std::vector<opdock::EffectRowView>& Rows() const { return rows_; }
    /// The ids of every object of the active drawing, members of groups too.
    std::vector<std::string> ObjectIds() const;
    /// The commands that add an effect.
    const std::vector<std::string>& EffectCommands() const { return effectCommands_; }
    const std::set<std::string>& Held() const { return held_; }
    std::size_t OpenDrawings() const { return documents_.size(); }
    bool CanUndo() const;
    bool CanRedo() const;

    /// Every line run so far, the first opening the drawing.
    const std::vector<std::string>& Lines() const { return lines_; }
    /// The lines as a session file for opdock, beside the drawing saved as kDrawingName.
    std::string Session() const;
    /// The lines of Session() whose commands failed (such as an undo with nothing to undo).
    const std::vector<std::size_t>& FailedLines() const { return failedLines_; }

private:
    /// One open drawing: its content at each point of its undo history, and where it is.
    struct DocumentModel {
        velor::Document* document;
        std::vector<std::string> states;
        std::size_t position = 0;
    };
    /// What a step should do, foreseen before it runs.
    struct Expectation {
        std::optional<bool> edits;        // whether it changes the followed drawing
        std::function<void()> check;      // what must hold after it
        bool mayFail = false;             // a failure is an answer, not a fault
        const char* undoOrRedo = nullptr; // "undo" or "redo"
        /// The rows selected after it, by category, in the order they were selected; none: those
        /// selected before that are still listed.
        std::optional<std::vector<std::wstring>> chosen;
        bool chosenUnknown = false; // what it selects depends on an order the model lost
    };

    void Run(const std::vector<std::string>& words, const std::string& line,
             const std::function<void()>& action);
    Expectation Foresee(const std::vector<std::string>& words);
    Expectation ForeseeAddEffect(std::int32_t type);
    Expectation ForeseeDelete(bool onlyWhenEnabled);
    Expectation ForeseeVisibility(std::size_t row);
    Expectation ForeseeDrop(const std::vector<std::size_t>& rows, std::size_t target, bool above);
    Expectation ForeseeLinkText(const std::wstring& value, bool anchor);
    Expectation ForeseeClick(std::size_t row, bool ctrl, bool shift);
    void CheckDocuments(const Expectation& expected, bool failed, velor::Document* active);
    void ReadRows();
    void CheckRows();
    void CheckChosen(const Expectation& expected);
    [[noreturn]] void Fail(const std::string& kind, const std::string& what) const;

    /// The object the effects section follows: the active drawing's first selected one.
    velor::Node* FirstSelected() const;
    Styles::Style* FollowedStack() const;

    opdock::Host& host_;
    ModelOptions options_;
    std::ostringstream out_, err_;
    opdock::Session session_;
    nlohmann::json drawing_;
    std::string drawingText_;
    std::vector<DocumentModel> documents_;
    std::vector<std::string> lines_;
    std::vector<std::size_t> failedLines_;
    std::set<std::string> held_;
    std::vector<std::string> effectCommands_;
    std::vector<opdock::EffectRowView> rows_;
    // Each row's effect, known once the rows have been checked against the stack (nothing is
    // held then).
    std::vector<ListedEffect> rowEffects_;
    bool rowsChecked_ = false;
    bool deleteEnabled_ = false;
    // The rows chosen, by effect, in the order they were chosen. While events are held the model
    // loses them: it takes the rows shown chosen once nothing is held, without their order until
    // a plain click or a drag gives it again.
    std::vector<std::wstring> chosen_;
    bool chosenKnown_ = true;
    bool ctrlHeld_ = false, shiftHeld_ = false; // `hold`
};

} // namespace dockermodel
