/*
 * Brings a drawing's parsed tree into line with the links, bookmarks and effects its objects have
 * now, changing only what differs from the values recorded at reading. An Editor first indexes ids
 * and counts the references to them, then goes over the anchors that held objects at reading, and
 * last over the objects. Links are settled by anchor because several objects can share one.
 * Effects use the counts to decide whether a filter is rewritten in place or copied. SvgTouched is
 * told before an existing element's attributes or content are altered.
 */
#include "platform/svg/SvgObjectEdits.h"

#include "platform/document/Document.h"
#include "platform/styles/CategoryBits.h"
#include "platform/svg/SvgDrawing.h"
#include "platform/svg/SvgElementWalk.h"
#include "platform/svg/SvgFilterReader.h"
#include "platform/svg/SvgFilterUse.h"
#include "platform/svg/SvgFilterWriter.h"
#include "platform/svg/SvgNamespaceScope.h"
#include "platform/svg/SvgNamespaces.h"
#include "platform/svg/SvgPatcher.h"
#include "platform/svg/SvgStyle.h"
#include "platform/utils/Text.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velor::svg {
namespace {

using Object = SvgDrawing::Object;

// Compares in order, so the same rows in another sequence count as a change. The two negations
// differ when just one side has a style; after that test, a style on x means there is one on y to
// compare with.
bool SameRows(const std::vector<SvgEffectRow>& a, const std::vector<SvgEffectRow>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const SvgEffectRow& x = a[i];
        const SvgEffectRow& y = b[i];
        if (x.key != y.key || x.visible != y.visible || x.sourceOffsetX != y.sourceOffsetX ||
            x.sourceOffsetY != y.sourceOffsetY || !x.style != !y.style ||
            (x.style && !x.style->SameContent(*y.style)))
            return false;
    }
    return true;
}

// A node without a style, or whose style has no effects stack, gives an empty list. Effects treats
// an object read without rows the same way, so the two compare equal and no filter is written.
std::vector<SvgEffectRow> CurrentRows(const Node& node) {
    const Styles::Style* style = node.FindStyle();
    const Styles::Style* stack =
        style ? style->FindSubstyle(CategoryKey(Category::Effects)) : nullptr;
    return stack ? RowsOfStack(*stack) : std::vector<SvgEffectRow>();
}

/// The SVG prefix of an element's own name ("svg" of "svg:rect"), for the elements made beside
/// it; empty when it has none.
std::string SvgPrefixOf(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {};
    const std::string_view prefix = name.substr(0, colon);
    // The prefix is looked up where the element stands, since its name alone proves nothing: one
    // bound to another namespace gives an empty result, and is not carried over to new elements.
    return NamespaceScope::At(element).Lookup(prefix) == kSvgNamespace ? std::string(prefix)
                                                                       : std::string();
}

std::string_view LocalName(pugi::xml_node element) {
    const std::string_view name = element.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

/// The attribute of that namespace and local name; a prefix bound to nothing is taken for xlink
/// when it is "xlink", as the reader takes it.
pugi::xml_attribute NamespacedAttribute(pugi::xml_node element, std::string_view uri,
                                        std::string_view local) {
    // The scope is taken at the element itself, so a prefix is judged by the bindings in force
    // there. When nothing matches, the result is a null attribute, which callers test or hand to
    // remove_attribute, where it does nothing.
    const NamespaceScope scope = NamespaceScope::At(element);
    for (const pugi::xml_attribute a : element.attributes()) {
        const QualifiedName name = scope.AttributeName(a);
        if (name.Is(uri, local))
            return a;
        const std::string_view raw = a.name();
        if (!name.bound && uri == kXlinkNamespace && raw == "xlink:" + std::string(local))
            return a;
    }
    return {};
}

/// A copy of node placed after `after` under parent (last when `after` is none). Not pugixml's
/// copy: that shares the strings of the source's buffer, and the node copied then no longer tells
/// its offset.
pugi::xml_node CopyAfter(pugi::xml_node parent, pugi::xml_node node, pugi::xml_node after) {
    pugi::xml_node copy =
        after ? parent.insert_child_after(node.type(), after) : parent.append_child(node.type());
    if (!copy)
        return copy;
    // The temporary strings give pugixml text outside its parse buffer, so it has to store its
    // own. An element has no value and a text node no name; pugixml refuses the setter that does
    // not fit, and that is harmless here.
    copy.set_name(std::string(node.name()).c_str());
    copy.set_value(std::string(node.value()).c_str());
    for (const pugi::xml_attribute a : node.attributes())
        copy.append_attribute(std::string(a.name()).c_str()) = std::string(a.value()).c_str();
    // A filter the effects mapping recognised is a few levels deep.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        CopyAfter(copy, c, copy.last_child());
    return copy;
}

// Reuses an attribute that is already there, because XML forbids two of the same name on one
// element. The name is matched literally, prefix included.
void Set(pugi::xml_node element, const char* name, const std::string& value) {
    pugi::xml_attribute a = element.attribute(name);
    if (!a)
        a = element.append_attribute(name);
    a.set_value(value.c_str());
}

class Editor {
public:
    Editor(const Document& document, SvgDrawing& drawing, SvgTouched& touched)
        : document_(document), drawing_(drawing), touched_(touched) {
        // Has to run before any edit: the ids and use counts must describe the tree as parsed,
        // without the anchors and filters that Run adds.
        IndexTree();
    }

    bool Run() {
        // Groups the objects by the anchor they were read under, so that a change common to all of
        // them can be made once, on that anchor.
        std::map<pugi::xml_node, std::vector<Object*>> byLink;
        for (Object& object : drawing_.MutableObjects())
            if (object.element && object.linkAsRead)
                byLink[object.linkAsRead].push_back(&object);
        for (auto& [a, carriers] : byLink)
            Links(a, carriers);
        for (Object& object : drawing_.MutableObjects()) {
            if (!object.element)
                continue;
            // Objects read under an anchor were settled in the loop above. This is for one that
            // had no link at reading and has one now.
            if (!object.linkAsRead && !CurrentLink(object).IsEmpty())
                Wrap(object, CurrentLink(object));
            Bookmark(object);
            Effects(object);
        }
        return changed_;
    }

private:
    // A node without facts counts as having an empty link, so dropping the facts of a linked
    // object reads as removing its link.
    static LinkFacts CurrentLink(const Object& object) {
        const NodeFacts* facts = object.node->FindFacts();
        return facts ? facts->link : LinkFacts{};
    }
    static LinkFacts ReadLink(const Object& object) {
        return object.ReadLink() ? *object.ReadLink() : LinkFacts{};
    }

    // ---- links ----

    void Links(pugi::xml_node a, const std::vector<Object*>& carriers) {
        // The carriers share one anchor, so the link read for the first stands for all of them.
        // With three objects under a link to A, moving all three to B edits the anchor; moving
        // just one leaves the anchor at A and wraps that object alone. If all three change but
        // differ, each is wrapped and the anchor is left alone.
        const LinkFacts read = ReadLink(*carriers.front());
        const LinkFacts first = CurrentLink(*carriers.front());
        bool together = true;
        for (const Object* o : carriers)
            together = together && CurrentLink(*o) == first;
        if (together) {
            if (first != read)
                EditLink(a, read, first);
            return;
        }
        // The `a` stays the others': an object whose link is now its own gets an `a` of its own
        // inside it, whose link it then carries.
        for (Object* o : carriers)
            if (const LinkFacts now = CurrentLink(*o); now != read)
                Wrap(*o, now);
    }

    void EditLink(pugi::xml_node a, const LinkFacts& before, const LinkFacts& after) {
        touched_.BeforeAttributes(a);
        changed_ = true;
        // Each part of the link is compared separately, so a changed target does not rewrite the
        // address. An existing plain href is preferred to the xlink one, and a new one is made
        // only when the anchor has neither; clearing the address removes both, or the one left
        // behind would still link.
        if (after.url != before.url) {
            pugi::xml_attribute plain = a.attribute("href");
            pugi::xml_attribute xlink = NamespacedAttribute(a, kXlinkNamespace, "href");
            if (after.url.empty()) {
                a.remove_attribute(plain);
                a.remove_attribute(xlink);
            } else if (plain) {
                plain.set_value(ToUtf8(after.url).c_str());
            } else if (xlink) {
                xlink.set_value(ToUtf8(after.url).c_str());
            } else {
                Set(a, "href", ToUtf8(after.url));
            }
        }
        if (after.targetFrame != before.targetFrame) {
            if (after.targetFrame.empty())
                a.remove_attribute("target");
            else
                Set(a, "target", ToUtf8(after.targetFrame));
        }
        if (after.altText != before.altText)
            AltText(a, after.altText);
    }

    /// The reader takes xlink:title, else aria-label, else the `a`'s <title>: the text goes where
    /// it was read from, and a text taken away is taken from all three.
    void AltText(pugi::xml_node a, const std::wstring& text) {
        pugi::xml_attribute xlink = NamespacedAttribute(a, kXlinkNamespace, "title");
        pugi::xml_attribute aria = a.attribute("aria-label");
        if (!text.empty()) {
            // An xlink title that is present but empty does not count, as the text did not come
            // from it. A text that came from a title child is not edited there: the new aria-label
            // ranks before it.
            if (xlink && *xlink.value())
                xlink.set_value(ToUtf8(text).c_str());
            else
                Set(a, "aria-label", ToUtf8(text));
            return;
        }
        a.remove_attribute(xlink);
        a.remove_attribute(aria);
        // Only the first title child with text is emptied. The element itself stays, and touched
        // is told before its content goes.
        for (pugi::xml_node c = a.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && LocalName(c) == "title" && *c.text().get()) {
                touched_.BeforeContent(c);
                c.remove_children();
                break;
            }
    }

    // The new anchor takes the element's place among its siblings, and the element is then moved
    // into it. append_move relocates the node instead of copying it, so object.element and the
    // handles in the id index stay valid for the bookmark and effects steps that follow.
    void Wrap(Object& object, const LinkFacts& link) {
        pugi::xml_node e = object.element;
        pugi::xml_node parent = e.parent();
        pugi::xml_node a = parent.insert_child_before(PrefixedName(SvgPrefixOf(e), "a").c_str(), e);
        if (!a || !a.append_move(e))
            return;
        if (!link.url.empty())
            Set(a, "href", ToUtf8(link.url));
        if (!link.targetFrame.empty())
            Set(a, "target", ToUtf8(link.targetFrame));
        if (!link.altText.empty())
            Set(a, "aria-label", ToUtf8(link.altText));
        // Records the new anchor in link but leaves linkAsRead alone, which goes on telling what
        // the object was read under.
        object.link = a;
        changed_ = true;
    }

    // ---- bookmarks ----

    void Bookmark(const Object& object) {
        const NodeFacts* facts = object.node->FindFacts();
        const std::wstring now = facts ? facts->anchor : std::wstring();
        if (now == object.ReadBookmark())
            return;
        pugi::xml_node e = object.element;
        touched_.BeforeAttributes(e);
        changed_ = true;
        pugi::xml_attribute a = NamespacedAttribute(e, kDrawingNamespace, "bookmark");
        if (now.empty()) {
            e.remove_attribute(a);
            return;
        }
        if (!a) {
            // An existing attribute keeps the name it has in the file; a prefix is worked out only
            // when a new one has to be added.
            const std::string prefix = PrefixAt(e, kDrawingNamespace, kDrawingPrefix);
            a = e.append_attribute(PrefixedName(prefix, "bookmark").c_str());
        }
        a.set_value(ToUtf8(now).c_str());
    }

    // ---- effects ----

    void Effects(const Object& object) {
        // An object to which effects do not apply keeps its filter whatever its rows say; without
        // this test, its empty list could be written over it.
        if (!(object.node->applicable & Bit(Category::Effects)))
            return;
        const std::vector<SvgEffectRow> rows = CurrentRows(*object.node);
        static const std::vector<SvgEffectRow> none;
        if (SameRows(rows, object.ReadRows() ? *object.ReadRows() : none))
            return;
        changed_ = true;
        pugi::xml_node e = object.element;
        std::string id;
        pugi::xml_node filter = FilterOf(e, id);
        // The filter may be rewritten in place only when its content is understood and this
        // element is its sole user. With three users, the first edited object gets a copy and the
        // count falls to 2, the second brings it to 1, and the third rewrites the original.
        if (filter && IsRecognised(filter) && uses_[id] <= 1) {
            touched_.BeforeContent(filter);
            WriteSvgFilter(rows, filter);
            return;
        }
        pugi::xml_node made;
        if (filter && IsRecognised(filter)) {
            // Shared: the others keep it. Beside it, the copy inherits what it inherits.
            made = CopyAfter(filter.parent(), filter, filter);
            --uses_[id];
        } else {
            // No filter, or one that is not recognised: the object gets a new one, and the old
            // filter stays untouched in the file.
            made = NewFilterInDefs();
        }
        const std::string fresh = FreshId();
        Set(made, "id", fresh);
        WriteSvgFilter(rows, made);
        Refer(e, fresh);
    }

    // Reads the filter with the colour interpolation it inherits where it stands, since the same
    // primitives can mean something else under another parent. That is also why a copy is placed
    // beside its original.
    bool IsRecognised(pugi::xml_node filter) const {
        const std::string inherited = InheritedColourInterpolation(filter);
        SvgFilterReadOptions options;
        options.inheritedColourInterpolation = inherited;
        return ReadSvgFilter(filter, options).recognised;
    }

    /// The filter element the element's filter property names, and its id.
    pugi::xml_node FilterOf(pugi::xml_node e, std::string& id) const {
        const auto value = ElementStyle(e).Get("filter");
        const auto reference = value ? FilterReference(*value) : std::nullopt;
        if (!reference || !reference->starts_with('#'))
            return {};
        id = std::string(reference->substr(1));
        const auto it = byId_.find(id);
        // The id may belong to some other element, or be one that FreshId reserved with a null
        // node, whose name is empty. Neither passes for a filter.
        if (it == byId_.end() || LocalName(it->second) != "filter")
            return {};
        return it->second;
    }

    /// Points the element's filter property at the filter of that id: in its style attribute
    /// when that says it, else the attribute.
    void Refer(pugi::xml_node e, const std::string& id) {
        // The style attribute is tried first because its declarations override the presentation
        // attribute: writing only the attribute would have no effect while the style still names
        // the old filter.
        touched_.BeforeAttributes(e);
        const std::string reference = "url(#" + id + ")";
        if (pugi::xml_attribute style = e.attribute("style")) {
            const std::string text = style.value();
            std::string out;
            std::size_t at = 0;
            bool said = false;
            for (const auto& [name, value] : ParseDeclarations(text)) {
                if (name != "filter")
                    continue;
                // The parsed values are views into text, so the pointer difference is the value's
                // offset, and text must stay unchanged during the loop. In
                // "fill:red;filter:url(#a);opacity:1" the value starts at 16 and ends at 23;
                // characters 0 to 15, the new reference and the rest from 23 are joined, and the
                // other declarations keep their spelling.
                const std::size_t from = static_cast<std::size_t>(value.data() - text.data());
                out += text.substr(at, from - at) + reference;
                at = from + value.size();
                said = true;
            }
            if (said) {
                style.set_value((out + text.substr(at)).c_str());
                return;
            }
        }
        Set(e, "filter", reference);
    }

    /// A new filter among the definitions under the root (a new `<defs>` first when there are
    /// none), indented as the definition before it.
    pugi::xml_node NewFilterInDefs() {
        pugi::xml_node root = drawing_.Root();
        const std::string prefix = SvgPrefixOf(root);
        pugi::xml_node defs;
        // Only direct children of the root are considered. A prefixed defs has to be bound to the
        // SVG namespace; one without a prefix is taken by its name.
        for (pugi::xml_node c = root.first_child(); c && !defs; c = c.next_sibling())
            if (c.type() == pugi::node_element && LocalName(c) == "defs" &&
                (LocalName(c).size() == std::string_view(c.name()).size() ||
                 !SvgPrefixOf(c).empty()))
                defs = c;
        if (!defs) {
            pugi::xml_node first;
            for (pugi::xml_node c = root.first_child(); c && !first; c = c.next_sibling())
                if (c.type() == pugi::node_element)
                    first = c;
            defs = first ? root.insert_child_before(PrefixedName(prefix, "defs").c_str(), first)
                         : root.append_child(PrefixedName(prefix, "defs").c_str());
            // Repeats the blanks that stood before the first element, now before the new defs, so
            // that both sit on lines of their own with the same indent.
            if (first && IsBlanks(defs.previous_sibling()))
                CopyAfter(root, defs.previous_sibling(), defs);
        }
        pugi::xml_node last;
        for (pugi::xml_node c = defs.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                last = c;
        const std::string name = PrefixedName(prefix, "filter");
        if (!last)
            return defs.append_child(name.c_str());
        pugi::xml_node filter = defs.insert_child_after(name.c_str(), last);
        // The filter already follows last, so blanks inserted after last end up between the two:
        // the filter gets the indent of its predecessor, and the blanks before the closing tag
        // stay where they were.
        if (IsBlanks(last.previous_sibling()))
            CopyAfter(defs, last.previous_sibling(), last);
        return filter;
    }

    static bool IsBlanks(pugi::xml_node node) {
        if (!node || node.type() != pugi::node_pcdata)
            return false;
        const std::string_view text = node.value();
        return !text.empty() && text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }

    // ---- ids ----

    void IndexTree() {
        const pugi::xml_node root = drawing_.Root();
        svg::ForEachElement(root, [&](pugi::xml_node n) {
            // Empty ids are left out, as nothing can refer to them.
            if (const pugi::xml_attribute id = n.attribute("id"); id && *id.value())
                byId_.emplace(id.value(), n); // the first one stands, as for the reader
            CountUses(n);
        });
    }

    /// Whatever refers to an id: a filter property, or a link to it (another filter may take
    /// this one's primitives through its href).
    void CountUses(pugi::xml_node e) {
        // The element's own reference is counted too, so a filter used by a single object has a
        // count of 1, the limit Effects tests for.
        if (const auto value = ElementStyle(e).Get("filter"))
            if (const auto reference = FilterReference(*value);
                reference && reference->starts_with('#'))
                ++uses_[std::string(reference->substr(1))];
        for (const pugi::xml_attribute a : e.attributes()) {
            const std::string_view name = a.name();
            const std::string_view value = a.value();
            // Any prefix before href counts, without a look at its binding. A link counted
            // needlessly costs an extra copy, while one missed would let an edit change another
            // element's look.
            if ((name == "href" || name.ends_with(":href")) && value.starts_with('#'))
                ++uses_[std::string(value.substr(1))];
        }
    }

    std::string FreshId() {
        std::string id;
        do {
            // Tries "filter-1", "filter-2" and so on, passing over ids found in the tree or in the
            // document. The counter never goes back, so a later call resumes after the last id
            // given.
            id = "filter-" + std::to_string(++made_);
        } while (byId_.contains(id) || document_.FindNode(id));
        // Reserves the id with a null node, so that the name counts as taken from now on.
        byId_.emplace(id, pugi::xml_node());
        return id;
    }

    const Document& document_;
    SvgDrawing& drawing_;
    SvgTouched& touched_;
    std::unordered_map<std::string, pugi::xml_node> byId_;
    std::unordered_map<std::string, int> uses_;
    std::size_t made_ = 0;
    bool changed_ = false;
};

} // namespace

// A new Editor for each call, because its index and use counts hold for this one state of the
// tree.
bool WriteObjectEdits(const Document& document, SvgDrawing& drawing, SvgTouched& touched) {
    return Editor(document, drawing, touched).Run();
}

} // namespace velor::svg
