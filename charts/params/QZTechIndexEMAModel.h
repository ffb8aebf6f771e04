#pragma once

#include "charts/params/QZTechIndexSevenPeriodBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the exponential moving-average lines over the price pane.
class QZTechIndexEMAModel : public QZTechIndexSevenPeriodBaseModel
{
public:
    bool haveEMA1() const { return m_haveEMA1; }
    void setHaveEMA1(bool value) { m_haveEMA1 = value; }
    bool haveEMA2() const { return m_haveEMA2; }
    void setHaveEMA2(bool value) { m_haveEMA2 = value; }
    bool haveEMA3() const { return m_haveEMA3; }
    void setHaveEMA3(bool value) { m_haveEMA3 = value; }
    bool haveEMA4() const { return m_haveEMA4; }
    void setHaveEMA4(bool value) { m_haveEMA4 = value; }
    bool haveEMA5() const { return m_haveEMA5; }
    void setHaveEMA5(bool value) { m_haveEMA5 = value; }
    bool haveEMA6() const { return m_haveEMA6; }
    void setHaveEMA6(bool value) { m_haveEMA6 = value; }
    bool haveEMA7() const { return m_haveEMA7; }
    void setHaveEMA7(bool value) { m_haveEMA7 = value; }

    QColor ema1Color() const { return m_ema1Color; }
    void setEma1Color(const QColor &value) { m_ema1Color = value; }
    QColor ema2Color() const { return m_ema2Color; }
    void setEma2Color(const QColor &value) { m_ema2Color = value; }
    QColor ema3Color() const { return m_ema3Color; }
    void setEma3Color(const QColor &value) { m_ema3Color = value; }
    QColor ema4Color() const { return m_ema4Color; }
    void setEma4Color(const QColor &value) { m_ema4Color = value; }
    QColor ema5Color() const { return m_ema5Color; }
    void setEma5Color(const QColor &value) { m_ema5Color = value; }
    QColor ema6Color() const { return m_ema6Color; }
    void setEma6Color(const QColor &value) { m_ema6Color = value; }
    QColor ema7Color() const { return m_ema7Color; }
    void setEma7Color(const QColor &value) { m_ema7Color = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexEMAModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexEMAModel &) const = default;

private:
    bool m_haveEMA1 = false;
    bool m_haveEMA2 = false;
    bool m_haveEMA3 = false;
    bool m_haveEMA4 = false;
    bool m_haveEMA5 = false;
    bool m_haveEMA6 = false;
    bool m_haveEMA7 = false;
    QColor m_ema1Color;
    QColor m_ema2Color;
    QColor m_ema3Color;
    QColor m_ema4Color;
    QColor m_ema5Color;
    QColor m_ema6Color;
    QColor m_ema7Color;
};

Q_DECLARE_METATYPE(QZTechIndexEMAModel)
