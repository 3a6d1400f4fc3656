// Feeds arbitrary text to the binding-expression reader and evaluates what it accepts against a
// data context with one data source.
#include "host/binding/DataSource.h"
#include "host/framework/DataContext.h"
#include "platform/layout/BindingExpression.h"
#include "platform/utils/Text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Decodes the input as UTF-8 text, parses it and evaluates the result against a context kept
// between inputs, whose one source offers an integer Mode that answers 1. An ExpressionError from
// either step ends the input normally; any other exception escapes and stops the run.
class FuzzDS : public DataSource<FuzzDS> {
public:
    void FillDataSourceMap() {
        _AddDelegate(L"get_Mode", VlrUtils::Delegate::Of<int()>([] { return 1; }));
        _AddType(L"Mode", runtime_type::of<int>());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataContext context{{}, nullptr, nullptr};
    // A static initialiser runs once, so later inputs don't add the source again.
    static bool ready =
        context.AddDataSource(FuzzDS::CreateDataSourceInstance(context.GetDataSourceProvider()));
    (void)ready;
    const std::wstring text =
        velor::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const auto expression = velor::layout::BindingExpression::Parse(text);
        (void)expression.Evaluate(context);
    } catch (const velor::layout::ExpressionError&) {
    }
    return 0;
}
