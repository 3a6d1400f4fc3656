#pragma once

#include "host/document/IDazoDocComponent.h"

class ICmnUI_FrameWrkMgr;
class WPrefsApp1;

/// The editor application as the document side of the host sees it.
class IDazoAppComponent {
public:
    virtual ~IDazoAppComponent() = default;

    /// The document being edited; null when no document is open.
    virtual IDazoDocComponent* GetActiveDocument() const = 0;
    /// The framework manager, which holds the docker's data context; null before the framework is
    /// up.
    virtual ICmnUI_FrameWrkMgr* GetFrameworkManager() const = 0;
    /// The application preferences; never null.
    virtual WPrefsApp1* GetAppPrefs() const = 0;
    /// The open document of that identity; null once it is closed (and for None).
    virtual IDazoDocComponent* FindOpenDocument(DocumentId id) const = 0;
};

/// The running application; null when the host has none.
IDazoAppComponent* DAZOGetAppInterface();
