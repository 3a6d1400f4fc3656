#include "app/opdock/serve/DockerPage.h"

#include "app/opdock/serve/ChangingReads.h"
#include "app/opdock/serve/PanelValues.h"
#include "app/opdock/serve/SanitisedSvg.h"
#include "app/opdock/session/Session.h"
#include "app/opdock/session/SessionLine.h"
#include "app/opdock/view/SectionViews.h"
#include "host/binding/DataSourceImpl.h"
#include "host/framework/DataContext.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/images/ImageList.h"
#include "host/tools/IToolState.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Document.h"
#include "platform/document/Editor.h"
#include "platform/document/Node.h"
#include "platform/document/ObjectKinds.h"
#include "platform/drawing/DrawingReader.h"
#include "platform/images/ImageRendering.h"
#include "platform/images/PngWriter.h"
#include "platform/svg/SvgDetect.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgReader.h"
#include "platform/tools/Tool.h"
#include "platform/utils/Text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string_view>

namespace opdock {
namespace {

using nlohmann::json;

// A drawing's undo position that no history reaches again.
constexpr std::size_t kNeverSaved = static_cast<std::size_t>(-1);

// The page lists this many objects; a larger drawing is selected whole with `all`.
constexpr std::size_t kListedObjects = 2000;

const std::vector<std::string> kParts = {
    "drawing", "selection", "canvas",   "filters", "drawings", "tools",   "docker",
    "summary", "bitmap",    "internet", "effects", "undo",     "sources", "colorStyles"};
// Every bound value of every data source is for a person who asks for it, not for every refresh;
// so is the list of colour styles, whose read draws their swatches.
constexpr std::array<std::string_view, 2> kAskedOnly = {"sources", "colorStyles"};

bool AskedOnly(std::string_view part) {
    return std::find(kAskedOnly.begin(), kAskedOnly.end(), part) != kAskedOnly.end();
}
// A bound value longer than this (a large XML fragment) is cut for the page.
constexpr std::size_t kLongestValue = 4096;

/// The section a data source's announcements change; every announcement in the docker's
/// context may change a panel's fields as well.
const char* SectionOf(const std::string& source) {
    static const std::map<std::string, const char*> sections = {
        {"GeneralPropertiesDS", "summary"},
        {"BitmapPropertiesDS", "bitmap"},
        {"InternetPropertiesDS", "internet"},
        {"EffectsPropertiesDS", "effects"},
    };
    const auto found = sections.find(source);
    return found == sections.end() ? nullptr : found->second;
}

/// A bound value as `expect` compares it, cut for the page; a value that cannot be read says why.
std::string ValueForPage(const ValueText& values, const IDataSource& source,
                         const std::wstring& name) {
    std::string value;
    try {
        value = values.Plain(velor::binding::ReadProperty(source, name));
    } catch (const std::exception& error) {
        value = std::string("(") + error.what() + ")";
    }
    if (value.size() > kLongestValue)
        value = value.substr(0, kLongestValue) + "\u2026";
    return value;
}

/// The objects the page lists, layer by layer as the layers list shows them, each layer's in
/// drawing order.
std::vector<const velor::Node*> Listed(const velor::Document& document) {
    const auto top = document.TopLevel();
    std::vector<const velor::Node*> listed(top.begin(),
                                           top.begin() + std::min(top.size(), kListedObjects));
    std::stable_sort(listed.begin(), listed.end(), [](const velor::Node* a, const velor::Node* b) {
        return a->layer < b->layer;
    });
    return listed;
}

/// The marks of one pass over the selection: the selected objects, and the top-level objects
/// that are not selected but hold a selected member (the rows that stand for it in the list).
struct SelectionMarks {
    std::uint32_t selected;
    std::uint32_t holding;
};

SelectionMarks MarkSelection(const velor::Document& document) {
    const std::uint32_t first = velor::Node::NewMarks(2);
    const SelectionMarks marks{first, first + 1};
    for (WNodeHandle* handle : document.Selection().GetObjects()) {
        const velor::Node& node = velor::Node::Of(handle);
        node.mark = marks.selected;
        const velor::Node* top = &node;
        while (top->Parent())
            top = top->Parent();
        // A holder met later in the selection is marked selected then, which it is.
        if (top != &node && top->mark != marks.selected)
            top->mark = marks.holding;
    }
    return marks;
}

/// The runs [from, to) of the listed objects that hold this mark.
json RunsOf(const std::vector<const velor::Node*>& listed, std::uint32_t mark) {
    json runs = json::array();
    for (std::size_t i = 0; i < listed.size();) {
        if (listed[i]->mark != mark) {
            ++i;
            continue;
        }
        const std::size_t from = i;
        while (i < listed.size() && listed[i]->mark == mark)
            ++i;
        runs.push_back({from, i});
    }
    return runs;
}

std::string KindOf(const velor::Node& node) {
    if (node.IsGroup())
        return "Group";
    bool star = false, complexStar = false;
    if (const auto* facts = node.FindFacts(); facts && facts->polygon) {
        star = facts->polygon->IsStar();
        complexStar = facts->polygon->IsComplexStar();
    }
    return velor::ToUtf8(
        velor::KindName(node.ClassCode(), node.TypeCode(), star, complexStar, false));
}

} // namespace

DockerPage::DockerPage(Session& session, std::ostringstream& out, std::ostringstream& err,
                       std::vector<ServedDrawing> drawings, Publisher publish)
    : session_(session), out_(out), err_(err), drawings_(std::move(drawings)),
      opened_(drawings_.size(), DocumentId::None), publish_(std::move(publish)) {
    // The page follows every change: the announcements name the sections, the editor's events
    // and its undo stack the rest.
    session_.SetTrace(true, true);
    session_.SetChangeListener(
        [this](const std::string& context, const std::wstring& source, const std::wstring&) {
            if (context != Host::DockerContextName)
                return;
            changed_.insert("docker");
            if (const char* section = SectionOf(velor::ToUtf8(source)))
                changed_.insert(section);
        });
    eventObserver_ = IAppEventBroadcaster::GetInstance().AddObserver(
        [this](const std::wstring& event, const auto&) {
            if (event == L"SelectionChange") {
                changed_.insert("selection");
            } else if (event == L"ActiveViewChange") {
                changed_.insert({"drawing", "selection", "canvas", "filters", "drawings", "undo"});
            } else if (event == L"ObjectStyleChanged") {
                // Raised after an edit of the selection's styles, and after its undo and redo,
                // whose objects were the selection when it was made.
                changed_.insert("filters");
                TouchSelection();
            } else if (event == L"BaseStateChange") {
                changed_.insert("tools");
            }
        });
    undoObserver_ = session_.GetHost().Editor().AddUndoObserver(
        [this](const velor::Document& document, velor::UndoStack::Action action,
               const std::wstring&) {
            // What can be undone can lock, hide or move an object between layers.
            changed_.insert({"undo", "drawing"});
            // A record made below the saved position drops the records that led to it.
            const auto saved = savedAt_.try_emplace(document.GetDocumentId(), 0).first;
            if (action == velor::UndoStack::Action::Recorded &&
                const_cast<velor::Document&>(document).History().Size() <= saved->second)
                saved->second = kNeverSaved;
        });
}

DockerPage::~DockerPage() {
    session_.GetHost().Editor().RemoveUndoObserver(undoObserver_);
    IAppEventBroadcaster::GetInstance().RemoveObserver(eventObserver_);
    session_.SetChangeListener(nullptr);
}

const std::vector<std::string>& DockerPage::PartNames() {
    return kParts;
}

void DockerPage::OpenFirst() {
    Open(0);
    TakeOutput();
    changed_.clear();
}

void DockerPage::CheckOthers() const {
    velor::Application& app = session_.GetHost().App();
    for (std::size_t i = 1; i < drawings_.size(); ++i) {
        const ServedDrawing& drawing = drawings_[i];
        if (drawing.path.empty())
            continue;
        // Read and let go: each is opened again when the page asks for it.
        if (velor::svg::IsSvgFile(drawing.path))
            velor::SvgReader().ReadFile(drawing.path);
        else
            velor::DrawingReader(app.Tools()).ReadFile(drawing.path);
    }
}

void DockerPage::Open(std::size_t index) {
    velor::Editor& editor = session_.GetHost().Editor();
    if (editor.Activate(opened_[index]))
        return;
    const ServedDrawing& drawing = drawings_[index];
    opened_[index] =
        (drawing.text ? editor.OpenDrawingText(drawing.text, drawing.name, drawing.imageFolder)
                      : editor.OpenDrawing(drawing.path))
            .GetDocumentId();
    for (const std::string& warning : editor.TakeOpenWarnings())
        session_.Warn(warning);
}

json DockerPage::State(const std::vector<std::string>& parts) {
    for (const std::string& part : parts)
        if (std::find(kParts.begin(), kParts.end(), part) == kParts.end())
            throw BadRequest("no part '" + part + "' in the view");
    const auto wanted = [&parts](std::string_view part) {
        if (parts.empty())
            return !AskedOnly(part);
        return std::find(parts.begin(), parts.end(), part) != parts.end();
    };
    json state = json::object();
    if (wanted("drawing"))
        state["drawing"] = DrawingPart();
    if (wanted("selection"))
        state["selection"] = SelectionPart();
    if (wanted("canvas"))
        state["canvas"] = CanvasPart();
    if (wanted("filters"))
        state["filters"] = FiltersPart();
    if (wanted("drawings"))
        state["drawings"] = DrawingsPart();
    if (wanted("tools"))
        state["tools"] = ToolsPart();
    if (wanted("docker"))
        state["docker"] = DockerPart();
    if (wanted("summary"))
        state["summary"] = ReadSummary(session_);
    if (wanted("bitmap"))
        state["bitmap"] = ReadBitmap(session_);
    if (wanted("internet"))
        state["internet"] = ReadInternet(session_);
    if (wanted("effects"))
        state["effects"] = ReadEffects(session_, true);
    if (wanted("undo"))
        state["undo"] = UndoPart();
    if (wanted("sources"))
        state["sources"] = SourcesPart();
    if (wanted("colorStyles"))
        state["colorStyles"] = ColorStylesPart();
    // The docker's texts may name files on this machine. The drawing's parts are left as they
    // are: the ids are sent back as they came, and the SVG is no text the page shows.
    for (const char* part :
         {"docker", "summary", "bitmap", "internet", "effects", "undo", "sources"})
        if (state.contains(part))
            ForPage(state[part]);
    // Reading the view may announce (a data source refreshing itself); that is no change.
    TakeOutput();
    changed_.clear();
    return state;
}

json DockerPage::DrawingPart() {
    velor::Document* document = session_.GetHost().Editor().ActiveDocument();
    if (!document)
        return {{"name", ""},         {"objectCount", 0},        {"selectedCount", 0},
                {"truncated", false}, {"layers", json::array()}, {"objects", json::array()}};
    const SelectionMarks marks = MarkSelection(*document);
    const auto top = document->TopLevel();
    const std::vector<const velor::Node*> listed = Listed(*document);
    json layers = json::array();
    for (const velor::Layer& layer : document->Layers())
        layers.push_back({{"name", velor::ToUtf8(layer.name)},
                          {"visible", layer.visible},
                          {"locked", layer.locked}});
    json objects = json::array();
    for (const velor::Node* listedNode : listed) {
        const velor::Node& node = *listedNode;
        std::string layer;
        if (node.layer >= 0 && static_cast<std::size_t>(node.layer) < document->Layers().size())
            layer = velor::ToUtf8(document->LayerAt(node.layer).name);
        objects.push_back({{"id", node.Id()},
                           {"kind", KindOf(node)},
                           {"layer", layer},
                           {"locked", node.IsLocked()},
                           {"hidden", !node.IsVisible()},
                           {"selected", node.mark == marks.selected},
                           {"holdsSelection", node.mark == marks.holding}});
    }
    return {{"name", velor::ToUtf8(document->GetTitle())},
            {"objectCount", top.size()},
            {"selectedCount", document->Selection().GetObjects().size()},
            {"truncated", top.size() > kListedObjects},
            {"layers", std::move(layers)},
            {"objects", std::move(objects)}};
}

json DockerPage::SelectionPart() {
    velor::Document* document = session_.GetHost().Editor().ActiveDocument();
    if (!document)
        return {{"count", 0}, {"ranges", json::array()}, {"holding", json::array()}};
    // A selection change sends no object records: the runs of the listed objects selected, by
    // their place in the drawing part's list, so "all" of a million objects is one pair; and the
    // runs of those holding a selected member, which has no row of its own.
    const SelectionMarks marks = MarkSelection(*document);
    const std::vector<const velor::Node*> listed = Listed(*document);
    return {{"count", document->Selection().GetObjects().size()},
            {"ranges", RunsOf(listed, marks.selected)},
            {"holding", RunsOf(listed, marks.holding)}};
}

json DockerPage::CanvasPart() {
    velor::Document* document = session_.GetHost().Editor().ActiveDocument();
    if (!document)
        return {{"format", "none"}};
    if (const ShownSvg* shown = Shown())
        return {{"format", "svg"}, {"svg", shown->copy.svg}, {"css", shown->copy.css}};
    // Any other drawing as simple shapes from its objects' boxes and kinds.
    const auto top = document->TopLevel();
    json shapes = json::array();
    for (std::size_t i = 0; i < top.size() && i < kListedObjects; ++i) {
        const velor::Node& node = *top[i];
        const CRect& b = node.bounds;
        shapes.push_back({{"id", node.Id()},
                          {"kind", KindOf(node)},
                          {"box", {b.left, b.top, b.right, b.bottom}},
                          {"fill", FillOf(node)}});
    }
    return {{"format", "shapes"}, {"shapes", std::move(shapes)}};
}

DockerPage::ShownSvg* DockerPage::Shown() {
    velor::Document* document = session_.GetHost().Editor().ActiveDocument();
    const velor::SvgDrawing* svg = document ? document->Svg() : nullptr;
    if (!svg)
        return nullptr;
    // Made once per drawing, with the stacks it shows: edits reach the canvas as filters alone.
    auto found = shown_.find(document->GetDocumentId());
    if (found == shown_.end())
        found = shown_
                    .emplace(document->GetDocumentId(),
                             ShownSvg{SanitisedSvg(*svg), CanvasFilters(*svg)})
                    .first;
    return &found->second;
}

void DockerPage::TouchSelection() {
    ShownSvg* shown = Shown();
    if (!shown)
        return;
    const velor::Document& document = *session_.GetHost().Editor().ActiveDocument();
    for (WNodeHandle* handle : document.Selection().GetObjects())
        shown->filters.Touch(*document.Svg(), velor::Node::Of(handle));
}

json DockerPage::FiltersPart() {
    if (const ShownSvg* shown = Shown())
        return shown->filters.Changed(*session_.GetHost().Editor().ActiveDocument()->Svg());
    return {{"filters", json::array()}, {"objects", json::array()}};
}

json DockerPage::DockerPart() {
    json docker = ReadDocker(session_);
    const velor::Document* document = session_.GetHost().Editor().ActiveDocument();
    if (!docker.contains("panels"))
        return docker;
    for (json& panel : docker["panels"]) {
        json values = json::array();
        if (document)
            for (const PanelValue& value :
                 PanelValues(*document, panel["title"].get<std::string>(), session_.Values()))
                values.push_back(
                    {{"label", value.label}, {"value", value.value}, {"swatch", value.swatch}});
        panel["values"] = std::move(values);
    }
    return docker;
}

json DockerPage::DrawingsPart() {
    const velor::Document* active = session_.GetHost().Editor().ActiveDocument();
    json drawings = json::array();
    for (std::size_t i = 0; i < drawings_.size(); ++i)
        drawings.push_back({{"index", i},
                            {"name", drawings_[i].name},
                            {"active", active && opened_[i] == active->GetDocumentId()}});
    return drawings;
}

json DockerPage::ToolsPart() {
    velor::Application& app = session_.GetHost().App();
    const IToolState* active = app.Tools().GetActiveState();
    json tools = json::array();
    for (const std::wstring& name : app.Tools().Names()) {
        const IToolState* tool = app.Tools().Find(name);
        tools.push_back({{"name", velor::ToUtf8(name)},
                         {"title", velor::ToUtf8(velor::TitleOf(*tool))},
                         {"active", active && tool == active}});
    }
    return tools;
}

json DockerPage::UndoPart() {
    const velor::Document* document = session_.GetHost().Editor().ActiveDocument();
    if (!document)
        return {{"canUndo", false},
                {"undoText", ""},
                {"canRedo", false},
                {"redoText", ""},
                {"unsaved", false}};
    auto& history = const_cast<velor::Document*>(document)->History();
    const auto saved = savedAt_.find(document->GetDocumentId());
    return {{"canUndo", history.CanUndo()},
            {"undoText", velor::ToUtf8(history.UndoText().value_or(L""))},
            {"canRedo", history.CanRedo()},
            {"redoText", velor::ToUtf8(history.RedoText().value_or(L""))},
            {"unsaved", history.Size() != (saved == savedAt_.end() ? 0 : saved->second)}};
}

json DockerPage::ColorStylesPart() {
    json styles = {{"iconList", {{"source", "ObjectPropertiesDS"}, {"list", "ColorImages"}}},
                   {"entries", json::array()}};
    IDataSource* source = session_.GetHost().Docker().GetDataSource(L"ObjectPropertiesDS");
    if (!source)
        return styles;
    // Read as the colour list shows it: the read draws each listed style's swatch into
    // ColorImages under the entry's icon key.
    std::string text;
    try {
        text = session_.Values().Plain(velor::binding::ReadProperty(*source, L"ColorResourceList"));
    } catch (const std::exception&) {
        return styles;
    }
    pugi::xml_document list;
    if (!list.load_string(text.c_str()))
        return styles;
    for (const pugi::xml_node item : list.child("list").children("itemData")) {
        const std::string icon = item.attribute("icon").value();
        if (icon.empty())
            continue; // the entry that opens the colour styles' own panel
        styles["entries"].push_back({{"text", item.attribute("text").value()}, {"icon", icon}});
    }
    return styles;
}

json DockerPage::SourcesPart() {
    const ValueText& values = session_.Values();
    json sources = json::array();
    for (IDataSource* source : session_.GetHost().Docker().GetDataSourceProvider()->DataSources()) {
        const auto* impl = dynamic_cast<const DataSourceImpl*>(source);
        if (!impl)
            continue;
        const std::wstring sourceName = source->GetDataSourceName();
        json properties = json::array();
        for (const std::wstring& name : impl->PropertyNames()) {
            const runtime_type type = velor::binding::PropertyType(*source, name);
            json property = {{"name", velor::ToUtf8(name)},
                             {"type", values.TypeName(type.type)},
                             {"writable", velor::binding::IsWritable(*source, name)}};
            if (const char* why = WhyReadingChanges(sourceName, name))
                property.update({{"read", false}, {"value", ""}, {"reason", why}});
            else
                property.update({{"read", true}, {"value", ValueForPage(values, *source, name)}});
            properties.push_back(std::move(property));
        }
        json commands = json::array();
        for (const std::wstring& name : impl->CommandNames())
            commands.push_back(velor::ToUtf8(name));
        sources.push_back({{"name", velor::ToUtf8(sourceName)},
                           {"properties", std::move(properties)},
                           {"commands", std::move(commands)}});
    }
    return sources;
}

json DockerPage::Act(const json& action) {
    TakeOutput();
    TakeWarnings();
    changed_.clear();
    const std::uint64_t number = ++actions_;
    // What the action made the session print, and the parts it changed, reach the page whether
    // the action succeeded or the session refused it part of the way.
    const auto tell = [this, number] {
        std::vector<std::string> parts;
        if (!changed_.empty())
            changed_.insert(kAskedOnly.begin(), kAskedOnly.end()); // any change may show there
        for (const std::string& part : kParts)
            if (changed_.count(part))
                parts.push_back(part);
        changed_.clear();
        if (!parts.empty())
            publish_("changed", json{{"parts", parts}, {"action", number}}.dump());
        return parts;
    };
    std::string output;
    try {
        Carry(action);
    } catch (const BadRequest&) {
        TakeOutput();
        TakeWarnings();
        tell();
        throw;
    } catch (const std::exception& error) {
        TakeOutput();
        TakeWarnings();
        tell();
        const std::string shown = ForPage(error.what());
        if (shown == error.what())
            throw;
        throw std::runtime_error(shown);
    }
    output = ForPage(TakeOutput());
    session_.ReportPreferenceWarnings();
    std::vector<std::string> warnings = TakeWarnings();
    for (std::string& warning : warnings)
        warning = ForPage(warning);
    const std::vector<std::string> parts = tell();
    json answer = {{"ok", true},
                   {"output", output},
                   {"warnings", warnings},
                   {"changed", parts},
                   {"action", number}};
    // The changed parts come with the answer, so the page draws them without asking again; the
    // data sources' values only when it asks, as they are for a person looking at them.
    std::vector<std::string> shown;
    for (const std::string& part : parts)
        if (!AskedOnly(part))
            shown.push_back(part);
    if (!shown.empty())
        answer["state"] = State(shown);
    return answer;
}

std::string DockerPage::ForPage(std::string text) const {
    const auto replace = [&text](const std::string& from, const std::string& to) {
        if (from.empty())
            return;
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    for (const ServedDrawing& drawing : drawings_) {
        replace(drawing.path, drawing.name);
        const std::string folder = std::filesystem::path(drawing.path).parent_path().string();
        if (!folder.empty())
            replace(folder + "/", "");
        if (!drawing.imageFolder.empty())
            replace(std::filesystem::path(drawing.imageFolder).string() + "/", "");
    }
    return text;
}

void DockerPage::ForPage(json& value) const {
    if (value.is_string()) {
        std::string text = ForPage(value.get<std::string>());
        // A path outside the drawings' folders (a linked image's) is named by its file alone.
        if (text.size() > 1 && text.front() == '/' && text.find('\n') == std::string::npos)
            text = std::filesystem::path(text).filename().string();
        value = std::move(text);
    } else if (value.is_structured()) {
        for (json& member : value)
            ForPage(member);
    }
}

std::string DockerPage::TakeOutput() {
    const std::string text = out_.str();
    out_.str({});
    std::string output;
    for (const std::string& line : SplitPrintedLines(text)) {
        if (line.starts_with("~ ") || line.starts_with("@ "))
            publish_("trace",
                     json{{"line", line}}.dump(-1, ' ', false, json::error_handler_t::replace));
        else
            output += line + '\n';
    }
    return output;
}

std::vector<std::string> DockerPage::TakeWarnings() {
    const std::string text = err_.str();
    err_.str({});
    return SplitPrintedLines(text);
}

std::string DockerPage::Icon(const std::string& source, const std::string& list,
                             const std::string& key, int scale) {
    if (scale < 1 || scale > 4)
        throw BadRequest("the scale is 1 to 4");
    IDataSource* owner = session_.GetHost().Docker().GetDataSource(velor::FromUtf8(source));
    if (!owner)
        throw BadRequest("no data source '" + source + "'");
    VlrUtils::Any images;
    try {
        images = velor::binding::ReadProperty(*owner, velor::FromUtf8(list));
    } catch (const std::exception&) {
        throw BadRequest(source + " has no property '" + list + "'");
    }
    if (!images.Is<Framework::ImageList>() || !images.Get<Framework::ImageList>())
        throw BadRequest(source + "." + list + " is no image list");
    const std::int32_t dpi = 96 * scale;
    const auto raster = velor::images::RenderListEntry(*images.Get<Framework::ImageList>(),
                                                       velor::FromUtf8(key), dpi);
    if (!raster)
        throw BadRequest(source + "." + list + " has no image '" + key + "'");
    return velor::images::EncodePng(*raster, dpi);
}

} // namespace opdock
