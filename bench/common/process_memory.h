#pragma once

// A figure of /proc/self/status in bytes: VmRSS (resident now), VmHWM (the
// most resident since the program started; getrusage's maxrss would count
// the parent's before the program replaced it). -1 where it cannot be read.

#include <QByteArray>
#include <QFile>

namespace ProcessMemory {

inline qint64 statusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace ProcessMemory
