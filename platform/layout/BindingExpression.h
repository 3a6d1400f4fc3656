#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class DataContext;

namespace velor::layout {

/// A text that is not a binding expression the framework understands.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An attribute value the framework evaluates against data sources instead of taking it literally:
///   *Bind(DataSource=NAME;Path=PROPERTY[;BindType=TwoWay])
///   *Not(EXPRESSION)
///   *If(EXPRESSION,'TEXT','TEXT')
/// A value not starting with '*' is a literal. Closing parentheses beyond the expression's own at
/// the end are accepted: layouts in the field carry one too many.
class BindingExpression {
public:
    enum class Kind { Literal, Bind, Not, If };

    /// Reads an attribute value; ExpressionError for malformed text.
    static BindingExpression Parse(std::wstring_view text);

    Kind GetKind() const { return kind_; }
    /// Bind: the data source and property; Literal: the text (in dataSource).
    const std::wstring& DataSource() const { return dataSource_; }
    const std::wstring& Path() const { return path_; }
    bool IsTwoWay() const { return twoWay_; }
    /// Not and If: the expression they test. If: the texts for true and false.
    const BindingExpression& Operand() const { return *operands_.front(); }
    const std::wstring& WhenTrue() const { return whenTrue_; }
    const std::wstring& WhenFalse() const { return whenFalse_; }

    /// The value in a data context, as text: a bound integer as its digits, true and false as
    /// "1" and "0", a GUID as its text. ExpressionError when the data source or property is missing
    /// or has a type the framework cannot show.
    std::wstring Evaluate(const DataContext& context) const;
    /// The value as a condition: a number is true when not 0, a text when not empty.
    bool EvaluateCondition(const DataContext& context) const;

private:
    class Reader;

    Kind kind_ = Kind::Literal;
    std::wstring dataSource_;
    std::wstring path_;
    bool twoWay_ = false;
    std::vector<std::shared_ptr<const BindingExpression>> operands_;
    std::wstring whenTrue_;
    std::wstring whenFalse_;
};

} // namespace velor::layout
