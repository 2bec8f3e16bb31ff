#pragma once

#include <QStringList>

// One log the doubles of a test write into, so the test can compare the
// order of an operation's steps across all of them.
using CallLog = QStringList;
