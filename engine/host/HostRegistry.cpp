/*
 * Keeps a table of callables under class path, method name and signature, and checks values on
 * both sides of a call. Registration parses the signature and refuses a malformed one, so
 * callStaticMethod() can parse it again without a failure path. A call copies the method out under
 * the mutex, compares the arguments with the signature, runs the copy unlocked, then compares the
 * result. The comparisons work by variant index, so Kind and HostValue must list their kinds in
 * the same order.
 */
#include "engine/host/HostRegistry.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kStringType = "Ljava/lang/String;";

// The index of each kind in HostValue; V maps to std::monostate.
enum class Kind { Void = 0, Bool = 1, Int = 2, Float = 3, Double = 4, String = 5 };

struct Signature {
    std::vector<Kind> args;
    Kind result = Kind::Void;
};

// Reads one kind at `pos` and moves past it.
bool readKind(const std::string& s, size_t& pos, Kind& kind) {
    // On failure neither pos nor kind is changed.
    if (pos >= s.size()) return false;
    switch (s[pos]) {
        case 'V':
            kind = Kind::Void;
            ++pos;
            return true;
        case 'Z':
            kind = Kind::Bool;
            ++pos;
            return true;
        case 'I':
            kind = Kind::Int;
            ++pos;
            return true;
        case 'F':
            kind = Kind::Float;
            ++pos;
            return true;
        case 'D':
            kind = Kind::Double;
            ++pos;
            return true;
        case 'L':
            // The whole name must match, semicolon included, so any other class type is refused.
            if (s.compare(pos, std::char_traits<char>::length(kStringType), kStringType) != 0) return false;
            kind = Kind::String;
            pos += std::char_traits<char>::length(kStringType);
            return true;
        default: return false;
    }
}

std::optional<Signature> parse(const std::string& s) {
    if (s.empty() || s[0] != '(') return std::nullopt;
    Signature sig;
    size_t pos = 1;
    while (pos < s.size() && s[pos] != ')') {
        Kind k;
        // V is good only as a result, so "(V)V" is refused.
        if (!readKind(s, pos, k) || k == Kind::Void) return std::nullopt;
        sig.args.push_back(k);
    }
    // The text ran out before a closing bracket, as in "(F".
    if (pos >= s.size()) return std::nullopt;
    ++pos;  // ')'
    // Requiring the end of the text here refuses leftovers such as "()VV".
    if (!readKind(s, pos, sig.result) || pos != s.size()) return std::nullopt;
    return sig;
}

// The type of each literal picks the variant alternative, so 0.0f and 0.0 must stay distinct.
HostValue zeroOf(Kind k) {
    switch (k) {
        case Kind::Bool: return false;
        case Kind::Int: return 0;
        case Kind::Float: return 0.0f;
        case Kind::Double: return 0.0;
        case Kind::String: return std::string();
        case Kind::Void: break;
    }
    return std::monostate{};
}

bool argsFit(const Signature& sig, const HostArgs& args) {
    if (args.size() != sig.args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Kinds must match exactly, with no conversion: an int given for F does not fit.
        if (args[i].index() != static_cast<size_t>(sig.args[i])) return false;
    }
    return true;
}

}  // namespace

HostRegistry* HostRegistry::getInstance() {
    static HostRegistry instance;
    return &instance;
}

bool HostRegistry::isValidSignature(const std::string& signature) { return parse(signature).has_value(); }

bool HostRegistry::registerStaticMethod(const std::string& classPath, const std::string& methodName,
                                        const std::string& signature, HostMethod method) {
    // An empty std::function is turned away here, since calling it later would throw.
    if (!method || !isValidSignature(signature)) {
        logWarning("HostRegistry: refused %s.%s %s", classPath.c_str(), methodName.c_str(), signature.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _methods[Key{classPath, methodName, signature}] = std::move(method);
    return true;
}

void HostRegistry::unregisterStaticMethod(const std::string& classPath, const std::string& methodName,
                                          const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.erase(Key{classPath, methodName, signature});
}

void HostRegistry::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.clear();
}

HostMethod HostRegistry::voidMethod(std::function<void()> fn) {
    return [fn = std::move(fn)](const HostArgs&) -> HostValue {
        fn();
        return std::monostate{};
    };
}

HostMethod HostRegistry::booleanMethod(std::function<bool()> fn) {
    return [fn = std::move(fn)](const HostArgs&) -> HostValue { return fn(); };
}

bool HostRegistry::getStaticMethodInfo(StaticMethodInfo& info, const std::string& classPath,
                                       const std::string& methodName, const std::string& signature) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _methods.find(Key{classPath, methodName, signature});
    if (it == _methods.end()) return false;
    // info is written only when the method is found; a miss leaves the caller's value as it was.
    info = StaticMethodInfo{classPath, methodName, signature, it->second};
    return true;
}

std::optional<HostValue> HostRegistry::callStaticMethod(const std::string& classPath, const std::string& methodName,
                                                        const std::string& signature, const HostArgs& args) {
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, methodName, signature)) return std::nullopt;
    // Registration checked it, so this parse cannot fail.
    Signature sig = *parse(signature);
    if (!argsFit(sig, args)) {
        logWarning("HostRegistry: arguments do not fit %s.%s %s", classPath.c_str(), methodName.c_str(),
                   signature.c_str());
        return std::nullopt;
    }
    // The lock was released when the lookup returned, so the method may replace or unregister
    // itself while this copy runs.
    HostValue result = info.method(args);
    if (result.index() != static_cast<size_t>(sig.result)) {
        logWarning("HostRegistry: %s.%s %s returned another kind", classPath.c_str(), methodName.c_str(),
                   signature.c_str());
        // Callers can rely on the kind the signature promises, even when the method broke that
        // promise.
        return zeroOf(sig.result);
    }
    return result;
}

bool HostRegistry::callStaticVoidMethod(const std::string& classPath, const std::string& methodName) {
    return callStaticMethod(classPath, methodName, "()V", {}).has_value();
}

bool HostRegistry::callStaticBooleanMethod(const std::string& classPath, const std::string& methodName) {
    auto result = callStaticMethod(classPath, methodName, "()Z", {});
    // std::get cannot throw here, because a result for "()Z" is sure to hold a bool. A method that
    // returned false and a missing one look the same to the caller.
    return result && std::get<bool>(*result);
}

}  // namespace engine
