/*
 * Holds one process-wide record of prefetched bank images, filled by a single background task and
 * emptied kind by kind. start launches the task once under the lock. The task builds its map
 * privately and moves it in under the lock only at the end, so take never sees a half-filled map.
 * take claims the future and waits outside the lock, because the task needs that lock to finish;
 * then it moves out and erases the image, so each kind is handed over once.
 */
#include "model/BankPrefetch.h"

#include "model/FactoryData.h"
#include "model/ObjectKinds.h"
#include "model/UserFiles.h"

#include <future>
#include <map>
#include <mutex>

namespace
{
struct Prefetched
{
    std::mutex lock;
    bool started = false;
    std::future<void> worker;
    // Keyed by kind; the bool is the flag read reported.
    std::map<int, std::pair<juce::MemoryBlock, bool>> images; // image, user file unreadable
};

Prefetched& prefetched()
{
    static Prefetched p;
    return p;
}
} // namespace

// The user's file wins. An empty result, whether missing or unreadable, falls back to the built-in
// image, which is itself empty for kinds without one.
juce::MemoryBlock BankPrefetch::read(int kind, bool& userFileUnreadable)
{
    auto image = UserFiles::readBankFile(kind, &userFileUnreadable);
    if (image.isEmpty())
        image = FactoryData::builtInImage(kind);
    return image;
}

void BankPrefetch::start()
{
    auto& p = prefetched();
    const std::lock_guard<std::mutex> l(p.lock);
    if (p.started)
        return;
    // Set before launching, so a failed launch is not retried; take then finds no images and
    // returns false.
    p.started = true;
    try
    {
        p.worker = std::async(std::launch::async,
                              []
                              {
                                  std::map<int, std::pair<juce::MemoryBlock, bool>> images;
                                  for (int kind : toren::factoryLoadOrder)
                                  {
                                      auto& entry = images[kind];
                                      entry.first = read(kind, entry.second);
                                  }
                                  auto& shared = prefetched();
                                  const std::lock_guard<std::mutex> l2(shared.lock);
                                  shared.images = std::move(images);
                              });
    }
    catch (const std::system_error&)
    {
        // No thread to spare: the banks are read when they are loaded.
    }
}

bool BankPrefetch::take(int kind, juce::MemoryBlock& image, bool& userFileUnreadable)
{
    auto& p = prefetched();
    std::future<void> worker;
    {
        const std::lock_guard<std::mutex> l(p.lock);
        // Moving the future out means only the first take waits; later ones find it invalid and go
        // straight to the map.
        worker = std::move(p.worker);
    }
    if (worker.valid())
        worker.wait();
    const std::lock_guard<std::mutex> l(p.lock);
    const auto it = p.images.find(kind);
    if (it == p.images.end())
        return false;
    image = std::move(it->second.first);
    userFileUnreadable = it->second.second;
    p.images.erase(it);
    return true;
}
