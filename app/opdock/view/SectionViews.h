#pragma once

// The docker as data: what the framework would draw from the module's layout and bound values,
// read once and rendered twice, as the text of `show` and as JSON for the page of `opdock serve`.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace opdock {

class Session;

/// A labelled value a panel or a section shows.
struct FieldView {
    std::string label;
    std::string value;
};

/// A panel or button reference with the title the host's resources give it.
struct PanelRef {
    std::string title;
    std::string reference;
};

struct PanelView {
    PanelRef ref;
    std::vector<FieldView> fields;
};

/// The button bar and the panel stack.
struct DockerView {
    bool open = false;
    bool shown = false; // the host shows the docker (`docker open`)
    std::vector<PanelRef> buttons;
    std::vector<PanelView> panels;
    bool hasPanels = false; // the panel stack's container exists
    std::string collapseMode;
    std::optional<PanelRef> scrolledTo;
};

/// The summary of the selection.
struct SummaryView {
    enum class State { NotOpen, NoDocument, Shown };
    State state = State::NotOpen;
    std::vector<FieldView> facts;
    bool canLock = false;
    bool canUnlock = false;
};

/// The facts of the selected bitmap.
struct BitmapView {
    enum class State { NotOpen, NoBitmap, Shown };
    State state = State::NotOpen;
    std::vector<FieldView> facts;
    std::string sourceLink;
};

/// A row of the behaviour list.
struct BehaviourView {
    std::string text;
    std::string icon;     // the key in the behaviour image list
    std::string iconText; // what the icon pictures ("tick + link")
    bool current = false;
    std::string value; // the row's XML, as `set ... CurrentBehaviour` takes it
};

/// The web link and bookmark of the selected object.
struct InternetView {
    bool open = false;
    std::string behaviour;
    std::vector<BehaviourView> behaviours;
    std::vector<PanelRef> panels;
    std::string altText;
    std::string altTextCue;
    std::string bookmarkName;
    std::string bookmarkNameEmpty;
    bool internetObject = false;
    bool bookmarkNameEditable = false;
};

/// An effects row as the list control draws it from its item.
struct EffectRowView {
    std::uint64_t index = 0;
    std::string caption;
    bool selected = false;
    bool visible = true;
    bool settings = false; // the row has a settings button
    std::string category;  // its effect's key in the stack ("Invert2"); for the page only
};

/// A command that adds an effect.
struct EffectCommandView {
    std::string name;
    std::string caption;
};

/// The effects stack of the first selected object.
struct EffectsView {
    bool open = false;
    std::vector<EffectRowView> rows;
    bool deleteEnabled = false;
    std::vector<EffectCommandView> commands; // filled only for the page
    std::string addBlocked; // why no effect can be added to the selection; for the page only
};

DockerView ReadDocker(Session& session);
SummaryView ReadSummary(Session& session);
BitmapView ReadBitmap(Session& session);
InternetView ReadInternet(Session& session);
/// With commands, also the effect commands the data source offers.
EffectsView ReadEffects(Session& session, bool withCommands = false);
/// The rows alone, as the list control draws them.
std::vector<EffectRowView> ReadEffectRows(Session& session);

void Print(const DockerView& view, std::ostream& out);
void Print(const SummaryView& view, std::ostream& out);
void Print(const BitmapView& view, std::ostream& out);
void Print(const InternetView& view, std::ostream& out);
void Print(const EffectsView& view, std::ostream& out);

void to_json(nlohmann::json& json, const FieldView& view);
void to_json(nlohmann::json& json, const PanelRef& view);
void to_json(nlohmann::json& json, const PanelView& view);
void to_json(nlohmann::json& json, const DockerView& view);
void to_json(nlohmann::json& json, const SummaryView& view);
void to_json(nlohmann::json& json, const BitmapView& view);
void to_json(nlohmann::json& json, const BehaviourView& view);
void to_json(nlohmann::json& json, const InternetView& view);
void to_json(nlohmann::json& json, const EffectRowView& view);
void to_json(nlohmann::json& json, const EffectCommandView& view);
void to_json(nlohmann::json& json, const EffectsView& view);

} // namespace opdock
