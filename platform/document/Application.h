#pragma once

#include "host/component/IVelorCmn_App.h"
#include "host/document/IDazoAppComponent.h"
#include "platform/document/AppPreferences.h"
#include "platform/tools/ToolBox.h"

#include <vector>

namespace velor {

/// The editor application of the sandbox: what DAZOGetAppInterface and
/// VlrComponent::GetAppInterface answer while it is the current one.
class Application : public IDazoAppComponent, public IVelorCmn_App {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() override;

    /// Makes this the application the host functions answer (or none, with null).
    static void SetCurrent(Application* app);
    static Application* Current();

    IDazoDocComponent* GetActiveDocument() const override { return activeDocument_; }
    ICmnUI_FrameWrkMgr* GetFrameworkManager() const override { return framework_; }
    WPrefsApp1* GetAppPrefs() const override { return &prefs_; }
    IDazoDocComponent* FindOpenDocument(DocumentId id) const override;
    /// The one service is the effects services (IFXAppServices::ServiceId); GetService hands out a
    /// new instance the caller deletes.
    bool QueryService(const GUID& service) const override;
    bool GetService(const GUID& service, VlrUtils::Any& first, VlrUtils::Any& second) override;

    void SetFrameworkManager(ICmnUI_FrameWrkMgr* framework) { framework_ = framework; }
    /// Makes the document active; it counts as open from then on until it is closed.
    void SetActiveDocument(IDazoDocComponent* document);
    /// The document is no longer open (nor active, if it was).
    void CloseDocument(const IDazoDocComponent* document);

    AppPreferences& Prefs() { return prefs_; }
    /// The tools and the active one (the state machine of the views).
    ToolBox& Tools() { return tools_; }

private:
    ICmnUI_FrameWrkMgr* framework_ = nullptr;
    IDazoDocComponent* activeDocument_ = nullptr;
    /// Known by identity as well as address: a document may be asked for after it is gone.
    struct OpenDocument {
        IDazoDocComponent* document;
        DocumentId id;
    };
    std::vector<OpenDocument> openDocuments_;
    mutable AppPreferences prefs_;
    ToolBox tools_;
};

} // namespace velor
