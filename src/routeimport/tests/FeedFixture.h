#pragma once

// Small feeds written in a test: a folder, or a zip made with libzip, of
// named files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <zip.h>

using FeedFiles = QMap<QString, QByteArray>;

// The data folder of this test's copies of real feeds.
inline QString RealFeed(const QString& name)
{
    return QStringLiteral(KARUTEO_SOURCE_DIR "/src/routeimport/tests/data/") + name;
}

inline void WriteFeedFolder(const QString& folder, const FeedFiles& files)
{
    QDir().mkpath(folder);
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = QDir(folder).filePath(it.key());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(it.value()) != it.value().size())
            qFatal("cannot write %s", qPrintable(path));
    }
}

// Every file of a folder as FeedFiles, names prefixed with `inner`.
inline FeedFiles ReadFeedFolder(const QString& folder, const QString& inner = QString())
{
    FeedFiles files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(f.fileName()));
        files.insert(inner + name, f.readAll());
    }
    return files;
}

inline void WriteZip(const QString& path, const FeedFiles& files)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        qFatal("cannot create %s", qPrintable(path));
    for (auto it = files.begin(); it != files.end(); ++it) {
        void* copy = malloc(static_cast<size_t>(it.value().size()) + 1);
        memcpy(copy, it.value().constData(), static_cast<size_t>(it.value().size()));
        zip_source_t* s = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(it.value().size()), 1);
        if (!s || zip_file_add(z, it.key().toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) < 0)
            qFatal("cannot add %s", qPrintable(it.key()));
    }
    if (zip_close(z) != 0)
        qFatal("cannot write %s", qPrintable(path));
}

// A three-stop feed with zones A, B, C and fares by origin and destination;
// a test changes or removes what it checks.
inline FeedFiles SmallFeed()
{
    return {
        {QStringLiteral("stops.txt"),
         "stop_id,stop_name,zone_id,parent_station\n"
         "s1,Aの辻,A,\n"
         "s2,B町,B,\n"
         "s3,C駅,C,\n"},
        {QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nr1,12,線\n"},
        {QStringLiteral("trips.txt"), "route_id,service_id,trip_id,trip_headsign,direction_id\nr1,d,t1,C駅,0\n"},
        {QStringLiteral("stop_times.txt"),
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
         "t1,8:00:00,8:00:00,s1,1\n"
         "t1,8:05:00,8:05:00,s2,2\n"
         "t1,8:10:00,8:10:00,s3,3\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price,currency_type,payment_method,transfers\n"
                                                "f150,150,JPY,0,0\nf200,200,JPY,0,0\n"},
        {QStringLiteral("fare_rules.txt"),
         "fare_id,route_id,origin_id,destination_id\n"
         "f150,r1,A,B\nf200,r1,A,C\nf150,r1,B,C\n"},
    };
}
