/*
 * Keeps named values in memory as one JSON object and mirrors that object to a single file.
 * Creating the instance reads the file, or moves an unusable one aside and starts empty; from then
 * on getters and setters work on memory, and a flush writes the whole object out. One mutex guards
 * the values and the dirty flag, and two separate ones guard the instance pointer and the
 * observer. Setters go through set(), which lets go of the value lock before the observer runs.
 */
#include "engine/app/UserDefault.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/app/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::mutex gInstanceMutex;
std::unique_ptr<UserDefault> gInstance;
}  // namespace

// The lock covers creation, so two threads arriving first still build one store and read the file
// once. It does not cover use of the returned pointer, which dangles after destroyInstance().
UserDefault* UserDefault::getInstance() {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (!gInstance) {
        gInstance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName));
    }
    return gInstance.get();
}

void UserDefault::destroyInstance() {
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    gInstance.reset();
}

UserDefault::UserDefault(std::string path) : _path(std::move(path)) { load(); }

// Runs from the constructor, before another thread can hold the instance, so it takes no lock on
// _mutex. A file that does not exist is the normal first run: the store stays empty and nothing is
// logged.
void UserDefault::load() {
    std::error_code ec;
    if (!fs::exists(_path, ec)) return;
    std::ifstream in(_path, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in || in.bad()) {
        setAside("cannot be read");
        return;
    }
    // With exceptions off, a syntax error comes back as a discarded value. An empty file ends up
    // here too, since empty text is not valid JSON.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAside("is not a stored object");
        return;
    }
    _values = std::move(parsed);
}

void UserDefault::setAside(const std::string& why) {
    std::string aside = _path + kCorruptSuffix;
    std::error_code ec;
    // Clears an earlier set-aside copy, even a directory with contents, which the rename could not
    // replace. Only the latest bad file is therefore kept.
    fs::remove_all(aside, ec);
    fs::rename(_path, aside, ec);
    if (ec) {
        logWarning("UserDefault: %s %s and cannot be set aside (%s); starting empty", _path.c_str(), why.c_str(),
                   ec.message().c_str());
    } else {
        logWarning("UserDefault: %s %s; kept as %s, starting empty", _path.c_str(), why.c_str(), aside.c_str());
    }
}

// The caller must hold _mutex, and may use the returned pointer only while holding it, because it
// points into _values.
const nlohmann::json* UserDefault::number(const std::string& key) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number()) return nullptr;
    return &*it;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _values.find(key);
    return (it != _values.end() && it->is_boolean()) ? it->get<bool>() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const nlohmann::json* n = number(key);
    if (!n) return defaultValue;
    if (n->is_number_float()) {
        double d = n->get<double>();
        // Out of range (or NaN) has no int to give; the cast would be undefined.
        if (!(d >= static_cast<double>(INT_MIN) && d <= static_cast<double>(INT_MAX))) return defaultValue;
        return static_cast<int>(d);
    }
    // The parser holds non-negative integers as unsigned, so a 5 set as an int comes through this
    // branch once it has been read back from the file.
    if (n->is_number_unsigned()) {
        auto u = n->get<uint64_t>();
        return u > static_cast<uint64_t>(INT_MAX) ? defaultValue : static_cast<int>(u);
    }
    auto i = n->get<int64_t>();
    return (i < INT_MIN || i > INT_MAX) ? defaultValue : static_cast<int>(i);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const nlohmann::json* n = number(key);
    return n ? n->get<float>() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const nlohmann::json* n = number(key);
    return n ? n->get<double>() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _values.find(key);
    return (it != _values.end() && it->is_string()) ? it->get<std::string>() : defaultValue;
}

namespace {
std::mutex gObserverMutex;
UserDefault::StoreObserver gObserver;

// Copies the observer under its lock and calls the copy after release, so the observer may itself
// call setStoreObserver(). A call already under way can still finish after the observer was
// replaced.
void notifyStored(const std::string& key, const nlohmann::json& value) {
    UserDefault::StoreObserver observer;
    {
        std::lock_guard<std::mutex> lock(gObserverMutex);
        observer = gObserver;
    }
    if (observer) observer(key, value.dump());
}
}  // namespace

void UserDefault::setStoreObserver(StoreObserver observer) {
    std::lock_guard<std::mutex> lock(gObserverMutex);
    gObserver = std::move(observer);
}

void UserDefault::set(const std::string& key, nlohmann::json value) {
    // A copy for the observer, since value may be moved into the map below.
    const nlohmann::json stored = value;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _values.find(key);
        // The library compares numbers across kinds, so 1 equals 1.0; the type check makes
        // replacing one with the other count as a change. Setting an equal value of the same type
        // leaves the store clean and saves a write.
        if (it == _values.end() || *it != value || it->type() != value.type()) {
            _values[key] = std::move(value);
            _dirty = true;
        }
    }
    notifyStored(key, stored);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
// Widened exactly, so the float read back is the float stored.
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, static_cast<double>(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

// The caller must hold _mutex, which is not recursive, so this cannot lock it again. The dirty
// flag is cleared only after a successful write, so a failed one is retried by the next
// flushIfDirty(). Bytes that are not valid UTF-8 are written as the replacement character instead
// of making dump() throw.
bool UserDefault::writeLocked() {
    // Held across the write, so a later flush can never be overtaken on disk
    // by an earlier one.
    std::string text = _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!FileUtils::getInstance()->writeStringToFile(text + "\n", _path)) return false;
    _dirty = false;
    return true;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(_mutex);
    return writeLocked();
}

bool UserDefault::flushIfDirty() {
    std::lock_guard<std::mutex> lock(_mutex);
    return !_dirty || writeLocked();
}

bool UserDefault::isDirty() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _dirty;
}

}  // namespace engine
