/*
 * Reads and writes the files kept in the per-user library folder: the settings list, one bank file
 * per kind with its ".bak" copy, and the favorites block. Every write goes through
 * writeFileAtomically, which writes a temporary file named with the process ID and a random part,
 * flushes it and renames it over the target. The reason for a failed write is kept per thread for
 * lastWriteError. The read functions report unreadable or damaged files through flags, so that
 * callers can avoid writing over them. removeLeftoverTempFiles relies on the process ID in
 * temporary names to leave the files of running processes alone.
 */
#include "model/UserFiles.h"

#include "model/ObjectKinds.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{
const char* const settingsFileName = "queliptoren.dat";
const char* const favoritesFileName = "Favorites.dat";
// Temporary files are "." + target name + ".tmp-" + process ID + "-" + random.
const char* const tempMarker = ".tmp-";

// Per thread, so a write on one thread cannot overwrite the reason another thread is about to
// report. It is cleared at the start of each write and of each backup.
thread_local juce::String writeError;

// Reads errno, so it must be called straight after the failing system call, before anything else
// can change errno.
juce::String systemError(const char* step)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    return juce::String(step) + ": " + juce::String(std::strerror(errno));
#else
    return juce::String(step);
#endif
}

bool processRunning(int pid)
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // Signal 0 only checks that the process exists; EPERM means it exists but belongs to another
    // user, so it still counts as running.
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
#else
    return pid > 0;
#endif
}

int currentProcessId()
{
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    return static_cast<int>(::getpid());
#else
    // With 0 in their names, temporary files on these systems never count as running and are
    // always removed at start-up.
    return 0;
#endif
}
} // namespace

juce::String UserFiles::describe(const SaveProblem& problem)
{
    return "Could not save " + problem.file + ": " + problem.reason + ".";
}

juce::String UserFiles::lastWriteError()
{
    return writeError;
}

int UserFiles::removeLeftoverTempFiles()
{
    int removed = 0;
    for (const auto& entry :
         juce::RangedDirectoryIterator(libraryFolder(), false, ".*", juce::File::findFiles))
    {
        const auto file = entry.getFile();
        const auto name = file.getFileName();
        // Example: ".Favorites.dat.tmp-4321-1a2b" gives rest "4321-1a2b" and pidText "4321". An
        // earlier name such as ".Favorites.dat.tmp-1a2b" has no "-" after the marker and is
        // removed.
        const int marker = name.lastIndexOf(tempMarker);
        if (!name.startsWithChar('.') || marker < 0)
            continue;
        // Files of the earlier naming carry no process ID: nothing can be
        // writing them any more.
        const auto rest = name.substring(marker + static_cast<int>(std::strlen(tempMarker)));
        const auto pidText = rest.upToFirstOccurrenceOf("-", false, false);
        // The "-" test is needed because upToFirstOccurrenceOf returns the whole rest when there
        // is no "-".
        const bool hasPid = rest.contains("-") && pidText.isNotEmpty() && pidText.containsOnly("0123456789");
        if (hasPid && processRunning(pidText.getIntValue()))
            continue;
        // A file that cannot be deleted is skipped and not counted.
        if (file.deleteFile())
            ++removed;
    }
    return removed;
}

juce::File UserFiles::libraryFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Library")
        .getChildFile("Toren");
}

juce::File UserFiles::libraryFile(const juce::String& fileName)
{
    return libraryFolder().getChildFile(fileName);
}

bool UserFiles::writeFileAtomically(const juce::File& target, const void* data, size_t size)
{
    writeError.clear();
    const auto folder = target.getParentDirectory();
    // Creating the folder also succeeds when it already exists, so this only fails when the folder
    // cannot be made.
    if (!folder.createDirectory())
    {
        writeError = "the folder " + folder.getFullPathName() + " cannot be created";
        return false;
    }

    // The temporary file sits in the target's own folder so that the rename stays within one file
    // system. Example: target "Favorites.dat" in process 4321 gives ".Favorites.dat.tmp-4321-"
    // followed by a random hex number.
    const auto temp =
        folder.getChildFile("." + target.getFileName() + tempMarker + juce::String(currentProcessId()) + "-" +
                            juce::String::toHexString(juce::Random::getSystemRandom().nextInt()));
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // O_CLOEXEC keeps the descriptor out of any child process; O_TRUNC empties a file that already
    // has this name.
    const int fd = ::open(temp.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        writeError = systemError("cannot create a file in the folder");
        return false;
    }

    auto* bytes = static_cast<const char*>(data);
    size_t written = 0;
    bool ok = true;
    // write may take fewer bytes than asked, so the loop continues from where it stopped; a call
    // interrupted by a signal is retried.
    while (written < size)
    {
        const auto n = ::write(fd, bytes + written, size - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            writeError = systemError("writing failed");
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target name
    // pointing at an incomplete file.
    if (ok && ::fsync(fd) != 0)
    {
        writeError = systemError("writing failed");
        ok = false;
    }
    // The descriptor is closed on every path. A close error is reported only when nothing failed
    // before it, so the first reason is kept.
    if (::close(fd) != 0 && ok)
    {
        writeError = systemError("writing failed");
        ok = false;
    }
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (ok && ::rename(temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        writeError = systemError("the file cannot be replaced");
        ok = false;
    }
    // On any failure only the temporary file is removed; the target is never touched.
    if (!ok)
    {
        ::unlink(temp.getFullPathName().toRawUTF8());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to sync the folder is ignored: the file has already been replaced.
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
#else
    // On other systems the write goes through the JUCE file calls, and the only reasons given are
    // these fixed texts.
    if (!temp.replaceWithData(data, size))
    {
        writeError = "writing failed";
        temp.deleteFile();
        return false;
    }
    // Swaps the files in one step where the system can; on failure the old
    // file is still in place and only the temporary copy goes.
    if (!temp.replaceFileIn(target))
    {
        writeError = "the file cannot be replaced";
        temp.deleteFile();
        return false;
    }
    return true;
#endif
}

juce::StringArray UserFiles::defaultSettings()
{
    juce::StringArray items;
    // Ten fixed starting values; every item after them is "0" up to settingsCount (50).
    items.add("1.0.9");
    items.add("-1");
    items.add("-1");
    items.add("-1");
    items.add("100");
    items.add("0");
    items.add("");
    items.add("");
    items.add("1");
    items.add("0");
    while (items.size() < settingsCount)
        items.add("0");
    return items;
}

juce::String UserFiles::encodeSettings(const juce::StringArray& items)
{
    juce::String text;
    // Items beyond the 50th are dropped. Example: {"a", "b"} becomes "^|a|^^|b|^".
    for (int i = 0; i < juce::jmin(items.size(), settingsCount); ++i)
        text << "^|" << items[i] << "|^";
    return text;
}

juce::StringArray UserFiles::decodeSettings(const juce::String& text)
{
    juce::StringArray items;
    int pos = 0;
    while (items.size() < settingsCount)
    {
        // Text outside the markers is skipped. Parsing stops at the first "^|" without a closing
        // "|^", or after 50 items. Example: "^|a|^^|b|^" gives "a" (bytes 2 to 3), then the search
        // continues from 5 and gives "b".
        const int start = text.indexOf(pos, "^|");
        if (start < 0)
            break;
        const int end = text.indexOf(start + 2, "|^");
        if (end < 0)
            break;
        items.add(text.substring(start + 2, end));
        pos = end + 2;
    }
    return items;
}

juce::StringArray UserFiles::loadSettings(bool* wasReset, bool* unreadable)
{
    if (wasReset != nullptr)
        *wasReset = false;
    if (unreadable != nullptr)
        *unreadable = false;

    const auto file = libraryFile(settingsFileName);
    // A first start writes the defaults; when that fails the defaults are
    // still what the file would have given, and quitting tries again.
    if (!file.exists())
        (void)saveSettings(defaultSettings());

    juce::String text;
    {
        juce::FileInputStream in(file);
        // A path that exists but is a folder, or cannot be opened, is reported as unreadable and
        // left as it is.
        if (file.exists() && (!file.existsAsFile() || !in.openedOk()))
        {
            if (unreadable != nullptr)
                *unreadable = true;
            if (wasReset != nullptr)
                *wasReset = true;
            return defaultSettings();
        }
        if (in.openedOk())
            text = in.readEntireStreamAsString();
    }
    auto items = decodeSettings(text);
    // A file with two items or fewer, including an empty one, counts as not holding the settings.
    if (items.size() <= 2)
    {
        items = defaultSettings();
        if (wasReset != nullptr)
            *wasReset = true;
    }
    while (items.size() < settingsCount)
        items.add("0");
    return items;
}

bool UserFiles::saveSettings(const juce::StringArray& items)
{
    const auto text = encodeSettings(items);
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating zero byte, which is not written to the file.
    return writeFileAtomically(libraryFile(settingsFileName), utf8.getAddress(), utf8.sizeInBytes() - 1);
}

juce::String UserFiles::bankFileName(int kind)
{
    const auto* info = toren::kindInfo(kind);
    // Empty both for an unknown kind and for a kind whose table entry has no file name.
    return info != nullptr && info->fileName != nullptr ? juce::String(info->fileName) : juce::String();
}

juce::MemoryBlock UserFiles::readBankFile(int kind, bool* unreadable)
{
    if (unreadable != nullptr)
        *unreadable = false;
    const auto name = bankFileName(kind);
    if (name.isEmpty())
        return {};
    const auto file = libraryFile(name);
    // A missing file or a zero-length file is not an error: the result is empty and `unreadable`
    // stays false.
    if (!file.existsAsFile() || file.getSize() == 0)
        return {};
    juce::MemoryBlock data;
    // data.isEmpty catches a file that shrank to nothing between the size check and the load.
    if (file.getSize() > maxBankFileSize || !file.loadFileAsData(data) || data.isEmpty())
    {
        if (unreadable != nullptr)
            *unreadable = true;
        return {};
    }
    return data;
}

bool UserFiles::writeBankFile(int kind, const juce::MemoryBlock& image)
{
    const auto name = bankFileName(kind);
    if (name.isEmpty())
        return false;
    return writeFileAtomically(libraryFile(name), image.getData(), image.getSize());
}

juce::String UserFiles::backupFileName(int kind)
{
    const auto name = bankFileName(kind);
    return name.isEmpty() ? juce::String() : name + ".bak";
}

// Succeeds without copying when the kind has no file or the file gives no data. An unreadable file
// is never copied, but it stays in place. Because the error is cleared, lastWriteError is empty
// after such a success.
bool UserFiles::backUpBankFile(int kind)
{
    writeError.clear();
    const auto name = bankFileName(kind);
    if (name.isEmpty())
        return true;
    bool unreadable = false;
    const auto data = readBankFile(kind, &unreadable);
    if (data.isEmpty())
        return true; // nothing of the user's to keep (an unreadable file is never written over anyway)
    return writeFileAtomically(libraryFile(backupFileName(kind)), data.getData(), data.getSize());
}

juce::MemoryBlock UserFiles::readFavorites(bool* damaged)
{
    // Starts as 96 zero bytes. A shorter file fills only its own length, and a longer file is read
    // only up to 96 bytes.
    juce::MemoryBlock block(favoritesSize, true);
    const auto file = libraryFile(favoritesFileName);
    juce::FileInputStream in(file);
    if (in.openedOk())
        in.read(block.getData(), favoritesSize);
    // A file that does not exist is never reported as damaged.
    if (damaged != nullptr)
        *damaged = file.exists() && (!in.openedOk() || file.getSize() != favoritesSize);
    return block;
}

bool UserFiles::writeFavorites(const juce::MemoryBlock& block)
{
    if (block.getSize() != static_cast<size_t>(favoritesSize))
        return false;
    return writeFileAtomically(libraryFile(favoritesFileName), block.getData(), block.getSize());
}
