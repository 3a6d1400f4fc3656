/*
 * Turns an attribute value into a small expression tree and evaluates it against a data context.
 * Parse runs a Reader once over the text; nested conditions become operands, and malformed text
 * ends in an ExpressionError that gives the character position. Evaluate then walks the tree: Not
 * and If ask their operand through EvaluateCondition, which calls Evaluate again, until a Bind
 * reads its property from the named data source. Results are text at every level, so conditions
 * are decided from text too.
 */
#include "platform/layout/BindingExpression.h"

#include "host/binding/IDataSource.h"
#include "host/framework/DataContext.h"
#include "host/framework/WCmnUI_Guid.h"
#include "platform/binding/PropertyAccess.h"
#include "platform/utils/Text.h"

#include <cstdint>

namespace velor::layout {

/// A recursive-descent reader over the text; nesting is bounded so hostile text cannot exhaust
/// the stack.
class BindingExpression::Reader {
public:
    explicit Reader(std::wstring_view text) : text_(text) {}

    BindingExpression ReadAll() {
        BindingExpression expression = ReadExpression(0);
        while (!AtEnd() && Peek() == L')') // the surplus closing parentheses of old layouts
            ++pos_;
        if (!AtEnd())
            Fail("unexpected text after the expression");
        return expression;
    }

private:
    static constexpr int MaxDepth = 64;

    bool AtEnd() const { return pos_ >= text_.size(); }
    wchar_t Peek() const { return text_[pos_]; }
    [[noreturn]] void Fail(const std::string& why) const {
        throw ExpressionError(why + " at character " + std::to_string(pos_ + 1));
    }
    // Moves on only when the whole word matches, so a failed Take leaves the position for the next
    // alternative. The position cannot pass the end of the text, which keeps substr from throwing.
    bool Take(std::wstring_view word) {
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }
    void Expect(std::wstring_view word) {
        if (!Take(word))
            Fail("expected '" + ToUtf8(word) + "'");
    }

    BindingExpression ReadExpression(int depth) {
        if (depth > MaxDepth)
            Fail("expression nested too deeply");
        BindingExpression e;
        if (Take(L"*Bind(")) {
            e.kind_ = Kind::Bind;
            ReadBindArguments(e);
            Expect(L")");
        } else if (Take(L"*Not(")) {
            e.kind_ = Kind::Not;
            e.operands_.push_back(std::make_shared<BindingExpression>(ReadExpression(depth + 1)));
            Expect(L")");
        } else if (Take(L"*If(")) {
            e.kind_ = Kind::If;
            e.operands_.push_back(std::make_shared<BindingExpression>(ReadExpression(depth + 1)));
            Expect(L",");
            e.whenTrue_ = ReadQuoted();
            Expect(L",");
            e.whenFalse_ = ReadQuoted();
            Expect(L")");
        } else if (!AtEnd() && Peek() == L'*') {
            Fail("unknown expression");
        } else if (depth == 0) {
            // Only the outermost text may be a literal, and it is taken whole, including closing
            // parentheses. Inside *Not( or *If( plain text is an error.
            e.dataSource_ = std::wstring(text_);
            pos_ = text_.size();
        } else {
            Fail("expected an expression");
        }
        return e;
    }

    void ReadBindArguments(BindingExpression& e) {
        bool first = true;
        // For "DataSource=A;Path=B" the first round stores A and stops at ';', the second takes
        // the ';' and stores B. A repeated name overwrites the earlier value, and a ';' just
        // before ')' fails because an argument must follow it.
        while (!AtEnd() && Peek() != L')') {
            if (!first)
                Expect(L";");
            first = false;
            const std::wstring name = ReadUntil(L"=");
            Expect(L"=");
            const std::wstring value = ReadUntil(L";)");
            if (name == L"DataSource")
                e.dataSource_ = value;
            else if (name == L"Path")
                e.path_ = value;
            else if (name == L"BindType")
                e.twoWay_ = value == L"TwoWay";
            else
                Fail("unknown binding argument '" + ToUtf8(name) + "'");
        }
        if (e.dataSource_.empty() || e.path_.empty())
            Fail("a binding needs DataSource and Path");
    }

    // Leaves the stop character unread, or takes the rest when none comes; the caller's Expect
    // then reports what is missing.
    std::wstring ReadUntil(std::wstring_view stops) {
        const std::size_t start = pos_;
        while (!AtEnd() && stops.find(Peek()) == std::wstring_view::npos)
            ++pos_;
        return std::wstring(text_.substr(start, pos_ - start));
    }

    // There is no escape, so a quoted text cannot contain an apostrophe.
    std::wstring ReadQuoted() {
        Expect(L"'");
        std::wstring text = ReadUntil(L"'");
        Expect(L"'");
        return text;
    }

    std::wstring_view text_;
    std::size_t pos_ = 0;
};

BindingExpression BindingExpression::Parse(std::wstring_view text) {
    return Reader(text).ReadAll();
}

std::wstring BindingExpression::Evaluate(const DataContext& context) const {
    switch (kind_) {
    case Kind::Literal:
        return dataSource_;
    case Kind::Not:
        return Operand().EvaluateCondition(context) ? L"0" : L"1";
    case Kind::If:
        // The chosen text is returned as it stands; it is not parsed as an expression.
        return Operand().EvaluateCondition(context) ? whenTrue_ : whenFalse_;
    case Kind::Bind:
        break;
    }
    IDataSource* source = context.GetDataSource(dataSource_);
    if (!source)
        throw ExpressionError("no data source '" + ToUtf8(dataSource_) + "'");
    VlrUtils::Any value;
    try {
        value = binding::ReadProperty(*source, path_);
    } catch (const binding::BindingError& error) {
        // Rethrown as ExpressionError so that a missing source and an unreadable property reach
        // the caller as one type.
        throw ExpressionError(error.what());
    }
    if (value.Is<int>())
        return std::to_wstring(value.Get<int>());
    if (value.Is<bool>())
        return value.Get<bool>() ? L"1" : L"0";
    if (value.Is<std::wstring>())
        return value.Get<std::wstring>();
    if (value.Is<WCmnUI_Guid>())
        return value.Get<WCmnUI_Guid>().GetString();
    throw ExpressionError(ToUtf8(dataSource_ + L"." + path_) + " has a type a binding cannot show");
}

bool BindingExpression::EvaluateCondition(const DataContext& context) const {
    const std::wstring value = Evaluate(context);
    if (value.empty())
        return false;
    // Text made only of digits and minus signs is judged as a number, without converting it, so
    // its length cannot overflow: "0", "-0" and "00" are false, "10" and "-5" true. Other
    // non-empty text is true, even "0.0", because of its point.
    const bool number = value.find_first_not_of(L"-0123456789") == std::wstring::npos;
    return number ? value.find_first_not_of(L"-0") != std::wstring::npos : true;
}

} // namespace velor::layout
