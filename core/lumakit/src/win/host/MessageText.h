// The texts of the host's message boxes, formatted as the device formats them: with the wide
// swprintf into a buffer of 256 characters, cut at its end when longer.
#pragma once

#include <cstdint>
#include <string>

namespace zan::host {

class MessageText {
 public:
  static constexpr int kBufferCharacters = 256;

  // The message box texts of the host's failures.
  static constexpr const char16_t* kEngineExists = u"GameEngine already exists!";
  static constexpr const char16_t* kStartAppUnknown = u"StartApp - unknown exception!";
  static constexpr const char16_t* kRunUnknown = u"Run - unknown exception!";
  static constexpr const char16_t* kErrorCaption = u"Error!";

  // "StartApp - unhadled exception 0x%x!\n%s" with the code and the exception's name.
  static std::u16string startAppException(uint32_t code, const char16_t* name,
                                          const char16_t* message = nullptr);
  // "Run - unhadled exception 0x%x!\n%s\r\n%s" with the code, name and message.
  static std::u16string runException(uint32_t code, const char16_t* name, const char16_t* message);

  // Shows the text in a message box titled "Error!" with the stop icon.
  static void showError(const std::u16string& text);
};

}  // namespace zan::host
