#pragma once

#include "host/document/IDazoAppComponent.h"
#include "host/document/IDazoDocComponent.h"

/// A document kept across events: it gives the document back while the application has it open
/// and null once it is closed, also when another document lives at its address by then. Keep one
/// wherever a document is remembered past the call that handed it over.
class DocumentRef {
public:
    DocumentRef() = default;
    explicit DocumentRef(const IDazoDocComponent* document)
        : id_(document ? document->GetDocumentId() : DocumentId::None) {}

    /// The document while it is open; null after it closed, and for a null reference.
    IDazoDocComponent* Get() const {
        if (id_ == DocumentId::None)
            return nullptr;
        const IDazoAppComponent* app = DAZOGetAppInterface();
        return app ? app->FindOpenDocument(id_) : nullptr;
    }
    bool IsNull() const { return id_ == DocumentId::None; }
    DocumentId Id() const { return id_; }

    friend bool operator==(const DocumentRef&, const DocumentRef&) = default;

private:
    DocumentId id_ = DocumentId::None;
};
