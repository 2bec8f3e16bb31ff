/*
 * Does the import dialog's slow work on a feed: opening it, checking its routes in turn and
 * converting a chosen one. ReadFeed comes first, since the other two lock and use the `feed` it
 * sets.
 */
#include "GtfsImportWork.h"

using GtfsImport::MarkOf;

void GtfsImportDialog::Task::ReadFeed()
{
    auto opened = std::make_shared<SharedFeed>();
    opened->feed = GtfsFeed::Open(path, &error);
    if (!opened->feed || stopped)
        return;
    routes = opened->feed->Routes();
    feedWarnings = opened->feed->warnings();
    feed = opened;
}

void GtfsImportDialog::Task::CheckRoutes()
{
    for (const FeedRoute& r : routes) {
        if (stopped)
            return;
        ConvertOptions o;
        o.routeId = r.routeId;
        // An empty direction becomes -1, because toInt() would turn it into 0, a direction of its
        // own.
        o.direction = r.directionId.isEmpty() ? -1 : r.directionId.toInt();
        FeedConversion c;
        {
            // The feed is released after each route, so a waiting ConvertRoute can get in between
            // two checks.
            const std::lock_guard<std::mutex> hold(feed->lock);
            c = feed->feed->Convert(o);
        }
        const std::lock_guard<std::mutex> hold(marksLock);
        // Both lists grow under one lock, so entry i of each belongs to routes[i].
        marks << MarkOf(c.route, pages);
        hasFares << (c.route.ok() && !c.route.HasNoFare());
    }
}

void GtfsImportDialog::Task::ConvertRoute()
{
    const std::lock_guard<std::mutex> hold(feed->lock);
    if (!stopped)
        conversion = feed->feed->Convert(options);
}
