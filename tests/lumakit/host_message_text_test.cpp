// The texts of the host's message boxes.
#include <gtest/gtest.h>

#include <string>

#include "win/host/MessageText.h"

namespace {

using zan::host::MessageText;

TEST(HostMessageText, FailureTextsAsTheDeviceFormatsThem) {
  EXPECT_EQ(MessageText::startAppException(0x6000000, u"IOException"),
            u"StartApp - unhadled exception 0x6000000!\nIOException");
  EXPECT_EQ(MessageText::runException(0x5000080, u"NullPointerException", u"no canvas"),
            u"Run - unhadled exception 0x5000080!\nNullPointerException\r\nno canvas");
  // The line break after the class name stays even when the message is empty.
  EXPECT_EQ(MessageText::runException(0x5800001, u"ArrayIndexOutOfBoundsException", u""),
            u"Run - unhadled exception 0x5800001!\nArrayIndexOutOfBoundsException\r\n");
}

TEST(HostMessageText, ALongTextIsCutAtTheBufferEnd) {
  // 400 characters overrun the buffer, so the text must end one short of kBufferCharacters, which
  // leaves room for a terminating zero.
  const std::u16string longMessage(400, u'm');
  const std::u16string text =
      MessageText::runException(0x4000000, u"Exception", longMessage.c_str());
  ASSERT_EQ(text.size(), static_cast<size_t>(MessageText::kBufferCharacters - 1));
  // The cut falls in the message: the 34 characters up to and including the code survive whole.
  EXPECT_EQ(text.substr(0, 34), u"Run - unhadled exception 0x4000000");
  EXPECT_EQ(text.back(), u'm');
}

}  // namespace
