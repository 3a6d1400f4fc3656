#pragma once

#include <cstdint>

namespace VlrUtils::ShellUtils {

/// Answers of ExecuteW. Above 32: the link was handed to the desktop's opener.
inline constexpr std::intptr_t kShellOpened = 33;
/// No link given.
inline constexpr std::intptr_t kShellFileNotFound = 2;
/// The link is not one that may be opened (see ExecuteW).
inline constexpr std::intptr_t kShellAccessDenied = 5;
/// An unknown verb, or the desktop's opener could not be started.
inline constexpr std::intptr_t kShellNoAssociation = 31;

/// Opens file with the desktop's default action, as a double click on it would. No shell sees the
/// link and no program is run with it: only an http, https, mailto or file URL, or an absolute
/// path, is opened, and never an executable file, a desktop launcher or anything that begins with
/// "-". verb is null (or "open"); parameters must be empty, as nothing is run that could take
/// them. window, directory and showCommand are accepted for the caller's sake and not used.
std::intptr_t ExecuteW(void* window, const wchar_t* verb, const wchar_t* file,
                       const wchar_t* parameters, const wchar_t* directory,
                       std::int32_t showCommand);

} // namespace VlrUtils::ShellUtils
