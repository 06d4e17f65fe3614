#include "win/host/MessageText.h"

#include <cwchar>
#include <string_view>

#include "wince/WinCE.h"

namespace zan::host {

namespace {

// glibc's wide strings are UTF-32: every unit of the framework's UTF-16 text becomes one wide
// character (the texts here are names and messages in ASCII), and back.
std::wstring wideOf(const char16_t* text) {
  std::wstring wide;
  if (text == nullptr) return wide;
  for (const char16_t* unit = text; *unit != 0; ++unit) wide.push_back(static_cast<wchar_t>(*unit));
  return wide;
}

std::u16string unitsOf(const wchar_t* text) {
  std::u16string units;
  for (const wchar_t* c = text; *c != 0; ++c) units.push_back(static_cast<char16_t>(*c));
  return units;
}

// The formatted text; a result longer than the buffer is cut at its last character, since
// swprintf then reports failure and leaves the buffer unterminated.
template <class... Arguments>
std::u16string format(const wchar_t* pattern, Arguments... arguments) {
  wchar_t buffer[MessageText::kBufferCharacters] = {};
  int written = std::swprintf(buffer, MessageText::kBufferCharacters, pattern, arguments...);
  if (written < 0) buffer[MessageText::kBufferCharacters - 1] = 0;
  return unitsOf(buffer);
}

}  // namespace

std::u16string MessageText::startAppException(uint32_t code, const char16_t* name,
                                              const char16_t* message) {
  std::wstring wideName = wideOf(name);
  std::wstring wideMessage = wideOf(message);
  if (wideMessage.empty()) {
    return format(L"StartApp - unhadled exception 0x%x!\n%ls", static_cast<unsigned>(code),
                  wideName.c_str());
  }
  // A message names what failed (for example a missing resource): it goes on its own line.
  return format(L"StartApp - unhadled exception 0x%x!\n%ls\n%ls", static_cast<unsigned>(code),
                wideName.c_str(), wideMessage.c_str());
}

std::u16string MessageText::runException(uint32_t code, const char16_t* name,
                                         const char16_t* message) {
  std::wstring wideName = wideOf(name);
  std::wstring wideMessage = wideOf(message);
  return format(L"Run - unhadled exception 0x%x!\n%ls\r\n%ls", static_cast<unsigned>(code),
                wideName.c_str(), wideMessage.c_str());
}

void MessageText::showError(const std::u16string& text) {
  MessageBox(nullptr, text.c_str(), kErrorCaption, MB_OK | MB_ICONSTOP);
}

}  // namespace zan::host
