/*
 * Drives a docker session step by step and compares the open drawings, the effect rows and the
 * chosen rows with a model kept beside it. Run takes a prediction from Foresee, executes the step,
 * updates the model's drawings and held events, then checks histories, the step's own result and
 * the rows. The rows checked after one step are the basis of the next prediction, so row checks
 * and row-based predictions pause while events are held. A mismatch ends in Fail, which throws.
 * Finish undoes and redoes the histories still open.
 */
#include "dockermodel/ModelRun.h"

#include "app/opdock/session/SessionLine.h"
#include "dockermodel/DropOrder.h"
#include "host/binding/DataSourceImpl.h"
#include "host/effects/EffectTreeKey.h"
#include "host/framework/DataContext.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/framework/KeyContext.h"
#include "host/styles/StyleCategories.h"
#include "host/utils/Delegate.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Document.h"
#include "platform/document/Node.h"
#include "platform/effects/AddEffect.h"
#include "platform/effects/EffectCatalog.h"
#include "platform/input/KeyState.h"
#include "platform/utils/Text.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace dockermodel {
namespace {

constexpr const wchar_t* kEffects = L"EffectsPropertiesDS";
const Styles::PropertyKey& StackKey() {
    static const Styles::PropertyKey key(L"StackedBitmapEffects");
    return key;
}

/// Where two texts part: the first line that differs, with a few lines around it.
std::string Diff(const std::string& expected, const std::string& actual) {
    const auto a = opdock::SplitPrintedLines(expected);
    const auto b = opdock::SplitPrintedLines(actual);
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    std::string out = "\n  first difference at line " + std::to_string(at + 1) + ":";
    // With the first difference at index 10, the lines at 7 to 13 of each text are printed. Near
    // the top the excerpt starts at 0, and a text that ends early simply gives fewer lines.
    const std::size_t from = at >= 3 ? at - 3 : 0;
    for (const auto& [name, lines] : {std::pair{"expected", &a}, std::pair{"actual", &b}}) {
        out += std::string("\n  ") + name + ":";
        for (std::size_t i = from; i < std::min(lines->size(), at + 4); ++i)
            out += "\n    " + (*lines)[i];
    }
    return out;
}

std::string Describe(const std::vector<ListedEffect>& effects) {
    std::string out;
    for (const ListedEffect& e : effects)
        out += "\n    " + velor::ToUtf8(e.category) + " \"" + e.caption +
               "\" z=" + std::to_string(e.zIndex) + (e.upperClass ? " (upper class)" : "") +
               (e.visible ? "" : " hidden") + (e.settings ? "" : " no settings");
    return out.empty() ? " (none)" : out;
}

std::string Describe(const std::vector<opdock::EffectRowView>& rows) {
    std::string out;
    for (const opdock::EffectRowView& row : rows)
        out += "\n    " + std::to_string(row.index) + " \"" + row.caption + "\"" +
               (row.selected ? " selected" : "") + (row.visible ? "" : " hidden") +
               (row.settings ? "" : " no settings");
    return out.empty() ? " (none)" : out;
}

const ListedEffect* Find(const std::vector<ListedEffect>& effects, const std::wstring& category) {
    for (const ListedEffect& e : effects)
        if (e.category == category)
            return &e;
    return nullptr;
}

// Null passes through each stage: no node, no style and no stack all give null, which
// ListedEffects reads as an empty list.
Styles::Style* StackOf(velor::Node* node) {
    Styles::Style* style = node ? node->GetStyle(false) : nullptr;
    return style ? style->GetSubstyle(StackKey(), false) : nullptr;
}

/// The objects adding an effect to the selection changes: the unlocked ones, groups resolved to
/// their members, that take effects.
std::vector<velor::Node*> TakersOfEffects(velor::Document& document) {
    std::vector<velor::Node*> takers;
    std::function<void(velor::Node&)> collect = [&](velor::Node& node) {
        // The lock is tested before the descent, so a locked group leaves out its members as well.
        // The search keeps an object reached twice, by itself and through its group, from being
        // counted twice.
        if (node.IsLocked() || std::find(takers.begin(), takers.end(), &node) != takers.end())
            return;
        if (node.IsGroup()) {
            for (velor::Node* member : node.Members())
                collect(*member);
            return;
        }
        if (IsStyleCategoryApplicable(&document, &node, StackKey(), false))
            takers.push_back(&node);
    };
    for (WNodeHandle* handle : document.Selection().GetObjects())
        collect(velor::Node::Of(handle));
    return takers;
}

// Asks the list itself which row an effect has, through its delegate and a tree key holding a new
// style of that category. Every failure gives the largest 64-bit value, so a caller's single range
// test against the row count catches it too.
std::uint64_t KeyToIndex(const IDataSource& effects, const std::wstring& category) {
    const VlrUtils::Any delegate = velor::binding::ReadProperty(effects, L"KeyToIndex");
    if (!delegate.Is<VlrUtils::Delegate>())
        return ~std::uint64_t{0};
    NDEModel::EffectTreeKey key;
    key.style = std::make_unique<Styles::Style>(Styles::PropertyKey(category));
    const VlrUtils::Any row = delegate.Get<VlrUtils::Delegate>()(key);
    return row.Is<std::uint64_t>() ? row.Get<std::uint64_t>() : ~std::uint64_t{0};
}

// Takes a word only if the whole of it is a number below the row count: with 3 rows, "2" gives 2,
// while "3", "2x" and an empty word give nothing.
std::optional<std::size_t> RowNumber(const std::string& word, std::size_t rows) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || value >= rows)
        return std::nullopt;
    return static_cast<std::size_t>(value);
}

} // namespace

// Only the exact values 1 and 0 override; an unset variable or any other text leaves the default
// of ModelOptions.
bool CloseAndHoldFromEnvironment() {
    const char* value = std::getenv("DOCKER_MODEL_CLOSE_AND_HOLD");
    if (value && std::string(value) == "1")
        return true;
    if (value && std::string(value) == "0")
        return false;
    return ModelOptions{}.closeAndHold;
}

ModelRun::ModelRun(opdock::Host& host, ModelOptions options)
    : host_(host), options_(options), session_(host, out_, err_) {
    // Collects the commands named "On" followed by an effect name the catalog knows. Without the
    // data source, or with one of another implementation, the list stays empty.
    IDataSource* effects = host_.Docker().GetDataSource(kEffects);
    if (const auto* impl = effects ? dynamic_cast<const DataSourceImpl*>(effects) : nullptr)
        for (const std::wstring& name : impl->CommandNames())
            if (name.starts_with(L"On") && velor::fx::FindEffect(std::wstring_view(name).substr(2)))
                effectCommands_.push_back(velor::ToUtf8(name));
}

// The broadcaster is shared beyond this run, and a run that ends in a violation never reaches the
// releases in Finish, so events still held are let go here.
ModelRun::~ModelRun() {
    for (const std::string& name : held_)
        IAppEventBroadcaster::GetInstance().Release(velor::FromUtf8(name));
}

velor::Document* ModelRun::Active() const {
    return host_.Editor().ActiveDocument();
}

// The position is the index of the drawing's present state among its recorded ones, and state 0 is
// the drawing as opened. With three states and position 1, there is one step to undo and one to
// redo. The last document stands for the active one, which Run checks after each step.
bool ModelRun::CanUndo() const {
    return !documents_.empty() && documents_.back().position > 0;
}

bool ModelRun::CanRedo() const {
    return !documents_.empty() && documents_.back().position + 1 < documents_.back().states.size();
}

std::vector<std::string> ModelRun::ObjectIds() const {
    std::vector<std::string> ids;
    const velor::Document* document = Active();
    if (!document)
        return ids;
    // A group's id comes before those of its members, to any depth. The function is held in a
    // std::function because a lambda cannot call itself by name.
    std::function<void(const velor::Node&)> add = [&](const velor::Node& node) {
        ids.push_back(node.Id());
        for (const velor::Node* member : node.Members())
            add(*member);
    };
    for (const velor::Node* node : document->TopLevel())
        add(*node);
    return ids;
}

std::string ModelRun::Session() const {
    std::string text =
        "# A run of the docker's model; open beside the drawing it was made on, saved "
        "as " +
        std::string(kDrawingName) + ".\n";
    for (const std::string& line : lines_)
        text += line + "\n";
    return text;
}

// Needs at least one recorded line, since it quotes the last one. Both Step and Run therefore
// record the line before anything that can fail.
void ModelRun::Fail(const std::string& kind, const std::string& what) const {
    throw ModelViolation(kind, lines_.size(), lines_.back(), what);
}

velor::Node* ModelRun::FirstSelected() const {
    velor::Document* document = Active();
    if (!document)
        return nullptr;
    const auto objects = document->Selection().GetObjects();
    return objects.empty() ? nullptr : &velor::Node::Of(objects.front());
}

// The list is compared with the stack of the first selected object alone, however many are
// selected.
Styles::Style* ModelRun::FollowedStack() const {
    return StackOf(FirstSelected());
}

void ModelRun::Start(const nlohmann::json& drawing) {
    // A run starts as opdock does, with no keys down (an earlier run may have held some).
    velor::input::SetKeyDown(IKeyContext::Control, false);
    velor::input::SetKeyDown(IKeyContext::Shift, false);
    drawing_ = drawing;
    // The text must be ready before the step below, because Run opens the drawing from it and not
    // from the JSON value.
    drawingText_ = drawing.dump();
    Step(std::string("open ") + kDrawingName);
}

void ModelRun::Step(const std::string& line) {
    std::vector<std::string> words;
    try {
        words = opdock::SplitSessionLine(line);
    } catch (const std::exception& error) {
        // Run is not reached for a line that cannot be split, so the line is recorded here for
        // Fail to quote. A line without words is neither recorded nor run.
        lines_.push_back(line);
        Fail("command failed", error.what());
    }
    if (words.empty())
        return;
    Run(words, line, nullptr);
}

// An action has no words, so nothing about it is predicted and only the general checks apply. It
// must not open or close a drawing or hold events itself: the model follows those by command word
// and would fall out of step.
void ModelRun::Step(const std::string& what, const std::function<void()>& action) {
    Run({}, "# " + what, action);
}

void ModelRun::Run(const std::vector<std::string>& words, const std::string& line,
                   const std::function<void()>& action) {
    lines_.push_back(line);
    // Must come before the step is executed, as predictions are worked out from the rows, stacks
    // and selection as they are now.
    const Expectation expected = action ? Expectation{} : Foresee(words);
    velor::Document* const activeBefore = Active();
    const std::string command = words.empty() ? "" : words[0];
    const bool heldBefore = !held_.empty();
    // While events are held the rows may be a closed drawing's: the list may refuse a gesture.
    const bool mayFail = expected.mayFail || options_.commandsMayFail || !held_.empty();
    bool failed = false;
    // Emptied so that the streams hold the output of this step alone.
    out_.str("");
    err_.str("");
    try {
        if (action)
            action();
        else if (command == "open" && words.size() == 2 && words[1] == kDrawingName)
            session_.OpenEmbeddedDrawing(drawingText_.c_str(), kDrawingName, ".");
        else
            session_.Execute(words);
    } catch (const std::exception& error) {
        failed = true;
        if (!mayFail)
            Fail("command failed", error.what());
        // Session() starts with a line of its own.
        failedLines_.push_back(lines_.size() + 1);
    }
    // The model follows a command only once it has succeeded; a failed one must leave the set of
    // drawings and held events as it was. A newly opened drawing starts its history with its
    // present content as state 0.
    if (!failed && command == "open") {
        documents_.push_back({Active(), {Active()->ContentSnapshot()}, 0});
    } else if (!failed && command == "close") {
        // Found by the document active before the step, since another may be active by now. It has
        // to go before CheckDocuments, which reads every document still in the list.
        std::erase_if(documents_,
                      [&](const DocumentModel& d) { return d.document == activeBefore; });
    } else if (!failed && command == "hold-event") {
        held_.insert(words[1]);
    } else if (!failed && command == "release-event") {
        held_.erase(words[1]);
    } else if (!failed && command == "hold") {
        // The word is searched for both names, so "ctrl+shift" sets both flags and a word with
        // neither clears both.
        ctrlHeld_ = words[1].find("ctrl") != std::string::npos;
        shiftHeld_ = words[1].find("shift") != std::string::npos;
    }
    // The documents are kept in the order they were opened, so after a close the one opened before
    // it is expected to be active again.
    if (Active() != (documents_.empty() ? nullptr : documents_.back().document))
        Fail("active drawing", "the active drawing is not the one opened last of those open");
    CheckDocuments(expected, failed, activeBefore);
    ReadRows();
    if (expected.check && !failed)
        expected.check();
    // Stays false until CheckRows has run to its end, which keeps Foresee from predicting by rows
    // that were only read.
    rowsChecked_ = false;
    if (held_.empty()) {
        CheckRows();
        // Rows chosen while events were held are not the model's to know: it takes them from
        // the list once the list follows the drawing again.
        Expectation afterHold = expected;
        afterHold.chosenUnknown = afterHold.chosenUnknown || heldBefore;
        CheckChosen(afterHold);
    } else {
        chosenKnown_ = false;
    }
}

// Runs after CheckRows, which fills the effects by row that the shown rows are translated with. It
// settles what should be chosen, compares it with the list and stores it for the next step.
void ModelRun::CheckChosen(const Expectation& expected) {
    std::vector<std::wstring> shown;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].selected)
            shown.push_back(rowEffects_[row].category);
    // Deleting has to be enabled exactly when at least one row is selected.
    if (deleteEnabled_ != !shown.empty())
        Fail("row selection", std::string("delete is ") +
                                  (deleteEnabled_ ? "enabled" : "disabled") +
                                  " while the list shows " + (shown.empty() ? "no row" : "rows") +
                                  " selected" + Describe(rows_));
    std::vector<std::wstring> want;
    if (expected.chosen) {
        want = *expected.chosen;
    } else {
        // Kept by effect through the rebuild: those still listed stay chosen.
        for (const std::wstring& category : chosen_)
            if (std::any_of(rowEffects_.begin(), rowEffects_.end(),
                            [&](const ListedEffect& e) { return e.category == category; }))
                want.push_back(category);
    }
    // What the list shows is taken over without comparison. It comes in row order, not in the
    // order of choosing, so the first entry may not be where a shift range starts; clearing the
    // flag stops ForeseeClick from predicting one.
    if (expected.chosenUnknown) {
        chosen_ = shown;
        chosenKnown_ = false;
        return;
    }
    auto sorted = [](std::vector<std::wstring> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Compared without regard to order, because the rows show which effects are chosen but not in
    // what sequence.
    if (sorted(want) != sorted(shown)) {
        std::string names;
        for (const std::wstring& category : want)
            names += " " + velor::ToUtf8(category);
        Fail("row selection", "the rows selected should be those of" +
                                  (names.empty() ? std::string(" none") : names) + Describe(rows_));
    }
    // Keeps the predicted order, which matters to a later shift click. When the choice was merely
    // carried over, whether its order is known stays as it was.
    chosen_ = want;
    if (expected.chosen)
        chosenKnown_ = true;
}

// Holds every open drawing, not just the active one, to one of three cases: an undo or redo moves
// one recorded state, unchanged content leaves the history alone, and changed content adds exactly
// one step. A command that failed is held to the same rules.
void ModelRun::CheckDocuments(const Expectation& expected, bool failed,
                              velor::Document* activeBefore) {
    bool followedChanged = false;
    for (DocumentModel& d : documents_) {
        const std::string now = d.document->ContentSnapshot();
        const velor::UndoStack& history = d.document->History();
        const std::size_t steps = history.Size();
        const std::string was =
            "from " + std::to_string(d.position) + " to " + std::to_string(steps) + " steps";
        if (expected.undoOrRedo && d.document == activeBefore) {
            const bool undo = std::string(expected.undoOrRedo) == "undo";
            // With three states, position 2 leaves nothing to redo (2 + 1 is 3) and position 0
            // nothing to undo. The command has to fail in exactly those cases.
            const bool nothingLeft = undo ? d.position == 0 : d.position + 1 == d.states.size();
            if (nothingLeft != failed)
                Fail("undo steps", nothingLeft ? std::string("answered with nothing left to ") +
                                                     expected.undoOrRedo
                                               : "failed with steps left");
            if (!nothingLeft)
                d.position = undo ? d.position - 1 : d.position + 1;
            // The size of the history counts the steps that can be undone, so it must equal the
            // position once that has moved.
            if (steps != d.position)
                Fail("undo steps", "the undo history went " + was);
            if (now != d.states[d.position])
                Fail("undo state", std::string(expected.undoOrRedo) +
                                       " did not give back the drawing as it was at step " +
                                       std::to_string(d.position) + " of its history" +
                                       Diff(d.states[d.position], now));
            if (history.CanRedo() != (d.position + 1 < d.states.size()))
                Fail("undo steps", "the steps left to redo are not those undone");
            continue;
        }
        if (now == d.states[d.position]) {
            if (steps != d.position)
                Fail("undo steps", "the drawing did not change, but its undo history went " + was);
            // Steps undone earlier must still be there to redo, since nothing has replaced them.
            if (history.CanRedo() != (d.position + 1 < d.states.size()))
                Fail("undo steps", "a step that changed nothing changed what can be redone");
            continue;
        }
        if (steps != d.position + 1)
            Fail("undo steps", "the drawing changed, but its undo history went " + was +
                                   Diff(d.states[d.position], now));
        if (history.CanRedo())
            Fail("undo steps", "an edit left steps to redo");
        // An edit drops the states that had been undone. With five states and position 2, states 0
        // to 2 stay, the new content becomes state 3 and the position 3.
        d.states.resize(d.position + 1);
        d.states.push_back(now);
        ++d.position;
        followedChanged = followedChanged || d.document == activeBefore;
    }
    // A step without a prediction about editing is not judged here. The prediction concerns the
    // drawing active before the step; changes to others do not count.
    if (expected.edits && !failed && *expected.edits != followedChanged)
        Fail("edit", followedChanged ? "the drawing changed, though the step edits nothing"
                                     : "the step should have changed the drawing");
}

// Reads the rows even while events are held, though they are checked only afterwards. A missing
// data source or a value that is not an int counts as delete being disabled.
void ModelRun::ReadRows() {
    rows_ = opdock::ReadEffectRows(session_);
    IDataSource* effects = host_.Docker().GetDataSource(kEffects);
    const VlrUtils::Any enabled =
        effects ? velor::binding::ReadProperty(*effects, L"IsDeleteEffectEnabled")
                : VlrUtils::Any();
    deleteEnabled_ = enabled.Is<int>() && enabled.Get<int>() != 0;
}

// Matches effects to rows in both directions, then checks the order, and last stores the effect
// behind each row for the next prediction.
void ModelRun::CheckRows() {
    const std::vector<ListedEffect> expected = ListedEffects(FollowedStack());
    const std::string both =
        "\n  the stack lists:" + Describe(expected) + "\n  the rows are:" + Describe(rows_);
    if (rows_.size() != expected.size())
        Fail("rows", "the list shows " + std::to_string(rows_.size()) + " rows for " +
                         std::to_string(expected.size()) + " effects" + both);
    const IDataSource* effects = host_.Docker().GetDataSource(kEffects);
    std::vector<const ListedEffect*> byRow(rows_.size(), nullptr);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].index != i)
            Fail("rows", "shown row " + std::to_string(i) + " is row " +
                             std::to_string(rows_[i].index) + both);
    // Effects of equal rank may stand in any order, so an effect's row is asked for by key instead
    // of taken from its place in the expected list.
    for (const ListedEffect& e : expected) {
        const std::uint64_t row = effects ? KeyToIndex(*effects, e.category) : ~std::uint64_t{0};
        // A row already taken means two effects share it. As the counts are equal, passing this
        // for each effect also proves that every row has one, so the pointers used below are all
        // set.
        if (row >= rows_.size() || byRow[row])
            Fail("rows",
                 "the effect " + velor::ToUtf8(e.category) + " has no row of its own" + both);
        byRow[row] = &e;
        const opdock::EffectRowView& shown = rows_[row];
        if (shown.caption != e.caption || shown.visible != e.visible ||
            shown.settings != e.settings)
            Fail("rows", "row " + std::to_string(row) + " does not show the effect " +
                             velor::ToUtf8(e.category) + both);
    }
    // Only a row that ranks strictly above its upper neighbour is wrong; equal ranks pass either
    // way round.
    for (std::size_t row = 1; row < byRow.size(); ++row)
        if (byRow[row]->Above(*byRow[row - 1]))
            Fail("rows", "row " + std::to_string(row) + " belongs above row " +
                             std::to_string(row - 1) + both);
    // Copied by value, because the pointers lead into a list that ends with this call.
    rowEffects_.clear();
    for (const ListedEffect* e : byRow)
        rowEffects_.push_back(*e);
    rowsChecked_ = true;
}

// Expects at least one word. Cases that hold whether or not events are held come first, and those
// that depend on the rows follow. A command not recognised, or a row number out of range, mostly
// gets an empty expectation, which leaves only the general checks.
ModelRun::Expectation ModelRun::Foresee(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    Expectation none;
    Expectation quietStep;
    quietStep.edits = false;
    if (command == "undo" || command == "redo") {
        none.undoOrRedo = command == "undo" ? "undo" : "redo";
        // Failing is allowed here because CheckDocuments decides whether the failure was right,
        // from the states left.
        none.mayFail = true;
        return none;
    }
    // Steps that never edit, whatever is held.
    static const std::set<std::string> quiet = {"select", "tool",       "event",        "show",
                                                "get",    "rows",       "call",         "hold",
                                                "docker", "hold-event", "release-event"};
    if (quiet.contains(command))
        return quietStep;
    // A drawing opened keeps the rows chosen in the list before by effect, and what the list
    // showed before this run is not the model's to know: it takes what the list shows.
    if (command == "open") {
        none.chosenUnknown = true;
        return none;
    }
    const bool clickOnCaption =
        command == "click" &&
        (words.size() == 2 || words[2] == "ctrl" || words[2] == "shift" || words[2] == "caption");
    if (clickOnCaption) {
        const auto row = RowNumber(words[1], rowEffects_.size());
        // Without rows to go by, the choice cannot be predicted, but a click on a caption still
        // must not edit.
        if (!held_.empty() || !rowsChecked_ || !row)
            return quietStep;
        const auto said = [&](const char* key) {
            return std::find(words.begin() + 2, words.end(), key) != words.end();
        };
        // A key counts as down if it is named in the click or was set by an earlier hold command.
        return ForeseeClick(*row, ctrlHeld_ || said("ctrl"), shiftHeld_ || said("shift"));
    }
    // What follows reads the rows and the data sources as the docker last showed them: only
    // while nothing is held are they the drawing's.
    if (!held_.empty() || !rowsChecked_)
        return none;
    const std::size_t count = rowEffects_.size();
    if (command == "click" && words.size() == 3) {
        const auto row = RowNumber(words[1], count);
        if (!row)
            return none;
        if (words[2] == "visibility")
            return ForeseeVisibility(*row);
        if (words[2] == "settings")
            return ForeseeAddEffect(rowEffects_[*row].type);
    }
    if (command == "dblclick" && words.size() == 2) {
        if (const auto row = RowNumber(words[1], count))
            return ForeseeAddEffect(rowEffects_[*row].type);
    }
    if (command == "drag") {
        // In "drag 0 2 to 4 above" the rows are 0 and 2, the target is 4 and the last word gives
        // the side; one more word names a format. A repeated row or an incomplete line is left
        // unpredicted.
        std::vector<std::size_t> rows;
        std::size_t i = 1;
        for (; i < words.size() && words[i] != "to"; ++i) {
            const auto row = RowNumber(words[i], count);
            if (!row || std::find(rows.begin(), rows.end(), *row) != rows.end())
                return none;
            rows.push_back(*row);
        }
        if (rows.empty() || i + 2 >= words.size())
            return none;
        const auto target = RowNumber(words[i + 1], count);
        if (!target)
            return none;
        // Another format on offer: the list refuses the drop, the clicks before it chose the rows.
        if (i + 3 < words.size()) {
            quietStep.chosen.emplace();
            for (std::size_t row : rows)
                quietStep.chosen->push_back(rowEffects_[row].category);
            return quietStep;
        }
        return ForeseeDrop(rows, *target, words[i + 2] == "above");
    }
    // The Delete key is expected to work only while deleting is enabled, whereas the command run
    // by name further down deletes the selected rows without that condition. Other keys edit
    // nothing.
    if (command == "key" && words.size() == 2)
        return words[1] == "Delete" ? ForeseeDelete(true) : quietStep;
    if (command == "run" && words.size() == 3 && words[1] == "EffectsPropertiesDS") {
        if (words[2] == "OnDeleteEffect")
            return ForeseeDelete(false);
        if (words[2].starts_with("On"))
            if (const auto* effect = velor::fx::FindEffect(velor::FromUtf8(words[2].substr(2))))
                return ForeseeAddEffect(effect->type);
    }
    if (command == "set" && words.size() == 4 && words[1] == "InternetPropertiesDS") {
        if (words[2] == "AltComments")
            return ForeseeLinkText(velor::FromUtf8(words[3]), false);
        if (words[2] == "AnchorName")
            return ForeseeLinkText(velor::FromUtf8(words[3]), true);
    }
    return none;
}

ModelRun::Expectation ModelRun::ForeseeClick(std::size_t row, bool ctrl, bool shift) {
    Expectation e;
    e.edits = false;
    const std::wstring& clicked = rowEffects_[row].category;
    std::vector<std::wstring> chosen = chosen_;
    // Ctrl toggles the one row and takes precedence over shift. A row added goes to the end, so
    // the first chosen one remains the start of a later range.
    if (ctrl) {
        const auto found = std::find(chosen.begin(), chosen.end(), clicked);
        if (found != chosen.end())
            chosen.erase(found);
        else
            chosen.push_back(clicked);
    } else if (shift && !chosen.empty()) {
        // The range from the first chosen row to the clicked one, top first.
        if (!chosenKnown_) {
            e.chosenUnknown = true;
            return e;
        }
        // The search needs no bound: CheckChosen leaves only listed effects in the choice, and a
        // known order means the first is the anchor.
        std::size_t anchor = 0;
        while (rowEffects_[anchor].category != chosen.front())
            ++anchor;
        chosen.clear();
        // The range is stored top first, whichever way it was made. A range from row 3 up to row 1
        // becomes 1, 2, 3, so the next shift click counts from row 1.
        for (std::size_t i = std::min(anchor, row); i <= std::max(anchor, row); ++i)
            chosen.push_back(rowEffects_[i].category);
    } else {
        chosen.assign(1, clicked);
    }
    e.chosen = chosen;
    return e;
}

// Notes the objects that take effects and what their stacks list now, so that the check can tell
// the new effect from the old ones. No active drawing, or a type the catalog does not know, means
// no edit.
ModelRun::Expectation ModelRun::ForeseeAddEffect(std::int32_t type) {
    Expectation e;
    velor::Document* document = Active();
    const velor::fx::EffectInfo* effect =
        velor::fx::FindEffect(static_cast<VlrFX::EffectType>(type));
    if (!document || !effect) {
        e.edits = false;
        return e;
    }
    const std::vector<velor::Node*> takers = TakersOfEffects(*document);
    std::vector<Styles::Style*> stacks;
    std::vector<std::vector<ListedEffect>> before;
    for (velor::Node* node : takers) {
        stacks.push_back(StackOf(node));
        before.push_back(ListedEffects(stacks.back()));
    }
    e.edits = !takers.empty();
    // One key and one z-index are worked out over all the stacks together, so every object is
    // expected to gain the effect under the same key and at the same height. An object without a
    // stack adds a null entry.
    const std::wstring key = velor::fx::FreeEffectKey(stacks, effect->category);
    const std::int32_t z = velor::fx::NextZIndex(stacks);
    // Everything is captured by value because the check runs after this function has returned. The
    // stacks are looked up again there, as the step may have given an object its first one.
    e.check = [this, takers, before, key, z, type] {
        for (std::size_t i = 0; i < takers.size(); ++i) {
            Styles::Style* stack = StackOf(takers[i]);
            const std::vector<ListedEffect> after = ListedEffects(stack);
            const ListedEffect* added = Find(after, key);
            const std::string where = takers[i]->Id() + " should have gained " +
                                      velor::ToUtf8(key) + " (type " + std::to_string(type) +
                                      ", z " + std::to_string(z) + ")";
            // Exactly one more effect than before, which must be visible; the loop below then
            // makes sure the old ones kept their order and visibility.
            if (!added || added->type != type || added->zIndex != z || !added->visible ||
                after.size() != before[i].size() + 1)
                Fail("effect added", where + "; it lists" + Describe(after));
            for (const ListedEffect& old : before[i]) {
                const ListedEffect* now = Find(after, old.category);
                if (!now || now->zIndex != old.zIndex || now->visible != old.visible)
                    Fail("effect added", where + " and kept the rest; it lists" + Describe(after) +
                                             "\n  before:" + Describe(before[i]));
            }
        }
    };
    return e;
}

// Goes by the rows the list last showed as selected. If the command is expected to do nothing, the
// check still requires every effect to have stayed.
ModelRun::Expectation ModelRun::ForeseeDelete(bool onlyWhenEnabled) {
    Expectation e;
    std::vector<std::wstring> selected;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].selected)
            selected.push_back(rowEffects_[row].category);
    const bool deletes = !onlyWhenEnabled || deleteEnabled_;
    e.edits = deletes && !selected.empty();
    const std::vector<ListedEffect> before = ListedEffects(FollowedStack());
    e.check = [this, before, selected, deletes] {
        const std::vector<ListedEffect> after = ListedEffects(FollowedStack());
        std::vector<ListedEffect> kept;
        for (const ListedEffect& old : before)
            if (!deletes ||
                std::find(selected.begin(), selected.end(), old.category) == selected.end())
                kept.push_back(old);
        // The effects left keep their z-indices, with no closing of gaps: deleting the middle one
        // of 2, 1, 0 leaves 2 and 0.
        bool same = after.size() == kept.size();
        for (const ListedEffect& k : kept) {
            const ListedEffect* now = Find(after, k.category);
            same = same && now && now->zIndex == k.zIndex && now->visible == k.visible;
        }
        if (!same)
            Fail("effects deleted",
                 "the stack should list" + Describe(kept) + "\n  it lists" + Describe(after));
    };
    return e;
}

ModelRun::Expectation ModelRun::ForeseeVisibility(std::size_t row) {
    Expectation e;
    e.edits = true;
    const std::wstring clicked = rowEffects_[row].category;
    // The new state is the opposite of the clicked row's, and every row concerned is set to it,
    // not flipped. If the clicked row is visible and another chosen one hidden, both end up
    // hidden. The clicked row changes in either case, so the step is always an edit.
    const bool shown = !rowEffects_[row].visible;
    // A chosen row's toggle sets every chosen row; another row's sets it alone.
    std::vector<std::wstring> toggled = {clicked};
    if (std::find(chosen_.begin(), chosen_.end(), clicked) != chosen_.end())
        toggled = chosen_;
    const std::vector<ListedEffect> before = ListedEffects(FollowedStack());
    e.check = [this, before, toggled, shown] {
        const std::vector<ListedEffect> after = ListedEffects(FollowedStack());
        bool right = after.size() == before.size();
        for (const ListedEffect& old : before) {
            const ListedEffect* now = Find(after, old.category);
            const bool set =
                std::find(toggled.begin(), toggled.end(), old.category) != toggled.end();
            right = right && now && now->zIndex == old.zIndex &&
                    now->visible == (set ? shown : old.visible);
        }
        if (!right) {
            std::string names;
            for (const std::wstring& category : toggled)
                names += " " + velor::ToUtf8(category);
            Fail("visibility", std::string(shown ? "shown:" : "hidden:") + names +
                                   "; before:" + Describe(before) + "\n  after:" + Describe(after));
        }
    };
    return e;
}

ModelRun::Expectation ModelRun::ForeseeDrop(const std::vector<std::size_t>& rows,
                                            std::size_t target, bool above) {
    Expectation e;
    const std::size_t count = rowEffects_.size();
    const std::vector<std::size_t> order = OrderAfterDrop(count, rows, target, above);
    std::map<std::wstring, std::int32_t> renumbered;
    // The z-indices are dealt out anew from count - 1 at the top down to 0. Three rows in the new
    // order 1, 0, 2 give row 1 the value 2, row 0 the value 1 and row 2 the value 0.
    for (std::size_t i = 0; i < count; ++i)
        renumbered[rowEffects_[order[i]].category] = static_cast<std::int32_t>(count - 1 - i);
    Styles::Style* stack = FollowedStack();
    bool changes = false;
    // A drop that leaves the order alone can still edit: values 7, 5, 1 become 2, 1, 0. An effect
    // without a stored z-index counts as changed even if its new one is 0.
    for (const auto& [category, z] : renumbered)
        changes = changes || !stack || ZIndexOf(*stack, category) != z;
    e.edits = changes;
    // The dropped rows stay chosen, top first where they landed.
    e.chosen.emplace();
    for (std::size_t i : order)
        if (std::find(rows.begin(), rows.end(), i) != rows.end())
            e.chosen->push_back(rowEffects_[i].category);
    const std::vector<ListedEffect> before = ListedEffects(stack);
    e.check = [this, before, renumbered] {
        Styles::Style* stack = FollowedStack();
        const std::vector<ListedEffect> after = ListedEffects(stack);
        bool right = stack && after.size() == before.size();
        // Compares the stored value, not the listed one, which would show a missing z-index as 0
        // and hide that none was written.
        for (const ListedEffect& old : before) {
            const ListedEffect* now = Find(after, old.category);
            right = right && now && now->visible == old.visible &&
                    ZIndexOf(*stack, old.category) == renumbered.at(old.category);
        }
        if (!right) {
            std::string want;
            for (const auto& [category, z] : renumbered)
                want += "\n    " + velor::ToUtf8(category) + " z=" + std::to_string(z);
            Fail("drop",
                 "the z-indices should be" + want + "\n  the stack lists" + Describe(after));
        }
    };
    return e;
}

// Predicts an edit only if the typed text differs from what the field shows and from the value of
// at least one unlocked selected object.
ModelRun::Expectation ModelRun::ForeseeLinkText(const std::wstring& value, bool anchor) {
    Expectation e;
    velor::Document* document = Active();
    if (!document) {
        e.edits = false;
        return e;
    }
    // The field as the section shows it: the first selected object's value, or what was typed
    // into it last when that changed nothing.
    std::wstring shown;
    if (IDataSource* internet = host_.Docker().GetDataSource(L"InternetPropertiesDS")) {
        const VlrUtils::Any value =
            velor::binding::ReadProperty(*internet, anchor ? L"AnchorName" : L"AltComments");
        if (value.Is<std::wstring>())
            shown = value.Get<std::wstring>();
    }
    // An object without facts reads as empty text, so setting an empty value on it changes
    // nothing.
    const auto own = [anchor](const velor::Node& node) {
        const velor::NodeFacts* facts = node.FindFacts();
        return !facts ? std::wstring() : anchor ? facts->anchor : facts->link.altText;
    };
    std::vector<velor::Node*> edited;
    bool differs = false;
    // Takes the selected objects as they are: unlike adding an effect, this does not resolve
    // groups to their members.
    for (WNodeHandle* handle : document->Selection().GetObjects()) {
        velor::Node& node = velor::Node::Of(handle);
        if (node.IsLocked())
            continue;
        edited.push_back(&node);
        differs = differs || own(node) != value;
    }
    e.edits = value != shown && differs;
    // When no edit is expected there is nothing more to verify, since CheckDocuments already
    // reports any change of the drawing.
    if (*e.edits)
        e.check = [this, edited, own, value] {
            for (const velor::Node* node : edited)
                if (own(*node) != value)
                    Fail("link", node->Id() + " should read \"" + velor::ToUtf8(value) +
                                     "\", it reads \"" + velor::ToUtf8(own(*node)) + "\"");
        };
    return e;
}

// Lets the held events go, then takes each open drawing back to its first state and forward to its
// last, from the latest opened to the first.
void ModelRun::Finish() {
    // Loops over a copy, because each release step erases its name from the set.
    for (const std::string& name : std::set<std::string>(held_))
        Step("release-event " + name);
    while (!documents_.empty()) {
        // The loop is sure to end: an undo that fails with steps left, or does not move the
        // history, makes CheckDocuments fail.
        while (documents_.back().position > 0)
            Step("undo");
        // Compared once more after the last step, which also covers a drawing that had nothing to
        // undo.
        const DocumentModel& first = documents_.back();
        if (first.document->ContentSnapshot() != first.states.front())
            Fail("undo state", "undoing every step did not give back the drawing opened" +
                                   Diff(first.states.front(), first.document->ContentSnapshot()));
        while (documents_.back().position + 1 < documents_.back().states.size())
            Step("redo");
        const DocumentModel& last = documents_.back();
        if (last.document->ContentSnapshot() != last.states.back())
            Fail("undo state", "redoing every step did not give back the drawing's last state" +
                                   Diff(last.states.back(), last.document->ContentSnapshot()));
        // The drawing opened first stays open; closing any other makes the one before it active
        // for the next round.
        if (documents_.size() == 1)
            break;
        Step("close");
    }
}

} // namespace dockermodel
