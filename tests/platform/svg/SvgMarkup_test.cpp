// Where an element's tags lie in the text it was parsed from: the scan the save's patches rely on,
// over what may sit inside an element (comments, CDATA, processing instructions, quoted '>').
#include "platform/svg/SvgMarkup.h"

#include <gtest/gtest.h>

#include <string>

using velor::svg::ElementSpanAt;
using velor::svg::StartTagAt;

namespace {

TEST(SvgMarkup, AnElementsTagsAreFoundPastWhatItHolds) {
    struct Case {
        const char* what;
        std::string text; // the element starts at 0 and ends where "|" is
    };
    const Case cases[] = {
        {"empty", "<rect width='1'/>|<x/>"},
        {"with content", "<g><rect/>text</g>|<g></g>"},
        {"a quoted '>' and '/>'", "<a title='a > b' alt=\"/>\"><b/></a>|"},
        {"nested of the same name", "<g><g><g/></g>\n</g>|</g>"},
        {"a comment, CDATA and a PI holding tags",
         "<t><!-- </t> --><![CDATA[</t>]]><?p </t>?></t>|"},
        {"an end tag with blanks", "<g ><x/></g  >|"},
    };
    for (const Case& c : cases) {
        const std::size_t end = c.text.find('|');
        const auto span = ElementSpanAt(c.text, 0);
        ASSERT_TRUE(span) << c.what;
        EXPECT_EQ(span->end, end) << c.what;
        EXPECT_EQ(c.text.substr(span->contentEnd, 2) == "</", !span->empty) << c.what;
    }
    for (const char* broken :
         {"<g>", "<g><x></g", "<g a=1/>", "<g a='1/>", "x", "<", "<g a='1'b='2'/>"})
        EXPECT_FALSE(ElementSpanAt(broken, 0)) << broken;
}

TEST(SvgMarkup, AStartTagsAttributesAreFoundAsWritten) {
    const std::string text = "<rect  id = 'a'\n\tstyle=\"fill:red\"/>";
    const auto tag = StartTagAt(text, 0);
    ASSERT_TRUE(tag);
    EXPECT_EQ(text.substr(0, tag->nameEnd), "<rect");
    ASSERT_EQ(tag->attributes.size(), 2u);
    EXPECT_EQ(tag->attributes[0].name, "id");
    EXPECT_EQ(text.substr(tag->attributes[0].from, tag->attributes[0].to - tag->attributes[0].from),
              "  id = 'a'");
    EXPECT_EQ(text.substr(tag->attributes[1].valueFrom,
                          tag->attributes[1].valueTo - tag->attributes[1].valueFrom),
              "fill:red");
}

} // namespace
