// engine/base/Value.h -- the engine's value tree: none, bool, int, float, string, array, dictionary.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { None, Bool, Int, Float, String, Array, Dictionary };

    Value() = default;
    Value(bool v) : type_(Type::Bool), b_(v) {}
    Value(int v) : type_(Type::Int), i_(v) {}
    Value(float v) : type_(Type::Float), f_(v) {}
    Value(double v) : type_(Type::Float), f_(static_cast<float>(v)) {}
    Value(const char* v) : type_(Type::String), s_(v ? v : "") {}
    Value(std::string v) : type_(Type::String), s_(std::move(v)) {}
    Value(ValueVector v) : type_(Type::Array), array_(std::make_shared<ValueVector>(std::move(v))) {}
    Value(ValueMap v) : type_(Type::Dictionary), map_(std::make_shared<ValueMap>(std::move(v))) {}

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::None; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Float; }

    // Conversions are lenient, as the editor data expects: a string "12" reads as 12,
    // a number as its decimal text; a container reads as 0 / "".
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;

    // Containers are shared on copy and copied on write, so values are cheap to pass.
    const ValueVector& asArray() const;
    const ValueMap& asDictionary() const;
    ValueVector& mutableArray();
    ValueMap& mutableDictionary();

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    Type type_ = Type::None;
    bool b_ = false;
    int i_ = 0;
    float f_ = 0.0f;
    std::string s_;
    std::shared_ptr<ValueVector> array_;
    std::shared_ptr<ValueMap> map_;
};

}  // namespace engine
