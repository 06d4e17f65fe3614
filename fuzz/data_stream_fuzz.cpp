// Feeds arbitrary bytes through every typed read of a data stream: the first byte chooses the
// order of reads, the rest is the data.
#include <cstddef>
#include <cstdint>

#include "support/FuzzBytes.h"
#include "support/Survives.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DDataInputStream.h"

using namespace zan::io;
using namespace zan::lang;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 20) return 0;
  uint8_t plan = data[0];
  DbyteArrayPtr bytes = fuzzing::arrayOf(data + 1, size - 1);
  DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(bytes));
  for (int step = 0; step < 64; ++step) {
    try {
      switch ((plan + step) % 9) {
        case 0:
          in->readBoolean();
          break;
        case 1:
          in->readByte();
          break;
        case 2:
          in->readUnsignedByte();
          break;
        case 3:
          in->readShort();
          break;
        case 4:
          in->readUnsignedShort();
          break;
        case 5:
          in->readInt();
          break;
        case 6:
          in->readLong();
          break;
        case 7:
          in->readUTF();
          break;
        case 8:
          in->readFully(new DbyteArray(plan % 7));
          break;
      }
    } catch (DExceptionBase* raw) {
      CaughtException e(raw);
      fuzzing::check(e->isA(kIOException));  // only end-of-data and format failures
      if (e->code == kEOFException) break;
    }
  }
  return 0;
}
