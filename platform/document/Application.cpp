#include "platform/document/Application.h"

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

} // namespace velor

IDazoAppComponent* DAZOGetAppInterface() {
    return velor::Application::Current();
}

namespace VlrComponent {
IVelorCmn_App* GetAppInterface() {
    return velor::Application::Current();
}
} // namespace VlrComponent
