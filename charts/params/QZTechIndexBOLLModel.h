/*
 * Holds the Bollinger settings as a copyable value: a period, a multiple, and a switch with a
 * colour for each of three lines. A default-constructed model is all zeros, off and without
 * colours; other settings come from the setters or from initWithCoder.
 */
#pragma once

#include "charts/params/QZTechIndexBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the Bollinger bands: middle, upper and lower lines.
class QZTechIndexBOLLModel : public QZTechIndexBaseModel
{
public:
    qint64 countPeriod() const { return m_countPeriod; }
    void setCountPeriod(qint64 value) { m_countPeriod = value; }
    // A whole number only: passing 2.5 to the setter would store 2, since the conversion to qint64
    // drops the fraction.
    qint64 stdMultiple() const { return m_stdMultiple; }
    void setStdMultiple(qint64 value) { m_stdMultiple = value; }

    bool haveMID() const { return m_haveMID; }
    void setHaveMID(bool value) { m_haveMID = value; }
    bool haveUPPER() const { return m_haveUPPER; }
    void setHaveUPPER(bool value) { m_haveUPPER = value; }
    bool haveLOWER() const { return m_haveLOWER; }
    void setHaveLOWER(bool value) { m_haveLOWER = value; }

    QColor midColor() const { return m_midColor; }
    void setMidColor(const QColor &value) { m_midColor = value; }
    QColor upperColor() const { return m_upperColor; }
    void setUpperColor(const QColor &value) { m_upperColor = value; }
    QColor lowerColor() const { return m_lowerColor; }
    void setLowerColor(const QColor &value) { m_lowerColor = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexBOLLModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexBOLLModel &) const = default;

private:
    qint64 m_countPeriod = 0;
    qint64 m_stdMultiple = 0;
    bool m_haveMID = false;
    bool m_haveUPPER = false;
    bool m_haveLOWER = false;
    // Left invalid until set, and an invalid colour writes no key to the archive.
    QColor m_midColor;
    QColor m_upperColor;
    QColor m_lowerColor;
};

Q_DECLARE_METATYPE(QZTechIndexBOLLModel)
