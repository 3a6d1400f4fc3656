#pragma once

#include "host/binding/IBroadcaster.h"
#include "host/binding/IDataSource.h"
#include "host/framework/AppEventListener.h"
#include "host/framework/DataContext.h"
#include "host/framework/IAppEventBroadcaster.h"
#include "host/xml/WXmlNode.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"
#include "platform/features/FeatureSwitches.h"
#include "platform/framework/FrameworkManager.h"
#include "platform/framework/UserInterfaceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace docker_test {

/// An application with an editor and the docker's data context holding a real ObjectPropertiesDS,
/// subscribed to the application events; every announcement of the docker is recorded.
struct DockerFixture : ::testing::Test {
    velor::Application app;
    velor::FrameworkManager framework;
    velor::UserInterfaceManager ui;
    std::unique_ptr<velor::Editor> editor;
    std::unique_ptr<DataContext> context;
    IDataSource* docker = nullptr;
    ListenerConnection connection;
    std::vector<std::wstring> announced;

    void SetUp() override {
        velor::features::ResetFeatures();
        velor::Application::SetCurrent(&app);
        app.SetFrameworkManager(&framework);
        framework.SetUserInterfaceMgr(&ui);
        editor = std::make_unique<velor::Editor>(app);
    }
    /// Makes the docker; features switched before this count for its life.
    void OpenDocker() {
        context = std::make_unique<DataContext>(std::vector<std::wstring>{}, &framework, &ui);
        framework.SetDataContext(context.get());
        docker = context->CreateDataSource(L"ObjectPropertiesDS");
        ASSERT_NE(docker, nullptr);
        connection = dynamic_cast<IBroadcaster*>(docker)->AddChangeListener(
            [this](const std::wstring& names) { announced.push_back(names); });
        dynamic_cast<AppEventListener*>(docker->GetDataSourceBase())->RegisterAppEventListeners();
    }
    void TearDown() override {
        connection.Disconnect();
        framework.SetDataContext(nullptr);
        context.reset();
        editor.reset();
        velor::Application::SetCurrent(nullptr);
        velor::features::ResetFeatures();
    }

    void Open(const std::string& json) { editor->OpenDrawingText(json, "test.json", "."); }
    void Select(std::vector<std::string> ids) { editor->Select(ids); }
    void Raise(const std::wstring& event) { IAppEventBroadcaster::GetInstance().Raise(event); }

    VlrUtils::Any Read(const wchar_t* property) const {
        return velor::binding::ReadProperty(*docker, property);
    }
    int Int(const wchar_t* property) const { return Read(property).Get<int>(); }
    std::wstring Guid(const wchar_t* property) const {
        return Read(property).Get<WCmnUI_Guid>().GetString();
    }

    /// The references of the panels, in order, read through "ObjectPropertyPanels".
    std::vector<std::wstring> Panels() const {
        return References(Read(L"ObjectPropertyPanels").Get<WXmlNode>());
    }
    /// The references of the buttons, in order, read through "AutoScrollButtonBar".
    std::vector<std::wstring> Buttons() const {
        return References(Read(L"AutoScrollButtonBar").Get<WXmlNode>());
    }

    static std::vector<std::wstring> References(const WXmlNode& fragment) {
        std::vector<std::wstring> refs;
        for (const WXmlNode& outer : fragment.GetChildren())
            for (const WXmlNode& item : outer.GetChildren())
                refs.push_back(item.Attribute(L"@ref").GetString());
        return refs;
    }
};

/// A drawing of the given objects (JSON array text) and selection (JSON text).
inline std::string Drawing(const std::string& objects, const std::string& selection = "[]",
                           const std::string& extra = "") {
    return R"({"format": "velor-drawing", "objects": )" + objects + R"(, "selection": )" +
           selection + extra + "}";
}

} // namespace docker_test
