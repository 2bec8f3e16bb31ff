#pragma once

#include <QString>

// The four sound channels. The media alias of a channel is the program's
// file name without extension followed by the channel name ("karuteoS2").
namespace SoundChannel {

inline const QString S1 = QStringLiteral("S1");
inline const QString S2 = QStringLiteral("S2");
inline const QString S3 = QStringLiteral("S3");
inline const QString S4 = QStringLiteral("S4");

}  // namespace SoundChannel
