#include "platform/document/Application.h"

#include "host/utils/Any.h"
#include "platform/effects/FXAppServices.h"

#include <algorithm>
#include <atomic>

namespace velor {
namespace {
std::atomic<Application*> current{nullptr};
}

Application::~Application() {
    Application* self = this;
    current.compare_exchange_strong(self, nullptr);
}

void Application::SetCurrent(Application* app) {
    current.store(app);
}
Application* Application::Current() {
    return current.load();
}

void Application::SetActiveDocument(IDazoDocComponent* document) {
    activeDocument_ = document;
    if (document && !IsOpenDocument(document))
        openDocuments_.push_back(document);
}

void Application::CloseDocument(const IDazoDocComponent* document) {
    std::erase(openDocuments_, document);
    if (activeDocument_ == document)
        activeDocument_ = nullptr;
}

bool Application::IsOpenDocument(const IDazoDocComponent* document) const {
    return document && std::find(openDocuments_.begin(), openDocuments_.end(), document) !=
                           openDocuments_.end();
}

bool Application::QueryService(const GUID& service) const {
    static const GUID effects = GUID::Parse(IFXAppServices::ServiceId);
    return service == effects;
}

bool Application::GetService(const GUID& service, VlrUtils::Any& first, VlrUtils::Any&) {
    if (!QueryService(service))
        return false;
    first = VlrUtils::Any(static_cast<IFXAppServices*>(new FXAppServices));
    return true;
}

} // namespace velor

IDazoAppComponent* DAZOGetAppInterface() {
    return velor::Application::Current();
}

namespace VlrComponent {
IVelorCmn_App* GetAppInterface() {
    return velor::Application::Current();
}
} // namespace VlrComponent
