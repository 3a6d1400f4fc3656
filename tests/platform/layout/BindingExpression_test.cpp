/*
 * Parses the text expressions used in layouts and evaluates them against live data. Parse looks at
 * the text alone; Evaluate then resolves data source and property names through a DataContext. The
 * fixture registers one source, PanelStateDS, whose getters supply the values, so a test can
 * change a field and evaluate again.
 */
#include "platform/layout/BindingExpression.h"

#include "host/binding/DataSource.h"
#include "host/framework/DataContext.h"
#include "host/framework/WCmnUI_Guid.h"

#include <gtest/gtest.h>

namespace {

using velor::layout::BindingExpression;
using velor::layout::ExpressionError;

class PanelStateDS : public DataSource<PanelStateDS> {
public:
    // A property needs two entries: a getter under "get_" plus its name, and its type under the
    // bare name that Path uses.
    void FillDataSourceMap() {
        // The lambda reads the field when called, so a later change to collapse shows without
        // registering again.
        _AddDelegate(L"get_CollapseMode",
                     VlrUtils::Delegate::Of<int()>([this] { return collapse; }));
        _AddType(L"CollapseMode", runtime_type::of<int>());
        _AddDelegate(L"get_ScrollTo", VlrUtils::Delegate::Of<WCmnUI_Guid()>([] {
                         return WCmnUI_Guid(L"1a941f4a-2add-69bd-47f2-56194480846d");
                     }));
        _AddType(L"ScrollTo", runtime_type::of<WCmnUI_Guid>());
    }
    int collapse = 1;
};

struct Expressions : ::testing::Test {
    DataContext context{{}, nullptr, nullptr};
    PanelStateDS* state = nullptr;
    void SetUp() override {
        state = PanelStateDS::CreateDataSourceInstance(context.GetDataSourceProvider());
        // Without this step *Bind could not find the source by name.
        context.AddDataSource(state);
    }
    std::wstring Eval(const wchar_t* text) {
        return BindingExpression::Parse(text).Evaluate(context);
    }
};

TEST_F(Expressions, TheDockersFourFormsEvaluate) {
    // collapse starts at 1, which counts as true and picks the first text; the 0 set further down
    // picks the second.
    EXPECT_EQ(Eval(L"*If(*Bind(DataSource=PanelStateDS;Path=CollapseMode),'autohide','none')"),
              L"autohide");
    EXPECT_EQ(Eval(L"*Not(*Bind(DataSource=PanelStateDS;Path=CollapseMode))"), L"0");
    // One closing parenthesis too many, as stored layouts have it.
    EXPECT_EQ(Eval(L"*Bind(DataSource=PanelStateDS;Path=ScrollTo;BindType=TwoWay))"),
              L"1a941f4a-2add-69bd-47f2-56194480846d");
    EXPECT_TRUE(
        BindingExpression::Parse(L"*Bind(DataSource=PanelStateDS;Path=ScrollTo;BindType=TwoWay))")
            .IsTwoWay());
    state->collapse = 0;
    EXPECT_EQ(Eval(L"*If(*Bind(DataSource=PanelStateDS;Path=CollapseMode),'autohide','none')"),
              L"none");
    EXPECT_EQ(Eval(L"*Not(*Bind(DataSource=PanelStateDS;Path=CollapseMode))"), L"1");
    EXPECT_EQ(Eval(L"plain text"), L"plain text");
}

// The texts in the loop fail in Parse, without any context. Text after the closing parenthesis is
// an error, although a surplus parenthesis is accepted.
TEST_F(Expressions, MalformedTextAndMissingNamesAreErrors) {
    for (const wchar_t* text :
         {L"*Bind(", L"*Bind(DataSource=PanelStateDS)", L"*Bind(Path=X)",
          L"*Bind(DataSource=A;Path=B", L"*Frob(x)", L"*If(*Bind(DataSource=A;Path=B),'x')",
          L"*If(*Bind(DataSource=A;Path=B),x,'y')", L"*Not()",
          L"*Bind(DataSource=A;Path=B;Colour=red)", L"*Bind(DataSource=A;Path=B)x"})
        EXPECT_THROW(BindingExpression::Parse(text), ExpressionError) << text;
    // Nesting this deep must end in an ExpressionError and not exhaust the stack of a recursive
    // parser.
    std::wstring deep;
    for (int i = 0; i < 10000; ++i)
        deep += L"*Not(";
    EXPECT_THROW(BindingExpression::Parse(deep), ExpressionError);
    // Well formed, so it is the lookup during evaluation that fails.
    EXPECT_THROW(Eval(L"*Bind(DataSource=NoSuchDS;Path=X)"), ExpressionError);
    EXPECT_THROW(Eval(L"*Bind(DataSource=PanelStateDS;Path=NoSuchProperty)"), ExpressionError);
}

} // namespace
