#pragma once
// The device's key/value preference storage: 32-bit integers and texts by key. A key holds one kind
// at a time; writing the other kind replaces it. Main thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool Has(std::string_view key) const = 0;
    // The stored integer; `defaultValue` when the key is missing or holds a text.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    // The stored text; `defaultValue` when the key is missing or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Delete(std::string_view key) = 0;
    // Puts pending changes into lasting storage now. False when that failed (the changes stay
    // pending and are tried again on the next flush), with the reason in `error` when given.
    virtual bool Flush(std::string* error = nullptr) = 0;
    // Writes pending changes once they have waited long enough; cheap when nothing changed, so the
    // frame loop calls it every frame with its real-time clock in seconds. False only when a write
    // was due and failed (reason in `error`). A store without lasting storage has nothing to do.
    virtual bool FlushIfDue(double nowSeconds, std::string* error = nullptr) { return true; }
    // Changes wait for a flush.
    virtual bool HasPendingChanges() const { return false; }
};

// Keeps everything in memory for the life of the object: tests, and the fallback before the launcher
// installs the real store.
class MemoryPreferenceStore : public PreferenceStore {
public:
    bool Has(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    void SetInt(std::string_view key, int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    bool Flush(std::string* error = nullptr) override { return true; }

protected:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Called after every change of `values` made through the setters above.
    virtual void OnChanged() {}

    Values values;
};

// The store on the device: one JSON file, e.g. DataFolders::Private() / DEFAULT_FILE_NAME, replaced
// atomically on every write. Changes are held in memory and written by Flush or FlushIfDue (the
// frame loop, see PreferenceFlush.h), and once more when the store is destroyed.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "prefs.json";
    // Longest time a change waits in memory, counted from the first FlushIfDue that sees it: short
    // enough that a crash right after a change rarely loses it, long enough that a burst of changes
    // (a count-up, a settings slider) is one write.
    static constexpr double FLUSH_DELAY_SECONDS = 0.25;
    // After a failed write (a full or read-only disk) the next try waits this long, so the log and
    // the disk are not hammered four times a second.
    static constexpr double RETRY_DELAY_SECONDS = 2.0;

    // Loads `file`. A missing file starts empty. A file that cannot be read or parsed is logged with
    // its name, moved aside to "<file>.corrupt" (replacing an older one) and the store starts empty;
    // entries of an unknown kind are logged and dropped.
    explicit FilePreferenceStore(std::filesystem::path file);
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    // Writes pending changes now; true when there were none. A failure is logged.
    bool Flush(std::string* error = nullptr) override;
    // Writes once FLUSH_DELAY_SECONDS have passed since it first saw the pending changes.
    bool FlushIfDue(double nowSeconds, std::string* error = nullptr) override;
    bool HasPendingChanges() const override { return dirty; }

private:
    void OnChanged() override;
    void Load();
    void PutAside(std::string_view reason);

    std::filesystem::path file;
    bool dirty = false;
    bool lastWriteFailed = false;
    std::optional<double> pendingSince;  // real-time seconds; unset until FlushIfDue sees the change
};

}  // namespace platform
