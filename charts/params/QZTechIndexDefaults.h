#pragma once

#include <QString>
#include <QVariantMap>

// The built-in parameters of the 17 technical indicators, and the numbers the
// charts know them by. Every call builds new models.
class QZTechIndexDefaults
{
public:
    QZTechIndexDefaults() = delete;

    // Indicator name -> model (a QVariant holding e.g. QZTechIndexMAModel).
    static QVariantMap configDefaultTechInfo();

    // "VOL" 0 ... "BOLL" 17; -1 for any other name.
    static qint64 getTechIndexEnumFromTechIndexName(const QString &name);

    // The usage text of an indicator's default model; null for an unknown name.
    static QString usageText(const QString &name);
};
