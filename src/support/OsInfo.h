#pragma once

#include <QString>

// The name of the running system as the user knows it, e.g. "Debian GNU/Linux
// 12 (bookworm)". Callers compare it with "Windows Vista" to pick an older
// sound path, which never applies here.
QString GetOsInfo();
