// tests/support/FakeJavaSide.h -- a test double of the app's Java side.
// Stands in for "RecieveCppMessage" of "com/easyndk/classes/AndroidNDKHelper" while it lives:
// records every text the game sends, takes it apart, and delivers scripted answers through the
// game's exported native entry, either at once or in the next frame.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class FakeJavaSide {
public:
    struct Message {
        std::string text;        // exactly as sent
        bool parsed = false;     // the text was a JSON object
        std::string methodName;  // "calling_method_name"
        bool hasParams = false;  // "calling_method_params" was there
        // The members of an object "calling_method_params": strings as they are, any other value
        // as its compact JSON text.
        std::map<std::string, std::string> params;

        bool hasParam(const std::string& key) const { return params.count(key) != 0; }
        std::string param(const std::string& key) const;
    };

    FakeJavaSide();
    ~FakeJavaSide();
    FakeJavaSide(const FakeJavaSide&) = delete;
    FakeJavaSide& operator=(const FakeJavaSide&) = delete;

    const std::vector<Message>& sent() const { return sent_; }
    const Message& last() const;  // the test fails when nothing was sent
    void clear() { sent_.clear(); }

    // Calls the exported entry now, as the Java side does on the main thread.
    void deliver(const std::string& text);
    // Calls it from a scheduler callback in the next frame (Director::mainLoop).
    void deliverNextFrame(const std::string& text);
    int pendingAnswers() const { return pending_; }

    // {"to_group":group,"calling_method_name":method,"calling_method_params":<paramsJson>};
    // paramsJson is inserted verbatim (empty: the key is left out).
    static std::string answer(const std::string& group, const std::string& method, const std::string& paramsJson);

private:
    std::vector<Message> sent_;
    int pending_ = 0;
    unsigned queued_ = 0;
};

}  // namespace testing_support
