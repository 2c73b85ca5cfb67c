#pragma once
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The key-value store that outlives a run: bool, integer, float, double and
// string values, kept as one JSON object in "UserDefault.json" in the
// writable directory.
//
// Every method may be called from any thread (the host's callbacks write
// from their own thread while the frame thread writes too).
//
// A setter changes the value in memory at once; the file is written by
// flush(). So that a value set without a flush is not lost, the host calls
// flushIfDirty() when the app goes to the background and when it exits.
//
// Writes replace the file atomically (FileUtils::writeStringToFile). The
// store reads back only what it writes: one flat JSON object of booleans,
// numbers and strings, at most a megabyte. A file that is anything else (a
// directory, unreadable, too large, not such an object) is logged, renamed to
// "UserDefault.json.corrupt" where it can be, and the store starts empty;
// one whose object also holds nested or null entries is set aside the same
// way, and the store starts with the plain values it held. Nothing here
// throws: the game always starts. Non-finite numbers are not stored.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    static constexpr const char* kCorruptSuffix = ".corrupt";

    // Created on first use, reading the file in the writable directory of
    // that moment: a host sets the writable path before anything is stored.
    static UserDefault* getInstance();
    // Drops the instance without writing, as a process that ends without a
    // flush would; the next getInstance() reads the file again. Only for the
    // end of a run and for tests, when no other thread uses the store.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to the file now; false when the write failed (the
    // values stay pending and a later flush tries again).
    bool flush();
    // Writes only when a value changed since the last successful write.
    bool flushIfDirty();
    bool isDirty() const;

    const std::string& getFilePath() const { return _path; }

    // Told of every value a setter stores (changed or not), with the value
    // as JSON text; the desktop host traces the game's writes with it. Runs
    // on the setter's thread, outside the store's lock. Empty to remove.
    using StoreObserver = std::function<void(const std::string& key, const std::string& value)>;
    static void setStoreObserver(StoreObserver observer);

private:
    explicit UserDefault(std::string path);
    void load();
    // `kept` values were read from the file before it was set aside.
    void setAside(const std::string& why, size_t kept);
    static bool finite(const std::string& key, double value);
    void set(const std::string& key, nlohmann::json value);
    bool writeLocked();
    // A number, whatever it was stored as; nothing for other kinds.
    const nlohmann::json* number(const std::string& key) const;

    const std::string _path;
    mutable std::mutex _mutex;
    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
};

}  // namespace engine
