// Property values of WMI instances, typed as WMI hands them to automation clients: texts (the
// 64-bit numbers and datetimes among them, as WMI gives those as texts), whole numbers of 8 to
// 32 bits, booleans, reals, and null. Portable: both backends and the program use them.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "runtime/text.h"

namespace rt {

struct WmiValue {
  enum class Type : std::uint8_t {
    Null,     // no value; also what a property reads as that the class does not have
    Text,     // GBK
    Integer,  // an 8-, 16- or 32-bit number, signed or unsigned as the property is
    Boolean,
    Real32,
    Real64,
    Other,    // an array or an embedded object: it has no text
  };

  Type type = Type::Null;
  Text text;
  std::int64_t integer = 0;
  bool boolean = false;
  double real = 0;

  static WmiValue Null() { return {}; }
  static WmiValue OfText(Text t) {
    WmiValue value = Of(Type::Text);
    value.text = std::move(t);
    return value;
  }
  static WmiValue Sint8(std::int8_t v) { return OfInteger(v); }
  static WmiValue Uint8(std::uint8_t v) { return OfInteger(v); }
  static WmiValue Sint16(std::int16_t v) { return OfInteger(v); }
  static WmiValue Uint16(std::uint16_t v) { return OfInteger(v); }
  static WmiValue Sint32(std::int32_t v) { return OfInteger(v); }
  static WmiValue Uint32(std::uint32_t v) { return OfInteger(v); }
  // WMI gives 64-bit numbers as their decimal texts.
  static WmiValue Sint64(std::int64_t v) { return OfText(ToText(static_cast<long long>(v))); }
  static WmiValue Uint64(std::uint64_t v) { return OfText(std::to_string(v)); }
  static WmiValue Boolean(bool v) {
    WmiValue value = Of(Type::Boolean);
    value.boolean = v;
    return value;
  }
  static WmiValue Real32(float v) { return OfReal(Type::Real32, v); }
  static WmiValue Real64(double v) { return OfReal(Type::Real64, v); }
  static WmiValue Other() { return Of(Type::Other); }

 private:
  static WmiValue Of(Type type) {
    WmiValue value;
    value.type = type;
    return value;
  }
  static WmiValue OfInteger(std::int64_t v) {
    WmiValue value = Of(Type::Integer);
    value.integer = v;
    return value;
  }
  static WmiValue OfReal(Type type, double v) {
    WmiValue value = Of(type);
    value.real = v;
    return value;
  }
};

// The values of the properties a caller asked for, in the order it asked for them.
using WmiInstance = std::vector<WmiValue>;

// A property of an instance by its name, as a fixture or a listing holds it.
using WmiProperty = std::pair<Text, WmiValue>;

// The values of `names` among `properties`, names matched without regard to ASCII case as WMI
// matches them; a name not there gives null.
WmiInstance SelectWmiProperties(std::span<const WmiProperty> properties,
                                std::span<const Text> names);

// Whether two class or property names are the same to WMI (ASCII case does not count).
bool SameWmiName(const Text& a, const Text& b);

}  // namespace rt
