#pragma once

class ICmnUI_FrameWrkMgr;

/// The application interface handed to a component at initialisation.
class IVelorCmn_App {
public:
    virtual ~IVelorCmn_App() = default;
    virtual ICmnUI_FrameWrkMgr* GetFrameworkManager() const = 0;
};

namespace VlrComponent {
/// The running application's interface; null when the host has none.
IVelorCmn_App* GetAppInterface();
} // namespace VlrComponent
