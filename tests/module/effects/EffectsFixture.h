/*
 * Sets up a working docker around a small drawing, so that a test can act through the list control
 * and look at the outcome. SetUp wires the managers, creates the two data sources, subscribes them
 * and opens the drawing last; TearDown takes this apart with the listeners and the context first.
 * Tests then select objects, read properties or run commands on the effects data source, while
 * announcements and host calls collect in two logs. A test clears a log just before the step it
 * wants to observe.
 */
#pragma once

#include "component/ObjectPropertiesComponent.h"
#include "effects/EffectsPropertiesDS.h"
#include "host/binding/IBroadcaster.h"
#include "host/component/GetRegistrar.h"
#include "host/framework/AppEventListener.h"
#include "host/framework/DataContext.h"
#include "host/resources/IGLB_UILanguage.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/component/Registrars.h"
#include "platform/controls/ListControl.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/framework/UserInterfaceManager.h"
#include "platform/input/KeyState.h"
#include "platform/trace/HostCallTrace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace effects_test {

/// A drawing whose "glow" has five effects A (top) to E; "plain" has none; "dry" has a dialogless
/// effect and a hidden one.
inline constexpr const char* kDrawing = R"({
  "format": "velor-drawing",
  "objects": [
    {"id": "glow", "kind": "rectangle", "bounds": [0, 0, 10, 10], "effects": [
      {"category": "A", "name": "Alpha", "type": 47},
      {"category": "B", "name": "Bravo", "type": 38},
      {"category": "C", "name": "Charlie", "type": 98},
      {"category": "D", "name": "Delta", "type": 61},
      {"category": "E", "name": "Echo", "type": 63}]},
    {"id": "plain", "kind": "rectangle", "bounds": [0, 0, 10, 10]},
    {"id": "dry", "kind": "rectangle", "bounds": [0, 0, 10, 10], "effects": [
      {"category": "Invert", "name": "Invert", "type": 139},
      {"category": "Blur", "name": "Blur", "type": 47, "visible": false}]}
  ]
})";

/// The docker's data context with the docker and the effects section subscribed to the
/// application's events, the component's registrar offered, and the host calls recorded.
struct EffectsFixture : ::testing::Test {
    // The managers are declared before the editor and the context, which are built on them, so
    // they are destroyed after both.
    velor::Application app;
    velor::FrameworkManager framework;
    velor::UserInterfaceManager ui;
    std::unique_ptr<velor::Editor> editor;
    std::unique_ptr<DataContext> context;
    // This pointer and ds are borrowed from the context and dangle once it is reset.
    IDataSource* effects = nullptr;
    EffectsPropertiesDS* ds = nullptr;
    ListenerConnection connection;
    // One entry is one announcement, and a single announcement may join several property names
    // with commas.
    std::vector<std::wstring> announced;
    std::vector<std::string> hostCalls;
    // Has to be changed before the base SetUp runs, because that is where it is read.
    bool offerRegistrar = true;

    void SetUp() override {
        velor::Application::SetCurrent(&app);
        app.SetFrameworkManager(&framework);
        framework.SetUserInterfaceMgr(&ui);
        IGLB_UILanguage::GetInst().LoadLocalizedResourceModule(L"ObjectPropertiesIntl.dll");
        if (offerRegistrar)
            OfferRegistrar();
        // The sink captures this fixture, so it must be removed before the fixture goes away.
        velor::trace::SetHostCallSink(
            [this](const std::string& line) { hostCalls.push_back(line); });
        editor = std::make_unique<velor::Editor>(app);
        context = std::make_unique<DataContext>(std::vector<std::wstring>{}, &framework, &ui);
        framework.SetDataContext(context.get());
        IDataSource* docker = context->CreateDataSource(L"ObjectPropertiesDS");
        effects = context->CreateDataSource(L"EffectsPropertiesDS");
        ASSERT_NE(docker, nullptr);
        ASSERT_NE(effects, nullptr);
        ds = dynamic_cast<EffectsPropertiesDS*>(effects->GetDataSourceBase());
        connection = dynamic_cast<IBroadcaster*>(effects)->AddChangeListener(
            [this](const std::wstring& names) { announced.push_back(names); });
        // Listeners are registered before the drawing opens; otherwise the docker would miss the
        // event that brings its first update.
        dynamic_cast<AppEventListener*>(docker->GetDataSourceBase())->RegisterAppEventListeners();
        editor->OpenDrawingText(kDrawing, "effects.json", ".");
    }
    // Key state outlives a test and is released first. The connection is cut and the framework's
    // pointer cleared before the context they refer to is destroyed, and the sink stays until the
    // editor is gone because closing may still record calls. Offering null withdraws the
    // registrar.
    void TearDown() override {
        velor::input::ReleaseAllKeys();
        connection.Disconnect();
        framework.SetDataContext(nullptr);
        context.reset();
        editor.reset();
        velor::trace::SetHostCallSink(nullptr);
        velor::registrars::Offer(GUID::Parse(ObjectProperties::RegistrarKey), nullptr);
        velor::Application::SetCurrent(nullptr);
    }

    static void OfferRegistrar() {
        velor::registrars::Offer(GUID::Parse(ObjectProperties::RegistrarKey),
                                 &ObjectPropertiesComponent::Instance());
    }
    void Select(std::vector<std::string> ids) { editor->Select(ids); }
    // Needs an open drawing, and the reference is no longer valid once that drawing is closed.
    velor::Document& Document() { return *editor->ActiveDocument(); }

    VlrUtils::Any Read(const wchar_t* name) const {
        return velor::binding::ReadProperty(*effects, name);
    }
    void Run(const wchar_t* command) { velor::binding::RunCommand(*effects, command); }
    velor::controls::ListControl List() const { return velor::controls::ListControl(*effects); }

    /// The rows' display names, top first.
    std::vector<std::wstring> Captions() const {
        // Goes through the list control's shown rows and items, so the captions are what a list
        // would display rather than what the model stores.
        std::vector<std::wstring> captions;
        const auto list = List();
        for (std::uint64_t row : list.ShownRows())
            captions.push_back(list.Item(row)
                                   .GetNode(WXPath(L"container/itemData[@id='caption']"))
                                   .Attribute(L"@text")
                                   .GetString());
        return captions;
    }
    std::vector<std::uint64_t> Selection() const { return ds->Model().Selection(); }
    /// Clicks the captions of these rows: the first plainly, the others with Ctrl.
    void SelectRows(const std::vector<std::uint64_t>& rows) {
        auto list = List();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Key 0x11 is Ctrl. It is up for the first row, which replaces any earlier selection,
            // and down for the later ones, which are added. A row that is already selected by then
            // would be toggled off, so the rows should be distinct.
            velor::input::SetKeyDown(0x11, i > 0);
            list.Click(rows[i], L"caption");
        }
        // Released here so that a later click in the test is a plain one.
        velor::input::SetKeyDown(0x11, false);
    }
    /// A side value of an effect in the first selected object's stack.
    const VlrUtils::Any* Side(const std::string& id, const std::wstring& key) {
        // The id picks the object, whatever is selected. A null result means the stack has no such
        // property, as for B_Z_Index after B was deleted.
        Styles::Style* stack = editor->FindObject(id)->GetStyle(true)->GetSubstyle(
            Styles::PropertyKey(L"StackedBitmapEffects"), true);
        return stack->GetProperty(Styles::PropertyKey(key));
    }
};

} // namespace effects_test
