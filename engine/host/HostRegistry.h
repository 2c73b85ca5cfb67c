#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace engine {

// A value crossing the host boundary. Signatures name the kinds as the host
// does: Z bool, I int, F float, D double, Ljava/lang/String; string, and V
// (a return of nothing, held as std::monostate).
using HostValue = std::variant<std::monostate, bool, int, float, double, std::string>;
using HostArgs = std::vector<HostValue>;
// Called with arguments already checked against the registered signature.
using HostMethod = std::function<HostValue(const HostArgs& args)>;

// A method found by getStaticMethodInfo(): a copy, so it can be called after
// the registry changed and from any thread.
struct StaticMethodInfo {
    std::string classPath;
    std::string methodName;
    std::string signature;
    HostMethod method;
};

// The static methods of the host app, looked up by class path, method name
// and signature, as in "org/example/App", "showFullAd", "()V". The native
// methods the host calls into the library (such as a banner callback with
// signature "(F)V") are registered and called the same way.
//
// A missing class or method is a normal outcome, not an error: the call does
// nothing, logs nothing, and a boolean call gives false. Registration and
// calls may happen on any thread; a method runs on its caller's thread,
// with no lock of the registry held, so it may call into the registry.
class HostRegistry {
public:
    static HostRegistry* getInstance();

    // Replaces a method registered under the same three names. Refused (and
    // logged) when the signature is not one the registry understands or no
    // method is given.
    bool registerStaticMethod(const std::string& classPath, const std::string& methodName, const std::string& signature,
                              HostMethod method);
    void unregisterStaticMethod(const std::string& classPath, const std::string& methodName,
                                const std::string& signature);
    // Forgets every method (tests, and the end of a run).
    void clear();

    // Adapters for the two shapes most host methods have.
    static HostMethod voidMethod(std::function<void()> fn);
    static HostMethod booleanMethod(std::function<bool()> fn);

    bool getStaticMethodInfo(StaticMethodInfo& info, const std::string& classPath, const std::string& methodName,
                             const std::string& signature) const;

    // "()V". True when the method was there and ran.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& methodName);
    // "()Z". False when the method is missing.
    bool callStaticBooleanMethod(const std::string& classPath, const std::string& methodName);
    // Any signature. Nothing when the method is missing or the arguments do
    // not fit the signature (logged); otherwise the result, which is of the
    // kind the signature returns (a method that returned another kind gives
    // that kind's zero value, logged).
    std::optional<HostValue> callStaticMethod(const std::string& classPath, const std::string& methodName,
                                              const std::string& signature, const HostArgs& args);

    // Whether `signature` is well formed, as "(FI)V" or "(Ljava/lang/String;)Z".
    static bool isValidSignature(const std::string& signature);

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    mutable std::mutex _mutex;
    std::map<Key, HostMethod> _methods;
};

}  // namespace engine
