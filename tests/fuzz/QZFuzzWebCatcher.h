#pragma once

#include <QString>
#include <QUrl>

// Addresses the program hands to the system to open are caught here, never
// given to a browser, and each must be an http or https address with a
// host. Installed on first use; counts what was opened.
namespace qz::fuzz {

int openedWebAddresses();
// An address a caller is handed: empty, or (as CommonTools::webAddress
// reads it) http or https with a host.
void checkWebAddress(const QUrl &url);
void checkWebAddress(const QString &address);

} // namespace qz::fuzz
