#pragma once

#include "Voice.h"

#include <QByteArray>

// The samples of a RIFF/WAVE file of 16-bit PCM, mixed down to mono. False
// for anything else or a file cut short.
bool ReadWav(const QByteArray& bytes, Pcm& out);

// A RIFF/WAVE file of the samples: 16-bit PCM, mono, at their rate.
QByteArray WavFile(const Pcm& pcm);
