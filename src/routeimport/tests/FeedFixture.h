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

// A zip of stored (not compressed) entries, written by hand so that it can
// hold what libzip refuses to make (two entries of one name).
inline QByteArray StoredZip(const QList<QPair<QString, QByteArray>>& entries)
{
    auto crc32 = [](const QByteArray& bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char ch : bytes) {
            crc ^= static_cast<quint8>(ch);
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    auto le = [](QByteArray& out, quint32 v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out.append(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        const QByteArray n = name.toUtf8();
        const quint32 offset = static_cast<quint32>(out.size());
        const quint32 crc = crc32(data);
        const auto size = static_cast<quint32>(data.size());
        le(out, 0x04034b50, 4);
        le(out, 20, 2);
        le(out, 0x0800, 2);  // names in UTF-8
        le(out, 0, 2);       // stored
        le(out, 0, 4);       // time and date
        le(out, crc, 4);
        le(out, size, 4);
        le(out, size, 4);
        le(out, static_cast<quint32>(n.size()), 2);
        le(out, 0, 2);
        out += n + data;
        le(directory, 0x02014b50, 4);
        le(directory, 20, 2);
        le(directory, 20, 2);
        le(directory, 0x0800, 2);
        le(directory, 0, 2);
        le(directory, 0, 4);
        le(directory, crc, 4);
        le(directory, size, 4);
        le(directory, size, 4);
        le(directory, static_cast<quint32>(n.size()), 2);
        le(directory, 0, 2);
        le(directory, 0, 2);
        le(directory, 0, 2);
        le(directory, 0, 2);
        le(directory, 0, 4);
        le(directory, offset, 4);
        directory += n;
    }
    const auto at = static_cast<quint32>(out.size());
    out += directory;
    le(out, 0x06054b50, 4);
    le(out, 0, 2);
    le(out, 0, 2);
    le(out, static_cast<quint32>(entries.size()), 2);
    le(out, static_cast<quint32>(entries.size()), 2);
    le(out, static_cast<quint32>(directory.size()), 4);
    le(out, at, 4);
    le(out, 0, 2);
    return out;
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
        {QStringLiteral("fare_attributes.txt"),
         "fare_id,price,currency_type,payment_method,transfers\n"
         "f150,150,JPY,0,0\nf200,200,JPY,0,0\n"},
        {QStringLiteral("fare_rules.txt"),
         "fare_id,route_id,origin_id,destination_id\n"
         "f150,r1,A,B\nf200,r1,A,C\nf150,r1,B,C\n"},
    };
}

// A feed of one route r1 (number 71) of `stops` stops, each its own fare
// zone, the fare growing with the distance, so that every stop but the last
// issues its own ticket number: 37 stops need 36, as a real 71-stop route of
// one operator does.
inline FeedFiles LongRouteFeed(int stops)
{
    QByteArray stopsTxt = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id\n";
    QByteArray prices = "fare_id,price,currency_type,payment_method,transfers\n";
    for (int k = 1; k <= stops; ++k) {
        const QByteArray n = QByteArray::number(k);
        stopsTxt += "s" + n + ",停" + n + ",z" + n + "\n";
        times += "t1,8:00:00,8:00:00,s" + n + "," + n + "\n";
        prices += "f" + n + "," + QByteArray::number(100 + 10 * k) + ",JPY,0,0\n";
        for (int j = k + 1; j <= stops; ++j)
            rules += "f" + QByteArray::number(j - k) + ",r1,z" + n + ",z" + QByteArray::number(j) + "\n";
    }
    return {
        {QStringLiteral("stops.txt"), stopsTxt},
        {QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nr1,71,長い線\n"},
        {QStringLiteral("trips.txt"), "route_id,service_id,trip_id,direction_id\nr1,d,t1,0\n"},
        {QStringLiteral("stop_times.txt"), times},
        {QStringLiteral("fare_attributes.txt"), prices},
        {QStringLiteral("fare_rules.txt"), rules},
    };
}
