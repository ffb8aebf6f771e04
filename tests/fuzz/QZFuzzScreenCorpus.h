#pragma once

#include <QString>

// Writes the seed corpus of the targets of screens into the source tree at
// root from a sandbox broker started here. False when it could not start.
bool qzFuzzWriteScreenCorpora(const QString &root);
