#pragma once

class IDazoDocComponent;

/// A window onto a document.
class IDazoViewComponent {
public:
    virtual ~IDazoViewComponent() = default;
    virtual IDazoDocComponent* GetDocument() const = 0;
};
