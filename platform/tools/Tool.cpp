#include "platform/tools/Tool.h"

#include "host/tools/StateMachine.h"
#include "platform/document/ObjectKinds.h"
#include "platform/styles/CategoryBits.h"

#include <algorithm>

// The interfaces' key functions, so their type information lives here once.
IToolState::~IToolState() = default;
IToolStyleCategories::~IToolStyleCategories() = default;
IStateProperties::~IStateProperties() = default;
IStateMachine::~IStateMachine() = default;

namespace velor {
namespace {

class ToolStateBase : public IToolState {
public:
    explicit ToolStateBase(ToolDefinition definition) : definition_(std::move(definition)) {}

    std::wstring GetName() const override { return definition_.name; }
    VlrUtils::Guid GetStateIdentifier() const override { return definition_.state; }
    VlrUtils::Guid GetBaseStateIdentifier() const override {
        return definition_.baseState.IsEmpty() ? definition_.state : definition_.baseState;
    }
    const ToolDefinition& Definition() const { return definition_; }

protected:
    bool Uses(const Styles::PropertyKey& key) const {
        const auto& c = *definition_.categories;
        return std::find(c.begin(), c.end(), key) != c.end();
    }
    std::wstring TypeKey() const { return definition_.panelKeys->first; }
    std::wstring ButtonKey() const { return definition_.panelKeys->second; }

private:
    ToolDefinition definition_;
};

class PlainTool final : public ToolStateBase {
public:
    using ToolStateBase::ToolStateBase;
};

class CategoryTool final : public ToolStateBase, public IToolStyleCategories {
public:
    using ToolStateBase::ToolStateBase;
    bool UsesCategory(const Styles::PropertyKey& key) const override { return Uses(key); }
};

class PanelTool final : public ToolStateBase, public IStateProperties {
public:
    using ToolStateBase::ToolStateBase;
    std::wstring GetObjectTypeKey(WNodeHandle*) const override { return TypeKey(); }
    std::wstring GetButtonKey(WNodeHandle*) const override { return ButtonKey(); }
};

class FullTool final : public ToolStateBase, public IToolStyleCategories, public IStateProperties {
public:
    using ToolStateBase::ToolStateBase;
    bool UsesCategory(const Styles::PropertyKey& key) const override { return Uses(key); }
    std::wstring GetObjectTypeKey(WNodeHandle*) const override { return TypeKey(); }
    std::wstring GetButtonKey(WNodeHandle*) const override { return ButtonKey(); }
};

VlrUtils::Guid G(std::wstring_view text) {
    return VlrUtils::Guid::Parse(text);
}

std::vector<Styles::PropertyKey> Keys(std::initializer_list<Category> categories) {
    std::vector<Styles::PropertyKey> keys;
    for (Category c : categories)
        keys.push_back(CategoryKey(c));
    return keys;
}

} // namespace

std::unique_ptr<IToolState> MakeToolState(ToolDefinition definition) {
    const bool categories = definition.categories.has_value();
    const bool panel = definition.panelKeys.has_value();
    if (categories && panel)
        return std::make_unique<FullTool>(std::move(definition));
    if (categories)
        return std::make_unique<CategoryTool>(std::move(definition));
    if (panel)
        return std::make_unique<PanelTool>(std::move(definition));
    return std::make_unique<PlainTool>(std::move(definition));
}

const ToolDefinition& DefinitionOf(const IToolState& state) {
    return static_cast<const ToolStateBase&>(state).Definition();
}

std::wstring TitleOf(const IToolState& state) {
    const ToolDefinition& definition = DefinitionOf(state);
    return definition.title.empty() ? definition.name : definition.title;
}

std::vector<ToolDefinition> BuiltInTools() {
    using enum ::StyleCategory; // Category; clang 14 takes no alias here
    const auto shape = Keys({Fill, Outline, Transparency, Halo, Effects});
    const auto text =
        Keys({Fill, Outline, Transparency, Halo, Character, Paragraph, Frame, Effects});
    std::vector<ToolDefinition> tools;
    // The pick tool selects and moves; it has no style defaults and no panel of its own.
    tools.push_back({L"pick",
                     G(L"5f85cc01-041c-11d4-b32e-00a0c9e8a837"),
                     {},
                     std::nullopt,
                     std::nullopt,
                     {},
                     L"Pick"});
    tools.push_back({L"rectangle",
                     G(L"1a105015-994f-44cc-b29c-2e23d6765870"),
                     {},
                     shape,
                     std::nullopt,
                     {TypeCode::Rectangle},
                     L"Rectangle"});
    tools.push_back({L"rectangle3point",
                     G(L"5f85ccc2-041c-11d4-b32e-00a0c9e8a837"),
                     {},
                     shape,
                     std::nullopt,
                     {},
                     L"3-point rectangle"});
    tools.push_back({L"ellipse",
                     G(L"1810af9f-140f-4b22-945a-7087ba60ee91"),
                     {},
                     shape,
                     std::nullopt,
                     {TypeCode::Ellipse},
                     L"Ellipse"});
    tools.push_back({L"ellipse3point",
                     G(L"5f85ccc1-041c-11d4-b32e-00a0c9e8a837"),
                     {},
                     shape,
                     std::nullopt,
                     {},
                     L"3-point ellipse"});
    tools.push_back({L"polygon",
                     G(L"8a8221f7-354d-4d88-be12-8e15c97e788a"),
                     {},
                     shape,
                     std::nullopt,
                     {TypeCode::Polygon},
                     L"Polygon"});
    tools.push_back({L"table",
                     G(L"8f3b40f1-ced9-4efa-9295-0d048c88db58"),
                     {},
                     Keys({Fill, Outline, Transparency, Character, Paragraph}),
                     std::pair<std::wstring, std::wstring>{L"92097402-9fdb-9aac-4db6-c6defb61b009",
                                                           L"dc2fcf49-a70b-1283-4ae5-1e314adcc698"},
                     {TypeCode::Table},
                     L"Table"});
    tools.push_back({L"dimension",
                     G(L"c2cbdd22-1528-11d4-b70f-009027575a11"),
                     {},
                     Keys({Outline, Transparency, Character}),
                     std::nullopt,
                     {TypeCode::Dimension},
                     L"Dimension"});
    tools.push_back({L"text",
                     G(L"5f85cce9-041c-11d4-b32e-00a0c9e8a837"),
                     {},
                     text,
                     std::nullopt,
                     {TypeCode::ArtisticText, TypeCode::ParagraphText},
                     L"Text"});
    // The interactive tools that make blend and contour groups have a panel and no defaults.
    tools.push_back({L"blend",
                     G(L"0b3c5e7a-4a51-4d0e-9a36-2f4ad8d7c101"),
                     {},
                     std::nullopt,
                     std::pair<std::wstring, std::wstring>{L"3f0e6a2c-8d41-4b7a-9c55-1e2f7a9b0c38",
                                                           L"7c2d9e14-5b63-4f08-a1d7-6e3b2c4f9a51"},
                     {TypeCode::Blend},
                     L"Blend"});
    tools.push_back({L"contour",
                     G(L"0b3c5e7a-4a51-4d0e-9a36-2f4ad8d7c102"),
                     {},
                     std::nullopt,
                     std::pair<std::wstring, std::wstring>{L"a81f4c6d-2e95-4b3a-8d07-5c9e1f2b6a74",
                                                           L"e4b7a2c9-6d18-4f53-b2e0-9a7c3d5f1e86"},
                     {TypeCode::Contour},
                     L"Contour"});
    return tools;
}

} // namespace velor
