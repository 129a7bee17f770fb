/*
 * Compares the unsaved pages' stamps at each tick and hands their texts over when the stamps
 * differ.
 */
#include "workbench/Main/PageSnapshots.h"

#include "editor/pages/TTabform.h"

namespace workbench {

PageSnapshots::PageSnapshots(Pages pages, HandOver handOver, std::chrono::milliseconds interval)
    : pages_(std::move(pages)), handOver_(std::move(handOver))
{
    timer_.setInterval(interval);
    QObject::connect(&timer_, &QTimer::timeout, [this] { take(); });
    timer_.start();
}

void PageSnapshots::take()
{
    const TTabform* pages = pages_();
    std::vector<KeptPages::PageStamp> stamps = pages ? KeptPages::unsavedStamps(*pages) : std::vector<KeptPages::PageStamp>();
    // No pages window counts as no unsaved pages, so its going clears the last texts once.
    if (stamps == last_)
        return;
    last_ = std::move(stamps);
    handOver_(pages ? KeptPages::unsavedTexts(*pages) : std::vector<KeptPages::PageText>());
}

void PageSnapshots::stop()
{
    timer_.stop();
    // Matches the empty set handed over next, so a later take() would hand unsaved pages over
    // again.
    last_.clear();
    handOver_({});
}

} // namespace workbench
