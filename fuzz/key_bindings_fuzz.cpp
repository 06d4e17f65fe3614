// Reads arbitrary bytes as the key-binding records of store "keys_" + name: the first byte picks
// the action mask, then each record is a length byte and that many bytes, stored as records
// 1, 2, ... the way the registry keeps them. Loading must never raise and gives either every
// stored binding (when each bound action has an 8-byte record of valid codes) or the defaults;
// what is saved must load again in a fresh screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CustomControls.h"
#include "CustomControlsLibrary.h"
#include "GameLib.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "support/RecordFolders.h"
#include "support/Survives.h"
#include "win/io/D7zipInputStream.h"
#include "win/lang/DintArray2d.h"
#include "wince/WinCE.h"

using fuzzing::check;
using fuzzing::mustNotRaise;
using gamelib::CustomControls;
using gamelib::CustomControlsPtr;
using zan::lang::DintArray2dPtr;
using zan::lang::DString;

namespace {

constexpr size_t kMaxInput = 1 << 12;
constexpr int32_t kGameMask = 0x1FF;
constexpr char16_t kName[] = u"fuzz";

void noFont(int32_t) {}
int32_t fontHeight(int32_t) {
  return 10;
}
int32_t textWidth(int32_t, zan::lang::DStringPtr text) {
  return text.isNull() ? 0 : 6 * text->length();
}
void noDrawing(int32_t, zan::microedition::lcdui::DGraphicsPtr, zan::lang::DStringPtr, int32_t,
               int32_t, int32_t) {}

// An archive without entries: 7z's start header with an empty entry table (and its CRC).
constexpr uint8_t kEmptyArchive[32] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C,
                                       0,   4,   0x8D, 0x9B, 0xD5, 0x0F};

void prepareLibrary() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  const std::filesystem::path program = fuzzing::ownFolder() / "program";
  std::filesystem::create_directories(program);
  fuzzing::writeFile(program / "game.dat", kEmptyArchive, sizeof kEmptyArchive);
  wince::testing::setModulePath((program / "sunnybeads").string());
  mustNotRaise([] { zan::io::D7zipInputStream::openArchive(new DString(u"game.dat")); });
  gamelib::ScreenCanvas::screenWidth = 240;
  gamelib::ScreenCanvas::screenHeight = 320;
  gamelib::CustomControlsLibrary::fonts = {&noFont, &fontHeight, &textWidth, &noDrawing};
  // No game texts: every name is its key.
  gamelib::GameLib::stringManager = new gamelib::StringManager();
  mustNotRaise([] {
    gamelib::GameLib::stringManager->load(new DString(u"none.txt"),
                                          gamelib::StringManager::kByteLines);
  });
}

// Most inputs use the game's mask (and bits 4 and 5 both set send them on to saving); a few bits of
// the first byte give other masks, bindable or not.
int32_t maskOf(uint8_t plan) {
  if ((plan & 0x80) == 0) return kGameMask;
  return (plan & 0x40) != 0 ? (plan & 0x3F) : (1 << (plan & 0x0F)) - 1;
}

CustomControlsPtr loadedScreen(int32_t mask) {
  CustomControlsPtr screen = new CustomControls(mask);
  mustNotRaise([&] {
    screen->init(new DString(kName));
    screen->load();
  });
  return screen;
}

bool sameRows(const DintArray2dPtr& a, const DintArray2dPtr& b) {
  for (int32_t row = 0; row < CustomControls::kActionRows; ++row) {
    const zan::lang::DintArray* left = a->rawAt(row);
    const zan::lang::DintArray* right = b->rawAt(row);
    if ((left == nullptr) != (right == nullptr)) return false;
    if (left == nullptr) continue;
    if (left->length() != right->length()) return false;
    for (int32_t k = 0; k < left->length(); ++k) {
      if (const_cast<zan::lang::DintArray*>(left)->elementAt(k) !=
          const_cast<zan::lang::DintArray*>(right)->elementAt(k)) {
        return false;
      }
    }
  }
  return true;
}

int32_t bigEndian(const uint8_t* bytes) {
  return static_cast<int32_t>((uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                              (uint32_t{bytes[2]} << 8) | bytes[3]);
}

// The records of the input: after the first byte, each is a length byte and up to that many
// bytes (fewer where the input ends).
struct Record {
  const uint8_t* bytes;
  size_t size;
};

std::vector<Record> recordsOf(const uint8_t* data, size_t size) {
  std::vector<Record> records;
  for (size_t at = 1; at < size;) {
    const size_t length = std::min<size_t>(data[at], size - at - 1);
    records.push_back({data + at + 1, length});
    at += 1 + length;
  }
  return records;
}

// Whether the rows are exactly the stored records, record r for bound row r.
bool rowsAreRecords(const DintArray2dPtr& rows, const std::vector<Record>& records) {
  size_t next = 0;
  for (int32_t row = 0; row < CustomControls::kActionRows; ++row) {
    zan::lang::DintArray* codes = rows->rawAt(row);
    if (codes == nullptr) continue;
    if (next >= records.size() || records[next].size != CustomControls::kRecordBytes) return false;
    for (int32_t slot = 0; slot < CustomControls::kKeysPerAction; ++slot) {
      if (codes->elementAt(slot) != bigEndian(records[next].bytes + 4 * slot)) return false;
    }
    ++next;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  prepareLibrary();
  static const std::filesystem::path store = fuzzing::storeFolder(std::u16string(u"keys_") + kName);
  fuzzing::emptyFolder(store);
  const std::vector<Record> records = recordsOf(data, size);
  for (size_t i = 0; i < records.size(); ++i) {
    fuzzing::writeFile(store / std::to_string(i + 1), records[i].bytes, records[i].size);
  }
  const int32_t mask = maskOf(data[0]);
  CustomControlsPtr screen = loadedScreen(mask);
  DintArray2dPtr rows = screen->getKeyRows();
  CustomControlsPtr defaults = new CustomControls(mask);
  mustNotRaise([&] {
    defaults->init(new DString(kName));
    defaults->setDefaults();
  });
  check(sameRows(rows, defaults->getKeyRows()) || rowsAreRecords(rows, records));

  // Saving syncs every record to disk: only some inputs go on to the round trip.
  if ((data[0] & 0xB0) != 0x30) return 0;
  mustNotRaise([&] { screen->save(); });
  check(sameRows(loadedScreen(mask)->getKeyRows(), rows));
  return 0;
}
