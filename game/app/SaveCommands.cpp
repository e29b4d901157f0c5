#include "game/app/SaveCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/device/Application.h"
#include "engine/device/Window.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/record/Preference.h"
#include "game/record/RecordTransfer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* EXPORT = "--export-save";
constexpr const char* IMPORT = "--import-save";
constexpr const char* LIST = "--list-saves";
constexpr const char* FROM = "--from";
/// Far above any record (a full one is about 100 KB): a larger file is not one.
constexpr std::uintmax_t MAX_IMPORT_BYTES = 16 * 1024 * 1024;

std::string DataDir(const engine::RunOptions& options) {
    return options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "quorvex: %s\n", message.c_str());
    return 1;
}

std::string Describe(engine::StoreFault fault) { return std::string(engine::StoreFaultText(fault)); }

/// The store of `dir`, opened only to read; null (after saying why on stderr) when there is none.
std::unique_ptr<engine::SqlitePreferenceStore> ReadStore(const std::string& dir, int& status) {
    const std::string path = engine::Preferences::FilePath(dir);
    engine::StoreFault why = engine::StoreFault::NONE;
    auto store = engine::SqlitePreferenceStore::OpenForReading(path, &why);
    if (!store) {
        status = why == engine::StoreFault::NONE
                     ? Refuse("there is no saved game in " + dir)
                     : Refuse("cannot read the saved game in " + dir + ": " + Describe(why));
    }
    return store;
}

/// Writes `bytes` to `file` whole or not at all: a temporary file beside it, synced,
/// then renamed over it. Empty on success, else why.
std::string WriteWhole(const std::string& file, const std::string& bytes) {
    const std::string temporary = file + ".part-" + std::to_string(static_cast<long>(getpid()));
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const int err = done == bytes.size() ? (fsync(fd) == 0 ? 0 : errno) : errno;
    close(fd);
    if (err != 0 || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string why = std::strerror(err != 0 ? err : errno);
        std::remove(temporary.c_str());
        return why;
    }
    return {};
}

int Export(const engine::RunOptions& options) {
    const std::string dir = DataDir(options);
    const std::string file = options.Get(EXPORT);
    const std::string key = options.Get(FROM, std::string(Preference::DATA));
    int status = 0;
    auto store = ReadStore(dir, status);
    if (!store) return status;
    const std::optional<std::string> text = RecordTransfer::Export(*store, key);
    if (!text) return Refuse("the data folder " + dir + " holds no saved game under '" + key + "' (see --list-saves)");
    if (const std::string why = WriteWhole(file, *text); !why.empty())
        return Refuse("cannot write " + file + ": " + why);
    std::printf("exported the saved game '%s' from %s to %s (%zu bytes): %s\n", key.c_str(), dir.c_str(), file.c_str(),
                text->size(), RecordTransfer::Describe(*text).c_str());
    return 0;
}

int Import(const engine::RunOptions& options) {
    const std::string dir = DataDir(options);
    const std::string file = options.Get(IMPORT);
    std::error_code ec;
    if (fs::is_directory(file, ec)) return Refuse("cannot import " + file + ": it is a folder");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return Refuse("cannot read " + file + ": " + ec.message());
    if (size > MAX_IMPORT_BYTES) return Refuse(file + " is not a saved game: it is far too large");
    std::ifstream in(file, std::ios::binary);
    std::string document{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return Refuse("cannot read " + file);
    // Checked before the folder is touched: a bad file changes nothing, not even a lock file.
    if (const std::string why = RecordTransfer::Check(document); !why.empty())
        return Refuse("cannot import " + file + ": " + why);

    fs::create_directories(dir, ec);
    if (ec) return Refuse("cannot create the data folder " + dir + ": " + ec.message());
    engine::DataFolderLock lock;
    if (lock.Acquire(dir) == engine::DataFolderLock::Outcome::TAKEN)
        return Refuse("the game is running on " + dir +
                      (lock.holder() ? " (process " + std::to_string(lock.holder()) + ")" : std::string()) +
                      "; close it before importing, or its next save would replace the import");
    engine::StoreFault why = engine::StoreFault::NONE;
    auto store = engine::SqlitePreferenceStore::Open(engine::Preferences::FilePath(dir), 2000, &why);
    if (!store) return Refuse("cannot open the saved game in " + dir + ": " + Describe(why));
    if (store->readOnly()) return Refuse("cannot import into " + dir + ": " + Describe(store->Fault()));
    if (!store->setAsidePath().empty())
        std::printf("the store file in %s could not be read; it is kept as %s\n", dir.c_str(),
                    store->setAsidePath().c_str());
    const RecordTransfer::ImportResult result = RecordTransfer::Import(*store, document);
    if (!result.Ok) return Refuse("cannot import " + file + ": " + result.Error);
    std::printf("imported %s into %s: %s\n", file.c_str(), dir.c_str(), RecordTransfer::Describe(document).c_str());
    if (!result.KeptKey.empty())
        std::printf("the saved game it replaced is kept as '%s' (see --list-saves)\n", result.KeptKey.c_str());
    std::printf("the game will say so on its next Main screen\n");
    return 0;
}

int List(const engine::RunOptions& options) {
    const std::string dir = DataDir(options);
    if (!fs::exists(engine::Preferences::FilePath(dir))) {
        std::printf("there is no saved game in %s\n", dir.c_str());
        return 0;
    }
    int status = 0;
    auto store = ReadStore(dir, status);
    if (!store) return status;
    std::printf("saved games in %s:\n", engine::Preferences::FilePath(dir).c_str());
    const std::vector<SavedCopy> copies = RecordTransfer::List(*store);
    if (copies.empty()) std::printf("  (none)\n");
    for (const SavedCopy& copy : copies)
        std::printf("  %-24s %9zu bytes  %s%s\n", copy.Key.c_str(), copy.Bytes, copy.Summary.c_str(),
                    copy.Key == Preference::DATA ? "  (the current one)" : "");
    // Store files that could not be read were set aside whole; they are kept here too.
    std::error_code ec;
    const std::string setAsidePrefix = std::string(engine::Preferences::FILE_NAME) + ".bad.";
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(setAsidePrefix, 0) != 0 || name.find('-') != std::string::npos) continue;
        std::printf("  %-24s %9ju bytes  a store file that could not be read, kept aside\n", name.c_str(),
                    entry.is_regular_file(ec) ? entry.file_size(ec) : std::uintmax_t{0});
    }
    return 0;
}

}  // namespace

void AddSaveFlags(engine::CommandLine& cli) {
    cli.AddFlag(EXPORT, "FILE", "write the saved game to FILE, exactly as stored, and quit");
    cli.AddFlag(FROM, "KEY", "with --export-save: write the kept copy KEY instead (see --list-saves)");
    cli.AddFlag(IMPORT, "FILE", "make FILE the saved game (the current one is kept aside) and quit");
    cli.AddFlag(LIST, "", "list the saved game and the copies kept aside, and quit");
}

bool HasSaveCommand(const engine::RunOptions& options) {
    return options.Has(EXPORT) || options.Has(IMPORT) || options.Has(LIST) || options.Has(FROM);
}

int RunSaveCommand(const engine::RunOptions& options) {
    const int actions = int{options.Has(EXPORT)} + int{options.Has(IMPORT)} + int{options.Has(LIST)};
    if (actions != 1 || (options.Has(FROM) && !options.Has(EXPORT))) {
        std::fprintf(
            stderr, "quorvex: %s\n",
            actions > 1 ? "--export-save, --import-save and --list-saves go alone" : "--from goes with --export-save");
        return 2;
    }
    if (options.Has(EXPORT)) return Export(options);
    if (options.Has(IMPORT)) return Import(options);
    return List(options);
}

bool TakeDataFolder(const std::string& dataDir, bool window, engine::DataFolderLock& lock) {
    const engine::DataFolderLock::Outcome outcome = lock.Acquire(dataDir);
    if (outcome == engine::DataFolderLock::Outcome::FAILED) {
        std::fprintf(stderr,
                     "quorvex: warning: the data folder cannot be locked (%s); another copy started on it "
                     "would not be stopped\n",
                     lock.error().c_str());
        return true;
    }
    if (outcome == engine::DataFolderLock::Outcome::HELD) return true;
    const std::string holder = lock.holder() ? " (process " + std::to_string(lock.holder()) + ")" : std::string();
    std::fprintf(stderr,
                 "quorvex: another copy of the game is already running on the data folder %s%s; close it first, or "
                 "start this one with another --data-dir\n",
                 dataDir.c_str(), holder.c_str());
    if (window)
        engine::Window::ShowMessage("Quorvex", "THE GAME IS ALREADY RUNNING.\nCLOSE IT BEFORE STARTING IT AGAIN.");
    return false;
}

}  // namespace game
