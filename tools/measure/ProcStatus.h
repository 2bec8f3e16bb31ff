#pragma once

#include <QByteArray>

#include <optional>

// The memory figures the kernel keeps for this process in /proc/self/status.
namespace ProcStatus {

// A "Name:   1234 kB" field of a status text, in kB.
std::optional<qint64> FieldKb(const QByteArray& status, const QByteArray& name);

// This process's status text; empty when it cannot be read.
QByteArray ReadOwn();

}  // namespace ProcStatus
