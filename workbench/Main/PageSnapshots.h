#pragma once
// The snapshots of the unsaved pages that the end watchdog keeps should the window thread get
// stuck, taken on the window thread every second and handed over only when a page's text, name
// or state changed since the last one. An unchanged set of pages costs a look at each page's
// version; a changed one a pointer per chunk of each unsaved page's lines, which the snapshot
// shares with the page. Nothing is encoded here: the keeper turns the lines into bytes.
#include "workbench/Files/KeptPages.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

class TTabform;

namespace workbench {

class PageSnapshots {
public:
    using Pages = std::function<const TTabform*()>; // null while there is no pages window
    using HandOver = std::function<void(std::vector<KeptPages::PageText>)>;

    PageSnapshots(Pages pages, HandOver handOver, std::chrono::milliseconds interval = std::chrono::seconds(1));

    // Takes a snapshot now; hands it over when it differs from the last.
    void take();
    // No more snapshots; an empty one is handed over in place of the last.
    void stop();

private:
    Pages pages_;
    HandOver handOver_;
    std::vector<KeptPages::PageStamp> last_;
    QTimer timer_;
};

} // namespace workbench
