#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace qz {

// Replaces the file at path with bytes, or leaves it as it was. The bytes go
// to a temporary beside it, made with the final permissions before the first
// byte (a secret is never readable by others, even half-written), flushed to
// the disk and renamed over the file. Without permissions the file keeps its
// own, and a new one is the owner's to write and everyone's to read.
bool writeFileAtomically(const QString &path, const QByteArray &bytes,
                         std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                         QString *error = nullptr);

// Owner read and write only: for files that hold secrets.
inline constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The ending of the temporaries writeFileAtomically makes, before six random
// characters.
inline constexpr char kAtomicWriteSuffix[] = ".qzwrite-";

// Removes from folder and the folders below it the temporaries of writes a
// kill cut short; returns how many went.
int removeUnfinishedWrites(const QString &folder);

} // namespace qz
