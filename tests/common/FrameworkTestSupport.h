// Small helpers that the framework, game-library and game tests share: byte arrays from and to
// byte vectors, the code of the framework exception an action raises, and an application that
// answers "app.name" as the game's does (record stores build their paths from it).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "win/lang/DExceptionBase.h"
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

// An application whose "app.name" is "SunnyBeads".
class NamedApp : public zan::microedition::midlet::DMIDlet {
 public:
  void destroyApp(bool) override {}
  void pauseApp() override {}
  void startApp() override {}
  void tick() override {}
  zan::lang::DStringPtr getAppProperty(zan::lang::DStringPtr key) override {
    return key->view() == u"app.name" ? new zan::lang::DString(u"SunnyBeads") : nullptr;
  }
};

}  // namespace test_support
