/*
 * Gives each test its own application and editor, with that application current for as long as the
 * fixture lives. Drawings open through the editor, from a sample or a JSON text, and their objects
 * are then found by id. The names of the application events raised meanwhile gather in `events`.
 */
#pragma once

#include "host/framework/IAppEventBroadcaster.h"
#include "platform/document/Application.h"
#include "platform/document/Editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velor::testing {

inline std::filesystem::path SamplesDir() {
    // The four steps up drop the file name, document, platform and tests, which leaves the
    // directory that holds samples.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "samples";
}

/// An application made current with an editor, recording the application events raised.
class SandboxTest : public ::testing::Test {
protected:
    SandboxTest() {
        Application::SetCurrent(&app);
        observer = IAppEventBroadcaster::GetInstance().AddObserver(
            [this](const std::wstring& event, const std::vector<VlrUtils::Any>&) {
                events.push_back(event);
            });
    }
    ~SandboxTest() override {
        // The observer captures `this`, so it has to go before `events` is destroyed.
        IAppEventBroadcaster::GetInstance().RemoveObserver(observer);
        Application::SetCurrent(nullptr);
    }

    Document& OpenSample(const std::string& name = "default.json") {
        return editor.OpenDrawing(SamplesDir() / name);
    }
    Document& OpenText(const std::string& json) {
        return editor.OpenDrawingText(json, "test.json", SamplesDir());
    }

    Node& Object(const std::string& id) {
        Node* node = editor.FindObject(id);
        if (!node)
            throw std::runtime_error("no object " + id);
        return *node;
    }

    void Select(std::vector<std::string> ids) { editor.Select(ids); }

    Application app;
    Editor editor{app};
    std::vector<std::wstring> events;
    int observer = 0;
};

} // namespace velor::testing
