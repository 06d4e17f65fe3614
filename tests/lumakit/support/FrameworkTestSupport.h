// Small helpers that the framework, game-library and game tests share: byte arrays from and to
// byte vectors, streams over byte vectors, texts from and to standard strings, Integer objects, the
// code of the framework exception an action raises, and applications that do nothing, one of them
// answering "app.name" as the game's does (record stores build their paths from it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win/io/DByteArrayInputStream.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DInteger.h"
#include "win/lang/DString.h"
#include "win/lang/DbyteArray.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace test_support {

using Bytes = std::vector<uint8_t>;

inline zan::lang::DbyteArrayPtr arrayOf(const Bytes& bytes) {
  zan::lang::DbyteArrayPtr a = new zan::lang::DbyteArray(static_cast<int32_t>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) a->elementAt(static_cast<int32_t>(i)) = bytes[i];
  return a;
}

inline Bytes bytesOf(const zan::lang::DbyteArrayPtr& a) {
  return a->length() > 0 ? Bytes(a->data(), a->data() + a->length()) : Bytes{};
}

// The bytes as a string of chars, the form the file and archive helpers take.
inline std::string bytesText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// A stream that reads the bytes.
inline zan::io::DInputStreamPtr streamOf(const Bytes& bytes) {
  return new zan::io::DByteArrayInputStream(arrayOf(bytes));
}

// A text of the UTF-16 units.
inline zan::lang::DStringPtr text(std::u16string_view units) {
  return new zan::lang::DString(units);
}

// A text of the ASCII characters.
inline zan::lang::DStringPtr ascii(const std::string& characters) {
  return zan::lang::DString::fromAscii(characters);
}

// The text's UTF-16 units.
inline std::u16string textOf(const zan::lang::DStringPtr& s) {
  return std::u16string(s->view());
}

// The text's units each cut to a char: the text itself when it is ASCII.
inline std::string narrow(const zan::lang::DStringPtr& s) {
  std::string out;
  for (char16_t unit : s->view()) out.push_back(static_cast<char>(unit));
  return out;
}

// An Integer object holding the value.
inline zan::lang::DObjectPtr number(int32_t value) {
  return new zan::lang::DInteger(value);
}

// The code of the framework exception the action raises, or 0 when it raises none.
inline uint32_t codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    return e->code;
  }
  return 0;
}

// An application that does nothing when it is started, paused, stepped or destroyed.
class IdleApp : public zan::microedition::midlet::DMIDlet {
 public:
  void destroyApp(bool) override {}
  void pauseApp() override {}
  void startApp() override {}
  void tick() override {}
};

// An application whose "app.name" is "SunnyBeads".
class NamedApp : public IdleApp {
 public:
  zan::lang::DStringPtr getAppProperty(zan::lang::DStringPtr key) override {
    return key->view() == u"app.name" ? new zan::lang::DString(u"SunnyBeads") : nullptr;
  }
};

}  // namespace test_support
