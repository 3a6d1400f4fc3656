/*
 * Keeps one process-wide pointer to the current application, from which the two free functions at
 * the end answer, so they give null while none is set. Each application points at its open
 * documents and the active one without owning them. Activating a document also lists it as open,
 * and closing removes it from both places, which has to happen before the document is destroyed.
 */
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
    // Clears the pointer only if it still names this object, so another application made current
    // in the meantime stays. The local variable is needed because a failed exchange writes the
    // value it found into it.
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
    // The check goes by id, so activating the same document again adds no second entry.
    if (document && !FindOpenDocument(document->GetDocumentId()))
        openDocuments_.push_back({document, document->GetDocumentId()});
}

void Application::CloseDocument(const IDazoDocComponent* document) {
    std::erase_if(openDocuments_,
                  [document](const OpenDocument& open) { return open.document == document; });
    if (activeDocument_ == document)
        activeDocument_ = nullptr;
}

IDazoDocComponent* Application::FindOpenDocument(DocumentId id) const {
    if (id == DocumentId::None)
        return nullptr;
    const auto it = std::find_if(openDocuments_.begin(), openDocuments_.end(),
                                 [id](const OpenDocument& open) { return open.id == id; });
    return it == openDocuments_.end() ? nullptr : it->document;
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
