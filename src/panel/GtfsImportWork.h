#pragma once

// The GTFS import dialog's work beside its window: the tasks its threads
// run, and the texts and marks it shows of a converted route.

#include "GtfsFeed.h"
#include "GtfsImportDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

namespace GtfsImport {

inline const QString kTitle = QStringLiteral("GTFSデータから取り込み");
inline constexpr const char* kCannotImport = "取り込めません";

// What the route table marks in its last column: a route that cannot be
// converted, or one the board will show wrong.
struct RouteMark {
    QString text;
    QString toolTip;
};

RouteMark MarkOf(const BuiltRoute& route, const PageSettings& pages);

// The tools print their summary in English for scripts and logs; the
// console's user reads the same figures in Japanese.
QStringList SummaryInJapanese(const BuiltRoute& route, bool withoutFares, const PageSettings& pages);

}  // namespace GtfsImport

// The feed the dialog lists, shared with the thread converting one of its
// routes; one conversion at a time, since a zip is read through one handle.
struct GtfsImportDialog::SharedFeed {
    std::unique_ptr<GtfsFeed> feed;
    std::mutex lock;
};

// One task of a thread of its own. The thread writes the results, then
// ends; the dialog reads them once it hears the thread finished (the marks
// of a check also while it runs, under `marksLock`). Stopping only sets
// `stopped`: the thread notices between routes and its results are dropped.
struct GtfsImportDialog::Task {
    std::atomic<bool> stopped{false};

    // Reading a feed.
    QString path;
    std::shared_ptr<SharedFeed> feed;
    QString error;
    QList<FeedRoute> routes;
    QStringList feedWarnings;

    // Checking the fares of every route, one after another, for a board
    // with these pages.
    PageSettings pages = TicketPages::kPageOneOnly;
    std::mutex marksLock;
    QList<GtfsImport::RouteMark> marks;
    QList<bool> hasFares;

    // Converting a route.
    ConvertOptions options;
    FeedConversion conversion;

    void ReadFeed();
    // A conversion reads the route's stop times again, so a big feed takes
    // a while: the list is usable meanwhile, and a route the user imports
    // stops the check.
    void CheckRoutes();
    void ConvertRoute();
};
