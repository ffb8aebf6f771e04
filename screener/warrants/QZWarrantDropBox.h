#pragma once

#include "screener/warrants/QZWarrantFormRules.h"

#include <QString>
#include <QWidget>

#include <functional>

// One drop-down box of the warrant screener form: its caption and arrow on
// the box's ground, in the look the form gives (theme keys, asked of the
// skin at each paint). A click anywhere on it reports its tag.
class QZWarrantDropBox : public QWidget
{
    Q_OBJECT

public:
    QZWarrantDropBox(int tag, QWidget *parent = nullptr);

    int tag() const { return m_tag; }
    void setCaption(const QString &caption);
    const QString &caption() const { return m_caption; }
    void setLook(const qz::QZWarrantFormRules::BoxLook &look);
    const qz::QZWarrantFormRules::BoxLook &look() const { return m_look; }
    std::function<void(QZWarrantDropBox *)> clicked;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_tag;
    QString m_caption;
    qz::QZWarrantFormRules::BoxLook m_look = qz::QZWarrantFormRules::boxLook(0, false, false);
};
