#include "host/tools/StateMachine.h"

#include "host/document/WNodeHandle.h"
#include "platform/document/Application.h"

using velor::Application;

IStateMachine* SMGetActiveStateMachine() {
    Application* app = Application::Current();
    return app && app->GetActiveDocument() ? &app->Tools() : nullptr;
}

namespace StateMachine {

IToolState* GetActiveState(IDazoViewComponent*, std::int32_t) {
    IStateMachine* machine = SMGetActiveStateMachine();
    return machine ? machine->GetActiveState() : nullptr;
}

VlrUtils::Guid GetActiveStateIdentifier(IDazoViewComponent* view, std::int32_t level) {
    IToolState* state = GetActiveState(view, level);
    return state ? state->GetStateIdentifier() : VlrUtils::Guid();
}

VlrUtils::Guid GetActiveBaseStateIdentifier(IDazoViewComponent* view) {
    IToolState* state = GetActiveState(view, 0);
    return state ? state->GetBaseStateIdentifier() : VlrUtils::Guid();
}

std::pair<IToolState*, IToolState*> FindActiveOrRepresentativeStateInterface(WNodeHandle* node) {
    IStateMachine* machine = SMGetActiveStateMachine();
    if (!machine)
        return {nullptr, nullptr};
    IToolState* representative =
        node ? Application::Current()->Tools().RepresentativeOf(node->GetObjectRecord()->typeCode)
             : nullptr;
    return {machine->GetActiveState(), representative};
}

} // namespace StateMachine
