#pragma once

#include "session/records/QZMraketSocketModel.h"

#include <QFontMetrics>
#include <QRect>
#include <QWidget>

// One security of the rolling ticker: market icon, name, and last price
// with the change in per cent, coloured by the change.
class QZMiniRollView : public QWidget
{
    Q_OBJECT

public:
    enum class Tone { Same, Ascend, Descend };

    explicit QZMiniRollView(QWidget *parent = nullptr);
    static QZMiniRollView *miniRollView(QWidget *parent = nullptr) { return new QZMiniRollView(parent); }

    const QZMraketSocketModel &model() const { return m_model; }
    void setModel(const QZMraketSocketModel &model);

    // What setModel shows.
    const QString &marketImageName() const { return m_marketImageName; }
    QString nameText() const;
    QString highLimitedText() const { return highLimitedText(m_model); }
    Tone tone() const { return tone(m_model); }

    // The icon of a record; an A-share code without a known exchange keeps
    // the icon shown before.
    static QString marketImageName(const QZMraketSocketModel &model, const QString &previous);
    static QString highLimitedText(const QZMraketSocketModel &model);
    static Tone tone(const QZMraketSocketModel &model);

    // Where the name and the quote stand in a row of the given width: the
    // quote whole at the right end, the name in what is left of its column.
    struct Columns
    {
        QRect name;
        QRect quote;
    };
    static Columns columns(const QFontMetrics &metrics, const QSize &size, const QString &quote);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QZMraketSocketModel m_model;
    QString m_marketImageName;
};
