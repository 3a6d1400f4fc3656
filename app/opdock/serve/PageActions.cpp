// The fixed set of actions the page may take: each is read strictly from its JSON and carried out
// as the session command a user would type, so the page can do nothing a session cannot.
#include "app/opdock/sections/EffectsSection.h"
#include "app/opdock/serve/DockerPage.h"
#include "app/opdock/session/Session.h"
#include "platform/document/Document.h"
#include "platform/document/Editor.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace opdock {
namespace {

using nlohmann::json;

/// The members an action takes; any other is refused.
void OnlyMembers(const json& action, std::initializer_list<std::string_view> allowed) {
    // Carry has already checked that 'action' holds a string, so reading it for the message cannot
    // fail on its type.
    for (const auto& [name, value] : action.items())
        if (name != "action" && std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            throw BadRequest("'" + action["action"].get<std::string>() + "' takes no member '" +
                             name + "'");
}

// The reference points into the action itself and is good only while that JSON lives.
const json& Member(const json& action, const char* name) {
    const auto found = action.find(name);
    if (found == action.end())
        throw BadRequest(std::string("the action needs '") + name + "'");
    return *found;
}

std::string Text(const json& action, const char* name) {
    const json& value = Member(action, name);
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        throw BadRequest(std::string("'") + name + "' is a non-empty string");
    return value.get<std::string>();
}

std::uint64_t Number(const json& value, const char* name) {
    // Takes only what the JSON library stores as unsigned: 3 passes, while -3 and 3.0 are refused,
    // the latter being kept as a float.
    if (!value.is_number_unsigned())
        throw BadRequest(std::string("'") + name + "' is a whole number, 0 or more");
    return value.get<std::uint64_t>();
}

bool Flag(const json& action, const char* name) {
    const auto found = action.find(name);
    // A missing flag reads as false; where absence must differ from false, the caller tests
    // contains first.
    if (found == action.end())
        return false;
    if (!found->is_boolean())
        throw BadRequest(std::string("'") + name + "' is true or false");
    return found->get<bool>();
}

/// A value as `set` takes it: text as it is, a number as written, a flag as 1 or 0.
std::string ValueWord(const json& value) {
    // Unlike Text, this lets an empty string through. The string "0.5" and the number 0.5 give the
    // same word; null, arrays and objects are refused below.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float())
        return value.dump();
    throw BadRequest("'value' is a string, a number or a boolean");
}

} // namespace

// Checks the action's shape, then picks a branch by its name. Each branch reads and checks its
// members before it carries anything out, so a BadRequest leaves the session as it was. All but
// select and open build a list of words for Session::Execute; select calls the editor directly and
// open goes through Open.
void DockerPage::Carry(const json& action) {
    if (!action.is_object())
        throw BadRequest("an action is a JSON object");
    const auto named = action.find("action");
    if (named == action.end() || !named->is_string())
        throw BadRequest("an action names itself in 'action'");
    const std::string& name = named->get_ref<const std::string&>();
    velor::Editor& editor = session_.GetHost().Editor();

    if (name == "select") {
        OnlyMembers(action, {"ids", "all"});
        if (action.contains("all")) {
            // 'all' has to be true and stand alone: false is refused here rather than taken to
            // mean selecting nothing.
            if (action.contains("ids") || !Flag(action, "all"))
                throw BadRequest("select takes 'ids', or 'all': true");
            // Thrown as a session refusal, not a BadRequest, because the action is well formed and
            // only the state is against it.
            if (!editor.ActiveDocument())
                throw CommandError("no drawing is open");
            editor.SelectAll();
            return;
        }
        const json& ids = Member(action, "ids");
        if (!ids.is_array())
            throw BadRequest("'ids' is an array of object ids");
        // The ids are gathered in full first, so a bad one midway leaves the selection unchanged.
        // An empty array is accepted and passed on as an empty list.
        std::vector<std::string> chosen;
        chosen.reserve(ids.size());
        for (const json& id : ids) {
            if (!id.is_string())
                throw BadRequest("'ids' is an array of object ids");
            chosen.push_back(id.get<std::string>());
        }
        editor.Select(chosen);
    } else if (name == "tool") {
        OnlyMembers(action, {"name"});
        session_.Execute({"tool", Text(action, "name")});
    } else if (name == "set") {
        OnlyMembers(action, {"source", "property", "value"});
        session_.Execute({"set", Text(action, "source"), Text(action, "property"),
                          ValueWord(Member(action, "value"))});
    } else if (name == "run") {
        OnlyMembers(action, {"source", "command"});
        session_.Execute({"run", Text(action, "source"), Text(action, "command")});
    } else if (name == "click") {
        OnlyMembers(action, {"row", "part", "ctrl", "shift"});
        // Words go in a fixed order, whatever the order of the JSON members: row 3 with part
        // visibility and ctrl true becomes "click 3 visibility ctrl".
        Session::Words words{"click", std::to_string(Number(Member(action, "row"), "row"))};
        if (action.contains("part")) {
            const std::string part = Text(action, "part");
            // The part enters the command as a word of its own, so it is held to these three;
            // otherwise a part named "ctrl" could pass for the modifier.
            if (part != "caption" && part != "visibility" && part != "settings")
                throw BadRequest("'part' is caption, visibility or settings");
            words.push_back(part);
        }
        if (Flag(action, "ctrl"))
            words.push_back("ctrl");
        if (Flag(action, "shift"))
            words.push_back("shift");
        session_.Execute(words);
    } else if (name == "dblclick") {
        OnlyMembers(action, {"row"});
        session_.Execute({"dblclick", std::to_string(Number(Member(action, "row"), "row"))});
    } else if (name == "drag") {
        OnlyMembers(action, {"rows", "to", "place"});
        const json& rows = Member(action, "rows");
        if (!rows.is_array() || rows.empty())
            throw BadRequest("'rows' is a non-empty array of row numbers");
        // Rows 2 and 5 dropped above row 7 become "drag 2 5 to 7 above"; the word "to" marks where
        // the row list, of varying length, ends.
        Session::Words words{"drag"};
        for (const json& row : rows)
            words.push_back(std::to_string(Number(row, "rows")));
        const std::string place = Text(action, "place");
        if (place != "above" && place != "below")
            throw BadRequest("'place' is above or below");
        words.insert(words.end(),
                     {"to", std::to_string(Number(Member(action, "to"), "to")), place});
        session_.Execute(words);
    } else if (name == "key") {
        OnlyMembers(action, {"key"});
        const std::string key = Text(action, "key");
        if (!IsKeyName(key)) // by name only: the page sends no key codes
            throw BadRequest("no key '" + key + "' for the effects list");
        session_.Execute({"key", key});
    } else if (name == "undo" || name == "redo") {
        OnlyMembers(action, {});
        session_.Execute({name});
    } else if (name == "save") {
        // Only to the drawing's own file: the page names no paths.
        OnlyMembers(action, {"force"});
        Session::Words words{"save"};
        if (Flag(action, "force"))
            words.push_back("--force");
        session_.Execute(words);
        // Saved: the file is the drawing as its history stands now.
        if (velor::Document* document = editor.ActiveDocument()) {
            // Reached only if Execute did not throw, so a refused save keeps the earlier mark.
            // Saving with five records done stores 5. The mark is this class's own, so the undo
            // part is listed as changed by hand.
            savedAt_[document->GetDocumentId()] = document->History().Size();
            changed_.insert("undo");
        }
    } else if (name == "open") {
        OnlyMembers(action, {"drawing"});
        const std::uint64_t index = Number(Member(action, "drawing"), "drawing");
        // Indexes count from 0: with two drawings, 0 and 1 pass and 2 is refused. The full 64-bit
        // number is compared before it is passed on as an index.
        if (index >= drawings_.size())
            throw BadRequest("no drawing " + std::to_string(index) + " to open");
        Open(index);
    } else if (name == "docker") {
        OnlyMembers(action, {"open"});
        // Asked for explicitly because Flag would read a missing 'open' as false and so close the
        // docker.
        if (!action.contains("open"))
            throw BadRequest("the action needs 'open'");
        session_.Execute({"docker", Flag(action, "open") ? "open" : "close"});
        changed_.insert("docker"); // the host's own state: no data source announces it
    } else {
        throw BadRequest("unknown action '" + name + "'");
    }
}

} // namespace opdock
