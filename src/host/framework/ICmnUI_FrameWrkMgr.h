#pragma once

class DataContext;
class IUserInterfaceMgr;

/// The host's framework manager: the application's data context and the framework's services.
class ICmnUI_FrameWrkMgr {
public:
    virtual ~ICmnUI_FrameWrkMgr() = default;

    /// The data context of the docker; null while none is made.
    virtual DataContext* GetDataContext() const = 0;
    virtual IUserInterfaceMgr* GetUserInterfaceMgr() const = 0;

    template <class I> I* GetInterface() const;
};

template <> inline IUserInterfaceMgr* ICmnUI_FrameWrkMgr::GetInterface<IUserInterfaceMgr>() const {
    return GetUserInterfaceMgr();
}
