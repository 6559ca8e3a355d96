/*
 * Plays the Java side in memory, with a table of registered methods and a record of the references
 * and strings handed out. A call follows the JNI order: findClass() gives a class reference,
 * getStaticMethodID() turns a method's name and signature into a slot number, and callStaticVoid()
 * checks both again before running the function. Slots are never removed, so a number stays tied
 * to its method. References and buffers leave the live counts only through deleteLocalRef() and
 * releaseChars().
 */
#ifndef QUORVEL_REAL_JNI

#include "engine/java/JavaStandIn.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/java/JavaString.h"

namespace engine {

void JavaStandIn::registerStaticMethod(const std::string& className, const std::string& methodName,
                                       const std::string& signature, StaticMethod method) {
    // An unregistered slot still matches here, so registering again revives it, and ids handed out
    // earlier work once more.
    for (Method& m : methods_) {
        if (m.className == className && m.name == methodName && m.signature == signature) {
            m.call = std::move(method);
            return;
        }
    }
    methods_.push_back(Method{className, methodName, signature, std::move(method)});
}

void JavaStandIn::unregisterStaticMethod(const std::string& className, const std::string& methodName,
                                         const std::string& signature) {
    for (Method& m : methods_)
        if (m.className == className && m.name == methodName && m.signature == signature) m.call = nullptr;
}

bool JavaStandIn::hasStaticMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature) const {
    for (const Method& m : methods_)
        if (m.className == className && m.name == methodName && m.signature == signature && m.call) return true;
    return false;
}

jclass JavaStandIn::findClass(const char* className) {
    if (!className) return nullptr;
    for (const Method& m : methods_) {
        if (m.className == className && m.call) {
            // Each call makes a new object, even for the same class, and the caller has to delete
            // every one.
            jclass cls = new _jclass(className);
            localRefs_.insert(cls);
            return cls;
        }
    }
    return nullptr;
}

jmethodID JavaStandIn::getStaticMethodID(jclass cls, const char* methodName, const char* signature) {
    if (!cls || !methodName || !signature) return nullptr;
    for (std::size_t i = 0; i < methods_.size(); ++i) {
        const Method& m = methods_[i];
        // The id is the index plus one, so slot 0 gives 1 and a null id can mean not found.
        if (m.className == cls->name && m.name == methodName && m.signature == signature && m.call)
            return reinterpret_cast<jmethodID>(static_cast<std::uintptr_t>(i + 1));
    }
    return nullptr;
}

JavaStandIn::Method* JavaStandIn::methodFor(jmethodID id) {
    auto index = reinterpret_cast<std::uintptr_t>(id);
    if (index == 0 || index > methods_.size()) return nullptr;
    return &methods_[index - 1];
}

void JavaStandIn::callStaticVoid(jclass cls, jmethodID id, jstring text) {
    Method* m = methodFor(id);
    // The id alone is not enough: its slot must belong to the class passed in and still hold a
    // function.
    if (!cls || !m || m->className != cls->name || !m->call) {
        engine::log("JavaStandIn: call of an unknown static method dropped");
        return;
    }
    // A copy: the method may unregister itself (a test double going away) while it runs.
    StaticMethod call = m->call;
    // What the Java side receives is a String; its methods here see it as standard UTF-8.
    call(text ? JavaString::utf16ToUtf8(text->chars) : std::string());
}

jstring JavaStandIn::newLocalString(std::u16string units) {
    jstring s = new _jstring(std::move(units));
    localRefs_.insert(s);
    return s;
}

void JavaStandIn::deleteLocalRef(jobject ref) {
    if (!ref) return;
    // The address is looked up before anything is freed, so one that is not live is logged and
    // left alone.
    auto it = localRefs_.find(ref);
    if (it == localRefs_.end()) {
        engine::log("JavaStandIn: DeleteLocalRef of a reference that is not live");
        return;
    }
    localRefs_.erase(it);
    delete ref;
}

const char* JavaStandIn::copyChars(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    chars_.insert(copy);
    return copy;
}

void JavaStandIn::releaseChars(const char* chars) {
    auto it = chars_.find(chars);
    // Null or a pointer not in chars_ is ignored; the others came from malloc in copyChars(),
    // hence free.
    if (it == chars_.end()) return;
    chars_.erase(it);
    std::free(const_cast<char*>(chars));
}

}  // namespace engine

#endif  // QUORVEL_REAL_JNI
