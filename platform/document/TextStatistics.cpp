/*
 * Counts a text in a single scan, and sums statistics over the text objects of a selection. The
 * sum reads the statistics already held in each object's facts and does not scan the text again.
 */
#include "platform/document/TextStatistics.h"

#include "host/document/ISelectionList.h"
#include "platform/document/Document.h"
#include "platform/document/ObjectKinds.h"

#include <algorithm>
#include <cwctype>

namespace velor {

// For "ab c\n\nd" this gives 3 lines, 2 paragraphs, 3 words, 5 characters and 4 without spaces:
// line breaks are not characters, and the blank line is no paragraph. An empty text has no lines
// at all.
TXT_Statistics CountText(std::wstring_view text) {
    TXT_Statistics s;
    if (text.empty())
        return s;
    bool inWord = false;
    bool lineHasText = false;
    s.lines = 1;
    for (wchar_t c : text) {
        // Skipped before any counting, so "\r\n" is one line break and adds no character.
        if (c == L'\r')
            continue;
        if (c == L'\n') {
            ++s.lines;
            s.paragraphs += lineHasText;
            lineHasText = inWord = false;
            continue;
        }
        ++s.characters;
        if (std::iswspace(static_cast<std::wint_t>(c))) {
            inWord = false;
            continue;
        }
        ++s.charactersWithoutSpaces;
        lineHasText = true;
        if (!inWord)
            ++s.words;
        inWord = true;
    }
    // The last line has no break to close it, so its paragraph is added here. "a\n" gives 2 lines
    // but 1 paragraph.
    s.paragraphs += lineHasText;
    return s;
}

} // namespace velor

namespace {

void Add(TXT_Statistics& sum, const TXT_Statistics& s) {
    sum.words += s.words;
    sum.characters += s.characters;
    sum.charactersWithoutSpaces += s.charactersWithoutSpaces;
    sum.lines += s.lines;
    sum.paragraphs += s.paragraphs;
    // Fonts are merged, not added up: each new one is appended once, in the order met.
    for (const auto& font : s.fonts)
        if (std::find(sum.fonts.begin(), sum.fonts.end(), font) == sum.fonts.end())
            sum.fonts.push_back(font);
}

} // namespace

bool TUSRGetTextStatistics(IDazoDocComponent* document, TXT_Statistics& statistics, bool allText) {
    if (!document)
        return false;
    bool found = false;
    TXT_Statistics sum;
    for (WNodeHandle* handle : document->GetSelectionList()->GetObjects()) {
        const auto& node = velor::Node::Of(handle);
        const auto* facts = node.FindFacts();
        if (!velor::IsTextType(node.ClassCode(), node.TypeCode()))
            continue;
        // A text object the drawing gives no text is empty.
        if (facts && facts->text)
            Add(sum, facts->text->statistics);
        // Set even when the object has no text, so a selected empty text object answers true with
        // zero counts.
        found = true;
        if (!allText)
            break;
    }
    // Without a text object the caller's statistics are left untouched.
    if (found)
        statistics = std::move(sum);
    return found;
}

std::int32_t TUSRIsHTMLText(IDazoDocComponent* document, WNodeHandle* handle, std::int32_t) {
    if (!document || !handle)
        return 0;
    const auto& node = velor::Node::Of(handle);
    const auto* facts = node.FindFacts();
    return velor::IsTextType(node.ClassCode(), node.TypeCode()) && facts && facts->text &&
                   facts->text->html
               ? 1
               : 0;
}
