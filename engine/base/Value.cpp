#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// Shared empties let the const accessors return a valid reference when the type is wrong.
const ValueVector kEmptyArray;
const ValueMap kEmptyMap;
}  // namespace

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return b_;
        case Type::Int:
            return i_ != 0;
        case Type::Float:
            return f_ != 0.0f;
        case Type::String:
            return !(s_.empty() || s_ == "0" || s_ == "false");
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Int:
            return i_;
        case Type::Float:
            return static_cast<int>(f_);
        case Type::String:
            return std::atoi(s_.c_str());
        default:
            return 0;
    }
}

float Value::asFloat() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1.0f : 0.0f;
        case Type::Int:
            return static_cast<float>(i_);
        case Type::Float:
            return f_;
        case Type::String:
            return static_cast<float>(std::atof(s_.c_str()));
        default:
            return 0.0f;
    }
}

std::string Value::asString() const {
    char buf[64];
    switch (type_) {
        case Type::Bool:
            return b_ ? "true" : "false";
        case Type::Int:
            std::snprintf(buf, sizeof buf, "%d", i_);
            return buf;
        case Type::Float:
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f_));
            return buf;
        case Type::String:
            return s_;
        default:
            return std::string();
    }
}

const ValueVector& Value::asArray() const { return type_ == Type::Array ? *array_ : kEmptyArray; }

const ValueMap& Value::asDictionary() const { return type_ == Type::Dictionary ? *map_ : kEmptyMap; }

ValueVector& Value::mutableArray() {
    // Any other type is replaced by an empty array, and its old content is lost.
    if (type_ != Type::Array) *this = Value(ValueVector{});
    // Another Value still holds this array, so copy it before handing out write access. Nested
    // containers stay shared until their own mutable call.
    if (array_.use_count() > 1) array_ = std::make_shared<ValueVector>(*array_);
    return *array_;
}

ValueMap& Value::mutableDictionary() {
    if (type_ != Type::Dictionary) *this = Value(ValueMap{});
    if (map_.use_count() > 1) map_ = std::make_shared<ValueMap>(*map_);
    return *map_;
}

bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::None:
            return true;
        case Type::Bool:
            return b_ == o.b_;
        case Type::Int:
            return i_ == o.i_;
        case Type::Float:
            return f_ == o.f_;
        case Type::String:
            return s_ == o.s_;
        case Type::Array:
            return *array_ == *o.array_;
        case Type::Dictionary:
            return *map_ == *o.map_;
    }
    return false;
}

}  // namespace engine
