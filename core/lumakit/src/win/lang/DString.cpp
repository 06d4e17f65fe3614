#include "win/lang/DString.h"

namespace zan::lang {

DString::DString(const char16_t* text) {
  if (text == nullptr) throwNullPointerException(nullptr, "DString", "DString.h", __LINE__);
  units_ = text;
}

DStringPtr DString::fromAscii(std::string_view text) {
  std::u16string units(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<unsigned char>(text[i]);
  return new DString(std::move(units));
}

char16_t DString::charAt(int32_t index) const {
  if (index < 0 || index >= length()) throwException(kStringIndexOutOfBoundsException);
  return units_[static_cast<size_t>(index)];
}

int32_t DString::hashCode() {
  if (hash_ == 0) {
    uint32_t h = 0;
    for (char16_t unit : units_) h = 31 * h + unit;
    hash_ = static_cast<int32_t>(h);
  }
  return hash_;
}

bool DString::equals(DObjectPtr other) {
  DObject* raw = other.get();
  auto* text = dynamic_cast<DString*>(raw);
  return text != nullptr && text->units_ == units_;
}

}  // namespace zan::lang
