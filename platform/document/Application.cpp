#include "platform/document/Application.h"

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

} // namespace velor

IDazoAppComponent* DAZOGetAppInterface() {
    return velor::Application::Current();
}

namespace VlrComponent {
IVelorCmn_App* GetAppInterface() {
    return velor::Application::Current();
}
} // namespace VlrComponent
