#pragma once

#include "host/framework/ICmnUI_FrameWrkMgr.h"

namespace velor {

/// The framework manager of the sandbox: it hands out the docker's data context and the
/// user-interface manager, either of which may be missing.
class FrameworkManager final : public ICmnUI_FrameWrkMgr {
public:
    DataContext* GetDataContext() const override { return context_; }
    IUserInterfaceMgr* GetUserInterfaceMgr() const override { return ui_; }

    void SetDataContext(DataContext* context) { context_ = context; }
    void SetUserInterfaceMgr(IUserInterfaceMgr* ui) { ui_ = ui; }

private:
    DataContext* context_ = nullptr;
    IUserInterfaceMgr* ui_ = nullptr;
};

} // namespace velor
