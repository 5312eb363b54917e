#include "model/UserFiles.h"

#include "model/ObjectKinds.h"

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{
const char* const settingsFileName = "queliptoren.dat";
const char* const favoritesFileName = "Favorites.dat";
} // namespace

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
    const auto folder = target.getParentDirectory();
    if (!folder.createDirectory())
        return false;

    const auto temp =
        folder.getChildFile("." + target.getFileName() + ".tmp-" +
                            juce::String::toHexString(juce::Random::getSystemRandom().nextInt()));
#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    const int fd = ::open(temp.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;

    auto* bytes = static_cast<const char*>(data);
    size_t written = 0;
    bool ok = true;
    while (written < size)
    {
        const auto n = ::write(fd, bytes + written, size - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        written += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    if (!ok)
    {
        ::unlink(temp.getFullPathName().toRawUTF8());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
#else
    if (!temp.replaceWithData(data, size))
    {
        temp.deleteFile();
        return false;
    }
    // Swaps the files in one step where the system can; on failure the old
    // file is still in place and only the temporary copy goes.
    if (!temp.replaceFileIn(target))
    {
        temp.deleteFile();
        return false;
    }
    return true;
#endif
}

juce::StringArray UserFiles::defaultSettings()
{
    juce::StringArray items;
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

juce::StringArray UserFiles::loadSettings(bool* wasReset)
{
    if (wasReset != nullptr)
        *wasReset = false;

    const auto file = libraryFile(settingsFileName);
    // A first start writes the defaults; when that fails the defaults are
    // still what the file would have given, and quitting tries again.
    if (!file.existsAsFile())
        (void)saveSettings(defaultSettings());

    auto items = decodeSettings(file.loadFileAsString());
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
    return writeFileAtomically(libraryFile(settingsFileName), utf8.getAddress(), utf8.sizeInBytes() - 1);
}

juce::String UserFiles::bankFileName(int kind)
{
    const auto* info = toren::kindInfo(kind);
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
    if (!file.existsAsFile() || file.getSize() == 0)
        return {};
    juce::MemoryBlock data;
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

juce::MemoryBlock UserFiles::readFavorites()
{
    juce::MemoryBlock block(favoritesSize, true);
    juce::FileInputStream in(libraryFile(favoritesFileName));
    if (in.openedOk())
        in.read(block.getData(), favoritesSize);
    return block;
}

bool UserFiles::writeFavorites(const juce::MemoryBlock& block)
{
    if (block.getSize() != static_cast<size_t>(favoritesSize))
        return false;
    return writeFileAtomically(libraryFile(favoritesFileName), block.getData(), block.getSize());
}
