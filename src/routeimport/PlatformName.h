#pragma once

#include <QString>

// Feeds without parent stations name each platform a stop of its own
// ("末吉橋１番のりば"); the board and the announcements want the stop.
namespace PlatformName {

// The name without a platform at its end: N番のりば, N番乗り場, N番乗場 or
// のりばN, N in half- or full-width digits, also in brackets and after a
// space. A name that has none, or is nothing but one, comes back as it is.
QString Trim(const QString& name);

// The same for a reading: N番のりば read as "1ばんのりば" or "いちばんのりば",
// or のりばN.
QString TrimReading(const QString& reading);

}  // namespace PlatformName
