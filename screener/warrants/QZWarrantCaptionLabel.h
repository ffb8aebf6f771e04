#pragma once

#include <QLabel>

// A caption of the warrant screener form whose colour is a theme key, asked
// of the skin at each paint.
class QZWarrantCaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QZWarrantCaptionLabel(const QString &text, QWidget *parent = nullptr);

    const QString &colorKey() const { return m_colorKey; }
    void setColorKey(const QString &key);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_colorKey = QStringLiteral("kTheme_t_main");
};
