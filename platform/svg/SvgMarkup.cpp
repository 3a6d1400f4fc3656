/*
 * Finds where an element and its attributes lie in raw markup, as byte offsets, without building a
 * tree. One start tag reader serves both entry points: StartTagAt hands out its attributes,
 * ElementSpanAt uses its end and then walks from '<' to '<', counting open elements until the
 * first one closes. Text that breaks off or does not fit the expected form gives nullopt instead
 * of a partial span.
 */
#include "platform/svg/SvgMarkup.h"

namespace velor::svg {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

struct Tag {
    SvgStartTag parsed;
    std::size_t end = 0;
    bool empty = false;
};

/// The start tag at start, read up to its '>'.
std::optional<Tag> ReadStartTag(std::string_view text, std::size_t start) {
    if (start >= text.size() || text[start] != '<')
        return std::nullopt;
    std::size_t i = start + 1;
    while (i < text.size() && !IsBlank(text[i]) && text[i] != '/' && text[i] != '>')
        ++i;
    if (i == start + 1)
        return std::nullopt;
    Tag tag;
    tag.parsed.nameEnd = i;
    for (;;) {
        // Remembered so that an attribute's span takes in the blanks before it. In '<a b="c">'
        // nameEnd and from are 2, valueFrom is 6, valueTo 7 and to 8.
        const std::size_t blanks = i;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size())
            return std::nullopt;
        if (text[i] == '>') {
            tag.end = i + 1;
            return tag;
        }
        if (text[i] == '/') {
            if (i + 1 >= text.size() || text[i + 1] != '>')
                return std::nullopt;
            tag.end = i + 2;
            tag.empty = true;
            return tag;
        }
        // No blank was passed since the last closing quote, as in 'a="1"b="2"'.
        if (i == blanks)
            return std::nullopt; // attributes are separated by blanks
        SvgAttributeSpan attribute;
        attribute.from = blanks;
        const std::size_t nameFrom = i;
        while (i < text.size() && !IsBlank(text[i]) && text[i] != '=' && text[i] != '/' &&
               text[i] != '>')
            ++i;
        attribute.name = text.substr(nameFrom, i - nameFrom);
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=')
            return std::nullopt;
        ++i;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            return std::nullopt;
        const char quote = text[i];
        attribute.valueFrom = i + 1;
        // Searching for the same quote that opened the value lets it hold '>', '/' or the other
        // quote without ending the tag.
        const std::size_t close = text.find(quote, attribute.valueFrom);
        if (close == std::string_view::npos)
            return std::nullopt;
        attribute.valueTo = close;
        attribute.to = i = close + 1;
        tag.parsed.attributes.push_back(attribute);
    }
}

/// Just after the end of what starts at i with opener and ends with closer.
std::optional<std::size_t> Past(std::string_view text, std::size_t i, std::string_view opener,
                                std::string_view closer) {
    // The search starts behind the opener, so that "<!-->" does not count as a closed comment by
    // sharing its dashes.
    const std::size_t found = text.find(closer, i + opener.size());
    if (found == std::string_view::npos)
        return std::nullopt;
    return found + closer.size();
}

} // namespace

std::optional<SvgStartTag> StartTagAt(std::string_view text, std::size_t start) {
    const std::optional<Tag> tag = ReadStartTag(text, start);
    if (!tag)
        return std::nullopt;
    // The attribute names are views into text, so they last only as long as its characters do.
    return tag->parsed;
}

std::optional<SvgElementSpan> ElementSpanAt(std::string_view text, std::size_t start) {
    const std::optional<Tag> tag = ReadStartTag(text, start);
    if (!tag)
        return std::nullopt;
    SvgElementSpan span;
    span.start = start;
    span.tagEnd = tag->end;
    if (tag->empty) {
        span.contentEnd = span.end = tag->end;
        span.empty = true;
        return span;
    }
    // Counted without recursion: the nesting of the file is not limited here.
    std::size_t depth = 1;
    // In "<g><g/><p></p></g>" the empty g leaves depth at 1, p raises it to 2, "</p>" lowers it to
    // 1 and "</g>" to 0, giving contentEnd 14 and end 18.
    std::size_t i = tag->end;
    while (depth > 0) {
        i = text.find('<', i);
        if (i == std::string_view::npos)
            return std::nullopt;
        const std::string_view rest = text.substr(i);
        std::optional<std::size_t> next;
        // Comments and CDATA must be tested before the plain "<!" case, which would match them too
        // and stop at the first '>' inside them.
        if (rest.starts_with("<!--")) {
            next = Past(text, i, "<!--", "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            next = Past(text, i, "<![CDATA[", "]]>");
        } else if (rest.starts_with("<?")) {
            next = Past(text, i, "<?", "?>");
        } else if (rest.starts_with("<!")) {
            next = Past(text, i, "<!", ">");
        } else if (rest.starts_with("</")) {
            // End tags are counted, not matched by name, so the nesting is taken to be well
            // formed.
            next = Past(text, i, "</", ">");
            if (next && --depth == 0) {
                span.contentEnd = i;
                span.end = *next;
                return span;
            }
        } else {
            const std::optional<Tag> inner = ReadStartTag(text, i);
            if (inner) {
                next = inner->end;
                if (!inner->empty)
                    ++depth;
            }
        }
        // A construct that never closes ends the scan here; going on could take its inside for
        // tags.
        if (!next)
            return std::nullopt;
        i = *next;
    }
    return span;
}

} // namespace velor::svg
