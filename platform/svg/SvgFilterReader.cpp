#include "platform/svg/SvgFilterReader.h"

#include "platform/effects/EffectCatalog.h"
#include "platform/effects/EffectStack.h"
#include "platform/svg/SvgEffectTable.h"
#include "platform/svg/SvgEscapedText.h"
#include "platform/svg/SvgNamespaceScope.h"
#include "platform/svg/SvgNumberText.h"
#include "platform/svg/SvgStyleAttribute.h"
#include "platform/svg/SvgStyleRecord.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace velor::svg {
namespace {

/// Whether an element is SVG's: in its namespace, or, in a filter that is in no namespace itself
/// (a drawing that declares none, which the SVG reader reads as SVG), in none either.
bool IsSvg(const QualifiedName& name, bool inNoNamespace) {
    return name.bound && (name.uri == kSvgNamespace || (inNoNamespace && name.uri.empty()));
}

// A key longer than this is no key a stack makes.
constexpr std::size_t kMaxKeyLength = 1000;

// A row before its key is settled: keys are given once every row is known, those the file
// names first, so that a named key is never taken by a row that had none.
struct PendingRow {
    std::optional<std::wstring> namedKey;
    std::wstring base;
    std::optional<std::wstring> uiName;
    std::unique_ptr<Styles::Style> content;
    bool visible = true;
    std::optional<int> offsetX, offsetY;
};

// This editor's markings on an element, before they are judged.
struct Marks {
    std::optional<std::string_view> key, name, offsetX, offsetY, role, visible;
};

bool BlankText(pugi::xml_node node) {
    return TrimXmlBlanks(node.value()).empty();
}

bool HasDuplicateAttribute(pugi::xml_node element) {
    std::vector<std::string_view> names;
    for (const pugi::xml_attribute a : element.attributes())
        names.emplace_back(a.name());
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool ValidKey(std::wstring_view key) {
    if (key.empty() || key.size() > kMaxKeyLength)
        return false;
    // A key ending like a side property would be read as one.
    for (const std::wstring_view suffix :
         {fx::kZIndexSuffix, fx::kVisibleSuffix, fx::kDeletedSuffix,
          std::wstring_view(L"_Effect_Source_Offset_X"),
          std::wstring_view(L"_Effect_Source_Offset_Y")})
        if (key.ends_with(suffix))
            return false;
    return true;
}

class FilterReader {
public:
    explicit FilterReader(const SvgFilterReadOptions& options) : options_(options) {}

    SvgFilterRead Read(pugi::xml_node filter) {
        SvgFilterRead result;
        if (ReadFilter(filter)) {
            result.recognised = true;
            result.rows = SettleKeys();
        } else {
            result.reason = std::move(reason_);
        }
        return result;
    }

private:
    bool Fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    bool ReadFilter(pugi::xml_node filter) {
        if (!filter || filter.type() != pugi::node_element)
            return Fail("not an element");
        const NamespaceScope scope = NamespaceScope::At(filter);
        const QualifiedName filterName = scope.ElementName(filter);
        noNamespace_ = filterName.bound && filterName.uri.empty();
        if (!IsSvg(filterName, noNamespace_) || filterName.local != "filter")
            return Fail("not an SVG filter element");
        if (HasDuplicateAttribute(filter))
            return Fail("an attribute of the filter is given twice");
        std::optional<std::string_view> attribute, style;
        for (const pugi::xml_attribute a : filter.attributes()) {
            const QualifiedName name = scope.AttributeName(a);
            if (name.local == "href" && name.bound &&
                (name.uri.empty() || name.uri == kXlinkNamespace))
                return Fail("the filter takes primitives from another filter");
            if (!name.bound || !name.uri.empty())
                continue;
            if (name.local == "primitiveUnits" && std::string_view(a.value()) != "userSpaceOnUse")
                return Fail("the primitives are measured in the object's box");
            if (name.local == "color-interpolation-filters")
                attribute = a.value();
            if (name.local == "style")
                style = a.value();
        }
        filterColour_ = ColourInterpolation(attribute, style, false);
        if (!filterColour_)
            return Fail("the filter's style attribute cannot be read");
        if (*filterColour_ == "inherit")
            filterColour_ = AsciiLower(TrimXmlBlanks(options_.inheritedColourInterpolation));

        for (const pugi::xml_node child : filter.children()) {
            switch (child.type()) {
            case pugi::node_comment:
            case pugi::node_pi:
                continue;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                if (BlankText(child))
                    continue;
                return Fail("the filter holds text");
            case pugi::node_element:
                break;
            default:
                return Fail("the filter holds an unknown node");
            }
            const NamespaceScope childScope = scope.Enter(child);
            const QualifiedName name = childScope.ElementName(child);
            if (HasDuplicateAttribute(child))
                return Fail("an attribute of " + std::string(child.name()) + " is given twice");
            bool read = false;
            if (name.Is(kEffectsNamespace, "effect"))
                read = ReadOwnEffect(child, childScope);
            else if (IsSvg(name, noNamespace_) && name.local.starts_with("fe"))
                read = ReadPrimitive(child, childScope, name.local);
            else
                return Fail("the filter holds " + std::string(child.name()));
            if (!read)
                return false;
        }
        // SVG renders an object whose filter has no primitive as nothing at all.
        if (primitives_ == 0)
            return Fail("the filter has no primitive");
        return true;
    }

    // The value an element's style (first) or attribute sets, lower case; "inherit" when neither
    // does; nullopt when a style attribute cannot be read. strict: any other declaration in the
    // style is unknown to the reader too.
    static std::optional<std::string> ColourInterpolation(std::optional<std::string_view> attribute,
                                                          std::optional<std::string_view> style,
                                                          bool strict) {
        std::optional<std::string> value;
        if (attribute)
            value = AsciiLower(TrimXmlBlanks(*attribute));
        if (style) {
            const auto declarations = ParseStyleAttribute(*style);
            if (!declarations)
                return std::nullopt;
            for (const auto& [property, v] : *declarations) {
                if (property == "color-interpolation-filters")
                    value = AsciiLower(v);
                else if (strict)
                    return std::nullopt;
            }
        }
        return value.value_or("inherit");
    }

    bool TakeMark(const QualifiedName& name, std::string_view value, Marks& marks,
                  bool ownElement) {
        std::optional<std::string_view>* slot = name.local == "key"               ? &marks.key
                                                : name.local == "name"            ? &marks.name
                                                : name.local == "source-offset-x" ? &marks.offsetX
                                                : name.local == "source-offset-y" ? &marks.offsetY
                                                                                  : nullptr;
        if (!slot && ownElement && name.local == "visible")
            slot = &marks.visible;
        if (!slot && !ownElement && name.local == "role")
            slot = &marks.role;
        if (!slot)
            return Fail("unknown marking " + std::string(name.local));
        *slot = value;
        return true;
    }

    // The style and stacking data the markings give a row; false when one is malformed.
    bool Marked(const Marks& marks, PendingRow& row) {
        if (marks.key) {
            std::optional<std::wstring> key = UnescapeText(*marks.key);
            if (!key)
                return Fail("a malformed effect key");
            if (ValidKey(*key))
                row.namedKey = std::move(*key);
        }
        if (marks.name) {
            row.uiName = UnescapeText(*marks.name);
            if (!row.uiName)
                return Fail("a malformed effect name");
        }
        for (const auto& [text, value] :
             {std::pair{marks.offsetX, &row.offsetX}, std::pair{marks.offsetY, &row.offsetY}}) {
            if (!text)
                continue;
            *value = ParseInt(*text);
            if (!*value)
                return Fail("a malformed source offset");
        }
        return true;
    }

    // <velorfx:effect key= [name=] [visible=] [source-offset-x= source-offset-y=]>record</...>:
    // a row that renders nothing, hidden or with no SVG form.
    bool ReadOwnEffect(pugi::xml_node element, const NamespaceScope& scope) {
        Marks marks;
        for (const pugi::xml_attribute a : element.attributes()) {
            if (NamespaceScope::IsDeclaration(a.name()))
                continue;
            const QualifiedName name = scope.AttributeName(a);
            if (!name.bound || !name.uri.empty())
                return Fail("unknown attribute " + std::string(a.name()) + " of an effect");
            if (!TakeMark(name, a.value(), marks, true))
                return false;
        }
        PendingRow row;
        if (!marks.key)
            return Fail("an effect without a key");
        if (!Marked(marks, row))
            return false;
        if (marks.visible) {
            if (*marks.visible != "true" && *marks.visible != "false")
                return Fail("a malformed visibility");
            row.visible = *marks.visible == "true";
        }
        row.content = std::make_unique<Styles::Style>(Styles::PropertyKey());
        if (!ReadRecord(element, scope, *row.content, nullptr))
            return false;
        if (row.content->IsEmpty())
            return Fail("an effect with nothing recorded");
        const std::int32_t type =
            fx::PropertyAs<int>(*row.content, fx::EffectTypeKey()).value_or(0);
        row.base = Base(type, row.namedKey);
        rows_.push_back(std::move(row));
        return true;
    }

    // The record among element's children; other SVG elements go to primitive when given (a
    // component transfer's functions), else fail.
    bool ReadRecord(pugi::xml_node element, const NamespaceScope& scope, Styles::Style& record,
                    SvgElement* primitive) {
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_comment || child.type() == pugi::node_pi)
                continue;
            if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                BlankText(child))
                continue;
            if (child.type() != pugi::node_element)
                return Fail("text inside " + std::string(element.name()));
            const NamespaceScope childScope = scope.Enter(child);
            const QualifiedName name = childScope.ElementName(child);
            if (IsStyleRecordItem(name)) {
                if (!ReadStyleRecordItem(child, childScope, record))
                    return Fail("a malformed record of an effect's settings");
                continue;
            }
            if (!primitive || !IsSvg(name, noNamespace_))
                return Fail("unknown element " + std::string(child.name()) + " inside " +
                            std::string(element.name()));
            SvgElement part{std::string(name.local), {}, {}};
            if (!PlainAttributes(child, childScope, part))
                return false;
            for (const pugi::xml_node inner : child.children())
                if (inner.type() != pugi::node_comment &&
                    !(inner.type() == pugi::node_pcdata && BlankText(inner)))
                    return Fail("content inside " + std::string(child.name()));
            primitive->children.push_back(std::move(part));
        }
        return true;
    }

    // The attributes of an element inside a primitive for the table: those in no namespace but
    // an id; other programs' are passed by, this editor's has none there.
    bool PlainAttributes(pugi::xml_node element, const NamespaceScope& scope, SvgElement& out) {
        if (HasDuplicateAttribute(element))
            return Fail("an attribute of " + std::string(element.name()) + " is given twice");
        for (const pugi::xml_attribute a : element.attributes()) {
            if (NamespaceScope::IsDeclaration(a.name()))
                continue;
            const QualifiedName name = scope.AttributeName(a);
            if (!name.bound || name.uri == kEffectsNamespace)
                return Fail("unknown attribute " + std::string(a.name()));
            if (name.uri.empty() && name.local != "id")
                out.Set(std::string(name.local), a.value());
        }
        return true;
    }

    bool ReadPrimitive(pugi::xml_node element, const NamespaceScope& scope,
                       std::string_view local) {
        SvgElement primitive{std::string(local), {}, {}};
        Marks marks;
        std::optional<std::string_view> in, result, colour, style;
        for (const pugi::xml_attribute a : element.attributes()) {
            if (NamespaceScope::IsDeclaration(a.name()))
                continue;
            const QualifiedName name = scope.AttributeName(a);
            if (name.bound && name.uri == kEffectsNamespace) {
                if (!TakeMark(name, a.value(), marks, false))
                    return false;
                continue;
            }
            if (!name.bound)
                return Fail("unknown attribute " + std::string(a.name()) + " of " +
                            std::string(local));
            // Another program's bookkeeping, and an id, name the primitive for that program and
            // for scripts only; renderers pass them by. The wiring and colour space are judged
            // here, the rest by the table.
            if (!name.uri.empty() || name.local == "id")
                continue;
            if (name.local == "in")
                in = a.value();
            else if (name.local == "result")
                result = a.value();
            else if (name.local == "color-interpolation-filters")
                colour = a.value();
            else if (name.local == "style")
                style = a.value();
            else
                primitive.Set(std::string(name.local), a.value());
        }
        auto record = std::make_unique<Styles::Style>(Styles::PropertyKey());
        if (!ReadRecord(element, scope, *record, &primitive))
            return false;

        // Each primitive takes the one before it, the first the object itself.
        if (in && !(primitives_ == 0 ? *in == "SourceGraphic"
                                     : previousResult_ && *in == *previousResult_))
            return Fail(std::string(local) + " does not take the result of the one before it");
        ++primitives_;
        previousResult_ = result;
        if (result && result->empty())
            previousResult_.reset();

        if (marks.role) {
            // The writer's stand-in for a filter of no rendered row: it must change nothing.
            if (*marks.role != "pass-through" || marks.key || marks.name || marks.offsetX ||
                marks.offsetY || !record->IsEmpty() || local != "feOffset" ||
                !primitive.HasOnly({}))
                return Fail("a malformed pass-through");
            return true;
        }

        std::optional<SvgFormMatch> match = MatchSvgEffectForm(primitive);
        if (!match)
            return Fail(std::string(local) + " is no effect's SVG form");
        const std::optional<std::string> own = ColourInterpolation(colour, style, true);
        if (!own)
            return Fail("the style attribute of " + std::string(local) + " cannot be read");
        const std::string effective = *own == "inherit" ? *filterColour_ : *own;
        if (match->form->colourSensitive && effective != "srgb")
            return Fail(std::string(local) + " computes in another colour space than sRGB");

        PendingRow row;
        if (!Marked(marks, row))
            return false;
        const std::int32_t type = match->form->type;
        // The record is this effect's when it says so; a primitive changed into another effect
        // elsewhere keeps nothing of what it was.
        const bool ours = marks.key && fx::PropertyAs<int>(*record, fx::EffectTypeKey()) == type;
        if (!ours) {
            row.namedKey.reset();
            row.uiName.reset();
            record = std::make_unique<Styles::Style>(Styles::PropertyKey());
            record->SetProperty(fx::EffectTypeKey(), static_cast<int>(type));
        }
        SetSettings(*match, *record, ours);
        row.content = std::move(record);
        row.base = Base(type, row.namedKey);
        if (!row.uiName && !ours)
            if (const fx::EffectInfo* info = fx::FindEffect(static_cast<VlrFX::EffectType>(type)))
                row.uiName = std::wstring(info->displayName);
        rows_.push_back(std::move(row));
        return true;
    }

    // The settings the primitive renders, into the effect's style. A record that renders as the
    // primitive does stays as it is (its types, the settings it left to their defaults); one
    // changed elsewhere takes the primitive's values.
    static void SetSettings(const SvgFormMatch& match, Styles::Style& effect, bool recorded) {
        const SvgEffectForm& form = *match.form;
        if (recorded) {
            const std::optional<std::vector<double>> values = SettingValues(form, effect);
            if (values && form.read(form.write(*values)) == match.values)
                return;
        }
        for (std::size_t i = 0; i < form.settings.size(); ++i) {
            const Styles::PropertyKey key(form.settings[i].name);
            if (form.settings[i].Fixed())
                effect.RemoveProperty(key);
            else
                effect.SetProperty(key, SettingProperty(match.values[i]));
        }
    }

    // What a row's key is made from when it needs one.
    static std::wstring Base(std::int32_t type, const std::optional<std::wstring>& named) {
        if (const fx::EffectInfo* info = fx::FindEffect(static_cast<VlrFX::EffectType>(type)))
            return std::wstring(info->category);
        if (named)
            if (const fx::EffectInfo* info = fx::FindEffectOfStackKey(*named))
                return std::wstring(info->category);
        return named ? *named : std::wstring(L"Effect");
    }

    std::vector<SvgEffectRow> SettleKeys() {
        std::unordered_set<std::wstring> taken;
        for (PendingRow& row : rows_)
            if (row.namedKey && !taken.insert(*row.namedKey).second)
                row.namedKey.reset();
        std::unordered_map<std::wstring, int> next;
        std::vector<SvgEffectRow> rows;
        rows.reserve(rows_.size());
        for (PendingRow& pending : rows_) {
            std::wstring key;
            if (pending.namedKey) {
                key = std::move(*pending.namedKey);
            } else {
                // As a new instance is named in a stack: the category, then category2, ...
                int& n = next.try_emplace(pending.base, 1).first->second;
                do {
                    key = pending.base;
                    if (n > 1)
                        key += std::to_wstring(n);
                    ++n;
                } while (taken.contains(key));
                taken.insert(key);
            }
            SvgEffectRow row;
            row.style = std::make_unique<Styles::Style>(Styles::PropertyKey(key),
                                                        pending.uiName.value_or(std::wstring()));
            for (const auto& [k, v] : pending.content->Properties())
                row.style->SetProperty(k, v);
            for (const auto& [k, sub] : pending.content->Substyles())
                row.style->SetSubstyle(k, sub->CreateStyleCloneWithNoDependencyOnOwner());
            row.key = std::move(key);
            row.visible = pending.visible;
            row.sourceOffsetX = pending.offsetX;
            row.sourceOffsetY = pending.offsetY;
            rows.push_back(std::move(row));
        }
        return rows;
    }

    const SvgFilterReadOptions& options_;
    std::string reason_;
    /// The filter is in no namespace: so are its primitives.
    bool noNamespace_ = false;
    std::optional<std::string> filterColour_;
    std::size_t primitives_ = 0;
    std::optional<std::string_view> previousResult_;
    std::vector<PendingRow> rows_;
};

} // namespace

SvgFilterRead ReadSvgFilter(pugi::xml_node filter, const SvgFilterReadOptions& options) {
    return FilterReader(options).Read(filter);
}

} // namespace velor::svg
