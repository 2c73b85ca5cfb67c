#include "engine/io/UserDefault.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::mutex gInstanceMutex;
std::unique_ptr<UserDefault> gInstance;
}  // namespace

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

namespace {

// The store keeps a handful of flags and numbers; a file far beyond this
// size is not one it wrote.
constexpr uintmax_t kMaxFileBytes = 1u << 20;

// Reads the flat object of plain values the store writes, one value at a
// time, and builds nothing deeper: an entry nested inside it, or of a kind
// the store never writes (null), is counted and skipped however deep it
// goes, so no later write or teardown has to walk it.
class FlatObjectReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    nlohmann::json values = nlohmann::json::object();
    int skipped = 0;

    bool null() override { return skip(); }
    bool boolean(bool v) override { return keep(v); }
    bool number_integer(number_integer_t v) override { return keep(v); }
    bool number_unsigned(number_unsigned_t v) override { return keep(v); }
    bool number_float(number_float_t v, const string_t&) override { return keep(v); }
    bool string(string_t& v) override { return keep(v); }
    bool binary(binary_t&) override { return skip(); }
    bool key(string_t& k) override {
        if (_depth == 1) _key = k;
        return true;
    }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    // A lone array is not the stored object.
    bool start_array(std::size_t) override { return _depth > 0 && open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // 0 outside the stored object, 1 inside it, more inside a nested entry.
    long _depth = 0;
    std::string _key;

    bool keep(nlohmann::json v) {
        if (_depth == 0) return false;  // a lone value, not the stored object
        if (_depth == 1) values[_key] = std::move(v);
        return true;
    }
    bool skip() {
        if (_depth == 0) return false;
        if (_depth == 1) ++skipped;
        return true;
    }
    bool open() {
        if (_depth == 1) ++skipped;
        ++_depth;
        return true;
    }
    bool close() {
        --_depth;
        return true;
    }
};

}  // namespace

void UserDefault::load() {
    std::error_code ec;
    const fs::file_status status = fs::status(_path, ec);
    if (status.type() == fs::file_type::not_found) return;
    if (!fs::is_regular_file(status)) {
        setAside(ec ? "cannot be read (" + ec.message() + ")" : std::string("is not a regular file"), 0);
        return;
    }
    // One byte beyond the limit tells a file that is too large.
    auto bytes = FileUtils::readFile(_path, kMaxFileBytes + 1);
    if (!bytes) {
        setAside("cannot be read", 0);
        return;
    }
    if (bytes->size() > kMaxFileBytes) {
        setAside("is larger than any file the store writes", 0);
        return;
    }
    FlatObjectReader reader;
    if (!nlohmann::json::sax_parse(bytes->begin(), bytes->end(), &reader)) {
        setAside("is not a stored object", 0);
        return;
    }
    _values = std::move(reader.values);
    if (reader.skipped > 0) {
        // What could be read goes back to disk at the next flush, in the
        // form the store writes.
        _dirty = true;
        const std::string entries =
            reader.skipped == 1 ? std::string("an entry") : std::to_string(reader.skipped) + " entries";
        setAside("holds " + entries + " the store does not keep (nested, or null)", _values.size());
    }
}

void UserDefault::setAside(const std::string& why, size_t kept) {
    const std::string aside = _path + kCorruptSuffix;
    std::error_code ec;
    fs::remove_all(aside, ec);
    fs::rename(_path, aside, ec);
    const std::string start = kept ? "starting with the " + std::to_string(kept) + " values read" : "starting empty";
    if (ec) {
        logWarning("UserDefault: %s %s and cannot be set aside (%s); %s", _path.c_str(), why.c_str(),
                   ec.message().c_str(), start.c_str());
    } else {
        logWarning("UserDefault: %s %s; kept as %s, %s", _path.c_str(), why.c_str(), aside.c_str(), start.c_str());
    }
}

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
    // A double beyond the float range has no float to give; the cast would be undefined.
    const std::optional<float> f = n ? toFloat(n->get<double>()) : std::nullopt;
    return f ? *f : defaultValue;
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
    const nlohmann::json stored = value;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _values.find(key);
        if (it == _values.end() || *it != value || it->type() != value.type()) {
            _values[key] = std::move(value);
            _dirty = true;
        }
    }
    notifyStored(key, stored);
}

bool UserDefault::finite(const std::string& key, double value) {
    if (std::isfinite(value)) return true;
    // JSON has no such number: it would be written as null, which no later
    // read takes.
    logWarning("UserDefault: \"%s\" is not set to %f, which is not a finite number", key.c_str(), value);
    return false;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
// Widened exactly, so the float read back is the float stored.
void UserDefault::setFloatForKey(const std::string& key, float value) {
    if (finite(key, value)) set(key, static_cast<double>(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    if (finite(key, value)) set(key, value);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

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
