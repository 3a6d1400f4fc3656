// Feeds bytes as XML text to WXmlDoc::LoadXml, then walks, prints, clones, edits and queries what
// was loaded, writing each attribute back through its accessor. The first line of the input is also
// tried as an XPath expression.

#include "host/xml/WXmlDoc.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

// A broken promise of the XML library: say which, then stop so that the input is kept.
#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "xml_fuzz:%d: check failed: %s\n", __LINE__, #condition);         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace {

// The first byte picks how the rest becomes wide text: a character per byte, UTF-8, or 21-bit
// units that reach surrogates and values past Unicode.
std::wstring ToWide(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    if (size == 0)
        return text;
    const std::uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        text.assign(data, data + size);
    } else if (mode == 1) {
        std::mbstate_t state{};
        const char* p = reinterpret_cast<const char*>(data);
        const char* end = p + size;
        while (p < end) {
            wchar_t w = 0;
            const std::size_t used = std::mbrtowc(&w, p, static_cast<std::size_t>(end - p), &state);
            if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
                state = {};
                text.push_back(L'\uFFFD');
                ++p;
            } else {
                text.push_back(w);
                p += used == 0 ? 1 : used;
            }
        }
    } else {
        for (std::size_t i = 0; i + 2 < size; i += 3)
            text.push_back(
                static_cast<wchar_t>((data[i] << 16 | data[i + 1] << 8 | data[i + 2]) & 0x1FFFFF));
    }
    return text;
}

// Reads every node, attribute and text below root; answers the handles, root first.
std::vector<WXmlNode> Walk(const WXmlNode& root) {
    std::vector<WXmlNode> all;
    std::vector<WXmlNode> pending{root};
    while (!pending.empty()) {
        WXmlNode node = std::move(pending.back());
        pending.pop_back();
        CHECK(!node.GetName().empty());
        for (const std::wstring& name : node.GetAttributeNames()) {
            const WXmlValueAccessor value = node.Attribute(name);
            CHECK(value.Exists());
            (void)value.GetString();
            (void)value.GetInt(-1);
            (void)value.GetBool();
            (void)value.GetDouble();
        }
        (void)node.GetText();
        for (WXmlNode& child : node.GetChildren()) {
            CHECK(child.GetParent() == node);
            pending.push_back(std::move(child));
        }
        all.push_back(std::move(node));
    }
    return all;
}

// What the accessor writes it reads back: each attribute's value as a number, a flag and text;
// a removed attribute is gone, and only a proper XML name is ever added.
void WriteBack(const WXmlNode& node) {
    for (const std::wstring& name : node.GetAttributeNames()) {
        WXmlValueAccessor value = node.Attribute(L"@" + name);
        CHECK(value.GetName() == name && value.Exists());
        const int number = value.GetInt(-1);
        CHECK(value.SetInt(number) && value.GetInt(number ^ 1) == number);
        const double real = value.GetDouble(0.5);
        if (!std::isnan(real))
            CHECK(value.SetDouble(real) && value.GetDouble(std::nan("")) == real);
        const bool flag = value.GetBool();
        CHECK(value.SetBool(!flag) && value.GetBool(flag) == !flag);
        const std::wstring text = node.Attribute(name).GetString();
        CHECK(value.SetString(text) && value.GetString(L"?") == text);
        CHECK(value.Remove() && !value.Exists() && !value.Remove());
        if (value.SetString(text))
            CHECK(value.Exists() && value.GetString() == text);
    }
    WXmlValueAccessor added = node.Attribute(L"fuzz-added");
    CHECK(added.SetDouble(0.9) && added.GetString() == L"0.9" && added.Remove());
    WXmlValueAccessor improper = node.Attribute(L"1 not a name");
    CHECK(!improper.SetBool(true) && !improper.Exists() && !improper.Remove());
}

bool Loads(const std::wstring& text) {
    WXmlDoc doc;
    return doc.LoadXml(text);
}

// Cheap on any expression: a user expression can cost the tree's size to the power of its nesting.
constexpr std::size_t kMaxUserExpression = 48;

void TryExpression(std::wstring_view expression) {
    const WXPath path(expression);
    if (!path.IsValid() || expression.size() > kMaxUserExpression)
        return;
    WXmlDoc doc;
    CHECK(doc.LoadXml(L"<r id='1'><a x='y'>t</a><b/></r>"));
    const WXmlNode root = doc.GetRootNode();
    for (const WXmlNode& n : root.GetNodes(path))
        CHECK(n.IsValid());
    (void)root.GetNode(path);
    root.DeleteNodes(path);
    CHECK(Loads(root.GetXml()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::wstring text = ToWide(data, size);
    TryExpression(std::wstring_view(text).substr(0, text.find(L'\n')));

    WXmlDoc doc;
    if (!doc.LoadXml(text)) {
        CHECK(doc.IsEmpty());
        return 0;
    }
    const WXmlNode root = doc.GetRootNode();
    CHECK(root.IsValid());

    const std::wstring printed = root.GetXml();
    CHECK(doc.GetXml() == printed);
    CHECK(Loads(root.GetIndentedXml()));

    // What is printed loads again, and settles after one round.
    WXmlDoc again;
    CHECK(again.LoadXml(printed));
    const std::wstring settled = again.GetXml();
    WXmlDoc third;
    CHECK(third.LoadXml(settled));
    CHECK(third.GetXml() == settled);

    const WXmlNode copy = root.Clone(true);
    CHECK(copy.GetXml() == printed);
    CHECK(root.Clone(false).GetChildCount() == 0);

    for (const wchar_t* expression :
         {L"//*", L"//@*", L"*[1]", L"//*[@id]", L"descendant::*[last()]", L"//text()/.."}) {
        const WXPath path(expression);
        CHECK(path.IsValid());
        for (const WXmlNode& n : root.GetNodes(path))
            CHECK(n.IsValid());
    }

    // Edits with handles everywhere: every handle must survive, moved into a tree of its own.
    const std::vector<WXmlNode> handles = Walk(copy);
    for (const WXmlNode& h : handles)
        WriteBack(h);
    copy.DeleteNodes(WXPath(L"*/*[2]"));
    const WXmlNode target = doc.CreateNode(L"target", nullptr);
    if (handles.size() > 1)
        CHECK(target.AppendChild(handles.back()));
    copy.RemoveAllChildren();
    CHECK(copy.GetChildCount() == 0);
    for (const WXmlNode& h : handles) {
        CHECK(h.IsValid());
        CHECK(Loads(h.GetXml()));
    }
    CHECK(Loads(target.GetXml()));
    return 0;
}
