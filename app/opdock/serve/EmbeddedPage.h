#pragma once

namespace opdock {

/// The page of `opdock serve`, carried inside the program (app/opdock/web/).
extern const char* const kPageHtml;
extern const char* const kPageScript;
extern const char* const kPageStyle;

} // namespace opdock
