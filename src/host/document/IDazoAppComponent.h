#pragma once

class ICmnUI_FrameWrkMgr;
class IDazoDocComponent;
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
    /// Whether the document is one of the application's open documents (false for null).
    virtual bool IsOpenDocument(const IDazoDocComponent* document) const = 0;
};

/// The running application; null when the host has none.
IDazoAppComponent* DAZOGetAppInterface();
