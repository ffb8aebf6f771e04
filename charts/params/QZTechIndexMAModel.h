#pragma once

#include "charts/params/QZTechIndexSevenPeriodBaseModel.h"

#include <QColor>
#include <QMetaType>
#include <QVariantMap>

// Parameters of the moving-average lines over the price pane.
class QZTechIndexMAModel : public QZTechIndexSevenPeriodBaseModel
{
public:
    bool haveMA1() const { return m_haveMA1; }
    void setHaveMA1(bool value) { m_haveMA1 = value; }
    bool haveMA2() const { return m_haveMA2; }
    void setHaveMA2(bool value) { m_haveMA2 = value; }
    bool haveMA3() const { return m_haveMA3; }
    void setHaveMA3(bool value) { m_haveMA3 = value; }
    bool haveMA4() const { return m_haveMA4; }
    void setHaveMA4(bool value) { m_haveMA4 = value; }
    bool haveMA5() const { return m_haveMA5; }
    void setHaveMA5(bool value) { m_haveMA5 = value; }
    bool haveMA6() const { return m_haveMA6; }
    void setHaveMA6(bool value) { m_haveMA6 = value; }
    bool haveMA7() const { return m_haveMA7; }
    void setHaveMA7(bool value) { m_haveMA7 = value; }

    QColor ma1Color() const { return m_ma1Color; }
    void setMa1Color(const QColor &value) { m_ma1Color = value; }
    QColor ma2Color() const { return m_ma2Color; }
    void setMa2Color(const QColor &value) { m_ma2Color = value; }
    QColor ma3Color() const { return m_ma3Color; }
    void setMa3Color(const QColor &value) { m_ma3Color = value; }
    QColor ma4Color() const { return m_ma4Color; }
    void setMa4Color(const QColor &value) { m_ma4Color = value; }
    QColor ma5Color() const { return m_ma5Color; }
    void setMa5Color(const QColor &value) { m_ma5Color = value; }
    QColor ma6Color() const { return m_ma6Color; }
    void setMa6Color(const QColor &value) { m_ma6Color = value; }
    QColor ma7Color() const { return m_ma7Color; }
    void setMa7Color(const QColor &value) { m_ma7Color = value; }

    // Keyed-archive form: every field under its own name, then indexName and info.
    void encodeWithCoder(QVariantMap &coder) const;
    static QZTechIndexMAModel initWithCoder(const QVariantMap &coder);

    bool operator==(const QZTechIndexMAModel &) const = default;

private:
    bool m_haveMA1 = false;
    bool m_haveMA2 = false;
    bool m_haveMA3 = false;
    bool m_haveMA4 = false;
    bool m_haveMA5 = false;
    bool m_haveMA6 = false;
    bool m_haveMA7 = false;
    QColor m_ma1Color;
    QColor m_ma2Color;
    QColor m_ma3Color;
    QColor m_ma4Color;
    QColor m_ma5Color;
    QColor m_ma6Color;
    QColor m_ma7Color;
};

Q_DECLARE_METATYPE(QZTechIndexMAModel)
