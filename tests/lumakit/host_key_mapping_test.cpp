// Device keys as the program's key codes, for both platform types.
#include <gtest/gtest.h>

#include <optional>

#include "win/host/KeyMapping.h"

namespace {

using zan::host::KeyMapping;
using zan::host::PlatformType;

// An expected nullopt means map gives no code at all for the key, which differs from handing the
// key through unchanged.
constexpr std::optional<int32_t> kIgnored = std::nullopt;

// A row pairs a key with its result on both platforms: a program code from 10000 up, the key
// itself, or no code. Different keys may share a program code: 10004 comes from 0xC2 on Pocket PC
// but from 0x77 on Smart Phone.
TEST(HostKeyMapping, TableForPocketPcAndSmartPhone) {
  const struct {
    int32_t key;
    std::optional<int32_t> pocketPc;
    std::optional<int32_t> smartPhone;
  } cases[] = {
      {0x70, 10000, 10000},   {0x71, 10001, 10001},   {0x0D, 10002, 10002},
      {0x1B, 10001, 10001},   {0x72, 0x72, kIgnored}, {0x73, 0x73, kIgnored},
      {0x77, 0x77, 10004},    {0x78, 0x78, 10003},    {0xC1, 10000, 0xC1},
      {0xC2, 10004, 0xC2},    {0xC3, 10003, 0xC3},    {0xC4, 10001, 0xC4},
      {0x7C, kIgnored, 0x7C}, {0x80, kIgnored, 0x80}, {0x87, kIgnored, 0x87},
      {0x5B, kIgnored, 0x5B}, {0x7B, 0x7B, 0x7B},     {0x88, 0x88, 0x88},
      {0x5C, 0x5C, 0x5C},     {'5', '5', '5'},        {' ', ' ', ' '},
      {0x25, 0x25, 0x25},     {0x74, 0x74, 0x74},     {0x79, 0x79, 0x79},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyMapping::map(c.key, PlatformType::kPocketPC), c.pocketPc) << std::hex << c.key;
    EXPECT_EQ(KeyMapping::map(c.key, PlatformType::kSmartPhone), c.smartPhone) << std::hex << c.key;
  }
}

}  // namespace
