/*
 * Collects the characters of a text element and estimates the box they cover, without measuring
 * glyphs. Walk goes through the markup in document order, Add collects characters into the current
 * line, and NewLine and EndLine turn finished lines into rectangles joined into one box. They
 * share a pen position, a font size and a count of characters not yet placed, so a line must be
 * ended before its position is moved.
 */
#include "platform/svg/SvgText.h"

#include "platform/svg/SvgLength.h"
#include "platform/svg/SvgNumbers.h"
#include "platform/svg/SvgStyle.h"

#include <cmath>

namespace velor::svg {
namespace {

// All four are in em. At font size 16 a line reaches from 12.8 above its baseline to 3.2 below, a
// character is 8 wide and baselines lie 20 apart.
constexpr double kAscent = 0.8;
constexpr double kDescent = 0.2;
constexpr double kAdvance = 0.5;
constexpr double kLineHeight = 1.25;

/// The first number of a coordinate list attribute ("10 20 30" → 10).
std::optional<double> FirstCoordinate(pugi::xml_node e, const char* name, double fontSize) {
    const pugi::xml_attribute a = e.attribute(name);
    if (!a)
        return std::nullopt;
    std::string_view text = Trim(a.value());
    const std::size_t end = text.find_first_of(" ,\t\r\n");
    // A percentage is treated like an absent coordinate, as no viewport size is known here to
    // resolve it.
    const auto length = ParseLength(text.substr(0, end));
    if (!length || length->unit == LengthUnit::Percent)
        return std::nullopt;
    const double value = length->Pixels(fontSize, 0);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Good for one Run, which moves the result out. It keeps references to the names and the layout,
// so both must outlive it.
class Reader {
public:
    Reader(const Namespaces& names, const TextLayout& layout)
        : names_(names), layout_(layout), x_(layout.x), y_(layout.y), size_(layout.fontSize) {}

    TextReading Run(pugi::xml_node element) {
        const bool flow = names_.SvgName(element) == "flowRoot";
        Walk(element, flow, 0);
        // The last line has no successor to end it; without this call its box would be missing.
        EndLine();
        // Blanks at the end of the last line and between lines are no characters of the text.
        while (!out_.content.empty() && (out_.content.back() == ' ' || out_.content.back() == '\n'))
            out_.content.pop_back();
        return std::move(out_);
    }

private:
    void Walk(pugi::xml_node parent, bool flow, int depth) {
        // Text markup is shallow; deeper nesting is read as no text.
        if (depth > 64)
            return;
        for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                Add(child.value());
                continue;
            }
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view name = names_.SvgName(child);
            if (flow) {
                if (name == "flowPara" || name == "flowDiv") {
                    NewLine(std::nullopt, std::nullopt);
                    Walk(child, true, depth + 1);
                    EndLine();
                } else if (name == "flowSpan") {
                    Walk(child, true, depth + 1);
                }
                // Other elements in a flow are skipped with everything inside them.
                continue;
            }
            if (name != "tspan" && name != "tref" && name != "textPath" && name != "a")
                continue;
            const ElementStyle style(child);
            if (style.Get("display") == "none")
                continue;
            const double size = FontSize(style, size_);
            // The size comes first because em lengths in x and y are measured against the child's
            // own font size.
            const auto x = FirstCoordinate(child, "x", size);
            const auto y = FirstCoordinate(child, "y", size);
            const double saved = size_;
            if (x || y)
                NewLine(x, y);
            // Set after NewLine, which still has to measure the preceding characters with the
            // outer size.
            size_ = size;
            Walk(child, false, depth + 1);
            size_ = saved;
        }
    }

    static double FontSize(const ElementStyle& style, double inherited) {
        const auto value = style.Get("font-size");
        if (!value)
            return inherited;
        const auto length = ParseLength(*value);
        if (!length)
            return inherited;
        // Percentages and em both refer to the inherited size: with 16 inherited, "150%" and
        // "1.5em" give 24.
        const double px = length->unit == LengthUnit::Percent ? length->value * inherited / 100
                                                              : length->Pixels(inherited, 0);
        return std::isfinite(px) && px > 0 ? px : inherited;
    }

    void Add(std::string_view text) {
        // Blanks collapse to one space, and none at the start of a line.
        for (const char c : text) {
            if (IsBlank(c)) {
                // The blank is only remembered here and written before the next character, so "  a
                // b " becomes "a b". The state lives in members, so blanks also collapse across
                // element borders.
                pendingBlank_ = lineChars_ > 0;
                continue;
            }
            if (pendingBlank_) {
                out_.content.push_back(' ');
                ++lineChars_;
                pendingBlank_ = false;
            }
            out_.content.push_back(c);
            // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte letter is one
            // character wide.
            lineChars_ += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }
    }

    /// A new line at x, y (either may stay as it was); a change of y alone starts a new line of
    /// the content, a change of x alone a new run on the same line.
    void NewLine(std::optional<double> x, std::optional<double> y) {
        const bool paragraph = !x && !y;
        const bool newY = paragraph || (y && *y != y_);
        // Must run before x_ and y_ change, since it places the collected characters at the old
        // position.
        EndLine();
        if (x)
            x_ = *x;
        if (y)
            y_ = *y;
        if (paragraph) {
            // A flow paragraph: the next line down, from the left of the area.
            x_ = layout_.x;
            // The first paragraph stays at the layout's y. Later ones step down from the last
            // wrapped line, as EndLine has already moved y_ there.
            if (placed_)
                y_ += size_ * kLineHeight;
        }
        if (!out_.content.empty() && out_.content.back() != '\n')
            out_.content.push_back(newY ? '\n' : ' ');
    }

    void EndLine() {
        pendingBlank_ = false;
        if (lineChars_ == 0)
            return;
        // Ten characters at size 16 are 80 wide. With a wrapWidth of 50 they take ceil(1.6) = 2
        // lines, the box is 50 wide, and its bottom is 3.2 + 20 = 23.2 below the first baseline.
        const double width = static_cast<double>(lineChars_) * kAdvance * size_;
        double lines = 1;
        double w = width;
        if (layout_.wrapWidth > 0) {
            lines = std::max(1.0, std::ceil(width / layout_.wrapWidth));
            w = std::min(width, layout_.wrapWidth);
        }
        double left = x_;
        if (layout_.anchor == "middle")
            left -= w / 2;
        else if (layout_.anchor == "end")
            left -= w;
        const double top = y_ - kAscent * size_;
        const double bottom = y_ + kDescent * size_ + (lines - 1) * kLineHeight * size_;
        const Geom::Rect line(Geom::Point(left, top), Geom::Point(left + w, bottom));
        out_.box.unionWith(line);
        x_ = left + w; // a run that follows goes on from here
        y_ += (lines - 1) * kLineHeight * size_;
        lineChars_ = 0;
        placed_ = true;
    }

    const Namespaces& names_;
    const TextLayout& layout_;
    TextReading out_;
    double x_;
    double y_;
    double size_;
    // Characters since the last EndLine, in code points rather than bytes; zero means there is
    // nothing to place.
    std::size_t lineChars_ = 0;
    bool pendingBlank_ = false;
    // Whether any line has been placed yet.
    bool placed_ = false;
};

} // namespace

TextReading ReadText(pugi::xml_node element, const Namespaces& names, const TextLayout& layout) {
    return Reader(names, layout).Run(element);
}

} // namespace velor::svg
