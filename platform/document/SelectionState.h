#pragma once

#include "host/document/ISelectionState.h"
#include "host/document/InternetProperties.h"

#include <optional>

namespace velor {

class Document;
class Node;

/// What a drawing may state about its selection instead of letting it be derived. Cleared by
/// every change of the selection.
struct SelectionStatements {
    std::optional<bool> primaryMode;
    Node* primary = nullptr;
    std::optional<bool> canLock;
    std::optional<bool> canUnlock;
    std::optional<std::int32_t> editCount;
    /// With editCount stated: the first edited object (null allowed).
    std::optional<Node*> firstEdited;
    std::optional<std::int32_t> textLinkState;
    std::optional<bool> canHaveInternetBehaviour;
};

class SelectionState final : public ISelectionState {
public:
    explicit SelectionState(const Document& document) : document_(document) {}

    bool IsPrimaryMode() const override;
    WNodeHandle* GetPrimaryObject() const override;
    std::vector<Styles::Style*> GetDefaultStyles(bool graphic, bool text) const override;
    bool CanLock() const override;
    bool CanUnlock() const override;
    std::int32_t GetEditCount() const override;
    WNodeHandle* GetFirstEditedObject() const override;
    std::int32_t GetTextLinkState() const override;
    bool CanHaveInternetBehaviour() const override;
    const WPropURLInfo* GetCurrentURLInfo() const override;

    SelectionStatements& Statements() { return statements_; }
    const SelectionStatements& Statements() const { return statements_; }

private:
    const Document& document_;
    SelectionStatements statements_;
    mutable WPropURLInfo currentUrl_;
};

} // namespace velor
